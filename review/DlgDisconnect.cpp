/*
 * Each button ends the dialog through done() with its own Result; Continue is 0, the value QDialog
 * uses for a rejected dialog, so closing means the same as that button.
 */
#include "review/DlgDisconnect.h"
#include "ui_DlgDisconnect.h"

DlgDisconnect::DlgDisconnect(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDisconnect)
{
    ui->setupUi(this);
    connect(ui->btnRescan, &QToolButton::clicked, this, [this] { done(Rescan); });
    connect(ui->btnContinue, &QToolButton::clicked, this, [this] { done(Continue); });
    ui->lblTip_2->setText(tr("2. Click <b>Re-Scan</b> button to Re-Connect your device and scan again. Or Click "
                             "<b>Continue</b> button to recover data from current scanning result."));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDisconnect::~DlgDisconnect() { delete ui; }
