#pragma once
#include "review/ReviewMode.h"

#include <QColor>
#include <QFrame>
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariant>

#include <functional>

class CheckBoxHeaderView;
class CPhoneBackup;
class DlgDeepScan;
class DlgDeepScanFloat;
class DlgStartRecover;
class dlgRecoverProgress;
class FrmOverwritePrompt;
class PRBackup;
class PRData;
class PRFileItem;
class PRFileItemDelegate;
class PRTableDelegate;
class PRTableModel;
class PRTableSortModel;
class QDateTime;
class QDialog;
class QImage;
class QItemSelection;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QMovie;
class QMoveEvent;
class QTimer;
class QTreeWidgetItem;
class ThreadBackupAndRestore;
class ThreadLoadData;
class ThreadLoadThumbnail;
class TreeItemDelegate;
class UniDevice;

namespace Ui {
class frmRecoverReview;
}

// The review page: shows what a phone scan, a broken-phone scan or a loaded
// backup holds, by data type (category tree, record table, picture tiles,
// detail panes), lets the user check records and recover them. It starts
// and owns the scan worker and the worker that loads a backup; both report
// through queued signals and atomic progress values.
//
// Sources by concern: frmRecoverReview.cpp (construction, texts, event
// filter, style properties), frmRecoverReviewLoading.cpp (scan and backup
// start, progress, pause, stop, end of loading), frmRecoverReviewTree.cpp
// (category tree and the shown type), frmRecoverReviewViews.cpp (table,
// tiles, filters, status lines), frmRecoverReviewChecks.cpp (check states,
// context menu), frmRecoverReviewRecover.cpp (recovery), frmRecoverReviewLeave.cpp
// (leaving and clean-up), frmRecoverReviewDeviceLoss.cpp (phone loss, adb
// conflicts, socket errors, companion mode), frmRecoverReviewPanes.cpp
// (device strip and the panes), frmRecoverReviewThumbnails.cpp
// (tile thumbnails), frmRecoverReviewDeepScan.cpp (deep-scan offer).
class frmRecoverReview : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QString gifScanIcon READ gifScanIcon WRITE setGifScanIcon)
    Q_PROPERTY(int arrowLeftLength READ arrowLeftLength WRITE setArrowLeftLength)
    Q_PROPERTY(QString floatVOffset READ floatVOffset WRITE setFloatVOffset)
    Q_PROPERTY(QString treeNodeIcon READ treeNodeIcon WRITE setTreeNodeIcon)
    Q_PROPERTY(int treeFirstColumnWidth READ treeFirstColumnWidth WRITE setTreeFirstColumnWidth)
    Q_PROPERTY(int treeGrouTextFontSize READ treeGrouTextFontSize WRITE setTreeGrouTextFontSize)
    Q_PROPERTY(int viewportCorrect READ viewportCorrect WRITE setViewportCorrect)
    Q_PROPERTY(int defaultItemWidth READ defaultItemWidth WRITE setDefaultItemWidth)
    Q_PROPERTY(int defaultItemHeight READ defaultItemHeight WRITE setDefaultItemHeight)
    Q_PROPERTY(QString defaultItemPadding READ defaultItemPadding WRITE setDefaultItemPadding)
    Q_PROPERTY(QString itemBackground READ itemBackground WRITE setItemBackground)
    Q_PROPERTY(int defaultThumbnailWidth READ defaultThumbnailWidth WRITE setDefaultThumbnailWidth)
    Q_PROPERTY(int defaultThumbnailHeight READ defaultThumbnailHeight WRITE setDefaultThumbnailHeight)
    Q_PROPERTY(QString detailInfoTipPicture READ detailInfoTipPicture WRITE setDetailInfoTipPicture)
    Q_PROPERTY(QString defaultVideo READ defaultVideo WRITE setDefaultVideo)
    Q_PROPERTY(QString defaultAudio READ defaultAudio WRITE setDefaultAudio)
    Q_PROPERTY(QString defaultOther READ defaultOther WRITE setDefaultOther)
    Q_PROPERTY(QString defaultDocImg READ defaultDocImg WRITE setDefaultDocImg)
    Q_PROPERTY(QString defaultExcelImg READ defaultExcelImg WRITE setDefaultExcelImg)
    Q_PROPERTY(QString defaultPDFImg READ defaultPDFImg WRITE setDefaultPDFImg)
    Q_PROPERTY(QString defaultFolderImg READ defaultFolderImg WRITE setDefaultFolderImg)
    Q_PROPERTY(QString defaultVCFImg READ defaultVCFImg WRITE setDefaultVCFImg)
    Q_PROPERTY(QString defaultPhotoImg READ defaultPhotoImg WRITE setDefaultPhotoImg)
    Q_PROPERTY(QString defaultCalendarImg READ defaultCalendarImg WRITE setDefaultCalendarImg)
    Q_PROPERTY(QColor msgDeletedColorOnTable READ msgDeletedColorOnTable WRITE setMsgDeletedColorOnTable)
    Q_PROPERTY(QColor treeListRootColor READ treeListRootColor WRITE setTreeListRootColor)

public:
    explicit frmRecoverReview(QWidget *parent = nullptr);
    ~frmRecoverReview() override;

    // Called by the main window.
    void startScan(const QSet<int> &types, bool rooted, bool broken, const QString &brokenKey);
    void startReviewBackup(const QString &folder, const QString &name, const QString &password, const QSet<int> &types);
    bool confirmBackHome(bool ask);
    bool confirmExit();
    void onMainWindowMoved(QMoveEvent *event);
    QString cacheDir() const;
    void setMainWindow(QWidget *window);

    // The device folder of a recovery: the scan result's device name with
    // the characters Windows refuses removed, "Unknown" when nothing (or
    // only dots and blanks) is left.
    static QString deviceFolderName(PRBackup *result);
    // The new folder of a recovery started at `now` (native separators):
    // the output root, the native product name unless the root is the
    // default one, the device folder (mode 1: "SAMSUNG " and the picked
    // name), the date and time. Empty when it would not lie below the root.
    static QString outputFolderFor(PRBackup *result, int reviewMode, const QString &brokenKey, const QDateTime &now);
    // The application's adb, and its arguments that reboot a phone out of
    // the companion app's mode and draw the logo of a language on it
    // (empty for a language code that is not plain letters, digits, "_" or "-").
    static QString adbProgram();
    static QStringList kestroRebootArguments(const QString &serialNumber);
    static QStringList logoArguments(const QString &serialNumber, const QString &language);

    // The default tile picture of a file record, or null; the page keeps it.
    QImage *defaultFileImage(PRFileItem *item);

    // Test hooks: the four random bytes of the next cache folder name (the
    // generator otherwise); the backup worker's object; the form.
    void setCacheNameBytesForTest(std::function<int()> source) { m_cacheNameSource = std::move(source); }
    Ui::frmRecoverReview *form() const { return ui; }
    PRBackup *scanResult() const { return backup; }
    ThreadLoadData *scanWorker() const { return loadThread; }
    ThreadBackupAndRestore *backupWorker() const { return backupThread; }
    PRTableModel *tableSourceModel() const { return tableModel; }
    PRTableSortModel *tableSortModel() const { return sortModel; }
    CheckBoxHeaderView *tableHeader() const { return headerView; }
    PRData *shownData() const { return currentData; }
    int shownType() const { return currentType; }
    QMenu *lastContextMenu() const { return contextMenu; }
    QTime elapsedOrigin() const { return startTime; }
    DlgDeepScanFloat *deepScanHint() const { return deepScanFloat; }
    FrmOverwritePrompt *overwriteNotice() const { return overwritePrompt; }
    bool isPhoneLost() const { return phoneLost; }
    bool hasRecoveryStarted() const { return recoveryStarted; }
    int reviewMode() const { return mode; }
    // The scan result a handed-over restore worker still reads, or null.
    PRBackup *resultKeptForRestore() const { return handedOverBackup; }
    // Runs the records' context menu in place of its modal loop.
    void setContextMenuRunnerForTest(std::function<void(QMenu *)> runner) { m_menuRunner = std::move(runner); }

    // Style properties, set by the skin.
    QString gifScanIcon() const { return m_gifScanIcon; }
    void setGifScanIcon(const QString &path) { m_gifScanIcon = path; }
    int arrowLeftLength() const { return m_arrowLeftLength; }
    void setArrowLeftLength(int length) { m_arrowLeftLength = length; }
    QString floatVOffset() const { return QString(); }
    void setFloatVOffset(const QString &offsets);
    int floatVOffset1() const { return m_floatVOffset1; }
    int floatVOffset2() const { return m_floatVOffset2; }
    QString treeNodeIcon() const { return m_treeNodeIcon; }
    void setTreeNodeIcon(const QString &pattern);
    int treeFirstColumnWidth() const { return m_treeFirstColumnWidth; }
    void setTreeFirstColumnWidth(int width);
    int treeGrouTextFontSize() const { return m_treeGrouTextFontSize; }
    void setTreeGrouTextFontSize(int size) { m_treeGrouTextFontSize = size; }
    int viewportCorrect() const { return m_viewportCorrect; }
    void setViewportCorrect(int value);
    int defaultItemWidth() const { return m_defaultItemWidth; }
    void setDefaultItemWidth(int width);
    int defaultItemHeight() const { return m_defaultItemHeight; }
    void setDefaultItemHeight(int height);
    QString defaultItemPadding() const { return m_defaultItemPadding; }
    void setDefaultItemPadding(const QString &padding);
    QString itemBackground() const { return m_itemBackground; }
    void setItemBackground(const QString &basePath);
    int defaultThumbnailWidth() const { return m_defaultThumbnailWidth; }
    void setDefaultThumbnailWidth(int width);
    int defaultThumbnailHeight() const { return m_defaultThumbnailHeight; }
    void setDefaultThumbnailHeight(int height);
    QString detailInfoTipPicture() const { return m_detailInfoTipPicture; }
    void setDetailInfoTipPicture(const QString &path);
    QString defaultVideo() const { return m_defaultImagePaths[ImgVideo]; }
    void setDefaultVideo(const QString &path) { m_defaultImagePaths[ImgVideo] = path; }
    QString defaultAudio() const { return m_defaultImagePaths[ImgAudio]; }
    void setDefaultAudio(const QString &path) { m_defaultImagePaths[ImgAudio] = path; }
    QString defaultOther() const { return m_defaultImagePaths[ImgOther]; }
    void setDefaultOther(const QString &path) { m_defaultImagePaths[ImgOther] = path; }
    QString defaultDocImg() const { return m_defaultImagePaths[ImgDoc]; }
    void setDefaultDocImg(const QString &path) { m_defaultImagePaths[ImgDoc] = path; }
    QString defaultExcelImg() const { return m_defaultImagePaths[ImgExcel]; }
    void setDefaultExcelImg(const QString &path) { m_defaultImagePaths[ImgExcel] = path; }
    QString defaultPDFImg() const { return m_defaultImagePaths[ImgPdf]; }
    void setDefaultPDFImg(const QString &path) { m_defaultImagePaths[ImgPdf] = path; }
    QString defaultFolderImg() const { return m_defaultImagePaths[ImgFolder]; }
    void setDefaultFolderImg(const QString &path) { m_defaultImagePaths[ImgFolder] = path; }
    QString defaultVCFImg() const { return m_defaultImagePaths[ImgVcf]; }
    void setDefaultVCFImg(const QString &path) { m_defaultImagePaths[ImgVcf] = path; }
    QString defaultPhotoImg() const { return m_defaultImagePaths[ImgPhoto]; }
    void setDefaultPhotoImg(const QString &path) { m_defaultImagePaths[ImgPhoto] = path; }
    QString defaultCalendarImg() const { return m_defaultImagePaths[ImgCalendar]; }
    void setDefaultCalendarImg(const QString &path) { m_defaultImagePaths[ImgCalendar] = path; }
    QColor msgDeletedColorOnTable() const { return m_msgDeletedColorOnTable; }
    void setMsgDeletedColorOnTable(const QColor &color);
    QColor treeListRootColor() const { return m_treeListRootColor; }
    void setTreeListRootColor(const QColor &color) { m_treeListRootColor = color; }

signals:
    void sgBackHome();
    void sgBackRescan();
    void sgRootRescan();
    void sgBrokenRescan(QString name);
    void sgLostAdb();
    void sgRestoreReviewBackup();
    void sgStartRestore(ThreadBackupAndRestore *worker);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void changeEvent(QEvent *event) override;

private slots:
    // frmRecoverReviewLoading.cpp
    void onTimerTick();
    void onThreadLoadDataStarted();
    void onThreadLoadDataFinished();
    void onTopLoadingPauseClicked();
    void onTopLoadingResumeClicked();
    void onTopLoadingStopClicked();
    void slotRangeChanged(int total);
    void slotFinished();

    // frmRecoverReviewLeave.cpp
    void onBackHome();
    void onReviewBack();

    // frmRecoverReviewDeepScan.cpp
    void onDeepScan();
    void onNoRootTip();

    // frmRecoverReviewDeviceLoss.cpp
    void slDeviceOff();
    void onDeviceDisconnected(QString serial);
    void onUpdateDevice(int message);
    void slCheckAdbProcess();
    void dealwithSocketError();
    void onExitRecovery(bool ask);
    void onExitRecovery();
    void onShowDeviceDisconect();

    // frmRecoverReviewTree.cpp
    void onLeftChanged();

    // frmRecoverReviewViews.cpp
    void onTableSorting(int column, Qt::SortOrder order);
    void onDisplayDeletedChanged(int state);
    void onDetailShow();
    void onDetailHide();
    void onCurrentItemChanged(const QModelIndex &current, const QModelIndex &previous);
    void onSearch(const QString &text);
    void onSearchClear();
    void onListIconSelectedChanged();
    void onTableSelectedChanged(const QItemSelection &selected, const QItemSelection &deselected);

    // frmRecoverReviewChecks.cpp
    void onLeftItemChanged(QTreeWidgetItem *item, int column);
    void onTableItemChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void onListItemChanged();
    void onCheckAllChanged(int state);
    void onCMCheckHighlighted();
    void onCMUncheckHighlighted();
    void onCMCheckAll();
    void onCMUncheckAll();
    void onRecordContextMenu(const QPoint &pos);

    // frmRecoverReviewThumbnails.cpp
    void slotUpdateThumbnail(QListWidgetItem *item, QImage *image, int generation, QVariant detail, bool loaded);

    // frmRecoverReviewRecover.cpp
    void onRestoreCheckedToPC();
    void onRestoreCheckedToDevice();
    void onRestoreHightedToPC();
    void onRestoreHightedToDevice();
    void onCMRecoverChecked();
    void onCMRecoverHighlighted();
    void onRecover();
    void onRestoreToDevice();
    void onRestoreToPC();

    // frmRecoverReviewPanes.cpp
    void showMoreInfo();

private:
    enum DefaultImage {
        ImgVideo,
        ImgAudio,
        ImgOther,
        ImgDoc,
        ImgExcel,
        ImgPdf,
        ImgFolder,
        ImgVcf,
        ImgPhoto,
        ImgCalendar,
        ImgCount
    };

    // frmRecoverReview.cpp
    void setupForm();
    void updateTexts();
    void retranslateTexts();
    QImage *defaultImage(DefaultImage which);

    // frmRecoverReviewLoading.cpp
    void makeCacheFolder();
    void prepareTableModels();
    void connectLoadWorker(QThread *worker);
    void focusFirstTreeItem();
    void setChecksLocked(bool locked);
    bool isLoading() const;
    bool backupIsEmpty() const;
    void clearViewsForNewBackup();
    void replaceBackup();
    void stopLoadWorker();
    void releaseBackupThread();
    QString elapsedText() const;

    // frmRecoverReviewTree.cpp
    void buildTree();
    void updateTreeTexts(bool keepChecks);
    void setCurrentTreeItem(QTreeWidgetItem *item);
    void refreshDataView();
    QFont treeGroupFont() const;
    QPixmap nodeIcon(const QString &name) const;
    QString rootText() const;

    // frmRecoverReviewViews.cpp
    void fillIconList();
    void fillTable();
    void setColumnWidths();
    void updateFilterInfo();
    void updateStatusText();

    // frmRecoverReviewChecks.cpp
    void updateCheckStates();
    Qt::CheckState rootCheckState() const;
    QTreeWidgetItem *rootItem() const;
    void setAllTileChecks(Qt::CheckState state);
    void checkHighlighted(bool checked);

    // frmRecoverReviewRecover.cpp
    enum RecoverMarks { MarkAllTypes, MarkCurrentChecked, MarkCurrentSelected };
    struct RecoverRun
    {
        QString folder;
        bool connectionLost = false;
    };
    bool markForRecovery(RecoverMarks marks);
    bool anyMarked() const;
    bool askForMarks();
    void recoverMarked(RecoverMarks marks);
    void recoverToPC();
    RecoverRun runExport(int exportMode, const QByteArray &key, const QString &backupPath);
    // What an export ended with, read from the progress dialog.
    struct ExportOutcome
    {
        int errorCode = 0;
        int failed = 0;
        int marked = 0;
        bool stopped = false;
        bool succeeded = false;
    };
    int markedCount() const;
    static QString exportResultText(const ExportOutcome &outcome, const QString &folder);
    void reportExportResult(const ExportOutcome &outcome, const QString &folder, bool opened);

    // frmRecoverReviewLeave.cpp
    void goBack();
    void disconnectDeviceSignals();
    void clearReview();
    void clearPanes();
    void stopBackupThread();
    void stopLoadThreadForLeaving(bool release);
    void leaveCompanionMode();
    void releaseBackup(PRBackup *old);
    void handCacheToCleaner();

    // frmRecoverReviewDeviceLoss.cpp
    void drawDeviceLogo();
    void rejectOpenDialogs();
    bool registerLoss(const char *logLine);

    // frmRecoverReviewThumbnails.cpp
    void startThumbnailThread();
    void stopThumbnailThread();

    // frmRecoverReviewPanes.cpp
    void updateDeviceInfo();

    // frmRecoverReviewDeepScan.cpp
    void updateDeepScanFloat(bool show);

    Ui::frmRecoverReview *ui;
    bool selectFirstType = false;
    QWidget *mainWindow = nullptr;
    bool reviewActive = false;
    bool stopAsking = false;
    QTimer *tickTimer = nullptr;
    PRBackup *backup = nullptr;
    int mode = 0;
    bool rooted = false;
    ThreadLoadData *loadThread = nullptr;
    ThreadBackupAndRestore *backupThread = nullptr;
    bool restoreTarget = true;
    QString backupName;
    QString backupFolder;
    QString backupPassword;
    QString cacheFolder;
    QMovie *scanMovie = nullptr;
    int currentType = -1;
    PRData *currentData = nullptr;
    PRTableModel *tableModel = nullptr;
    PRTableSortModel *sortModel = nullptr;

    QString m_gifScanIcon;
    int m_arrowLeftLength = 0;
    int m_floatVOffset1 = 0;
    int m_floatVOffset2 = 0;
    QString m_treeNodeIcon;
    int m_treeFirstColumnWidth = 0;
    int m_treeGrouTextFontSize = 0;
    int m_viewportCorrect = -5;
    int m_defaultItemWidth = 120;
    int m_defaultItemHeight = 150;
    QString m_defaultItemPadding = QStringLiteral("12,5");
    QString m_itemBackground;
    int m_defaultThumbnailWidth = 110;
    int m_defaultThumbnailHeight = 110;
    QString m_detailInfoTipPicture;
    QString m_defaultImagePaths[ImgCount];
    QImage *m_defaultImages[ImgCount] = {};
    QColor m_msgDeletedColorOnTable = QColor(Qt::red);
    QColor m_treeListRootColor;

    PRFileItemDelegate *iconDelegate = nullptr;
    QString brokenKey;
    QDialog *adbDialog = nullptr;
    bool adbLost = false;
    ThreadLoadThumbnail *thumbnailThread = nullptr;
    int thumbnailGeneration = 0;
    QTreeWidgetItem *currentTreeItem = nullptr;
    bool rootCascade = false;
    bool updatingChecks = false;
    QMenu *contextMenu = nullptr;
    CheckBoxHeaderView *headerView = nullptr;
    PRTableDelegate *tableDelegate = nullptr;
    TreeItemDelegate *treeDelegate = nullptr;
    QMap<int, QString> columnWidthSpecs;
    CPhoneBackup *phoneBackup = nullptr;
    UniDevice *device = nullptr;
    QString serial;
    DlgStartRecover *startDialog = nullptr;
    dlgRecoverProgress *progressDialog = nullptr;
    int tickCount = 0;
    bool phoneLost = false;
    bool recoveryStarted = false;
    bool leaving = false;
    QTime startTime;
    QTime pauseTime;
    QList<QDialog *> openDialogs;
    QSet<int> chosenTypes;
    FrmOverwritePrompt *overwritePrompt = nullptr;
    DlgDeepScanFloat *deepScanFloat = nullptr;
    DlgDeepScan *deepScanDialog = nullptr;
    bool deepScanRequested = false;
    bool rescanAfterConflict = false;
    // Set while goBack runs for an accepted deep-scan offer.
    bool m_leavingForDeepScan = false;
    // The restore worker handed to the backup page and the result it reads.
    QPointer<ThreadBackupAndRestore> handedOverWorker;
    PRBackup *handedOverBackup = nullptr;

    // The user's own pause (Pause button), apart from the stop question's.
    bool m_userPaused = false;
    bool m_fillingTable = false;
    std::function<int()> m_cacheNameSource;
    std::function<void(QMenu *)> m_menuRunner;
};
