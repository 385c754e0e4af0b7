// The review page: recovery of the checked or highlighted records to the
// computer, and restoring a backup under review (to the computer, or handed
// to the backup page for the phone).
#include "review/DlgRecoverTip.h"
#include "review/DlgStartRecover.h"
#include "review/PRTableSortModel.h"
#include "review/dlgRecoverProgress.h"
#include "review/frmRecoverReview.h"
#include "ui_frmRecoverReview.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "device/ReportRecords.h"
#include "gendra/AppOptions.h"
#include "gendra/DataCollect.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "pellith/Log.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QDateTime>
#include <QDir>
#include <QListWidgetItem>
#include <QRegularExpression>
#include <QTimer>

namespace {

// A folder name made from phone data: the characters Windows refuses and
// control characters removed; nothing, or only dots and blanks, is
// "Unknown" (so "." and ".." never name a folder).
QString cleanFolderName(const QString &name)
{
    // Static, so the pattern is compiled once and reused. The characters are dropped, not
    // replaced: "A/B:C" becomes "ABC".
    static const QRegularExpression forbidden(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f\\x7f]"));
    QString clean = name;
    clean.remove(forbidden);
    bool meaningful = false;
    // One character other than a dot or a blank is enough: "a." is kept, while ". ." ends as
    // "Unknown".
    for (const QChar c : qAsConst(clean))
        meaningful = meaningful || (c != QLatin1Char('.') && !c.isSpace());
    return meaningful ? clean : QStringLiteral("Unknown");
}

} // namespace

// A null result gives an empty name, which the cleaning turns into "Unknown", so there is always a
// folder level for the device.
QString frmRecoverReview::deviceFolderName(PRBackup *result)
{
    return cleanFolderName(result ? result->backupPropertyOriginal(PRBackup::PropDeviceName) : QString());
}

// Builds root, product folder if needed, device folder and time folder, in that order. An empty
// return means no usable path, and runExport checks for it before it creates anything.
QString frmRecoverReview::outputFolderFor(PRBackup *result, int reviewMode, const QString &key, const QDateTime &now)
{
    const QString chosen = AppOptions::outputFolder();
    const QString root = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
    // An empty setting, or one that cleans down to ".", would make the export relative to the
    // working directory.
    if (root.isEmpty() || root == QLatin1String("."))
        return QString();
    QString path = root;
    // The default folder is used as it is; a folder chosen elsewhere gets a level of its own for
    // the product. The raw setting is compared, before its separators are changed.
    if (chosen != AppOptions::defaultOutputFolder())
        path += QLatin1Char('/') + UICommonUtils::instance()->productNativeName();
    // Only the part of the key before the first asterisk counts: "ab1*x" gives "SAMSUNG AB1". The
    // other modes take the name from the result.
    const QString device = reviewMode == ReviewMode::BrokenPhoneScan
        ? cleanFolderName((QStringLiteral("SAMSUNG ") + key.section(QLatin1Char('*'), 0, 0)).toUpper())
        : deviceFolderName(result);
    // The slash at the start of the format opens a new folder level. The time uses dashes because
    // Windows refuses colons in names.
    path = QDir::cleanPath(path + QLatin1Char('/') + device + now.toString(QStringLiteral("/yyyy-MM-dd hh-mm-ss")));
    // Whatever the names held, the export stays below the chosen root.
    const QString inside = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // The closing slash matters: with root "D:/Out", a bare prefix test would also accept
    // "D:/Out2/x".
    if (!path.startsWith(inside))
        return QString();
    return QDir::toNativeSeparators(path);
}

// ---- marking ----

bool frmRecoverReview::markForRecovery(RecoverMarks marks)
{
    // The one way to fail, tested before the old marks are cleared. True means only that marking
    // ran, not that a record was marked; askForMarks checks that.
    if (marks != MarkAllTypes && !currentData)
        return false;
    // Marks of every type are cleared first, so none from an earlier command joins this export.
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        if (PRData *data = backup->getPRData(t))
            data->resetRecover();
    }
    switch (marks) {
    case MarkAllTypes:
        for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
            if (PRData *data = backup->getPRData(t))
                data->setFilteredItemRecoverCur(true);
        }
        break;
    case MarkCurrentChecked: currentData->setFilteredItemRecoverCur(true); break;
    case MarkCurrentSelected:
        if (PRBackup::isDataDisplayIcon(currentType)) {
            // A tile's item id is the address of its record, which is why the number is cast back
            // to a pointer.
            for (QListWidgetItem *tile : ui->lstData->selectedItems()) {
                if (auto *record = reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(tile)))
                    currentData->setRecover(record, true);
            }
        } else if (sortModel) {
            for (const QModelIndex &row : ui->tblData->selectionModel()->selectedRows(0)) {
                // The table shows sorted rows, but records are looked up by source row: if sorting
                // moves source row 5 to the top, view row 0 must be mapped back to 5.
                const QModelIndex source = sortModel->mapToSource(row);
                if (!source.isValid())
                    continue;
                if (PRAbstractItem *record = currentData->itemCur(source.row(), true))
                    currentData->setRecover(record, true);
            }
        }
        break;
    }
    return true;
}

bool frmRecoverReview::anyMarked() const
{
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        PRData *data = backup->getPRData(t);
        if (data && data->recoverCount() > 0)
            return true;
    }
    return false;
}

// Gate before each export or restore: true when something is marked, otherwise the user is told
// and the caller must stop.
bool frmRecoverReview::askForMarks()
{
    if (anyMarked())
        return true;
    YvMessageBox::information(mainWindow, UICommonUtils::instance()->productName(),
                              tr("Please check item(s) to recover."), QDialogButtonBox::Ok, QDialogButtonBox::Ok);
    return false;
}

// ---- the export ----

void frmRecoverReview::recoverToPC()
{
    // The marks must be set before this call; nothing here sets them.
    if (!askForMarks())
        return;
    if (mode == ReviewMode::PhoneScan && phoneLost) {
        DlgRecoverTip tip(mainWindow);
        tip.setWindowTitle(YvProductInfo::productName());
        // Only a result of 0 ends the recovery; with any other answer it goes on although the
        // phone is lost.
        if (tip.exec() == 0)
            return;
    }
    // The device is prepared before the export starts. A null device skips this step.
    if (mode == ReviewMode::PhoneScan && device && device->status() != DEV_STATUS::Ready) {
        Log("Export", 1, "need prepare socket");
        DeviceManger::instance()->prepareConnecting(device);
    }
    const RecoverRun run = runExport(mode, QByteArray(), QString());
    // Runs after runExport has closed its own dialogs and reported. With the page as receiver, the
    // timer does not fire if the page is destroyed within the 3 seconds.
    if (run.connectionLost)
        QTimer::singleShot(3000, this, SLOT(dealwithSocketError()));
}

// Runs the whole export: start dialog, output folder, progress dialog, closing message. If the
// user cancels or the folder cannot be made, the run returns with its initial values. exportMode,
// key and backupPath are only passed on to the progress dialog.
frmRecoverReview::RecoverRun frmRecoverReview::runExport(int exportMode, const QByteArray &key,
                                                         const QString &backupPath)
{
    RecoverRun run;
    DlgStartRecover start(mainWindow);
    start.setWindowModality(Qt::ApplicationModal);
    start.setRequireSpace(backup);
    // The member points at a stack object, so it is set only around exec() and cleared at once
    // afterwards. progressDialog follows the same rule.
    startDialog = &start;
    const int chosen = start.exec();
    startDialog = nullptr;
    if (chosen == 0)
        return run;

    // The path is worked out after the start dialog closes, so it uses the output folder setting
    // as it stands then. It goes by the page's own mode, not by exportMode.
    const QString folder = outputFolderFor(backup, mode, brokenKey, QDateTime::currentDateTime());
    // mkpath also creates missing parents and accepts a folder that already exists. When no path
    // could be built, the warning names the folder from the settings instead.
    if (folder.isEmpty() || !QDir().mkpath(QDir::fromNativeSeparators(folder))) {
        Log("frmRecoverReview", 1, "the output folder cannot be made");
        YvMessageBox::warning(
            mainWindow, UICommonUtils::instance()->productName(),
            tr("\"%1\" is not writable. Please select another one.")
                .arg(folder.isEmpty() ? QDir::toNativeSeparators(AppOptions::outputFolder()) : folder),
            QDialogButtonBox::Ok);
        return run;
    }
    DataCollect::collectInfo(QStringLiteral("Crash place{files recover}"), 1);
    Log("frmRecoverReview", 1, "Start Recover");
    // Set only once the folder exists, so a cancelled start does not count as a recovery.
    recoveryStarted = true;

    dlgRecoverProgress progress(window());
    progress.setWindowTitle(UICommonUtils::instance()->productName());
    progress.setWindowModality(Qt::ApplicationModal);
    progressDialog = &progress;
    // The dialog needs its data before startRecover(). exec() then blocks until it closes, and the
    // outcome is read while the object still exists.
    progress.setRecoverInfo(backup, folder, DeviceManger::instance()->currentDevice(), exportMode, key, backupPath);
    progress.show();
    progress.startRecover();
    progress.exec();
    progressDialog = nullptr;
    run.folder = folder;
    run.connectionLost = progress.connectionLost();
    // With automatic opening switched off nothing is opened, yet the value is true, so the report
    // does not claim that opening failed.
    const bool opened = !AppOptions::autoOpen() || UICommonUtils::openFolder(mainWindow, folder, true);
    ExportOutcome outcome;
    outcome.errorCode = progress.exportErrorCode();
    outcome.failed = progress.failedCount();
    outcome.marked = markedCount();
    outcome.stopped = progress.exportStopped();
    outcome.succeeded = progress.exportSucceeded();
    reportExportResult(outcome, folder, opened);
    return run;
}

int frmRecoverReview::markedCount() const
{
    int marked = 0;
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        if (PRData *data = backup->getPRData(t))
            marked += data->recoverCount();
    }
    return marked;
}

// Every export ends with a word: how many items went where, that it was
// stopped or failed (what was written stays in the folder), and that the
// folder could not be opened. A lost phone is followed up by the
// socket-error handling instead.
QString frmRecoverReview::exportResultText(const ExportOutcome &outcome, const QString &folder)
{
    const QString where = QDir::toNativeSeparators(folder);
    // The order of these tests is the priority: a lost phone comes before a full disk, and a stop
    // comes before failed items, so a stopped run with failures shows only the stop text.
    if (outcome.errorCode == ProgressError::PhoneLost)
        return QString();
    if (outcome.errorCode == ProgressError::DiskFull)
        return DlgStartRecover::noSpaceText(folder);
    if (outcome.stopped)
        return tr("Recovery stopped. The items recovered before the stop are in:\n%1").arg(where);
    // With 10 marked and 3 failed, the text reports 3 failures and 7 recovered. qMax keeps the
    // second number from going below zero.
    if (outcome.errorCode == ProgressError::SomeFailed)
        return tr("%1 item(s) could not be recovered.").arg(outcome.failed) + QLatin1Char('\n')
            + tr("%1 item(s) have been recovered to:\n%2").arg(qMax(0, outcome.marked - outcome.failed)).arg(where);
    if (!outcome.succeeded)
        return tr("Recovery could not be completed. The items recovered so far are in:\n%1").arg(where);
    return tr("Recovery completed. %1 item(s) have been recovered to:\n%2").arg(outcome.marked).arg(where);
}

void frmRecoverReview::reportExportResult(const ExportOutcome &outcome, const QString &folder, bool opened)
{
    QString text = exportResultText(outcome, folder);
    // After a lost phone the text is empty, so a folder message stands alone without leading blank
    // lines. If there is nothing to say, no box appears.
    if (!opened)
        text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + UICommonUtils::folderNotOpenedText(folder);
    if (text.isEmpty())
        return;
    YvMessageBox::information(mainWindow, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok,
                              QDialogButtonBox::Ok);
}

// ---- slots ----

void frmRecoverReview::onRecover()
{
    Log("frmRecoverReview", 1, "Recover clicked");
    // This only records the step; the recovery goes ahead without root as well.
    if (mode == ReviewMode::PhoneScan && !rooted)
        ReportRecords::writeReviewStep(QStringLiteral("kRecover"), serial, QStringLiteral("recover without root"));
    // The result can be ignored, as marking all types does not depend on a current type and cannot
    // fail.
    markForRecovery(MarkAllTypes);
    recoverToPC();
}

// Common path of the checked and highlighted commands. Under a backup it goes on to a restore,
// with restoreTarget choosing phone or computer; otherwise it exports directly.
void frmRecoverReview::recoverMarked(RecoverMarks marks)
{
    if (!markForRecovery(marks))
        return;
    if (mode == ReviewMode::Backup) {
        if (restoreTarget)
            onRestoreToDevice();
        else
            onRestoreToPC();
        return;
    }
    recoverToPC();
}

void frmRecoverReview::onCMRecoverChecked() { recoverMarked(MarkCurrentChecked); }

void frmRecoverReview::onCMRecoverHighlighted() { recoverMarked(MarkCurrentSelected); }

void frmRecoverReview::onRestoreCheckedToPC()
{
    // Must be set before the call below, because recoverMarked reads it to choose the way.
    restoreTarget = false;
    onCMRecoverChecked();
}

void frmRecoverReview::onRestoreCheckedToDevice()
{
    restoreTarget = true;
    onCMRecoverChecked();
}

void frmRecoverReview::onRestoreHightedToPC()
{
    restoreTarget = false;
    onCMRecoverHighlighted();
}

void frmRecoverReview::onRestoreHightedToDevice()
{
    restoreTarget = true;
    onCMRecoverHighlighted();
}

void frmRecoverReview::onRestoreToDevice()
{
    if (!backupThread)
        return;
    // The page's button means everything, so all types are marked. When recoverMarked calls this
    // method directly, the sender is not that button and the marks just made are kept.
    if (sender() == ui->btnToDevice)
        markForRecovery(MarkAllTypes);
    if (!askForMarks())
        return;
    // From here the backup page owns the worker; the page keeps the result
    // it restores from until the worker is done with it.
    ThreadBackupAndRestore *worker = backupThread;
    // The page stops listening before the worker changes hands, so its later signals no longer
    // reach the page.
    disconnect(worker, nullptr, this, nullptr);
    // Once this is null, another restore request returns at the top of either restore method.
    backupThread = nullptr;
    handedOverWorker = worker;
    handedOverBackup = backup;
    Log("FrmReview", 1, "backup worker handed over for the restore");
    // Emitted last, since a directly connected receiver runs at once and must find the handover
    // complete.
    emit sgStartRestore(worker);
}

void frmRecoverReview::onRestoreToPC()
{
    if (!backupThread)
        return;
    // Same rule as for the phone: the button marks everything, the menu commands keep their own
    // marks.
    if (sender() == ui->btnToPC)
        markForRecovery(MarkAllTypes);
    if (!askForMarks())
        return;
    // Key and path come from the worker, which stays with the page here, unlike in a restore to
    // the phone.
    runExport(2, backupThread->backupKey(), backupThread->backupPath());
}
