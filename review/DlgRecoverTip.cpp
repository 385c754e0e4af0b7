/*
 * Both buttons answer through done() with a plain number, 0 being also what QDialog returns for a
 * rejected dialog.
 */
#include "review/DlgRecoverTip.h"
#include "ui_DlgRecoverTip.h"

DlgRecoverTip::DlgRecoverTip(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgRecoverTip)
{
    ui->setupUi(this);
    connect(ui->btnContinue, &QToolButton::clicked, this, [this] { done(1); });
    connect(ui->btnCancel, &QToolButton::clicked, this, [this] { done(0); });
    postCreateDerivedDialog(true, false, nullptr);
}

DlgRecoverTip::~DlgRecoverTip() { delete ui; }
