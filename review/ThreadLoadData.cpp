/*
 * Runs the phone scan on a worker thread while another thread watches, pauses or stops it. run()
 * collects the phone's information, announces it with deviceInfoUpdate, then collects the data,
 * and the collector reports back through addProgress. Progress, pause count and cancel flag are
 * atomics, and the no-space path has a mutex. The cancel flag is never cleared, so a cancelled
 * object cannot scan again.
 */
#include "review/ThreadLoadData.h"

#include "device/DeviceManger.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "sarnet/CPhoneBackup.h"

QString ThreadLoadData::lastNoSpacePath() const
{
    QMutexLocker lock(&m_pathMutex);
    return m_lastNoSpacePath;
}

ThreadLoadData::ThreadLoadData(QObject *parent)
    : QThread(parent)
{
    Log("LoadDataThread", 1, "construct thread");
}

ThreadLoadData::~ThreadLoadData()
{
    // A QThread destroyed while it runs takes the process down: end the
    // collection first.
    if (isRunning()) {
        cancel();
        wait();
    }
    Log("LoadDataThread", 1, "release thread");
}

void ThreadLoadData::setPRBackup(PRBackup *result) { m_result = result; }

// Stored without a lock and read by run() on the worker, so call this before start(). The
// collector is not owned and must outlive the scan, as cancel() uses it too.
void ThreadLoadData::setPhoneBackup(CPhoneBackup *collector, const QSet<int> &dataTypes)
{
    m_phoneBackup = collector;
    m_dataTypes = dataTypes;
}

void ThreadLoadData::setCollectFlag(bool brokenPhone) { m_collectFlag = brokenPhone; }

void ThreadLoadData::cancel()
{
    // The flag is set before the pause count drops to 0; in the other order a paused worker could
    // wake, see no cancellation and carry on.
    m_cancelled.store(true);
    if (m_phoneBackup)
        m_phoneBackup->cancelParse();
    m_pauseCount.store(0);
}

void ThreadLoadData::pause() { m_pauseCount.fetch_add(1); }

bool ThreadLoadData::resume()
{
    int count = m_pauseCount.load();
    while (count > 0) {
        // A failed exchange reloads count, so the loop retries with the fresh value. From 2 pauses
        // the first call returns false, the second true and a third false.
        if (m_pauseCount.compare_exchange_weak(count, count - 1))
            return count - 1 == 0;
    }
    return false;
}

void ThreadLoadData::waitWhilePaused()
{
    while (m_pauseCount.load() > 0 && !m_cancelled.load())
        QThread::msleep(ulong(m_pollMs));
}

int ThreadLoadData::state() { return m_cancelled.load() ? ProgressState::Cancelled : ProgressState::Running; }

void ThreadLoadData::setTotal(int total)
{
    m_total = total;
    emit signalRangeChanged(total);
}

int ThreadLoadData::total() { return m_total; }

bool ThreadLoadData::addProgress(double step)
{
    double cur = m_progress.load();
    // Retries until no other write came between, as a failed exchange puts the current value into
    // cur. The false returned below after a cancel is the collector's sign to stop.
    while (!m_progress.compare_exchange_weak(cur, cur + step)) { }
    waitWhilePaused();
    return !m_cancelled.load();
}

bool ThreadLoadData::finish()
{
    m_progress.store(double(m_total));
    emit signalFinished();
    return true;
}

bool ThreadLoadData::checkDiskSize(const QString &path, quint64 size)
{
    const bool enough = Utils::isSpaceEnough(path, size);
    QMutexLocker lock(&m_pathMutex);
    // Only the first path that lacks space is kept; later failures still return false.
    if (!enough && m_lastNoSpacePath.isEmpty()) {
        m_lastNoSpacePath = path;
        Log("ThreadLoad", 1, "no enough space");
    }
    return enough;
}

void ThreadLoadData::run()
{
    const bool collectFlag = m_collectFlag;
    if (m_result)
        m_result->resetRecoverStat();
    if (m_cancelled.load())
        return;
    waitWhilePaused();
    if (m_phoneBackup && m_result) {
        m_phoneBackup->collectInfos(m_result);
        // A name the collector has already found is kept; the device's display name only fills the
        // gap.
        if (m_result->backupPropertyOriginal(PRBackup::PropDeviceName).isEmpty())
            m_result->setBackupProperty(DeviceManger::deviceDisplayName(m_phoneBackup->backupDevice()),
                                        PRBackup::PropDeviceName);
    }
    emit deviceInfoUpdate();
    if (m_cancelled.load())
        return;
    if (m_phoneBackup && m_result)
        m_phoneBackup->collectDatas(m_result, m_dataTypes, this, this, collectFlag);
    waitWhilePaused();
    Log("LoadDataThread", 1, "thread run finished");
}
