#include "device/DlgPermission.h"

#include "ui_DlgPermission.h"

#include "device/DeviceManger.h"
#include "device/FrmPermissionState.h"
#include "device/PrivacyPolicy.h"
#include "gendra/AppOptions.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"

#include <QFile>
#include <QPixmap>

DlgPermission::DlgPermission(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags())
    , ui(new Ui::DlgPermission)
{
    ui->setupUi(this);
    m_lstStates << ui->frmContact << ui->frmCall << ui->frmMessage << ui->frmFile;

    DeviceManger *dm = DeviceManger::instance();
    connect(ui->lblRightBottomTip, &QLabel::linkActivated, this, &DlgPermission::slJumpSettings);
    connect(ui->lblBottomTip, &QLabel::linkActivated, this, &DlgPermission::slPrivacyPolicy);
    connect(ui->btnComfirm, &QPushButton::clicked, this, &DlgPermission::onBtnComfirm);
    connect(ui->btnExist, &QPushButton::clicked, this, &DlgPermission::onBtnScanCurrent);
    connect(dm, &DeviceManger::curDeviceDisconnect, this, &DlgPermission::onDeviceDisconnected);
    connect(dm, &DeviceManger::devicePermissionUpdated, this, &DlgPermission::onDevicePermissionUpdated);
    for (int i = 0; i < m_lstStates.size(); ++i) {
        m_lstStates[i]->setType(i);
        connect(m_lstStates[i], &FrmPermissionState::sgRetry, this, &DlgPermission::onRetry);
    }

    if (YvProductInfo::brand() == QLatin1String("Velmira")) {
        ui->lblTopTip->setText(tr("You need to authorize Velmira App on your phone before scanning."));
        ui->lblBottomTip->setText(
            tr("Velmira App is an assistant tool for computer programs to connect mobile phone for scanning. Don't "
               "worry about data security on your phone. If you have any questions, please check our <a "
               "href=\"a\">Privacy Policy</a>."));
    } else {
        ui->lblBottomTip->setText(
            tr("Kestro App is an assistant tool for computer programs to connect mobile phone for scanning. Don't "
               "worry about data security on your phone. If you have any questions, please check our <a "
               "href=\"a\">Privacy Policy</a>."));
    }
    UICommonUtils::showUnsetLinksAsText(ui->lblBottomTip, {{QString(), privacyPolicyUrl()}});

    const QString language = YvSettings::currentLanguage(YvProductInfo::defaultLanguage());
    const QString picture = QStringLiteral("%1_%2.png").arg(AppOptions::permissionKestro(), language);
    if (QFile::exists(picture))
        ui->lblLeftPix->setPixmap(QPixmap(picture));

    postCreateDerivedDialog(true, false, nullptr);
}

DlgPermission::~DlgPermission() { delete ui; }

void DlgPermission::setPermissionStates(UniDevice *device, const QMap<int, bool> &states)
{
    m_pDevice = device;
    for (auto it = states.cbegin(); it != states.cend(); ++it) {
        const int type = it.key();
        if (type < 0 || type >= m_lstStates.size())
            continue;
        setRowState(type, it.value());
        // A refused permission is asked for again on the phone at once.
        if (!it.value())
            m_lstStates[type]->onRetry();
    }
}

QMap<int, bool> DlgPermission::permissionResults() const
{
    QMap<int, bool> results;
    for (int i = 0; i < m_lstStates.size(); ++i)
        results.insert(i, m_lstStates[i]->state() == FrmPermissionState::PS_SUCCEED);
    return results;
}

bool DlgPermission::anyMissing() const
{
    for (const FrmPermissionState *row : m_lstStates)
        if (row->isMissing())
            return true;
    return false;
}

void DlgPermission::setRowState(int type, bool granted)
{
    m_lstStates[type]->setState(granted ? FrmPermissionState::PS_SUCCEED : FrmPermissionState::PS_FAILED);
}

void DlgPermission::onRetry(int type)
{
    auto *row = qobject_cast<FrmPermissionState *>(sender());
    if (!row || !m_lstStates.contains(row) || !m_pDevice)
        return;
    DeviceManger::instance()->requestPermission(m_pDevice, type);
    row->setState(FrmPermissionState::PS_WAITING);
}

void DlgPermission::onDevicePermissionUpdated(UniDevice *device, int type, bool granted)
{
    if (device != m_pDevice && m_pDevice != DeviceManger::instance()->currentDevice()) {
        done(Closed);
        return;
    }
    if (type >= 0 && type < m_lstStates.size())
        setRowState(type, granted);
    if (!anyMissing())
        done(AllGranted);
}

void DlgPermission::onDeviceDisconnected(QString serial)
{
    auto *phone = dynamic_cast<AdDevice *>(m_pDevice);
    if (phone && phone->getSerialNum() == serial)
        m_pDevice = nullptr;
    done(Closed);
}

void DlgPermission::onBtnComfirm() { done(anyMissing() ? ConfirmedMissing : AllGranted); }

void DlgPermission::onBtnScanCurrent() { done(anyMissing() ? ScanMissing : AllGranted); }

void DlgPermission::slJumpSettings() { DeviceManger::instance()->openAppSettings(m_pDevice); }

void DlgPermission::slPrivacyPolicy() { openPrivacyPolicy(); }
