/*
 * Each user step is written as a report record before the dialog acts on it. The constructor
 * copies the phone's serial number, because the phone pointer is dropped on a disconnect while
 * later records still need the serial. The root-tools link opens the address that RootSuggest
 * picks from the phone's VID, model and Android version.
 */
#include "review/DlgDeepScan.h"
#include "ui_DlgDeepScan.h"

#include "device/DeviceManger.h"
#include "device/ReportRecords.h"
#include "device/RootSuggest.h"
#include "tambrel/AdDevice.h"

#include <QDesktopServices>
#include <QUrl>

DlgDeepScan::DlgDeepScan(AdDevice *phone, QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDeepScan)
    , m_phone(phone)
{
    ui->setupUi(this);
    connect(ui->btnStartDeepScan, &QToolButton::clicked, this, &DlgDeepScan::onStartDeepScan);
    connect(ui->btnOK, &QToolButton::clicked, this, &QDialog::accept);
    ui->lblTop_2->setText(tr("2. If you want to use Deep Scan, your phone must be rooted before. But now your phone "
                             "is <span style=\"color:red; \"><b>unrooted</b></span>."));
    ui->lblTop_3->setText(tr("3. You can click <a href=\"a\">recommended root tools</a> to learn and use them or "
                             "contact phone manufacturer for help."));
    connect(ui->lblTop_3, &QLabel::linkActivated, this, &DlgDeepScan::onRootToolsLinkActivated);
    if (m_phone)
        m_serial = m_phone->getSerialNum();
    connect(DeviceManger::instance(), &DeviceManger::curDeviceDisconnect, this, &DlgDeepScan::onDeviceDisconnected);
    // Must follow the reading of m_serial, because reportEvent() writes nothing while it is empty.
    reportEvent("deep scan");
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDeepScan::~DlgDeepScan() { delete ui; }

void DlgDeepScan::onStartDeepScan()
{
    reportEvent("start deep scan");
    done(StartDeepScan);
}

void DlgDeepScan::onRootToolsLinkActivated(const QString &)
{
    reportEvent("recommned tools");
    // These stay empty when there is no phone; the suggestion is then asked for with empty texts.
    QString vid, model, version;
    if (m_phone) {
        vid = m_phone->getVID().toLower();
        model = m_phone->model();
        version = m_phone->androidVersion();
    }
    const QString address = RootSuggest::instance()->suggest(vid, model, version);
    QDesktopServices::openUrl(QUrl(address));
}

// The reported serial is not compared: a disconnect signal for whichever phone clears the pointer.
void DlgDeepScan::onDeviceDisconnected(const QString &) { m_phone = nullptr; }

void DlgDeepScan::reportEvent(const QByteArray &data)
{
    if (m_serial.isEmpty())
        return;
    ReportRecords::writeReviewStep(QStringLiteral("kDeepScan"), m_serial, QString::fromUtf8(data));
}
