// The review page: loss of the phone or of its adb connection, other
// programs' adb, socket errors, and the phone in the companion app's mode
// (the reboot out of it and the logo on its screen).
#include "review/DlgDeepScan.h"
#include "review/DlgDeepScanFloat.h"
#include "review/DlgDisconnect.h"
#include "review/DlgStartRecover.h"
#include "review/ThreadLoadData.h"
#include "review/dlgRecoverProgress.h"
#include "review/dlgScanFailed.h"
#include "review/frmRecoverReview.h"
#include "ui_frmRecoverReview.h"

#include "device/DeviceManger.h"
#include "device/DlgOtherAdbRunning.h"
#include "device/ThreadAdbConflict.h"
#include "device/dlgAdbConflict.h"
#include "druvel/AdbCommand.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"
#include "win/PlatformNames.h"

#include <QRegularExpression>
#include <QThread>
#include <QTimer>

// Turns news about the phone and its adb into an orderly retreat. The disconnect path and the
// check for other adb processes both go through registerLoss(), which sets phoneLost and stops the
// scan worker; they then reject the open dialogs and only after that show their own. While the
// stop question is open they try again by timer. The way out is goBack(), which reads adbLost and
// rescanAfterConflict, so these are set before it runs. Commands to the phone are adb argument
// lists addressed by serial number.
QString frmRecoverReview::adbProgram() { return platformAppFile(QStringLiteral("/adb/adb.exe")); }

// Gives "adb -s SERIAL shell /sbin/kestro reboot"; -s picks this phone when several are attached.
QStringList frmRecoverReview::kestroRebootArguments(const QString &serialNumber)
{
    return {QStringLiteral("-s"), serialNumber, QStringLiteral("shell"), QStringLiteral("/sbin/kestro"),
            QStringLiteral("reboot")};
}

// The language code goes into a command the phone's shell parses: only
// codes of letters, digits, "_" and "-" make one.
QStringList frmRecoverReview::logoArguments(const QString &serialNumber, const QString &language)
{
    // "pt_BR" passes and ends up as /sbin/logo/pt_BR.png; an empty code or "en;x" gives an empty
    // list, which drawDeviceLogo() takes as no command.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plain.match(language).hasMatch())
        return QStringList();
    const QString logo = QStringLiteral("%1.png").arg(language);
    return {QStringLiteral("-s"), serialNumber, QStringLiteral("shell"),
            QStringLiteral("kestro exec '/sbin/draw /sbin/logo/%1 0 0'").arg(logo)};
}

void frmRecoverReview::rejectOpenDialogs()
{
    // A rejected dialog's slot goes on as after a cancel and removes it.
    const QList<QDialog *> open = openDialogs;
    // The loop runs over a copy, so a slot that takes its dialog out of openDialogs does not
    // disturb it.
    for (QDialog *dialog : open)
        dialog->reject();
}

// The phone or its adb is lost: the recovery buttons are enabled, the scan
// worker is stopped and the recovery dialogs are rejected. False, with
// nothing stopped, while the stop question is open (the caller tries again
// a second later).
bool frmRecoverReview::registerLoss(const char *logLine)
{
    // Set even when the function returns false, so slots that run before the next try already see
    // the loss.
    phoneLost = true;
    ui->btnRecover->setEnabled(true);
    ui->btnDeepScan->setEnabled(true);
    // onTopLoadingStopClicked() still uses loadThread after its question is answered, so the
    // worker is left alone until then.
    if (loadThread && stopAsking)
        return false;
    if (loadThread && loadThread->isRunning()) {
        Log("FrmReview", 1, "%s", logLine);
        loadThread->cancel();
        // Blocks the page until the worker has ended. The worker's signals stay connected, so
        // onThreadLoadDataFinished() can still run from the event queue and tidy up.
        loadThread->wait();
        Log("FrmReview", 1, "wait finshed");
    }
    if (startDialog)
        startDialog->reject();
    if (progressDialog)
        progressDialog->reject();
    return true;
}

void frmRecoverReview::onUpdateDevice(int message)
{
    Log("Seize Adb", 1, "frmRecoverReview, Update device, current type is %d", message);
    if (message == DeviceMessage::UsbDebuggingUnauthorisedAgain || message == DeviceMessage::SocketError
        || message == DeviceMessage::Reconnect)
        slCheckAdbProcess();
}

void frmRecoverReview::slCheckAdbProcess()
{
    Log("Seize Adb", 1, "frmRecoverReview, Check adb process");
    // exec() keeps handling events, so another device message can arrive while the conflict dialog
    // is open; it must not open a second one.
    if (adbDialog)
        return;
    QStringList processes = ThreadAdbConflict::otherAdbProcesses();
    if (processes.isEmpty())
        return;
    Log("Seize Adb", 1, "%s", qUtf8Printable(processes.join(QLatin1Char('\n'))));
    if (!registerLoss("adb lost, thread cancel and wait")) {
        // The retry starts from the top and reads the process list afresh, so a conflict that has
        // ended by then is dropped.
        QTimer::singleShot(1000, this, SLOT(slCheckAdbProcess()));
        return;
    }
    rejectOpenDialogs();

    if (mode == ReviewMode::PhoneScan) {
        // The dialog comes back until no other adb runs or the user rejects it. Rejecting leaves
        // the review open with phoneLost set; an empty list leads to a rescan through goBack() and
        // also ends the loop.
        while (!processes.isEmpty()) {
            dlgAdbConflict2 dialog(window());
            adbDialog = &dialog;
            const int result = dialog.exec();
            adbDialog = nullptr;
            if (result == QDialog::Rejected)
                return;
            processes = ThreadAdbConflict::otherAdbProcesses();
            if (processes.isEmpty()) {
                rescanAfterConflict = true;
                goBack();
            }
        }
        return;
    }
    DlgOtherAdbRunning dialog(nullptr);
    adbDialog = &dialog;
    dialog.setWindowTitle(UICommonUtils::instance()->productName());
    dialog.setProcesses(processes);
    dialog.setTipType(false);
    UICommonUtils::instance()->raiseMainWindow();
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    const int result = dialog.exec();
    adbDialog = nullptr;
    if (result == QDialog::Accepted) {
        // goBack() emits sgLostAdb only if this is set and the current device still reports a
        // socket error.
        adbLost = true;
        // The delay lets this slot and its dialog finish before goBack() clears the page.
        QTimer::singleShot(100, this, SLOT(onReviewBack()));
    }
}

void frmRecoverReview::onDeviceDisconnected(QString serialNumber)
{
    auto *phone = dynamic_cast<AdDevice *>(device);
    // Another phone's unplugging is ignored, and so is a repeated signal, since slDeviceOff() has
    // already cleared device by then.
    if (!phone || phone->getSerialNum().compare(serialNumber, Qt::CaseInsensitive) != 0)
        return;
    slDeviceOff();
}

void frmRecoverReview::slDeviceOff()
{
    device = nullptr;
    if (!registerLoss("device off, thread cancel and wait")) {
        QTimer::singleShot(1000, this, SLOT(slDeviceOff()));
        return;
    }
    if (deepScanFloat)
        deepScanFloat->hide();
    rejectOpenDialogs();
    // The deep-scan dialog is not in openDialogs and so stays open; the notice checks every half
    // second until it is closed.
    if (deepScanDialog)
        QTimer::singleShot(500, this, SLOT(onShowDeviceDisconect()));
    else
        onShowDeviceDisconect();
}

void frmRecoverReview::onShowDeviceDisconect()
{
    if (deepScanDialog) {
        QTimer::singleShot(500, this, SLOT(onShowDeviceDisconect()));
        return;
    }
    // The page may have been left while the notice waited, for instance through the deep-scan
    // dialog itself.
    if (!reviewActive)
        return;
    DlgDisconnect dialog(mainWindow);
    dialog.setWindowTitle(YvProductInfo::productName());
    if (dialog.exec() == DlgDisconnect::Rescan)
        QTimer::singleShot(100, this, SLOT(onReviewBack()));
}

void frmRecoverReview::dealwithSocketError()
{
    // Called three seconds after loading ended; by then the loss may have been reported another
    // way or the user may be leaving.
    if (phoneLost || leaving)
        return;
    rejectOpenDialogs();
    if (mode == ReviewMode::PhoneScan && !recoveryStarted) {
        dlgScanFailed dialog(window());
        openDialogs.append(&dialog);
        const int result = dialog.exec();
        openDialogs.removeAll(&dialog);
        if (result == QDialog::Accepted) {
            // A rescan starts from a cleared page, its device signals gone.
            rescanAfterConflict = true;
            goBack();
        }
        return;
    }
    YvMessageBox box(window(), false);
    openDialogs.append(&box);
    box.setWindowTitle(UICommonUtils::instance()->productName());
    box.setIcon(1);
    box.setButtons(QDialogButtonBox::Ok);
    box.setDefaultButton(QDialogButtonBox::Ok);
    box.setLabelInfo(recoveryStarted
                         ? tr("Recovery incompleted, if you want to recover more files, please click the "
                              "\"Recover\" button.")
                         : tr("Scanning incompleted as some unknown error occurred. You can choose to preview and "
                              "recover the current scanned files or go back and try again."));
    box.exec();
    openDialogs.removeAll(&box);
}

void frmRecoverReview::onExitRecovery(bool ask)
{
    // The question is skipped when the page is being left (ask is false) and once a recovery has
    // started.
    if (ask && !recoveryStarted) {
        const int answer = YvMessageBox::warning(
            window(), UICommonUtils::instance()->productName(),
            tr("If you exit Recovery Mode, device will not restore data, do you confirm you exit Recover Mode?"),
            QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No);
        if (answer != QDialogButtonBox::Yes)
            return;
    }
    // Without the phone there is nothing to address.
    auto *phone = dynamic_cast<AdDevice *>(device);
    if (!phone) {
        Log("FrmReview", 1, "exit recovery mode: the phone is gone");
        return;
    }
    auto *command = new AdbCommand(nullptr, adbProgram(), kestroRebootArguments(phone->getSerialNum()));
    command->start(QString());
    // Holds up the page's thread for two seconds, so that the command object lives that long
    // before it is deleted.
    QThread::sleep(2);
    delete command;
}

void frmRecoverReview::onExitRecovery() { onExitRecovery(true); }

void frmRecoverReview::drawDeviceLogo()
{
    // Only a scan of a broken phone sets brokenKey, so other reviews draw nothing.
    if (brokenKey.isEmpty())
        return;
    auto *phone = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
    if (!phone || phone->curMessage() != DeviceMessage::CompanionMode)
        return;
    const QString serialNumber = phone->getSerialNum();
    if (serialNumber.isEmpty())
        return;
    const QStringList arguments = logoArguments(serialNumber, YvResourceMgr::currentLanguage());
    if (arguments.isEmpty()) {
        Log("FrmReview", 1, "no logo for this language code");
        return;
    }
    AdbCommand command(nullptr, adbProgram(), arguments);
    command.start(QString());
    command.checkFinished(10000);
}
