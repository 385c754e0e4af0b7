/*
 * Collects brand, name and model of an unlisted phone and hands them to ReportRecords as one
 * record. The OK button is usable only while all three fields hold text, and pressing it writes
 * the record, warns if no report address is configured and then closes the dialog as accepted.
 */
#include "broken/DlgSubmitNoDevice.h"

#include "ui_DlgSubmitNoDevice.h"

#include "device/ReportRecords.h"
#include "tessaron/ProductParams.h"
#include "tessaron/Framework.h"
#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"

DlgSubmitNoDevice::DlgSubmitNoDevice(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgSubmitNoDevice)
{
    ui->setupUi(this);
    ui->editDeviceBrand->setTipText(tr("e.g. Samsung"));
    ui->editDeviceName->setTipText(tr("e.g. Galaxy S7"));
    ui->editDeviceModel->setTipText(tr("e.g. SM-G9300"));
    Framework::customStyleNoEtchWin8(ui->btnOk);
    // textChanged fires only on a change, so the empty form needs its disabled state set here.
    ui->btnOk->setEnabled(false);
    connect(ui->btnOk, &QPushButton::clicked, this, &DlgSubmitNoDevice::onBtnOkClicked);
    for (QLineEdit *edit : {ui->editDeviceBrand, ui->editDeviceName, ui->editDeviceModel})
        connect(edit, &QLineEdit::textChanged, this, &DlgSubmitNoDevice::onEditChange);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgSubmitNoDevice::~DlgSubmitNoDevice() { delete ui; }

// Serves all three fields and rereads each of them, whichever one changed. The texts are not
// trimmed, so a single space counts as filled in.
void DlgSubmitNoDevice::onEditChange()
{
    ui->btnOk->setEnabled(!ui->editDeviceBrand->text().isEmpty() && !ui->editDeviceName->text().isEmpty()
                          && !ui->editDeviceModel->text().isEmpty());
}

// The record is written before the address is looked at, so it does not depend on one being set.
// The address only decides whether the message appears; one made of blanks counts as missing.
void DlgSubmitNoDevice::onBtnOkClicked()
{
    // The texts go as typed.
    ReportRecords::writeBrokenPhoneReport(QStringLiteral("NOMYDEVICE"),
                                          {{QStringLiteral("brand"), ui->editDeviceBrand->text()},
                                           {QStringLiteral("name"), ui->editDeviceName->text()},
                                           {QStringLiteral("model"), ui->editDeviceModel->text()}});
    const QString url = ProductParams::flashNoDeviceReportUrl();
    // Without an address the record stays on this computer: say so.
    if (url.trimmed().isEmpty())
        YvMessageBox::information(this, UICommonUtils::instance()->productName(),
                                  tr("Your device was saved on this computer but not sent: no report address is "
                                     "set."),
                                  QDialogButtonBox::Ok);
    accept();
}
