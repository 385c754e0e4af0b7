// The review page: leaving it (Back, the title button, closing the
// window), clearing the review, and what its end leaves behind: the scan
// result a handed-over restore still reads and the temporary folder for the
// cache cleaner.
#include "review/CContactFrame.h"
#include "review/DlgDeepScanFloat.h"
#include "review/FrmOverwritePrompt.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/SmsDetailWdg.h"
#include "review/ThreadLoadData.h"
#include "review/WhatsappDetailWdg.h"
#include "review/frmRecoverReview.h"
#include "ui_frmRecoverReview.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"
#include "win/PlatformNames.h"

#include <QFile>
#include <QProcess>
#include <QTimer>

namespace {
// Takes the review apart when the user leaves it. goBack() clears the page and emits one signal
// that decides where the program goes next; confirmBackHome() clears it too but only returns
// whether the user agreed, and confirmExit() stops the workers and leaves the views as they are.
// Wherever the result is replaced, the workers that fill it have been stopped first.
// releaseBackup() then deletes the old result at once, or after a restore that still reads it.
const char kLog[] = "FrmReview";
}

void frmRecoverReview::onBackHome()
{
    YvMessageBox box(window(), false);
    // Listed so that a lost phone can reject the box, which then counts as a No.
    openDialogs.append(&box);
    box.setWindowTitle(UICommonUtils::instance()->productName());
    box.setIcon(4);
    box.setButtons(QDialogButtonBox::Yes | QDialogButtonBox::No);
    box.setDefaultButton(QDialogButtonBox::Yes);
    box.setLabelInfo(tr("Are you sure you want to go back? \nIf yes, the current scanned files will not be saved."));
    // Delayed so that the box is closed and off the list before goBack() clears the page.
    if (box.exec() == QDialogButtonBox::Yes)
        QTimer::singleShot(100, this, SLOT(onReviewBack()));
    openDialogs.removeAll(&box);
}

void frmRecoverReview::onReviewBack() { goBack(); }

void frmRecoverReview::disconnectDeviceSignals()
{
    // Without this a phone unplugged after the page was left would still open its notice.
    // startScan() makes both connections again.
    disconnect(DeviceManger::instance(), SIGNAL(curDeviceDisconnect(QString)), this,
               SLOT(onDeviceDisconnected(QString)));
    disconnect(DeviceManger::instance(), SIGNAL(updateDevice(int)), this, SLOT(onUpdateDevice(int)));
}

void frmRecoverReview::clearReview()
{
    device = nullptr;
    serial.clear();
    stopThumbnailThread();
    // The view lets go of the sort model before it is deleted, and the sort model goes before the
    // table model it reads. The null pointers make prepareTableModels() build both anew.
    ui->tblData->setModel(nullptr);
    delete sortModel;
    sortModel = nullptr;
    delete tableModel;
    tableModel = nullptr;
    currentData = nullptr;
    currentType = -1;
}

void frmRecoverReview::clearPanes()
{
    ui->frameDetailContact2->clear();
    ui->frmDetailMessageContainer->clear();
    ui->frmDetailWhatsApp->clear();
    // The tiles and the tree go with the result (replaceBackup).
    ui->stackedData->setCurrentWidget(ui->pageDeviceInfo);
    if (overwritePrompt)
        overwritePrompt->resetShown();
}

// A worker still loading the backup stops before the result it fills goes.
void frmRecoverReview::stopBackupThread()
{
    if (!backupThread || !backupThread->isRunning())
        return;
    // Cut off first, so that the end of an abandoned load does not run the page's finish slot.
    disconnect(backupThread, nullptr, this, nullptr);
    backupThread->cancel();
    // A paused worker has to be let go or wait() could block for good; cancelling first keeps it
    // from taking up the load again.
    backupThread->pause(false);
    backupThread->wait();
}

void frmRecoverReview::stopLoadThreadForLeaving(bool release)
{
    if (!loadThread)
        return;
    if (loadThread->isRunning()) {
        disconnect(loadThread, nullptr, this, nullptr);
        loadThread->cancel();
        loadThread->wait();
    }
    // confirmExit() keeps the stopped worker object, confirmBackHome() deletes it.
    if (release) {
        delete loadThread;
        loadThread = nullptr;
    }
}

void frmRecoverReview::goBack()
{
    selectFirstType = false;
    Log(kLog, 1, "review back");
    disconnectDeviceSignals();
    reviewActive = false;
    currentTreeItem = nullptr;
    rootCascade = false;
    updatingChecks = false;
    if (deepScanFloat && deepScanFloat->isVisible())
        deepScanFloat->hide();
    clearReview();
    if (loadThread) {
        if (loadThread->isRunning()) {
            loadThread->cancel();
            Log(kLog, 1, "wait load thread finished!!!");
            loadThread->wait();
        }
        Log(kLog, 1, "delete load thread");
        disconnect(loadThread, nullptr, this, nullptr);
        delete loadThread;
        loadThread = nullptr;
        tickTimer->stop();
        Log(kLog, 1, "delete load thread finished");
    }
    clearPanes();
    stopBackupThread();
    // Both workers have ended by now, so nothing writes to the old result any more.
    replaceBackup();
    ui->pgsTopLoadingProgress->setValue(0);

    UniDevice *current = DeviceManger::instance()->currentDevice();
    // The first matching case wins. Here the key is copied and brokenKey cleared before the
    // signal, because a receiver may start a new scan at once and set brokenKey again.
    if (mode == ReviewMode::BrokenPhoneScan) {
        mode = 0;
        const QString key = brokenKey;
        brokenKey.clear();
        emit sgBrokenRescan(key);
    } else if (current && adbLost && current->curMessage() == DeviceMessage::SocketError) {
        adbLost = false;
        emit sgLostAdb();
    } else if (mode == ReviewMode::Backup) {
        mode = 0;
        releaseBackupThread();
        emit sgRestoreReviewBackup();
    } else if (m_leavingForDeepScan && deepScanRequested && !phoneLost) {
        emit sgRootRescan();
    } else if (rescanAfterConflict) {
        emit sgBackRescan();
    } else {
        emit sgBackHome();
    }
    Log(kLog, 1, "emit sgBackHome() finish");
}

bool frmRecoverReview::confirmExit()
{
    if (deepScanFloat && deepScanFloat->isVisible())
        deepScanFloat->hide();
    const int answer = YvMessageBox::question(
        window(), UICommonUtils::instance()->productName(),
        tr("Are you sure you want to exit?\nIf yes, all current scanned files will not be saved."),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
    if (answer != QDialogButtonBox::Yes)
        return false;
    // Keeps a pending dealwithSocketError() from opening its dialog during the exit.
    leaving = true;
    stopLoadThreadForLeaving(false);
    reviewActive = false;
    leaveCompanionMode();
    stopBackupThread();
    return true;
}

// A broken phone still in the companion app's mode is rebooted out of it.
void frmRecoverReview::leaveCompanionMode()
{
    if (!device || device->curMessage() != DeviceMessage::CompanionMode)
        return;
    // The reboot makes the phone drop off; with the signals cut, that is not reported as a loss.
    disconnectDeviceSignals();
    onExitRecovery(false);
}

bool frmRecoverReview::confirmBackHome(bool ask)
{
    if (ask) {
        const int answer = YvMessageBox::question(
            window(), UICommonUtils::instance()->productName(),
            tr("Are you sure you want to return to the main interface? If so, all current scanned files will not "
               "be saved."),
            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::Yes);
        if (answer != QDialogButtonBox::Yes)
            return false;
    }
    leaving = true;
    if (deepScanFloat)
        deepScanFloat->hide();
    stopLoadThreadForLeaving(true);
    tickTimer->stop();
    reviewActive = false;
    // Must come before clearReview(), which sets device to null and would leave the phone in its
    // mode.
    leaveCompanionMode();
    stopBackupThread();
    disconnectDeviceSignals();
    currentTreeItem = nullptr;
    rootCascade = false;
    updatingChecks = false;
    clearReview();
    clearPanes();
    replaceBackup();
    ui->pgsTopLoadingProgress->setValue(0);
    if (mode == ReviewMode::BrokenPhoneScan) {
        mode = 0;
        brokenKey.clear();
    } else if (mode == ReviewMode::Backup) {
        mode = 0;
        releaseBackupThread();
    }
    return true;
}

// The result a restore handed to the backup page reads stays until that
// worker's next run (the restore) has finished or the worker is gone; any
// other result goes now.
void frmRecoverReview::releaseBackup(PRBackup *old)
{
    if (!old)
        return;
    // The worker pointer reads null if the worker has gone in the meantime; the result is then
    // deleted right away.
    ThreadBackupAndRestore *worker = handedOverBackup == old ? handedOverWorker.data() : nullptr;
    if (handedOverBackup == old) {
        handedOverBackup = nullptr;
        handedOverWorker = nullptr;
    }
    if (!worker) {
        delete old;
        return;
    }
    Log(kLog, 1, "the result stays until the restore has finished");
    // A stand-alone object whose destruction deletes the result. The worker's finish and its
    // destruction both schedule that, and since the keeper is destroyed once, the result is
    // deleted once, whichever comes first.
    auto *keeper = new QObject;
    connect(keeper, &QObject::destroyed, [old] { delete old; });
    connect(worker, &QThread::finished, keeper, &QObject::deleteLater);
    connect(worker, &QObject::destroyed, keeper, &QObject::deleteLater);
}

// "cmd.cfg" names the folder under which every scan cache lies; the
// cleaner removes it once the program has ended.
void frmRecoverReview::handCacheToCleaner()
{
    const QString config = AppOptions::appDataPath() + QStringLiteral("/cmd.cfg");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Log(kLog, 1, "cmd.cfg cannot be written, the cache stays");
        return;
    }
    file.write(QStringList{AppOptions::tmpRootUnderTmpPath()}.join(QLatin1Char('\n')).toUtf8());
    // Closed before the cleaner starts, so that it finds the complete text on disk.
    file.close();
    if (!QProcess::startDetached(platformAppFile(QStringLiteral("CleanCache")), {config}))
        Log(kLog, 1, "the cache cleaner did not start");
}
