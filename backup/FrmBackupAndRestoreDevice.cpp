// The backup page's answers to USB driver states, other programs' adb and
// a phone lost during a run.
#include "backup/FrmBackupAndRestore.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/ConnectionHelp.h"
#include "device/DeviceManger.h"
#include "device/DlgOtherAdbRunning.h"
#include "device/DriverDownloader.h"
#include "device/DriverInstaller.h"
#include "device/DriverSteps.h"
#include "net/WorkerResult.h"
#include "platform/druvel/AdbCommand.h"
#include "platform/nolvex/AdbProcesses.h"
#include "platform/pellith/Log.h"
#include "platform/tambrel/AdDevice.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/vantor/UniDevice.h"
#include "platform/win/PlatformNames.h"
#include "ui/UICommonUtils.h"
#include "ui_frmBackupAndRestore.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {
const char *kConnectLog = "frmbackupandrestore Connect";
const char *kSeizeLog = "Seize Adb";

// A lost phone has 30 seconds to return before slDisconnectCheckTimer looks at the run.
// s_disconnectCheckMs holds the value in use and is shared by every instance of the page.
const int kDisconnectCheckMs = 30000;
int s_disconnectCheckMs = kDisconnectCheckMs;

QObject *createDownloader(const QString &vendorId, const QString &productId)
{
    return DriverDownloader::create(vendorId, productId);
}

QObject *createInstaller(const QString &vendorId, const QString &productId)
{
    return DriverInstaller::create(vendorId, productId);
}

// Both factories are file-wide, so a replacement reaches every instance of the page. A factory may
// return null, which its caller treats as a failed connection.
FrmBackupAndRestore::DriverFactory s_downloaderFactory = createDownloader;
FrmBackupAndRestore::DriverFactory s_installerFactory = createInstaller;

// Gives null both when there is no current phone and when the phone is not an AdDevice, so callers
// cover the two cases with one test.
AdDevice *currentAdbPhone() { return dynamic_cast<AdDevice *>(currentPhone()); }

void showDriverMessage(QWidget *parent, const QString &text)
{
    YvMessageBox::information(parent, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok);
}

// A program path as the system resolves it; a path that does not exist is
// only made absolute and clean.
QString canonicalProgram(const QString &path)
{
    const QFileInfo info(path);
    // Qt gives an empty canonical path for a file that does not exist, and that selects the
    // fallback.
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString ownAdbProgram() { return QDir::toNativeSeparators(platformAppFile(QStringLiteral("/adb/adb.exe"))); }
} // namespace

void FrmBackupAndRestore::setDriverFactories(DriverFactory downloader, DriverFactory installer)
{
    // A null argument puts the built-in factory back, so a call with two nulls undoes an earlier
    // replacement.
    s_downloaderFactory = downloader ? downloader : createDownloader;
    s_installerFactory = installer ? installer : createInstaller;
}

// Zero or a negative value restores the 30000 ms default. A timer that is already running keeps
// its old interval, as the value is read only when onDeviceDisconnect starts it.
void FrmBackupAndRestore::setDisconnectCheckMs(int ms) { s_disconnectCheckMs = ms > 0 ? ms : kDisconnectCheckMs; }

// ---- USB drivers --------------------------------------------------------------

void FrmBackupAndRestore::onDriverChange(int state)
{
    if (!m_active)
        return;
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    onShowDeviceConnecting();
    switch (state) {
    case DeviceMessage::DriverMissing:
        // The first DriverMissing only asks for a refresh and sets the flag; the next one finds it
        // set and goes on to the download. onDeviceDisconnect clears the flag, so each new
        // connection gets its own refresh.
        if (!m_driverRefresh) {
            // After a disconnect the pool's own refresh is tried once first.
            DeviceManger::instance()->refreshDriverOrAuthorization(phone);
            m_driverRefresh = true;
            return;
        }
        startDriverDownload();
        break;
    // A failed install skips the refresh and goes straight to the download, which is ignored if
    // driver work is already under way.
    case DeviceMessage::DriverInstallFailed:
        Log(kConnectLog, 1, "Driver Install Faild");
        startDriverDownload();
        break;
    case DeviceMessage::DriverInstalling: Log(kConnectLog, 1, "Driver Installing"); break;
    case DeviceMessage::DriverInstalled:
        Log(kConnectLog, 1, "Driver Install OK");
        DeviceManger::instance()->refreshAdbState(phone);
        break;
    default: break;
    }
}

void FrmBackupAndRestore::startDriverDownload()
{
    // m_driverWork covers download and install as one piece of work. It is set below, cleared on
    // each failing path and again when the install ends, so repeated driver messages cannot start
    // a second downloader over the first.
    if (m_driverWork)
        return;
    AdDevice *phone = currentAdbPhone();
    if (!phone) {
        onShowDeviceConnectingFail();
        return;
    }
    m_driverWork = true;
    stopRotatingPix(ui->lblConnectingPrompt1Icon);
    ui->lblConnectingPrompt1Icon->hide();
    ui->lblConnectingPrompt1IconSucceeded->show();
    startRotatingPix(ui->lblConnectingPrompt2Icon);
    ui->lblConnectingPrompt2Icon->show();
    // An earlier attempt may have left its result icon showing, so both are hidden before the step
    // starts again.
    ui->lblConnectingPrompt2IconFailed->hide();
    ui->lblConnectingPrompt2IconSucceeded->hide();
    ui->frmConnectingPrompt2->show();
    // The ids are lowered first, so a factory sees one spelling only: an id read as 0A1B arrives
    // as 0a1b.
    m_pDriverDownloader = s_downloaderFactory(phone->getVID().toLower(), phone->getPID().toLower());
    if (!m_pDriverDownloader) {
        // No driver package for this maker.
        m_driverWork = false;
        onShowDeviceConnectingFail();
        return;
    }
    // As a child of the page, a worker that is still there when the page is destroyed goes with
    // it.
    m_pDriverDownloader->setParent(this);
    // The slots are named in SLOT text, so renaming one of them compiles without complaint and
    // fails only at run time.
    DriverSteps::start(m_pDriverDownloader, this, SLOT(slDriverDownloadProgress(int)),
                       SLOT(slDriverDownloadFinished(int)));
}

// Both pointers are handed over because either step may be the one running. m_driverWork is not
// touched here; the finished slots clear it and have a text of their own for a cancelled result.
void FrmBackupAndRestore::cancelDriverWork() { DriverSteps::cancel(m_pDriverDownloader, m_pDriverInstaller); }

void FrmBackupAndRestore::slDriverDownloadProgress(int percent)
{
    // Download and install share one progress bar, so each percent goes through its own
    // DriverSteps conversion before it is shown.
    ui->pgsConnecting->setValue(DriverSteps::downloadProgress(percent));
}

void FrmBackupAndRestore::slDriverDownloadFinished(int result)
{
    // The downloader is released before the checks, so each way out of this slot has let go of it.
    // The phone is then asked for anew, since it may have been unplugged during the download and
    // the installer needs its ids.
    DriverSteps::release(m_pDriverDownloader);
    AdDevice *phone = currentAdbPhone();
    if (!phone) {
        m_driverWork = false;
        onShowDeviceConnectingFail();
        return;
    }
    // Flag and icons are settled before the message, and the failure page follows it. Any result
    // other than Cancelled is shown by number, so a result of 7 ends in "Error: 7".
    if (result != WorkerResult::Success) {
        m_driverWork = false;
        stopRotatingPix(ui->lblConnectingPrompt2Icon);
        ui->lblConnectingPrompt2Icon->hide();
        ui->lblConnectingPrompt2IconFailed->show();
        showDriverMessage(window(),
                          result == WorkerResult::Cancelled ? tr("Download has been canceled")
                                                            : tr("Driver download failed, please check your internet "
                                                                 "connection.\nError: %1")
                                                                  .arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    // m_driverWork stays true from here on, because the install is the second half of the same
    // work.
    stopRotatingPix(ui->lblConnectingPrompt2Icon);
    ui->lblConnectingPrompt2Icon->hide();
    ui->lblConnectingPrompt2IconSucceeded->show();
    startRotatingPix(ui->lblConnectingPrompt3Icon);
    ui->lblConnectingPrompt3Icon->show();
    ui->lblConnectingPrompt3IconFailed->hide();
    ui->lblConnectingPrompt3IconSucceeded->hide();
    ui->frmConnectingPrompt3->show();
    m_pDriverInstaller = s_installerFactory(phone->getVID().toLower(), phone->getPID().toLower());
    if (!m_pDriverInstaller) {
        m_driverWork = false;
        onShowDeviceConnectingFail();
        return;
    }
    m_pDriverInstaller->setParent(this);
    DriverSteps::start(m_pDriverInstaller, this, SLOT(slDriverInstallProgress(int)),
                       SLOT(slDriverInstallFinished(int)));
}

void FrmBackupAndRestore::slDriverInstallProgress(int percent)
{
    // A progress report with no installer behind it leaves the bar alone.
    if (m_pDriverInstaller)
        ui->pgsConnecting->setValue(DriverSteps::installProgress(percent));
}

void FrmBackupAndRestore::slDriverInstallFinished(int result)
{
    // Cleared whatever the result, so that a later driver message can start a new download.
    m_driverWork = false;
    DriverSteps::release(m_pDriverInstaller);
    stopRotatingPix(ui->lblConnectingPrompt3Icon);
    ui->lblConnectingPrompt3Icon->hide();
    if (result != WorkerResult::Success) {
        ui->lblConnectingPrompt3IconFailed->show();
        showDriverMessage(window(),
                          result == WorkerResult::Cancelled
                              ? tr("Installation has been canceled")
                              : tr("Driver installation failed, please try again later.\nError: %1").arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    ui->lblConnectingPrompt3IconSucceeded->show();
    // The phone may have gone during the install. As the install itself succeeded, the page then
    // shows that there is no device instead of a failure.
    UniDevice *phone = currentPhone();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    // The message is read once, so the test, the refresh and the update all work from the same
    // value. A phone that still lacks its driver sends the page back to connecting; any other
    // message takes the normal route through onUpdateDevice.
    const int message = phone->curMessage();
    if (DriverSteps::stillLacksDriver(message)) {
        onShowDeviceConnecting();
        DriverSteps::askAgain(phone);
        return;
    }
    DriverSteps::refreshBeforeUpdate(phone, message);
    onUpdateDevice(message);
}

// ---- other programs' adb ----------------------------------------------------------

QStringList FrmBackupAndRestore::otherAdbPrograms()
{
    // Programs are compared by canonical path, so our own adb reached through a link is not taken
    // for a stranger. The result keeps each path as reported, with native separators: two
    // processes of one foreign adb.exe plus our own give a single entry.
    const QString own = canonicalProgram(ownAdbProgram());
    QStringList others;
    QStringList seen;
    for (const QString &entry : adbProcesses()) {
        const QString path = QDir::toNativeSeparators(entry.trimmed());
        if (path.isEmpty())
            continue;
        const QString canonical = canonicalProgram(path);
        if (canonical == own || seen.contains(canonical))
            continue;
        seen << canonical;
        others << path;
    }
    return others;
}

void FrmBackupAndRestore::slCheckAdbProcess()
{
    if (!m_active)
        return;
    Log(kSeizeLog, 1, "FrmBackupAndRestore, Check Adb Process");
    // The dialog's exec runs an event loop, so this slot can be entered again while it is open.
    // The second call ends here and no second dialog appears.
    if (m_adbDialog)
        return;
    m_startingDevice = false;
    // Only a run with a working serial is paused. The m_phoneCameBack set here is what the refusal
    // branch further down tests before it ends the run.
    if (m_mode != BackupPageMode::Idle && !m_workingSerial.isEmpty()) {
        // The run loses its phone until the connection is confirmed again.
        m_phoneCameBack = true;
        m_pausedByPage = true;
        if (m_worker)
            m_worker->pause(true);
    }
    const QStringList others = otherAdbPrograms();
    if (others.isEmpty()) {
        ConnectionHelp::restartAdb();
        return;
    }
    Log(kSeizeLog, 1, "FrmBackupAndRestore, Other Process is \n%s",
        others.join(QLatin1Char('\n')).toUtf8().constData());
    // On an idle page the other adb is stopped once without asking, and the check is repeated. The
    // flag is set before the repeated call, which therefore cannot enter this branch again: it
    // either finds no other program and restarts adb, or goes on to the dialog. A disconnect
    // allows a new attempt.
    if (!m_adbStopped && m_mode == BackupPageMode::Idle) {
        m_adbStopped = true;
        AdbCommand killServer(nullptr, ownAdbProgram(), QStringList{QStringLiteral("kill-server")});
        killServer.start(QString());
        killServer.checkFinished(5000);
        slCheckAdbProcess();
        return;
    }
    if (m_mode == BackupPageMode::Restore)
        closeSmsPrompt();
    DlgOtherAdbRunning dialog(window());
    // The dialog lives on the stack, so the pointer may be set only while exec runs.
    // onDeviceDisconnect uses it to close the dialog from outside.
    m_adbDialog = &dialog;
    dialog.setWindowTitle(UICommonUtils::instance()->productName());
    dialog.setProcesses(others);
    // True only while the connect step is in front and has not reached its success page.
    dialog.setTipType(ui->stackedRight->currentWidget() == ui->pageStepConnect
                      && ui->stackedStepConnect->currentWidget() != ui->pageConnectSucceed);
    UICommonUtils::instance()->raiseMainWindow();
    dialog.setModal(true);
    dialog.show();
    const int result = dialog.exec();
    m_adbDialog = nullptr;
    if (result == QDialog::Accepted) {
        // The dialog is also accepted when the phone is lost, so adb is restarted only if a phone
        // is still there.
        if (UniDevice *phone = currentPhone()) {
            DeviceManger::instance()->restartAdb();
            DeviceManger::instance()->refreshAdbState(phone);
        }
        return;
    }
    // Mode and flag are tested after exec, because either may have changed while the dialog was
    // open. The finish slot is called directly with -2, so the page closes the run without waiting
    // for the worker.
    if (m_mode != BackupPageMode::Idle && m_phoneCameBack) {
        // The interrupted run is given up.
        m_phoneCameBack = false;
        m_pausedByPage = false;
        if (m_worker) {
            m_worker->pause(false);
            m_worker->cancel();
        }
        if (m_mode == BackupPageMode::Restore)
            slRestoreFinished(QString(), -2, 0, false);
        else
            slBackupFinished(QString(), -2, -2);
    } else if (ui->stackedRight->currentWidget() == ui->pageStepConnect) {
        // With no run to give up, a refusal matters only on the connect step; other pages stay as
        // they are.
        onShowDeviceConnectingFail();
    }
}

// ---- a lost phone ----------------------------------------------------------------

void FrmBackupAndRestore::onDeviceDisconnect(const QString &)
{
    Log("frmbackupandrestore connect", 1, "Deal Something When Disconnect.");
    // These flags belong to one connection. Cleared here, they let the next phone have its own
    // driver refresh and its own attempt to stop a foreign adb.
    m_authRestartTried = false;
    m_driverRefresh = false;
    m_deviceStarted = false;
    m_adbStopped = false;
    m_reinstalling = false;
    closeOpenDialogs();
    stopCheckTimers();
    closeSmsPrompt();
    if (m_adbDialog) {
        // Accepting, not rejecting, matters: slCheckAdbProcess takes a rejection as the user's
        // refusal and would give up the run.
        m_adbDialog->accept();
        m_adbDialog = nullptr;
    }
    // The permission loop then ends through result 0.
    const QList<QDialog *> permissionDialogs = m_lstOpenPermissionDlgs;
    // The loop walks a copy, so a dialog that leaves the member list while it is rejected does not
    // disturb it.
    for (QDialog *dialog : permissionDialogs)
        dialog->reject();
    m_strNoAdbSerial.clear();
    m_strAdbInvalidSerial.clear();
    m_strUsbModeSerial.clear();
    m_strStorageSerial.clear();
    m_startingDevice = false;
    // An active page keeps a run that has a working serial: it is paused and its mode stays.
    // Otherwise the mode drops to Idle at the end.
    if ((m_mode == BackupPageMode::Backup || m_mode == BackupPageMode::Restore) && !m_workingSerial.isEmpty()
        && m_active) {
        m_phoneCameBack = true;
        m_pausedByPage = true;
        if (m_worker)
            m_worker->pause(true);
        // One check, counted from the latest loss.
        if (!m_disconnectTimer) {
            m_disconnectTimer = new QTimer(this);
            m_disconnectTimer->setSingleShot(true);
            connect(m_disconnectTimer, &QTimer::timeout, this, &FrmBackupAndRestore::slDisconnectCheckTimer);
        }
        // Starting a running QTimer begins its count again: with 30000 ms, losses at 0 and 20
        // seconds lead to one check at 50 seconds.
        m_disconnectTimer->start(s_disconnectCheckMs);
        // The box below runs an event loop, so another loss can arrive while it is open. That loss
        // restarts the timer and leaves the one box standing.
        if (m_pBoxDeviceDisconnected)
            return;
        YvMessageBox box(this, false);
        box.setMsgTitle(UICommonUtils::instance()->productName());
        box.setLabelInfo(tr("The device is disconnected. Please reconnect the device to your computer."));
        box.setIcon(1);
        box.setButtons(QDialogButtonBox::Ok);
        box.setDefaultButton(QDialogButtonBox::Ok);
        box.setModal(true);
        m_pBoxDeviceDisconnected = &box;
        box.exec();
        // slDisconnectCheckTimer may have cleared the pointer already, and a later loss may have
        // set it to a newer box. Only this box's own address is removed.
        if (m_pBoxDeviceDisconnected == &box)
            m_pBoxDeviceDisconnected = nullptr;
        return;
    }
    m_mode = BackupPageMode::Idle;
}

void FrmBackupAndRestore::slDisconnectCheckTimer()
{
    if (!m_active)
        return;
    Log("Backup", 1, "Backup Disconnect Check");
    // Accepting ends the exec in onDeviceDisconnect. The pointer is cleared at once, so that a
    // later loss can show a box again.
    if (m_pBoxDeviceDisconnected) {
        m_pBoxDeviceDisconnected->accept();
        m_pBoxDeviceDisconnected = nullptr;
    }
    // The rescan comes before the verdict, so a phone that is back but not yet noticed does not
    // cost the user the run.
    DeviceManger::instance()->rescanDevices();
    if (currentPhone())
        return;
    Log("Backup", 1, "Backup Disconnect Check, No Device");
    closeSmsPrompt();
    m_pausedByPage = false;
    if (m_worker) {
        Log("Backup", 1, "Backup Disconnect Check, m_pThreadBackupOrRestore exists");
        // The cancel is given before the pause is lifted, so the worker is not set going again
        // without it. The page's finish slots are not called here, which leaves the end of the run
        // to the worker.
        m_worker->cancel();
        m_worker->pause(false);
        return;
    }
    Log("Backup", 1, "Backup Disconnect Check, show backup failed");
    // Without a worker nothing else would report the end, so the finish slot is called directly
    // with the same -2 as after a refused adb dialog. An idle page calls neither.
    if (m_mode == BackupPageMode::Restore)
        slRestoreFinished(QString(), -2, 0, false);
    else if (m_mode == BackupPageMode::Backup)
        slBackupFinished(QString(), -2, -2);
}
