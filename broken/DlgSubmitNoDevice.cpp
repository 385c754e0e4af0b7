#include "broken/DlgSubmitNoDevice.h"

#include "ui_DlgSubmitNoDevice.h"

#include "miravon/DeviceReport.h"
#include "tessaron/ProductParams.h"
#include "tessaron/Framework.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QDateTime>
#include <QUuid>

DlgSubmitNoDevice::DlgSubmitNoDevice(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgSubmitNoDevice)
{
    ui->setupUi(this);
    ui->editDeviceBrand->setTipText(tr("e.g. Samsung"));
    ui->editDeviceName->setTipText(tr("e.g. Galaxy S7"));
    ui->editDeviceModel->setTipText(tr("e.g. SM-G9300"));
    Framework::customStyleNoEtchWin8(ui->btnOk);
    ui->btnOk->setEnabled(false);
    connect(ui->btnOk, &QPushButton::clicked, this, &DlgSubmitNoDevice::onBtnOkClicked);
    for (QLineEdit *edit : {ui->editDeviceBrand, ui->editDeviceName, ui->editDeviceModel})
        connect(edit, &QLineEdit::textChanged, this, &DlgSubmitNoDevice::onEditChange);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgSubmitNoDevice::~DlgSubmitNoDevice() { delete ui; }

void DlgSubmitNoDevice::onEditChange()
{
    ui->btnOk->setEnabled(!ui->editDeviceBrand->text().isEmpty() && !ui->editDeviceName->text().isEmpty()
                          && !ui->editDeviceModel->text().isEmpty());
}

void DlgSubmitNoDevice::onBtnOkClicked()
{
    // The texts go as typed.
    QMap<QString, QString> record;
    record.insert(QStringLiteral("type"), QStringLiteral("NOMYDEVICE"));
    record.insert(QStringLiteral("product_id"), YvProductInfo::productID());
    record.insert(QStringLiteral("product_version"), YvProductInfo::productVersion());
    record.insert(QStringLiteral("brand"), ui->editDeviceBrand->text());
    record.insert(QStringLiteral("name"), ui->editDeviceName->text());
    record.insert(QStringLiteral("model"), ui->editDeviceModel->text());
    record.insert(QStringLiteral("date_create"), QString::number(QDateTime::currentSecsSinceEpoch()));
    const QString url = ProductParams::flashNoDeviceReportUrl();
    reportInfo(url, YvResourceMgr::productDataDir(), QUuid::createUuid().toString() + QStringLiteral(".sndev"), record);
    // Without an address the record stays on this computer: say so.
    if (url.trimmed().isEmpty())
        YvMessageBox::information(this, UICommonUtils::instance()->productName(),
                                  tr("Your device was saved on this computer but not sent: no report address is "
                                     "set."),
                                  QDialogButtonBox::Ok);
    accept();
}
