// The backup page's runs: the type boxes, starting and following a backup
// and a restore, the default-SMS-app prompts, the results.
#include "backup/FrmBackupAndRestore.h"

#include "backup/DlgBackupRestoreFinished.h"
#include "backup/DlgEnterPassword.h"
#include "backup/DlgSelectBackupPath.h"
#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "platform/gendra/AppOptions.h"
#include "platform/morvit/PRBackup.h"
#include "platform/pellith/Log.h"
#include "platform/tambrel/AdDevice.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/vantor/UniDevice.h"
#include "ui/UICommonUtils.h"
#include "ui_frmBackupAndRestore.h"

#include <QDir>
#include <QFileInfo>
#include <QMovie>
#include <QTimer>

namespace {
const char *kLog = "frmbackupandrestore";

QString productTitle() { return UICommonUtils::instance()->productName(); }

// A null phone, or one that is not an AdDevice, gives an empty serial, because dynamic_cast yields
// null for both.
QString serialOf(UniDevice *phone)
{
    auto *adb = dynamic_cast<AdDevice *>(phone);
    return adb ? adb->getSerialNum() : QString();
}

// A partly checked box counts as on; only Unchecked is off. The group handlers rely on this to
// turn a click that lands on the partial state into a full selection.
bool isOn(const QCheckBox *box) { return box->checkState() != Qt::Unchecked; }

// The result picture follows a dynamic property of its label.
void setResultLook(QLabel *label, const char *property, const char *value)
{
    label->setProperty(property, QString::fromLatin1(value));
    // Qt does not re-evaluate property selectors when a dynamic property changes. Setting a sheet
    // that holds just a comment adds no rule but makes the style be computed again, so the new
    // picture shows.
    label->setStyleSheet(QStringLiteral("/* */"));
}

QString companionName()
{
    return YvProductInfo::brand() == QLatin1String("Velmira") ? QStringLiteral("Velmira") : QStringLiteral("Kestro");
}
} // namespace

// ---- type boxes ------------------------------------------------------------

QSet<int> FrmBackupAndRestore::selectedTypes() const
{
    // Box and type are paired by position, and the box number is not the type code: with
    // checkBox_2 and checkBox_5 on, the result is {3, 9}. The two arrays and the loop bound of 7
    // must change together.
    const QCheckBox *boxes[] = {ui->checkBox_0, ui->checkBox_1, ui->checkBox_2, ui->checkBox_3,
                                ui->checkBox_4, ui->checkBox_5, ui->checkBox_7};
    const int types[] = {0, 1, 3, 6, 8, 9, 10};
    QSet<int> result;
    for (int i = 0; i < 7; ++i) {
        if (isOn(boxes[i]))
            result.insert(types[i]);
    }
    return result;
}

// A group box clicked: it and its items follow the click, "Select All"
// follows both groups.
void FrmBackupAndRestore::applyGroupClick(QCheckBox *group, const QList<QCheckBox *> &items, QCheckBox *otherGroup)
{
    // The third state of a tristate box must not remain after a click on the group, so a partial
    // state is raised to Checked here and the items follow.
    if (isOn(group)) {
        group->setCheckState(Qt::Checked);
        for (QCheckBox *item : items)
            item->setChecked(true);
        // "Select All" is full only when both groups are full. Turning this group on while the
        // other is partly on gives a partial state.
        ui->checkBoxAll->setCheckState(otherGroup->checkState() == Qt::Checked ? Qt::Checked : Qt::PartiallyChecked);
    } else {
        for (QCheckBox *item : items)
            item->setChecked(false);
        // With this group off, "Select All" can no longer be full: something left on in the other
        // group makes it partial, nothing left makes it unchecked.
        ui->checkBoxAll->setCheckState(isOn(otherGroup) ? Qt::PartiallyChecked : Qt::Unchecked);
    }
}

// The opposite direction to applyGroupClick(): the group's state is derived from its items. With
// four items, 4 on gives Checked, 0 gives Unchecked and 1 to 3 give a partial state, and "Select
// All" is then worked out from the two groups.
void FrmBackupAndRestore::applyItemClick(QCheckBox *group, const QList<QCheckBox *> &items, QCheckBox *otherGroup)
{
    int on = 0;
    for (QCheckBox *item : items)
        on += item->isChecked() ? 1 : 0;
    if (on == items.size()) {
        group->setCheckState(Qt::Checked);
        ui->checkBoxAll->setCheckState(otherGroup->checkState() == Qt::Checked ? Qt::Checked : Qt::PartiallyChecked);
    } else if (on == 0) {
        group->setCheckState(Qt::Unchecked);
        ui->checkBoxAll->setCheckState(isOn(otherGroup) ? Qt::PartiallyChecked : Qt::Unchecked);
    } else {
        group->setCheckState(Qt::PartiallyChecked);
        // One partial group is enough to make the whole selection partial, so the other group need
        // not be looked at.
        ui->checkBoxAll->setCheckState(Qt::PartiallyChecked);
    }
}

void FrmBackupAndRestore::onChkAllStateChanged()
{
    // A click that lands on the partial state is taken as "everything on".
    const Qt::CheckState state = isOn(ui->checkBoxAll) ? Qt::Checked : Qt::Unchecked;
    ui->checkBoxAll->setCheckState(state);
    // Both groups get their new state before either handler runs, because each handler reads its
    // own group and the other one from the boxes. This way both handlers work out the same value
    // for "Select All".
    ui->checkBoxMessage->setCheckState(state);
    ui->checkBoxMedia->setCheckState(state);
    onChkMessageStateChanged();
    onChkMediaStateChanged();
}

// The item lists of the two groups together are the seven boxes that selectedTypes() reads. A new
// type box has to be added there and to both handlers of its group, or the group and "Select All"
// states will not match what is backed up.
void FrmBackupAndRestore::onChkMessageStateChanged()
{
    applyGroupClick(ui->checkBoxMessage, {ui->checkBox_0, ui->checkBox_1, ui->checkBox_2}, ui->checkBoxMedia);
}

void FrmBackupAndRestore::onChkMessageItemStateChanged()
{
    applyItemClick(ui->checkBoxMessage, {ui->checkBox_0, ui->checkBox_1, ui->checkBox_2}, ui->checkBoxMedia);
}

void FrmBackupAndRestore::onChkMediaStateChanged()
{
    applyGroupClick(ui->checkBoxMedia, {ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_7},
                    ui->checkBoxMessage);
}

void FrmBackupAndRestore::onChkMediaItemStateChanged()
{
    applyItemClick(ui->checkBoxMedia, {ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_7},
                   ui->checkBoxMessage);
}

// ---- step texts ----------------------------------------------------------------

QString FrmBackupAndRestore::backupStepText(int type)
{
    switch (type) {
    case kPreparingStep: return tr("Preparing data");
    case DataType::Contacts: return tr("Backing up contacts");
    case DataType::Messages: return tr("Backing up messages");
    case DataType::CallLogs: return tr("Backing up call logs");
    case DataType::Photos: return tr("Backing up photos");
    case DataType::Videos: return tr("Backing up videos");
    case DataType::Audio: return tr("Backing up audio");
    case DataType::Documents: return tr("Backing up documents");
    default: return QString();
    }
}

// The preparing step has no entry on purpose of the row logic: it gives an empty text, so it does
// not appear as a completed item in the history rows.
QString FrmBackupAndRestore::backupDoneText(int type)
{
    switch (type) {
    case DataType::Contacts: return tr("Contacts backup completed");
    case DataType::Messages: return tr("Messages backup completed");
    case DataType::CallLogs: return tr("Call Logs backup completed");
    case DataType::Photos: return tr("Photos backup completed");
    case DataType::Videos: return tr("Videos backup completed");
    case DataType::Audio: return tr("Audio backup completed");
    case DataType::Documents: return tr("Documents backup completed");
    default: return QString();
    }
}

// As with the backup texts, an empty result tells slStartRestore() to leave the rows alone, and
// the text of kPreparingStep marks a first row that has not reached a real type yet.
QString FrmBackupAndRestore::restoreStepText(int type)
{
    switch (type) {
    case kPreparingStep: return tr("Checking files");
    case DataType::Contacts: return tr("Restoring contacts backup");
    case DataType::Messages: return tr("Restoring messages backup");
    case DataType::CallLogs: return tr("Restoring call logs backup");
    case DataType::Photos: return tr("Restoring photos backup");
    case DataType::Videos: return tr("Restoring videos backup");
    case DataType::Audio: return tr("Restoring audio backup");
    case DataType::Documents: return tr("Restoring documents backup");
    default: return QString();
    }
}

QString FrmBackupAndRestore::restoreDoneText(int type)
{
    switch (type) {
    case DataType::Contacts: return tr("Contacts backup restored");
    case DataType::Messages: return tr("Messages backup restored");
    case DataType::CallLogs: return tr("Call Logs backup restored");
    case DataType::Photos: return tr("Photos backup restored");
    case DataType::Videos: return tr("Videos backup restored");
    case DataType::Audio: return tr("Audio backup restored");
    case DataType::Documents: return tr("Documents backup restored");
    default: return QString();
    }
}

// ---- starting a backup ------------------------------------------------------------

void FrmBackupAndRestore::onBtnChoseFileStartClicked()
{
    if (selectedTypes().isEmpty()) {
        YvMessageBox::information(window(), productTitle(), tr("Please select the type of data you want to back up."),
                                  QDialogButtonBox::Ok);
        return;
    }
    Log(kLog, 1, "choose file start clicked");
    m_encrypt = ui->chkEncryptedBackup->isChecked();
    // Cleared first so that an unencrypted run does not hand the password of an earlier run to the
    // worker.
    m_password.clear();
    if (m_encrypt) {
        DlgEnterPassword dialog(this);
        dialog.setWindowTitle(productTitle());
        dialog.setMode(1);
        dialog.setModal(true);
        dialog.exec();
        m_password = dialog.password();
        // The dialog's return code is not looked at; an empty password is what stands for "given
        // up".
        if (m_password.isEmpty())
            return;
    }
    // Only the data backup asks about the folder here; other kinds go straight to the run.
    if (m_kind == BackupRestoreKind::DataBackup) {
        const QString folder = AppOptions::defaultBackupFolder(QString());
        // The folder is asked for when the reminder option is on, when the first-backup flag is
        // still set, or when the stored path is empty or not an existing directory.
        if (AppOptions::autoRemind() || AppOptions::firstBackup() || folder.isEmpty() || !QFileInfo(folder).isDir()) {
            DlgSelectBackupPath dialog(window());
            dialog.setWindowTitle(productTitle());
            dialog.setModal(true);
            dialog.show();
            if (dialog.exec() != QDialog::Accepted)
                return;
            // The flag is dropped only after the dialog was accepted, so a cancelled first attempt
            // asks again next time.
            AppOptions::setFirstBackup(false);
        }
    }
    startBackupRun();
}

// The run begins with the phone's start; the permission check that follows
// creates the worker (onPermissionSuccess).
void FrmBackupAndRestore::startBackupRun()
{
    UniDevice *phone = currentPhone();
    if (!phone)
        return;
    // The serial and the mode are set before startDevice(), since onPermissionSuccess() and the
    // worker's slots read them. The serial later tells whether a phone that comes back is the one
    // this run began with.
    m_workingSerial = serialOf(phone);
    m_mode = BackupPageMode::Backup;
    startDevice();
    showPageBackup();
}

// Can be reached more than once in a run, so the order of the checks matters: first an interrupted
// run is resumed, then a repeated call during a backup is dropped, then restores go their own way,
// and only what is left creates a new backup worker.
void FrmBackupAndRestore::onPermissionSuccess()
{
    if (!m_active)
        return;
    Log(kLog, 1, "premission success");
    if (!m_deviceStarted)
        return;
    UniDevice *phone = currentPhone();
    if (!phone || phone->status() != DEV_STATUS::Ready)
        return;
    // This must come before the check for a running backup further down, which would otherwise
    // swallow the return of the phone and leave the worker paused.
    if (m_mode != BackupPageMode::Idle && m_worker && m_phoneCameBack) {
        // The phone of an interrupted run is back.
        m_phoneCameBack = false;
        m_pausedByPage = false;
        // Another phone than the one the run began with ends the run instead of continuing it with
        // mixed data. The usual finish slots do this, as they also reset the page and release the
        // worker.
        if (serialOf(phone) != m_workingSerial) {
            // The pause is lifted before the cancel so that the worker is not cancelled while
            // still held in it.
            m_worker->pause(false);
            m_worker->cancel();
            if (m_mode == BackupPageMode::Backup)
                slBackupFinished(QString(), 0, 0);
            else
                slRestoreFinished(QString(), 0, 0, false);
            return;
        }
        // The worker gets the returned phone while it is still paused, so it does not go on with
        // the earlier device object.
        m_worker->setDevice(phone);
        if (m_mode == BackupPageMode::Backup)
            m_worker->setPauseAfterCollect(true); // collect the phone afresh before the engine goes on
        m_worker->pause(false);
        return;
    }
    // A repeated success while a backup has its worker must not create a second one.
    if (m_worker && m_mode == BackupPageMode::Backup)
        return;
    // A one-click restore already in Restore mode goes on by loading its backup. Otherwise
    // m_restorePrepared says that a restore waits for its phone; the page then reports the
    // connection and the user starts it with onBtnConnectSucceedStartClicked().
    if (m_kind == BackupRestoreKind::DataRestore || m_kind == BackupRestoreKind::OneClickRestore) {
        if (m_kind == BackupRestoreKind::OneClickRestore && m_mode == BackupPageMode::Restore)
            startRestoreReview();
        else if (m_restorePrepared)
            showConnectSucceed();
        return;
    }
    if (m_kind != BackupRestoreKind::DataBackup && m_kind != BackupRestoreKind::OneClickBackup) {
        closeOpenDialogs();
        return;
    }
    // Set when the user cancelled while the run was still waiting for the phone and had no worker
    // to stop. It is used up here, so this late success starts nothing but the next run does.
    if (m_cancelledBeforeStart) {
        m_cancelledBeforeStart = false;
        return;
    }
    m_phoneCameBack = false;
    m_worker = new ThreadBackupAndRestore(this);
    m_worker->setDevice(phone);
    // The page uses mode 1 for a backup, 2 for loading a backup to be restored and 3 for the
    // restore itself.
    m_worker->setMode(1);
    m_pausedByPage = false;
    // The connections are made before start(), so no signal of the new thread can be missed.
    connect(m_worker, &ThreadBackupAndRestore::sgStartBackup, this, &FrmBackupAndRestore::slStartBackup);
    connect(m_worker, &ThreadBackupAndRestore::sgBackupFinished, this, &FrmBackupAndRestore::slBackupFinished);
    connect(m_worker, &QThread::started, this, &FrmBackupAndRestore::slTreadBackupStart);
    connect(m_worker, &QThread::finished, this, &FrmBackupAndRestore::slThreadBackupFinished);
    connect(m_worker, &ThreadBackupAndRestore::signalRangeChanged, this, &FrmBackupAndRestore::slotRangeChanged);
    connect(m_worker, &ThreadBackupAndRestore::signalFinished, this, &FrmBackupAndRestore::slotFinished);
    connect(m_worker, &ThreadBackupAndRestore::sgNotEnoughFreeDisk, this, &FrmBackupAndRestore::slNotEnoughFreeDisk);
    connect(m_worker, &ThreadBackupAndRestore::sgBackupError, this, &FrmBackupAndRestore::slBackupError);
    m_progressTimer->start(1000);
    // Password and types are handed over before start(), as the thread may read them as soon as it
    // runs.
    m_worker->setPassword(m_password);
    m_worker->setTypes(selectedTypes());
    m_worker->start();
}

// Feeds the phone's latest message through the normal device handler, so the page reflects the
// phone's present state without waiting for its next change.
void FrmBackupAndRestore::onBtnBackupNowClicked()
{
    m_kind = BackupRestoreKind::DataBackup;
    if (UniDevice *phone = currentPhone())
        onUpdateDevice(phone->curMessage());
    else
        onShowNoDevice();
}

// ---- following a backup ------------------------------------------------------------

void FrmBackupAndRestore::slStartBackup(int type)
{
    const QString text = backupStepText(type);
    if (text.isEmpty())
        return; // a code without a step keeps the rows and their history
    // Shifted from the oldest end; the other way round the new type would overwrite the whole
    // history.
    m_backupSteps[2] = m_backupSteps[1];
    m_backupSteps[1] = m_backupSteps[0];
    m_backupSteps[0] = type;
    // While row one still shows the preparing text no type has finished, so no history row is
    // revealed. The test has to run before row one gets its new text.
    if (ui->lblBackupOneText->text() != backupStepText(kPreparingStep)) {
        // isHidden() asks for the label's own hidden flag, so the test holds even when the page
        // around it is not on screen. At most one row is revealed per step.
        if (ui->lblBackupTwoText->isHidden()) {
            ui->lblBackupTwoText->show();
            ui->lblBackupTwoSucceed->show();
        } else if (ui->lblBackupThreeText->isHidden()) {
            ui->lblBackupThreeText->show();
            ui->lblBackupThreeSucceed->show();
        }
    }
    ui->lblBackupOneText->setText(text);
    ui->lblBackupTwoText->setText(backupDoneText(m_backupSteps[1]));
    ui->lblBackupThreeText->setText(backupDoneText(m_backupSteps[2]));
}

// The timer is already running from onPermissionSuccess(); starting it again just begins a new
// one-second interval once the thread is really up.
void FrmBackupAndRestore::slTreadBackupStart() { m_progressTimer->start(1000); }

// After a normal result slBackupFinished() has set the mode to Idle and released the worker, so
// the run is not ended twice. The comparison with sender() keeps the late end of an earlier worker
// from ending a newer run.
void FrmBackupAndRestore::slThreadBackupFinished()
{
    m_progressTimer->stop();
    // A worker that ends without a result (its engine cancelled while the
    // phone was away, a collection that failed with the phone not ready)
    // still ends the run.
    if (m_worker && sender() == m_worker && m_mode == BackupPageMode::Backup)
        slBackupFinished(QString(), -2, -2);
}

// Progress is polled from the worker and written to the bar of the page on show; on other pages,
// or with no worker, nothing is touched.
void FrmBackupAndRestore::slUpdatePgsProgress()
{
    if (!m_active || !m_worker)
        return;
    QWidget *page = ui->stackedRight->currentWidget();
    if (page == ui->pageBackup)
        ui->pgsBackup->setValue(int(m_worker->progressValue()));
    else if (page == ui->pageRestore)
        ui->pgsRestore->setValue(int(m_worker->progressValue()));
}

void FrmBackupAndRestore::slotRangeChanged(int total) { ui->pgsBackup->setRange(0, total); }

// The last polled value can lag behind the worker, so the bar is filled from its own maximum,
// whatever range was set.
void FrmBackupAndRestore::slotFinished() { ui->pgsBackup->setValue(ui->pgsBackup->maximum()); }

void FrmBackupAndRestore::onBtnBackupCancelClicked()
{
    Log(kLog, 1, "back up cancel clicked");
    if (!askAboutWorker(tr("The device is performing a backup operation. Are you sure to cancel the process?"),
                        QDialogButtonBox::No))
        return;
    m_progressTimer->stop();
    // Without a worker the run is still waiting for the phone's permission check, so there is
    // nothing to stop; the flag makes onPermissionSuccess() drop that start when it arrives.
    if (m_worker)
        releaseWorker();
    else
        m_cancelledBeforeStart = true;
    m_mode = BackupPageMode::Idle;
    m_workingSerial.clear();
    ui->pgsBackup->setValue(0);
    emit sgBtnBackClicked();
    stopTipsMovie();
}

void FrmBackupAndRestore::slNotEnoughFreeDisk(const QString &neededSize)
{
    // The worker must go before a new run can start: onPermissionSuccess() returns early while a
    // backup still has one.
    if (m_worker && m_mode == BackupPageMode::Backup)
        releaseWorker();
    const QString text = tr("Insufficient disk. The backup needs %1 space, so please clean up the disk or select "
                            "another path for the backup file.")
                             .arg(neededSize);
    DlgSelectBackupPath dialog(nullptr);
    dialog.showInsufficientTip(text);
    dialog.setWindowTitle(productTitle());
    dialog.setModal(true);
    dialog.show();
    if (dialog.exec() == QDialog::Accepted) {
        UniDevice *phone = currentPhone();
        // A new run begins from the start only if the phone is still ready after the dialog;
        // otherwise the page is initialised again for the same kind.
        if (phone
            && (phone->curMessage() == DeviceMessage::Ready || phone->curMessage() == DeviceMessage::ReadyAgain)) {
            m_startingDevice = false;
            startBackupRun();
        } else {
            init(m_kind);
        }
    } else if (m_mode == BackupPageMode::Backup) {
        // Reached only if the run was not ended while the dialog was open. The pair -2, -2 gives
        // the failed look and the Retry button without a further message box, since the user has
        // just been told the reason.
        slBackupFinished(QString(), -2, -2);
    }
}

void FrmBackupAndRestore::slBackupError(const QString &message)
{
    // The engine refused before writing anything; no result follows.
    m_backupError = message;
    // The pair -2, -2 suppresses the general failure box, so the engine's own message, shown from
    // the timer below, is the only one.
    slBackupFinished(QString(), -2, -2);
    QTimer::singleShot(1, this, [this] {
        // Taken out and cleared before the box opens, because the box runs its own event loop and
        // a further error may store a new text meanwhile.
        const QString text = m_backupError;
        m_backupError.clear();
        if (!text.isEmpty())
            YvMessageBox::warning(window(), productTitle(), text, QDialogButtonBox::Ok);
    });
}

// Resets the page, then picks the outcome from the three values. ("", 0, 0) means nothing was
// found, (-1, -1) is a failure with a box, (-2, -2) one without, ("", 12, 12) also fails, and ("3
// MB", 12, 10) succeeds with 2 items reported as failed.
void FrmBackupAndRestore::slBackupFinished(const QString &sizeText, qlonglong total, qlonglong succeeded)
{
    Log(kLog, 1, "show backup finished, size is %s, total size is %lld, total succeed is %lld",
        sizeText.toUtf8().constData(), total, succeeded);
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    m_progressTimer->stop();
    m_mode = BackupPageMode::Idle;
    m_workingSerial.clear();
    m_deviceStarted = false;
    stopRotatingPix(ui->lblOneBackingup);
    ui->lblOneBackingup->hide();
    ui->stackedBackupPix->setCurrentWidget(ui->pageBackupFinishedPix);
    if (m_backupMovie && m_backupMovie->state() == QMovie::Running)
        m_backupMovie->stop();
    // Failed is set beforehand and only the success branch replaces it, so the other branches need
    // not set the look.
    setResultLook(ui->lblBackupFinished, "BackupResult", "Failed");
    const bool failed = (total == -1 && succeeded == -1) || (total == -2 && succeeded == -2);
    // Tested first, since an empty backup may also come with an empty size text and would
    // otherwise be shown as a failure. The boxes in all branches are opened by a timer, so the
    // worker is released below before a modal box blocks.
    if (total == 0) {
        ui->lblBackupOneFailed->show();
        ui->btnBackupCancel->hide();
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slShowNoBackupFileMsgBox);
    } else if (failed || sizeText.isEmpty()) {
        // An empty size text with totals means the description files failed:
        // the list will not show this backup.
        ui->lblBackupOneFailed->show();
        ui->btnBackupCancel->hide();
        ui->btnBackupRetry->show();
        if (!(total == -2 && succeeded == -2))
            QTimer::singleShot(1, this, &FrmBackupAndRestore::slShowBackupFailedMsgBox);
    } else {
        setResultLook(ui->lblBackupFinished, "BackupResult", "Succeed");
        ui->lblBackupOneSucceed->show();
        ui->btnBackupCancel->hide();
        ui->btnBackupRetry->hide();
        // Kept in members because the dialog opens from a timer, after this slot's arguments are
        // gone.
        m_resultSize = sizeText;
        m_resultTotal = total;
        m_resultSucceeded = succeeded;
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slShowBackupSucceedDialog);
    }
    releaseWorker();
}

void FrmBackupAndRestore::slShowBackupFailedMsgBox()
{
    YvMessageBox::information(window(), productTitle(),
                              tr("Backup failed for device disconnection or missing backup path. Please check and try "
                                 "again later."),
                              QDialogButtonBox::Ok);
}

void FrmBackupAndRestore::slShowNoBackupFileMsgBox()
{
    YvMessageBox::warning(window(), productTitle(),
                          tr("No such data has not been found on your device. You can select other file types for "
                             "backup."),
                          QDialogButtonBox::Ok);
    init(1);
}

// exec() blocks until the dialog is closed; only then does the page move on to the backup list.
void FrmBackupAndRestore::slShowBackupSucceedDialog()
{
    DlgBackupRestoreFinished dialog(this);
    dialog.setWindowTitle(productTitle());
    // The failed count is not reported by the worker but derived: 12 in total with 10 succeeded
    // gives 2.
    dialog.setResultTexts(tr("Totally back up %1").arg(m_resultSize),
                          tr("Succeed to back up %1 items").arg(m_resultSucceeded),
                          tr("Fail to back up %1 items").arg(m_resultTotal - m_resultSucceeded));
    dialog.setMovie(m_backupFinishedMovie);
    dialog.setType(DlgBackupRestoreFinished::Backup);
    dialog.setModal(true);
    dialog.show();
    dialog.exec();
    slBackupFinishedDlgClosed();
}

void FrmBackupAndRestore::slBackupFinishedDlgClosed()
{
    Log(kLog, 1, "close backup finised dlg");
    // Changed before the list is shown, so that starting a restore from that list takes the data
    // restore branch in onBtnStartRestoreClicked().
    m_kind = BackupRestoreKind::DataRestore;
    showPageBackupList(QString());
    ui->pgsBackup->setValue(0);
}

void FrmBackupAndRestore::onBtnBackupRetryClicked()
{
    Log(kLog, 1, "backup retry clicked");
    init(m_kind);
}

// ---- starting a restore ------------------------------------------------------------

void FrmBackupAndRestore::onBtnStartRestoreClicked()
{
    Log(kLog, 1, "start restore clicked");
    QTableWidget *table = ui->tableBackupList;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty()) {
        Log(kLog, 1, "no backup file selected");
        YvMessageBox::information(window(), productTitle(), tr("Please select a backup file first."),
                                  QDialogButtonBox::Ok);
        return;
    }
    ui->pgsRestore->setRange(0, 100);
    // The row's own entry: two backups of one second share a creation time.
    QTableWidgetItem *first = table->item(selected.first()->row(), 0);
    // The index into m_entries is stored in the row's first cell, so the lookup does not depend on
    // the row's position. A missing cell gives -1, which the range check rejects along with an
    // index past the end.
    const int index = first ? first->data(Qt::UserRole).toInt() : -1;
    if (index < 0 || index >= m_entries.size())
        return;
    // Copied, not referenced: the dialogs below run an event loop, and a rebuilt m_entries would
    // leave a reference dangling.
    const BackupListEntry entry = m_entries.at(index);
    const QDir folder(entry.folder);
    // One of the three marker files is enough for the folder to count as a backup; a folder with
    // none of them is reported as corrupt or missing.
    const bool present = folder.exists()
        && (folder.exists(QStringLiteral("check.file")) || folder.exists(QStringLiteral("types.info"))
            || folder.exists(QStringLiteral("device.info")));
    if (!present) {
        YvMessageBox::warning(window(), productTitle(),
                              tr("The backup file you selected is corrupt or missing. Please choose another backup "
                                 "file to restore data."),
                              QDialogButtonBox::Ok);
        showPageBackupList(QString());
        return;
    }
    // An unencrypted backup must be read with an empty password, not with one left from an earlier
    // choice.
    m_password.clear();
    if (entry.encrypted) {
        DlgEnterPassword dialog(this);
        dialog.setWindowTitle(productTitle());
        dialog.setMode(2);
        dialog.setBackupDir(entry.folder);
        dialog.setModal(true);
        dialog.exec();
        m_password = dialog.password();
        if (m_password.isEmpty())
            return;
    }
    // The types come from the backup folder itself, not from the page's check boxes. An empty set
    // ends the attempt without a message.
    const QSet<int> types = readBackupTypes(entry.folder, m_password);
    if (types.isEmpty())
        return;
    // For a data restore no worker is created here; the choice is handed on by signal, and
    // prepareForRestore() is where this page takes in a worker for it.
    if (m_kind == BackupRestoreKind::DataRestore) {
        emit sgStartRestoreReview(entry.folder, entry.deviceName, m_password, types);
        stopTipsMovie();
    } else if (m_kind == BackupRestoreKind::OneClickRestore) {
        showPageRestore();
        // Folder and types are kept in members because slStartRestoreReview() reads them later
        // from a timer, possibly after waiting for the phone.
        m_restoreFolder = entry.folder;
        m_restoreTypes = types;
        startOneClickRestore();
    }
}

void FrmBackupAndRestore::prepareForRestore(ThreadBackupAndRestore *worker)
{
    if (!worker)
        return;
    Log(kLog, 1, "prepare for restore");
    // A previous worker is released, but not when the same one is handed in again, which would
    // destroy the worker about to be used.
    if (m_worker && m_worker != worker)
        releaseWorker();
    m_worker = worker;
    worker->setParent(this); // the page owns it from here on
    UniDevice *phone = currentPhone();
    // The worker is kept while the phone is awaited. Once the phone is back and the user presses
    // start, onBtnConnectSucceedStartClicked() goes on with it.
    if (!phone || phone->status() != DEV_STATUS::Ready) {
        prepareDeviceForRestore();
        return;
    }
    Log(kLog, 1, "start restore");
    showPageRestore();
    // The delay lets this call return and the restore page be drawn before the space check, which
    // may open a question box.
    QTimer::singleShot(500, this, &FrmBackupAndRestore::slRestoreCheckAndStart);
}

void FrmBackupAndRestore::prepareDeviceForRestore()
{
    Log(kLog, 1, "prepare device for restore");
    // This flag makes onPermissionSuccess() show the connected page when the phone becomes ready,
    // instead of leaving the restore waiting.
    m_restorePrepared = true;
    onShowNoDevice();
    // Without a phone the page stays on "no device". With one that is merely not ready, the
    // connecting view replaces it and adb is restarted to bring the phone up.
    if (UniDevice *phone = currentPhone()) {
        onShowDeviceConnecting();
        DeviceManger::instance()->restartAdb();
        DeviceManger::instance()->refreshAdbState(phone);
    }
}

void FrmBackupAndRestore::onBtnConnectSucceedStartClicked()
{
    Log(kLog, 1, "connect succeed start clicked");
    // Cleared so that a later permission success does not show the connected page again.
    m_restorePrepared = false;
    // A one-click restore has yet to load its backup, so it begins there. A data restore already
    // has its worker and goes straight to the space check.
    if (m_kind == BackupRestoreKind::OneClickRestore) {
        startOneClickRestore();
    } else if (m_kind == BackupRestoreKind::DataRestore) {
        Log(kLog, 1, "start restore");
        showPageRestore();
        QTimer::singleShot(500, this, &FrmBackupAndRestore::slRestoreCheckAndStart);
    }
}

void FrmBackupAndRestore::startOneClickRestore()
{
    Log(kLog, 1, "start one click restore");
    UniDevice *phone = currentPhone();
    // The mode is not set to Restore before the phone is ready; while it waits,
    // onPermissionSuccess() shows the connected page and leaves the start to the user.
    if (!phone || phone->status() != DEV_STATUS::Ready) {
        prepareDeviceForRestore();
        return;
    }
    // Mode and serial are set before the load begins, so a phone lost during it is handled as an
    // interrupted run.
    m_mode = BackupPageMode::Restore;
    m_workingSerial = serialOf(phone);
    startRestoreReview();
}

void FrmBackupAndRestore::startRestoreReview()
{
    Log(kLog, 1, "start restore review");
    m_restorePrepared = false; // the restore no longer waits for its phone
    showPageRestore();
    QTimer::singleShot(1, this, &FrmBackupAndRestore::slStartRestoreReview);
}

void FrmBackupAndRestore::releaseOwnBackupData()
{
    // Only once no worker can read it any more.
    if (m_worker)
        releaseWorker();
    // Deleting null is harmless, so this may be called when nothing has been loaded; the reset
    // pointer prevents a second delete.
    delete m_ownBackupData;
    m_ownBackupData = nullptr;
}

void FrmBackupAndRestore::slStartRestoreReview()
{
    // The earlier worker and its data go first. The new worker gets a plain pointer to data that
    // the page owns, so the data must outlive the worker.
    releaseOwnBackupData();
    m_ownBackupData = new PRBackup;
    m_worker = new ThreadBackupAndRestore(this);
    m_worker->setDevice(currentPhone());
    m_worker->setMode(2);
    m_worker->setBackupPath(m_restoreFolder);
    m_worker->setTypes(m_restoreTypes);
    m_worker->setPassword(m_password);
    m_worker->setBackupData(m_ownBackupData);
    connect(m_worker, &QThread::finished, this, &FrmBackupAndRestore::slRestoreReviewFinished);
    m_worker->start();
}

void FrmBackupAndRestore::slRestoreReviewFinished()
{
    if (!m_worker)
        return;
    // The same worker is started again in mode 3 for the restore. With this connection left in
    // place, the end of the restore would come back here and begin another one.
    disconnect(m_worker, &QThread::finished, this, &FrmBackupAndRestore::slRestoreReviewFinished);
    if (m_worker->state() == ProgressState::Cancelled) {
        // The load was cancelled (the phone stayed away): the restore ends.
        slRestoreFinished(QString(), -2, 0, false);
        return;
    }
    // A one-click restore restores everything it loaded of the chosen types.
    for (int type : qAsConst(m_restoreTypes)) {
        // Types without loaded data are skipped, so a chosen type that is missing from the backup
        // does not stop the others.
        PRData *data = m_ownBackupData ? m_ownBackupData->getPRData(type) : nullptr;
        if (!data)
            continue;
        const QList<PRAbstractItem *> items = data->allFilesList();
        for (PRAbstractItem *item : items)
            data->setRecover(item, true);
    }
    slRestoreCheckAndStart();
}

// ---- checking the phone's room and starting the restore ------------------------------------

void FrmBackupAndRestore::slRestoreCheckAndStart()
{
    Log(kLog, 1, "restore check and start");
    if (!m_worker)
        return;
    UniDevice *phone = currentPhone();
    if (!phone) {
        // Waiting for a phone, not on "Checking files".
        prepareDeviceForRestore();
        return;
    }
    const double needed = m_worker->neededSpaceMB();
    const double free = phone->deviceProperty(4).toDouble();
    // A shortage is not put to the user at once but read again later; exactly enough room counts
    // as enough.
    if (needed > free)
        recheckFreeSpace(m_worker, true); // the phone may still be settling
    else
        askSpaceAndStart(needed, free);
}

// The free space read again once the phone is settled: 1 s, then while the
// adb dialog is open, then until the phone reports ready. Each step is a
// timer; the GUI thread never sleeps.
void FrmBackupAndRestore::recheckFreeSpace(ThreadBackupAndRestore *worker, bool adbStage)
{
    // With the page as the timer's context, a destroyed page gets no call. The lambda asks for a
    // new timer after each wait: with the adb dialog open for 2.5 s, the ticks at 1 and 2 s only
    // wait again and the one at 3 s goes on.
    QTimer::singleShot(1000, this, [this, worker, adbStage] {
        // The captured pointer is compared before it is used. If the page has released or replaced
        // the worker meanwhile, the chain of timers ends here.
        if (m_worker != worker)
            return;
        // The page's activity and the adb dialog matter only in the first stage; later rounds pass
        // false and wait for the phone alone.
        if (adbStage) {
            if (!m_active)
                return;
            if (m_adbDialog) {
                recheckFreeSpace(worker, true);
                return;
            }
        }
        UniDevice *phone = currentPhone();
        if (!phone) {
            prepareDeviceForRestore();
            return;
        }
        if (phone->curMessage() != DeviceMessage::Ready && phone->curMessage() != DeviceMessage::ReadyAgain) {
            recheckFreeSpace(worker, false);
            return;
        }
        // Both amounts are read again, since the point of the wait was that the earlier figures
        // might be out of date.
        askSpaceAndStart(worker->neededSpaceMB(), phone->deviceProperty(4).toDouble());
    });
}

// With 512 MB needed and 300 MB free the user is asked, and OK starts the restore all the same;
// with 300 needed and 300 free it starts without a question.
void FrmBackupAndRestore::askSpaceAndStart(double neededMB, double freeMB)
{
    if (neededMB > freeMB) {
        const int answer = YvMessageBox::question(
            window(), productTitle(),
            tr("The current backup needs at least %1MB of the device. Please ensure that the device memory is "
               "sufficient. If not, pleae click the Cancel button and clean up the phone memory.")
                .arg(neededMB, 0, 'g', 6),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel, QDialogButtonBox::Cancel, false);
        // An answer other than OK counts as Cancel. The worker is released and the run reset
        // before the signal takes the user back, to the review for a data restore or home for a
        // one-click one.
        if (answer != QDialogButtonBox::Ok) {
            releaseWorker();
            m_mode = BackupPageMode::Idle;
            m_workingSerial.clear();
            if (m_kind == BackupRestoreKind::DataRestore)
                emit sgBackToReview();
            else if (m_kind == BackupRestoreKind::OneClickRestore)
                emit sgBtnHomeClicked();
            stopTipsMovie();
            return;
        }
    }
    startRestoreRun();
}

void FrmBackupAndRestore::startRestoreRun()
{
    UniDevice *phone = currentPhone();
    // The phone may have gone while the question was open. The worker is then kept and the restore
    // waits again; without a worker there is nothing left to restore.
    if (!m_worker || !phone) {
        if (m_worker)
            prepareDeviceForRestore();
        return;
    }
    m_mode = BackupPageMode::Restore;
    // State of the SMS prompts from an earlier restore is cleared, otherwise an old answer or an
    // old reset request would suppress the new prompts.
    m_defaultAppResult = 0;
    m_smsResetAsked = false;
    m_workingSerial = serialOf(phone);
    // Connected only after the checks above, so a restore that went back to waiting does not
    // connect twice and have its slots called twice.
    connect(m_worker, &ThreadBackupAndRestore::sgStartRestore, this, &FrmBackupAndRestore::slStartRestore);
    connect(m_worker, &QThread::started, this, &FrmBackupAndRestore::slThreadRestoreStart);
    connect(m_worker, &QThread::finished, this, &FrmBackupAndRestore::slThreadRestoreFinished);
    // Two overloads share this name: the one without arguments just fills the bar, the one with
    // four ends the run. qOverload picks the right one.
    connect(m_worker, &ThreadBackupAndRestore::signalFinished, this,
            qOverload<>(&FrmBackupAndRestore::slRestoreFinished));
    connect(m_worker, &ThreadBackupAndRestore::sgSetDefaultAppResult, this,
            &FrmBackupAndRestore::slSetDefaultAppResult);
    connect(m_worker, &ThreadBackupAndRestore::sgResetDefaultApp, this, &FrmBackupAndRestore::slResetMsgDefaultApp);
    connect(m_worker, &ThreadBackupAndRestore::sgRestoreFinished, this,
            qOverload<const QString &, qlonglong, qlonglong, bool>(&FrmBackupAndRestore::slRestoreFinished));
    // Set again because the phone may have reconnected as another object since the worker was
    // created or loaded.
    m_worker->setDevice(phone);
    m_worker->setMode(3);
    m_worker->start();
}

// ---- following a restore ------------------------------------------------------------

void FrmBackupAndRestore::slStartRestore(int type, bool needsDefaultApp, bool previousSucceeded)
{
    // Opened from a timer because the prompt blocks until it is closed, and the rows below should
    // show the messages step first. An open prompt is not doubled.
    if (type == DataType::Messages && !m_smsPrompt && needsDefaultApp)
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slSetKestroAsMsgDefaultApp);
    const QString text = restoreStepText(type);
    // A repeated step or a code without a step keeps the rows and their history.
    if (text.isEmpty() || ui->lblRestoreOneText->text() == text)
        return;
    m_restoreSteps[2] = m_restoreSteps[1];
    m_restoreSteps[1] = m_restoreSteps[0];
    m_restoreSteps[0] = type;
    if (ui->lblRestoreOneText->text() != restoreStepText(kPreparingStep)) {
        if (ui->lblRestoreTwoText->isHidden())
            ui->lblRestoreTwoText->show();
        else if (ui->lblRestoreThreeText->isHidden())
            ui->lblRestoreThreeText->show();
        // Row three takes over row two's mark before row two gets the result of the step just
        // ended. If contacts succeeded and messages failed, the start of call logs moves the
        // success mark to row three and shows the failure in row two. Reversed, both rows would
        // show the newest result.
        if (!ui->lblRestoreTwoFailed->isHidden()) {
            ui->lblRestoreThreeFailed->show();
            ui->lblRestoreThreeSucceed->hide();
        } else if (!ui->lblRestoreTwoSucceed->isHidden()) {
            ui->lblRestoreThreeSucceed->show();
            ui->lblRestoreThreeFailed->hide();
        }
        ui->lblRestoreTwoSucceed->setVisible(previousSucceeded);
        ui->lblRestoreTwoFailed->setVisible(!previousSucceeded);
    }
    ui->lblRestoreOneText->setText(text);
    ui->lblRestoreTwoText->setText(restoreDoneText(m_restoreSteps[1]));
    ui->lblRestoreThreeText->setText(restoreDoneText(m_restoreSteps[2]));
}

void FrmBackupAndRestore::slThreadRestoreStart() { m_progressTimer->start(1000); }

// Guarded like its backup counterpart: a restore that gave its result is already Idle and has no
// worker. Zero totals are not the cancelled sign, so this ending also shows the failure box.
void FrmBackupAndRestore::slThreadRestoreFinished()
{
    m_progressTimer->stop();
    // A restore whose worker ended without its result still ends.
    if (m_worker && sender() == m_worker && m_mode == BackupPageMode::Restore)
        slRestoreFinished(QString(), 0, 0, false);
}

// Only completes the bar; the mode, the worker and the result are left to the overload with four
// arguments.
void FrmBackupAndRestore::slRestoreFinished()
{
    ui->pgsRestore->setValue(ui->pgsRestore->maximum());
    m_progressTimer->stop();
}

void FrmBackupAndRestore::slRestoreFinished(const QString &sizeText, qlonglong total, qlonglong succeeded,
                                            bool lastSucceeded)
{
    Log(kLog, 1, "restore finished, size is %s, total size is %lld, total succeed is %lld",
        sizeText.toUtf8().constData(), total, succeeded);
    // Read before releaseWorker(), since the worker cannot be asked afterwards.
    const qint64 skipped = m_worker ? m_worker->restoreSkipped() : 0;
    releaseWorker();
    m_progressTimer->stop();
    ui->btnHome->setEnabled(true);
    ui->btnLeftBack->setEnabled(true);
    const bool cancelled = total == -2;
    // Success needs a size text and a positive total, not that every item succeeded; failed items
    // are counted in the result dialog.
    const bool success = !cancelled && !sizeText.isEmpty() && total > 0;
    m_mode = BackupPageMode::Idle;
    m_workingSerial.clear();
    m_deviceStarted = false;
    // Closed after the mode is Idle and the worker is gone. When the prompt's slot then resumes,
    // its own checks see that the restore is over and it does not ask again.
    closeSmsPrompt();
    stopRotatingPix(ui->lblOneRestoring);
    ui->lblOneRestoring->hide();
    ui->stackedRestorePix->setCurrentWidget(ui->pageRestoreFinishedPix);
    ui->btnRestoreCancel->hide();
    if (m_restoreMovie && m_restoreMovie->state() == QMovie::Running)
        m_restoreMovie->stop();
    if (success) {
        m_resultSize = sizeText;
        m_resultTotal = total;
        m_resultSucceeded = succeeded;
        m_resultSkipped = skipped;
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slShowRestoreFinishedDialog);
        setResultLook(ui->lblRestoreFinished, "RestoreResult", "Succeed");
        // The first row shows the last step's own result, so a restore that succeeded as a whole
        // can still end with a failed mark there.
        ui->lblRestoreOneSucceed->setVisible(lastSucceeded);
        ui->lblRestoreOneFailed->setVisible(!lastSucceeded);
        return;
    }
    setResultLook(ui->lblRestoreFinished, "RestoreResult", "Failed");
    ui->lblRestoreOneFailed->show();
    ui->btnRestoreRetry->show();
    if (!cancelled)
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slShowRestoreFailedMsgBox);
}

void FrmBackupAndRestore::slShowRestoreFailedMsgBox()
{
    YvMessageBox::information(window(), productTitle(),
                              tr("Restore process failed. Please check the device connection and try again later."),
                              QDialogButtonBox::Ok);
}

void FrmBackupAndRestore::slShowRestoreFinishedDialog()
{
    DlgBackupRestoreFinished dialog(this);
    dialog.setWindowTitle(productTitle());
    // Skipped items are neither successes nor failures: 20 in total, 15 succeeded and 3 skipped
    // gives 2 failed.
    dialog.setResultTexts(tr("Totally restore %1").arg(m_resultSize),
                          tr("Succeed to restore %1 items").arg(m_resultSucceeded),
                          tr("Fail to restore %1 items").arg(m_resultTotal - m_resultSucceeded - m_resultSkipped));
    if (m_resultSkipped > 0)
        dialog.setSkippedText(
            tr("%1 items were already on the device and were not restored again").arg(m_resultSkipped));
    dialog.setMovie(m_restoreFinishedMovie);
    dialog.setType(DlgBackupRestoreFinished::Restore);
    dialog.setModal(true);
    dialog.show();
    dialog.exec();
    onBtnBackClicked();
}

void FrmBackupAndRestore::onBtnRestoreCancelClicked()
{
    if (!askAboutWorker(tr("The device is performing a restore operation. Are you sure to cancel the process?"),
                        QDialogButtonBox::No))
        return;
    m_progressTimer->stop();
    // All connections from the worker to the page are cut first, so a result still on its way from
    // the cancelled run cannot open the result view.
    if (m_worker)
        m_worker->disconnect(this);
    ui->pgsRestore->setValue(0);
    // A data restore returns to the review in either case. A one-click restore goes home only if
    // its worker still exists; if it ended while the question was open, the page stays as it is.
    if (m_kind == BackupRestoreKind::DataRestore) {
        releaseWorker();
        m_mode = BackupPageMode::Idle;
        m_workingSerial.clear();
        emit sgBackToReview();
        stopTipsMovie();
    } else if (m_kind == BackupRestoreKind::OneClickRestore && m_worker) {
        releaseWorker();
        m_mode = BackupPageMode::Idle;
        m_workingSerial.clear();
        emit sgBtnHomeClicked();
        stopTipsMovie();
    }
}

void FrmBackupAndRestore::onBtnRestoreRetryClicked() { onBtnBackClicked(); }

// ---- default-SMS-app prompts ------------------------------------------------------------
//
// One prompt at a time. A prompt asked for while another is still open
// waits for it on a timer; none is shown while the page is inactive or the
// device-disconnected box is open.

bool FrmBackupAndRestore::smsPromptAllowed() const { return m_active && !m_pBoxDeviceDisconnected; }

// Runs one box and returns its answer. A box without buttons is ended by closeSmsPrompt() or by
// the user closing it, so the callers must check m_defaultAppResult rather than the answer.
int FrmBackupAndRestore::runSmsPrompt(const QString &text, int buttons, int defaultButton)
{
    YvMessageBox box(this, false);
    box.setMsgTitle(productTitle());
    box.setLabelInfo(text);
    box.setButtons(buttons);
    if (defaultButton != QDialogButtonBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (!m_msgBoxIcon.isEmpty()) {
        if (auto *icon = box.findChild<QLabel *>(QStringLiteral("labelIcon"))) {
            const QSize size(m_msgBoxIconWidth, m_msgBoxIconHeight);
            QPixmap picture(m_msgBoxIcon);
            // QSize counts as empty when either side is zero or less, so 32 by 0 leaves the
            // picture at its natural size.
            if (!size.isEmpty())
                picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            icon->setPixmap(picture);
            if (!size.isEmpty())
                icon->setFixedSize(size);
            icon->show();
        }
    }
    box.setModal(true);
    // The box lives on the stack, so the pointer is valid only during exec() and is taken back
    // below.
    m_smsPrompt = &box;
    // Counts boxes whose exec() has not returned, which outlasts m_smsPrompt: that is null as soon
    // as closing is asked for. It can reach 2, as the refusal box opens from inside the event loop
    // of the first prompt.
    ++m_promptDepth;
    const int answer = box.exec();
    --m_promptDepth;
    if (m_smsPrompt == &box)
        m_smsPrompt = nullptr;
    return answer;
}

void FrmBackupAndRestore::closeSmsPrompt()
{
    if (m_smsPrompt) {
        m_smsPrompt->accept();
        // Cleared at once, although exec() returns later, so that other slots no longer see this
        // prompt as waiting for an answer.
        m_smsPrompt = nullptr;
    }
}

// Asks again until the phone answers or the restore no longer needs it. m_defaultAppResult is 0
// while there is no answer, 1 after a change and 2 after a refusal.
void FrmBackupAndRestore::slSetKestroAsMsgDefaultApp()
{
    if (!smsPromptAllowed() || !m_worker || m_mode != BackupPageMode::Restore || m_smsResetAsked)
        return;
    // A closed prompt may still be unwinding, so this tries again in 200 ms instead of opening a
    // second box inside the first.
    if (m_promptDepth > 0) {
        QTimer::singleShot(200, this, &FrmBackupAndRestore::slSetKestroAsMsgDefaultApp);
        return;
    }
    const QString name = companionName();
    runSmsPrompt(tr("The process of SMS restore to device needs to set \"%1\" as the default SMS app. Please tap on "
                    "\"Yes\" on your android phone.")
                     .arg(name),
                 QDialogButtonBox::NoButton, QDialogButtonBox::NoButton);
    // Still 0 means the box was closed without an answer from the phone, so it is shown again if
    // the run is going on. Otherwise the answer is used up and set back to 0 for the next prompt.
    if (m_defaultAppResult == 0 && !m_pausedByPage && currentPhone() && m_worker && m_mode == BackupPageMode::Restore
        && !m_smsResetAsked)
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slSetKestroAsMsgDefaultApp);
    else
        m_defaultAppResult = 0;
}

void FrmBackupAndRestore::slSetDefaultAppResult(bool changed)
{
    if (!m_active)
        return;
    // Must be read before closeSmsPrompt(), which clears the pointer.
    const bool prompted = m_smsPrompt != nullptr;
    closeSmsPrompt();
    // An answer is kept only for a prompt that will resume and reset it. A leftover 1 would keep
    // slResetMsgDefaultApp() waiting in its 200 ms loop.
    if (changed) {
        // The prompt that waited for it consumes the answer; none waited: done.
        m_defaultAppResult = prompted ? 1 : 0;
        return;
    }
    m_defaultAppResult = 2;
    // Blocks until the refusal box is answered. The 2 stays set meanwhile, as that slot requires
    // it; afterwards the waiting prompt resets it, or the next lines do if there was none.
    slRejectOnPhone();
    if (!prompted)
        m_defaultAppResult = 0;
}

void FrmBackupAndRestore::slRejectOnPhone()
{
    if (m_defaultAppResult != 2 || !smsPromptAllowed())
        return;
    const QString name = companionName();
    const int answer = runSmsPrompt(
        tr("You have refused to set \"%1\" as the default SMS app, so that SMS can not be restored to device. Click "
           "\"OK\" to skip SMS and continue to restore other files or click \"Cancel\" to reset \"%1\" as the "
           "default SMS app.")
            .arg(name),
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Cancel);
    // The worker may have ended while the box was open. OK passes true, to go on without the SMS;
    // Cancel passes false, to try the default app again.
    if (m_worker && m_worker->isRunning())
        m_worker->setDefaultAppResult(answer == QDialogButtonBox::Ok);
}

void FrmBackupAndRestore::slResetMsgDefaultApp()
{
    if (!smsPromptAllowed() || !m_worker)
        return;
    // Stops slSetKestroAsMsgDefaultApp() from asking again when its box closes below without an
    // answer; from here on the app is to be set back, not set.
    m_smsResetAsked = true;
    closeSmsPrompt();
    // Waits until the earlier prompt has returned and used up its answer, which would otherwise be
    // taken for the answer to this one.
    if (m_promptDepth > 0 || m_defaultAppResult != 0) {
        QTimer::singleShot(200, this, &FrmBackupAndRestore::slResetMsgDefaultApp);
        return;
    }
    runSmsPrompt(tr("Please tap on \"Yes\" on your Android phone and set the default SMS app back."),
                 QDialogButtonBox::NoButton, QDialogButtonBox::NoButton);
    // As with the first prompt, a box closed without an answer is shown again, but only while the
    // page is active and both worker and phone exist. The release of the worker at the end of the
    // restore therefore ends the repetition.
    if (m_defaultAppResult == 0 && m_active && m_worker && currentPhone())
        QTimer::singleShot(1, this, &FrmBackupAndRestore::slResetMsgDefaultApp);
    else
        m_defaultAppResult = 0;
}

// Only closes the box; the slot that opened it then decides from the answer and the state of the
// run whether to ask again.
void FrmBackupAndRestore::slCloseDlgSetMsgDefaultApp()
{
    if (m_active)
        closeSmsPrompt();
}
