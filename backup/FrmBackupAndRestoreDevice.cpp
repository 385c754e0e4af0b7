// The backup page's answers to USB driver states, other programs' adb and
// a phone lost during a run.
#include "backup/FrmBackupAndRestore.h"
#include "ui_frmBackupAndRestore.h"

// Does nothing yet: filled in by its own work.
void FrmBackupAndRestore::onDeviceDisconnect(const QString &) {}
void FrmBackupAndRestore::onDriverChange(int) {}
void FrmBackupAndRestore::slCheckAdbProcess() {}
