#pragma once
#include <QList>
#include <QSet>
#include <QString>

// One backup found on the computer, as its backup.info describes it.
struct BackupListEntry
{
    QString folder; // native separators
    QString deviceName;
    QString model;
    QString creationTime;
    QString serialNumber;
    quint64 size = 0;
    bool encrypted = false;

    // An entry without a device name means the folder is no backup.
    bool isBackup() const { return !deviceName.isEmpty(); }
};

// Finding and reading backups for the backup page's list.
namespace BackupList {

// Every backup in the recorded further folders, then in the default
// backup folder (`fallbackRoot` when none is stored), in listing order.
QList<BackupListEntry> loadBackupList(const QString &fallbackRoot);
// The entry of `folder`; empty when backup.info cannot be read with the
// default key or check.file, types.info or device.info is missing.
BackupListEntry readBackupInfo(const QString &folder, const QString &backupInfoPath);
// Encrypted unless check.file opens with the default key alone.
bool isBackupEncrypted(const QString &folder);
// The data types of types.info, read with the backup's key.
QSet<int> readBackupTypes(const QString &folder, const QString &password);

} // namespace BackupList
