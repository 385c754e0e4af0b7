#include "startup/FrmStartup.h"

// Each member below is an empty outline of the start frame.

FrmStartup::FrmStartup(QWidget *parent)
    : QFrame(parent)
{
}

FrmStartup::~FrmStartup() = default;

void FrmStartup::setInWork(bool)
{
}

void FrmStartup::setRescanMode(int)
{
}

void FrmStartup::connectDeviceManager()
{
}

bool FrmStartup::confirmExit()
{
    return true;
}

bool FrmStartup::confirmGoHome()
{
    return true;
}

void FrmStartup::brokenRescan(const QString &)
{
}

void FrmStartup::showFunction(int)
{
}

void FrmStartup::showRecoveryStart()
{
}

void FrmStartup::restartRecovery()
{
}

void FrmStartup::setStackedPage(QStackedWidget *, QWidget *)
{
}

void FrmStartup::startMovie(int)
{
}

void FrmStartup::stopMovie(int)
{
}

void FrmStartup::updateTexts()
{
}

QString FrmStartup::tipsGIF() const
{
    return QString();
}

QString FrmStartup::showCircling() const
{
    return QStringLiteral("0");
}

void FrmStartup::showBrokenStart()
{
}

void FrmStartup::showSelectModel()
{
}

void FrmStartup::showDisclaimer()
{
}

void FrmStartup::showSubmitNoDevice()
{
}

void FrmStartup::showDeviceModelTips()
{
}

void FrmStartup::showEnterDownloadMode()
{
}

void FrmStartup::showBrokenFlash()
{
}

void FrmStartup::startFlash()
{
}

void FrmStartup::startRecover()
{
}

void FrmStartup::showFindInDownloadMode()
{
}

void FrmStartup::showFindInKestroMode()
{
}

void FrmStartup::showLeavingMode()
{
}

void FrmStartup::onBtnRootRetryClicked()
{
}

void FrmStartup::onLblPermissionBottomBrokenTipClicked()
{
}

void FrmStartup::onBtnBackupAndRestoreBackClicked()
{
}

void FrmStartup::slUpdateRecoveryStart()
{
}

void FrmStartup::slGuideFileTransfer()
{
}

void FrmStartup::slGuideUSBDebugging()
{
}

void FrmStartup::slGuideInstallDriver()
{
}

void FrmStartup::slMoreHelp()
{
}

void FrmStartup::slDriverDownloadProgress(int)
{
}

void FrmStartup::slDriverDownloadFinished(int)
{
}

void FrmStartup::slDriverInstallProgress(int)
{
}

void FrmStartup::slDriverInstallFinished(int)
{
}

void FrmStartup::slCheckDisconnectOrFailed()
{
}

void FrmStartup::slFlashSuccess()
{
}

void FrmStartup::slFlashWaitScanningCheck()
{
}

void FrmStartup::slStartBrokenRecover()
{
}

bool isSocketErrorState(UniDevice *)
{
    return false;
}

int androidVersionClass()
{
    return 0;
}
