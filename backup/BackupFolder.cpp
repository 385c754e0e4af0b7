/*
 * Names new backup folders, keeps paths inside them and tracks by a marker file which ones were
 * finished. create() makes a folder with its marker, markComplete() takes the marker away, and
 * removeIncomplete() deletes folders that still carry it. Paths are checked in two steps:
 * joinInside() judges the text alone, and resolveInside() then asks isInside() about the result.
 */
#include "backup/BackupFolder.h"

#include "gendra/AppOptions.h"
#include "gendra/Utils.h"
#include "tessaron/YvSettings.h"
#include "ui/UICommonUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

QString BackupFolder::backupRoot()
{
    return AppOptions::defaultBackupFolder(
        QStringLiteral("%1/%2/Backup")
            .arg(YvSettings::defaultOutputRootDir(), UICommonUtils::instance()->productNativeName()));
}

QString BackupFolder::safeComponent(const QString &displayName)
{
    QString name;
    name.reserve(displayName.size());
    for (const QChar c : displayName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control || c == QChar::Null)
            name.append(QLatin1Char('_'));
        else
            name.append(c);
    }
    name = name.trimmed();
    // Dots are taken in pairs from the left, so "a...b" becomes "a_.b"; a single dot stays.
    while (name.contains(QLatin1String("..")))
        name.replace(QLatin1String(".."), QLatin1String("_"));
    // The limit counts UTF-8 bytes, not QChars: 100 characters of three bytes each make 300 and
    // are cut. The cut can end on a space, hence the second trim.
    if (name.toUtf8().size() > kMaxNameBytes)
        name = Utils::leftUtf8Bytes(name, kMaxNameBytes).trimmed();
    if (name.isEmpty() || name == QLatin1String("."))
        name = QStringLiteral("Android device");
    return name;
}

bool BackupFolder::isInside(const QString &folder, const QString &path) { return Utils::isInsideFolder(folder, path); }

QString BackupFolder::resolveInside(const QString &folder, const QString &relative)
{
    const QString path = joinInside(folder, relative);
    return !path.isEmpty() && isInside(folder, path) ? path : QString();
}

QString BackupFolder::joinInside(const QString &folder, const QString &relative)
{
    QString rel = relative;
    rel.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (rel.isEmpty() || rel.contains(QChar::Null))
        return QString();
    const QStringList parts = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Leading and doubled slashes vanish in the split, so "/Photo//a.jpg" becomes "Photo/a.jpg"
    // below `folder`. Only a whole ".." component is refused; a name such as "a..b" passes.
    if (parts.contains(QLatin1String("..")) || parts.isEmpty())
        return QString();
    return QDir::cleanPath(QDir(folder).absolutePath() + QLatin1Char('/') + parts.join(QLatin1Char('/')));
}

QString BackupFolder::phoneFileInBackup(const QString &subFolder, const QString &phonePath, const QString &storageRoot)
{
    if (phonePath.isEmpty())
        return QString();
    QString path = phonePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QString root = storageRoot;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // "/sdcard/" must act like "/sdcard", because the prefix test below adds its own slash.
    while (root.size() > 1 && root.endsWith(QLatin1Char('/')))
        root.chop(1);
    // With the root "/sdcard" and the subfolder "/Photo/Path", "/sdcard/DCIM/a.jpg" is stored as
    // "/Photo/Path/DCIM/a.jpg".
    if (!root.isEmpty() && root != QLatin1String("/") && (path == root || path.startsWith(root + QLatin1Char('/'))))
        path = path.mid(root.size());
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    return subFolder + path;
}

QString BackupFolder::create(const QString &root, const QString &displayName, const QString &stamp, CreateError *error)
{
    if (error)
        *error = NoError;
    if (!QDir().mkpath(root) || !QFileInfo(root).isDir() || !QFileInfo(root).isWritable()) {
        if (error)
            *error = RootUnusable;
        return QString();
    }
    const QString base
        = QDir(root).absolutePath() + QLatin1Char('/') + safeComponent(displayName) + QLatin1Char('_') + stamp;
    // The first try has no number, the later ones run from "_2" to "_999". When all are used up,
    // the loop ends in FolderNotCreated.
    for (int n = 1; n < 1000; ++n) {
        const QString path = n == 1 ? base : base + QLatin1Char('_') + QString::number(n);
        if (QFileInfo::exists(path))
            continue;
        // mkdir fails when another backup took the name meanwhile.
        if (!QDir().mkdir(path))
            continue;
        QFile marker(path + QLatin1Char('/') + incompleteMarkerName());
        // The marker must exist before the path is handed out, so that a backup cut short at any
        // later moment can be recognised. On failure the new folder is still empty, which rmdir
        // needs.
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
    // Also false when there is no marker, so a second call for the same folder fails.
    return QFile::remove(folder + QLatin1Char('/') + incompleteMarkerName());
}

int BackupFolder::removeIncomplete(const QString &root)
{
    int removed = 0;
    // Hidden is needed because a display name may begin with a dot, and so may its folder.
    const QFileInfoList folders = QDir(root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        if (folder.isSymLink() || !isIncomplete(folder.absoluteFilePath()))
            continue;
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    return removed;
}
