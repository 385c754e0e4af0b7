// FrmStartup: the broken-phone pages, flashing, leaving download mode and
// the companion app's mode, and the backup-and-restore entry page.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "broken/BrokenDownloadInfo.h"
#include "broken/FrmEnterDownloadModeStep.h"
#include "device/DeviceManger.h"
#include "pellith/Log.h"
#include "vantor/UniDevice.h"

void FrmStartup::showBrokenStart()
{
    Log("Broken Page", 1, "show broken start");
    m_nBrokenMode = 1;
    m_bLeavingMode = false;
    m_vecBrokenHistory.clear();
    setStackedPage(ui->stackedStartupRight, ui->pageBroken);
    ui->stackedBroken->setCurrentWidget(ui->pageBrokenStart);
    if (UniDevice *phone = DeviceManger::instance()->currentDevice())
        DeviceManger::instance()->onDeviceStatusChanged(phone, phone->curMessage());
}

void FrmStartup::initDeviceModelCombos()
{
    ui->cboSelectDeviceName->clear();
    ui->cboSelectDeviceName->addItem(tr("-Select your device name-"));
    ui->cboSelectDeviceName->addItems(BrokenDownloadInfo::instance()->seriesModels().keys());
    ui->cboSelectDeviceModel->clear();
    ui->cboSelectDeviceModel->addItem(tr("-Select your device model-"));
}

void FrmStartup::showSelectModel()
{
    Log("Broken Page", 1, "Show select model");
    if (m_nBrokenMode == 0) {
        Log("Broken Page", 1, "Show select model failed, current device type is %d", 0);
        return;
    }
    if (BrokenDownloadInfo::instance()->reload())
        initDeviceModelCombos();
    ui->cboSelectDeviceName->setCurrentIndex(0);
    ui->cboSelectDeviceModel->setCurrentIndex(0);
    ui->chkSelectModelNext->setChecked(true);
    m_vecBrokenHistory.append(ui->stackedBroken->currentWidget());
    ui->stackedBroken->setCurrentWidget(ui->pageSelectModel);
}

void FrmStartup::showEnterDownloadMode()
{
    Log("Broken Page", 1, "Show enter download mode, selection is %s, %s", m_strBrokenName.toUtf8().constData(),
        m_strBrokenModel.toUtf8().constData());
    ui->btnEnterDownloadModeRetry->hide();
    ui->btnEnterDownloadModeStart->show();
    for (FrmEnterDownloadModeStep *step :
         {ui->frmEnterDownloadModeStep1, ui->frmEnterDownloadModeStep2, ui->frmEnterDownloadModeStep3})
        step->stop();
    m_vecBrokenHistory.append(ui->stackedBroken->currentWidget());
    ui->stackedBroken->setCurrentWidget(ui->pageEnterDownloadMode);
}

void FrmStartup::onBtnBackupAndRestoreBackClicked()
{
    setStackedPage(ui->stackedStartupRight, ui->pageBackupAndRestore);
}

void FrmStartup::onBtnDataBackupClicked()
{
    emit sgBackupOrRestore(1);
}

void FrmStartup::onBtnDataRestoreClicked()
{
    emit sgBackupOrRestore(3);
}

void FrmStartup::onBtnOneClickRestoreClicked()
{
    emit sgBackupOrRestore(4);
}

void FrmStartup::onEnterDownloadMode()
{
    // does nothing yet
}

void FrmStartup::onLeaveDownloadMode()
{
    // does nothing yet
}

void FrmStartup::onEnterRecoveryMode()
{
    // does nothing yet
}

void FrmStartup::onLeaveRecoveryMode()
{
    // does nothing yet
}

void FrmStartup::onBtnDownloadModeExitClicked()
{
    // does nothing yet
}

void FrmStartup::onBtnDownloadModeNextClicked()
{
    // does nothing yet
}

void FrmStartup::onBtnKestroModeExitClicked()
{
    // does nothing yet
}

void FrmStartup::onLeaveKestroModeCheck()
{
    // does nothing yet
}

void FrmStartup::onRebootFinished()
{
    // does nothing yet
}

void FrmStartup::onBtnBrokenStartFixClicked()
{
    // does nothing yet
}

void FrmStartup::onLblBrickedTypeURLHelp()
{
    // does nothing yet
}

void FrmStartup::onBtnBrokenStartRecoverClicked()
{
    // does nothing yet
}

void FrmStartup::onBtnBrickedTypeNextClicked()
{
    // does nothing yet
}

void FrmStartup::onBrickedTypeSelected(bool)
{
    // does nothing yet
}

void FrmStartup::onLblSelectModelNext()
{
    // does nothing yet
}

void FrmStartup::onLblSelectModelNotFind()
{
    // does nothing yet
}

void FrmStartup::onBtnSelectModelConfirmClicked()
{
    // does nothing yet
}

void FrmStartup::onSelectDevModelChanged(QString)
{
    // does nothing yet
}

void FrmStartup::onBtnEnterDownloadModeClicked()
{
    // does nothing yet
}

void FrmStartup::onEnterDownloadModeTip1End()
{
    // does nothing yet
}

void FrmStartup::onEnterDownloadModeTip2End()
{
    // does nothing yet
}

void FrmStartup::onEnterDownloadModeTip3End()
{
    // does nothing yet
}

void FrmStartup::onOdinDownloadFinished(int)
{
    // does nothing yet
}

void FrmStartup::onDownloadPercentChanged(int, int)
{
    // does nothing yet
}

void FrmStartup::onDownloadFinished(int)
{
    // does nothing yet
}

void FrmStartup::onFlashCheck()
{
    // does nothing yet
}

void FrmStartup::onFlashPercentChanged(uint)
{
    // does nothing yet
}

void FrmStartup::slCheckDisconnectOrFailed()
{
    // does nothing yet
}

void FrmStartup::onBtnFlashStopClicked()
{
    // does nothing yet
}

void FrmStartup::onBtnFlashRetryClicked()
{
    // does nothing yet
}

void FrmStartup::slFlashSuccess()
{
    // does nothing yet
}

void FrmStartup::onBtnBrickedRecoverySuccessClicked()
{
    // does nothing yet
}

void FrmStartup::slStartBrokenRecover()
{
    // does nothing yet
}

void FrmStartup::onUpdateWaitValue()
{
    // does nothing yet
}

void FrmStartup::slFlashWaitScanningCheck()
{
    // does nothing yet
}

void FrmStartup::brokenRescan(const QString &)
{
    // does nothing yet
}

void FrmStartup::showDisclaimer()
{
    // does nothing yet
}

void FrmStartup::showSubmitNoDevice()
{
    // does nothing yet
}

void FrmStartup::showDeviceModelTips()
{
    // does nothing yet
}

void FrmStartup::showBrokenFlash()
{
    // does nothing yet
}

void FrmStartup::startFlash()
{
    // does nothing yet
}

void FrmStartup::startRecover()
{
    // does nothing yet
}

void FrmStartup::showFindInDownloadMode()
{
    // does nothing yet
}

void FrmStartup::showFindInKestroMode()
{
    // does nothing yet
}

void FrmStartup::showLeavingMode()
{
    // does nothing yet
}

void FrmStartup::drawDeviceLogo()
{
    // does nothing yet
}

void FrmStartup::leaveKestroMode(bool)
{
    // does nothing yet
}

void FrmStartup::cancelFlashDownloads()
{
    // does nothing yet
}

void FrmStartup::killFlash()
{
    // does nothing yet
}

void FrmStartup::onBtnOneClickBackupClicked()
{
    // does nothing yet
}
