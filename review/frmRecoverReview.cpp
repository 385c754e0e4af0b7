/*
 * Builds and tears down the review page: a category tree, a tile list and a table over one backup
 * record, with search, filter and recovery buttons. The constructor creates the record and
 * setupForm() wires views, delegates and slots. Style properties are stored in members and passed
 * on to the delegates, so they work before or after the delegates exist. Language changes rewrite
 * the texts set in code, and the event filter reacts to events of child widgets. The destructor
 * stops the threads before it frees the data.
 */
#include "review/frmRecoverReview.h"
#include "review/DlgDeepScanFloat.h"
#include "review/FrmOverwritePrompt.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ReviewImages.h"
#include "review/ThreadLoadData.h"
#include "review/TreeItemDelegate.h"
#include "ui_frmRecoverReview.h"

#include "backup/ThreadBackupAndRestore.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "pellith/Log.h"
#include "sarnet/CPhoneBackup.h"
#include "tessaron/Framework.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/CheckBoxHeaderView.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMovie>
#include <QResizeEvent>
#include <QTimer>

frmRecoverReview::frmRecoverReview(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmRecoverReview)
    , tickTimer(new QTimer(this))
{
    // One tick a second; the timer is only prepared here, not started.
    tickTimer->setInterval(1000);
    ui->setupUi(this);
    backup = new PRBackup;
    backup->setItemsArriveChecked(true);
    setupForm();
}

// The order matters: threads end first, then the views let go of their models, then models and
// record are freed. The form goes last because the earlier steps still use its widgets.
frmRecoverReview::~frmRecoverReview()
{
    if (deepScanFloat) {
        deepScanFloat->close();
        deepScanFloat->deleteLater();
        deepScanFloat = nullptr;
    }
    tickTimer->stop();
    stopThumbnailThread();
    if (loadThread) {
        // Cut off before the cancel, so the thread's last signals do not start slots on a page
        // being destroyed.
        disconnect(loadThread, nullptr, this, nullptr);
        loadThread->cancel();
        loadThread->wait();
        delete loadThread;
        loadThread = nullptr;
    }
    releaseBackupThread();
    // The table model drops its data pointer before the record behind it is released.
    if (tableModel)
        tableModel->setPRData(nullptr);
    ui->tblData->setModel(nullptr);
    // The sort model goes before the table model.
    delete sortModel;
    delete tableModel;
    delete treeDelegate;
    delete contextMenu;
    delete phoneBackup;
    handCacheToCleaner();
    releaseBackup(backup);
    backup = nullptr;
    // Pictures never asked for are null, and deleting null does nothing.
    for (QImage *image : m_defaultImages)
        delete image;
    delete ui;
}

// Runs once, after setupUi() and after the record exists. Delegates get the style values known so
// far; later changes reach them through the setters.
void frmRecoverReview::setupForm()
{
    deepScanFloat = new DlgDeepScanFloat(this);

    headerView = new CheckBoxHeaderView(Qt::Horizontal, ui->tblData);
    // Installed before the header is used below, since horizontalHeader() returns this one from
    // here on.
    ui->tblData->setHorizontalHeader(headerView);
    headerView->setCheckColumn(0);
    headerView->setSortIndicatorShown(true);
    headerView->setSectionsClickable(true);
    headerView->setStretchLastSection(true);
    headerView->setHighlightSections(false);
    headerView->setMinimumSectionSize(80);
    ui->tblData->verticalHeader()->setProperty("customHeight", true);
    // Setting a style sheet makes Qt evaluate the style again, now with the customHeight property
    // in place.
    ui->tblData->verticalHeader()->setStyleSheet(QStringLiteral("/* */"));

    Framework::customStyleNoEtchWin8(ui->btnBack);
    Framework::customStyleNoEtchWin8(ui->btnRecover);
    Framework::customizeWidgetStyle(ui->treeList);
    Framework::customizeWidgetStyle(ui->tblData);

    ui->editSearch->setTipText(tr("Search"));
    ui->editSearch->setTipItalic(true);
    ui->editSearch->setTipAlwaysVisible(false);
    ui->btnSearchClear->setEnabled(false);

    iconDelegate = new PRFileItemDelegate(ui->lstData);
    iconDelegate->setViewportCorrect(m_viewportCorrect);
    iconDelegate->setItemSize(m_defaultItemWidth, m_defaultItemHeight);
    iconDelegate->setItemPadding(m_defaultItemPadding);
    iconDelegate->setItemBackground(m_itemBackground);
    iconDelegate->setThumbnailSize(m_defaultThumbnailWidth, m_defaultThumbnailHeight);
    connect(iconDelegate, SIGNAL(sgItemChanged()), this, SLOT(onListItemChanged()));
    // Hover repaints the viewport as the mouse enters and leaves, so tiles can be drawn
    // differently under it.
    ui->lstData->viewport()->setAttribute(Qt::WA_Hover);
    ui->lstData->setAttribute(Qt::WA_MouseTracking);
    ui->lstData->setItemDelegate(iconDelegate);
    connect(ui->lstData, &CustomListWidget::sgMouseLeft, iconDelegate, &PRFileItemDelegate::hideDetailInfo);

    // These filters bring the table's Show and its frame's Resize to eventFilter().
    ui->tblData->installEventFilter(this);
    ui->frmTableData->installEventFilter(this);
    tableDelegate = new PRTableDelegate(ui->tblData);
    tableDelegate->setDeletedColor(m_msgDeletedColorOnTable);
    ui->tblData->setItemDelegate(tableDelegate);
    ui->frmRestore->hide();

    // Connections by SIGNAL and SLOT text are matched at run time: a renamed slot still compiles,
    // and only a warning tells that it is no longer called.
    connect(tickTimer, SIGNAL(timeout()), this, SLOT(onTimerTick()));
    connect(ui->btnTopLoadingPause, SIGNAL(clicked()), this, SLOT(onTopLoadingPauseClicked()));
    connect(ui->btnTopLoadingResume, SIGNAL(clicked()), this, SLOT(onTopLoadingResumeClicked()));
    connect(ui->btnTopLoadingStop, SIGNAL(clicked()), this, SLOT(onTopLoadingStopClicked()));
    connect(headerView, SIGNAL(checkStateChanged(int)), this, SLOT(onCheckAllChanged(int)));
    connect(ui->tblData->horizontalHeader(), SIGNAL(sortIndicatorChanged(int, Qt::SortOrder)), this,
            SLOT(onTableSorting(int, Qt::SortOrder)));
    connect(ui->checkOnlyDisplayDeleted, SIGNAL(stateChanged(int)), this, SLOT(onDisplayDeletedChanged(int)));
    connect(ui->btnDetailShow, SIGNAL(clicked()), this, SLOT(onDetailShow()));
    connect(ui->btnDetailHide, SIGNAL(clicked()), this, SLOT(onDetailHide()));
    connect(ui->actionRecoverChecked, SIGNAL(triggered()), this, SLOT(onCMRecoverChecked()));
    connect(ui->actionRecoverHighlighted, SIGNAL(triggered()), this, SLOT(onCMRecoverHighlighted()));
    connect(ui->actionCheckHighlighted, SIGNAL(triggered()), this, SLOT(onCMCheckHighlighted()));
    connect(ui->actionUncheckHighlighted, SIGNAL(triggered()), this, SLOT(onCMUncheckHighlighted()));
    connect(ui->actionCheckAll, SIGNAL(triggered()), this, SLOT(onCMCheckAll()));
    connect(ui->actionUncheckAll, SIGNAL(triggered()), this, SLOT(onCMUncheckAll()));
    connect(ui->lstData, SIGNAL(customContextMenuRequested(const QPoint &)), this,
            SLOT(onRecordContextMenu(const QPoint &)));
    connect(ui->tblData, SIGNAL(customContextMenuRequested(const QPoint &)), this,
            SLOT(onRecordContextMenu(const QPoint &)));
    connect(ui->editSearch, SIGNAL(textChanged(const QString &)), this, SLOT(onSearch(const QString &)));
    connect(ui->btnSearchClear, SIGNAL(clicked()), this, SLOT(onSearchClear()));
    connect(ui->btnBack, SIGNAL(clicked()), this, SLOT(onBackHome()));
    connect(ui->btnRecover, SIGNAL(clicked()), this, SLOT(onRecover()));
    connect(ui->btnDeepScan, &QToolButton::clicked, this, [this] { onDeepScan(); });
    connect(ui->lstData, SIGNAL(itemSelectionChanged()), this, SLOT(onListIconSelectedChanged()));
    connect(ui->lblMoreInfo, SIGNAL(linkActivated(const QString &)), this, SLOT(showMoreInfo()));
    connect(ui->btnExitRecovery, SIGNAL(clicked()), this, SLOT(onExitRecovery()));
    connect(ui->btnToDevice, SIGNAL(clicked()), this, SLOT(onRestoreToDevice()));
    connect(ui->btnToPC, SIGNAL(clicked()), this, SLOT(onRestoreToPC()));

    // Made without a parent, and a view does not own its delegate, so the destructor deletes it.
    treeDelegate = new TreeItemDelegate;
    ui->treeList->setItemDelegate(treeDelegate);
    ui->treeList->setColumnCount(3);
    ui->treeList->viewport()->setCursor(Qt::ArrowCursor);
    ui->lblTopLoadingGIF->setScaledContents(true);
    // Lets eventFilter() see the mouse enter the button, which brings up the hint.
    ui->btnDeepScan->installEventFilter(this);
}

// The delegate is used unchecked; setupForm() has already made it by the time a caller can get
// here.
void frmRecoverReview::setMainWindow(QWidget *window)
{
    mainWindow = window;
    iconDelegate->setMainWindow(window);
}

QString frmRecoverReview::cacheDir() const { return cacheFolder; }

// The hint is a separate window and does not move along by itself, so its place is worked out
// again.
void frmRecoverReview::onMainWindowMoved(QMoveEvent *) { updateDeepScanFloat(false); }

void frmRecoverReview::resizeEvent(QResizeEvent *event)
{
    updateDeepScanFloat(false);
    QFrame::resizeEvent(event);
}

// The hint is a window of its own: it goes with the page, whichever road
// leaves it (or hides the main window).
void frmRecoverReview::hideEvent(QHideEvent *event)
{
    // Null once the destructor has let the hint go.
    if (deepScanFloat)
        deepScanFloat->hide();
    QFrame::hideEvent(event);
}

// ---- texts ----

void frmRecoverReview::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() != QEvent::LanguageChange)
        return;
    Log("I18N:Review", 1, " Before ui update");
    // Puts back the form's own texts, so updateTexts() has to come after it to restore those with
    // counts and names.
    ui->retranslateUi(this);
    Log("I18N:Review", 1, " After ui update");
    updateTexts();
    drawDeviceLogo();
}

void frmRecoverReview::updateTexts()
{
    // Scan, tree, filter and device texts are redone only during a review; the search tip and
    // backup name below do not depend on it.
    if (reviewActive) {
        ui->lblTopLoadingProgressText->setText(tr("Scanning device, please wait..."));
        updateTreeTexts(true);
        if (ui->lblSearchResult->isVisible() && currentData)
            ui->lblSearchResult->setText(
                tr("Files filtered: %1 item(s)").arg(currentData->countCur(PRData::CountListed)));
        updateFilterInfo();
        updateDeviceInfo();
    }
    ui->editSearch->setTipText(tr("Search"));
    if (!backupFolder.isEmpty()) {
        // Takes the part after the last separator: "/data/Phone1" gives "Phone1". With no
        // separator, lastIndexOf() returns -1, and -1 + 1 = 0 keeps the whole text.
        const QString name = backupFolder.mid(backupFolder.lastIndexOf(QDir::separator()) + 1);
        // The label shows at most 240 pixels, cut in the middle so both ends stay readable; the
        // tooltip has the full name.
        const QString elided = ui->lblBackupFileName->fontMetrics().elidedText(name, Qt::ElideMiddle, 240);
        // Keeps a folder name that looks like markup from being shown as rich text.
        ui->lblBackupFileName->setTextFormat(Qt::PlainText);
        ui->lblBackupFileName->setText(tr("Backup Name: %1").arg(elided));
        ui->lblBackupFileName->setToolTip(Utils::plainToolTip(tr("Backup Name: %1").arg(name)));
    }
    if (deepScanFloat)
        deepScanFloat->retranslate();
}

// Only reacts and never consumes an event itself; the base class result is returned, so the
// widgets still handle theirs.
bool frmRecoverReview::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui->tblData && event->type() == QEvent::Show)
        setColumnWidths();
    else if (watched == ui->frmTableData && event->type() == QEvent::Resize && overwritePrompt) {
        // Equal minimum and maximum pin the prompt to the frame's width as the frame is resized.
        overwritePrompt->setMinimumWidth(ui->frmTableData->width());
        overwritePrompt->setMaximumWidth(ui->frmTableData->width());
    } else if (watched == ui->btnDeepScan && event->type() == QEvent::Enter && ui->btnDeepScan->isEnabled())
        updateDeepScanFloat(true);
    return QFrame::eventFilter(watched, event);
}

// ---- default tile pictures ----

QImage *frmRecoverReview::defaultImage(DefaultImage which)
{
    // Loaded at the first request, at the thumbnail size of that moment, and kept. A load that
    // gave null is tried again next time. The page owns the picture, so callers must not delete
    // it.
    if (!m_defaultImages[which])
        m_defaultImages[which]
            = loadScaledImage(m_defaultImagePaths[which], m_defaultThumbnailWidth, m_defaultThumbnailHeight, 0);
    return m_defaultImages[which];
}

QImage *frmRecoverReview::defaultFileImage(PRFileItem *item)
{
    if (!item)
        return nullptr;
    static const struct
    {
        int fileType;
        DefaultImage image;
    } table[]
        = {{PRFileItem::Video, ImgVideo},      {PRFileItem::Audio, ImgAudio},     {PRFileItem::Document, ImgOther},
           {PRFileItem::Folder, ImgFolder},    {PRFileItem::ContactCard, ImgVcf}, {PRFileItem::Photo, ImgPhoto},
           {PRFileItem::Calendar, ImgCalendar}};
    const int type = item->fileType();
    for (const auto &row : table) {
        if (row.fileType != type)
            continue;
        QImage *result = defaultImage(row.image);
        if (type == PRFileItem::Document) {
            // Documents are told apart by suffix in lower case. Since contains() is used,
            // "Plan.XLSX" gives "xlsx", which matches "xls" and takes the Excel picture; an
            // unknown or absent suffix keeps ImgOther.
            const QString suffix = QFileInfo(item->value(0)).suffix().toLower();
            if (suffix.contains(QLatin1String("doc")))
                result = defaultImage(ImgDoc);
            if (suffix.contains(QLatin1String("xls")))
                result = defaultImage(ImgExcel);
            if (suffix.contains(QLatin1String("pdf")))
                result = defaultImage(ImgPdf);
        }
        return result;
    }
    return nullptr;
}

// ---- style properties ----

void frmRecoverReview::setFloatVOffset(const QString &offsets)
{
    const QStringList parts = offsets.split(QLatin1Char(','));
    // Needs exactly two parts: "4,-6" gives 4 and -6, while "4" changes neither offset. A part
    // that is no number becomes 0.
    if (parts.size() != 2)
        return;
    m_floatVOffset1 = parts.at(0).toInt();
    m_floatVOffset2 = parts.at(1).toInt();
}

void frmRecoverReview::setTreeNodeIcon(const QString &pattern)
{
    m_treeNodeIcon = pattern;
    QPixmap pixmap;
    // Icon 0 serves as the measure for the column. Without "%1", or if that icon does not load,
    // the pattern is still stored and the width stays.
    if (pattern.contains(QLatin1String("%1")) && pixmap.load(pattern.arg(0)))
        ui->treeList->setColumnWidth(1, int((pixmap.width() + 4) * YvResourceMgr::getZoomDPI()));
}

void frmRecoverReview::setTreeFirstColumnWidth(int width)
{
    m_treeFirstColumnWidth = width;
    // Used as given, without the zoom factor applied to the icon column.
    ui->treeList->setColumnWidth(0, width);
}

void frmRecoverReview::setViewportCorrect(int value)
{
    m_viewportCorrect = value;
    // With no delegate yet, the stored value is enough: setupForm() passes it on.
    if (iconDelegate)
        iconDelegate->setViewportCorrect(value);
}

void frmRecoverReview::setDefaultItemWidth(int width)
{
    m_defaultItemWidth = width;
    // The delegate takes width and height as a pair, so changing one sends the stored other along.
    if (iconDelegate)
        iconDelegate->setItemSize(m_defaultItemWidth, m_defaultItemHeight);
}

void frmRecoverReview::setDefaultItemHeight(int height)
{
    m_defaultItemHeight = height;
    if (iconDelegate)
        iconDelegate->setItemSize(m_defaultItemWidth, m_defaultItemHeight);
}

void frmRecoverReview::setDefaultItemPadding(const QString &padding)
{
    m_defaultItemPadding = padding;
    if (iconDelegate)
        iconDelegate->setItemPadding(padding);
}

void frmRecoverReview::setItemBackground(const QString &basePath)
{
    m_itemBackground = basePath;
    if (iconDelegate)
        iconDelegate->setItemBackground(basePath);
}

void frmRecoverReview::setDefaultThumbnailWidth(int width)
{
    m_defaultThumbnailWidth = width;
    // Sent as a pair like the item size; this size is also what defaultImage() loads at.
    if (iconDelegate)
        iconDelegate->setThumbnailSize(m_defaultThumbnailWidth, m_defaultThumbnailHeight);
}

void frmRecoverReview::setDefaultThumbnailHeight(int height)
{
    m_defaultThumbnailHeight = height;
    if (iconDelegate)
        iconDelegate->setThumbnailSize(m_defaultThumbnailWidth, m_defaultThumbnailHeight);
}

void frmRecoverReview::setDetailInfoTipPicture(const QString &path)
{
    m_detailInfoTipPicture = path;
    if (iconDelegate)
        iconDelegate->setDetailInfoTipPicture(path);
}

void frmRecoverReview::setMsgDeletedColorOnTable(const QColor &color)
{
    m_msgDeletedColorOnTable = color;
    // The table's delegate follows the same rule: the colour is stored first and handed over by
    // setupForm() if no delegate exists yet.
    if (tableDelegate)
        tableDelegate->setDeletedColor(color);
}
