// The backup page's phone connection: device messages, the connection
// pages, help dialogs and their checks, the companion app, starting the
// phone and the permission loop, Cancel and Retry, the guides.
#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"

#include "device/ConnectionHelp.h"
#include "device/DeviceManger.h"
#include "device/DlgAdbInvalid.h"
#include "device/DlgApkInstallFailed.h"
#include "device/DlgPermission.h"
#include "device/DlgPermissionNotGrant.h"
#include "device/DlgPermissionWarning.h"
#include "device/DlgUSBDebugging.h"
#include "device/DriverDownloader.h"
#include "device/DriverInstaller.h"
#include "device/HelpPages.h"
#include "device/ReportRecords.h"
#include "device/ThreadCheckPermission.h"
#include "device/dlgUSBTransferFiles.h"
#include "platform/pellith/Log.h"
#include "platform/tambrel/AdDevice.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "platform/vantor/UniDevice.h"
#include "ui/UICommonUtils.h"
#include "ui_frmBackupAndRestore.h"

#include <QDesktopServices>
#include <QMovie>
#include <QTimer>
#include <QUrl>

namespace {
const char *const kLog = "frmbackupandrestore";
const char *const kLogStart = "frmbackuprestore";
const char *const kLogConnect = "frmbackupandrestore Connect";

const int kCheckMs = 10000;
const int kApkWaitMs = 15000;
const int kStartRetryMs = 1000;
int s_checkMs = kCheckMs;
int s_apkWaitMs = kApkWaitMs;

// Usable (3), or in one of the states the companion app's preparation
// leads to by itself (5, 4): no new installation is asked for.
bool isPreparedStatus(int status)
{
    return status == DEV_STATUS::Ready || status == DEV_STATUS::Special5 || status == DEV_STATUS::Special4;
}
} // namespace

void FrmBackupAndRestore::setConnectionDelays(int checkMs, int apkWaitMs)
{
    s_checkMs = checkMs > 0 ? checkMs : kCheckMs;
    s_apkWaitMs = apkWaitMs > 0 ? apkWaitMs : kApkWaitMs;
}

// ---- phone messages --------------------------------------------------------

void FrmBackupAndRestore::onUpdateDevice(int message)
{
    if (!m_active)
        return;
    if (m_pBoxDeviceDisconnected) {
        // The phone has spoken again.
        YvMessageBox *box = m_pBoxDeviceDisconnected;
        m_pBoxDeviceDisconnected = nullptr;
        box->accept();
    }
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    const int own = phone->curMessage();
    if ((own == DeviceMessage::Ready || own == DeviceMessage::ReadyAgain) && m_mode != BackupPageMode::Idle) {
        // The phone of a running backup or restore is back and ready.
        closeOpenDialogs();
        startDevice();
        return;
    }
    closeOpenDialogs();
    Log(kLog, 1, "Current device message = %d", message);
    const bool free = !m_driverWork;
    switch (message) {
    case DeviceMessage::Connecting:
        if (free)
            onShowDeviceConnecting();
        break;
    case DeviceMessage::UsbDebuggingOff:
        if (free) {
            onShowDeviceConnecting();
            showUsbDebuggingDialog();
        }
        break;
    case DeviceMessage::Ready:
    case DeviceMessage::ReadyAgain:
        if (!free || m_kind == BackupRestoreKind::Unset)
            break;
        if (m_restorePrepared) {
            if (message == DeviceMessage::ReadyAgain)
                showConnectSucceed();
            else
                startDevice();
        } else if (m_kind == BackupRestoreKind::DataBackup || m_kind == BackupRestoreKind::OneClickBackup) {
            showChooseFile();
        }
        break;
    case DeviceMessage::UsbDebuggingUnauthorised:
        if (free) {
            onShowDeviceConnecting();
            m_authRestartTried = false;
            showAdbInvalidDialog();
        }
        break;
    case DeviceMessage::UsbDebuggingUnauthorisedAgain:
        if (!free)
            break;
        onShowDeviceConnecting();
        if (!m_authRestartTried) {
            m_authRestartTried = true;
            DeviceManger::instance()->restartAdb();
            DeviceManger::instance()->refreshAdbState(phone);
            break;
        }
        m_authRestartTried = false;
        showAdbInvalidDialog();
        break;
    case DeviceMessage::FileTransferModeNeeded:
        if (free)
            showUsbModelDialog();
        break;
    case DeviceMessage::StorageFull:
        if (free)
            showStorageInsufficient();
        break;
    case DeviceMessage::SocketError:
        if (free)
            slCheckAdbProcess();
        break;
    case DeviceMessage::SocketLost:
        Log(kLogStart, 1, "start device failed, reset m_bStartingDevice");
        m_startingDevice = false;
        if (free)
            slCheckAdbProcess();
        break;
    case DeviceMessage::Reconnect:
        if (free) {
            DeviceManger::instance()->restartAdb();
            DeviceManger::instance()->refreshAdbState(phone);
        }
        break;
    case DeviceMessage::CompanionInstallFailed: onApkInstallFailed(phone); break;
    default: break;
    }
}

// ---- the companion app -------------------------------------------------------

// Message 30: the companion app was not installed. One automatic attempt per
// message while fewer than three were made; then the dialog.
void FrmBackupAndRestore::onApkInstallFailed(UniDevice *phone)
{
    m_reinstalling = false;
    if (m_apkRetries < 3) {
        m_reinstalling = true;
        ++m_apkRetries;
        DeviceManger::instance()->prepareConnecting(phone);
        return;
    }
    if (m_pDlgApkInstallFailed)
        return;
    const QString serial = DeviceManger::instance()->currentDeviceSerial();
    const int result = execApkInstallFailed();
    // The dialog is modal: the phone may have gone meanwhile.
    UniDevice *now = currentPhone();
    const bool samePhone = now && now == phone && DeviceManger::instance()->currentDeviceSerial() == serial;
    if (result == QDialog::Accepted) {
        if (samePhone && !isPreparedStatus(now->status()) && !m_reinstalling) {
            ++m_apkRetries;
            m_reinstalling = true;
            DeviceManger::instance()->prepareConnecting(now);
        }
    } else if (result == QDialog::Rejected) {
        m_apkRetries = 0;
        if (!now)
            onShowNoDevice();
        else
            showChooseFile();
    }
}

int FrmBackupAndRestore::execApkInstallFailed()
{
    DlgApkInstallFailed dialog(this);
    dialog.setWindowTitle(YvProductInfo::productName());
    return ConnectionHelp::execKept(m_pDlgApkInstallFailed, dialog);
}

void FrmBackupAndRestore::onPrepareConnecting(UniDevice *device)
{
    m_reinstalling = true;
    DeviceManger::instance()->prepareConnecting(device);
    QTimer::singleShot(s_apkWaitMs, this, [this, device] { showApkInstallFailed(device); });
}

// 15 s after a preparation: the companion app has not come up by itself.
void FrmBackupAndRestore::showApkInstallFailed(UniDevice *device)
{
    if (!m_active || !device || device != currentPhone() || isPreparedStatus(device->status())
        || m_pDlgApkInstallFailed)
        return;
    execApkInstallFailed();
    if (m_apkRetries == 3 && device == currentPhone()) {
        // A new series of automatic attempts.
        m_apkRetries = 1;
        m_reinstalling = true;
        DeviceManger::instance()->prepareConnecting(device);
    }
}

// ---- the connection pages ------------------------------------------------------

void FrmBackupAndRestore::showStepConnectBottom() { ui->lblStepConnectBottom->setVisible(!m_restorePrepared); }

void FrmBackupAndRestore::onShowDeviceConnecting()
{
    if (!m_active || ui->stackedRight->currentWidget() != ui->pageStepConnect || m_phoneCameBack)
        return;
    Log(kLog, 1, "show device connecting");
    showConnecting();
}

void FrmBackupAndRestore::onShowDeviceConnectingFail()
{
    Log(kLog, 1, "show connect failed");
    if (m_phoneCameBack) {
        onBtnRetryClicked();
        return;
    }
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    ui->stackedRight->setCurrentWidget(ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnectFailed);
    resetConnectingRows();
    showStepConnectBottom();
}

void FrmBackupAndRestore::onShowNoDevice()
{
    if (!m_active || m_kind == BackupRestoreKind::Unset || m_mode == BackupPageMode::Backup || m_driverWork)
        return;
    if ((m_kind == BackupRestoreKind::DataRestore || m_kind == BackupRestoreKind::OneClickRestore)
        && !m_restorePrepared)
        return;
    Log(kLog, 1, "show no device");
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    ui->stackedRight->setCurrentWidget(ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageNoDevice);
    resetConnectingRows();
    showStepConnectBottom();
}

// ---- help dialogs and their checks 10 s later ------------------------------------

void FrmBackupAndRestore::armCheck(QTimer *&timer, const char *slot)
{
    ConnectionHelp::startCheck(timer, this, slot, s_checkMs);
}

// Ends a check timer from its own slot; false when it no longer existed.
bool FrmBackupAndRestore::endCheck(QTimer *&timer, const char *slot)
{
    return ConnectionHelp::endCheck(timer, this, slot);
}

void FrmBackupAndRestore::stopCheckTimers()
{
    endCheck(m_pTimerNoAdb, SLOT(onCheckADBInterfaceTimeOut()));
    endCheck(m_pTimerAdbInvalid, SLOT(onCheckADBInvalidTimeOut()));
    endCheck(m_pTimerUsbMode, SLOT(onCheckUSBModelTimeOut()));
    endCheck(m_pTimerStorage, SLOT(onCheckStorageTimeOut()));
}

void FrmBackupAndRestore::closeOpenDialogs()
{
    ConnectionHelp::closeKept(m_pDlgAdbInvalid);
    ConnectionHelp::closeKept(m_pDlgUsbDebugging);
    ConnectionHelp::closeKept(m_pDlgUsbTransfer);
    ConnectionHelp::closeKept(m_pBoxStorage);
}

// Help dialogs open only while the page is in use and not on the list or
// the type page.
bool FrmBackupAndRestore::helpDialogsAllowed() const
{
    QWidget *shown = ui->stackedRight->currentWidget();
    return m_active && shown != ui->pageBackupList && shown != ui->pageStepChooseFile;
}

// The user chose the broken-phone way in a help dialog.
void FrmBackupAndRestore::showBrokenStart()
{
    emit sgShowBrokenStart();
    stopTipsMovie();
}

void FrmBackupAndRestore::showUsbDebuggingDialog()
{
    if (!helpDialogsAllowed())
        return;
    m_strNoAdbSerial = DeviceManger::instance()->currentDeviceSerial();
    if (m_strNoAdbSerial.isEmpty() || m_pDlgUsbDebugging)
        return;
    Log(kLogConnect, 1, "Show USB Debugging Dialog");
    auto *ad = dynamic_cast<AdDevice *>(currentPhone());
    DlgUSBDebugging dialog(this);
    dialog.setVid(ad ? ad->getVID() : QString());
    dialog.setModal(true);
    dialog.show();
    if (ConnectionHelp::execKept(m_pDlgUsbDebugging, dialog) == QDialog::Accepted && dialog.isBrokenClicked()) {
        showBrokenStart();
        return;
    }
    if (DeviceManger::instance()->isCurrentDeviceMessage(m_strNoAdbSerial, DeviceMessage::UsbDebuggingOff)) {
        DeviceManger::instance()->rescanDevices();
        armCheck(m_pTimerNoAdb, SLOT(onCheckADBInterfaceTimeOut()));
    }
}

void FrmBackupAndRestore::showAdbInvalidDialog()
{
    if (!helpDialogsAllowed())
        return;
    m_strAdbInvalidSerial = DeviceManger::instance()->currentDeviceSerial();
    if (m_strAdbInvalidSerial.isEmpty() || m_pDlgAdbInvalid)
        return;
    Log(kLogConnect, 1, "Show Adb Invalid Dialog");
    DlgAdbInvalid dialog(this);
    connect(&dialog, &DlgAdbInvalid::onShowAgainClicked, this, [] { ConnectionHelp::restartAdb(); });
    dialog.setModal(true);
    dialog.show();
    const int result = ConnectionHelp::execKept(m_pDlgAdbInvalid, dialog);
    if (result == QDialog::Accepted && dialog.isBrokenClicked()) {
        showBrokenStart();
        return;
    }
    const auto stillUnauthorised = [this] {
        return ConnectionHelp::stillReports(
            m_strAdbInvalidSerial,
            {DeviceMessage::UsbDebuggingUnauthorised, DeviceMessage::UsbDebuggingUnauthorisedAgain});
    };
    if (result == QDialog::Accepted && stillUnauthorised())
        armCheck(m_pTimerAdbInvalid, SLOT(onCheckADBInvalidTimeOut()));
    if (stillUnauthorised())
        ConnectionHelp::restartAdb();
}

void FrmBackupAndRestore::showUsbModelDialog()
{
    if (!helpDialogsAllowed())
        return;
    m_strUsbModeSerial = DeviceManger::instance()->currentDeviceSerial();
    if (m_strUsbModeSerial.isEmpty() || m_pDlgUsbTransfer)
        return;
    slGuideFileTransfer();
    if (DeviceManger::instance()->isCurrentDeviceMessage(m_strUsbModeSerial, DeviceMessage::FileTransferModeNeeded))
        armCheck(m_pTimerUsbMode, SLOT(onCheckUSBModelTimeOut()));
}

void FrmBackupAndRestore::showStorageInsufficient()
{
    if (!helpDialogsAllowed())
        return;
    m_strStorageSerial = DeviceManger::instance()->currentDeviceSerial();
    if (m_strStorageSerial.isEmpty() || m_pBoxStorage)
        return;
    YvMessageBox box(this, false);
    const int result = ConnectionHelp::execInformation(
        box, m_pBoxStorage, UICommonUtils::instance()->productName(),
        tr("Opps! As there was not enough space on device, %1 connecting helper failed to install on "
           "device. Please try to clean up the space on your device and try again later.")
            .arg(UICommonUtils::instance()->productNativeName()));
    // The box answers its pressed button; closed by the page it answers 1.
    if ((result == QDialogButtonBox::Ok || result == QDialog::Accepted)
        && DeviceManger::instance()->isCurrentDeviceMessage(m_strStorageSerial, DeviceMessage::StorageFull))
        armCheck(m_pTimerStorage, SLOT(onCheckStorageTimeOut()));
}

void FrmBackupAndRestore::onCheckADBInterfaceTimeOut()
{
    if (endCheck(m_pTimerNoAdb, SLOT(onCheckADBInterfaceTimeOut())))
        Log(kLogConnect, 1, "Open USB debug operation time out,delete m_pTimerNoAdb");
    if (DeviceManger::instance()->isCurrentDeviceMessage(m_strNoAdbSerial, DeviceMessage::UsbDebuggingOff)
        && !m_pDlgUsbDebugging) {
        onShowDeviceConnectingFail();
        Log(kLogConnect, 1, "Not have open USB debug operation");
    }
    m_strNoAdbSerial.clear();
}

void FrmBackupAndRestore::onCheckADBInvalidTimeOut()
{
    if (endCheck(m_pTimerAdbInvalid, SLOT(onCheckADBInvalidTimeOut())))
        Log(kLogConnect, 1, "Authorize or reopen USB debug operation time out,delete m_pTimerAdbInvalid");
    if (ConnectionHelp::stillReports(
            m_strAdbInvalidSerial,
            {DeviceMessage::UsbDebuggingUnauthorised, DeviceMessage::UsbDebuggingUnauthorisedAgain})
        && !m_pDlgAdbInvalid) {
        onShowDeviceConnectingFail();
        Log(kLogConnect, 1, "No have authorize or reopen USB debug operation");
    }
    m_strAdbInvalidSerial.clear();
}

void FrmBackupAndRestore::onCheckUSBModelTimeOut()
{
    endCheck(m_pTimerUsbMode, SLOT(onCheckUSBModelTimeOut()));
    if (DeviceManger::instance()->isCurrentDeviceMessage(m_strUsbModeSerial, DeviceMessage::FileTransferModeNeeded))
        onShowDeviceConnectingFail();
    m_strUsbModeSerial.clear();
}

void FrmBackupAndRestore::onCheckStorageTimeOut()
{
    endCheck(m_pTimerStorage, SLOT(onCheckStorageTimeOut()));
    if (DeviceManger::instance()->isCurrentDeviceMessage(m_strStorageSerial, DeviceMessage::StorageFull))
        onShowDeviceConnectingFail();
    m_strStorageSerial.clear();
}

// ---- starting the phone and its permissions ---------------------------------------

void FrmBackupAndRestore::startDevice()
{
    Log(kLog, 1, "start device");
    if (m_startingDevice) {
        Log(kLogStart, 1, "starting device, return");
        return;
    }
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    const int message = phone->curMessage();
    if (message != DeviceMessage::Ready && message != DeviceMessage::ReadyAgain) {
        QTimer::singleShot(kStartRetryMs, this, SLOT(slStartDevice()));
        return;
    }
    m_startingDevice = true;
    m_deviceStarted = true;
    if (phone->status() == DEV_STATUS::Ready)
        startPermissionCheck(phone);
    else
        onPrepareConnecting(phone);
}

void FrmBackupAndRestore::slStartDevice()
{
    // A retry of a page no longer in use goes no further.
    if (m_active)
        startDevice();
}

void FrmBackupAndRestore::onDeviceConnected(UniDevice *device)
{
    m_startingDevice = false;
    if (!device)
        return;
    m_reinstalling = false;
    startPermissionCheck(device);
}

void FrmBackupAndRestore::startPermissionCheck(UniDevice *device)
{
    if (!m_active)
        return;
    auto *check = new ThreadCheckPermission(this);
    connect(check, &QThread::finished, this, &FrmBackupAndRestore::onCheckPermissionFinished);
    check->setDevice(device, QList<int>{0, 1, 2, 3});
    check->start(QThread::InheritPriority);
}

void FrmBackupAndRestore::onCheckPermissionFinished()
{
    auto *check = qobject_cast<ThreadCheckPermission *>(sender());
    if (!check)
        return;
    UniDevice *phone = check->device();
    QMap<int, bool> states = check->result();
    // The answer is read: the finished thread goes.
    check->deleteLater();
    DeviceManger *manager = DeviceManger::instance();
    if (!phone || phone != manager->currentDevice())
        return;
    if (!states.values().contains(false)) {
        onReadyToScan(phone);
        return;
    }
    const QString title = YvProductInfo::productName();
    // Each dialog is in the open list while it runs, so a disconnect can close it.
    const auto run = [this, &title](QDialog &dialog) {
        dialog.setWindowTitle(title);
        m_lstOpenPermissionDlgs.append(&dialog);
        const int result = dialog.exec();
        m_lstOpenPermissionDlgs.removeAll(&dialog);
        return result;
    };
    while (phone == manager->currentDevice()) {
        int answer = 0;
        {
            DlgPermission dialog(this);
            dialog.setPermissionStates(phone, states);
            answer = run(dialog);
            states = dialog.permissionResults();
        }
        if (phone == manager->currentDevice())
            manager->finishPermissionRequest(phone);
        if (answer == DlgPermission::AllGranted) {
            onReadyToScan(phone);
            return;
        }
        if (answer == DlgPermission::Closed) {
            if (UniDevice *current = manager->currentDevice())
                onUpdateDevice(current->curMessage());
            else
                onShowNoDevice();
            return;
        }
        int goOn = 0;
        if (answer == DlgPermission::ConfirmedMissing) {
            DlgPermissionNotGrant dialog(this);
            dialog.setPermissionStates(states);
            goOn = run(dialog);
        } else if (answer == DlgPermission::ScanMissing) {
            DlgPermissionWarning dialog(this);
            goOn = run(dialog);
        }
        if (goOn == QDialog::Accepted) {
            onReadyToScan(phone);
            return;
        }
    }
}

void FrmBackupAndRestore::onReadyToScan(UniDevice *)
{
    // Only a start of the page goes on; a check after deviceConnected alone does not.
    if (m_deviceStarted)
        onPermissionSuccess();
}

// ---- Cancel, Retry, the report of a cancelled connection ---------------------------

QMap<QString, QString> FrmBackupAndRestore::deviceReportParams() { return ReportRecords::makeReportInfo(); }

void FrmBackupAndRestore::onBtnConnectingCancelClicked()
{
    Log(kLog, 1, "connecting cancel clicked");
    if (m_driverWork) {
        // Their finish slots report the cancellation and show the failed page.
        cancelDriverWork();
        return;
    }
    UniDevice *phone = currentPhone();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    onShowDeviceConnectingFail();
    ReportRecords::writeDeviceReport(QStringLiteral("CANCEL"), phone);
}

void FrmBackupAndRestore::onBtnRetryClicked()
{
    Log(kLog, 1, "connect retry clicked");
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    const int message = phone->curMessage();
    if (message == DeviceMessage::DriverMissing || message == DeviceMessage::DriverInstallFailed) {
        // Still without its driver: the driver road again.
        onDriverChange(message);
        return;
    }
    if (message != DeviceMessage::UsbDebuggingOff && message != DeviceMessage::UsbDebuggingUnauthorised
        && message != DeviceMessage::UsbDebuggingUnauthorisedAgain)
        return;
    DeviceManger::instance()->refreshDriverOrAuthorization(phone);
    onUpdateDevice(message);
}

// ---- guides ---------------------------------------------------------------------------

void FrmBackupAndRestore::slGuideFileTransfer()
{
    if (m_pDlgUsbTransfer)
        return;
    dlgUSBTransferFiles dialog(this);
    ConnectionHelp::execKept(m_pDlgUsbTransfer, dialog);
}

void FrmBackupAndRestore::slGuideUSBDebugging()
{
    DlgUSBDebugging dialog(this);
    dialog.setVid(QString());
    if (ConnectionHelp::execKept(m_pDlgUsbDebugging, dialog) == QDialog::Accepted && dialog.isBrokenClicked())
        showBrokenStart();
}

void FrmBackupAndRestore::slGuideInstallDriver() { QDesktopServices::openUrl(QUrl(installDriverPageUrl())); }

void FrmBackupAndRestore::slMoreHelp() { QDesktopServices::openUrl(QUrl(moreHelpPageUrl())); }
