/*
 * Maps each button and the loss of the current phone straight to accept or reject, with no state
 * beyond the widgets.
 */
#include "device/DlgPermissionWarning.h"

#include "ui_DlgPermissionWarning.h"

#include "device/DeviceManger.h"

#include <QPushButton>

DlgPermissionWarning::DlgPermissionWarning(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags())
    , ui(new Ui::DlgPermissionWarning)
{
    ui->setupUi(this);
    // Continue accepts; going back, closing and a lost phone reject.
    connect(ui->btnContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->btnReturn, &QPushButton::clicked, this, &QDialog::reject);
    // The result alone cannot tell a lost phone from a wish to go back.
    connect(DeviceManger::instance(), &DeviceManger::curDeviceDisconnect, this, &QDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgPermissionWarning::~DlgPermissionWarning() { delete ui; }
