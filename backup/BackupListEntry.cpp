#include "backup/BackupListEntry.h"

#include "backup/BackupKeys.h"
#include "platform/gendra/AppOptions.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

namespace BackupList {

QList<BackupListEntry> loadBackupList(const QString &fallbackRoot)
{
    QStringList roots = AppOptions::backupFolder();
    roots << AppOptions::defaultBackupFolder(QDir::toNativeSeparators(fallbackRoot));
    QList<BackupListEntry> entries;
    for (const QString &root : roots) {
        const QDir dir(root);
        if (root.isEmpty() || !dir.exists())
            continue;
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
    const QByteArray bytes = BackupKeys::readFile(backupInfoPath, BackupKeys::defaultKey());
    if (bytes.isEmpty())
        return entry;
    for (const char *needed : {"check.file", "types.info", "device.info"})
        if (!QFileInfo(folder + QLatin1Char('/') + QLatin1String(needed)).isFile())
            return entry;
    QDomDocument doc;
    if (!doc.setContent(bytes))
        return entry;
    const QDomElement root = doc.documentElement();
    auto text = [&root](const char *name) { return root.firstChildElement(QLatin1String(name)).text(); };
    entry.deviceName = text("DeviceName");
    entry.model = text("DeviceModel");
    entry.creationTime = text("CreateTime");
    entry.serialNumber = text("SerialNumber");
    bool ok = false;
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
    const QByteArray bytes
        = BackupKeys::readFile(folder + QStringLiteral("/types.info"), BackupKeys::backupKey(password));
    QDomDocument doc;
    if (bytes.isEmpty() || !doc.setContent(bytes))
        return types;
    const QDomElement list = doc.documentElement().firstChildElement(QStringLiteral("BakcupTypes"));
    for (QDomElement e = list.firstChildElement(QStringLiteral("BackupType")); !e.isNull();
         e = e.nextSiblingElement(QStringLiteral("BackupType")))
        types.insert(e.text().toInt());
    return types;
}

} // namespace BackupList
