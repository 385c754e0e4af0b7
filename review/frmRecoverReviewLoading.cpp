// The review page: starting a scan or a backup review, the loading strip
// with its progress, elapsed time, pause, resume and stop, and the end of
// loading.
#include "review/DlgNoRootTip.h"
#include "review/frmRecoverReview.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ThreadLoadData.h"
#include "ui_frmRecoverReview.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "gendra/DataCollect.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui/UICommonUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QRandomGenerator>
#include <QStorageInfo>
#include <QTimer>

// Starts a phone scan or the reading of a backup and follows it to its end. Both starts reset the
// page's flags, stop earlier workers before the result they fill is replaced, and build the tree
// before the new worker runs; a scan without a phone ends in the loss notice instead. The worker's
// signals lead to onThreadLoadDataStarted(), which locks the page, and onThreadLoadDataFinished(),
// which unlocks it. Between them a timer polls progress and refreshes the views, and startTime is
// moved so that pauses do not count as elapsed time.
void frmRecoverReview::startScan(const QSet<int> &types, bool isRooted, bool broken, const QString &key)
{
    DataCollect::collectInfo(QStringLiteral("Crash place{device scan}"), 1);
    ensurePolished();
    rooted = isRooted;
    selectFirstType = true;
    mode = broken ? 1 : 0;
    ui->btnRecover->show();
    ui->btnDeepScan->hide();
    ui->frmRestore->hide();
    deepScanRequested = false;
    rescanAfterConflict = false;
    iconDelegate->clearBackupSource();
    brokenKey = broken ? key : QString();
    ui->frmTop->show();
    backupName.clear();
    backupFolder.clear();
    backupPassword.clear();
    ui->lblBackupFileName->setText(QString());
    ui->lblBackupFileName->setToolTip(QString());
    chosenTypes = types;
    // UniqueConnection keeps a second scan from the same page from having each signal handled
    // twice.
    connect(DeviceManger::instance(), SIGNAL(curDeviceDisconnect(QString)), this, SLOT(onDeviceDisconnected(QString)),
            Qt::UniqueConnection);
    connect(DeviceManger::instance(), SIGNAL(updateDevice(int)), this, SLOT(onUpdateDevice(int)), Qt::UniqueConnection);
    adbLost = false;

    // A review may start while the last one still loads or holds records:
    // its workers stop first, and a fresh result replaces a used one.
    stopLoadWorker();
    releaseBackupThread();
    if (!backupIsEmpty())
        replaceBackup();

    prepareTableModels();
    // Needed before CPhoneBackup is made below, which is given the folder.
    makeCacheFolder();
    reviewActive = true;
    tickCount = 0;
    phoneLost = false;
    recoveryStarted = false;
    leaving = false;
    startTime = QTime::currentTime();
    m_userPaused = false;

    device = DeviceManger::instance()->currentDevice();
    auto *phone = dynamic_cast<AdDevice *>(device);
    if (!phone) {
        // The phone went between the scan request and now.
        Log("FrmReview", 1, "scan asked without a phone");
        device = nullptr;
        serial.clear();
        buildTree();
        phoneLost = true;
        // Nothing loads: no loading strip with buttons that would do nothing.
        ui->frmTop->hide();
        // reviewActive is already set above; without it onShowDeviceDisconect() would return
        // without telling the user.
        slDeviceOff();
        return;
    }
    serial = phone->getSerialNum();

    loadThread = new ThreadLoadData(this);
    loadThread->setPRBackup(backup);
    // Deleted only now that stopLoadWorker() has ended the worker that was using it.
    delete phoneBackup;
    phoneBackup = new CPhoneBackup(device, cacheFolder);
    if (rooted)
        phoneBackup->setGotRootPrivilege(true);
    updateDeviceInfo();
    // The worker gets all its inputs and connections before start(), since it may run at once.
    loadThread->setPhoneBackup(phoneBackup, chosenTypes);
    loadThread->setCollectFlag(broken);
    connectLoadWorker(loadThread);
    // The tree is built before the worker runs: a fast scan may otherwise
    // fill the first type before the tree's root is made current, and the
    // root would then hide it.
    buildTree();
    focusFirstTreeItem();
    tickTimer->start();
    loadThread->start(QThread::InheritPriority);
}

// Reads a backup folder instead of a phone: device, serial and brokenKey are emptied, the Restore
// strip replaces the Recover button, and the result is replaced even if it holds no records.
void frmRecoverReview::startReviewBackup(const QString &folder, const QString &name, const QString &password,
                                         const QSet<int> &types)
{
    DataCollect::collectInfo(QStringLiteral("Crash place{device scan}"), 1);
    ensurePolished();
    selectFirstType = true;
    mode = 2;
    backupName = name;
    backupFolder = folder;
    backupPassword = password;
    device = nullptr;
    serial.clear();
    brokenKey.clear();
    ui->btnRecover->hide();
    ui->btnDeepScan->hide();
    ui->frmRestore->show();
    deepScanRequested = false;
    rescanAfterConflict = false;
    adbLost = false;

    // "/home/u/backup1" gives "backup1". Without a separator lastIndexOf() returns -1, so mid(0)
    // keeps the whole text.
    const QString shortName = folder.mid(folder.lastIndexOf(QDir::separator()) + 1);
    // A folder name that looks like markup is shown as it is written.
    ui->lblBackupFileName->setTextFormat(Qt::PlainText);
    // Names wider than 240 pixels lose their middle here; the tool tip has the full name.
    ui->lblBackupFileName->setText(
        tr("Backup Name: %1").arg(ui->lblBackupFileName->fontMetrics().elidedText(shortName, Qt::ElideMiddle, 240)));
    ui->lblBackupFileName->setToolTip(Utils::plainToolTip(tr("Backup Name: %1").arg(shortName)));
    iconDelegate->setBackupSource(folder, password);
    ui->frmTop->show();
    ui->pgsTopLoadingProgress->setRange(0, 100);
    chosenTypes = types;
    updateDeviceInfo();
    connect(DeviceManger::instance(), SIGNAL(curDeviceDisconnect(QString)), this, SLOT(onDeviceDisconnected(QString)),
            Qt::UniqueConnection);
    // adb messages do not matter to a backup, and a scan before this one may have left the
    // connection in place.
    disconnect(DeviceManger::instance(), SIGNAL(updateDevice(int)), this, SLOT(onUpdateDevice(int)));
    prepareTableModels();
    reviewActive = true;
    tickCount = 0;
    phoneLost = false;
    recoveryStarted = false;
    leaving = false;
    startTime = QTime::currentTime();
    m_userPaused = false;

    // Whatever fills the old result stops before the result goes.
    stopLoadWorker();
    releaseBackupThread();
    replaceBackup();
    ui->pgsTopLoadingProgress->setValue(0);

    backupThread = new ThreadBackupAndRestore;
    backupThread->setMode(2);
    backupThread->setBackupPath(folder);
    backupThread->setTypes(types);
    backupThread->setPassword(password);
    // Handed over after replaceBackup(), so that the worker fills the new result and not the
    // released one.
    backupThread->setBackupData(backup);
    connectLoadWorker(backupThread);
    buildTree();
    focusFirstTreeItem();
    tickTimer->start();
    backupThread->start(QThread::InheritPriority);
}

void frmRecoverReview::focusFirstTreeItem()
{
    ui->treeList->setFocus(Qt::OtherFocusReason);
    if (QTreeWidgetItem *first = ui->treeList->topLevelItem(0))
        ui->treeList->setCurrentItem(first, 1);
}

void frmRecoverReview::connectLoadWorker(QThread *worker)
{
    // Connected by signal name, since signalRangeChanged and signalFinished are not part of
    // QThread; one function thus serves both worker types.
    connect(worker, SIGNAL(started()), this, SLOT(onThreadLoadDataStarted()));
    connect(worker, SIGNAL(finished()), this, SLOT(onThreadLoadDataFinished()));
    connect(worker, SIGNAL(signalRangeChanged(int)), this, SLOT(slotRangeChanged(int)));
    connect(worker, SIGNAL(signalFinished()), this, SLOT(slotFinished()));
}

void frmRecoverReview::prepareTableModels()
{
    // The models live until clearReview() deletes them. Connecting only when one is made keeps a
    // second start from doubling the slots.
    if (!tableModel) {
        tableModel = new PRTableModel;
        connect(tableModel, SIGNAL(dataChanged(const QModelIndex &, const QModelIndex &)), this,
                SLOT(onTableItemChanged(const QModelIndex &, const QModelIndex &)));
    }
    tableModel->setPRData(currentData);
    if (!sortModel) {
        sortModel = new PRTableSortModel;
        sortModel->setSourceModel(tableModel);
        ui->tblData->setModel(sortModel);
        // setModel() gives the view a new selection model, so this connection has to come after
        // it.
        connect(ui->tblData->selectionModel(), SIGNAL(currentChanged(const QModelIndex &, const QModelIndex &)), this,
                SLOT(onCurrentItemChanged(const QModelIndex &, const QModelIndex &)));
    }
}

// The scan cache folder, once per page life: four random bytes in hex,
// each right-aligned in two places with a blank ("/ aff 0ab" from 10, 255,
// 0, 171). It is made new and owner-only; a name already taken is drawn
// again.
void frmRecoverReview::makeCacheFolder()
{
    if (!cacheFolder.isEmpty())
        return;
    QRandomGenerator random(quint32(QTime::currentTime().msec()));
    // m_cacheNameSource, when set, supplies the bytes in place of the random generator.
    auto nextByte = [&]() { return m_cacheNameSource ? m_cacheNameSource() : int(random.bounded(256)); };
    const QString root = AppOptions::tmpRootUnderTmpPath();
    QDir().mkpath(root);
    // After 1000 failed tries cacheFolder stays empty, and the next scan tries again.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        QString name;
        for (int i = 0; i < 4; ++i)
            name += QStringLiteral("%1").arg(nextByte() % 256, 2, 16, QLatin1Char(' '));
        const QString path = QDir::toNativeSeparators(root + QLatin1Char('/') + name);
        // mkdir() also fails for a folder that appeared since the check, so a folder made by
        // someone else is not taken over.
        if (QFileInfo::exists(path) || !QDir().mkdir(path))
            continue;
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        cacheFolder = path;
        return;
    }
    Log("FrmReview", 1, "no scan cache folder could be made under %s", qPrintable(root));
}

bool frmRecoverReview::isLoading() const
{
    return (loadThread && loadThread->isRunning()) || (backupThread && backupThread->isRunning());
}

bool frmRecoverReview::backupIsEmpty() const
{
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        if (backup->dataCount(t, false) > 0)
            return false;
    }
    return true;
}

// The views hold addresses inside the result: they let go before it does.
void frmRecoverReview::clearViewsForNewBackup()
{
    // The thumbnail thread is stopped before the list items and the data behind them go.
    stopThumbnailThread();
    if (tableModel)
        tableModel->setPRData(nullptr);
    currentData = nullptr;
    currentType = -1;
    currentTreeItem = nullptr;
    // Clearing the list would otherwise report changes of the current item to slots that read the
    // old data. The tree below is treated the same way.
    ui->lstData->blockSignals(true);
    iconDelegate->thumbnailCache().release();
    ui->lstData->clear();
    ui->lstData->blockSignals(false);
    iconDelegate->setData(nullptr, nullptr);
    ui->treeList->blockSignals(true);
    ui->treeList->clear();
    ui->treeList->blockSignals(false);
}

void frmRecoverReview::replaceBackup()
{
    // Views first, then the result they point into. Callers must have stopped the workers that
    // fill it; afterwards backup points to a fresh, empty result whose items arrive checked.
    clearViewsForNewBackup();
    releaseBackup(backup);
    backup = new PRBackup;
    backup->setItemsArriveChecked(true);
}

void frmRecoverReview::stopLoadWorker()
{
    if (!loadThread)
        return;
    // Disconnected before the wait, so that the finish slot does not run for a scan that is being
    // replaced. wait() returns at once if the worker has already ended.
    disconnect(loadThread, nullptr, this, nullptr);
    loadThread->cancel();
    loadThread->wait();
    delete loadThread;
    loadThread = nullptr;
    tickTimer->stop();
}

void frmRecoverReview::releaseBackupThread()
{
    if (!backupThread)
        return;
    disconnect(backupThread, nullptr, this, nullptr);
    if (backupThread->isRunning()) {
        backupThread->cancel();
        // Let go after the cancel: a worker left paused might never end, and wait() would hang the
        // page.
        backupThread->pause(false);
        backupThread->wait();
    }
    backupThread->deleteLater();
    backupThread = nullptr;
}

void frmRecoverReview::setChecksLocked(bool locked)
{
    // Ticks can be changed in the list, in the table and through the table's header, so all three
    // are locked together.
    iconDelegate->setEventsAllowed(!locked);
    if (tableModel)
        tableModel->setCheckable(!locked);
    headerView->setSectionsClickable(!locked);
}

void frmRecoverReview::onThreadLoadDataStarted()
{
    ui->frmSearch->hide();
    // Sets the interval to one second; the start() calls without an argument elsewhere reuse it.
    tickTimer->start(1000);
    ui->btnBack->setEnabled(false);
    ui->btnRecover->setEnabled(false);
    ui->btnDeepScan->setEnabled(false);
    ui->btnToDevice->setEnabled(false);
    ui->btnToPC->setEnabled(false);
    setChecksLocked(true);
    ui->lblTopLoadingProgressText->setText(tr("Scanning device, please wait..."));
    QString path = m_gifScanIcon;
    if (devicePixelRatioF() > 1.0 && path.contains(QLatin1Char('.'))) {
        QString hiRes = path;
        hiRes.insert(hiRes.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        if (QFileInfo::exists(hiRes))
            path = hiRes;
    }
    // Made once and kept for later scans.
    if (!scanMovie && !path.isEmpty())
        scanMovie = new QMovie(path, QByteArray(), this);
    if (scanMovie) {
        ui->lblTopLoadingGIF->setMovie(scanMovie);
        scanMovie->start();
    }
    ui->stackedTop->setCurrentWidget(ui->pageTopLoading);
    ui->btnTopLoadingPause->show();
    ui->btnTopLoadingResume->hide();
}

QString frmRecoverReview::elapsedText() const
{
    // Measured from startTime, which resuming moves forward; 3725 seconds show as 01:02:05.
    const int seconds = startTime.secsTo(QTime::currentTime());
    return tr("Elapsed time: %1").arg(QTime(0, 0, 0).addSecs(seconds).toString(QStringLiteral("HH:mm:ss")));
}

void frmRecoverReview::onTimerTick()
{
    double progress = 0;
    if (backupThread && backupThread->isRunning())
        progress = backupThread->progressValue();
    else if (loadThread && loadThread->isRunning())
        progress = loadThread->progressValue();
    else
        return;
    // A bar with a maximum of 0 is Qt's busy indicator and takes no value.
    if (ui->pgsTopLoadingProgress->maximum() != 0)
        ui->pgsTopLoadingProgress->setValue(int(progress));
    ui->lblTopLoadingProgressTime->setText(elapsedText());
    updateTreeTexts(false);
    if (currentData) {
        // The data view is refreshed on every sixth tick, about six seconds apart, while the
        // tree's texts follow each tick.
        if (++tickCount > 5) {
            tickCount = 0;
            refreshDataView();
        }
    }
}

// A total of 0 turns the bar into a busy indicator until a real range arrives.
void frmRecoverReview::slotRangeChanged(int total) { ui->pgsTopLoadingProgress->setRange(0, total); }

void frmRecoverReview::slotFinished() { ui->pgsTopLoadingProgress->setValue(ui->pgsTopLoadingProgress->maximum()); }

void frmRecoverReview::onTopLoadingPauseClicked()
{
    if (!isLoading())
        return;
    tickTimer->stop();
    // onTopLoadingResumeClicked() needs this moment to work out how long the pause lasted.
    pauseTime = QTime::currentTime();
    if (scanMovie)
        scanMovie->stop();
    ui->btnTopLoadingPause->hide();
    ui->btnTopLoadingResume->show();
    ui->lblTopLoadingProgressText->setText(tr("Scan paused"));
    // Tells the stop question that the pause was the user's own, so that answering No does not end
    // it.
    m_userPaused = true;
    if (loadThread)
        loadThread->pause();
    if (backupThread)
        backupThread->pause(true);
}

void frmRecoverReview::onTopLoadingResumeClicked()
{
    if (!isLoading())
        return;
    // Started at 10:00, paused at 10:05 and resumed at 10:07, startTime becomes 10:02, and the
    // elapsed time goes on from five minutes.
    startTime = startTime.addMSecs(pauseTime.msecsTo(QTime::currentTime()));
    tickTimer->start();
    if (scanMovie)
        scanMovie->start();
    ui->btnTopLoadingPause->show();
    ui->btnTopLoadingResume->hide();
    ui->lblTopLoadingProgressText->setText(tr("Scanning device, please wait..."));
    m_userPaused = false;
    if (loadThread)
        loadThread->resume();
    if (backupThread)
        backupThread->pause(false);
}

void frmRecoverReview::onTopLoadingStopClicked()
{
    Log("FrmReview", 1, "stop scan clicked");
    if (!isLoading())
        return;
    // While this is set, registerLoss() leaves the worker alone and its callers try again later,
    // since the code below still uses the worker after the question.
    stopAsking = true;
    const QTime asked = QTime::currentTime();
    tickTimer->stop();
    if (scanMovie)
        scanMovie->stop();
    // The workers only pause while the question is open, so that a No can carry on from the same
    // place.
    if (loadThread)
        loadThread->pause();
    if (backupThread)
        backupThread->pause(true);
    const int answer
        = YvMessageBox::question(mainWindow, UICommonUtils::instance()->productName(),
                                 tr("Scanning process cannot be resumed.\nAre you sure you want to stop the scanning?"),
                                 QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::NoButton);
    if (answer == QDialogButtonBox::Yes) {
        Log("FrmReview", 1, "thread cancel");
        if (loadThread)
            loadThread->cancel();
        if (backupThread) {
            backupThread->cancel();
            // The backup worker is let go after the cancel so that it can come to its end; its
            // finished signal then unlocks the page.
            backupThread->pause(false);
        }
        Log("FrmReview", 1, "thread cancel called");
    } else {
        // A pause made with the Pause button stays; Resume then counts the
        // question's time as paused time.
        if (!m_userPaused)
            startTime = startTime.addMSecs(asked.msecsTo(QTime::currentTime()));
        bool running = !m_userPaused;
        // resume() stands left of the && and is therefore called even under the user's own pause,
        // whereas the backup worker stays paused in that case. The timer and the animation restart
        // only if running is still true.
        if (loadThread)
            running = loadThread->resume() && running;
        if (backupThread && !m_userPaused)
            backupThread->pause(false);
        if (running) {
            tickTimer->start();
            if (scanMovie)
                scanMovie->start();
        }
    }
    stopAsking = false;
}

void frmRecoverReview::onThreadLoadDataFinished()
{
    if (mode == ReviewMode::BrokenPhoneScan)
        ui->frmExitRecovery->show();
    if (scanMovie)
        scanMovie->stop();
    ui->lblTopLoadingGIF->setMovie(nullptr);
    tickTimer->stop();
    bool socketError = false;
    bool diskFull = false;
    QString noSpacePath;
    if (loadThread) {
        // Read before the worker is given up. It is freed with deleteLater() because this slot
        // answers its own signal. The backup worker is kept.
        socketError = loadThread->errorCode() == ProgressError::PhoneLost;
        diskFull = loadThread->errorCode() == ProgressError::DiskFull;
        noSpacePath = loadThread->lastNoSpacePath();
        disconnect(loadThread, nullptr, this, nullptr);
        loadThread->deleteLater();
        loadThread = nullptr;
    }
    m_userPaused = false;
    ui->frmTop->hide();
    ui->stackedTop->setCurrentWidget(ui->pageTopRecover);
    setChecksLocked(false);
    updateTreeTexts(false);
    if (currentData)
        refreshDataView();
    ui->btnBack->setEnabled(true);
    ui->btnRecover->setEnabled(true);
    ui->btnDeepScan->setEnabled(true);
    ui->btnToPC->setEnabled(true);
    ui->btnToDevice->setEnabled(true);
    // Set before updateDeepScanFloat(), which does nothing unless the button is visible and
    // enabled.
    ui->btnDeepScan->setVisible(mode == ReviewMode::PhoneScan && !rooted);

    // Without a path from the worker, the volume holding the scan cache is named.
    if (diskFull && noSpacePath.isEmpty())
        noSpacePath = cacheFolder;
    if (diskFull && !noSpacePath.isEmpty()) {
        // The volume's mount point stands where a drive letter would.
        const QString volume = QStorageInfo(noSpacePath).rootPath();
        YvMessageBox::information(window(), UICommonUtils::instance()->productName(),
                                  tr("Opps! \"%1:\" disk has not enough space, which will cause scanning "
                                     "uncompleted. Please clean up the disk first.")
                                      .arg(volume.isEmpty() ? noSpacePath : volume),
                                  QDialogButtonBox::Ok);
    } else if (socketError) {
        // The delay leaves time for a disconnect signal to arrive; dealwithSocketError() then sees
        // phoneLost and stays silent.
        QTimer::singleShot(3000, this, SLOT(dealwithSocketError()));
    }
    updateDeepScanFloat(true);
    const bool tipVisible = DlgNoRootTip::tipVisible();
    if (mode == ReviewMode::PhoneScan && !rooted && tipVisible)
        QTimer::singleShot(100, this, SLOT(onNoRootTip()));
}
