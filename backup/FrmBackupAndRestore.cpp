/*
 * Drives the backup and restore page: it switches between the pages of stackedRight, follows the
 * phone through the signals of DeviceManger and owns the worker thread. setInWork(true) must come
 * before init, which clears the state of an earlier use and picks the first page from the kind of
 * job and the phone's last message. A running worker is ended through releaseWorker; promptClose
 * and promptBackHome ask first, with the worker paused. m_kind and m_restorePrepared steer where
 * Back leads. Animations and icons come in through the setters at the end and may be absent until
 * then.
 */
#include "backup/FrmBackupAndRestore.h"

#include "backup/DelegateBackup.h"
#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "device/HelpPages.h"
#include "device/frmConnectTips.h"
#include "platform/pellith/Log.h"
#include "platform/tessaron/Framework.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "platform/vantor/UniDevice.h"
#include "ui/UICommonUtils.h"
#include "ui_frmBackupAndRestore.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileInfo>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMovie>
#include <QTimer>

namespace {
const char *kLog = "frmbackupandrestore";

// Data types of the seven type boxes, in the order checkBox_0, 1, 2, 3, 4, 5, 7.
const int kBoxTypes[] = {0, 1, 3, 6, 8, 9, 10};
} // namespace

FrmBackupAndRestore::FrmBackupAndRestore(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmBackupAndRestore)
    , m_progressTimer(new QTimer(this))
    , m_rotationTimer(new QTimer)
{
    ui->setupUi(this);
    showUnsetConnectionHelpLinks(ui->lblConnectFailedOptionsFinal);
    ui->stackedBackupPix->setCurrentWidget(ui->pageBackupFinishedPix);
    ui->stackedRestorePix->setCurrentWidget(ui->pageRestoringGif);

    m_pConnectTips = new frmConnectTips(ui->frmNoDeviceTips2);
    connect(m_pConnectTips, &frmConnectTips::sgGuideFileTransfer, this, &FrmBackupAndRestore::slGuideFileTransfer);
    connect(m_pConnectTips, &frmConnectTips::sgGuideUSBDebugging, this, &FrmBackupAndRestore::slGuideUSBDebugging);
    connect(m_pConnectTips, &frmConnectTips::sgGuideInstallDriver, this, &FrmBackupAndRestore::slGuideInstallDriver);
    connect(m_pConnectTips, &frmConnectTips::sgMoreHelp, this, &FrmBackupAndRestore::slMoreHelp);

    connect(ui->lblConnectFailedOptions2, SIGNAL(linkActivated(const QString &)), this, SLOT(slGuideFileTransfer()));
    connect(ui->lblConnectFailedOptions3, SIGNAL(linkActivated(const QString &)), this, SLOT(slGuideUSBDebugging()));
    // One label carries several links: #1 opens the driver guide and any other link the general
    // help.
    connect(ui->lblConnectFailedOptionsFinal, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("#1"))
            slGuideInstallDriver();
        else
            slMoreHelp();
    });
    Framework::customizeWidgetStyle(ui->tableBackupList);
    Framework::customizeWidgetStyle(this);

    const bool velmira = YvProductInfo::brand() == QLatin1String("Velmira");
    const int widths[4] = {velmira ? 110 : 130, velmira ? 100 : 120, velmira ? 180 : 175, velmira ? 135 : 140};
    const double zoom = YvResourceMgr::getZoomDPI();
    // The zoomed widths are kept as well as set: 130 at a zoom of 1.5 becomes 195. Column 4, the
    // one with the delete button, gets no width here.
    for (int column = 0; column < 4; ++column) {
        m_columnWidths[column] = int(widths[column] * zoom);
        ui->tableBackupList->setColumnWidth(column, m_columnWidths[column]);
    }
    // The columns have to share the viewport's width, so eventFilter answers its resize events
    // with fitBackupColumns.
    ui->tableBackupList->viewport()->installEventFilter(this);

    connect(ui->btnLeftBack, SIGNAL(clicked()), this, SLOT(onBtnBackClicked()));
    connect(ui->btnHome, SIGNAL(clicked()), this, SLOT(onBtnHomeClicked()));
    connect(ui->btnStepChoseFileStart, SIGNAL(clicked()), this, SLOT(onBtnChoseFileStartClicked()));
    connect(ui->btnBackupCancel, SIGNAL(clicked()), this, SLOT(onBtnBackupCancelClicked()));
    connect(ui->btnBackupRetry, SIGNAL(clicked()), this, SLOT(onBtnBackupRetryClicked()));
    connect(ui->btnConnectingCancel, SIGNAL(clicked()), this, SLOT(onBtnConnectingCancelClicked()));
    connect(ui->btnConnectSucceedStart, SIGNAL(clicked()), this, SLOT(onBtnConnectSucceedStartClicked()));
    connect(ui->btnStartRestore, SIGNAL(clicked()), this, SLOT(onBtnStartRestoreClicked()));
    connect(ui->btnRetry, SIGNAL(clicked()), this, SLOT(onBtnRetryClicked()));
    connect(ui->btnBackupNow, SIGNAL(clicked()), this, SLOT(onBtnBackupNowClicked()));
    connect(ui->btnRestoreCancel, SIGNAL(clicked()), this, SLOT(onBtnRestoreCancelClicked()));
    connect(ui->btnRestoreRetry, SIGNAL(clicked()), this, SLOT(onBtnRestoreRetryClicked()));
    connect(ui->btnSelectManually, SIGNAL(clicked()), this, SLOT(onBtnSelectManuallyClicked()));
    connect(m_progressTimer, SIGNAL(timeout()), this, SLOT(slUpdatePgsProgress()));
    connect(ui->tableBackupList, SIGNAL(customContextMenuRequested(const QPoint &)), this,
            SLOT(slCustomContextMenuRequested(const QPoint &)));
    connect(ui->tableBackupList, &QTableWidget::doubleClicked, this, [this] { onBtnStartRestoreClicked(); });

    DeviceManger *manager = DeviceManger::instance();
    connect(manager, SIGNAL(updateDevice(int)), this, SLOT(onUpdateDevice(int)));
    connect(manager, SIGNAL(deviceConnected(UniDevice *)), this, SLOT(onDeviceConnected(UniDevice *)));
    connect(manager, SIGNAL(curDeviceDisconnect(QString)), this, SLOT(onDeviceDisconnect(const QString &)));
    connect(manager, SIGNAL(deviceEmpty()), this, SLOT(onShowNoDevice()));
    connect(manager, SIGNAL(driverState(int)), this, SLOT(onDriverChange(int)));

    ui->chkEncryptedBackup->setChecked(false);
    connectTypeCheckBoxes();
    ui->lblNoDeviceTips2->installEventFilter(this);
    m_pConnectTips->installEventFilter(this);
    updateListLinkText();
    ui->tableBackupList->verticalHeader()->setProperty("customHeight", true);
    ui->tableBackupList->verticalHeader()->setStyleSheet(QStringLiteral("/* */"));
    // A view does not take ownership of its delegate, so the page is made its parent.
    auto *sizeDelegate = new DelegateBackup(this);
    connect(sizeDelegate, &DelegateBackup::sgDeleteClicked, this, &FrmBackupAndRestore::onTableWidgetBtnDeleteClicked);
    ui->tableBackupList->setItemDelegateForColumn(4, sizeDelegate);
    ui->tableBackupList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_contextMenu = new QMenu(ui->tableBackupList);
    QAction *remove = new QAction(tr("Delete"), m_contextMenu);
    connect(remove, SIGNAL(triggered()), this, SLOT(slDeleteSelectedFile()));
    m_contextMenu->addAction(remove);
    QAction *open = new QAction(tr("Open Flolder Location"), m_contextMenu);
    connect(open, SIGNAL(triggered()), this, SLOT(slOpenSelectedFile()));
    m_contextMenu->addAction(open);
    // A QLabel has no clicked signal, so eventFilter turns a mouse release on these three into
    // onListLinkReleased.
    for (QLabel *link : {ui->lblStepConnectBottom, ui->lblConnectFailedBottom, ui->lblStepChoseFileBottom})
        link->installEventFilter(this);
    for (QLabel *scaled : {ui->lblBackupGif, ui->lblRestoreGif, ui->lblConnectingImage})
        scaled->setScaledContents(true);
}

FrmBackupAndRestore::~FrmBackupAndRestore()
{
    // The movies have no parent, so the page must delete them; a null entry is one whose setter
    // never ran.
    for (QMovie *movie : {m_backupMovie, m_restoreMovie, m_connectingMovie, m_tipsMovie, m_backupFinishedMovie,
                          m_restoreFinishedMovie}) {
        if (!movie)
            continue;
        movie->stop();
        movie->deleteLater();
    }
    // This waits for the thread, so no run can still be using the page or the data released next.
    releaseWorker();
    releaseOwnBackupData();
    m_rotationTimer->stop();
    m_rotationTimer->deleteLater();
    m_progressTimer->stop();
    m_progressTimer->deleteLater();
    for (QTimer *check : {m_pTimerNoAdb, m_pTimerAdbInvalid, m_pTimerUsbMode, m_pTimerStorage})
        if (check)
            check->deleteLater();
    delete ui;
}

// While this is false, init, Back, showChooseFile, showConnectSucceed and the icon animation do
// nothing, so it has to be set before init.
void FrmBackupAndRestore::setInWork(bool inWork) { m_active = inWork; }

// A prepared restore outranks m_mode: the caller gets 2 as long as it waits, whatever m_mode
// holds.
int FrmBackupAndRestore::currentMode() const { return m_restorePrepared ? 2 : m_mode; }

// ---- init and page switches -------------------------------------------

void FrmBackupAndRestore::setTypeIcons()
{
    // Loads the icons once: an icon on checkBox_0 stands for all seven, and an empty pattern means
    // none was given yet.
    if (!ui->checkBox_0->icon().isNull() || m_checkBoxIcon.isEmpty())
        return;
    const int side = int(15 * YvResourceMgr::getZoomDPI());
    QCheckBox *boxes[] = {ui->checkBox_0, ui->checkBox_1, ui->checkBox_2, ui->checkBox_3,
                          ui->checkBox_4, ui->checkBox_5, ui->checkBox_7};
    for (int i = 0; i < 7; ++i) {
        // The number in the file name is the data type, not the box: the last box, checkBox_7,
        // takes the picture for type 10. The pattern is copied because replace changes a string in
        // place.
        const QPixmap picture(QString(m_checkBoxIcon).replace(QLatin1String("%1"), QString::number(kBoxTypes[i])));
        boxes[i]->setIcon(picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        boxes[i]->setIconSize(QSize(side, side));
    }
}

void FrmBackupAndRestore::init(int kind)
{
    if (!m_active)
        return;
    Log(kLog, 1, "init, current type is %d", kind);
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    ui->chkEncryptedBackup->setChecked(false);
    ui->pgsBackup->setValue(0);
    ui->pgsRestore->setValue(0);
    setTypeIcons();
    m_kind = kind;
    // The page object is reused, so the flags of an earlier run are dropped here. A leftover
    // m_restorePrepared, for one, would make Back and the prompts treat a new backup as a restore.
    m_restorePrepared = false;
    m_cancelledBeforeStart = false;
    m_pausedByPage = false;
    m_restoreFolder.clear();
    m_restoreTypes.clear();
    m_startingDevice = false;
    m_authRestartTried = false;
    m_workingSerial.clear();
    m_phoneCameBack = false;
    m_adbStopped = false;
    // A permission check nobody asked for (a phone back within the
    // manager's grace) must not start a run of an earlier use.
    m_deviceStarted = false;
    m_mode = BackupPageMode::Idle;
    releaseWorker();
    releaseOwnBackupData(); // after the worker that may read it
    checkAllTypes();
    // A restore starts from the list of backups, so it needs no phone yet.
    if (kind == BackupRestoreKind::DataRestore || kind == BackupRestoreKind::OneClickRestore) {
        showPageBackupList(QString());
        return;
    }
    if (kind == BackupRestoreKind::OneClickBackup)
        showPageBackup();
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    showConnecting();
    const int message = phone->curMessage();
    // For these three messages adb is restarted and the phone's state is refreshed, instead of
    // acting on the old message.
    if (message == DeviceMessage::UsbDebuggingUnauthorisedAgain || message == DeviceMessage::Reconnect
        || message == DeviceMessage::SocketError) {
        DeviceManger::instance()->restartAdb();
        DeviceManger::instance()->refreshAdbState(phone);
    } else if (message == DeviceMessage::DriverMissing || message == DeviceMessage::DriverInstallFailed) {
        // A phone that was waiting for its driver before the page opened.
        onDriverChange(message);
    } else {
        // Replays the last message through the slot of the updateDevice signal, so a phone that
        // connected before the page opened takes the same path as one that reports now.
        onUpdateDevice(message);
    }
}

// The connecting rows back at their start: only the first, with its busy icon.
void FrmBackupAndRestore::resetConnectingRows()
{
    ui->pgsConnecting->setValue(0);
    ui->lblConnectingPrompt1Icon->show();
    ui->lblConnectingPrompt1IconFailed->hide();
    ui->lblConnectingPrompt1IconSucceeded->hide();
    ui->frmConnectingPrompt2->hide();
    ui->frmConnectingPrompt3->hide();
}

void FrmBackupAndRestore::showConnecting()
{
    resetConnectingRows();
    // Back and Home are locked while the phone connects; showChooseFile, showConnectSucceed and
    // showPageBackupList unlock them.
    ui->btnHome->setEnabled(false);
    ui->btnLeftBack->setEnabled(false);
    if (m_connectingMovie && m_connectingMovie->state() != QMovie::Running)
        m_connectingMovie->start();
    startRotatingPix(ui->lblConnectingPrompt1Icon);
    ui->stackedRight->setCurrentWidget(ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnecting);
}

void FrmBackupAndRestore::showChooseFile()
{
    if (!m_active)
        return;
    Log(kLog, 1, "show choose file");
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    // A one click backup offers no choice: it goes on as if Start were pressed, with the boxes
    // that init ticked.
    if (m_kind == BackupRestoreKind::OneClickBackup) {
        onBtnChoseFileStartClicked();
        return;
    }
    ui->stackedRight->setCurrentWidget(ui->pageStepChooseFile);
}

void FrmBackupAndRestore::showConnectSucceed()
{
    if (!m_active)
        return;
    Log(kLog, 1, "show connect succeed");
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    // Without a phone that is ready there is nothing to announce, so the current page stays in
    // front.
    if (!phone || phone->status() != DEV_STATUS::Ready)
        return;
    // The name belongs to the device, so it is shown as plain text; QLabel would otherwise guess
    // the format and could render markup in it.
    ui->lblConnectSucceedDevice->setTextFormat(Qt::PlainText);
    ui->lblConnectSucceedDevice->setText(tr("%1 connected.").arg(DeviceManger::deviceDisplayName(phone)));
    ui->stackedRight->setCurrentWidget(ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnectSucceed);
}

void FrmBackupAndRestore::showPageBackup()
{
    Log(kLog, 1, "show page backup");
    // The steps start in line with the three rows below: -1 for the first, shown as busy, and -2
    // for the two that are still hidden.
    m_backupSteps[0] = -1;
    m_backupSteps[1] = m_backupSteps[2] = -2;
    ui->btnHome->setEnabled(false);
    ui->btnLeftBack->setEnabled(false);
    if (m_connectingMovie && m_connectingMovie->state() == QMovie::Running)
        m_connectingMovie->stop();
    if (m_backupMovie && m_backupMovie->state() != QMovie::Running)
        m_backupMovie->start();
    ui->stackedBackupTimelyUpdate->setCurrentWidget(ui->pageBackingup);
    ui->stackedBackupPix->setCurrentWidget(ui->pageBackingupGif);
    ui->lblBackupOneText->setText(tr("Preparing data"));
    startRotatingPix(ui->lblOneBackingup);
    ui->pgsBackup->setRange(0, 100);
    // The rows are put back one by one because an earlier run may have left them marked as failed
    // or done.
    ui->lblBackupOneFailed->hide();
    ui->lblBackupOneSucceed->hide();
    ui->lblOneBackingup->show();
    ui->lblBackupOneText->show();
    for (QLabel *l : {ui->lblBackupTwoSucceed, ui->lblBackupTwoText, ui->lblBackupThreeSucceed, ui->lblBackupThreeText})
        l->hide();
    ui->btnBackupCancel->show();
    ui->btnBackupRetry->hide();
    ui->stackedRight->setCurrentWidget(ui->pageBackup);
}

void FrmBackupAndRestore::showPageRestore()
{
    Log(kLog, 1, "show page restore");
    m_restoreSteps[0] = -1;
    m_restoreSteps[1] = m_restoreSteps[2] = -2;
    ui->btnHome->setEnabled(false);
    ui->btnLeftBack->setEnabled(false);
    if (m_connectingMovie && m_connectingMovie->state() == QMovie::Running)
        m_connectingMovie->stop();
    if (m_restoreMovie && m_restoreMovie->state() != QMovie::Running)
        m_restoreMovie->start();
    ui->lblRestoreOneText->setText(tr("Checking files"));
    startRotatingPix(ui->lblOneRestoring);
    ui->pgsRestore->setRange(0, 100);
    ui->pgsRestore->setValue(0);
    ui->stackedRestoreTimelyUpdate->setCurrentWidget(ui->pageRestoring);
    ui->stackedRestorePix->setCurrentWidget(ui->pageRestoringGif);
    ui->lblRestoreOneFailed->hide();
    ui->lblRestoreOneSucceed->hide();
    ui->lblOneRestoring->show();
    ui->lblRestoreOneText->show();
    for (QLabel *l : {ui->lblRestoreTwoText, ui->lblRestoreTwoSucceed, ui->lblRestoreTwoFailed, ui->lblRestoreThreeText,
                      ui->lblRestoreThreeSucceed, ui->lblRestoreThreeFailed})
        l->hide();
    ui->btnRestoreCancel->show();
    ui->btnRestoreRetry->hide();
    ui->stackedRight->setCurrentWidget(ui->pageRestore);
}

void FrmBackupAndRestore::showPageBackupList(const QString &folderToSelect)
{
    Log(kLog, 1, "show page backup list");
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    ui->stackedRight->setCurrentWidget(ui->pageBackupList);
    // The table is filled before m_entries is read, because an empty list swaps the headline and
    // the restore button for a hint and the Backup Now button.
    fillBackupTable(folderToSelect);
    const bool empty = m_entries.isEmpty();
    ui->lblBackupListTop->setVisible(!empty);
    ui->lblNoBackupFileText->setVisible(empty);
    ui->btnBackupNow->setVisible(empty);
    ui->btnStartRestore->setVisible(!empty);
    // When the fill left nothing selected the first row is taken, so the restore button has a row
    // to work on.
    if (!empty && ui->tableBackupList->selectedItems().isEmpty())
        ui->tableBackupList->selectRow(0);
}

// ---- the worker --------------------------------------------------------

void FrmBackupAndRestore::releaseWorker()
{
    if (!m_worker)
        return;
    ThreadBackupAndRestore *worker = m_worker;
    // The member is cleared and the signals are cut before the wait, so nothing on the page takes
    // the ending run for the current one.
    m_worker = nullptr;
    worker->disconnect(this);
    if (worker->isRunning()) {
        worker->pause(false); // a paused worker sleeps without looking at the cancel flag
        worker->cancel();
    }
    // Blocks the caller until the thread's run has returned, and returns at once when it already
    // has. Deleting a QThread that still runs would abort the program.
    worker->wait();
    worker->deleteLater();
}

// ---- Back, Home, prompts ------------------------------------------------

void FrmBackupAndRestore::onBtnBackClicked()
{
    if (!m_active)
        return;
    Log(kLog, 1, "back clicked");
    // A prepared restore counts as the restore page even while another page is in front. A data
    // restore hands over through sgBackToReview, a one click restore returns to the backup list;
    // neither emits sgBtnBackClicked.
    if (ui->stackedRight->currentWidget() == ui->pageRestore || m_restorePrepared) {
        m_restorePrepared = false;
        if (m_kind == BackupRestoreKind::DataRestore) {
            // The worker is ended before the signal goes out, so the receiver does not meet a
            // restore that is still running.
            releaseWorker();
            emit sgBackToReview();
            stopTipsMovie();
            ui->pgsRestore->setValue(ui->pgsRestore->minimum());
        } else if (m_kind == BackupRestoreKind::OneClickRestore) {
            showPageBackupList(QString());
        }
        return;
    }
    emit sgBtnBackClicked();
    stopTipsMovie();
}

void FrmBackupAndRestore::onBtnHomeClicked()
{
    Log(kLog, 1, "home clicked");
    if (ui->stackedRight->currentWidget() == ui->pageRestore || m_restorePrepared) {
        releaseWorker();
        m_restorePrepared = false;
        ui->pgsRestore->setValue(0);
    }
    stopTipsMovie();
    emit sgBtnHomeClicked();
}

// Callers compare the answer with Yes, so any other way of closing the box counts as no.
int FrmBackupAndRestore::askQuestion(const QString &question, int defaultButton)
{
    return YvMessageBox::question(window(), UICommonUtils::instance()->productName(), question,
                                  QDialogButtonBox::Yes | QDialogButtonBox::No, defaultButton, QDialogButtonBox::Cancel,
                                  false);
}

// Asks about the worker with it paused for as long as the question is open.
bool FrmBackupAndRestore::askAboutWorker(const QString &question, int defaultButton)
{
    // Kept locally because the question runs its own event loop, and m_worker may be released or
    // replaced while it is open. After that the old pointer may only be compared, not used, so the
    // run is resumed just when it is still the current one.
    ThreadBackupAndRestore *worker = m_worker;
    m_pausedByPage = true;
    if (worker)
        worker->pause(true);
    const bool yes = askQuestion(question, defaultButton) == QDialogButtonBox::Yes;
    m_pausedByPage = false;
    // The run is resumed after a Yes as well; ending it is up to the caller.
    if (worker && worker == m_worker)
        worker->pause(false);
    return yes;
}

// True means the window may close. The order of the tests matters: the page for choosing files has
// its own question, then comes a running worker, then a backup page without one.
bool FrmBackupAndRestore::promptClose()
{
    Log(kLog, 1, "prompt close");
    QWidget *page = ui->stackedRight->currentWidget();
    const bool running = m_worker && m_worker->isRunning();
    const bool backupCase = m_mode == BackupPageMode::Backup && page == ui->pageBackup;
    const bool restoreCase = (m_mode == BackupPageMode::Restore && page == ui->pageRestore) || m_restorePrepared;
    if (page == ui->pageStepChooseFile)
        return askQuestion(tr("Are you sure to exit? If you exit, all previous operations will not be saved and you "
                              "will need to start from the beginning for the next time."),
                           QDialogButtonBox::Yes)
            == QDialogButtonBox::Yes;
    const QString backupQuestion
        = tr("The device is performing a backup operation. Are you sure to cancel the process?");
    const QString restoreQuestion
        = tr("The device is performing a restore operation. Are you sure to cancel the process?");
    if (running) {
        // A run that fits neither case refuses the close without asking.
        if (!backupCase && !restoreCase)
            return false;
        if (!askAboutWorker(backupCase ? backupQuestion : restoreQuestion, QDialogButtonBox::No))
            return false;
        releaseWorker();
        return true;
    }
    // No thread runs here, but the page still shows a backup, so the user is asked; askAboutWorker
    // copes with a null worker.
    if (page == ui->pageBackup)
        return askAboutWorker(backupQuestion, QDialogButtonBox::No);
    return true;
}

// Works like promptClose with one more case: a worker that has ended but was not released still
// brings up the restore question. With no worker, and away from the backup and file pages, it
// agrees silently.
bool FrmBackupAndRestore::promptBackHome()
{
    QWidget *page = ui->stackedRight->currentWidget();
    const bool running = m_worker && m_worker->isRunning();
    const bool backupCase = m_mode == BackupPageMode::Backup && page == ui->pageBackup;
    const bool restoreCase = (m_mode == BackupPageMode::Restore && page == ui->pageRestore) || m_restorePrepared;
    if (page == ui->pageStepChooseFile)
        return askQuestion(tr("Are you sure to go back to the main interface? If so, all previous operations will not "
                              "be saved and you will need to start from the beginning next time."),
                           QDialogButtonBox::Yes)
            == QDialogButtonBox::Yes;
    const QString backupQuestion
        = tr("The device is creating a backup. Are you sure to cancel the process and return to the main interface?");
    const QString restoreQuestion
        = tr("The device is restoring files. Are you sure to cancel the process and return to the main interface?");
    QString question;
    if (running) {
        if (!backupCase && !restoreCase)
            return false;
        question = backupCase ? backupQuestion : restoreQuestion;
    } else if (page == ui->pageBackup) {
        question = backupQuestion;
    } else if (m_worker) {
        question = restoreQuestion;
    } else {
        return true;
    }
    if (!askAboutWorker(question, QDialogButtonBox::No))
        return false;
    // Stopped first, so no tick of slUpdatePgsProgress follows once m_worker is null.
    m_progressTimer->stop();
    releaseWorker();
    return true;
}

// ---- links, tips pop-up, rotating icons ---------------------------------

void FrmBackupAndRestore::onListLinkReleased()
{
    releaseWorker();
    // The link is offered during a backup too. Both backup kinds turn into a data restore here,
    // because Back and the page switches go by m_kind from the list onwards.
    if (m_kind == BackupRestoreKind::DataBackup || m_kind == BackupRestoreKind::OneClickBackup)
        m_kind = BackupRestoreKind::DataRestore;
    m_restorePrepared = false;
    showPageBackupList(QString());
}

void FrmBackupAndRestore::stopTipsMovie()
{
    if (m_tipsMovie && m_tipsMovie->state() == QMovie::Running)
        m_tipsMovie->stop();
}

// Resizes and link releases still go on to the normal handling, while the hover events handled
// below are used up by returning true.
bool FrmBackupAndRestore::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && watched == ui->tableBackupList->viewport())
        fitBackupColumns();
    if (type == QEvent::MouseButtonRelease
        && (watched == ui->lblStepConnectBottom || watched == ui->lblConnectFailedBottom
            || watched == ui->lblStepChoseFileBottom)) {
        onListLinkReleased();
        return QFrame::eventFilter(watched, event);
    }
    QWidget *tips = m_pConnectTips;
    if (watched == ui->lblNoDeviceTips2 || watched == tips) {
        // Enter counts only on the label, but Leave on the label or the pop-up, since the mouse
        // may go away from either.
        if (type == QEvent::Enter && watched == ui->lblNoDeviceTips2) {
            onTipsHover(true);
            return true;
        }
        if (type == QEvent::Leave) {
            onTipsHover(false);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void FrmBackupAndRestore::onTipsHover(bool entered)
{
    QWidget *tips = m_pConnectTips;
    if (entered && tips->isHidden()) {
        // The mouse is looked at again after half a second, so one that just passes over the label
        // does not raise the pop-up.
        QTimer::singleShot(500, this, [this] {
            if (!ui->lblNoDeviceTips2->underMouse())
                return;
            m_pConnectTips->showUnder(ui->lblNoDeviceTips2);
        });
    } else if (!entered && tips->isVisible()) {
        // The second gives the mouse time to move from the label onto the pop-up, which hides only
        // if the mouse is over neither by then.
        QTimer::singleShot(1000, this, [this, tips] {
            if (!ui->lblNoDeviceTips2->underMouse() && !tips->underMouse())
                tips->hide();
        });
    }
}

void FrmBackupAndRestore::startRotatingPix(QLabel *label)
{
    // One timer serves all labels and starts with the first; at 100 ms a step, ten frames make a
    // turn in one second.
    if (m_rotating.isEmpty())
        m_rotationTimer->start(100);
    if (m_rotating.contains(label))
        return;
    m_rotating.insert(label, 0);
    // Disconnecting first keeps a single connection. With two, each tick would move every icon by
    // two frames.
    disconnect(m_rotationTimer, &QTimer::timeout, this, &FrmBackupAndRestore::onUpdateRotatingPix);
    connect(m_rotationTimer, &QTimer::timeout, this, &FrmBackupAndRestore::onUpdateRotatingPix);
}

void FrmBackupAndRestore::stopRotatingPix(QLabel *label)
{
    m_rotating.remove(label);
    if (m_rotating.isEmpty())
        m_rotationTimer->stop();
}

void FrmBackupAndRestore::onUpdateRotatingPix()
{
    // The timer keeps ticking while the page is out of use; the icons just hold their frame.
    if (!m_active)
        return;
    if (m_rotating.isEmpty()) {
        m_rotationTimer->stop();
        return;
    }
    for (auto it = m_rotating.begin(); it != m_rotating.end(); ++it) {
        QLabel *label = it.key();
        if (!label->hasScaledContents())
            label->setScaledContents(true);
        // A label enters with 0, so its first tick shows frame 1, and after 9 the count wraps to
        // 0.
        it.value() = (it.value() + 1) % 10;
        // Until setRotatingMovie has supplied frames the label keeps its picture.
        if (m_rotationFrames.size() > it.value())
            label->setPixmap(m_rotationFrames.at(it.value()));
    }
}

// ---- type boxes ---------------------------------------------------------

void FrmBackupAndRestore::connectTypeCheckBoxes()
{
    // clicked comes from the user and not from setChecked, so a handler may tick other boxes
    // without starting their handlers.
    connect(ui->checkBoxAll, SIGNAL(clicked()), this, SLOT(onChkAllStateChanged()));
    connect(ui->checkBoxMessage, SIGNAL(clicked()), this, SLOT(onChkMessageStateChanged()));
    for (QCheckBox *box : {ui->checkBox_0, ui->checkBox_1, ui->checkBox_2})
        connect(box, SIGNAL(clicked()), this, SLOT(onChkMessageItemStateChanged()));
    connect(ui->checkBoxMedia, SIGNAL(clicked()), this, SLOT(onChkMediaStateChanged()));
    for (QCheckBox *box : {ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_7})
        connect(box, SIGNAL(clicked()), this, SLOT(onChkMediaItemStateChanged()));
}

void FrmBackupAndRestore::checkAllTypes()
{
    // Group boxes and items are all set by hand, as setChecked does not run the click handlers
    // that link them.
    for (QCheckBox *box : {ui->checkBoxAll, ui->checkBoxMessage, ui->checkBox_0, ui->checkBox_1, ui->checkBox_2,
                           ui->checkBoxMedia, ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_7})
        box->setChecked(true);
}

// ---- texts ---------------------------------------------------------------

void FrmBackupAndRestore::updateListLinkText()
{
    for (QLabel *link : {ui->lblStepConnectBottom, ui->lblConnectFailedBottom, ui->lblStepChoseFileBottom})
        link->setText(tr("To view the previous backup files>>"));
    if (UniDevice *phone = DeviceManger::instance()->currentDevice()) {
        ui->lblConnectSucceedDevice->setTextFormat(Qt::PlainText);
        ui->lblConnectSucceedDevice->setText(tr("%1 connected.").arg(DeviceManger::deviceDisplayName(phone)));
    }
}

void FrmBackupAndRestore::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi puts the form's own texts back, so the texts set at run time have to
        // follow it.
        ui->retranslateUi(this);
        showUnsetConnectionHelpLinks(ui->lblConnectFailedOptionsFinal);
        updateListLinkText();
    } else if (event->type() == QEvent::StyleChange) {
        updateListLinkText();
    }
}

// ---- style properties ------------------------------------------------------

QString FrmBackupAndRestore::hiDpiPath(const QString &path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (qApp->devicePixelRatio() > 1.0 && dot >= 0) {
        const QString twin = path.left(dot) + QStringLiteral("@2x") + path.mid(dot);
        if (QFileInfo::exists(twin))
            return twin;
    }
    return path;
}

void FrmBackupAndRestore::setMovie(QMovie *&movie, const QString &path, QLabel *label, bool start)
{
    // The first path wins: the member is passed by reference and filled once, and later calls
    // leave the existing movie alone.
    if (movie)
        return;
    movie = new QMovie(hiDpiPath(path));
    if (label)
        label->setMovie(movie);
    if (start)
        movie->start();
}

// This movie, like the two finished ones, is only created here; it gets no label and does not
// start.
void FrmBackupAndRestore::setTipsGIF(const QString &path) { setMovie(m_tipsMovie, path, nullptr, false); }
void FrmBackupAndRestore::setLabelBackupGif(const QString &path)
{
    setMovie(m_backupMovie, path, ui->lblBackupGif, true);
}
void FrmBackupAndRestore::setLabelRestoreGif(const QString &path)
{
    setMovie(m_restoreMovie, path, ui->lblRestoreGif, true);
}
void FrmBackupAndRestore::setLabelConnectingGif(const QString &path)
{
    setMovie(m_connectingMovie, path, ui->lblConnectingImage, true);
}
void FrmBackupAndRestore::setBackupFinishedGif(const QString &path)
{
    setMovie(m_backupFinishedMovie, path, nullptr, false);
}
void FrmBackupAndRestore::setRestoreFinishedGif(const QString &path)
{
    setMovie(m_restoreFinishedMovie, path, nullptr, false);
}

void FrmBackupAndRestore::setRotatingMovie(const QString &pattern)
{
    m_rotationFrames.clear();
    // The files count from 1 to 10 but the list from 0, so frame 0 is file 1.
    for (int i = 1; i <= 10; ++i)
        m_rotationFrames << QPixmap(QString(pattern).replace(QLatin1String("%1"), QString::number(i)));
}

void FrmBackupAndRestore::setAlternatingRowColors(const QString &text)
{
    bool ok = false;
    // Only a text that reads as the number 1 turns this on; the word true, for example, does not
    // parse and gives false.
    m_alternatingRows = text.toInt(&ok) == 1 && ok;
}

void FrmBackupAndRestore::setMsgBoxIcon(const QString &path) { m_msgBoxIcon = hiDpiPath(path); }

void FrmBackupAndRestore::setMsgBoxIconWidth(int width)
{
    // Scaled and cut to whole pixels: 50 at a zoom of 1.25 gives 62.
    m_msgBoxIconWidth = int(width * YvResourceMgr::getZoomDPI());
}

void FrmBackupAndRestore::setMsgBoxIconHeight(int height)
{
    m_msgBoxIconHeight = int(height * YvResourceMgr::getZoomDPI());
}
