/*
 * Walks a /proc-style tree, resolves each numbered folder to the program it runs and keeps those
 * named adb. The exe link is tried first, the command line only when the link gives nothing. The
 * root path is one string shared by the whole process behind a mutex; it is copied out before the
 * walk, so a change affects the next call and not one under way.
 */
#include "nolvex/AdbProcesses.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <unistd.h>
#include <vector>

namespace {
QMutex &rootMutex()
{
    static QMutex m;
    return m;
}
QString &rootPath()
{
    static QString r;
    return r;
}

// The target of the process's "exe" link, without the kernel's mark for a
// program file that was replaced while it runs.
QString exeTarget(const QString &procDir)
{
    const QByteArray link = QFile::encodeName(procDir + QStringLiteral("/exe"));
    char buffer[4096];
    // readlink adds no terminator, so the returned length has to bound the string.
    const ssize_t n = ::readlink(link.constData(), buffer, sizeof buffer - 1);
    if (n <= 0)
        return QString();
    QString target = QFile::decodeName(QByteArray(buffer, int(n)));
    const QString deleted = QStringLiteral(" (deleted)");
    if (target.endsWith(deleted))
        target.chop(deleted.size());
    return target;
}

// The program a process was started as, when its "exe" link cannot be read
// (processes of other users).
QString commandProgram(const QString &procDir)
{
    QFile f(procDir + QStringLiteral("/cmdline"));
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray data = f.read(4096);
    // NUL bytes separate the arguments, so "/usr/bin/adb", NUL, "devices" gives "/usr/bin/adb";
    // empty data gives an empty path.
    return QFile::decodeName(data.left(data.indexOf('\0') < 0 ? data.size() : data.indexOf('\0')));
}

bool isAdbProgram(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name == QLatin1String("adb") || name.compare(QLatin1String("adb.exe"), Qt::CaseInsensitive) == 0;
}
} // namespace

void setAdbProcessRoot(const QString &procRoot)
{
    QMutexLocker lock(&rootMutex());
    rootPath() = procRoot;
}

QString adbProcessRoot()
{
    QMutexLocker lock(&rootMutex());
    return rootPath().isEmpty() ? QStringLiteral("/proc") : rootPath();
}

QStringList adbProcesses()
{
    const QDir root(adbProcessRoot());
    std::vector<qulonglong> pids;
    for (const QString &entry : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qulonglong pid = entry.toULongLong(&isPid);
        if (isPid)
            pids.push_back(pid);
    }
    // Sorted as numbers, since folder names sorted as text would put "10" before "9".
    std::sort(pids.begin(), pids.end());

    QStringList result;
    for (qulonglong pid : pids) {
        const QString dir = root.filePath(QString::number(pid));
        QString program = exeTarget(dir);
        if (program.isEmpty())
            program = commandProgram(dir);
        if (!program.isEmpty() && isAdbProgram(program))
            result << program;
    }
    return result;
}
