// FrmStartup: a phone found in download mode or in Kestro mode while the
// recover function is shown, and taking a phone out of those modes (the
// flashing library's reboot on a thread, or Kestro's own reboot over adb),
// under the "Device is restarting." overlay.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "broken/FrmLeavingMode.h"
#include "broken/ThreadLeaveDownloadMode.h"
#include "device/DeviceManger.h"
#include "druvel/AdbCommand.h"
#include "pellith/Log.h"
#include "tessaron/YvResourceMgr.h"
#include "vantor/UniDevice.h"
#include "win/PlatformNames.h"

#include <QRegularExpression>
#include <QTimer>

namespace {
const char *const kLog = "Broken";
// Messages of a phone still in a mode after a leave.
const int kKestroMode = DeviceMessage::CompanionMode;
const int kDownloadMode = DeviceMessage::DownloadMode;

// The "State" picture of a mode page's left picture, applied by the skin.
void setModeState(QLabel *picture, const char *state)
{
    picture->setProperty("State", QString::fromLatin1(state));
    picture->setStyleSheet(QStringLiteral("/* */"));
}

// The widgets of the download-mode page or the Kestro-mode page.
struct ModePage
{
    QWidget *page;
    QStackedWidget *right;
    QWidget *exitPage;
    QWidget *retryPage;
    QWidget *successPage;
    QWidget *exit;
    QWidget *retry;
    QWidget *next;
    QWidget *bottomTip;
    QWidget *retryTip;
    QLabel *picture;
};

ModePage downloadModePage(Ui::frmStartup *ui)
{
    return {ui->pageFindInDownloadMode, ui->stackedDownloadModeRight, ui->pageDownloadModeExit,
            ui->pageDownloadModeRetry,  ui->pageDownloadModeSuccess,  ui->btnDownloadModeExit,
            ui->btnDownloadModeRetry,   ui->btnDownloadModeNext,      ui->lblDownloadModeButtomTip,
            ui->lblDownloadRetryTip,    ui->lblDownloadModeLeftPic};
}

ModePage kestroModePage(Ui::frmStartup *ui)
{
    return {ui->pageFindInKestroMode,   ui->stackedKestroModeRight, ui->pageKestroModeNext,  ui->pageKestroModeRetry,
            ui->pageKestroModeSuccess,  ui->btnKestroModeExit,      ui->btnKestroModeRetry,  ui->btnKestroModeNext,
            ui->lblKestroModeButtomTip, ui->lblKestroRetryTip,      ui->lblKestroModeLeftPic};
}

// Found in the mode: Exit.
void setStartState(const ModePage &m)
{
    m.right->setCurrentWidget(m.exitPage);
    m.exit->show();
    for (QWidget *widget : {m.next, m.retry, m.bottomTip, m.retryTip})
        widget->hide();
    setModeState(m.picture, "Start");
}

// Still in the mode after a leave: Retry and the way into the fix.
void setFailedState(const ModePage &m)
{
    m.right->setCurrentWidget(m.retryPage);
    m.exit->hide();
    m.next->hide();
    for (QWidget *widget : {m.retry, m.retryTip, m.bottomTip})
        widget->show();
    setModeState(m.picture, "Failed");
}

// Out of the mode: Next.
void setSucceededState(const ModePage &m)
{
    m.right->setCurrentWidget(m.successPage);
    m.exit->hide();
    m.retry->hide();
    m.next->show();
    m.bottomTip->show();
    m.retryTip->hide();
    setModeState(m.picture, "Succeed");
}

// Runs the application's adb with `arguments` and waits up to `waitMs`.
void runAdb(const QStringList &arguments, int waitMs)
{
    AdbCommand command(nullptr, platformAppFile(QStringLiteral("/adb/adb.exe")), arguments);
    command.start(QString());
    command.checkFinished(waitMs);
}
} // namespace

void FrmStartup::connectModePages()
{
    connect(ui->btnDownloadModeExit, &QToolButton::clicked, this, &FrmStartup::onBtnDownloadModeExitClicked);
    connect(ui->btnDownloadModeRetry, &QToolButton::clicked, this, &FrmStartup::onBtnDownloadModeExitClicked);
    connect(ui->btnKestroModeExit, &QToolButton::clicked, this, &FrmStartup::onBtnKestroModeExitClicked);
    connect(ui->btnKestroModeRetry, &QToolButton::clicked, this, &FrmStartup::onBtnKestroModeExitClicked);
    connect(ui->btnDownloadModeNext, &QToolButton::clicked, this, &FrmStartup::onBtnDownloadModeNextClicked);
    connect(ui->btnKestroModeNext, &QToolButton::clicked, this, &FrmStartup::onBtnDownloadModeNextClicked);
}

void FrmStartup::showFindInDownloadMode()
{
    Log("Recovery Page", 1, "Show find in download mode");
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    ui->stackedRecovery->setCurrentWidget(ui->pageFindInDownloadMode);
    setDownloadModeStartState();
}

void FrmStartup::showFindInKestroMode()
{
    Log("Recovery Page", 1, "Show find in kestro mode");
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    ui->stackedRecovery->setCurrentWidget(ui->pageFindInKestroMode);
    setKestroModeStartState();
}

void FrmStartup::setDownloadModeStartState() { setStartState(downloadModePage(ui)); }

void FrmStartup::setKestroModeStartState() { setStartState(kestroModePage(ui)); }

void FrmStartup::showLeavingMode()
{
    if (!m_pLeavingMode) {
        m_pLeavingMode = new FrmLeavingMode(this);
        m_pLeavingMode->setObjectName(QStringLiteral("frmLeavingMode"));
        m_pLeavingMode->setMovieFile(m_strLeavingMovie);
    }
    // Over the frame's whole area, whatever its size now.
    m_pLeavingMode->setGeometry(rect());
    disableNavigation();
    m_pLeavingMode->setMoviePlaying(true);
    m_pLeavingMode->show();
    m_pLeavingMode->raise();
}

bool FrmStartup::isLeavingOverlayShown() const { return m_pLeavingMode && m_pLeavingMode->isVisible(); }

void FrmStartup::onBtnDownloadModeExitClicked()
{
    if (retryFindsPhoneOutOfMode(ui->stackedDownloadModeRight->currentWidget() == ui->pageDownloadModeRetry,
                                 m_bInDownloadMode))
        return;
    m_bLeavingMode = true;
    m_nBrickedType = BrickedType::StuckInDownloadMode;
    leaveDownloadMode();
}

void FrmStartup::onBtnKestroModeExitClicked()
{
    if (retryFindsPhoneOutOfMode(ui->stackedKestroModeRight->currentWidget() == ui->pageKestroModeRetry,
                                 m_bInKestroMode))
        return;
    m_bLeavingMode = true;
    m_nBrickedType = BrickedType::StuckInKestro;
    leaveKestroMode(true);
}

// Retry after a failed leave, or the phone gone since, with the phone no
// longer in that mode: the page takes up what the current phone reports now.
bool FrmStartup::retryFindsPhoneOutOfMode(bool onRetryPage, bool inMode)
{
    if (inMode || !onRetryPage || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return false;
    Log(kLog, 1, "Retry, the phone is no longer in the mode");
    m_bLeavingMode = false;
    m_nBrickedType = BrickedType::Unset;
    // The phone that is going may still be the current one for a moment.
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    const int message = phone ? phone->curMessage() : 0;
    if (phone && message != kKestroMode && message != kDownloadMode)
        onUpdateDevice(message);
    else
        onShowNoDevice();
    return true;
}

void FrmStartup::leaveDownloadMode()
{
    if (!m_bInDownloadMode) {
        Log(kLog, 1, "Operation, not in download mode");
        m_bLeavingMode = false;
        return;
    }
    Log(kLog, 1, "Operation, leave download mode");
    m_bLeavingMode = true;
    showLeavingMode();
    if (m_pThreadLeaveDownloadMode) {
        // A restart still under way says nothing more; it goes once done.
        disconnect(m_pThreadLeaveDownloadMode, nullptr, this, nullptr);
        connect(m_pThreadLeaveDownloadMode, &QThread::finished, m_pThreadLeaveDownloadMode, &QObject::deleteLater);
        if (m_pThreadLeaveDownloadMode->isFinished())
            m_pThreadLeaveDownloadMode->deleteLater();
    }
    m_pThreadLeaveDownloadMode = new ThreadLeaveDownloadMode(nullptr);
    connect(m_pThreadLeaveDownloadMode, &QThread::finished, this, &FrmStartup::onRebootFinished);
    m_pThreadLeaveDownloadMode->start(QThread::InheritPriority);
}

void FrmStartup::onRebootFinished()
{
    ThreadLeaveDownloadMode *thread = m_pThreadLeaveDownloadMode;
    if (!thread)
        return;
    if (isLeavingOverlayShown())
        onLeaveModeFinished(thread->result() ? 0 : kDownloadMode);
    thread->deleteLater();
    m_pThreadLeaveDownloadMode = nullptr;
}

void FrmStartup::leaveKestroMode(bool showProgress)
{
    if (!m_bInKestroMode) {
        Log(kLog, 1, "Operation, not in kestro mode");
        m_bLeavingMode = false;
        return;
    }
    Log(kLog, 1, "Operation, leave kestro mode");
    if (showProgress) {
        m_bLeavingMode = true;
        showLeavingMode();
    }
    runAdb({QStringLiteral("-s"), currentDeviceSerial(), QStringLiteral("shell"), QStringLiteral("/sbin/kestro"),
            QStringLiteral("reboot")},
           2000);
    if (showProgress)
        m_pKestroCheck->start(kestroCheckMs());
}

void FrmStartup::onLeaveKestroModeCheck()
{
    // The phone did not report leaving Kestro mode in time.
    if (isLeavingOverlayShown())
        onLeaveModeFinished(kKestroMode);
}

void FrmStartup::onLeaveRecoveryMode()
{
    m_bInKestroMode = false;
    m_bRescanPending = false;
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Leave recovery mode");
    if (ui->stackedStartupRight->currentWidget() == ui->pageRecovery
        && ui->stackedRecovery->currentWidget() == ui->pageFindInKestroMode
        && m_nBrickedType == BrickedType::StuckInKestro && m_bLeavingMode && isLeavingOverlayShown())
        onLeaveModeFinished(0);
    // Gone after a failed leave: the page about it is over.
    else if (ui->stackedRecovery->currentWidget() == ui->pageFindInKestroMode && !m_bLeavingMode)
        retryFindsPhoneOutOfMode(ui->stackedKestroModeRight->currentWidget() == ui->pageKestroModeRetry, false);
}

void FrmStartup::onLeaveModeFinished(int result)
{
    Log(kLog, 1, "Leave mode finished, result is %d", result);
    enableNavigation();
    m_pKestroCheck->stop();
    if (m_pLeavingMode) {
        m_pLeavingMode->hide();
        m_pLeavingMode->setMoviePlaying(false);
    }
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    if (result == kKestroMode || result == kDownloadMode) {
        const ModePage mode = result == kKestroMode ? kestroModePage(ui) : downloadModePage(ui);
        ui->stackedRecovery->setCurrentWidget(mode.page);
        setFailedState(mode);
        // The leave is over: the recover pages follow the phone again, and
        // Retry asks for a new one.
        m_bLeavingMode = false;
        m_nBrokenMode = BrokenKind::Unset;
        return;
    }
    if (m_nBrickedType == BrickedType::StuckInDownloadMode || m_nBrickedType == BrickedType::StuckInKestro) {
        const ModePage mode = m_nBrickedType == BrickedType::StuckInKestro ? kestroModePage(ui) : downloadModePage(ui);
        ui->stackedRecovery->setCurrentWidget(mode.page);
        setSucceededState(mode);
    }
    m_nBrickedType = BrickedType::Unset;
    m_nBrokenMode = BrokenKind::Unset;
}

void FrmStartup::onBtnDownloadModeNextClicked()
{
    m_bLeavingMode = false;
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    onShowDeviceConnecting();
    DeviceManger::instance()->restartAdb();
    DeviceManger::instance()->refreshDriverOrAuthorization(phone);
}

// The language a logo is drawn in goes into a command line on the phone:
// only a plain name is taken.
QString FrmStartup::logoLanguage()
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    const QString language = YvResourceMgr::currentLanguage();
    return plain.match(language).hasMatch() ? language : QStringLiteral("en");
}

void FrmStartup::drawDeviceLogo()
{
    if (m_strBrokenName.isEmpty() || !m_bInWork)
        return;
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone || phone->curMessage() != kKestroMode)
        return;
    runAdb({QStringLiteral("-s"), currentDeviceSerial(), QStringLiteral("shell"),
            QStringLiteral("kestro exec '/sbin/draw /sbin/logo/%1 0 0'").arg(logoLanguage() + QStringLiteral(".png"))},
           10000);
}
