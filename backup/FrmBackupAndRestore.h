#pragma once
#include "backup/BackupListEntry.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QStringList>

class DlgAdbInvalid;
class DlgOtherAdbRunning;
class PRBackup;
class QCheckBox;
class DlgApkInstallFailed;
class DlgUSBDebugging;
class QDialog;
class QLabel;
class QMenu;
class QMovie;
class QTimer;
class ThreadBackupAndRestore;
class UniDevice;
class YvMessageBox;
class dlgUSBTransferFiles;
class frmConnectTips;

namespace Ui {
class frmBackupAndRestore;
}

// The backup-and-restore page: one object for the four kinds (1 data
// backup, 2 one-click backup, 3 data restore, 4 one-click restore). It
// connects the phone, lets the user choose types, password and folder,
// runs ThreadBackupAndRestore and shows the result, and lists the backups.
//
// The class is told in several sources: FrmBackupAndRestore.cpp
// (construction, pages, navigation, prompts, style properties),
// FrmBackupAndRestoreConnection.cpp (the phone's connection),
// FrmBackupAndRestoreList.cpp (the list of backups),
// FrmBackupAndRestoreRun.cpp (running a backup and a restore),
// FrmBackupAndRestoreDevice.cpp (drivers, other adb, a lost phone).
class FrmBackupAndRestore : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString tipsGIF READ tipsGIF WRITE setTipsGIF)
    Q_PROPERTY(QString labelBackupGif READ labelBackupGif WRITE setLabelBackupGif)
    Q_PROPERTY(QString labelRestoreGif READ labelRestoreGif WRITE setLabelRestoreGif)
    Q_PROPERTY(QString labelConnectingGif READ labelConnectingGif WRITE setLabelConnectingGif)
    Q_PROPERTY(QString rotatingMovie READ rotatingMovie WRITE setRotatingMovie)
    Q_PROPERTY(QString checkBoxIcon READ checkBoxIcon WRITE setCheckBoxIcon)
    Q_PROPERTY(QString groupBoxIcon READ groupBoxIcon WRITE setGroupBoxIcon)
    Q_PROPERTY(QColor colorGridLine READ colorGridLine WRITE setColorGridLine)
    Q_PROPERTY(QString alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(QString lockIconPath READ lockIconPath WRITE setLockIconPath)
    Q_PROPERTY(QString unlockIconPath READ unlockIconPath WRITE setUnlockIconPath)
    Q_PROPERTY(QString msgBoxIcon READ msgBoxIcon WRITE setMsgBoxIcon)
    Q_PROPERTY(QString backupFinishedGif READ backupFinishedGif WRITE setBackupFinishedGif)
    Q_PROPERTY(QString restoreFinishedGif READ restoreFinishedGif WRITE setRestoreFinishedGif)
    Q_PROPERTY(int msgBoxIconWidth READ msgBoxIconWidth WRITE setMsgBoxIconWidth)
    Q_PROPERTY(int msgBoxIconHeight READ msgBoxIconHeight WRITE setMsgBoxIconHeight)

public:
    explicit FrmBackupAndRestore(QWidget *parent = nullptr);
    ~FrmBackupAndRestore() override;

    // Called by the main window.
    void setInWork(bool inWork);
    void init(int kind);
    void showPageBackupList(const QString &folderToSelect);
    void prepareForRestore(ThreadBackupAndRestore *worker);
    int currentMode() const;
    bool promptBackHome();
    bool promptClose();

    // Page switches and helpers the page's sources share.
    void showChooseFile();
    void showConnectSucceed();
    void showPageBackup();
    void showPageRestore();
    void startRotatingPix(QLabel *label);
    void stopRotatingPix(QLabel *label);
    void checkAllTypes();
    void connectTypeCheckBoxes();
    void updateListLinkText();
    // Gives up the worker: disconnected, unpaused, cancelled, waited for, deleted.
    void releaseWorker();

    // The list of backups.
    QList<BackupListEntry> loadBackupList() const;
    static BackupListEntry readBackupInfo(const QString &folder, const QString &backupInfoPath);
    static bool isBackupEncrypted(const QString &folder);
    static QSet<int> readBackupTypes(const QString &folder, const QString &password);
    void fillBackupTable(const QString &folderToSelect);
    // The first four columns at their set widths, each grown to what its
    // names or title need as far as the stretched last column can give.
    void fitBackupColumns();
    const QList<BackupListEntry> &backupEntries() const { return m_entries; }

    // Running a backup and a restore (FrmBackupAndRestoreRun.cpp).
    QSet<int> selectedTypes() const;
    void prepareDeviceForRestore();
    void startOneClickRestore();
    void startRestoreReview();
    // The step texts of a data type; kPreparingStep the step before the first.
    static constexpr int kPreparingStep = -1;
    static QString backupStepText(int type);
    static QString backupDoneText(int type);
    static QString restoreStepText(int type);
    static QString restoreDoneText(int type);

    // Drivers, other adb, a lost phone (FrmBackupAndRestoreDevice.cpp).
    void startDriverDownload();
    // Cancels the driver download and installation that run.
    void cancelDriverWork();
    // The driver workers the page makes: DriverDownloader::create and
    // DriverInstaller::create unless a test sets its own (null: the default).
    using DriverFactory = QObject *(*)(const QString &vendorId, const QString &productId);
    static void setDriverFactories(DriverFactory downloader, DriverFactory installer);
    // The wait after a phone was lost during a run (30,000 ms; tests shorten it).
    static void setDisconnectCheckMs(int ms);
    // Other programs' adb: the listed adb programs that are not the
    // application's own adb, compared as canonical paths.
    static QStringList otherAdbPrograms();

    // "@2x" twin of `path` on a high-density screen when it exists.
    static QString hiDpiPath(const QString &path);

    // Style properties.
    QString tipsGIF() const { return QString(); }
    void setTipsGIF(const QString &path);
    QString labelBackupGif() const { return QString(); }
    void setLabelBackupGif(const QString &path);
    QString labelRestoreGif() const { return QString(); }
    void setLabelRestoreGif(const QString &path);
    QString labelConnectingGif() const { return QString(); }
    void setLabelConnectingGif(const QString &path);
    QString rotatingMovie() const { return QString(); }
    void setRotatingMovie(const QString &pattern);
    QString checkBoxIcon() const { return QString(); }
    void setCheckBoxIcon(const QString &pattern) { m_checkBoxIcon = pattern; }
    QString groupBoxIcon() const { return QString(); }
    void setGroupBoxIcon(const QString &text) { m_groupBoxIcon = text; }
    QColor colorGridLine() const { return QColor(); }
    void setColorGridLine(const QColor &color) { m_colorGridLine = color; }
    QString alternatingRowColors() const { return QString(); }
    void setAlternatingRowColors(const QString &text);
    QString lockIconPath() const { return QString(); }
    void setLockIconPath(const QString &path) { m_lockIconPath = path; }
    QString unlockIconPath() const { return QString(); }
    void setUnlockIconPath(const QString &path) { m_unlockIconPath = path; }
    QString msgBoxIcon() const { return QString(); }
    void setMsgBoxIcon(const QString &path);
    QString backupFinishedGif() const { return QString(); }
    void setBackupFinishedGif(const QString &path);
    QString restoreFinishedGif() const { return QString(); }
    void setRestoreFinishedGif(const QString &path);
    int msgBoxIconWidth() const { return m_msgBoxIconWidth; }
    void setMsgBoxIconWidth(int width);
    int msgBoxIconHeight() const { return m_msgBoxIconHeight; }
    void setMsgBoxIconHeight(int height);

    // What the style properties left, for the page's sources and tests.
    bool alternatingRows() const { return m_alternatingRows; }
    QString storedMsgBoxIcon() const { return m_msgBoxIcon; }
    int rotationFrameCount() const { return m_rotationFrames.size(); }
    QMovie *backupMovie() const { return m_backupMovie; }

signals:
    void sgShowBrokenStart();
    void sgBtnHomeClicked();
    void sgBtnBackClicked();
    void sgStartRestoreReview(QString folder, QString deviceName, QString password, QSet<int> types);
    void sgBackToReview();

private slots:
    // FrmBackupAndRestore.cpp: pages, navigation, rotating icons.
    void onBtnBackClicked();
    void onBtnHomeClicked();
    void onUpdateRotatingPix();
    // FrmBackupAndRestoreConnection.cpp: the phone's messages, connection pages and help, permissions.
    void onUpdateDevice(int message);
    void onDeviceConnected(UniDevice *device);
    void onShowNoDevice();
    void onBtnConnectingCancelClicked();
    void onBtnRetryClicked();
    void slGuideFileTransfer();
    void slGuideUSBDebugging();
    void slGuideInstallDriver();
    void slMoreHelp();
    void onShowDeviceConnecting();
    void onShowDeviceConnectingFail();
    void slStartDevice();
    void onPrepareConnecting(UniDevice *device);
    void onCheckPermissionFinished();
    void onReadyToScan(UniDevice *device);
    void onCheckADBInterfaceTimeOut();
    void onCheckADBInvalidTimeOut();
    void onCheckUSBModelTimeOut();
    void onCheckStorageTimeOut();
    // FrmBackupAndRestoreList.cpp: the list of backups.
    void onTableWidgetBtnDeleteClicked(const QModelIndex &index);
    void slCustomContextMenuRequested(const QPoint &pos);
    void slDeleteSelectedFile();
    void slOpenSelectedFile();
    void onBtnSelectManuallyClicked();
    // FrmBackupAndRestoreRun.cpp: backups and restores.
    void onBtnChoseFileStartClicked();
    void onBtnBackupCancelClicked();
    void onBtnBackupRetryClicked();
    void onBtnConnectSucceedStartClicked();
    void onBtnStartRestoreClicked();
    void onBtnBackupNowClicked();
    void onBtnRestoreCancelClicked();
    void onBtnRestoreRetryClicked();
    void slUpdatePgsProgress();
    void onChkAllStateChanged();
    void onChkMessageStateChanged();
    void onChkMessageItemStateChanged();
    void onChkMediaStateChanged();
    void onChkMediaItemStateChanged();
    void slStartBackup(int type);
    void slBackupFinished(const QString &sizeText, qlonglong total, qlonglong succeeded);
    void slBackupError(const QString &message);
    void slTreadBackupStart();
    void slThreadBackupFinished();
    void slotRangeChanged(int total);
    void slotFinished();
    void slNotEnoughFreeDisk(const QString &neededSize);
    void slShowBackupFailedMsgBox();
    void slShowNoBackupFileMsgBox();
    void slShowBackupSucceedDialog();
    void slBackupFinishedDlgClosed();
    void slStartRestoreReview();
    void slRestoreReviewFinished();
    void slRestoreCheckAndStart();
    void slStartRestore(int type, bool needsDefaultApp, bool previousSucceeded);
    void slThreadRestoreStart();
    void slThreadRestoreFinished();
    void slRestoreFinished();
    void slRestoreFinished(const QString &sizeText, qlonglong total, qlonglong succeeded, bool lastSucceeded);
    void slSetDefaultAppResult(bool changed);
    void slResetMsgDefaultApp();
    void slSetKestroAsMsgDefaultApp();
    void slRejectOnPhone();
    void slCloseDlgSetMsgDefaultApp();
    void slShowRestoreFinishedDialog();
    void slShowRestoreFailedMsgBox();
    void onPermissionSuccess();
    // FrmBackupAndRestoreDevice.cpp: drivers, other adb, a lost phone.
    void onDeviceDisconnect(const QString &serial);
    void onDriverChange(int state);
    void slDisconnectCheckTimer();
    void slDriverDownloadProgress(int percent);
    void slDriverDownloadFinished(int result);
    void slDriverInstallProgress(int percent);
    void slDriverInstallFinished(int result);
    void slCheckAdbProcess();

public:
    // The waits of the connection: 10 s after a help dialog, 15 s for the
    // companion app (tests shorten them; 0 restores the default).
    static void setConnectionDelays(int checkMs, int apkWaitMs);
    // "product_id", "product_version" and "os_info" of the device reports.
    static QMap<QString, QString> deviceReportParams();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int m_columnWidths[4] = {}; // the list's set widths, zoomed
    // FrmBackupAndRestore.cpp
    void setTypeIcons();
    void showConnecting();
    void resetConnectingRows();
    void stopTipsMovie();
    bool askAboutWorker(const QString &question, int defaultButton);
    int askQuestion(const QString &question, int defaultButton);
    void setMovie(QMovie *&movie, const QString &path, QLabel *label, bool start);
    void onTipsHover(bool entered);
    void onListLinkReleased();

    // FrmBackupAndRestoreConnection.cpp
    void startDevice();
    void startPermissionCheck(UniDevice *device);
    void closeOpenDialogs();
    void stopCheckTimers();
    bool helpDialogsAllowed() const;
    void showUsbDebuggingDialog();
    void showAdbInvalidDialog();
    void showUsbModelDialog();
    void showStorageInsufficient();
    void onApkInstallFailed(UniDevice *device);
    void showApkInstallFailed(UniDevice *device);
    int execApkInstallFailed();
    void showStepConnectBottom();
    void showBrokenStart();
    void armCheck(QTimer *&timer, const char *slot);
    bool endCheck(QTimer *&timer, const char *slot);

    // FrmBackupAndRestoreRun.cpp
    void applyGroupClick(QCheckBox *group, const QList<QCheckBox *> &items, QCheckBox *otherGroup);
    void applyItemClick(QCheckBox *group, const QList<QCheckBox *> &items, QCheckBox *otherGroup);
    void startBackupRun();
    void recheckFreeSpace(ThreadBackupAndRestore *worker, bool adbStage);
    void askSpaceAndStart(double neededMB, double freeMB);
    void startRestoreRun();
    void releaseOwnBackupData();
    int runSmsPrompt(const QString &text, int buttons, int defaultButton);
    bool smsPromptAllowed() const;
    void closeSmsPrompt();

    friend class TestBackupRun;
    friend class TestBackupRestore;
    friend class TestBackupDevice;
    friend class TestBackupPage;
    friend class TestBackupConnection;
    friend class TestBackupList;
    friend class TestMainWindow;
    friend class TestRoads;

    Ui::frmBackupAndRestore *ui;

    // Page state.
    bool m_active = false;
    int m_kind = 0;
    int m_mode = 0;
    bool m_restorePrepared = false;
    bool m_pausedByPage = false;
    ThreadBackupAndRestore *m_worker = nullptr;
    QTimer *m_progressTimer = nullptr;
    QTimer *m_rotationTimer = nullptr;
    QMap<QLabel *, int> m_rotating;
    QList<QPixmap> m_rotationFrames;
    QMovie *m_backupMovie = nullptr;
    QMovie *m_restoreMovie = nullptr;
    QMovie *m_connectingMovie = nullptr;
    QMovie *m_tipsMovie = nullptr;
    QMovie *m_backupFinishedMovie = nullptr;
    QMovie *m_restoreFinishedMovie = nullptr;
    QMenu *m_contextMenu = nullptr;
    frmConnectTips *m_pConnectTips = nullptr;
    int m_backupSteps[3] = {-1, -2, -2};
    int m_restoreSteps[3] = {-1, -2, -2};

    // Flags the connection and the runs reset in init().
    bool m_cancelledBeforeStart = false;
    bool m_deviceStarted = false;
    bool m_startingDevice = false;
    bool m_authRestartTried = false;
    bool m_phoneCameBack = false;
    bool m_adbStopped = false;
    bool m_driverWork = false;
    bool m_driverRefresh = true;
    QString m_workingSerial;
    QString m_restoreFolder;
    QSet<int> m_restoreTypes;

    // The connection (FrmBackupAndRestoreConnection.cpp). Dialog pointers
    // are set only while their dialog runs.
    bool m_reinstalling = false;
    int m_apkRetries = 0; // kept across phones; 0 when the user gives up
    DlgAdbInvalid *m_pDlgAdbInvalid = nullptr;
    DlgUSBDebugging *m_pDlgUsbDebugging = nullptr;
    dlgUSBTransferFiles *m_pDlgUsbTransfer = nullptr;
    YvMessageBox *m_pBoxStorage = nullptr;
    DlgApkInstallFailed *m_pDlgApkInstallFailed = nullptr;
    QList<QDialog *> m_lstOpenPermissionDlgs;
    QTimer *m_pTimerNoAdb = nullptr;      // message 12
    QTimer *m_pTimerAdbInvalid = nullptr; // 14, 15
    QTimer *m_pTimerUsbMode = nullptr;    // 24
    QTimer *m_pTimerStorage = nullptr;    // 25
    QString m_strNoAdbSerial;
    QString m_strAdbInvalidSerial;
    QString m_strUsbModeSerial;
    QString m_strStorageSerial;

    // The runs (FrmBackupAndRestoreRun.cpp).
    bool m_encrypt = false;
    QString m_password;
    QString m_resultSize;
    qint64 m_resultTotal = 0;
    qint64 m_resultSucceeded = 0;
    qint64 m_resultSkipped = 0;          // restored items the phone already held
    QString m_backupError;               // a refusal of the engine, shown once the run ended
    PRBackup *m_ownBackupData = nullptr; // what a one-click restore loads into
    YvMessageBox *m_smsPrompt = nullptr; // the default-SMS-app prompt that is open
    int m_promptDepth = 0;               // prompts still inside their exec
    int m_defaultAppResult = 0;          // 0 none yet, 1 the phone changed it, 2 refused on the phone
    bool m_smsResetAsked = false;        // the messages are written: no more asking for the companion app

    // Drivers, other adb, a lost phone (FrmBackupAndRestoreDevice.cpp).
    YvMessageBox *m_pBoxDeviceDisconnected = nullptr; // while it runs
    QObject *m_pDriverDownloader = nullptr;           // DriverDownloader, owned
    QObject *m_pDriverInstaller = nullptr;            // DriverInstaller, owned
    DlgOtherAdbRunning *m_adbDialog = nullptr;        // while it runs
    QTimer *m_disconnectTimer = nullptr;              // one 30 s check, restarted by each lost phone

    // Style properties.
    QString m_checkBoxIcon;
    QString m_groupBoxIcon;
    QColor m_colorGridLine;
    bool m_alternatingRows = false;
    QString m_lockIconPath;
    QString m_unlockIconPath;
    QString m_msgBoxIcon;
    int m_msgBoxIconWidth = 0;
    int m_msgBoxIconHeight = 0;

    // The list of the last fill; the table's rows point into it.
    QList<BackupListEntry> m_entries;
};
