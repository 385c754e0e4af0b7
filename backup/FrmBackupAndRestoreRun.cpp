// The backup page's runs: the type boxes, starting and following a backup
// and a restore, their results.
#include "backup/FrmBackupAndRestore.h"
#include "ui_frmBackupAndRestore.h"

// Does nothing yet: the runs are filled in by their own work.
void FrmBackupAndRestore::prepareForRestore(ThreadBackupAndRestore *) {}
void FrmBackupAndRestore::onBtnChoseFileStartClicked() {}
void FrmBackupAndRestore::onBtnBackupCancelClicked() {}
void FrmBackupAndRestore::onBtnBackupRetryClicked() {}
void FrmBackupAndRestore::onBtnConnectSucceedStartClicked() {}
void FrmBackupAndRestore::onBtnStartRestoreClicked() {}
void FrmBackupAndRestore::onBtnBackupNowClicked() {}
void FrmBackupAndRestore::onBtnRestoreCancelClicked() {}
void FrmBackupAndRestore::onBtnRestoreRetryClicked() {}
void FrmBackupAndRestore::slUpdatePgsProgress() {}
void FrmBackupAndRestore::onChkAllStateChanged() {}
void FrmBackupAndRestore::onChkMessageStateChanged() {}
void FrmBackupAndRestore::onChkMessageItemStateChanged() {}
void FrmBackupAndRestore::onChkMediaStateChanged() {}
void FrmBackupAndRestore::onChkMediaItemStateChanged() {}
void FrmBackupAndRestore::onPermissionSuccess() {}
