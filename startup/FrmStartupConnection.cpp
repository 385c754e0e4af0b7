// FrmStartup: the connection pages of the recover function and the driver
// download and installation on the connecting page.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "device/ConnectionHelp.h"
#include "device/DeviceManger.h"
#include "device/DriverDownloader.h"
#include "device/DriverInstaller.h"
#include "device/DriverSteps.h"
#include "device/DlgAdbInvalid.h"
#include "device/DlgApkInstallFailed.h"
#include "device/DlgUSBDebugging.h"
#include "device/ReportRecords.h"
#include "device/ThreadAdbConflict.h"
#include "device/dlgAdbConflict.h"
#include "device/dlgUSBTransferFiles.h"
#include "device/frmConnectTips.h"
#include "gendra/Utils.h"
#include "net/WorkerResult.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"
#include "ui/UsageEventLog.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QDialog>
#include <QMovie>
#include <QPointer>
#include <QTimer>

namespace {
const char *const kLog = "FrmStartup";
const char *const kConnect = "Connect";
const char *const kSeize = "Seize Adb";

// Default times: 10 seconds for the user to act on a help dialog, 3 seconds before a lost socket
// is dealt with. The s_ variables below hold the values in force, shared by all instances of the
// frame.
const int kCheckMs = 10000;
const int kSocketRetryMs = 3000;
int s_checkMs = kCheckMs;
int s_socketRetryMs = kSocketRetryMs;

void showDriverMessage(QWidget *parent, const QString &text)
{
    YvMessageBox::information(parent, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok);
}
} // namespace

// The connecting page's steps back at their start: only the first one,
// with its busy icon.
void FrmStartup::resetConnectingSteps()
{
    ui->pgsConnecting->setValue(0);
    ui->lblConnectingPrompt1Icon->show();
    ui->lblConnectingPrompt1IconFailed->hide();
    ui->lblConnectingPrompt1IconSucceeded->hide();
    ui->frmConnectingPrompt2->hide();
    ui->frmConnectingPrompt3->hide();
    if (m_bCircling) {
        for (int i = 0; i < TipMovie::Count; ++i)
            stopMovie(i);
    }
}

// Shows the no-device page, unless the frame is out of work or the driver is being handled; in the
// latter case the driver slots decide on the page when they finish.
void FrmStartup::onShowNoDevice()
{
    if (!m_bInWork || m_bDriverBusy)
        return;
    Log(kLog, 1, "StackedWidget Show No Device");
    // These states must survive a missing phone: leaving a mode, the backup page, the broken-phone
    // pages other than the flash page, and a flash that is not idle. With the flash page shown and
    // the flash idle, the switch goes ahead.
    if (m_bLeavingMode || ui->stackedStartupRight->currentWidget() == ui->pageBackupAndRestore
        || (ui->stackedStartupRight->currentWidget() == ui->pageBroken
            && ui->stackedBroken->currentWidget() != ui->pageFlash)
        || m_nFlashState != FlashStage::Idle)
        return;
    enableNavigation();
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->lblFAQTips->hide();
    ui->stackedStepConnect->setCurrentWidget(ui->pageNoDevice);
    resetConnectingSteps();
}

// Leaves the progress and the later steps as they are, so it can be called again in the middle of
// a driver installation without throwing the display back. The tips are changed even when another
// page than recovery is shown.
void FrmStartup::onShowDeviceConnecting()
{
    Log(kLog, 1, "StackedWidget Show Connecting");
    if (m_pConnectTips)
        m_pConnectTips->hide();
    ui->lblFAQTips->show();
    if (ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    startRotating(ui->lblConnectingPrompt1Icon);
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnecting);
    if (m_pTipsMovie)
        m_pTipsMovie->start();
    if (m_bCircling) {
        for (int i = 0; i < TipMovie::Count; ++i)
            stopMovie(i);
        startMovie(TipMovie::Connecting);
    }
    if (m_pConnectMovie && m_pConnectMovie->state() != QMovie::Running)
        m_pConnectMovie->start();
}

// Besides showing the failure, this puts the steps on the connecting page back to their start, so
// the next attempt does not open with the marks of the failed one.
void FrmStartup::onShowDeviceConnectingFail()
{
    Log(kLog, 1, "StackedWidget Show Connect Failed");
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->lblFAQTips->hide();
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnectFailed);
    startRotating(ui->lblConnectingPrompt1Icon);
    resetConnectingSteps();
}

void FrmStartup::slDriverDownloadProgress(int percent)
{
    ui->pgsConnecting->setValue(DriverSteps::downloadProgress(percent));
}

// Second link of the driver chain: startDriverDownload starts the download, this slot starts the
// installer, and slDriverInstallFinished ends the chain. m_bDriverBusy stays set from the first to
// the last, so each way out before the installer runs must clear it.
void FrmStartup::slDriverDownloadFinished(int result)
{
    DriverSteps::release(m_pDriverDownloader);
    auto *phone = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
    // The phone may have gone during the download. Then there is nothing to install for, and the
    // failure page is shown without a message.
    if (!phone) {
        m_bDriverBusy = false;
        onShowDeviceConnectingFail();
        return;
    }
    if (result != WorkerResult::Success) {
        // Cleared before the message opens, so that onUpdateDevice no longer treats the phone as
        // busy while the box is shown.
        m_bDriverBusy = false;
        stopRotating(ui->lblConnectingPrompt2Icon);
        ui->lblConnectingPrompt2Icon->hide();
        ui->lblConnectingPrompt2IconFailed->show();
        showDriverMessage(
            this,
            result == WorkerResult::Cancelled
                ? tr("Download has been canceled")
                : tr("Driver download failed, please check your internet connection.\nError: %1").arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    // The download step is marked as done and the third step opened before the installer starts,
    // since its progress arrives on the same page and bar.
    startRotating(ui->lblConnectingPrompt3Icon);
    stopRotating(ui->lblConnectingPrompt2Icon);
    ui->lblConnectingPrompt2Icon->hide();
    ui->lblConnectingPrompt2IconSucceeded->show();
    ui->lblConnectingPrompt3Icon->show();
    ui->lblConnectingPrompt3IconFailed->hide();
    ui->lblConnectingPrompt3IconSucceeded->hide();
    ui->frmConnectingPrompt3->show();
    m_pDriverInstaller = createDriverInstaller(phone->getVID().toLower(), phone->getPID().toLower());
    // When the installer cannot be started, no finish signal will follow, so the busy flag has to
    // be cleared here.
    if (!DriverSteps::start(m_pDriverInstaller, this, SLOT(slDriverInstallProgress(int)),
                            SLOT(slDriverInstallFinished(int)))) {
        m_bDriverBusy = false;
        onShowDeviceConnectingFail();
    }
}

void FrmStartup::slDriverInstallProgress(int step)
{
    // Progress is shown only while an installer is held.
    if (m_pDriverInstaller)
        ui->pgsConnecting->setValue(DriverSteps::installProgress(step));
}

void FrmStartup::slDriverInstallFinished(int result)
{
    // The chain is over whatever the result, so the flag goes down before the result is looked at;
    // onShowNoDevice below would otherwise return without effect.
    m_bDriverBusy = false;
    DriverSteps::release(m_pDriverInstaller);
    stopRotating(ui->lblConnectingPrompt3Icon);
    ui->lblConnectingPrompt3Icon->hide();
    if (result != WorkerResult::Success) {
        ui->lblConnectingPrompt3IconFailed->show();
        showDriverMessage(this,
                          result == WorkerResult::Cancelled
                              ? tr("Installation has been canceled")
                              : tr("Driver installation failed, please try again later.\nError: %1").arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    ui->lblConnectingPrompt3IconSucceeded->show();
    // Remembered until the phone disconnects; startDriverDownload then refuses a second round for
    // the same connection.
    m_bDriverInstalledOnce = true;
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    const int message = phone->curMessage();
    // The installation succeeded, yet the phone still reports a missing driver. It is asked once
    // more, and if the answer stays the same, startDriverDownload ends on the failure page.
    if (DriverSteps::stillLacksDriver(message)) {
        onShowDeviceConnecting();
        DriverSteps::askAgain(phone);
        return;
    }
    // The refresh can change the phone's message, so the dispatcher gets a newly read one and not
    // the local copy.
    DriverSteps::refreshBeforeUpdate(phone, message);
    onUpdateDevice(phone->curMessage());
}

// A value of 0 or less brings back the default: (0, 500) gives 10000 ms for the checks and 500 ms
// for the socket retry. The values are read when a timer is started.
void FrmStartup::setConnectionDelays(int checkMs, int socketRetryMs)
{
    s_checkMs = checkMs > 0 ? checkMs : kCheckMs;
    s_socketRetryMs = socketRetryMs > 0 ? socketRetryMs : kSocketRetryMs;
}

// The connection-tips popup under the no-device hint.
void FrmStartup::createConnectTips()
{
    auto *tips = new frmConnectTips(ui->frmNoDeviceTips2);
    m_pConnectTips = tips;
    // The frame is the context object of these connections, so they end with it and the lambdas
    // cannot run on a deleted frame.
    connect(tips, &frmConnectTips::sgGuideFileTransfer, this, [this] { slGuideFileTransfer(); });
    connect(tips, &frmConnectTips::sgGuideUSBDebugging, this, [this] { slGuideUSBDebugging(); });
    connect(tips, &frmConnectTips::sgGuideInstallDriver, this, [this] { slGuideInstallDriver(); });
    connect(tips, &frmConnectTips::sgMoreHelp, this, [this] { slMoreHelp(); });
}

// The dispatcher of the current phone's messages.
void FrmStartup::onUpdateDevice(int message)
{
    // The tests before the switch go from the narrowest state to the widest, and their order
    // matters: leaving a mode must get the message before the next test, which drops messages
    // whenever m_bLeavingMode is set.
    if (isLeavingOverlayShown()) {
        // The phone is being taken out of a mode: whatever it reports now
        // ends that (32 and 33: still in the mode).
        Log(kLog, 1, "onUpdateDevice LeavingMode");
        onLeaveModeFinished(message);
        return;
    }
    if (m_nFlashState != FlashStage::Idle || m_nBrokenMode != BrokenKind::Unset || m_bLeavingMode) {
        Log(kLog, 1, "ANT_INTACT");
        return;
    }
    UniDevice *phone = currentPhone();
    if (!phone) {
        Log(kLog, 1, "No Device");
        return;
    }
    if (!m_bInWork) {
        Log(kLog, 1, "Not in work");
        return;
    }
    if (ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice
        && ui->stackedStepScanDevice->currentWidget() == ui->pagePrepare && m_bReconnectAfterSeize
        && message != DeviceMessage::CompanionInstallFailed) {
        // Reconnecting after another program's adb was stopped: only the
        // phone being ready again matters.
        if (message == DeviceMessage::Ready || message == DeviceMessage::ReadyAgain) {
            // Cleared before the scan is started again, so that later messages reach the switch
            // below.
            m_bReconnectAfterSeize = false;
            onBtnChoseFileClicked();
        }
        Log(kLog, 1, "Seize Adb");
        return;
    }
    // A new message makes an open help dialog out of date. The method waiting in that dialog then
    // goes on and compares the phone's message again before it acts.
    closeHelpDialogs();
    Log(kConnect, 1, "Current device message = %d", message);
    m_bInDownloadMode = false;
    m_bInKestroMode = false;

    // While the phone is being rooted or its driver installed, its changing messages are expected,
    // and most cases below leave the pages alone.
    const bool busy = m_bRooting || m_bDriverBusy;
    switch (message) {
    case DeviceMessage::Connecting:
        if (!busy)
            onShowDeviceConnecting();
        break;
    case DeviceMessage::UsbDebuggingOff:
        if (!busy) {
            // The page comes first, because the dialog keeps this call waiting until it is closed.
            onShowDeviceConnecting();
            onShowUSBDialog();
        }
        break;
    case DeviceMessage::Ready:
    case DeviceMessage::ReadyAgain:
        if (!busy) {
            showDeviceInfo(phone);
            onShowChooseFile();
        }
        break;
    case DeviceMessage::UsbDebuggingUnauthorised:
    case DeviceMessage::UsbDebuggingUnauthorisedAgain:
        if (busy)
            break;
        onShowDeviceConnecting();
        // The first such message restarts adb without asking, the next one shows the dialog and
        // clears the flag. Three in a row thus give restart, dialog, restart.
        if (message == DeviceMessage::UsbDebuggingUnauthorisedAgain && !m_bAdbRestartedOn15) {
            m_bAdbRestartedOn15 = true;
            DeviceManger::instance()->restartAdb();
            DeviceManger::instance()->refreshAdbState(phone);
            break;
        }
        m_bAdbRestartedOn15 = false;
        onShowAdbInvalid();
        break;
    case DeviceMessage::FileTransferModeNeeded:
        if (!busy)
            onShowUSBDevice();
        break;
    case DeviceMessage::StorageFull:
        if (!busy)
            onShowNoStorage();
        break;
    case DeviceMessage::SocketError:
    case DeviceMessage::SocketLost: {
        // The loop runs over a copy, since rejecting a dialog may change the member list.
        for (QWidget *dialog : QList<QWidget *>(m_lstOpenPermissionDlgs)) {
            if (auto *d = qobject_cast<QDialog *>(dialog))
                d->reject();
        }
        if (!busy) {
            // Another program's adb is looked for first. If one is found, taking adb back replaces
            // the plain retry below.
            const QStringList others = ThreadAdbConflict::otherAdbProcesses();
            if (!others.isEmpty()) {
                postSeizeAdbProcess(others);
                break;
            }
        }
        if (!m_bPreparing)
            break;
        // Failures 1 to 3 prepare the phone again, the fourth shows the error box. In the
        // permission stage the left side is false, so failures there are neither counted nor
        // limited.
        if (!m_bPermissionStage && ++m_nSocketRetries > 3) {
            QTimer::singleShot(s_socketRetryMs, this, SLOT(onShowSocketError()));
            break;
        }
        // Kept so that onPrepareCurDevice can tell whether the same phone is still there when the
        // delay is over. Without a serial no retry is set up.
        m_strSocketSerial = currentDeviceSerial();
        if (!m_strSocketSerial.isEmpty())
            QTimer::singleShot(s_socketRetryMs, this, SLOT(onPrepareCurDevice()));
        break;
    }
    case DeviceMessage::Reconnect:
        if (!busy) {
            DeviceManger::instance()->restartAdb();
            DeviceManger::instance()->refreshAdbState(phone);
        }
        break;
    case DeviceMessage::CompanionInstallFailed: onApkInstallFailed(phone); break;
    default:
        // Messages without a case of their own change no page; on the scan page they lock the
        // navigation.
        if (ui->stackedStartupRight->currentWidget() == ui->pageRecovery
            && ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice)
            disableNavigation();
        break;
    }
}

void FrmStartup::showDeviceInfo(UniDevice *device)
{
    Utils::setLabelText(ui->lblDeviceName, DeviceManger::deviceDisplayName(device));
    // The pixmap is asked for at the application's pixel ratio, so the picture stays sharp on
    // high-density screens.
    ui->lblDeviceImage->setPixmap(DeviceManger::instance()->devicePixmap(device, qApp->devicePixelRatio()));
}

// The companion app could not be installed (message 30).
void FrmStartup::onApkInstallFailed(UniDevice *phone)
{
    m_bPreparing = false;
    // With the counter at 0, 1 or 2 the installation is repeated silently; at 3 the user is asked.
    // A paused frame goes to the dialog at once.
    if (m_nApkRetries < 3 && !m_bPaused) {
        // The device pool installs the app again; the next 30 decides anew.
        m_bPreparing = true;
        ++m_nApkRetries;
        DeviceManger::instance()->prepareConnecting(phone);
        return;
    }
    // exec() keeps handling events, so the same message can arrive again while the dialog is open.
    // It must not open a second one.
    if (m_pDlgApkInstallFailed)
        return;
    // The serial alone would not show that the same phone was unplugged and plugged in again
    // during the dialog, so the disconnect count is kept as well.
    const QString serial = currentDeviceSerial();
    const int disconnects = m_nDisconnects;
    DlgApkInstallFailed dialog(this);
    dialog.setWindowTitle(YvProductInfo::productName());
    // The pointer lets onDeviceConnected and onDeviceDisconnect accept the dialog from outside.
    // Accepted is therefore not always the user's answer. It must be null again before the dialog
    // leaves scope.
    m_pDlgApkInstallFailed = &dialog;
    const int result = dialog.exec();
    m_pDlgApkInstallFailed = nullptr;
    // A dialog that outlived its phone (closed by the disconnect) decides nothing.
    if (disconnects != m_nDisconnects || serial.isEmpty() || currentDeviceSerial() != serial)
        return;
    // Fetched again, because the pointer passed in may be out of date after the dialog's event
    // loop.
    phone = currentPhone();
    if (result == QDialog::Accepted) {
        const int status = phone->status();
        if (status != DEV_STATUS::Ready && status != DEV_STATUS::Special4 && status != DEV_STATUS::Special5
            && !m_bPreparing && !m_bPaused) {
            // The counter only grows here, from 3 to 4 for example, so another failure leads
            // straight back to the dialog and not to three more silent tries.
            ++m_nApkRetries;
            m_bPreparing = true;
            DeviceManger::instance()->prepareConnecting(phone);
        }
    } else if (result == QDialog::Rejected) {
        // Giving up drops the root check result and the retry count, so a later scan starts from
        // the beginning.
        m_bRootChecked = false;
        m_nApkRetries = 0;
        enableNavigation();
        if (currentPhone())
            onShowChooseFile();
        else
            onShowNoDevice();
    }
}

// Closes the dialogs that a newer phone state makes pointless. The adb conflict dialog and the one
// for a failed app installation are not among them.
void FrmStartup::closeHelpDialogs()
{
    ConnectionHelp::closeKept(m_pDlgAdbInvalid);
    ConnectionHelp::closeKept(m_pDlgUsbDebugging);
    ConnectionHelp::closeKept(m_pDlgUsbTransfer);
    ConnectionHelp::closeKept(m_pBoxStorage);
    ConnectionHelp::closeKept(m_pBoxSocketError);
}

void FrmStartup::startCheck(QTimer *&timer, const char *slot)
{
    ConnectionHelp::startCheck(timer, this, slot, s_checkMs);
}

// The serial is not touched here. The timeout slots still compare it after this call and then
// clear it themselves.
bool FrmStartup::endCheck(QTimer *&timer, QString &serial, const char *slot)
{
    Q_UNUSED(serial);
    return ConnectionHelp::endCheck(timer, this, slot);
}

void FrmStartup::stopCheckTimers()
{
    // Each timer is paired with the slot it was started with, so a new check needs its line here
    // too. Otherwise it could run on after its phone has gone.
    QString unused;
    endCheck(m_pTimerNoAdb, unused, SLOT(onCheckADBInterfaceTimeOut()));
    endCheck(m_pTimerAdbInvalid, unused, SLOT(onCheckADBInvalidTimeOut()));
    endCheck(m_pTimerUsbMode, unused, SLOT(onCheckUSBModelTimeOut()));
    endCheck(m_pTimerStorage, unused, SLOT(onCheckStorageTimeOut()));
}

// USB debugging is off (message 12).
void FrmStartup::onShowUSBDialog()
{
    if (!m_bInWork || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    // The serial ties the later checks to this phone, since another one may be current by the time
    // the dialog closes.
    m_strNoAdbSerial = currentDeviceSerial();
    if (m_strNoAdbSerial.isEmpty() || m_pDlgUsbDebugging)
        return;
    auto *phone = dynamic_cast<AdDevice *>(currentPhone());
    Log(kConnect, 1, "Show USB Debugging Dialog");
    DlgUSBDebugging dialog(this);
    dialog.setVid(phone ? phone->getVID() : QString());
    dialog.setModal(true);
    dialog.show();
    // Waits until the dialog closes. Meanwhile the member points to it, which stops a second
    // dialog and lets closeHelpDialogs end this one.
    const int result = ConnectionHelp::execKept(m_pDlgUsbDebugging, dialog);
    if (result == QDialog::Accepted && dialog.isBrokenClicked()) {
        showBrokenStart();
        return;
    }
    // However the dialog was closed, the countdown starts only if the same phone still reports
    // debugging as off. If the user has switched it on meanwhile, nothing is left to do.
    if (isCurrentDeviceMessage(m_strNoAdbSerial, DeviceMessage::UsbDebuggingOff)) {
        DeviceManger::instance()->rescanDevices();
        startCheck(m_pTimerNoAdb, SLOT(onCheckADBInterfaceTimeOut()));
    }
}

void FrmStartup::onCheckADBInterfaceTimeOut()
{
    if (endCheck(m_pTimerNoAdb, m_strNoAdbSerial, SLOT(onCheckADBInterfaceTimeOut())))
        Log(kConnect, 1, "Open USB debug operation time out,delete m_pTimerNoAdb");
    // An open dialog means the user is being asked again, so the failure page is held back. The
    // serial is cleared only after this comparison.
    if (isCurrentDeviceMessage(m_strNoAdbSerial, DeviceMessage::UsbDebuggingOff) && !m_pDlgUsbDebugging) {
        onShowDeviceConnectingFail();
        Log(kConnect, 1, "Not have open USB debug operation");
    }
    m_strNoAdbSerial.clear();
}

// USB debugging is on but the computer is not authorised (14, 15).
void FrmStartup::onShowAdbInvalid()
{
    if (!m_bInWork || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    m_strAdbInvalidSerial = currentDeviceSerial();
    if (m_strAdbInvalidSerial.isEmpty() || m_pDlgAdbInvalid)
        return;
    Log(kConnect, 1, "Show Adb Invalid Dialog");
    DlgAdbInvalid dialog(this);
    connect(&dialog, &DlgAdbInvalid::onShowAgainClicked, this, [] { ConnectionHelp::restartAdb(); });
    dialog.setModal(true);
    dialog.show();
    const int result = ConnectionHelp::execKept(m_pDlgAdbInvalid, dialog);
    if (result == QDialog::Accepted && dialog.isBrokenClicked()) {
        showBrokenStart();
        return;
    }
    // Reads the member at each call and not a copy, so a disconnect that clears the serial during
    // the dialog is noticed.
    const auto stillUnauthorised = [this] {
        return ConnectionHelp::stillReports(
            m_strAdbInvalidSerial,
            {DeviceMessage::UsbDebuggingUnauthorised, DeviceMessage::UsbDebuggingUnauthorisedAgain});
    };
    // Only an accepted dialog starts the countdown to the failure page. The second test runs for a
    // rejected one as well, which therefore restarts adb but sets no time limit.
    if (result == QDialog::Accepted && stillUnauthorised())
        startCheck(m_pTimerAdbInvalid, SLOT(onCheckADBInvalidTimeOut()));
    if (stillUnauthorised())
        ConnectionHelp::restartAdb();
}

void FrmStartup::onCheckADBInvalidTimeOut()
{
    if (endCheck(m_pTimerAdbInvalid, m_strAdbInvalidSerial, SLOT(onCheckADBInvalidTimeOut())))
        Log(kConnect, 1, "Authorize or reopen USB debug operation time out,delete m_pTimerAdbInvalid");
    // Both unauthorised messages count as the same unfinished state, because the phone may have
    // moved from one to the other since the timer was started.
    if (ConnectionHelp::stillReports(
            m_strAdbInvalidSerial,
            {DeviceMessage::UsbDebuggingUnauthorised, DeviceMessage::UsbDebuggingUnauthorisedAgain})
        && !m_pDlgAdbInvalid) {
        onShowDeviceConnectingFail();
        Log(kConnect, 1, "No have authorize or reopen USB debug operation");
    }
    m_strAdbInvalidSerial.clear();
}

// The phone's USB mode must be switched to file transfer (24).
void FrmStartup::onShowUSBDevice()
{
    if (!m_bInWork || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    m_strUsbModeSerial = currentDeviceSerial();
    if (m_strUsbModeSerial.isEmpty() || m_pDlgUsbTransfer)
        return;
    // Returns only after the guide has been closed, so the message is compared afterwards to see
    // whether the user has switched the mode.
    slGuideFileTransfer();
    if (isCurrentDeviceMessage(m_strUsbModeSerial, DeviceMessage::FileTransferModeNeeded))
        startCheck(m_pTimerUsbMode, SLOT(onCheckUSBModelTimeOut()));
}

void FrmStartup::onCheckUSBModelTimeOut()
{
    endCheck(m_pTimerUsbMode, m_strUsbModeSerial, SLOT(onCheckUSBModelTimeOut()));
    // The failure page appears only if the same phone still waits for the mode; another message
    // has already been handled by onUpdateDevice.
    if (isCurrentDeviceMessage(m_strUsbModeSerial, DeviceMessage::FileTransferModeNeeded))
        onShowDeviceConnectingFail();
    m_strUsbModeSerial.clear();
}

// A modal information box with OK, remembered in `open` while it runs (so a
// new message can close it); answers the pressed button, 1 when accepted.
int FrmStartup::execHelpBox(YvMessageBox *&open, const QString &text)
{
    YvMessageBox box(this);
    return ConnectionHelp::execInformation(box, open, UICommonUtils::instance()->productName(), text);
}

// Not enough storage on the phone for the companion app (25).
void FrmStartup::onShowNoStorage()
{
    if (!m_bInWork || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    m_strStorageSerial = currentDeviceSerial();
    // Only one box at a time: a repeated storage message while it is open ends here.
    if (m_strStorageSerial.isEmpty() || m_pBoxStorage)
        return;
    const int result = execHelpBox(m_pBoxStorage,
                                   tr("Opps! As there is not enough space on device, %1 connecting helper failed to "
                                      "install on device. Please try to delete some files on device and try again.")
                                       .arg(UICommonUtils::instance()->productNativeName()));
    // The box answers its pressed button; an owner's accept answers 1.
    if ((result == QDialogButtonBox::Ok || result == QDialog::Accepted)
        && isCurrentDeviceMessage(m_strStorageSerial, DeviceMessage::StorageFull))
        startCheck(m_pTimerStorage, SLOT(onCheckStorageTimeOut()));
}

void FrmStartup::onCheckStorageTimeOut()
{
    endCheck(m_pTimerStorage, m_strStorageSerial, SLOT(onCheckStorageTimeOut()));
    // If space was freed or another phone is current by now, the check ends without a page change.
    if (isCurrentDeviceMessage(m_strStorageSerial, DeviceMessage::StorageFull))
        onShowDeviceConnectingFail();
    m_strStorageSerial.clear();
}

// 3000 ms after a socket error: the phone is prepared again.
void FrmStartup::onPrepareCurDevice()
{
    UniDevice *phone = currentPhone();
    // The phone may have been unplugged, replaced or recovered during the delay. Only the same
    // phone, still in the error state, is prepared again.
    if (phone && m_strSocketSerial == currentDeviceSerial() && isSocketErrorState(phone)) {
        Log(kConnect, 1, "Socket error reconnecting device");
        if (!m_bPaused) {
            m_bPreparing = true;
            DeviceManger::instance()->prepareConnecting(phone);
        }
        return;
    }
    Log(kConnect, 1, "Socket error ignore");
}

void FrmStartup::onShowSocketError()
{
    // This runs from a delayed timer, so the error is checked again and may have passed by now.
    if (m_pBoxSocketError || !isSocketErrorState(currentPhone()))
        return;
    closeHelpDialogs();
    // The animations rest while the box is open and start again after it.
    stopMovie(TipMovie::Analysing);
    if (m_pTipsMovie)
        m_pTipsMovie->stop();
    const int result = execHelpBox(
        m_pBoxSocketError, tr("Unknown error occurred. Please disconnect the current device and then reconnect it."));
    startMovie(TipMovie::Analysing);
    if (m_pTipsMovie)
        m_pTipsMovie->start();
    // Closing the box, which answers 0, counts the same as OK. The user returns to the choice page
    // only if the socket error still stands.
    if ((result == QDialogButtonBox::Ok || result == 0) && isSocketErrorState(currentPhone())) {
        onShowChooseFile();
        enableNavigation();
    }
}

// Other programs' adb servers hold the phone.
void FrmStartup::postSeizeAdbProcess(QStringList processes)
{
    if (!m_bInWork || m_pDlgAdbConflict)
        return;
    Log(kSeize, 1, "FrmStartup, Other Process is \n%s", qPrintable(processes.join(QLatin1Char('\n'))));
    // The first conflict of a connection is settled without asking. Only if other adb processes
    // turn up again is the user shown the dialog. onDeviceDisconnect clears the flag.
    if (!m_bAdbSeized) {
        m_bAdbSeized = true;
        logUsageEvent(UsageEvent::AdbSeized, QJsonObject{{QStringLiteral("p"), QJsonArray::fromStringList(processes)}});
        ThreadAdbConflict::restartAdb();
        seizeAdbReconnectDevice();
        return;
    }
    {
        dlgAdbConflict dialog(window());
        m_pDlgAdbConflict = &dialog;
        dialog.exec();
        m_pDlgAdbConflict = nullptr;
    }
    // The list is read again, since the user may have ended the other programs while the dialog
    // was open. Then no restart is needed.
    if (!ThreadAdbConflict::otherAdbProcesses().isEmpty())
        ThreadAdbConflict::restartAdb();
    if (!currentPhone())
        onShowNoDevice();
    seizeAdbReconnectDevice();
}

// Picks up where the conflict struck: the prepare page repeats the root step, the permission page
// prepares the phone again, and outside the scan page adb is restarted and the phone's state asked
// anew.
void FrmStartup::seizeAdbReconnectDevice()
{
    if (ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice) {
        if (ui->stackedStepScanDevice->currentWidget() == ui->pagePrepare) {
            // A running root attempt is cancelled before the device threads are created anew.
            if (m_bRooting)
                DeviceManger::instance()->cancelRoot();
            DeviceManger::instance()->recreateThreads();
            onBtnRootRetryClicked();
        } else if (ui->stackedStepScanDevice->currentWidget() == ui->pagePermission && !m_bPaused) {
            m_bPreparing = true;
            DeviceManger::instance()->prepareConnecting(currentPhone());
        }
        return;
    }
    if (!currentPhone())
        onShowNoDevice();
    DeviceManger::instance()->restartAdb();
    DeviceManger::instance()->refreshAdbState(currentPhone());
}

void FrmStartup::onBtnRetryClicked()
{
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    const int message = phone->curMessage();
    if (message == DeviceMessage::DriverMissing || message == DeviceMessage::DriverInstallFailed) {
        // Still without its driver: the driver road again.
        onDriverChange(message);
        return;
    }
    // A retry makes sense only for states the user can change on the phone. For other messages the
    // button does nothing.
    if (message != DeviceMessage::UsbDebuggingOff && message != DeviceMessage::UsbDebuggingUnauthorised
        && message != DeviceMessage::UsbDebuggingUnauthorisedAgain)
        return;
    // The message is read again after the refresh, so the dispatcher works with the new state.
    DeviceManger::instance()->refreshDriverOrAuthorization(phone);
    onUpdateDevice(phone->curMessage());
}

void FrmStartup::onDeviceConnected(UniDevice *device)
{
    // A phone that has connected makes the installation question pointless, so the waiting dialog
    // is closed before the page is chosen.
    if (m_pDlgApkInstallFailed)
        ConnectionHelp::accept(m_pDlgApkInstallFailed);
    if (!device || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    // On the scan page the connection continues a running scan with the permission check; on the
    // connect page it leads to the choice of types. Other pages stay as they are.
    if (ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice)
        startCheckPermission(device);
    else if (ui->stackedRecovery->currentWidget() == ui->pageStepConnect)
        onShowChooseFile();
}

// Puts back what belongs to one connection, so the next phone starts with full retry counts and no
// inherited state. A new flag or counter of that kind has to be reset here too. m_bDriverBusy is
// left alone, since the driver slots clear it.
void FrmStartup::onDeviceDisconnect(QString serial)
{
    Log(kConnect, 1, "Deal Something When Disconnect.");
    const QString key = serial.toLower();
    if (!key.isEmpty()) {
        m_mapLastTypes.remove(key);
        m_mapSuperuserType.remove(key);
    }
    // Lets onApkInstallFailed see that a disconnect happened while its dialog was open, even if
    // the same serial has come back.
    ++m_nDisconnects;
    m_nRescanMode = RescanMode::BackHome;
    m_bDriverRefreshAsked = false;
    m_bDriverInstalledOnce = false;
    m_bPreparing = false;
    m_bPermissionStage = false;
    m_bPermissionRunning = false;
    m_bNextClicked = false;
    m_bStandardScan = false;
    m_bRootChecked = false;
    m_bAdbSeized = false;
    m_bAdbRestartedOn15 = false;
    m_bReconnectAfterSeize = false;
    m_nSocketRetries = 0;
    m_nPermissionFails = 0;
    m_nApkRetries = 0;
    closeHelpDialogs();
    stopCheckTimers();
    if (m_pDlgApkInstallFailed)
        ConnectionHelp::accept(m_pDlgApkInstallFailed);
    // Methods still waiting in a closed dialog go on only after this one has returned, and by then
    // they find their serial empty.
    m_strNoAdbSerial.clear();
    m_strAdbInvalidSerial.clear();
    m_strUsbModeSerial.clear();
    m_strStorageSerial.clear();
    m_strDriverSerial.clear();
    m_strSocketSerial.clear();
    // The flag goes down first, so whatever the cancel sets off already finds rooting ended.
    if (m_bRooting) {
        m_bRooting = false;
        DeviceManger::instance()->cancelRoot();
    }
}

void FrmStartup::onBtnConnectingCancelClicked()
{
    if (m_bDriverBusy) {
        // Their finish slots show the outcome.
        DriverSteps::cancel(m_pDriverDownloader, m_pDriverInstaller);
        return;
    }
    UniDevice *phone = currentPhone();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    // Without a driver job there is nothing to stop, so cancelling just shows the failure page and
    // records the phone in a report.
    onShowDeviceConnectingFail();
    ReportRecords::writeDeviceReport(QStringLiteral("CANCEL"), phone);
}

// The phone's USB driver (driverState).
void FrmStartup::onDriverChange(int state)
{
    UniDevice *phone = currentPhone();
    if (!m_bInWork || !phone)
        return;
    // Shown before the state is looked at; startDriverDownload may still replace it with the
    // failure page.
    onShowDeviceConnecting();
    switch (state) {
    case DeviceMessage::DriverMissing:
        m_strDriverSerial.clear();
        // The first report of a missing driver only asks for a refresh; the second one for the
        // same connection starts the download. The flag is cleared on disconnect.
        if (!m_bDriverRefreshAsked) {
            DeviceManger::instance()->refreshDriverOrAuthorization(phone);
            m_bDriverRefreshAsked = true;
        } else {
            startDriverDownload();
        }
        break;
    case DeviceMessage::DriverInstallFailed:
        Log(kConnect, 1, "Driver Install Faild");
        m_strDriverSerial.clear();
        // After a failed installation there is no refresh first: the download starts straight
        // away.
        startDriverDownload();
        break;
    case DeviceMessage::DriverInstalling:
        Log(kConnect, 1, "Driver Installing");
        m_strDriverSerial = currentDeviceSerial();
        break;
    case DeviceMessage::DriverInstalled:
        Log(kConnect, 1, "Driver Install OK");
        // With the driver in place, the phone's adb state is asked for again so that the
        // connection can go on.
        DeviceManger::instance()->refreshAdbState(phone);
        m_strDriverSerial.clear();
        break;
    default: break;
    }
}

void FrmStartup::startDriverDownload()
{
    // Driver messages may repeat while a download or installation runs, and must not start a
    // second one.
    if (m_bDriverBusy)
        return;
    auto *phone = dynamic_cast<AdDevice *>(currentPhone());
    if (!phone || m_bDriverInstalledOnce) {
        // One download and installation per connection: a phone that still
        // lacks its driver after a good installation would loop for ever.
        onShowDeviceConnectingFail();
        return;
    }
    m_bDriverBusy = true;
    // The first step is marked as done and the second one opened. Its failed and succeeded icons
    // are hidden because an earlier attempt may have left one showing.
    stopRotating(ui->lblConnectingPrompt1Icon);
    startRotating(ui->lblConnectingPrompt2Icon);
    ui->lblConnectingPrompt1Icon->hide();
    ui->lblConnectingPrompt1IconSucceeded->show();
    ui->lblConnectingPrompt2Icon->show();
    ui->lblConnectingPrompt2IconFailed->hide();
    ui->lblConnectingPrompt2IconSucceeded->hide();
    ui->frmConnectingPrompt2->show();
    // The IDs are passed in lower case, as for the installer. From here on
    // slDriverDownloadFinished carries the chain further.
    m_pDriverDownloader = createDriverDownloader(phone->getVID().toLower(), phone->getPID().toLower());
    if (!DriverSteps::start(m_pDriverDownloader, this, SLOT(slDriverDownloadProgress(int)),
                            SLOT(slDriverDownloadFinished(int)))) {
        // No driver package for this maker.
        m_bDriverBusy = false;
        onShowDeviceConnectingFail();
    }
}

// Serves both the tips popup and onShowUSBDevice; the member pointer keeps the two from opening
// the guide twice.
void FrmStartup::slGuideFileTransfer()
{
    if (m_pDlgUsbTransfer)
        return;
    dlgUSBTransferFiles dialog(this);
    ConnectionHelp::execKept(m_pDlgUsbTransfer, dialog);
}

void FrmStartup::slGuideUSBDebugging()
{
    if (m_pDlgUsbDebugging)
        return;
    DlgUSBDebugging dialog(this);
    // Opened from the tips, where no phone need be connected, so the vendor ID stays empty. Unlike
    // onShowUSBDialog, no countdown follows when it closes.
    dialog.setVid(QString());
    const int result = ConnectionHelp::execKept(m_pDlgUsbDebugging, dialog);
    if (result == QDialog::Accepted && dialog.isBrokenClicked())
        showBrokenStart();
}

// Only creates the object; the caller stores it, starts it through DriverSteps::start and handles
// a start that fails.
QObject *FrmStartup::createDriverDownloader(const QString &vid, const QString &pid)
{
    return DriverDownloader::create(vid, pid);
}

QObject *FrmStartup::createDriverInstaller(const QString &vid, const QString &pid)
{
    return DriverInstaller::create(vid, pid);
}
