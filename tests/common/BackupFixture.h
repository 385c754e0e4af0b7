#pragma once
#include <QSet>
#include <QString>

class PRBackup;

// Backups made by the program's own worker: a phone folder is plugged in,
// backed up through ThreadBackupAndRestore and pulled again, so a fixture
// has exactly the form (keys, salt, files) that the backup page writes.
// The caller has set up DeviceManger (init) and gives each phone its own
// serial.
namespace BackupFixture {

// Backs up `types` of the phone in `phoneFolder` with `password` into a new
// folder under `root`; returns that folder, empty when the backup failed.
QString makeBackup(const QString &phoneFolder, const QSet<int> &types, const QString &password, const QString &root);

// Loads the backup in `folder` into `data` the way a backup review does.
bool loadBackup(const QString &folder, const QSet<int> &types, const QString &password, PRBackup *data);

} // namespace BackupFixture
