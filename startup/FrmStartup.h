#pragma once
#include "brisel/FlashSO.h"
#include "startup/StartupCodes.h"

#include <QFrame>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QVector>

class FlashDownloader;
class FrmLeavingMode;
class frmConnectTips;
class OdinDownloader;
class QCheckBox;
class QLabel;
class QMovie;
class QStackedWidget;
class QThread;
class QTimer;
class ThreadLeaveDownloadMode;
class UniDevice;
class YvMessageBox;

namespace Ui {
class frmStartup;
}

// The frame under the main window's title once a function is picked on the
// home page: it leads a phone from its connection to the scan request, a
// broken phone through its state, model, download mode and flashing, and
// opens the backup page. Its top stack's index is the function id.
//
// The class is told in several sources: FrmStartup.cpp (construction,
// navigation, shared helpers), FrmStartupConnection.cpp (the phone's
// messages, the connection pages and their help, drivers),
// FrmStartupChoice.cpp (the data-type choice), FrmStartupScan.cpp (root
// check, permissions, scan request), FrmStartupBroken.cpp (the broken-phone
// pages and downloads), FrmStartupFlash.cpp (flashing), FrmStartupModes.cpp
// (download and Kestro mode), FrmStartupTexts.cpp (texts and the skin's
// properties). Public are the members the main window and the tools call;
// the slots of each source are private, under its heading.
class FrmStartup : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString labelRight READ labelRight WRITE setLabelRight)
    Q_PROPERTY(QString labelTips READ labelTips WRITE setLabelTips)
    Q_PROPERTY(QString labelGIF READ labelGIF WRITE setLabelGIF)
    Q_PROPERTY(QString tipsGIF READ tipsGIF WRITE setTipsGIF)
    Q_PROPERTY(QString connectGIF READ connectGIF WRITE setConnectGIF)
    Q_PROPERTY(QString checkBoxIcon READ checkBoxIcon WRITE setCheckBoxIcon)
    Q_PROPERTY(QString groupBoxIcon READ groupBoxIcon WRITE setGroupBoxIcon)
    Q_PROPERTY(QString isVelmiraProduct READ isVelmiraProduct WRITE setIsVelmiraProduct)
    Q_PROPERTY(QString isHideProgress READ isHideProgress WRITE setIsHideProgress)
    Q_PROPERTY(QString frmBorderWidth READ frmBorderWidth WRITE setFrmBorderWidth)
    Q_PROPERTY(QString statusDir READ statusDir WRITE setStatusDir)
    Q_PROPERTY(QString enterDownloadModeTipMovie READ enterDownloadModeTipMovie WRITE setEnterDownloadModeTipMovie)
    Q_PROPERTY(QString leavingMovie READ leavingMovie WRITE setLeavingMovie)
    Q_PROPERTY(QString rotatingMovie READ rotatingMovie WRITE setRotatingMovie)
    Q_PROPERTY(QString showCircling READ showCircling WRITE setCircling)
    Q_PROPERTY(QString fontColorBefore READ fontColorBefore WRITE setFontColorBefore)
    Q_PROPERTY(QString fontColorReady READ fontColorReady WRITE setFontColorReady)
    Q_PROPERTY(QString linkColor READ linkColor WRITE setLinkColor)
    Q_PROPERTY(QString linkColorDark READ linkColorDark WRITE setLinkColorDark)
    Q_PROPERTY(QString linkColorLight READ linkColorLight WRITE setLinkColorLight)
    Q_PROPERTY(QString superUserEnPix READ superUserEnPix WRITE setSuperUserEnPix)
    Q_PROPERTY(QString superSUEnPix READ superSUEnPix WRITE setSuperSUEnPix)
    Q_PROPERTY(QString kingUserEnPix READ kingUserEnPix WRITE setKingUserEnPix)
    Q_PROPERTY(QString permissionPixmap READ permissionPixmap WRITE setPermissionPixmap)
    Q_PROPERTY(QString permissionKestro READ permissionKestro WRITE setPermissionKestro)

public:
    explicit FrmStartup(QWidget *parent = nullptr);
    ~FrmStartup() override;

    // Called by the main window.
    void connectDeviceManager();
    void setInWork(const bool &inWork);
    void setRescanMode(int mode);
    bool confirmExit();
    bool confirmGoHome();
    void brokenRescan(const QString &name);

    // Entry points of the functions.
    void showFunction(int functionId);
    void showRecoveryStart();
    void restartRecovery();
    void setStackedPage(QStackedWidget *stack, QWidget *page);
    void startMovie(int index);
    void stopMovie(int index);
    void updateTexts();

    // The broken-phone flow.
    void showBrokenStart();
    void showSelectModel();
    void showDisclaimer();
    void showSubmitNoDevice();
    void showDeviceModelTips();
    void showEnterDownloadMode();
    void showBrokenFlash();
    void startFlash();
    void startRecover();
    void showFindInDownloadMode();
    void showFindInKestroMode();
    void showLeavingMode();

    // Shared helpers of the frame.
    void startRotating(QLabel *label);
    void stopRotating(QLabel *label);
    void setTipState(QLabel *label, int kind, int state, int index);
    void disableNavigation();
    void enableNavigation();
    static QString escapeAmpersand(const QString &text);

    // Style properties set by the skin.
    QString labelRight() const { return m_strLabelRight; }
    void setLabelRight(const QString &value);
    QString labelTips() const { return m_strLabelTips; }
    void setLabelTips(const QString &value);
    QString labelGIF() const { return m_strLabelGIF; }
    void setLabelGIF(const QString &pattern);
    QString tipsGIF() const { return m_strTipsGIF; }
    void setTipsGIF(const QString &value);
    QString connectGIF() const { return m_strConnectGIF; }
    void setConnectGIF(const QString &value);
    QString checkBoxIcon() const { return m_strCheckBoxIcon; }
    void setCheckBoxIcon(const QString &value);
    QString groupBoxIcon() const { return m_strGroupBoxIcon; }
    void setGroupBoxIcon(const QString &value);
    QString isVelmiraProduct() const;
    void setIsVelmiraProduct(const QString &value);
    QString isHideProgress() const;
    void setIsHideProgress(const QString &value);
    QString frmBorderWidth() const { return m_strFrmBorderWidth; }
    void setFrmBorderWidth(const QString &value);
    QString statusDir() const { return m_strStatusDir; }
    void setStatusDir(const QString &value);
    QString enterDownloadModeTipMovie() const { return QString(); }
    void setEnterDownloadModeTipMovie(const QString &pattern);
    QString leavingMovie() const { return QString(); }
    void setLeavingMovie(const QString &value);
    QString rotatingMovie() const { return QString(); }
    void setRotatingMovie(const QString &pattern);
    QString showCircling() const;
    void setCircling(const QString &value);
    QString fontColorBefore() const { return m_strFontColorBefore; }
    void setFontColorBefore(const QString &value);
    QString fontColorReady() const { return m_strFontColorReady; }
    void setFontColorReady(const QString &value);
    QString linkColor() const;
    void setLinkColor(const QString &value);
    QString linkColorDark() const { return QString(); }
    void setLinkColorDark(const QString &value);
    QString linkColorLight() const { return QString(); }
    void setLinkColorLight(const QString &value);
    QString superUserEnPix() const { return QString(); }
    void setSuperUserEnPix(const QString &path);
    QString superSUEnPix() const { return QString(); }
    void setSuperSUEnPix(const QString &path);
    QString kingUserEnPix() const { return QString(); }
    void setKingUserEnPix(const QString &path);
    QString permissionPixmap() const;
    void setPermissionPixmap(const QString &value);
    QString permissionKestro() const;
    void setPermissionKestro(const QString &value);

signals:
    void setTask(QSet<int> types, bool rooted, bool broken, QString name);
    void sgBackupOrRestore(int kind);
    void sgHideMainWindow(int how);
    void sgNeedUpdateTitle(int index);

public slots:
    // Called by the main window and by the screenshot tool.
    void onShowNoDevice();
    void onShowDeviceConnecting();
    void onShowChooseFile();
    void onBtnRootRetryClicked();
    void onLblPermissionBottomBrokenTipClicked();
    void onBtnBackClicked();
    void onBtnBackupAndRestoreBackClicked();

private slots:
    // FrmStartup.cpp: navigation, rotating icons, the help links.
    void slUpdateRecoveryStart();
    void onUpdateRotatingPix();
    void onBtnHomeClicked();
    void slGuideInstallDriver();
    void slMoreHelp();

    // FrmStartupBroken.cpp: the broken-phone pages, downloads, the backup entry.
    void onEnterDownloadMode();
    void onLeaveDownloadMode();
    void onBtnBrokenStartFixClicked();
    void onLblBrickedTypeURLHelp();
    void onBtnBrokenStartRecoverClicked();
    void onBtnBrickedTypeNextClicked();
    void onBrickedTypeSelected(bool checked);
    void onLblSelectModelNext();
    void onLblSelectModelNotFind();
    void onBtnSelectModelConfirmClicked();
    void onSelectDevModelChanged(QString name);
    void onBtnEnterDownloadModeClicked();
    void onEnterDownloadModeTip1End();
    void onEnterDownloadModeTip2End();
    void onEnterDownloadModeTip3End();
    void onOdinDownloadFinished(int result);
    void onDownloadPercentChanged(int percent, int secondsLeft);
    void onDownloadFinished(int result);
    void onBtnFlashStopClicked();
    void onBtnFlashRetryClicked();
    void onBtnDataBackupClicked();
    void onBtnDataRestoreClicked();
    void onBtnOneClickBackupClicked();
    void onBtnOneClickRestoreClicked();

    // FrmStartupChoice.cpp: the data-type choice.
    void onBtnChoseFileClicked();
    void onMessageClicked(int state);
    void onMediaClicked(int state);
    void onCBoxAllClicked(int state);
    void onSelChanged(int state);

    // FrmStartupConnection.cpp: the phone's messages, connection pages and help, drivers.
    void onUpdateDevice(int message);
    void onShowDeviceConnectingFail();
    void onBtnRetryClicked();
    void onDriverChange(int state);
    void onShowUSBDialog();
    void onCheckADBInterfaceTimeOut();
    void onShowAdbInvalid();
    void onCheckADBInvalidTimeOut();
    void onShowUSBDevice();
    void onCheckUSBModelTimeOut();
    void onShowNoStorage();
    void onCheckStorageTimeOut();
    void onPrepareCurDevice();
    void onShowSocketError();
    void postSeizeAdbProcess(QStringList processes);
    void seizeAdbReconnectDevice();
    void onDeviceConnected(UniDevice *device);
    void onDeviceDisconnect(QString serial);
    void onBtnConnectingCancelClicked();
    void slDriverDownloadProgress(int percent);
    void slDriverDownloadFinished(int result);
    void slDriverInstallProgress(int step);
    void slDriverInstallFinished(int result);
    void slGuideFileTransfer();
    void slGuideUSBDebugging();

    // FrmStartupFlash.cpp: flashing and the wait after it.
    void onEnterRecoveryMode();
    void onFlashCheck();
    void onFlashPercentChanged(uint percent);
    void slCheckDisconnectOrFailed();
    void slFlashSuccess();
    void onBtnBrickedRecoverySuccessClicked();
    void slStartBrokenRecover();
    void onUpdateWaitValue();
    void slFlashWaitScanningCheck();

    // FrmStartupModes.cpp: download mode and Kestro mode.
    void onLeaveRecoveryMode();
    void onBtnDownloadModeExitClicked();
    void onBtnDownloadModeNextClicked();
    void onBtnKestroModeExitClicked();
    void onLeaveKestroModeCheck();
    void onRebootFinished();

    // FrmStartupScan.cpp: root check, permissions and the scan request.
    void onShowAnalysing();
    void onShowCheckRootStart();
    void onShowCheckRootFinish();
    void onRootState(int state, int superuserType);
    void onShowRootStart();
    void onShowRootFinish(bool success);
    void onShowRootFail();
    void onRootResult(int result);
    void onBtnContinueScanClicked();
    void onBtnStandardScanClicked();
    void onBtnManuallyRootClicked();
    void onPrepareConnecting(UniDevice *device);
    void onShowPrepareStart();
    void onShowPrepareFinish();
    void onReadyToScan(UniDevice *device);
    void onGetPermission(UniDevice *device, bool first, bool showTips);
    void onShowPermissionStart();
    void onShowPermissionFinish();
    void onShowPermission();
    void onBtnPermissionClicked();
    void onShowPermissionFail();
    void onClickLabelHere();
    void onBtnNextClicked();
    void onPermissionResult(int code, QString output, QString error);
    void onPermissionSuccess();
    void onSendResult();
    void onCheckPermissionFinished();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class TestStartupFrame;
    friend class TestStartupPhone;
    friend class TestBrokenPages;
    friend class TestStartupBackupEntry;
    friend class TestMainWindow;
    friend class TestRoads;
    friend class TestWindowManager;
    friend class StartupScanFixture;

    // One question of the exit and go-home confirmations.
    int askQuestion(const QString &text, int buttons, int defaultButton);
    // The decision list shared by confirmExit (goHome false) and confirmGoHome.
    bool confirmLeave(bool goHome);
    void resumePreparation();
    void resetBrokenStage();
    void resetConnectingSteps();
    void drawDeviceLogo();
    void initDeviceModelCombos();
    void createTypeCheckBoxes();
    void clearTypeCheckBoxes();
    void showDeviceInfo(UniDevice *device);
    void leaveKestroMode(bool showOverlay);
    void cancelFlashDownloads();
    void killFlash();
    QObject *createDriverInstaller(const QString &vid, const QString &pid);

    // FrmStartupBroken.cpp: the broken-phone pages and the downloads of the
    // flash page.
    void connectBrokenPages();
    bool tryShowBrokenFlash();
    void leaveDownloadMode();
    void setFlashProgressText();
    void setFlashState(int stage);
    void startToolDownload();
    void startPackageDownload();
    void showFlashDownloadFailed(int result);
    static QString flashDownloadFailureText(int result);
    void takeFlashWayBack();
    void showLastBrokenPage();
    void showDownloadModeGuide();
    void holdRoadPhone();
    bool isBackInKestroMode() const;
    QString packageSubFolder() const;
    // The connection flow: help dialogs, their checks, driver start.
public:
    // Test hook: the help dialogs' check time (10000 ms) and the wait
    // before a socket-error retry (3000 ms); 0 or less restores the default.
    static void setConnectionDelays(int checkMs, int socketRetryMs);

private:
    QObject *createDriverDownloader(const QString &vid, const QString &pid);
    void createConnectTips();
    void closeHelpDialogs();
    void startDriverDownload();
    // Starts a help dialog's 10 s check unless it runs already.
    void startCheck(QTimer *&timer, const char *slot);
    // Ends a check in its own slot; true when the timer existed.
    bool endCheck(QTimer *&timer, QString &serial, const char *slot);
    void stopCheckTimers();
    void onApkInstallFailed(UniDevice *phone);
    int execHelpBox(YvMessageBox *&open, const QString &text);
    friend class TestStartupConnection;
    friend class TestStartupDrivers;
    int m_nDisconnects = 0; // counts disconnects, so a dialog outliving its phone is not acted on

    Ui::frmStartup *ui;
    frmConnectTips *m_pConnectTips = nullptr; // the connection-tips popup
    QTimer *m_pTimerNoAdb = nullptr;
    QString m_strNoAdbSerial;
    QTimer *m_pTimerAdbInvalid = nullptr;
    QString m_strAdbInvalidSerial;
    QTimer *m_pTimerUsbMode = nullptr;
    QString m_strUsbModeSerial;
    QTimer *m_pTimerStorage = nullptr;
    QString m_strStorageSerial;
    QString m_strSocketSerial;
    QString m_strDriverSerial;
    QString m_strRootCheckSerial;
    QWidget *m_pDlgAdbInvalid = nullptr;
    QWidget *m_pDlgUsbDebugging = nullptr;
    QWidget *m_pDlgUsbTransfer = nullptr;
    YvMessageBox *m_pBoxStorage = nullptr;
    YvMessageBox *m_pBoxSocketError = nullptr;
    QWidget *m_pDlgAdbConflict = nullptr;
    bool m_bAdbSeized = false;
    bool m_bAdbRestartedOn15 = false;
    bool m_bReconnectAfterSeize = false;
    QCheckBox *m_pChkMessage = nullptr;
    QCheckBox *m_pChkMedia = nullptr;
    QCheckBox *m_pChkAll = nullptr;
    QList<QCheckBox *> m_lstTypeChecks;
    int m_nRescanMode = RescanMode::BackHome;
    QMap<QString, QSet<int>> m_mapLastTypes;
    QMap<QString, int> m_mapSuperuserType;
    bool m_bInWork = true;
    bool m_bDriverRefreshAsked = false;
    bool m_bPaused = true;
    bool m_bRootCancelled = false;
    bool m_bRooting = false;
    bool m_bRootChecked = false;
    bool m_bPreparing = false;
    bool m_bPermissionStage = false;
    bool m_bPermissionRunning = false;
    bool m_bNextClicked = false;
    bool m_bRootGranted = false;
    bool m_bUpdatingChecks = false;
    bool m_bStandardScan = false;
    bool m_bDriverBusy = false;
    bool m_bDriverInstalledOnce = false; // a driver was installed for this connection
    int m_nSocketRetries = 0;
    int m_nPermissionFails = 0;
    QSet<int> m_setChosenTypes;
    QList<QPixmap> m_lstRotateFrames;
    QMap<QLabel *, int> m_mapRotating;
    QTimer *m_pRotateTimer = nullptr;
    QVector<QWidget *> m_vecBrokenHistory;
    QObject *m_pDriverDownloader = nullptr; // DriverDownloader
    QObject *m_pDriverInstaller = nullptr;  // DriverInstaller
    QList<QWidget *> m_lstOpenPermissionDlgs;
    QWidget *m_pDlgApkInstallFailed = nullptr;
    int m_nApkRetries = 0;

    // The broken-phone flow.
    bool m_bInDownloadMode = false;
    bool m_bInKestroMode = false;
    bool m_bLeavingMode = false;
    bool m_bWaitFlash = false;
    bool m_bFlashRunning = false;
    bool m_bRescanPending = false;
    bool m_bDisconnectWarned = false;
    int m_nBrickedType = BrickedType::Unset;
    int m_nBrokenMode = BrokenKind::Unset;
    int m_nFlashState = FlashStage::Idle;
    QString m_strBrokenName;
    QString m_strBrokenModel;
    QString m_strPackageUrl;
    QString m_strPackageFile;
    OdinDownloader *m_pOdinDownloader = nullptr;
    FlashDownloader *m_pFlashDownloader = nullptr;
    QMap<QString, QStringList> m_mapSeriesModels;
    FlashSO *m_pFlashSO = nullptr;
    FrmLeavingMode *m_pLeavingMode = nullptr;
    ThreadLeaveDownloadMode *m_pThreadLeaveDownloadMode = nullptr;
    QString m_strLeavingMovie;

    // Style properties and what they build.
    QString m_strLabelRight;
    QString m_strLabelTips;
    QString m_strLabelGIF;
    QString m_strTipsGIF;
    QString m_strConnectGIF;
    QString m_strCheckBoxIcon;
    QString m_strGroupBoxIcon;
    bool m_bVelmiraProduct = false;
    bool m_bHideProgress = false;
    QString m_strFrmBorderWidth = QStringLiteral("5");
    QString m_strStatusDir;
    bool m_bCircling = false;
    QString m_strFontColorBefore = QStringLiteral("#ffffff");
    QString m_strFontColorReady = QStringLiteral("#000000");
    QString m_strLinkColorDark;
    QString m_strLinkColorLight;
    QList<QMovie *> m_lstTipMovies;  // the three tip movies from labelGIF
    QMovie *m_pTipsMovie = nullptr;  // from tipsGIF
    QMovie *m_pTipsMovie2 = nullptr; // second tips movie, created with the frame
    QMovie *m_pConnectMovie = nullptr;

    // The data-type choice, the root check, the permissions and the scan
    // request (FrmStartupChoice.cpp, FrmStartupScan.cpp).
public:
    // Test hook: the wait before the scan request after a first superuser
    // success (3000 ms) and before the standard scan after a failed rooting
    // (2000 ms); 0 or less restores the default.
    static void setScanDelays(int permissionSuccessMs, int rootFailMs);
    // The "NEWVIDPID" report when the device database does not know the
    // current phone's USB ids.
    void reportNewVidPid();

private:
    friend class TestStartupChoice;
    friend class TestStartupScan;

    // 2 (checked) for an invalid run, else whether all, none or some of the
    // boxes first .. first + count - 1 are checked.
    Qt::CheckState groupCheckState(int first, int count) const;
    void setGroupCheckState(int first, int count, int state);
    // Checks the boxes of `types`; the others keep their state.
    void restoreTypeSelection(const QSet<int> &types);
    // The checked types, counted in the statistics.
    QSet<int> collectScanTypes();
    // The accepted choice: the root check, or what follows it when it ran.
    void startRootCheck(UniDevice *phone);
    void startCheckPermission(UniDevice *phone);
    void startTipsMovie();
    void stopTipsMovie();
    bool isUsable(UniDevice *phone) const;

    // The flashing run, its watchdog and reports, the wait for the flashed
    // phone in Kestro mode and the scan request (FrmStartupFlash.cpp); the
    // pages of a phone found in download or Kestro mode and leaving those
    // modes (FrmStartupModes.cpp).
public:
    // Test hook: the flashing watchdog (120000 ms), one step of the wait for
    // the flashed phone (1000 ms; the wait lasts 300 steps) and the check
    // after a Kestro reboot (25000 ms); 0 or less restores the default.
    static void setFlashDelays(int watchdogMs, int waitStepMs, int kestroCheckMs);

private slots:
    void onProcessStateChanged(FlashSO::ProcessState state);

private:
    friend class TestStartupFlash;
    friend class TestStartupModes;
    void createFlashTimers();
    void releaseFlashRun();
    void showRecoverFailed();
    void sendFlashReport(const QString &type);
    void connectModePages();
    void setDownloadModeStartState();
    void setKestroModeStartState();
    bool isLeavingOverlayShown() const;
    void onLeaveModeFinished(int result);
    bool retryFindsPhoneOutOfMode(bool onRetryPage, bool inMode);
    static int kestroCheckMs();
    static QString logoLanguage();
    // One of each, restarted by whoever starts its wait.
    QTimer *m_pFlashWatchdog = nullptr; // onFlashCheck, from the run's start
    QTimer *m_pWaitTimer = nullptr;     // onUpdateWaitValue, every wait step
    QTimer *m_pWaitCheck = nullptr;     // slFlashWaitScanningCheck, at the wait's end
    QTimer *m_pRecoveryRetry = nullptr; // onEnterRecoveryMode again
    QTimer *m_pKestroCheck = nullptr;   // onLeaveKestroModeCheck
};

// DeviceManger::currentDeviceSerial and isCurrentDeviceMessage.
QString currentDeviceSerial();
bool isCurrentDeviceMessage(const QString &serial, int message);
// The file as an icon's pixmap at the file's own size (the icon's
// high-resolution variant on high-density screens).
QPixmap iconPixmap(const QString &path);
// Whether the phone shows a socket error (status 2 with 26 or 34, status 9
// with 34).
bool isSocketErrorState(UniDevice *phone);
// AndroidVersionClass: none without a current phone, else up to Android 6
// or from Android 7.
int androidVersionClass();
