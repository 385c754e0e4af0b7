// FrmStartup: the flashing run of the flash page, its watchdog, the flash
// reports, the wait for the flashed phone in Kestro mode and the
// broken-phone scan request.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "broken/BrokenDownloadInfo.h"
#include "broken/DlgRecoverFailed.h"
#include "device/DeviceManger.h"
#include "device/ReportRecords.h"
#include "gendra/DataCollect.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/DlgFeedback.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QTimer>

namespace {
const char *const kLog = "Broken";
// The line a flashing run that worked ends its log with.
const char *const kFlashSucceeded = "All threads completed. (succeed 1 / failed 0)";
// The wait for the flashed phone lasts this many steps of the wait timer.
const int kWaitSteps = 300;

// Delays in milliseconds, kept at file level and so shared by every FrmStartup. They are read when
// a timer starts, so a change through setFlashDelays() leaves a running timer as it is.
int s_watchdogMs = 120000;
int s_waitStepMs = 1000;
int s_kestroCheckMs = 25000;

// The recovery-failed dialog over `parent`: 1 Retry, 2 the contact link
// (the feedback form has been shown then), 3 Cancel, 0 closed.
int askRecoverFailed(QWidget *parent)
{
    DlgRecoverFailed dialog(parent);
    dialog.setModal(true);
    dialog.setWindowTitle(UICommonUtils::instance()->productName());
    dialog.show();
    dialog.exec();
    const int result = dialog.result();
    // The form runs to its end before the result goes back. Callers compare with Retry alone, so
    // Contact, Cancel and a closed dialog all lead them down the same path.
    if (result == DlgRecoverFailed::Contact) {
        DlgFeedback feedback(parent);
        feedback.ensurePolished();
        feedback.exec();
    }
    return result;
}

// The timer is a child of `owner`, which deletes it; callers keep a plain pointer and must not
// delete it themselves.
QTimer *singleShotTimer(QObject *owner)
{
    auto *timer = new QTimer(owner);
    timer->setSingleShot(true);
    return timer;
}
} // namespace

// Zero or a negative value puts the default back: setFlashDelays(0, 10, 0) gives 120000, 10 and
// 25000.
void FrmStartup::setFlashDelays(int watchdogMs, int waitStepMs, int kestroCheckMs)
{
    s_watchdogMs = watchdogMs > 0 ? watchdogMs : 120000;
    s_waitStepMs = waitStepMs > 0 ? waitStepMs : 1000;
    s_kestroCheckMs = kestroCheckMs > 0 ? kestroCheckMs : 25000;
}

int FrmStartup::kestroCheckMs() { return s_kestroCheckMs; }

// The timers of the flash page and the leaves: one of each, restarted by
// whoever starts its wait, so that no earlier wait can end a later one.
void FrmStartup::createFlashTimers()
{
    m_pFlashWatchdog = singleShotTimer(this);
    connect(m_pFlashWatchdog, &QTimer::timeout, this, &FrmStartup::onFlashCheck);
    // The one repeating timer here: it ticks once per step until onUpdateWaitValue() or another
    // handler stops it. The others fire once per start.
    m_pWaitTimer = new QTimer(this);
    connect(m_pWaitTimer, &QTimer::timeout, this, &FrmStartup::onUpdateWaitValue);
    m_pWaitCheck = singleShotTimer(this);
    connect(m_pWaitCheck, &QTimer::timeout, this, &FrmStartup::slFlashWaitScanningCheck);
    m_pRecoveryRetry = singleShotTimer(this);
    connect(m_pRecoveryRetry, &QTimer::timeout, this, &FrmStartup::onEnterRecoveryMode);
    m_pKestroCheck = singleShotTimer(this);
    connect(m_pKestroCheck, &QTimer::timeout, this, &FrmStartup::onLeaveKestroModeCheck);
}

// Resets the page, then either asks what to do when the phone is not in download mode or starts a
// new run. The result comes back later through onProcessStateChanged() or, if the run hangs,
// through onFlashCheck().
void FrmStartup::startFlash()
{
    ui->pgsFlash->setValue(0);
    for (QWidget *widget :
         std::initializer_list<QWidget *>{ui->lblFlashDownloading, ui->lblFlashDownloadFailed, ui->frmDownloadLeftTime,
                                          ui->btnFlashStop, ui->lblFlashRecoveryFailed})
        widget->hide();
    ui->lblFlashDownloadSucceed->show();
    ui->lblFlashReocveryText->show();
    if (!m_bInDownloadMode) {
        Log(kLog, 1, "Flash failed, not in download mode");
        setFlashState(FlashStage::RecoveryFailed);
        const int answer = askRecoverFailed(window());
        // The dialog runs its own event loop, so m_bInDownloadMode may change while it is open.
        // Retry therefore enters startFlash() again, which reads the flag afresh. If the flag is
        // still false on any other answer, showRecoverFailed() shows the failed page without
        // asking a second time.
        if (answer == DlgRecoverFailed::Retry) {
            setFlashState(FlashStage::Flashing);
            startFlash();
        } else {
            showRecoverFailed();
        }
        return;
    }
    Log(kLog, 1, "Start flash");
    ui->lblFlashRecoverying->show();
    startRotating(ui->lblFlashRecoverying);
    // An earlier run says nothing more: its late signals would count for this one.
    releaseFlashRun();
    m_pFlashSO = new FlashSO(nullptr);
    // Connected before flash() is called, so that even the first signals of the run reach the
    // page.
    connect(m_pFlashSO, &FlashSO::sgProcessStateChanged, this, &FrmStartup::onProcessStateChanged);
    connect(m_pFlashSO, &FlashSO::sgProgressChanged, this, &FrmStartup::onFlashPercentChanged);
    setFlashState(FlashStage::Flashing);
    const QString dataDir = YvResourceMgr::productDataDir();
    m_pFlashSO->setExec(dataDir + QStringLiteral("/dino/dino.exe"));
    m_pFlashSO->setWorkingDir(dataDir + QStringLiteral("/dino"));
    // The watchdog and m_bFlashRunning are set before flash(): a run that finishes at once has
    // them cleared by onProcessStateChanged(), and setting them afterwards would mark a finished
    // run as going.
    m_pFlashWatchdog->start(s_watchdogMs);
    m_bFlashRunning = true;
    m_pFlashSO->flash(dataDir + QLatin1Char('/') + packageSubFolder() + QLatin1Char('/') + m_strPackageFile, false);
}

// The run goes without a word: its signals are cut, it is killed (when
// still going) and deleted, and the watchdog stops.
void FrmStartup::releaseFlashRun()
{
    // Comes before the null check, so the watchdog and the flag are reset even when there is no
    // run to release.
    m_pFlashWatchdog->stop();
    m_bFlashRunning = false;
    if (!m_pFlashSO)
        return;
    // deleteLater() keeps the object alive until control is back in the event loop, so it could
    // still signal; cutting the connections first prevents that. The null pointer then tells the
    // other handlers that no run exists.
    disconnect(m_pFlashSO, nullptr, this, nullptr);
    m_pFlashSO->deleteLater();
    m_pFlashSO = nullptr;
}

void FrmStartup::killFlash()
{
    if (m_pFlashSO)
        m_pFlashSO->kill();
}

// More than display: onProcessStateChanged() reads the bar back and takes anything but 100 as an
// incomplete run.
void FrmStartup::onFlashPercentChanged(uint percent) { ui->pgsFlash->setValue(int(percent)); }

// Decides the result of a finished run. Success needs three things together: the bar at 100, the
// success line in the log and error() equal to 0. A bar at 87 goes to the delayed check, while a
// bar at 100 without the success line goes straight to showRecoverFailed().
void FrmStartup::onProcessStateChanged(FlashSO::ProcessState state)
{
    if (!m_bInWork || state != FlashSO::Finished)
        return;
    const QString log = m_pFlashSO ? m_pFlashSO->log() : QString();
    Log(kLog, 1, "Flash finished, log is %s", log.toUtf8().constData());
    m_bFlashRunning = false;
    m_pFlashWatchdog->stop();
    if (ui->pgsFlash->value() != 100 || !m_pFlashSO) {
        // The phone's state is judged half a second later, when slCheckDisconnectOrFailed() reads
        // m_bInDownloadMode to tell a lost connection from a failed run.
        QTimer::singleShot(500, this, &FrmStartup::slCheckDisconnectOrFailed);
        return;
    }
    if (!log.contains(QLatin1String(kFlashSucceeded))) {
        showRecoverFailed();
        return;
    }
    if (m_pFlashSO->error() != 0) {
        QTimer::singleShot(500, this, &FrmStartup::slCheckDisconnectOrFailed);
        return;
    }
    ui->lblFlashRecoverySucceed->show();
    ui->lblFlashRepairText->show();
    ui->lblFlashRecoverying->hide();
    stopRotating(ui->lblFlashRecoverying);
    ui->lblFlashStateImage->setProperty("FlashState", QStringLiteral("RecoverSuccess"));
    // Qt does not restyle a widget when a dynamic property changes; setting a style sheet, even
    // one holding just a comment, makes the selectors on FlashState apply again.
    ui->lblFlashStateImage->setStyleSheet(QStringLiteral("/* */"));
    sendFlashReport(QStringLiteral("FLASHSUCCEED"));
    if (m_nBrokenMode == BrokenKind::Bricked) {
        // A repaired phone: the fix ends here.
        setFlashState(FlashStage::Flashed);
        ui->lblFlashRepairSucceed->show();
        ui->lblFlashTopSuccess->show();
        ui->lblBrickedRecoverySuccess->show();
        ui->btnBrickedRecoverySuccess->show();
        ui->pgsFlash->hide();
        enableNavigation();
        return;
    }
    ui->lblFlashRepairing->show();
    startRotating(ui->lblFlashRepairing);
    // The repairing animation runs for three seconds before slFlashSuccess() turns the page to
    // waiting for the phone.
    QTimer::singleShot(3000, this, &FrmStartup::slFlashSuccess);
}

// The watchdog's slot: a run still going after s_watchdogMs is reported, killed and shown as
// failed.
void FrmStartup::onFlashCheck()
{
    if (!m_bInWork || !m_bFlashRunning || !m_pFlashSO)
        return;
    const QString log = m_pFlashSO->log();
    // This matches the closing line whatever its counts, so a run that has done its work is not
    // killed here; its verdict belongs to onProcessStateChanged().
    if (log.contains(QLatin1String("All threads completed")))
        return;
    Log(kLog, 1, "Flash failed, log is %s", log.toUtf8().constData());
    // Must come before releaseFlashRun(): the report takes its log from m_pFlashSO and would carry
    // an empty one afterwards.
    sendFlashReport(QStringLiteral("FLASHFAILED"));
    killFlash();
    releaseFlashRun();
    showRecoverFailed();
}

void FrmStartup::slCheckDisconnectOrFailed()
{
    // In the half second before this call the work may have ended or the run may have been
    // released; then there is nothing left to judge.
    if (!m_bInWork || !m_pFlashSO)
        return;
    stopRotating(ui->lblFlashRecoverying);
    // Still in download mode means the phone is there, so the run itself failed. Otherwise the
    // user is told about the lost connection, and Ok leads back to the last broken page.
    if (m_bInDownloadMode) {
        sendFlashReport(QStringLiteral("FLASHFAILED"));
        showRecoverFailed();
        return;
    }
    const int answer
        = YvMessageBox::warning(window(), UICommonUtils::instance()->productName(),
                                tr("The device is disconnected, please connect and try again."), QDialogButtonBox::Ok,
                                QDialogButtonBox::NoButton, QDialogButtonBox::Cancel, false);
    if (answer != QDialogButtonBox::Ok)
        return;
    setFlashState(FlashStage::Idle);
    enableNavigation();
    showLastBrokenPage();
}

void FrmStartup::showRecoverFailed()
{
    // Set before the dialog opens, because events go on being handled while it is shown:
    // onEnterRecoveryMode() must find a failed run and not start its retry timer.
    setFlashState(FlashStage::RecoveryFailed);
    // Retry is offered here just for a phone in download mode; without it startFlash() has its own
    // question.
    if (m_bInDownloadMode && askRecoverFailed(window()) == DlgRecoverFailed::Retry) {
        setFlashState(FlashStage::Flashing);
        startFlash();
        return;
    }
    ui->lblFlashRecoveryFailed->show();
    ui->lblFlashRecoverying->hide();
    stopRotating(ui->lblFlashRecoverying);
    enableNavigation();
}

// The ".sndev" record of a flashing run: "FLASHSUCCEED" or "FLASHFAILED".
void FrmStartup::sendFlashReport(const QString &type)
{
    // The last argument picks the package by kind of phone: true for Broken, false for any other
    // mode.
    QString package = BrokenDownloadInfo::instance()->flashPackageUrl(m_strBrokenName, m_strBrokenModel,
                                                                      m_nBrokenMode == BrokenKind::Broken);
    // The record keeps the package without the server part: with server "S/", "S/a/b" becomes
    // "a/b". If no server is set, the full text stays.
    const QString server = ProductParams::flashPackageUrl();
    if (!server.isEmpty())
        package.remove(server, Qt::CaseSensitive);
    ReportRecords::writeBrokenPhoneReport(type,
                                          {{QStringLiteral("name"), m_strBrokenName},
                                           {QStringLiteral("model"), m_strBrokenModel},
                                           {QStringLiteral("flash_package"), package},
                                           {QStringLiteral("log"), m_pFlashSO ? m_pFlashSO->log() : QString()}});
}

void FrmStartup::onBtnBrickedRecoverySuccessClicked()
{
    Log(kLog, 1, "Bricked recovery success clicked");
    m_nBrickedType = BrickedType::Unset;
    m_nBrokenMode = BrokenKind::Unset;
    setFlashState(FlashStage::Idle);
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    // The page is first put in its state without a phone, then the current device's message is
    // replayed, so a phone that is already connected shows up without a new event.
    onShowNoDevice();
    if (UniDevice *phone = DeviceManger::instance()->currentDevice())
        onUpdateDevice(phone->curMessage());
}

// The flashed phone restarts: wait for it in Kestro mode.
void FrmStartup::slFlashSuccess()
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Flash succeed");
    stopRotating(ui->lblFlashRepairing);
    startRotating(ui->lblFlashWaitScanning);
    // The bar changes its meaning from percent to steps waited. With the defaults, 300 steps of
    // 1000 ms make 300000 ms, the same span m_pWaitCheck gets below.
    ui->pgsFlash->setMaximum(kWaitSteps);
    ui->pgsFlash->setValue(0);
    ui->lblFlashRepairing->hide();
    ui->lblFlashRepairSucceed->show();
    ui->lblFlashWaitScanText->show();
    ui->lblFlashWaitScanning->show();
    // From here on onEnterRecoveryMode() accepts the phone. If it came back earlier, during
    // Flashing, the one-second retry finds this state on a later pass.
    setFlashState(FlashStage::Flashed);
    m_pWaitTimer->start(s_waitStepMs);
    m_pWaitCheck->start(kWaitSteps * s_waitStepMs);
}

void FrmStartup::onUpdateWaitValue()
{
    // A full bar ends the ticking, so a handler that sets the bar to its maximum also stops this
    // timer at its next tick.
    if (m_bInWork && ui->pgsFlash->value() < ui->pgsFlash->maximum())
        ui->pgsFlash->setValue(ui->pgsFlash->value() + 1);
    else
        m_pWaitTimer->stop();
}

// Also the slot of m_pRecoveryRetry, so it can run several times for one return of the phone. What
// happens depends on the broken mode, the page shown and the flash stage.
void FrmStartup::onEnterRecoveryMode()
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Enter Recovery mode");
    // Copied before the flag is cleared below; the branch for the download guide still needs the
    // old value.
    const bool afterRescan = m_bRescanPending;
    m_bInDownloadMode = false;
    m_bRescanPending = false;
    m_bInKestroMode = true;
    holdRoadPhone();
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (m_nBrokenMode == BrokenKind::Unset) {
        if (ui->stackedStartupRight->currentWidget() == ui->pageRecovery)
            showFindInKestroMode();
        return;
    }
    // Past this point just the Broken mode goes on; a Bricked phone is finished once flashed and
    // gets no scan.
    if (m_nBrokenMode != BrokenKind::Broken)
        return;
    if (ui->stackedBroken->currentWidget() == ui->pageEnterDownloadMode && m_bWaitFlash && afterRescan && phone) {
        // The guide waits after a rescan and the phone is back in Kestro
        // mode already: no flashing, scan it.
        enableNavigation();
        ui->btnEnterDownloadModeStart->setEnabled(true);
        ui->btnEnterDownloadModeRetry->setEnabled(true);
        m_bWaitFlash = false;
        startRecover();
        return;
    }
    if (ui->stackedBroken->currentWidget() != ui->pageFlash)
        return;
    if (m_nFlashState == FlashStage::Flashed && phone) {
        m_pRecoveryRetry->stop();
        stopRotating(ui->lblFlashWaitScanning);
        ui->pgsFlash->setValue(ui->pgsFlash->maximum());
        // m_pWaitCheck runs on until startRecover() stops it. The hidden label makes
        // slFlashWaitScanningCheck() return if it fires in the half second before that.
        ui->lblFlashWaitScanning->hide();
        ui->lblFlashWaitScanSucceed->show();
        QTimer::singleShot(500, this, &FrmStartup::slStartBrokenRecover);
        return;
    }
    // Back before the wait began (still flashing), or not current yet: look
    // again. A failed or ended run waits for nothing.
    if (m_nFlashState == FlashStage::Flashing || m_nFlashState == FlashStage::Flashed)
        m_pRecoveryRetry->start(1000);
}

void FrmStartup::slFlashWaitScanningCheck()
{
    // The wait counts as failed only if the waiting label still shows and the bar is nearly full.
    // The two timers need not end together, so nine missing steps are allowed: 291 of 300 is
    // enough.
    if (!m_bInWork || m_nFlashState != FlashStage::Flashed || m_nBrokenMode != BrokenKind::Broken
        || ui->lblFlashWaitScanning->isHidden() || ui->pgsFlash->value() < kWaitSteps - 9)
        return;
    Log(kLog, 1, "Wait for scannning failed");
    setFlashState(FlashStage::Idle);
    m_pWaitTimer->stop();
    m_pRecoveryRetry->stop();
    stopRotating(ui->lblFlashWaitScanning);
    ui->lblFlashWaitScanning->hide();
    ui->lblFlashWaitScanFailed->show();
    ui->pgsFlash->setValue(ui->pgsFlash->maximum());
    enableNavigation();
}

void FrmStartup::slStartBrokenRecover()
{
    // The work may have ended during the half second since the phone was found.
    if (m_bInWork)
        startRecover();
}

// Starts the scan, both after a flash and from the download guide. Both wait timers are stopped
// first, so that no leftover timeout changes the page during the scan.
void FrmStartup::startRecover()
{
    Log(kLog, 1, "Start broken recover");
    setFlashState(FlashStage::Idle);
    m_pWaitTimer->stop();
    m_pWaitCheck->stop();
    drawDeviceLogo();
    DataCollect::collectInfo(QStringLiteral("Type{All}"), 1);
    // Selects every type by its index, whether or not its box is checked: three entries give 0, 1
    // and 2.
    QSet<int> types;
    for (int type = 0; type < m_lstTypeChecks.size(); ++type)
        types.insert(type);
    // Name and model travel as one string joined by an asterisk: "A" and "B" become "A*B".
    emit setTask(types, true, true, m_strBrokenName + QLatin1Char('*') + m_strBrokenModel);
}
