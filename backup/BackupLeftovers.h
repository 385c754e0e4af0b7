#pragma once

// What an earlier run that was killed or crashed left behind: backup
// folders still marked incomplete under the backup root and the temporary
// folders of backup workers no process holds. Both are removed once at
// start-up, on the GUI thread, before any worker runs.
void removeBackupLeftovers();
