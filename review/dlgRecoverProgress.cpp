/*
 * Runs an export in a worker thread and shows its progress until it ends. setRecoverInfo() creates
 * the worker and has to come before startRecover(), which connects the signals and starts it.
 * Stopping is cooperative: the worker is cancelled, woken if paused, and the dialog closes when
 * the thread has finished. The result getters then read the worker, which lives as long as the
 * dialog.
 */
#include "review/dlgRecoverProgress.h"
#include "review/ThreadRecoverData.h"
#include "ui_dlgRecoverProgress.h"

#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QCloseEvent>

dlgRecoverProgress::dlgRecoverProgress(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgRecoverProgress)
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &dlgRecoverProgress::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

dlgRecoverProgress::~dlgRecoverProgress()
{
    if (m_worker && m_worker->isRunning()) {
        m_worker->cancel();
        // A paused worker has to run again to notice the cancel; without this, wait() could block
        // for good.
        m_worker->resume();
        m_worker->wait();
    }
    delete m_worker;
    delete ui;
}

void dlgRecoverProgress::setRecoverInfo(PRBackup *result, const QString &outputFolder, UniDevice *phone, int mode,
                                        const QByteArray &key, const QString &backupFolder)
{
    // The worker is made once; later calls give the same one new settings.
    if (!m_worker)
        m_worker = new ThreadRecoverData(this);
    m_phone = phone;
    m_worker->setRecoverInfo(result, outputFolder, phone, mode, key, backupFolder);
}

// Each call connects the signals again, so it is meant for one call per dialog. Signals sent from
// the worker's thread are queued to this one.
void dlgRecoverProgress::startRecover()
{
    if (!m_worker)
        return;
    connect(m_worker, &QThread::started, this, &dlgRecoverProgress::onThreadRecoverDataStarted);
    connect(m_worker, &QThread::finished, this, &dlgRecoverProgress::onThreadRecoverDataFinished);
    connect(m_worker, &ThreadRecoverData::signalRangeChanged, this, &dlgRecoverProgress::slotRangeChanged);
    connect(m_worker, &ThreadRecoverData::signalProgressChanged, this, &dlgRecoverProgress::slotProgressChanged);
    connect(m_worker, &ThreadRecoverData::signalFinished, this, &dlgRecoverProgress::slotFinished);
    m_worker->start(QThread::InheritPriority);
}

void dlgRecoverProgress::disconnectWorker() { disconnect(m_worker, nullptr, this, nullptr); }

// Gives 0 while the thread is running, so 0 means no error only after the end.
int dlgRecoverProgress::exportErrorCode() const
{
    return m_worker && m_worker->isFinished() ? m_worker->errorCode() : 0;
}

bool dlgRecoverProgress::exportStopped() const { return m_worker && m_worker->isCancelled(); }

bool dlgRecoverProgress::exportSucceeded() const { return m_worker && m_worker->isFinished() && m_worker->succeeded(); }

int dlgRecoverProgress::failedCount() const { return m_worker && m_worker->isFinished() ? m_worker->failedCount() : 0; }

void dlgRecoverProgress::onThreadRecoverDataStarted() { m_running = true; }

void dlgRecoverProgress::onThreadRecoverDataFinished()
{
    m_running = false;
    // An export that stopped on the lost phone does not reach its finish.
    if (m_worker && m_worker->errorCode() == ProgressError::PhoneLost)
        m_connectionLost = true;
    // Also reached after a cancel, so result 1 does not mean success; exportStopped() and
    // exportSucceeded() tell these apart.
    accept();
}

// A total of 0 makes the range 0 to 0, which Qt shows as a busy bar; slotProgressChanged() then
// sets no value.
void dlgRecoverProgress::slotRangeChanged(int total) { ui->pgsProgress->setRange(0, total); }

void dlgRecoverProgress::slotProgressChanged(double progress)
{
    if (ui->pgsProgress->maximum() != 0)
        ui->pgsProgress->setValue(int(progress));
}

void dlgRecoverProgress::slotFinished()
{
    ui->pgsProgress->setValue(ui->pgsProgress->maximum());
    if (m_worker && m_worker->errorCode() == ProgressError::PhoneLost)
        m_connectionLost = true;
}

void dlgRecoverProgress::reject()
{
    if (!m_worker) {
        YvDialogBase::reject();
        return;
    }
    if (m_phone && m_phone->status() == DEV_STATUS::Special5) {
        // Disconnected first, so the end of the thread cannot call accept() after this reject.
        disconnectWorker();
        m_worker->cancel();
        YvDialogBase::reject();
        return;
    }
    // Nothing more is exported behind the question, as far as the worker honours the pause.
    m_worker->pause();
    const int answer = YvMessageBox::question(
        this, UICommonUtils::instance()->productName(),
        tr("Are you sure you want to stop recovery?\nIf yes, the selected files can't be recovered completely."),
        QDialogButtonBox::Yes | QDialogButtonBox::Cancel, QDialogButtonBox::NoButton, QDialogButtonBox::Cancel);
    if (answer == QDialogButtonBox::Yes)
        m_worker->cancel();
    // Needed for both answers: a cancelled worker must wake to end, and the other one goes on. The
    // dialog stays open until the thread finishes.
    m_worker->resume();
}

void dlgRecoverProgress::closeEvent(QCloseEvent *event)
{
    // Ignoring the event keeps the window open; reject() decides whether the export stops.
    if (m_running || (m_worker && !m_worker->isFinished()))
        event->ignore();
    reject();
}
