// FrmStartup: the connection pages of the recover function and the driver
// download and installation on the connecting page.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "device/DeviceManger.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QDialog>
#include <QMovie>

namespace {
const char *const kLog = "FrmStartup";

void showDriverMessage(QWidget *parent, const QString &text)
{
    YvMessageBox::information(parent, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok);
}
} // namespace

// The connecting page's steps back at their start: only the first one,
// with its busy icon.
void FrmStartup::resetConnectingSteps()
{
    ui->pgsConnecting->setValue(0);
    ui->lblConnectingPrompt1Icon->show();
    ui->lblConnectingPrompt1IconFailed->hide();
    ui->lblConnectingPrompt1IconSucceeded->hide();
    ui->frmConnectingPrompt2->hide();
    ui->frmConnectingPrompt3->hide();
    if (m_bCircling) {
        for (int i = 0; i < 3; ++i)
            stopMovie(i);
    }
}

void FrmStartup::onShowNoDevice()
{
    if (!m_bInWork || m_bDriverBusy)
        return;
    Log(kLog, 1, "StackedWidget Show No Device");
    if (m_bLeavingMode || ui->stackedStartupRight->currentWidget() == ui->pageBackupAndRestore
        || (ui->stackedStartupRight->currentWidget() == ui->pageBroken
            && ui->stackedBroken->currentWidget() != ui->pageFlash)
        || m_nFlashState != 0)
        return;
    enableNavigation();
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->lblFAQTips->hide();
    ui->stackedStepConnect->setCurrentWidget(ui->pageNoDevice);
    resetConnectingSteps();
}

void FrmStartup::onShowDeviceConnecting()
{
    Log(kLog, 1, "StackedWidget Show Connecting");
    if (m_pConnectTips)
        m_pConnectTips->hide();
    ui->lblFAQTips->show();
    if (ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    startRotating(ui->lblConnectingPrompt1Icon);
    setStackedPage(ui->stackedStartupRight, ui->pageRecovery);
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnecting);
    if (m_pTipsMovie)
        m_pTipsMovie->start();
    if (m_bCircling) {
        for (int i = 0; i < 3; ++i)
            stopMovie(i);
        startMovie(0);
    }
    if (m_pConnectMovie && m_pConnectMovie->state() != QMovie::Running)
        m_pConnectMovie->start();
}

void FrmStartup::onShowDeviceConnectingFail()
{
    Log(kLog, 1, "StackedWidget Show Connect Failed");
    setStackedPage(ui->stackedRecovery, ui->pageStepConnect);
    ui->lblFAQTips->hide();
    ui->stackedStepConnect->setCurrentWidget(ui->pageConnectFailed);
    startRotating(ui->lblConnectingPrompt1Icon);
    resetConnectingSteps();
}

void FrmStartup::slDriverDownloadProgress(int percent)
{
    ui->pgsConnecting->setValue(percent / 2);
}

void FrmStartup::slDriverDownloadFinished(int result)
{
    // The downloader has sent its last signal: it is released first, so a
    // phone that went away meanwhile never leaves it held.
    if (m_pDriverDownloader) {
        m_pDriverDownloader->disconnect();
        m_pDriverDownloader->deleteLater();
        m_pDriverDownloader = nullptr;
    }
    auto *phone = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
    if (!phone) {
        m_bDriverBusy = false;
        onShowDeviceConnectingFail();
        return;
    }
    if (result != 0) {
        m_bDriverBusy = false;
        stopRotating(ui->lblConnectingPrompt2Icon);
        ui->lblConnectingPrompt2Icon->hide();
        ui->lblConnectingPrompt2IconFailed->show();
        showDriverMessage(this, result == -1 ? tr("Download has been canceled")
                                             : tr("Driver download failed, please check your internet connection.\nError: %1")
                                                   .arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    startRotating(ui->lblConnectingPrompt3Icon);
    stopRotating(ui->lblConnectingPrompt2Icon);
    ui->lblConnectingPrompt2Icon->hide();
    ui->lblConnectingPrompt2IconSucceeded->show();
    ui->lblConnectingPrompt3Icon->show();
    ui->lblConnectingPrompt3IconFailed->hide();
    ui->lblConnectingPrompt3IconSucceeded->hide();
    ui->frmConnectingPrompt3->show();
    m_pDriverInstaller = createDriverInstaller(phone->getVID().toLower(), phone->getPID().toLower());
    if (!m_pDriverInstaller) {
        m_bDriverBusy = false;
        onShowDeviceConnectingFail();
        return;
    }
    connect(m_pDriverInstaller, SIGNAL(sgProgress(int)), this, SLOT(slDriverInstallProgress(int)));
    connect(m_pDriverInstaller, SIGNAL(sgFinished(int)), this, SLOT(slDriverInstallFinished(int)));
    QMetaObject::invokeMethod(m_pDriverInstaller, "start");
}

void FrmStartup::slDriverInstallProgress(int step)
{
    if (m_pDriverInstaller)
        ui->pgsConnecting->setValue(step / 2 + 50);
}

void FrmStartup::slDriverInstallFinished(int result)
{
    m_bDriverBusy = false;
    if (m_pDriverInstaller) {
        m_pDriverInstaller->disconnect();
        m_pDriverInstaller->deleteLater();
        m_pDriverInstaller = nullptr;
    }
    stopRotating(ui->lblConnectingPrompt3Icon);
    ui->lblConnectingPrompt3Icon->hide();
    if (result != 0) {
        ui->lblConnectingPrompt3IconFailed->show();
        showDriverMessage(this, result == -1 ? tr("Installation has been canceled")
                                             : tr("Driver installation failed, please try again later.\nError: %1")
                                                   .arg(result));
        onShowDeviceConnectingFail();
        return;
    }
    ui->lblConnectingPrompt3IconSucceeded->show();
    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    const int message = phone->curMessage();
    if (message == 19 || message == 20) {
        onShowDeviceConnecting();
        DeviceManger::instance()->refreshDriverOrAuthorization(phone);
        return;
    }
    if (message == 14)
        DeviceManger::instance()->refreshDriverOrAuthorization(phone);
    onUpdateDevice(phone->curMessage());
}

void FrmStartup::onUpdateDevice(int)
{
    // does nothing yet
}

void FrmStartup::onDriverChange(int)
{
    // does nothing yet
}

void FrmStartup::onShowUSBDialog()
{
    // does nothing yet
}

void FrmStartup::onCheckADBInterfaceTimeOut()
{
    // does nothing yet
}

void FrmStartup::onShowAdbInvalid()
{
    // does nothing yet
}

void FrmStartup::onCheckADBInvalidTimeOut()
{
    // does nothing yet
}

void FrmStartup::onShowUSBDevice()
{
    // does nothing yet
}

void FrmStartup::onCheckUSBModelTimeOut()
{
    // does nothing yet
}

void FrmStartup::onShowNoStorage()
{
    // does nothing yet
}

void FrmStartup::onCheckStorageTimeOut()
{
    // does nothing yet
}

void FrmStartup::onPrepareCurDevice()
{
    // does nothing yet
}

void FrmStartup::onShowSocketError()
{
    // does nothing yet
}

void FrmStartup::postSeizeAdbProcess(QStringList)
{
    // does nothing yet
}

void FrmStartup::seizeAdbReconnectDevice()
{
    // does nothing yet
}

void FrmStartup::onBtnRetryClicked()
{
    // does nothing yet
}

void FrmStartup::onDeviceConnected(UniDevice *device)
{
    if (auto *dialog = qobject_cast<QDialog *>(m_pDlgApkInstallFailed))
        dialog->accept();
    if (!device || ui->stackedStartupRight->currentWidget() != ui->pageRecovery)
        return;
    if (ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice)
        startCheckPermission(device);
    else if (ui->stackedRecovery->currentWidget() == ui->pageStepConnect)
        onShowChooseFile();
}

void FrmStartup::onDeviceDisconnect(QString)
{
    // does nothing yet
}

void FrmStartup::onBtnConnectingCancelClicked()
{
    // does nothing yet
}

void FrmStartup::showDeviceInfo(UniDevice *)
{
    // does nothing yet
}

void FrmStartup::slGuideFileTransfer()
{
    // does nothing yet
}

void FrmStartup::slGuideUSBDebugging()
{
    // does nothing yet
}

QObject *FrmStartup::createDriverInstaller(const QString &, const QString &)
{
    return nullptr; // no driver installer yet
}
