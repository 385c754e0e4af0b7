// What the benchmarks ask of the system: running a tool, the disk synced,
// the process's memory, medians and the baseline every disk-bound side is
// compared with (`cp -r` of the same files followed by `sync`).
#pragma once
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <malloc.h>

namespace BenchSystem {

inline bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Writes what a side wrote to the disk; every side ends with it, and each
// starts after one, so all start from the same state of the disk.
inline bool flushDisk() { return run(QStringLiteral("sync"), {}); }

// A size line of /proc/self/status in bytes: "VmHWM:" (the peak resident
// set, reset by resetPeak()) or "VmRSS:".
inline qint64 statusBytes(const QByteArray &key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return 0;
}

// The peak resident size starts again from the current one.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Starts a peak measurement: the memory the process freed goes back to the
// system first, so what the side allocates shows as growth even where it
// reuses what an earlier side freed. The resident size to subtract from
// VmHWM afterwards.
inline qint64 startPeak()
{
    malloc_trim(0);
    resetPeak();
    return statusBytes("VmRSS:");
}

inline qint64 median(QList<qint64> values)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

inline double ratio(qint64 ours, qint64 reference) { return double(ours) / double(std::max<qint64>(reference, 1)); }

// The baseline: `cp -r` of `sources` into `target` (made first) and `sync`,
// after a `sync`; milliseconds, -1 on failure. The copy is removed.
inline qint64 copyAndSync(const QStringList &sources, const QString &target)
{
    flushDisk();
    QElapsedTimer timer;
    timer.start();
    QDir().mkpath(target);
    if (!run(QStringLiteral("cp"), QStringList{QStringLiteral("-r")} + sources + QStringList{target}) || !flushDisk())
        return -1;
    const qint64 ms = timer.elapsed();
    QDir(target).removeRecursively();
    return ms;
}

} // namespace BenchSystem
