/*
 * Switches between the start, review, backup and tools pages and slides the home page over them or
 * away. Signals from the pages arrive at slots that choose the stacked page, tell the start and
 * backup pages through setInWork whether they are in use, and turn the frame's size limit on or
 * off. The two slide methods share m_bHomeShown as the direction and m_nSpeed as the pixels of the
 * next step. Titles and the size limit have no effect until setMainWindowBase has supplied the
 * frame. In the simple UI there is no home page, and the ways home lead to the start page.
 */
#include "app/MainWindow.h"

#include "app/FrmStartupMain.h"
#include "app/MainWindowBase.h"
#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "gendra/AppOptions.h"
#include "gendra/DataCollect.h"
#include "pellith/Log.h"
#include "review/DlgDetailInfo.h"
#include "review/frmRecoverReview.h"
#include "sarnet/FileFilterConfiguration.h"
#include "startup/FrmStartup.h"
#include "tessaron/ProductParams.h"
#include "tessaron/Framework.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/FrmMoreTools.h"
#include "ui/UICommonUtils.h"
#include "ui/dlgPreference.h"
#include "ui_mainwindow.h"

#include <QEvent>
#include <QTimer>
#include <cmath>

namespace {
void execPreferenceDialog(QWidget *parent)
{
    dlgPreference dlg(parent);
    dlg.exec();
}
} // namespace

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MainWindow)
{
    ui->setupUi(this);
    Framework::customStyleNoEtchWin8(centralWidget());

    // Connections written with SIGNAL and SLOT are matched by text at run time: a changed
    // signature still compiles but no longer connects, and Qt only prints a warning.
    connect(ui->frmStartupContainer, SIGNAL(setTask(QSet<int>, bool, bool, QString)), this,
            SLOT(startReview(QSet<int>, bool, bool, QString)));
    connect(ui->frmStartupContainer, SIGNAL(sgHideMainWindow(int)), this, SLOT(onHideMainWindow(int)));
    connect(ui->frmMoreTools, SIGNAL(sgHideMainWindow(int)), this, SLOT(onHideMainWindow(int)));
    connect(ui->frmRecoverReviewContainer, SIGNAL(sgBackHome()), this, SLOT(onBackHome()));
    connect(ui->frmRecoverReviewContainer, &frmRecoverReview::sgBackRescan, this, &MainWindow::onBackRescan);
    connect(ui->frmRecoverReviewContainer, &frmRecoverReview::sgRootRescan, this, &MainWindow::onRootRescan);
    connect(ui->actionPreference, SIGNAL(triggered()), this, SLOT(showPreferenceDlg()));
    connect(ui->frmRecoverReviewContainer, SIGNAL(sgBrokenRescan(const QString)), this,
            SLOT(onBrokenRescan(const QString)));
    connect(ui->frmBackupAndRestoreContainer, SIGNAL(sgShowBrokenStart()), this, SLOT(slShowBrokenStart()));
    connect(ui->frmRecoverReviewContainer, SIGNAL(sgLostAdb()), this, SLOT(slLostAdb()));
    connect(ui->frmStartupContainer, SIGNAL(sgBackupOrRestore(int)), this, SLOT(slBackupOrRestore(int)));
    connect(ui->frmStartupContainer, SIGNAL(sgNeedUpdateTitle(int)), this, SLOT(slUpdateTitle(int)));
    connect(ui->frmBackupAndRestoreContainer, SIGNAL(sgBtnHomeClicked()), this, SLOT(onBackupAndRestoreHomeClicked()));
    connect(ui->frmBackupAndRestoreContainer, SIGNAL(sgBtnBackClicked()), this, SLOT(onBackupAndRestoreBackClicked()));
    connect(ui->frmBackupAndRestoreContainer, SIGNAL(sgStartRestoreReview(QString, QString, QString, QSet<int>)), this,
            SLOT(slStartRestoreReview(QString, QString, QString, QSet<int>)));
    connect(ui->frmBackupAndRestoreContainer, SIGNAL(sgBackToReview()), this, SLOT(slBackToReview()));
    connect(ui->frmRecoverReviewContainer, SIGNAL(sgRestoreReviewBackup()), this, SLOT(slRestoreReviewBackup()));
    connect(ui->frmRecoverReviewContainer, SIGNAL(sgStartRestore(ThreadBackupAndRestore *)), this,
            SLOT(slStartRestore(ThreadBackupAndRestore *)));

    // With a home page the start page stays idle until a tile is chosen; in the simple UI it is
    // the first page and works at once.
    setStartupActive(isSimpleUi());
    setBackupActive(false);

    FileFilterConfiguration::instance()->init(YvResourceMgr::productResourceRoot() + QStringLiteral("/recovery.ini"));
    QTimer::singleShot(100, this, SLOT(onDataStatisticsReport()));
    DataCollect::collectStart();
    // Both timers fire from event processing, after the constructor has returned. The home page is
    // due at 10 ms, ahead of the statistics report at 100 ms.
    QTimer::singleShot(10, this, SLOT(onCreatTopWidget()));
}

MainWindow::~MainWindow()
{
    DataCollect::collectInfo(QStringLiteral("mainwindow{end}"), 1);
    Log("MainWindow", 1, "release");
    // Every page's workers and the adb-conflict watcher use the device
    // manager: they are stopped and waited for before it goes.
    stopPagesWork();
    DeviceManger::release();
    Log("MainWindow", 1, "DeviceManger released");
    // The end entry is recorded before collection stops, so that the closing commit comes after
    // it. Without a statistics URL there is no commit, as in onDataStatisticsReport.
    DataCollect::collectStop();
    if (!ProductParams::statisticsUrl().isEmpty())
        DataCollect::commit();
    Log("MainWindow", 1, "DataCollect released");
    delete ui;
    ui = nullptr;
    Log("MainWindow", 1, "release end");
}

void MainWindow::stopPagesWork()
{
    // Asked first, while the review page still exists.
    ui->frmRecoverReviewContainer->confirmBackHome(false);
    // The pages' destructors stop and wait for the workers they own.
    delete m_pStartupMain;
    m_pStartupMain = nullptr;
    delete ui->stackedWidget;
    // onFrameMoved tests this pointer, so a move that arrives during shut-down does not reach a
    // deleted page.
    ui->stackedWidget = nullptr;
    ThreadAdbConflict::stopAllAndWait();
}

bool MainWindow::isSimpleUi() { return ProductParams::isSimpleUi(); }

QString MainWindow::deviceIconDir() const { return AppOptions::deviceIconDir(); }

void MainWindow::setDeviceIconDir(const QString &dir) { AppOptions::setDeviceIconDir(dir); }

QAction *MainWindow::preferenceAction() const { return ui->actionPreference; }

QString MainWindow::cacheDir() const { return ui->frmRecoverReviewContainer->cacheDir(); }

void MainWindow::limitMaximum(bool limit)
{
    // There is no frame until setMainWindowBase; requests made before that are dropped, not
    // remembered.
    if (m_pFrame)
        m_pFrame->setLimitMaximum(limit);
}

void MainWindow::setStartupActive(bool active) { ui->frmStartupContainer->setInWork(active); }

void MainWindow::setBackupActive(bool active) { ui->frmBackupAndRestoreContainer->setInWork(active); }

void MainWindow::setMainWindowBase(MainWindowBase *frame)
{
    if (!frame)
        return;
    m_pFrame = frame;
    // One call per frame is expected: the connection is not unique, so a second call would run
    // onTitleButtonClicked twice for each click.
    connect(frame, SIGNAL(btnTitleButtonClicked()), this, SLOT(onTitleButtonClicked()));
    ui->frmRecoverReviewContainer->setMainWindow(this);
    UICommonUtils::instance()->setMainWindow(frame);
    // The title can be set only now, since updateTitle returns early while m_pFrame is null.
    updateTitle();
}

void MainWindow::startDeviceMonitoring()
{
    DeviceManger::instance()->init();
    // The unique connection keeps a repeated call from raising the window twice for one signal.
    connect(DeviceManger::instance(), &DeviceManger::sgRaiseMainWindow, UICommonUtils::instance(),
            &UICommonUtils::raiseMainWindowLater, Qt::UniqueConnection);
    ui->frmStartupContainer->connectDeviceManager();
}

void MainWindow::onCreatTopWidget()
{
    // Does nothing if the home page exists, so both the start timer and onHideMainWindow may call
    // it; whichever comes first creates the page.
    if (isSimpleUi() || m_pStartupMain)
        return;
    m_pStartupMain = new FrmStartupMain(this);
    connect(m_pStartupMain, SIGNAL(showMainWindow(int)), this, SLOT(onShowMainWindow(int)));
    m_pStartupMain->ensurePolished();
    QRect g = centralWidget()->geometry();
    // The page has not been shown yet, so rightTipWidth gives 0 here and the page covers exactly
    // the central widget.
    g.setRight(g.right() + m_pStartupMain->rightTipWidth());
    m_pStartupMain->setGeometry(g);
    m_pStartupMain->show();
    m_pStartupMain->raise();
}

void MainWindow::onShowMainWindow(int functionId)
{
    // Clearing the flag first makes a pending onPrivate_hideMainWindow step return at once, so the
    // two slides cannot pull against each other.
    m_bHomeShown = false;
    m_nCurrentFunction = functionId;
    updateTitle();
    if (functionId == FunctionId::Tools) {
        ui->stackedWidget->setCurrentWidget(ui->pageMoreTools);
    } else {
        // The page below is made ready before the slide starts, while the home page still covers
        // it.
        ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
        setStartupActive(true);
        ui->frmStartupContainer->showFunction(functionId);
    }
    m_nSpeed = 1;
    onPrivate_showMainWindow();
}

void MainWindow::onShowMainWindow() { onShowMainWindow(-1); }

// Moves the home page one step to the left and calls itself again after 20 ms, faster each time.
// At zoom 1, with no side panel and a right edge of 999, the steps are 1, 6 and 11 pixels, giving
// 998, 992 and 981. It ends when the remaining way is no longer than the step.
void MainWindow::onPrivate_showMainWindow()
{
    // Stops the chain of timers as soon as onHideMainWindow has turned the direction round.
    if (m_bHomeShown || !m_pStartupMain)
        return;
    QRect g = m_pStartupMain->geometry();
    const int w = m_pStartupMain->rightTipWidth();
    bool more = false;
    if (g.right() > m_nSpeed + w) {
        g.translate(-m_nSpeed, 0);
        more = true;
    } else {
        // The final place leaves just the side panel in view. A page 1200 wide with a panel of 200
        // goes to x = -1000, so its last 200 pixels lie at the window's left edge; without a panel
        // it is wholly outside.
        g.moveTopLeft(QPoint(w - g.width(), 0));
    }
    m_nSpeed = int(m_nSpeed + 5 * YvResourceMgr::getZoomDPI());
    m_pStartupMain->setGeometry(g);
    if (more)
        QTimer::singleShot(20, this, SLOT(onPrivate_showMainWindow()));
}

// Brings the home page back. The two HomeSlide values place it fully to the left first, without or
// with its side panel; any other value, such as -1, lets it start from where it stands.
void MainWindow::onHideMainWindow(int how)
{
    if (isSimpleUi()) {
        // No home page in the simple UI: back to the start frame.
        returnToStartFrame();
        return;
    }
    // Covers a call that comes before the start timer has created the page.
    onCreatTopWidget();
    if (!m_pStartupMain)
        return;
    // Set before the first step, since onPrivate_hideMainWindow returns without it; it also ends a
    // slide still running the other way.
    m_bHomeShown = true;
    m_nCurrentFunction = -1;
    updateTitle();
    setStartupActive(false);
    setBackupActive(false);

    const QRect c = centralWidget()->geometry();
    if (how == HomeSlide::WithoutRightTip) {
        m_pStartupMain->hideRightTip();
        m_pStartupMain->setGeometry(-c.width(), c.top(), c.width(), c.height());
    } else if (how == HomeSlide::WithRightTip) {
        m_pStartupMain->showRightTip();
        m_pStartupMain->setGeometry(-c.width(), c.top(), c.width() + m_pStartupMain->rightTipWidth(), c.height());
    }

    const double zoom = YvResourceMgr::getZoomDPI();
    const QRect g = m_pStartupMain->geometry();
    // Finds a starting speed that lasts for the whole way. A speed v that drops by 5 * zoom per
    // step covers about v * v / (10 * zoom) pixels, so v * v must reach 10 * distance * zoom. At
    // zoom 1 and 1000 pixels the limit is 10000, and the loop climbs from 44 in fours to 100. For
    // a page already in place it stops at 44.
    const qint64 limit = qint64(10.0 * double(-g.left()) * zoom);
    m_nSpeed = int(40 * zoom);
    do {
        m_nSpeed = int(m_nSpeed + 4 * zoom);
    } while (qint64(m_nSpeed) * m_nSpeed < limit);
    onPrivate_hideMainWindow();
}

void MainWindow::onHideMainWindow() { onHideMainWindow(-1); }

// Moves the home page one step to the right and calls itself again after 20 ms, slower each time.
void MainWindow::onPrivate_hideMainWindow()
{
    if (!m_bHomeShown || !m_pStartupMain)
        return;
    QRect g = m_pStartupMain->geometry();
    const int w = m_pStartupMain->rightTipWidth();
    const QRect c = centralWidget()->geometry();
    const int target = c.right() + w;
    const int right = g.left() - c.left() + target;
    bool more = false;
    // The panel width is on both sides, so this asks whether the way left is longer than the step.
    // With the page at -1000, the central widget at 0 and a speed of 100 it moves to -900, then by
    // 95 to -805.
    if (right < target - m_nSpeed) {
        g.translate(m_nSpeed, 0);
        more = true;
    } else {
        // The last step takes the central widget's rectangle as it is, so rounding in the steps
        // leaves no gap.
        g = c;
    }
    const double step = 5 * YvResourceMgr::getZoomDPI();
    m_nSpeed = int(m_nSpeed - step);
    // The speed never falls below one decrement. Without this floor it would reach zero or turn
    // negative, and the page would stop short or run back.
    if (step > m_nSpeed)
        m_nSpeed = int(step);
    m_pStartupMain->setGeometry(g);
    if (more)
        QTimer::singleShot(20, this, SLOT(onPrivate_hideMainWindow()));
}

void MainWindow::returnToStartFrame()
{
    setBackupActive(false);
    setStartupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    ui->frmStartupContainer->showFunction(FunctionId::Recover);
}

// Shared way back from the review page for three signals, which differ in mode and log line. It
// puts back the size limit that startReview turned off.
void MainWindow::rescan(int mode, const char *logLine)
{
    limitMaximum(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    setStartupActive(true);
    ui->frmStartupContainer->restartRecovery();
    ui->frmStartupContainer->setRescanMode(mode);
    Log("MainWindow", 1, "%s", logLine);
}

void MainWindow::onBackHome() { rescan(RescanMode::BackHome, "onBackHome, updateCurDevice() finish"); }

void MainWindow::onBackRescan() { rescan(RescanMode::Rescan, "onBackRescan, updateCurDevice() finish"); }

void MainWindow::onRootRescan() { rescan(RescanMode::RootRescan, "onRootRescan, updateCurDevice() finish"); }

void MainWindow::onBrokenRescan(QString name)
{
    limitMaximum(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    setStartupActive(true);
    ui->frmStartupContainer->brokenRescan(name);
}

void MainWindow::slLostAdb()
{
    limitMaximum(true);
    setStartupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    ui->frmStartupContainer->onBtnRootRetryClicked();
}

void MainWindow::slShowBrokenStart()
{
    setBackupActive(false);
    setStartupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    ui->frmStartupContainer->onLblPermissionBottomBrokenTipClicked();
}

// Hands the work from the start page to the backup page; onBackupAndRestoreBackClicked reverses
// this.
void MainWindow::slBackupOrRestore(int kind)
{
    setStartupActive(false);
    setBackupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageBackupAndRestore);
    ui->frmBackupAndRestoreContainer->init(kind);
}

void MainWindow::onBackupAndRestoreBackClicked()
{
    setBackupActive(false);
    setStartupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    ui->frmStartupContainer->onBtnBackupAndRestoreBackClicked();
}

void MainWindow::onBackupAndRestoreHomeClicked()
{
    setBackupActive(false);
    if (!isSimpleUi()) {
        // onHideMainWindow also marks the start page as idle, so this branch need not do it. The
        // simple UI goes on below and acts like the back button.
        onHideMainWindow(HomeSlide::WithoutRightTip);
        return;
    }
    setStartupActive(true);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverStartup);
    ui->frmStartupContainer->onBtnBackupAndRestoreBackClicked();
}

void MainWindow::slRestoreReviewBackup()
{
    limitMaximum(true);
    ui->stackedWidget->setCurrentWidget(ui->pageBackupAndRestore);
    // The start page needs no call here: startReview already marked it idle when the review began.
    // slBackToReview undoes this switch.
    setBackupActive(true);
    ui->frmBackupAndRestoreContainer->showPageBackupList(QString());
}

void MainWindow::slStartRestore(ThreadBackupAndRestore *worker)
{
    limitMaximum(true);
    ui->stackedWidget->setCurrentWidget(ui->pageBackupAndRestore);
    setBackupActive(true);
    ui->frmBackupAndRestoreContainer->prepareForRestore(worker);
}

void MainWindow::startReview(QSet<int> types, bool rooted, bool broken, QString name)
{
    limitMaximum(false);
    // The scan is started before the page is switched, so the review page comes up with it already
    // requested.
    ui->frmRecoverReviewContainer->startScan(types, rooted, broken, name);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverReview);
    setStartupActive(false);
}

void MainWindow::slStartRestoreReview(QString a, QString b, QString c, QSet<int> types)
{
    limitMaximum(false);
    ui->frmRecoverReviewContainer->startReviewBackup(a, b, c, types);
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverReview);
    setBackupActive(false);
}

void MainWindow::slBackToReview()
{
    limitMaximum(false);
    // No scan is started, so the review page returns as it was left.
    ui->stackedWidget->setCurrentWidget(ui->pageRecoverReview);
    setBackupActive(false);
}

void MainWindow::slUpdateTitle(int functionId)
{
    // An unchanged function is ignored, which spares the frame a needless title update.
    if (isSimpleUi() || functionId == m_nCurrentFunction)
        return;
    m_nCurrentFunction = functionId;
    updateTitle();
}

void MainWindow::showPreferenceDlg() { execPreferenceDialog(window()); }

// Leads home from the current page. Each page may refuse, and then the method returns before any
// page is switched or marked idle.
void MainWindow::onTitleButtonClicked()
{
    Log("MainWindow", 1, "Title Button Clicked");
    QWidget *page = ui->stackedWidget->currentWidget();
    if (page == ui->pageRecoverReview) {
        if (!ui->frmRecoverReviewContainer->confirmBackHome(true))
            return;
    } else if (page == ui->pageRecoverStartup) {
        if (!ui->frmStartupContainer->confirmGoHome())
            return;
        // Reached only after the start page has agreed to leave.
        DeviceManger::instance()->recreateThreads();
    } else if (page == ui->pageBackupAndRestore) {
        const int mode = ui->frmBackupAndRestoreContainer->currentMode();
        bool ok = ui->frmBackupAndRestoreContainer->promptBackHome();
        // A restore may have begun from the review page, so that page is sent home as well, but
        // only once the backup page has agreed.
        if (mode == BackupPageMode::Restore && ok)
            ok = ui->frmRecoverReviewContainer->confirmBackHome(false);
        if (!ok)
            return;
    } else {
        // The tools page ends here, so the title button has no effect on it.
        return;
    }
    setBackupActive(false);
    setStartupActive(false);
    // Only the review page runs with the size limit off, so the limit is put back when leaving it.
    if (page == ui->pageRecoverReview)
        limitMaximum(true);
    // With -1 the home page slides in from where the last slide left it and keeps its side panel
    // as it is. In the simple UI this call marks the start page as working again.
    onHideMainWindow(-1);
}

bool MainWindow::canClose()
{
    // The home page covers the others, so no page needs asking. Otherwise the current page
    // decides, and the tools page lets the window close.
    if (m_bHomeShown && !isSimpleUi())
        return true;
    QWidget *page = ui->stackedWidget->currentWidget();
    if (page == ui->pageRecoverReview)
        return ui->frmRecoverReviewContainer->confirmExit();
    if (page == ui->pageRecoverStartup)
        return ui->frmStartupContainer->confirmExit();
    if (page == ui->pageBackupAndRestore)
        return ui->frmBackupAndRestoreContainer->promptClose();
    return true;
}

void MainWindow::onFrameMoved(QMoveEvent *event)
{
    if (ui && ui->stackedWidget && ui->stackedWidget->currentWidget() == ui->pageRecoverReview)
        ui->frmRecoverReviewContainer->onMainWindowMoved(event);
}

void MainWindow::updateTitle()
{
    if (isSimpleUi() || !m_pFrame)
        return;
    // The test relies on the order of the FunctionId values: an id added between these two would
    // get a function title as well. Other values, such as the tools page, show the start title.
    if (m_nCurrentFunction >= FunctionId::Recover && m_nCurrentFunction <= FunctionId::BackupRestore)
        m_pFrame->updateTitleShow(true, titleText());
    else
        m_pFrame->updateTitleShow(false, UICommonUtils::instance()->mainWindowStartTitle());
}

QString MainWindow::titleText() const
{
    UICommonUtils *utils = UICommonUtils::instance();
    const QString brand = YvProductInfo::brand();
    // Depending on the brand, the function's title follows a translated name, the brand itself or
    // the start title; an unlisted brand shows it alone. Both values go into one arg call, so a
    // percent sign in the first is not taken for a placeholder.
    const QString f = utils->functionTitle(m_nCurrentFunction);
    const QString pattern = QStringLiteral("%1 - %2");
    if (brand == QLatin1String("Nordav"))
        return pattern.arg(tr("Strandix"), f);
    if (brand == QLatin1String("Velmira"))
        return pattern.arg(brand, f);
    if (brand == QLatin1String("Trivane"))
        return pattern.arg(utils->mainWindowStartTitle(), f);
    if (brand == QLatin1String("Dorvanti"))
        return pattern.arg(tr("Lunderra"), f);
    return f;
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // Qt passes a language change on to child widgets, so the pages renew their own texts; only
    // the menu action and the frame's title are left to do here.
    if (event->type() == QEvent::LanguageChange && ui) {
        ui->actionPreference->setText(tr("&Preferences..."));
        updateTitle();
    }
}

void MainWindow::onDataStatisticsReport()
{
    const QString url = ProductParams::statisticsUrl();
    if (url.isEmpty())
        return;
    DataCollect::setFilePath(YvResourceMgr::productDataDir());
    DataCollect::setReportURL(url);
    // Path and URL must be set before this commit. The entries below are added after it and so
    // wait for a later one, at the latest that of the destructor.
    DataCollect::commit();
    DataCollect::collectInfo(QStringLiteral("CodeVersion"), 1);
    DataCollect::collectInfo(QStringLiteral("mainwindow{start}"), 1);
    DataCollect::collectInfo(QStringLiteral("Run times"), 1);
    DataCollect::collectInfo(QStringLiteral("Product Version{%1}")
                                 .arg(UICommonUtils::instance()->productNativeName() + YvProductInfo::productVersion()),
                             1);
}

void MainWindow::onShowDetailDlg()
{
    DlgDetailInfo dialog(this);
    dialog.exec();
}
