#include "device/ThreadAdbConflict.h"

#include "device/DeviceManger.h"
#include "nolvex/AdbProcesses.h"
#include "ui/UsageEventLog.h"
#include "win/PlatformNames.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>

namespace {
QMutex s_mutex;
// The watcher that start and stop act on.
ThreadAdbConflict *s_current = nullptr;
// Every watcher not yet deleted, so shut-down can wait for them all.
QSet<ThreadAdbConflict *> s_live;
std::atomic_int s_pollMs{1000};
} // namespace

QStringList ThreadAdbConflict::otherAdbProcesses()
{
    const QString ownAdb = QDir::toNativeSeparators(platformAppFile(QStringLiteral("/adb/adb.exe")));
    QStringList result;
    for (const QString &entry : adbProcesses()) {
        const QString path = QDir::toNativeSeparators(entry.trimmed());
        if (path.isEmpty() || path == ownAdb || result.contains(path))
            continue;
        result << path;
    }
    return result;
}

void ThreadAdbConflict::restartAdb() { DeviceManger::instance()->restartAdb(); }

ThreadAdbConflict::ThreadAdbConflict()
{
    // Deleted on the GUI thread shortly after its thread has finished.
    connect(this, &QThread::finished, this, [this] { QTimer::singleShot(1, this, [this] { delete this; }); });
}

ThreadAdbConflict::~ThreadAdbConflict()
{
    {
        QMutexLocker lock(&s_mutex);
        s_live.remove(this);
        if (s_current == this)
            s_current = nullptr;
    }
    wait();
}

void ThreadAdbConflict::startMonitoring()
{
    QMutexLocker lock(&s_mutex);
    if (!s_current) {
        s_current = new ThreadAdbConflict;
        s_live.insert(s_current);
    }
    s_current->m_bStop = false;
    s_current->start(QThread::InheritPriority);
}

void ThreadAdbConflict::stopMonitoring()
{
    QMutexLocker lock(&s_mutex);
    if (s_current)
        s_current->detachLocked();
}

void ThreadAdbConflict::detachLocked()
{
    m_bStop = true;
    if (s_current == this)
        s_current = nullptr;
}

void ThreadAdbConflict::stopAllAndWait()
{
    QList<ThreadAdbConflict *> watchers;
    {
        QMutexLocker lock(&s_mutex);
        watchers = s_live.values();
        s_live.clear();
        s_current = nullptr;
        for (ThreadAdbConflict *w : watchers)
            w->m_bStop = true;
    }
    for (ThreadAdbConflict *w : watchers) {
        w->wait();
        delete w;
    }
}

void ThreadAdbConflict::setPollInterval(int milliseconds) { s_pollMs = milliseconds; }

void ThreadAdbConflict::run()
{
    logUsageEvent(UsageEvent::AdbMonitorStarted, QJsonObject());
    QStringList list = otherAdbProcesses();
    while (!m_bStop && list.isEmpty()) {
        QThread::msleep(ulong(s_pollMs.load()));
        list = otherAdbProcesses();
    }
    // A list found by the last poll counts even when a stop came during the
    // sleep before it.
    if (!list.isEmpty()) {
        logUsageEvent(UsageEvent::AdbMonitorFound,
                      QJsonObject{{QStringLiteral("p"), QJsonArray::fromStringList(list)}});
        restartAdb();
    }
    {
        QMutexLocker lock(&s_mutex);
        if (!m_bStop && s_current == this)
            detachLocked();
    }
    logUsageEvent(UsageEvent::AdbMonitorEnded, QJsonObject());
}
