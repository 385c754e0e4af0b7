// FrmStartup: construction, the device manager's connections, Back and Home,
// the exit and go-home confirmations, the event filter, the rotating icons,
// the function entries and the small helpers every part of the frame uses.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "broken/BrokenDownloadInfo.h"
#include "broken/FlashDownloader.h"
#include "broken/FrmEnterDownloadModeStep.h"
#include "broken/FrmLeavingMode.h"
#include "broken/OdinDownloader.h"
#include "broken/ThreadLeaveDownloadMode.h"
#include "device/DeviceManger.h"
#include "device/HelpPages.h"
#include "device/RootSuggest.h"
#include "device/frmConnectTips.h"
#include "device/ThreadAdbConflict.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QIcon>
#include <QMovie>
#include <QTimer>
#include <QUrl>

namespace {
// Where the phone maker shows where a phone's model and serial number are
// printed; an application parameter.
const char *const kModelHelpKey = "Broken/modelHelpUrl";
const char *const kModelHelpDefault = "https://www.samsung.com/support/";
} // namespace

FrmStartup::FrmStartup(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmStartup)
    , m_pRotateTimer(new QTimer)
{
    m_pTipsMovie2 = new QMovie(this);
    ui->setupUi(this);
    ensurePolished();
    createConnectTips();
    showUnsetConnectionHelpLinks(ui->lblConnectFailedOptionsFinal);

    connect(ui->lblConnectFailedOptions2, &QLabel::linkActivated, this, [this] { slGuideFileTransfer(); });
    connect(ui->lblConnectFailedOptions3, &QLabel::linkActivated, this, [this] { slGuideUSBDebugging(); });
    connect(ui->lblConnectFailedOptionsFinal, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("#1"))
            slGuideInstallDriver();
        else
            slMoreHelp();
    });

    RootSuggest::instance()->start();

    connect(ui->btnRetry, SIGNAL(clicked()), this, SLOT(onBtnRetryClicked()));
    connect(ui->btnChoseFileFinish, SIGNAL(clicked()), this, SLOT(onBtnChoseFileClicked()));
    connect(ui->btnPermission, SIGNAL(clicked()), this, SLOT(onBtnPermissionClicked()));
    connect(ui->btnNext, SIGNAL(clicked()), this, SLOT(onBtnNextClicked()));
    connect(ui->btnBack, SIGNAL(clicked()), this, SLOT(onBtnBackClicked()));
    connect(ui->btnHome, SIGNAL(clicked()), this, SLOT(onBtnHomeClicked()));
    connect(ui->btnContinueScan, SIGNAL(clicked()), this, SLOT(onBtnContinueScanClicked()));
    connect(ui->btnStandardScan, &QToolButton::clicked, this, [this] { onBtnStandardScanClicked(); });
    connect(ui->btnManuallyRoot, SIGNAL(clicked()), this, SLOT(onBtnManuallyRootClicked()));
    connect(ui->btnRootRetry, SIGNAL(clicked()), this, SLOT(onBtnRootRetryClicked()));
    connect(ui->btnConnectingCancel, SIGNAL(clicked()), this, SLOT(onBtnConnectingCancelClicked()));
    connect(ui->lblPermissionBottomBrokenTip, SIGNAL(linkActivated(const QString &)), this,
            SLOT(onLblPermissionBottomBrokenTipClicked()));
    connect(ui->btnBrokenStartRecover, SIGNAL(clicked()), this, SLOT(onBtnBrokenStartRecoverClicked()));
    connect(ui->btnBrokenStartFix, SIGNAL(clicked()), this, SLOT(onBtnBrokenStartFixClicked()));
    connect(ui->btnDataBackup, SIGNAL(clicked()), this, SLOT(onBtnDataBackupClicked()));
    connect(ui->btnDataRestore, SIGNAL(clicked()), this, SLOT(onBtnDataRestoreClicked()));
    connect(ui->btnOneClickBackup, SIGNAL(clicked()), this, SLOT(onBtnOneClickBackupClicked()));
    connect(ui->btnOneClickRestore, SIGNAL(clicked()), this, SLOT(onBtnOneClickRestoreClicked()));

    ui->lblPermissionFaildTips2Link->installEventFilter(this);
    ui->lblRefuseBotomTips2->installEventFilter(this);
    BrokenDownloadInfo::instance()->start(QThread::InheritPriority);
    initDeviceModelCombos();
    ui->lblSelectDeviceModelIcon->installEventFilter(this);
    ui->lblSelectDeviceNameIcon->installEventFilter(this);
    connectBrokenPages();
    createFlashTimers();
    connectModePages();

    enableNavigation();
    ui->pgsConnecting->setValue(0);
    ui->lblConnectingPrompt1IconFailed->hide();
    ui->lblConnectingPrompt1IconSucceeded->hide();
    ui->frmConnectingPrompt2->hide();
    ui->frmConnectingPrompt3->hide();
    // Names that come from the downloaded database are shown as they are.
    ui->lblFlashDeviceName->setTextFormat(Qt::PlainText);

    if (ProductParams::isSimpleUi()) {
        // The frame is then the only page: nothing returns home.
        ThreadAdbConflict::startMonitoring();
        ui->btnBack->hide();
        ui->btnHome->hide();
    }

    ui->stackedBroken->setCurrentWidget(ui->pageBrokenStart);
    createTypeCheckBoxes();
    onShowNoDevice();
    ui->lblNoDeviceTips2->installEventFilter(this);
    if (m_pConnectTips)
        m_pConnectTips->installEventFilter(this);
    updateTexts();
}

FrmStartup::~FrmStartup()
{
    // Nothing answers a worker from here on; the threads the frame started
    // (permission checks, leaving download mode) end before anything goes.
    m_bInWork = false;
    m_pRotateTimer->stop();
    for (QThread *thread : findChildren<QThread *>(QString(), Qt::FindDirectChildrenOnly)) {
        disconnect(thread, nullptr, this, nullptr);
        thread->requestInterruption();
        thread->quit();
        thread->wait();
    }
    clearTypeCheckBoxes();
    for (QTimer *timer : {m_pTimerNoAdb, m_pTimerAdbInvalid, m_pTimerUsbMode, m_pTimerStorage, m_pRotateTimer}) {
        if (timer)
            timer->deleteLater();
    }
    if (m_pLeavingMode)
        m_pLeavingMode->deleteLater();
    // The restart thread has no parent, and a deleteLater no longer runs
    // once the event loop has ended: it is waited for here.
    if (m_pThreadLeaveDownloadMode) {
        disconnect(m_pThreadLeaveDownloadMode, nullptr, this, nullptr);
        delete m_pThreadLeaveDownloadMode;
        m_pThreadLeaveDownloadMode = nullptr;
    }
    // The downloaders stop and wait for their threads when deleted.
    delete m_pFlashDownloader;
    delete m_pOdinDownloader;
    delete m_pDriverDownloader;
    delete m_pDriverInstaller;
    // A flashing tool still running ends with its run, also after the event
    // loop (a deleteLater would leave it running).
    if (m_pFlashSO) {
        disconnect(m_pFlashSO, nullptr, this, nullptr);
        delete m_pFlashSO;
    }
    delete ui;
}

void FrmStartup::connectDeviceManager()
{
    DeviceManger *dm = DeviceManger::instance();
    connect(dm, SIGNAL(updateDevice(int)), this, SLOT(onUpdateDevice(int)));
    connect(dm, SIGNAL(sgEnterDownloadMode()), this, SLOT(onEnterDownloadMode()));
    connect(dm, SIGNAL(sgLeaveDownloadMode()), this, SLOT(onLeaveDownloadMode()));
    connect(dm, SIGNAL(sgEnterRecoveryMode()), this, SLOT(onEnterRecoveryMode()));
    connect(dm, SIGNAL(sgLeaveRecoveryMode()), this, SLOT(onLeaveRecoveryMode()));
    connect(dm, SIGNAL(deviceConnected(UniDevice *)), this, SLOT(onDeviceConnected(UniDevice *)));
    connect(dm, SIGNAL(curDeviceDisconnect(QString)), this, SLOT(onDeviceDisconnect(QString)));
    connect(dm, SIGNAL(deviceEmpty()), this, SLOT(onShowNoDevice()));
    connect(dm, SIGNAL(rootState(int, int)), this, SLOT(onRootState(int, int)));
    connect(dm, SIGNAL(rootResult(int)), this, SLOT(onRootResult(int)));
    connect(dm, SIGNAL(driverState(int)), this, SLOT(onDriverChange(int)));
    connect(dm, SIGNAL(showPermissionDlg()), this, SLOT(onShowPermission()));
    connect(dm, SIGNAL(permissionResult(int, QString, QString)), this, SLOT(onPermissionResult(int, QString, QString)));
}

void FrmStartup::setInWork(const bool &inWork) { m_bInWork = inWork; }

void FrmStartup::setRescanMode(int mode) { m_nRescanMode = mode; }

void FrmStartup::resetBrokenStage()
{
    m_nBrickedType = BrickedType::Unset;
    m_nBrokenMode = BrokenKind::Unset;
    m_nFlashState = FlashStage::Idle;
}

void FrmStartup::onBtnBackClicked()
{
    if (ui->stackedStartupRight->currentWidget() == ui->pageBroken && !m_vecBrokenHistory.isEmpty()) {
        if (ui->stackedBroken->currentWidget() == ui->pageFlash) {
            ui->lblFlashStateImage->setProperty("FlashState", QStringLiteral("Downloading"));
            ui->lblFlashStateImage->setStyleSheet(QStringLiteral("/* */"));
        }
        showLastBrokenPage();
        return;
    }
    resetBrokenStage();
    ThreadAdbConflict::stopMonitoring();
    emit sgHideMainWindow(HomeSlide::WithoutRightTip);
}

void FrmStartup::onBtnHomeClicked()
{
    m_vecBrokenHistory.clear();
    resetBrokenStage();
    ThreadAdbConflict::stopMonitoring();
    emit sgHideMainWindow(HomeSlide::WithoutRightTip);
}

int FrmStartup::askQuestion(const QString &text, int buttons, int defaultButton)
{
    return YvMessageBox::question(window(), UICommonUtils::instance()->productName(), text, buttons, defaultButton,
                                  QDialogButtonBox::Cancel, false);
}

bool FrmStartup::confirmExit() { return confirmLeave(false); }

bool FrmStartup::confirmGoHome() { return confirmLeave(true); }

bool FrmStartup::confirmLeave(bool goHome)
{
    const QString question = goHome
        ? tr("Are you sure to go back to the main interface? If so, all previous operations will not be saved and you "
             "will need to start from the beginning next time.")
        : tr("Are you sure you want to exit?\nIf exit, all finished operations will not be saved and you need try "
             "again from beginning.");
    const int yesNo = QDialogButtonBox::Yes | QDialogButtonBox::No;
    UniDevice *phone = currentPhone();
    const bool onRecovery = ui->stackedStartupRight->currentWidget() == ui->pageRecovery;

    if (goHome && m_bRootChecked && phone && phone->status() != DEV_STATUS::Ready)
        m_bRootChecked = false;

    if (onRecovery && ui->stackedRecovery->currentWidget() == ui->pageStepChooseFile)
        return askQuestion(question, yesNo, QDialogButtonBox::Yes) == QDialogButtonBox::Yes;

    if (m_bRooting) {
        DeviceManger::instance()->pauseRoot();
        if (m_pTipsMovie)
            m_pTipsMovie->stop();
        stopMovie(TipMovie::Analysing);
        if (askQuestion(question, yesNo, QDialogButtonBox::Yes) == QDialogButtonBox::Yes) {
            m_bRootCancelled = true;
            DeviceManger::instance()->cancelRoot();
            if (goHome) {
                m_bRootCancelled = false;
                m_bRooting = false;
            }
            return true;
        }
        if (m_pTipsMovie)
            m_pTipsMovie->start();
        startMovie(TipMovie::Analysing);
        DeviceManger::instance()->resumeRoot();
        return false;
    }

    if (ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice
        && ui->stackedRootTips->currentWidget() == ui->ButtonTips && onRecovery)
        return askQuestion(question, yesNo, QDialogButtonBox::Yes) == QDialogButtonBox::Yes;

    if (m_bPreparing) {
        m_bPaused = true;
        if (m_pTipsMovie)
            m_pTipsMovie->stop();
        stopMovie(TipMovie::Analysing);
        if (askQuestion(question, yesNo, QDialogButtonBox::Yes) == QDialogButtonBox::Yes) {
            if (goHome) {
                m_bPaused = false;
                m_bPreparing = false;
            }
            return true;
        }
        resumePreparation();
        return false;
    }

    if (goHome && m_bPermissionStage) {
        m_bPermissionStage = false;
        if (askQuestion(question, yesNo, QDialogButtonBox::Yes) != QDialogButtonBox::No)
            return true;
        phone = currentPhone();
        if (phone && phone->status() == DEV_STATUS::Ready)
            onGetPermission(phone, true, true);
        return false;
    }

    if (isLeavingOverlayShown()) {
        askQuestion(tr("Please wait process to complete, or your device may be damaged."), QDialogButtonBox::Yes,
                    QDialogButtonBox::NoButton);
        return false;
    }

    if (ui->stackedBroken->currentWidget() == ui->pageEnterDownloadMode) {
        for (FrmEnterDownloadModeStep *step :
             {ui->frmEnterDownloadModeStep1, ui->frmEnterDownloadModeStep2, ui->frmEnterDownloadModeStep3})
            step->stop();
        if (goHome) {
            ui->btnEnterDownloadModeRetry->setEnabled(true);
            ui->btnEnterDownloadModeStart->setEnabled(true);
        }
    }
    if ((ui->stackedBroken->currentWidget() == ui->pageFlash && m_nFlashState == FlashStage::Downloading)
        || m_nFlashState == FlashStage::Flashing) {
        const bool downloading = m_nFlashState == FlashStage::Downloading;
        if (downloading)
            cancelFlashDownloads();
        const int answer = askQuestion(tr("Exiting the program now will probably make your device into a brick, are "
                                          "you sure to continue?"),
                                       QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok);
        if (answer == QDialogButtonBox::Ok) {
            // A flashing program that has already reported progress is left
            // to finish.
            if (m_pFlashSO && m_nFlashState == FlashStage::Flashing && ui->pgsFlash->value() == 0)
                killFlash();
            return true;
        }
        if (downloading)
            onBtnFlashRetryClicked();
        return false;
    }

    DeviceManger::instance()->rescanDevices();
    phone = currentPhone();
    if (phone && phone->curMessage() == DeviceMessage::CompanionMode) {
        m_bInKestroMode = true;
        leaveKestroMode(false);
    }
    if (goHome)
        resetBrokenStage();
    return true;
}

void FrmStartup::resumePreparation()
{
    if (m_pTipsMovie)
        m_pTipsMovie->start();
    startMovie(TipMovie::Analysing);
    m_bPaused = false;
    UniDevice *phone = currentPhone();
    if (phone && phone->status() == DEV_STATUS::Ready) {
        onShowPrepareFinish();
        if (!m_bPermissionStage)
            m_bPermissionStage = true;
    }
    if (m_bPermissionStage && phone)
        onGetPermission(phone, true, m_nPermissionFails == 0);
}

void FrmStartup::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showUnsetConnectionHelpLinks(ui->lblConnectFailedOptionsFinal);
        updateTexts();
        drawDeviceLogo();
    } else if (event->type() == QEvent::StyleChange) {
        updateTexts();
    }
}

bool FrmStartup::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        if (watched == ui->lblPermissionFaildTips2Link) {
            onClickLabelHere();
        } else if (watched == ui->lblRefuseBotomTips2) {
            QDesktopServices::openUrl(QUrl(YvProductInfo::supportUrl()));
        } else if (watched == ui->lblSelectDeviceModelIcon) {
            showDeviceModelTips();
        } else if (watched == ui->lblSelectDeviceNameIcon) {
            const QString url = YvSettings::applicationParam(QString::fromLatin1(kModelHelpKey),
                                                             QString::fromLatin1(kModelHelpDefault))
                                    .toString();
            QDesktopServices::openUrl(QUrl(url));
        }
        return true;
    case QEvent::Enter:
        if (watched == ui->lblNoDeviceTips2) {
            if (m_pConnectTips && !m_pConnectTips->isVisible()) {
                QTimer::singleShot(500, this, [this] {
                    if (!m_pConnectTips || !ui->lblNoDeviceTips2->testAttribute(Qt::WA_UnderMouse))
                        return;
                    m_pConnectTips->showUnder(ui->lblNoDeviceTips2);
                });
            }
            return true;
        }
        break;
    case QEvent::Leave:
        if (watched == ui->lblNoDeviceTips2 || (m_pConnectTips && watched == m_pConnectTips)) {
            if (m_pConnectTips && m_pConnectTips->isVisible()) {
                QTimer::singleShot(1000, this, [this] {
                    if (m_pConnectTips && !ui->lblNoDeviceTips2->testAttribute(Qt::WA_UnderMouse)
                        && !m_pConnectTips->testAttribute(Qt::WA_UnderMouse))
                        m_pConnectTips->hide();
                });
            }
            return true;
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void FrmStartup::startRotating(QLabel *label)
{
    if (m_mapRotating.isEmpty())
        m_pRotateTimer->start(100);
    if (m_mapRotating.contains(label))
        return;
    m_mapRotating.insert(label, 0);
    disconnect(m_pRotateTimer, &QTimer::timeout, this, &FrmStartup::onUpdateRotatingPix);
    connect(m_pRotateTimer, &QTimer::timeout, this, &FrmStartup::onUpdateRotatingPix);
}

void FrmStartup::stopRotating(QLabel *label)
{
    m_mapRotating.remove(label);
    if (m_mapRotating.isEmpty())
        m_pRotateTimer->stop();
}

void FrmStartup::onUpdateRotatingPix()
{
    if (!m_bInWork)
        return;
    if (m_mapRotating.isEmpty()) {
        m_pRotateTimer->stop();
        return;
    }
    for (auto it = m_mapRotating.begin(); it != m_mapRotating.end(); ++it) {
        QLabel *label = it.key();
        if (!label->hasScaledContents())
            label->setScaledContents(true);
        const int next = (it.value() + 1) % 10;
        it.value() = next;
        if (next < m_lstRotateFrames.size())
            label->setPixmap(m_lstRotateFrames.at(next));
    }
}

void FrmStartup::setTipState(QLabel *label, int kind, int state, int index)
{
    const QString pattern = kind == TipKind::Step ? m_strLabelRight
        : kind == TipKind::Tips                   ? m_strLabelTips
                                                  : QString();
    const auto pixmapFor = [&](const char *prefix) {
        return iconPixmap(
            QString(pattern).replace(QStringLiteral("%1"), QLatin1String(prefix) + QString::number(index)));
    };
    switch (state) {
    case TipState::Before:
        if (!pattern.isEmpty())
            label->setPixmap(pixmapFor("before_"));
        break;
    case TipState::Running:
        if (kind == TipKind::Step && !m_lstTipMovies.isEmpty())
            label->setMovie(m_lstTipMovies.value(index));
        else if (kind == TipKind::Tips && !m_strTipsGIF.isEmpty())
            startRotating(label);
        break;
    case TipState::Ready:
    case TipState::Stopped:
        if (!pattern.isEmpty()) {
            stopRotating(label);
            label->setPixmap(pixmapFor(state == TipState::Ready ? "ready_" : "stop_"));
        }
        break;
    default: break;
    }
}

void FrmStartup::disableNavigation()
{
    ui->btnBack->setEnabled(false);
    ui->btnHome->setEnabled(false);
}

void FrmStartup::enableNavigation()
{
    ui->btnBack->setEnabled(true);
    ui->btnHome->setEnabled(true);
}

QString FrmStartup::escapeAmpersand(const QString &text)
{
    return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// The entries of the functions.

void FrmStartup::showFunction(int functionId)
{
    enableNavigation();
    m_bAdbSeized = false;
    m_bAdbRestartedOn15 = false;
    m_bReconnectAfterSeize = false;
    // A new function: no phone is held for an earlier broken-phone road.
    DeviceManger::instance()->releaseHeldDevice();
    switch (functionId) {
    case FunctionId::Recover: showRecoveryStart(); break;
    case FunctionId::BrokenPhone: showBrokenStart(); break;
    case FunctionId::BackupRestore: onBtnBackupAndRestoreBackClicked(); break;
    default: break;
    }
}

void FrmStartup::restartRecovery()
{
    enableNavigation();
    showRecoveryStart();
}

void FrmStartup::showRecoveryStart()
{
    ThreadAdbConflict::startMonitoring();
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    resetBrokenStage();
    m_bInDownloadMode = false;
    m_bInKestroMode = false;
    m_bLeavingMode = false;
    m_bRescanPending = false;
    m_vecBrokenHistory.clear();
    m_nRescanMode = RescanMode::BackHome;
    m_bRootChecked = false;
    m_bPermissionRunning = false;
    m_bStandardScan = false;

    UniDevice *phone = currentPhone();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    onShowDeviceConnecting();
    const int message = phone->curMessage();
    if (message == DeviceMessage::UsbDebuggingUnauthorisedAgain || message == DeviceMessage::SocketError
        || message == DeviceMessage::Reconnect) {
        DeviceManger::instance()->restartAdb();
        DeviceManger::instance()->refreshAdbState(phone);
        m_bRootChecked = false;
    } else {
        QTimer::singleShot(10, this, SLOT(slUpdateRecoveryStart()));
    }
}

void FrmStartup::slUpdateRecoveryStart()
{
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    const int message = phone->curMessage();
    if (message == DeviceMessage::CompanionMode || message == DeviceMessage::DownloadMode)
        DeviceManger::instance()->onDeviceStatusChanged(phone, message);
    else if (message == DeviceMessage::DriverMissing || message == DeviceMessage::DriverInstallFailed)
        onDriverChange(message); // waiting for its driver before the page opened
    else
        onUpdateDevice(message);
}

void FrmStartup::setStackedPage(QStackedWidget *stack, QWidget *page)
{
    if (stack->currentWidget() == page)
        return;
    stack->setCurrentWidget(page);
    if (stack == ui->stackedStartupRight)
        emit sgNeedUpdateTitle(stack->currentIndex());
}

void FrmStartup::startMovie(int index)
{
    if (!m_strLabelGIF.isEmpty() && index >= 0 && index < m_lstTipMovies.size() && m_lstTipMovies[index]->isValid())
        m_lstTipMovies[index]->start();
}

void FrmStartup::stopMovie(int index)
{
    if (!m_strLabelGIF.isEmpty() && index >= 0 && index < m_lstTipMovies.size() && m_lstTipMovies[index]->isValid())
        m_lstTipMovies[index]->stop();
}

void FrmStartup::slGuideInstallDriver() { QDesktopServices::openUrl(QUrl(installDriverPageUrl())); }

void FrmStartup::slMoreHelp() { QDesktopServices::openUrl(QUrl(moreHelpPageUrl())); }

// Free helpers.

QString currentDeviceSerial() { return DeviceManger::instance()->currentDeviceSerial(); }

bool isCurrentDeviceMessage(const QString &serial, int message)
{
    return DeviceManger::instance()->isCurrentDeviceMessage(serial, message);
}

QPixmap iconPixmap(const QString &path) { return QIcon(path).pixmap(QPixmap(path).size()); }

bool isSocketErrorState(UniDevice *phone)
{
    if (!phone)
        return false;
    const int status = phone->status();
    const int message = phone->curMessage();
    return (status == DEV_STATUS::NotReady
            && (message == DeviceMessage::SocketError || message == DeviceMessage::SocketLost))
        || (status == DEV_STATUS::Special9 && message == DeviceMessage::SocketLost);
}

int androidVersionClass()
{
    UniDevice *phone = currentPhone();
    if (!phone)
        return AndroidVersionClass::NoPhone;
    const QString version = phone->androidVersion();
    const int dot = version.indexOf(QLatin1Char('.'));
    const int major = (dot < 0 ? version : version.left(dot)).toInt(nullptr, 10);
    return major < 7 ? AndroidVersionClass::UpToSix : AndroidVersionClass::SevenOrLater;
}
