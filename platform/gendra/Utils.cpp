#include "gendra/Utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

bool Utils::isSpaceEnough(const QString &path, quint64 size)
{
    QFileInfo fi(path);
    QString dir = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    while (!dir.isEmpty() && !QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            break;
        dir = parent;
    }
    const QStorageInfo storage(dir);
    if (!storage.isValid())
        return false;
    const qint64 free = storage.bytesAvailable();
    return free >= 0 && quint64(free) >= size;
}

QString Utils::size2string(qint64 bytes, char format, int precision)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    return QString::number(value, format, precision) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

bool Utils::clearDir(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    bool ok = true;
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.absoluteFilePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return ok;
}

QString Utils::safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    bool onlyDots = true;
    for (const QChar c : qAsConst(safe))
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        safe = QStringLiteral("_");
    return safe;
}
