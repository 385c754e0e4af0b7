/*
 * Runs one export on a worker thread and turns the exporter's progress calls into signals.
 * setRecoverInfo comes before start(); run then passes this object to the exporter as its
 * callback, and the atomic pause and cancel flags are answered through state and addProgress.
 */
#include "review/ThreadRecoverData.h"

#include "quenta/CBackupExporter.h"

#include <QDir>

ThreadRecoverData::ThreadRecoverData(QObject *parent)
    : QThread(parent)
    , m_exporter(std::make_unique<CBackupExporter>())
{
}

ThreadRecoverData::~ThreadRecoverData()
{
    if (isRunning()) {
        cancel();
        // A paused addProgress loops without looking at the cancel flag, so wait() would hang
        // without this.
        resume();
        wait();
    }
}

void ThreadRecoverData::setRecoverInfo(PRBackup *result, const QString &outputFolder, UniDevice *phone, int mode,
                                       const QByteArray &key, const QString &backupFolder)
{
    m_result = result;
    m_outputFolder = outputFolder;
    m_phone = phone;
    m_exporter->setFunctionInfo(mode, key, backupFolder);
}

void ThreadRecoverData::run()
{
    if (!m_exporter || !m_result || m_outputFolder.isEmpty())
        return;
    m_succeeded.store(m_exporter->exportBackup(m_result, QDir(m_outputFolder), this, m_phone));
}

int ThreadRecoverData::failedCount() const { return m_exporter->failedCount(); }

int ThreadRecoverData::state()
{
    if (m_cancelled.load())
        return ProgressState::Cancelled;
    return m_paused.load() ? ProgressState::Paused : ProgressState::Running;
}

void ThreadRecoverData::setTotal(int total)
{
    m_total = total;
    emit signalRangeChanged(total);
}

int ThreadRecoverData::total() { return m_total; }

bool ThreadRecoverData::addProgress(double step)
{
    m_progress += step;
    // At most one signal per percent of the total.
    if (m_total != 0 && (m_progress - m_lastEmitted) / m_total > 0.01) {
        // With a total of 200 and steps of 1, the third step is the first to exceed one percent
        // and be signalled.
        m_lastEmitted = m_progress;
        emit signalProgressChanged(m_progress);
    }
    while (m_paused.load())
        QThread::sleep(1);
    return !m_cancelled.load();
}

bool ThreadRecoverData::finish()
{
    // No last progress signal is sent; signalFinished alone tells the receiver that the total is
    // reached.
    m_progress = m_total;
    emit signalFinished();
    return true;
}

void ThreadRecoverData::blockSelf(int seconds)
{
    if (seconds > 0)
        QThread::sleep(ulong(seconds));
}
