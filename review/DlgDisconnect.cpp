#include "review/DlgDisconnect.h"
#include "ui_DlgDisconnect.h"

DlgDisconnect::DlgDisconnect(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDisconnect)
{
    ui->setupUi(this);
    connect(ui->btnRescan, &QToolButton::clicked, this, [this] { done(1); });
    connect(ui->btnContinue, &QToolButton::clicked, this, [this] { done(0); });
    ui->lblTip_2->setText(tr("2. Click <b>Re-Scan</b> button to Re-Connect your device and scan again. Or Click "
                             "<b>Continue</b> button to recover data from current scanning result."));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDisconnect::~DlgDisconnect() { delete ui; }
