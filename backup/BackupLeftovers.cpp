/*
 * Deletes backup folders still marked incomplete, logs how many went if any did, then has
 * ThreadBackupAndRestore clear its orphaned work folders.
 */
#include "backup/BackupLeftovers.h"

#include "backup/BackupFolder.h"
#include "backup/ThreadBackupAndRestore.h"
#include "pellith/Log.h"

void removeBackupLeftovers()
{
    const int backups = BackupFolder::removeIncomplete(BackupFolder::backupRoot());
    if (backups > 0)
        Log("backup", 1, "removed %d incomplete backup folder(s)", backups);
    ThreadBackupAndRestore::removeOrphanedWorkFolders();
}
