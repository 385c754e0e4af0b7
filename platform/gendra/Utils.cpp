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
