// The backup page's phone connection: device messages, help dialogs and
// their checks, the permission loop, Cancel and Retry, the guides.
#include "backup/FrmBackupAndRestore.h"
#include "ui_frmBackupAndRestore.h"

// Does nothing yet: the connection is filled in by its own work.
void FrmBackupAndRestore::onUpdateDevice(int) {}
void FrmBackupAndRestore::onDeviceConnected(UniDevice *) {}
void FrmBackupAndRestore::onShowNoDevice()
{
    if (!m_active || m_driverWork)
        return;
    ui->stackedRight->setCurrentWidget(ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageNoDevice);
}
void FrmBackupAndRestore::onBtnConnectingCancelClicked() {}
void FrmBackupAndRestore::onBtnRetryClicked() {}
void FrmBackupAndRestore::slGuideFileTransfer() {}
void FrmBackupAndRestore::slGuideUSBDebugging() {}
void FrmBackupAndRestore::slGuideInstallDriver() {}
void FrmBackupAndRestore::slMoreHelp() {}
void FrmBackupAndRestore::onShowDeviceConnecting() {}
void FrmBackupAndRestore::onShowDeviceConnectingFail() {}
void FrmBackupAndRestore::startDevice() { m_deviceStarted = true; }
void FrmBackupAndRestore::closeOpenDialogs() {}
