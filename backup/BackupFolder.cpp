#include "backup/BackupFolder.h"

#include "gendra/AppOptions.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BackupFolder::backupRoot()
{
    return AppOptions::defaultBackupFolder(QStringLiteral("%1/%2/Backup")
                                               .arg(YvSettings::defaultOutputRootDir(),
                                                    UICommonUtils::instance()->productNativeName()));
}

QString BackupFolder::safeComponent(const QString &displayName)
{
    QString name;
    name.reserve(displayName.size());
    for (const QChar c : displayName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control
            || c == QChar::Null)
            name.append(QLatin1Char('_'));
        else
            name.append(c);
    }
    name = name.trimmed();
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("_"));
    if (name.toUtf8().size() > kMaxNameBytes) {
        // Cut whole characters (a surrogate pair stays together).
        int bytes = 0;
        int end = 0;
        while (end < name.size()) {
            const int width = name.at(end).isHighSurrogate() && end + 1 < name.size() ? 2 : 1;
            const int size = name.mid(end, width).toUtf8().size();
            if (bytes + size > kMaxNameBytes)
                break;
            bytes += size;
            end += width;
        }
        name = name.left(end).trimmed();
    }
    if (name.isEmpty() || name == QLatin1String("."))
        name = QStringLiteral("Android device");
    return name;
}

bool BackupFolder::isInside(const QString &folder, const QString &path)
{
    const QString base = QFileInfo(folder).canonicalFilePath();
    if (base.isEmpty())
        return false;
    // The deepest existing part of the path decides where it really lies.
    QFileInfo info(QDir::cleanPath(path));
    QString tail;
    while (!info.exists()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        tail = info.fileName() + (tail.isEmpty() ? QString() : QLatin1Char('/') + tail);
        info = QFileInfo(parent);
    }
    const QString real = QDir::cleanPath(info.canonicalFilePath() + (tail.isEmpty() ? QString() : QLatin1Char('/') + tail));
    return real.startsWith(base + QLatin1Char('/'));
}

QString BackupFolder::resolveInside(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || rel.contains(QChar::Null))
        return QString();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.contains(QLatin1String("..")) || parts.isEmpty())
        return QString();
    const QString path = QDir::cleanPath(QDir(folder).absolutePath() + QLatin1Char('/') + parts.join(QLatin1Char('/')));
    return isInside(folder, path) ? path : QString();
}

QString BackupFolder::create(const QString &root, const QString &displayName, const QString &stamp,
                             CreateError *error)
{
    if (error)
        *error = NoError;
    if (!QDir().mkpath(root) || !QFileInfo(root).isDir() || !QFileInfo(root).isWritable()) {
        if (error)
            *error = RootUnusable;
        return QString();
    }
    const QString base = QDir(root).absolutePath() + QLatin1Char('/') + safeComponent(displayName) + QLatin1Char('_') + stamp;
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        if (QFileInfo::exists(path))
            continue;
        // mkdir fails when another backup took the name meanwhile.
        if (!QDir().mkdir(path))
            continue;
        QFile marker(path + QLatin1Char('/') + incompleteMarkerName());
        if (!isInside(root, path) || !marker.open(QIODevice::WriteOnly)) {
            QDir().rmdir(path);
            break;
        }
        marker.close();
        return path;
    }
    if (error)
        *error = FolderNotCreated;
    return QString();
}

bool BackupFolder::isIncomplete(const QString &folder)
{
    return QFileInfo::exists(folder + QLatin1Char('/') + incompleteMarkerName());
}

bool BackupFolder::markComplete(const QString &folder)
{
    return QFile::remove(folder + QLatin1Char('/') + incompleteMarkerName());
}

int BackupFolder::removeIncomplete(const QString &root)
{
    int removed = 0;
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        if (folder.isSymLink() || !isIncomplete(folder.absoluteFilePath()))
            continue;
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}
