/*
 * Finds the backups on this computer and reads their description files. loadBackupList() goes
 * through the direct subfolders of each root and passes those with a backup.info to
 * readBackupInfo(), dropping the entries that come back without a device name. Listing works with
 * the default key alone, while readBackupTypes() needs the backup's own password.
 */
#include "backup/BackupListEntry.h"

#include "backup/BackupKeys.h"
#include "platform/gendra/AppOptions.h"
#include "platform/gendra/XmlDocument.h"

#include <QDir>
#include <QFileInfo>

namespace BackupList {

QList<BackupListEntry> loadBackupList(const QString &fallbackRoot)
{
    QStringList roots = AppOptions::backupFolder();
    roots << AppOptions::defaultBackupFolder(QDir::toNativeSeparators(fallbackRoot));
    QList<BackupListEntry> entries;
    for (const QString &root : roots) {
        const QDir dir(root);
        // QDir takes an empty path as the current directory, which exists, so an empty root has to
        // be ruled out separately.
        if (root.isEmpty() || !dir.exists())
            continue;
        // A root such as "D:/" already ends in a separator and must not get a second one.
        const QString prefix
            = root.endsWith(QLatin1Char('/')) || root.endsWith(QDir::separator()) ? root : root + QLatin1Char('/');
        for (const QString &sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            const QString folder = prefix + sub;
            const QString info = folder + QStringLiteral("/backup.info");
            if (!QFileInfo(info).isFile())
                continue;
            const BackupListEntry entry = readBackupInfo(folder, info);
            if (entry.isBackup())
                entries << entry;
        }
    }
    return entries;
}

BackupListEntry readBackupInfo(const QString &folder, const QString &backupInfoPath)
{
    BackupListEntry entry;
    // The default key is used whatever the backup's password is, so protected backups can be
    // listed without asking for it.
    const QByteArray bytes = BackupKeys::readFile(backupInfoPath, BackupKeys::defaultKey());
    if (bytes.isEmpty())
        return entry;
    for (const char *needed : {"check.file", "types.info", "device.info"})
        if (!QFileInfo(folder + QLatin1Char('/') + QLatin1String(needed)).isFile())
            return entry;
    // Depth-limited: backup.info opens with the default key, so anyone can
    // have written it.
    XmlDocument::Element root;
    if (!XmlDocument::readTree(bytes, &root))
        return entry;
    auto text = [&root](const char *name) { return root.childText(QLatin1String(name)); };
    entry.deviceName = text("DeviceName");
    entry.model = text("DeviceModel");
    entry.creationTime = text("CreateTime");
    entry.serialNumber = text("SerialNumber");
    bool ok = false;
    // A missing or unreadable size counts as 0 and does not drop the entry.
    const quint64 size = text("BackupSize").toULongLong(&ok);
    entry.size = ok ? size : 0;
    entry.folder = QDir::toNativeSeparators(folder);
    entry.encrypted = isBackupEncrypted(folder);
    return entry;
}

bool isBackupEncrypted(const QString &folder) { return BackupKeys::isProtected(folder); }

QSet<int> readBackupTypes(const QString &folder, const QString &password)
{
    QSet<int> types;
    // A wrong password ends in an empty set, just like a file that lists no types; the caller
    // cannot tell them apart.
    const QByteArray bytes
        = BackupKeys::readFile(folder + QStringLiteral("/types.info"), BackupKeys::backupKey(password));
    XmlDocument::Element root;
    if (!XmlDocument::readTree(bytes, &root))
        return types;
    // The element name is matched exactly as spelled here, so changing it would make files written
    // with this spelling read as having no types.
    if (const XmlDocument::Element *list = root.child(QStringLiteral("BakcupTypes")))
        for (const XmlDocument::Element &e : list->children)
            if (e.name == QLatin1String("BackupType"))
                types.insert(e.text.toInt());
    return types;
}

} // namespace BackupList
