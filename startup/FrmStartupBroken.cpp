// FrmStartup: the broken-phone pages, flashing, leaving download mode and
// the companion app's mode, and the backup-and-restore entry page.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "backup/DlgSelectBackupPath.h"
#include "backup/ThreadBackupAndRestore.h"
#include "broken/BrokenDownloadInfo.h"
#include "broken/DlgDeviceModelTips.h"
#include "broken/DlgDisclaimer.h"
#include "broken/DlgSubmitNoDevice.h"
#include "broken/FlashDownloader.h"
#include "broken/FrmBrickedPhoneState.h"
#include "broken/FrmEnterDownloadModeStep.h"
#include "broken/OdinDownloader.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "net/DownloadToFile.h"
#include "net/WorkerResult.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"
#include "vantor/UniDevice.h"

#include <QDesktopServices>
#include <QDir>
#include <QTime>
#include <QUrl>

namespace {
const char *const kLog = "Broken";
const char *const kLogPage = "Broken Page";

// Returns the box's answer: onLeaveDownloadMode goes on only when it is Ok, while callers that
// just tell the user something drop it.
int warn(QWidget *parent, const QString &text)
{
    return YvMessageBox::warning(parent, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok,
                                 QDialogButtonBox::NoButton, QDialogButtonBox::Cancel, false);
}

int inform(QWidget *parent, const QString &text)
{
    return YvMessageBox::information(parent, UICommonUtils::instance()->productName(), text, QDialogButtonBox::Ok,
                                     QDialogButtonBox::NoButton, QDialogButtonBox::Cancel, false);
}

// A dialog of the model page: modal, titled with the product name; what it
// answers is not used.
void runBrokenDialog(QDialog &dialog)
{
    dialog.setModal(true);
    dialog.setWindowTitle(UICommonUtils::instance()->productName());
    dialog.show();
    dialog.exec();
}
} // namespace

// Entry to the broken-phone road. It clears what an earlier pass left behind (a leave in progress,
// the page history, the held phone), then has the phones' last messages reported again so that a
// phone plugged in beforehand is noticed without being reconnected.
void FrmStartup::showBrokenStart()
{
    Log(kLogPage, 1, "show broken start");
    // The mode and the page are set before any message is sent again, because holdRoadPhone does
    // nothing while the mode is Unset or another page than pageBroken is showing.
    m_nBrokenMode = BrokenKind::Broken;
    m_bLeavingMode = false;
    m_vecBrokenHistory.clear();
    setStackedPage(ui->stackedStartupRight, ui->pageBroken);
    ui->stackedBroken->setCurrentWidget(ui->pageBrokenStart);
    DeviceManger *manager = DeviceManger::instance();
    // The hold of an earlier pass goes first, so currentDevice() and phoneInMode() below are asked
    // without it.
    manager->releaseHeldDevice();
    if (UniDevice *phone = manager->currentDevice())
        manager->onDeviceStatusChanged(phone, phone->curMessage());
    // A phone in a mode that is not the current one (another phone was
    // there first) is the one this road is about.
    UniDevice *inMode = manager->phoneInMode();
    if (inMode && inMode != manager->currentDevice())
        manager->onDeviceStatusChanged(inMode, inMode->curMessage());
}

// On the broken-phone pages the phone reported in a mode is the road's
// phone: the flashing, the scan and every command go to it, whatever else
// is plugged in.
void FrmStartup::holdRoadPhone()
{
    if (m_nBrokenMode == BrokenKind::Unset || ui->stackedStartupRight->currentWidget() != ui->pageBroken)
        return;
    DeviceManger *manager = DeviceManger::instance();
    if (UniDevice *phone = manager->phoneInMode())
        manager->holdDevice(phone);
}

// Wires the broken pages' controls to their slots. The links on the pages for a phone found in
// download or Kestro mode share onBtnBrokenStartFixClicked with the start page, so that slot has
// to switch to pageBroken itself.
void FrmStartup::connectBrokenPages()
{
    for (FrmBrickedPhoneState *item : {ui->frmBrickedTypeStart, ui->frmBrickedTypeMode, ui->frmBrickedTypeInterface,
                                       ui->frmBrickedTypeBlack, ui->frmBrickedTypeOthers})
        connect(item, &FrmBrickedPhoneState::chkIsChecked, this, &FrmStartup::onBrickedTypeSelected);
    connect(ui->btnBrickedTypeNext, &QToolButton::clicked, this, &FrmStartup::onBtnBrickedTypeNextClicked);
    connect(ui->lblBrickedTypeBottomNote, &QLabel::linkActivated, this, &FrmStartup::onLblBrickedTypeURLHelp);
    connect(ui->lblDownloadModeButtomTip, &QLabel::linkActivated, this, &FrmStartup::onBtnBrokenStartFixClicked);
    connect(ui->lblKestroModeButtomTip, &QLabel::linkActivated, this, &FrmStartup::onBtnBrokenStartFixClicked);
    // This string-based form picks the text overload of the signal and is matched only at run
    // time: renaming the slot still compiles, but the model list would no longer follow the chosen
    // name.
    connect(ui->cboSelectDeviceName, SIGNAL(currentIndexChanged(const QString &)), this,
            SLOT(onSelectDevModelChanged(QString)));
    connect(ui->lblSelectModelNext, &QLabel::linkActivated, this, &FrmStartup::onLblSelectModelNext);
    connect(ui->lblSelectModelNotFind, &QLabel::linkActivated, this, &FrmStartup::onLblSelectModelNotFind);
    connect(ui->btnSelectModelNext, &QToolButton::clicked, this, &FrmStartup::onBtnSelectModelConfirmClicked);
    connect(ui->btnEnterDownloadModeStart, &QToolButton::clicked, this, &FrmStartup::onBtnEnterDownloadModeClicked);
    connect(ui->btnEnterDownloadModeRetry, &QToolButton::clicked, this, &FrmStartup::onBtnEnterDownloadModeClicked);
    connect(ui->btnFlashStop, &QToolButton::clicked, this, &FrmStartup::onBtnFlashStopClicked);
    connect(ui->btnFlashRetry, &QToolButton::clicked, this, &FrmStartup::onBtnFlashRetryClicked);
    connect(ui->btnBrickedRecoverySuccess, &QToolButton::clicked, this,
            &FrmStartup::onBtnBrickedRecoverySuccessClicked);
}

// Fills the name list from the series map and leaves the model list with its prompt alone;
// onSelectDevModelChanged adds the models once a name is chosen. Both prompts sit at index 0, so
// everywhere on this page an index above 0 means a real choice.
void FrmStartup::initDeviceModelCombos()
{
    // Clearing and refilling changes the current index, which would run onSelectDevModelChanged in
    // the middle of the rebuild, while m_mapSeriesModels still holds the old map.
    const QSignalBlocker blockNames(ui->cboSelectDeviceName);
    ui->cboSelectDeviceName->clear();
    ui->cboSelectDeviceModel->clear();
    ui->cboSelectDeviceName->addItem(tr("-Select your device name-"));
    ui->cboSelectDeviceModel->addItem(tr("-Select your device model-"));
    ui->chkSelectModelNext->setChecked(true);
    m_mapSeriesModels = BrokenDownloadInfo::instance()->seriesModels();
    ui->cboSelectDeviceName->addItems(m_mapSeriesModels.keys());
}

// Shows the model page with nothing chosen. Callers must set m_nBrokenMode first, since the page
// refuses to open while it is Unset; the mode later decides the package address and folder.
void FrmStartup::showSelectModel()
{
    Log(kLogPage, 1, "Show select model");
    if (m_nBrokenMode == BrokenKind::Unset) {
        Log(kLogPage, 1, "Show select model failed, current device type is %d", 0);
        return;
    }
    // The lists are rebuilt only when reload() reports true; otherwise the names from the last
    // time stay and just the selection is reset.
    if (BrokenDownloadInfo::instance()->reload())
        initDeviceModelCombos();
    // If a name was still selected, going from, say, index 3 to 0 fires onSelectDevModelChanged,
    // which also cuts the model list back to its prompt.
    ui->cboSelectDeviceName->setCurrentIndex(0);
    ui->cboSelectDeviceModel->setCurrentIndex(0);
    ui->chkSelectModelNext->setChecked(true);
    // Remembers the page being left, so it must run before the switch; showLastBrokenPage takes it
    // off again.
    m_vecBrokenHistory.append(ui->stackedBroken->currentWidget());
    ui->stackedBroken->setCurrentWidget(ui->pageSelectModel);
}

// Opens the guide going forward, with a history entry. The way back from the flash page calls
// showDownloadModeGuide directly, because the entry made here is then still in the history.
void FrmStartup::showEnterDownloadMode()
{
    Log(kLogPage, 1, "Show enter download mode, selection is %s, %s", m_strBrokenName.toUtf8().constData(),
        m_strBrokenModel.toUtf8().constData());
    m_vecBrokenHistory.append(ui->stackedBroken->currentWidget());
    showDownloadModeGuide();
}

// Goes on to flashing if the phone is in download mode and returns whether it was. Navigation is
// disabled and both guide buttons are enabled either way, so a caller that gets false has to set
// them for its own case: the click slot disables the buttons while the steps play, the end of step
// 3 shows Retry and enables navigation.
bool FrmStartup::tryShowBrokenFlash()
{
    disableNavigation();
    if (m_bInDownloadMode) {
        m_bWaitFlash = false;
        showBrokenFlash();
    }
    ui->btnEnterDownloadModeStart->setEnabled(true);
    ui->btnEnterDownloadModeRetry->setEnabled(true);
    return m_bInDownloadMode;
}

// Start skips the guide for a broken phone that came back in Kestro mode
// after a rescan.
bool FrmStartup::isBackInKestroMode() const
{
    return m_bInKestroMode && m_bRescanPending && m_nBrokenMode == BrokenKind::Broken;
}

// The flash page at the start of the downloads.
void FrmStartup::setFlashProgressText()
{
    ui->lblFlashDeviceName->setText(m_strBrokenName + QLatin1Char('(') + m_strBrokenModel + QLatin1Char(')'));
    disableNavigation();
    ui->lblFlashDownloading->show();
    // The element type is spelled out because labels, a frame and buttons are mixed here, and no
    // common type could be deduced from the braces.
    for (QWidget *widget : std::initializer_list<QWidget *>{
             ui->lblFlashDownloadSucceed, ui->lblFlashDownloadFailed, ui->frmDownloadLeftTime, ui->lblFlashReocveryText,
             ui->lblFlashRecoverying, ui->lblFlashRecoverySucceed, ui->lblFlashRecoveryFailed, ui->lblFlashRepairText,
             ui->lblFlashRepairing, ui->lblFlashRepairSucceed, ui->lblFlashRepairFailed, ui->lblFlashWaitScanText,
             ui->lblFlashWaitScanning, ui->lblFlashWaitScanSucceed, ui->lblFlashWaitScanFailed, ui->lblFlashTopSuccess,
             ui->btnFlashRetry, ui->lblBrickedRecoverySuccess, ui->btnBrickedRecoverySuccess})
        widget->hide();
    ui->pgsFlash->setMaximum(100);
    // One bar serves download and flashing, and onLeaveDownloadMode reads its value to judge how
    // far a flashing run has come.
    ui->pgsFlash->setValue(0);
    ui->pgsFlash->show();
    ui->btnFlashStop->show();
}

// The stage of the flash page and the picture the skin shows for it.
void FrmStartup::setFlashState(int stage)
{
    m_nFlashState = stage;
    static const QMap<int, QString> pictures = {{FlashStage::Downloading, QStringLiteral("Downloading")},
                                                {FlashStage::Flashing, QStringLiteral("Recovering")},
                                                {FlashStage::DownloadFailed, QStringLiteral("DownloadFailed")},
                                                {FlashStage::RecoveryFailed, QStringLiteral("RecoverFailed")},
                                                {FlashStage::Flashed, QStringLiteral("RecoverSuccess")}};
    // Idle and PackageReady have no picture: the stage is stored, but the image of the stage
    // before stays.
    if (!pictures.contains(stage))
        return;
    ui->lblFlashStateImage->setProperty("FlashState", pictures.value(stage));
    // Changing a property does not make Qt evaluate style sheet selectors again. Setting a sheet
    // that holds only a comment forces it, so the skin's rule for the new FlashState takes effect.
    ui->lblFlashStateImage->setStyleSheet(QStringLiteral("/* */"));
}

// First of the two downloads: the flashing tool, then the package, which onOdinDownloadFinished
// starts. An earlier downloader is deleted, so there is one at most.
void FrmStartup::startToolDownload()
{
    delete m_pOdinDownloader;
    m_pOdinDownloader = new OdinDownloader(QStringLiteral("dino.zip"), BrokenDownloadInfo::instance()->odinUrl());
    connect(m_pOdinDownloader, &OdinDownloader::sgFinished, this, &FrmStartup::onOdinDownloadFinished);
    // Set before start(), which may finish at once: a failure reported from inside it would
    // otherwise have its DownloadFailed stage overwritten with Downloading.
    setFlashState(FlashStage::Downloading);
    // Emits at once when the tool is already there.
    m_pOdinDownloader->start();
}

// Keeps the packages of the two modes apart: name A and model B give "flashpackage/A/B/broken" for
// a broken phone and "flashpackage/A/B/bricked" for a bricked one. With the mode Unset there is no
// last part.
QString FrmStartup::packageSubFolder() const
{
    const QString suffix = m_nBrokenMode == BrokenKind::Broken ? QStringLiteral("/broken")
        : m_nBrokenMode == BrokenKind::Bricked                 ? QStringLiteral("/bricked")
                                                               : QString();
    return QStringLiteral("flashpackage/") + m_strBrokenName + QLatin1Char('/') + m_strBrokenModel + suffix;
}

// Fetches the package named by m_strPackageUrl and m_strPackageFile, which onOdinDownloadFinished
// has filled in. The object is kept after it finishes, and its presence tells
// onBtnFlashRetryClicked that the tool is already there.
void FrmStartup::startPackageDownload()
{
    delete m_pFlashDownloader;
    m_pFlashDownloader = new FlashDownloader(m_strPackageUrl, packageSubFolder(), m_strPackageFile);
    connect(m_pFlashDownloader, &FlashDownloader::sgProgress, this, &FrmStartup::onDownloadPercentChanged);
    connect(m_pFlashDownloader, &FlashDownloader::sgFinished, this, &FrmStartup::onDownloadFinished);
    m_pFlashDownloader->start();
}

// Common end of a failed tool or package download: Stop gives way to Retry and navigation works
// again.
void FrmStartup::showFlashDownloadFailed(int result)
{
    setFlashState(FlashStage::DownloadFailed);
    enableNavigation();
    stopRotating(ui->lblFlashDownloading);
    ui->lblFlashDownloading->hide();
    ui->lblFlashDownloadFailed->show();
    ui->btnFlashRetry->show();
    ui->btnFlashStop->hide();
    // The message comes last, so the page behind the box already shows the failure and its Retry
    // button.
    inform(window(), flashDownloadFailureText(result));
}

// What went wrong, blaming the network only when it was the network.
QString FrmStartup::flashDownloadFailureText(int result)
{
    if (!BrokenDownloadInfo::hasPackageAddress())
        return tr("Download failed: no download address is set for the flash packages (\"urlFlashPackage\").");
    if (isNetworkError(result))
        return tr("Download failed, please make sure the network is connected and try again.");
    if (result >= 100)
        return tr("Download failed: the download server answered with error %1.").arg(result);
    return tr("Download failed: the downloaded file could not be used (error %1). Please try again.").arg(result);
}

// Leaves the flash page for the page the flow came from.
void FrmStartup::takeFlashWayBack()
{
    stopRotating(ui->lblFlashDownloading);
    showLastBrokenPage();
    enableNavigation();
    setFlashState(FlashStage::Idle);
}

// One step back. Start page, model page, guide leaves the history as start, model; from the flash
// page this returns to the guide and leaves the history alone, so the next two calls give the
// model page and then the start page. An empty history leads to the start page.
void FrmStartup::showLastBrokenPage()
{
    // The flash page was entered without a history entry: the phone has to
    // enter download mode again, so the way back is the guide.
    if (ui->stackedBroken->currentWidget() == ui->pageFlash) {
        showDownloadModeGuide();
        return;
    }
    ui->stackedBroken->setCurrentWidget(m_vecBrokenHistory.isEmpty() ? ui->pageBrokenStart
                                                                     : m_vecBrokenHistory.takeLast());
}

// The download-mode guide at its start: Start, no step playing.
void FrmStartup::showDownloadModeGuide()
{
    ui->btnEnterDownloadModeRetry->hide();
    ui->btnEnterDownloadModeStart->show();
    for (FrmEnterDownloadModeStep *step :
         {ui->frmEnterDownloadModeStep1, ui->frmEnterDownloadModeStep2, ui->frmEnterDownloadModeStep3})
        step->stop();
    ui->stackedBroken->setCurrentWidget(ui->pageEnterDownloadMode);
}

void FrmStartup::onBtnBackupAndRestoreBackClicked()
{
    setStackedPage(ui->stackedStartupRight, ui->pageBackupAndRestore);
}

void FrmStartup::onBtnDataBackupClicked() { emit sgBackupOrRestore(1); }

void FrmStartup::onBtnDataRestoreClicked() { emit sgBackupOrRestore(3); }

void FrmStartup::onBtnOneClickRestoreClicked() { emit sgBackupOrRestore(4); }

// A phone has appeared in download mode. What follows depends on the page: the recovery pages show
// the phone as found, and the guide goes on to flashing, but only while m_bWaitFlash says that the
// user pressed Start and the steps are still playing.
void FrmStartup::onEnterDownloadMode()
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Enter download mode");
    m_bInDownloadMode = true;
    m_bInKestroMode = false;
    m_bRescanPending = false;
    // The phone is held before the page moves on, since tryShowBrokenFlash may start the downloads
    // at once and the flashing after them has to go to this phone.
    holdRoadPhone();
    if (ui->stackedStartupRight->currentWidget() == ui->pageRecovery)
        showFindInDownloadMode();
    else if (ui->stackedBroken->currentWidget() == ui->pageEnterDownloadMode && m_bWaitFlash)
        tryShowBrokenFlash();
}

// The phone has left download mode or was unplugged. The recovery pages fall back to the no-phone
// page, the guide asks for the phone, and the flash page stops its work, warns and returns to the
// guide. A flashing run whose bar stands at 100 is left alone.
void FrmStartup::onLeaveDownloadMode()
{
    // Cleared even while the frame is not in work, so no later step takes the phone for one still
    // in download mode.
    m_bInDownloadMode = false;
    m_bRescanPending = false;
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Leave download mode");
    if (ui->stackedStartupRight->currentWidget() == ui->pageRecovery) {
        // A phone that went before the user asked for a leave: no phone.
        if (ui->stackedRecovery->currentWidget() == ui->pageFindInDownloadMode
            && ui->stackedDownloadModeRight->currentWidget() == ui->pageDownloadModeExit && !m_bLeavingMode)
            onShowNoDevice();
        if (ui->stackedRecovery->currentWidget() == ui->pageFindInKestroMode
            && ui->stackedKestroModeRight->currentWidget() == ui->pageKestroModeNext && !m_bLeavingMode)
            onShowNoDevice();
        // Gone after a failed leave: the page about it is over.
        if (ui->stackedRecovery->currentWidget() == ui->pageFindInDownloadMode && !m_bLeavingMode)
            retryFindsPhoneOutOfMode(ui->stackedDownloadModeRight->currentWidget() == ui->pageDownloadModeRetry, false);
        return;
    }
    if (ui->stackedStartupRight->currentWidget() != ui->pageBroken)
        return;
    if (ui->stackedBroken->currentWidget() == ui->pageEnterDownloadMode) {
        inform(window(), tr("Please connect your phone to the computer."));
        return;
    }
    // The flag keeps a second box from opening: the warning below runs its own event loop, in
    // which another disconnect can arrive. Stages other than downloading and flashing have nothing
    // to interrupt.
    if (ui->stackedBroken->currentWidget() != ui->pageFlash || m_bDisconnectWarned
        || (m_nFlashState != FlashStage::Downloading && m_nFlashState != FlashStage::Flashing))
        return;
    cancelFlashDownloads();
    if (m_nFlashState == FlashStage::Flashing) {
        // A flashed phone restarts: the run's end decides.
        if (ui->pgsFlash->value() == 100)
            return;
        // The run goes; nothing waits for it any more.
        if (m_pFlashSO && ui->pgsFlash->value() == 0)
            killFlash();
        releaseFlashRun();
    }
    m_bDisconnectWarned = true;
    const int answer = warn(window(), tr("The device is disconnected, please connect and try again."));
    // However the box was closed, the next disconnect may warn again.
    m_bDisconnectWarned = false;
    if (answer != QDialogButtonBox::Ok)
        return;
    // Clears the interrupted stage; since the flash page is still showing, showLastBrokenPage then
    // leads to the guide rather than into the history.
    setFlashState(FlashStage::Idle);
    stopRotating(ui->lblFlashDownloading);
    enableNavigation();
    showLastBrokenPage();
}

// Starts the bricked road with Others chosen. It can be reached from the start page and from links
// on the recovery pages, hence the switch to pageBroken.
void FrmStartup::onBtnBrokenStartFixClicked()
{
    Log(kLogPage, 1, "Show bricked types");
    m_nBrokenMode = BrokenKind::Bricked;
    setStackedPage(ui->stackedStartupRight, ui->pageBroken);
    for (FrmBrickedPhoneState *item :
         {ui->frmBrickedTypeStart, ui->frmBrickedTypeMode, ui->frmBrickedTypeInterface, ui->frmBrickedTypeBlack})
        item->setChecked(false);
    ui->frmBrickedTypeOthers->setChecked(true);
    // Stored directly, so Next has a valid type whether or not the item reports the change made by
    // setChecked.
    m_nBrickedType = BrickedType::Others;
    m_vecBrokenHistory.append(ui->stackedBroken->currentWidget());
    ui->stackedBroken->setCurrentWidget(ui->pageBrickedType);
}

void FrmStartup::onLblBrickedTypeURLHelp() { QDesktopServices::openUrl(QUrl(ProductParams::aboutBrickedPhoneUrl())); }

void FrmStartup::onBtnBrokenStartRecoverClicked()
{
    m_nBrokenMode = BrokenKind::Broken;
    showSelectModel();
}

// Sends a phone stuck in a mode to the leave of that mode and other types to the model page, since
// those need flashing.
void FrmStartup::onBtnBrickedTypeNextClicked()
{
    Log(kLog, 1, "Current bricked type is %d", m_nBrickedType);
    switch (m_nBrickedType) {
    case BrickedType::Unset: warn(window(), tr("Please select the bricked type and click Next button.")); break;
    case BrickedType::StuckInDownloadMode:
    // Asks for a phone only if there is neither a current one nor one in download mode, which is
    // tracked by its own flag.
    case BrickedType::StuckInKestro:
        // The leave itself marks that a mode is being left, once it starts.
        if (!DeviceManger::instance()->currentDevice() && !m_bInDownloadMode) {
            warn(window(), tr("Please connect your phone to computer."));
            break;
        }
        // Each type is tested against its own flag: with StuckInKestro chosen and a phone in
        // download mode, the user is told that it is not in the Kestro interface.
        if (m_nBrickedType == BrickedType::StuckInKestro ? !m_bInKestroMode : !m_bInDownloadMode) {
            warn(window(),
                 m_nBrickedType == BrickedType::StuckInKestro
                     ? tr("The connected phone is not in the Kestro interface.")
                     : tr("The connected phone is not in the Download mode."));
            break;
        }
        if (m_nBrickedType == BrickedType::StuckInKestro)
            leaveKestroMode(true);
        else
            leaveDownloadMode();
        break;
    default: showSelectModel(); break;
    }
}

// Makes the five items act like radio buttons: checking one clears the others, and unchecking one
// leaves no type, which Next then asks for.
void FrmStartup::onBrickedTypeSelected(bool checked)
{
    const QList<FrmBrickedPhoneState *> items
        = {ui->frmBrickedTypeStart, ui->frmBrickedTypeMode, ui->frmBrickedTypeInterface, ui->frmBrickedTypeBlack,
           ui->frmBrickedTypeOthers};
    // sender() is valid only when a signal runs this slot, so it cannot be called directly to
    // select a type.
    auto *reporter = qobject_cast<FrmBrickedPhoneState *>(sender());
    // The items stand in the order of their numbers, from StuckAtStart on.
    const int number = items.indexOf(reporter) + BrickedType::StuckAtStart;
    // For a sender outside the list indexOf gives -1, so the number falls one below StuckAtStart;
    // this test drops it before reporter is used.
    if (number == BrickedType::Unset)
        return;
    if (!checked) {
        m_nBrickedType = BrickedType::Unset;
        return;
    }
    for (FrmBrickedPhoneState *item : items)
        item->setChecked(false);
    reporter->setChecked(true);
    // Written after the setChecked calls, so the new number stands whatever the items report
    // during them.
    m_nBrickedType = number;
}

void FrmStartup::onLblSelectModelNext() { showDisclaimer(); }

void FrmStartup::onLblSelectModelNotFind() { showSubmitNoDevice(); }

// Takes over the choice only when name, model and disclaimer are all set. The two stored texts
// then feed the flash page's title, the package address and the package folder.
void FrmStartup::onBtnSelectModelConfirmClicked()
{
    if (ui->cboSelectDeviceName->currentIndex() > 0 && ui->cboSelectDeviceModel->currentIndex() > 0
        && ui->chkSelectModelNext->isChecked()) {
        m_strBrokenName = ui->cboSelectDeviceName->currentText();
        m_strBrokenModel = ui->cboSelectDeviceModel->currentText();
        showEnterDownloadMode();
        return;
    }
    warn(window(),
         tr("Please select your device name and model, make sure that you have read and checked the Disclaimer, and "
            "then click Confirm button to do the next step."));
}

// Rebuilds the model list for the chosen name. The prompt's own text is found at 0 and an unknown
// name gives -1, so both leave only the prompt. Running it twice for one name is harmless, because
// the list is cleared first.
void FrmStartup::onSelectDevModelChanged(QString name)
{
    ui->cboSelectDeviceModel->clear();
    ui->cboSelectDeviceModel->addItem(tr("-Select your device model-"));
    if (ui->cboSelectDeviceName->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive) > 0)
        ui->cboSelectDeviceModel->addItems(m_mapSeriesModels.value(name));
}

// Serves Start and Retry. It opens the waiting period in which onEnterDownloadMode may go on to
// flashing; the period ends when flashing begins, when the scan starts or when the third step has
// played.
void FrmStartup::onBtnEnterDownloadModeClicked()
{
    m_bWaitFlash = true;
    ui->frmEnterDownloadModeStep1->playMovie();
    if (isBackInKestroMode()) {
        // The phone came back in Kestro mode after a rescan: scan it.
        m_bWaitFlash = false;
        startRecover();
        return;
    }
    if (!tryShowBrokenFlash()) {
        // Disabled while the steps play, so the guide cannot be started twice; the next
        // tryShowBrokenFlash enables them again.
        ui->btnEnterDownloadModeStart->setEnabled(false);
        ui->btnEnterDownloadModeRetry->setEnabled(false);
    }
}

// The three end slots form a chain: each stops its own step and plays the next, unless the phone
// has meanwhile reached a mode that makes the guide needless.
void FrmStartup::onEnterDownloadModeTip1End()
{
    if (!m_bInWork)
        return;
    ui->frmEnterDownloadModeStep1->stop();
    if (!m_bInDownloadMode && !isBackInKestroMode())
        ui->frmEnterDownloadModeStep2->playMovie();
}

void FrmStartup::onEnterDownloadModeTip2End()
{
    if (!m_bInWork)
        return;
    ui->frmEnterDownloadModeStep2->stop();
    if (!m_bInDownloadMode && !isBackInKestroMode())
        ui->frmEnterDownloadModeStep3->playMovie();
}

// The guide has played through without a phone in download mode. Retry replaces Start, and a phone
// that enters the mode from now on does not start flashing until Retry is pressed.
void FrmStartup::onEnterDownloadModeTip3End()
{
    if (!m_bInWork)
        return;
    ui->frmEnterDownloadModeStep3->stop();
    if (m_bInDownloadMode || isBackInKestroMode())
        return;
    m_bWaitFlash = false;
    if (!tryShowBrokenFlash()) {
        ui->btnEnterDownloadModeStart->hide();
        ui->btnEnterDownloadModeRetry->show();
        enableNavigation();
    }
}

void FrmStartup::onOdinDownloadFinished(int result)
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Odin download finished, result is %d", result);
    // The downloader may still be inside start(): it goes once that returned.
    if (m_pOdinDownloader) {
        m_pOdinDownloader->deleteLater();
        // Cleared at once, so cancelFlashDownloads and the delete in startToolDownload cannot
        // reach an object already due for deletion.
        m_pOdinDownloader = nullptr;
    }
    // A cancel comes from the user or a disconnect, and whoever cancelled looks after the page.
    if (result == WorkerResult::Cancelled)
        return;
    if (result != WorkerResult::Success) {
        showFlashDownloadFailed(result);
        return;
    }
    // The remaining time appears only now, because the tool's download reports no progress to this
    // page.
    ui->frmDownloadLeftTime->show();
    m_strPackageUrl = BrokenDownloadInfo::instance()->flashPackageUrl(m_strBrokenName, m_strBrokenModel,
                                                                      m_nBrokenMode == BrokenKind::Broken);
    // The file name is the decoded last part of the address: one ending in "/pack%201.zip" gives
    // "pack 1.zip".
    m_strPackageFile = QUrl(m_strPackageUrl).fileName(QUrl::FullyDecoded);
    startPackageDownload();
}

// The seconds are added to midnight to format them: 3725 seconds left show as 01:02:05.
void FrmStartup::onDownloadPercentChanged(int percent, int secondsLeft)
{
    ui->pgsFlash->setValue(percent);
    ui->lblDownloadLeftTime->setText(
        tr("Left time: %1").arg(QTime(0, 0).addSecs(secondsLeft).toString(QStringLiteral("HH:mm:ss"))));
}

// Success leads straight into flashing without a further click. After a failure the downloader
// stays, so Retry fetches only the package.
void FrmStartup::onDownloadFinished(int result)
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "Flash download finished, result is %d", result);
    stopRotating(ui->lblFlashDownloading);
    if (result == WorkerResult::Success) {
        setFlashState(FlashStage::PackageReady);
        startFlash();
    } else if (result != WorkerResult::Cancelled) {
        showFlashDownloadFailed(result);
    }
}

// The download is cancelled before the question is asked, so nothing finishes behind the box.
// Answering Cancel therefore starts the current download again through the retry slot, and Ok goes
// back to the guide.
void FrmStartup::onBtnFlashStopClicked()
{
    Log(kLog, 1, "Stop flash download");
    cancelFlashDownloads();
    switch (m_nFlashState) {
    case FlashStage::Downloading: {
        const int answer = YvMessageBox::information(
            window(), UICommonUtils::instance()->productName(),
            tr("There will be a few minutes can be downloaded successfully, are you sure to stop the download "
               "process?"),
            QDialogButtonBox::Ok | QDialogButtonBox::Cancel, QDialogButtonBox::Ok, QDialogButtonBox::Cancel, false);
        if (answer == QDialogButtonBox::Cancel)
            onBtnFlashRetryClicked();
        else if (answer == QDialogButtonBox::Ok)
            takeFlashWayBack();
        break;
    }
    case FlashStage::DownloadFailed:
    case FlashStage::PackageReady: takeFlashWayBack(); break;
    default: break;
    }
}

// Puts the page back into its downloading look and starts again with the download that was
// interrupted.
void FrmStartup::onBtnFlashRetryClicked()
{
    Log(kLog, 1, "Retry flash download");
    setFlashState(FlashStage::Downloading);
    disableNavigation();
    ui->lblFlashDownloading->show();
    startRotating(ui->lblFlashDownloading);
    ui->lblFlashDownloadFailed->hide();
    ui->btnFlashRetry->hide();
    ui->btnFlashStop->show();
    // A package downloader means the tool was there: only the package again.
    if (m_pFlashDownloader)
        startPackageDownload();
    else
        startToolDownload();
}

// Returns to the model page for another scan of a broken phone, with the earlier choice filled in
// from a text such as "A*B" for name A and model B. A text without exactly two parts, or a name no
// longer listed, leaves the page at its prompts.
void FrmStartup::brokenRescan(const QString &nameAndModel)
{
    Log(kLog, 1, "Broken rescan");
    enableNavigation();
    m_nFlashState = FlashStage::Idle;
    m_nBrickedType = BrickedType::Unset;
    m_bInDownloadMode = false;
    m_bInKestroMode = false;
    m_bLeavingMode = false;
    m_nBrokenMode = BrokenKind::Broken;
    // Together with Kestro mode this lets Start scan the phone at once, see isBackInKestroMode; a
    // phone entering or leaving download mode clears it.
    m_bRescanPending = true;
    m_vecBrokenHistory.clear();
    DeviceManger::instance()->rescanDevices();
    // The mode flags were reset above, so they are set again from the message the current phone
    // holds after the rescan.
    if (UniDevice *phone = DeviceManger::instance()->currentDevice()) {
        if (phone->curMessage() == DeviceMessage::CompanionMode)
            m_bInKestroMode = true;
        else if (phone->curMessage() == DeviceMessage::DownloadMode)
            m_bInDownloadMode = true;
    }
    setStackedPage(ui->stackedStartupRight, ui->pageBroken);
    // The start page is made current first, because showSelectModel puts the current page into the
    // history just cleared; going back then leads to the start.
    ui->stackedBroken->setCurrentWidget(ui->pageBrokenStart);
    showSelectModel();
    const QStringList parts = nameAndModel.split(QLatin1Char('*'), Qt::SkipEmptyParts);
    if (parts.size() != 2)
        return;
    const int name = ui->cboSelectDeviceName->findText(parts.at(0), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (name <= 0)
        return;
    ui->cboSelectDeviceName->setCurrentIndex(name);
    // Fills the models even if setting the index fired no signal. It has to come before the search
    // below, which otherwise would find only the prompt.
    onSelectDevModelChanged(parts.at(0));
    const int model = ui->cboSelectDeviceModel->findText(parts.at(1), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (model > 0)
        ui->cboSelectDeviceModel->setCurrentIndex(model);
}

void FrmStartup::showDisclaimer()
{
    DlgDisclaimer dialog(window());
    runBrokenDialog(dialog);
}

void FrmStartup::showSubmitNoDevice()
{
    DlgSubmitNoDevice dialog(window());
    runBrokenDialog(dialog);
}

void FrmStartup::showDeviceModelTips()
{
    DlgDeviceModelTips dialog(window());
    runBrokenDialog(dialog);
}

// Begins a flashing attempt with the tool. The old package downloader is dropped so that, should
// the tool fail, Retry begins with the tool again and not with the package.
void FrmStartup::showBrokenFlash()
{
    Log(kLogPage, 1, "Show broken flash");
    m_bWaitFlash = false;
    delete m_pFlashDownloader;
    m_pFlashDownloader = nullptr;
    startRotating(ui->lblFlashDownloading);
    setFlashProgressText();
    setStackedPage(ui->stackedBroken, ui->pageFlash);
    // Must stay last: the tool's download can end inside this call, and resetting the page
    // afterwards would hide the failure it shows or the left time of the package.
    startToolDownload();
}

// Only asks the running downloads to stop and keeps the objects. The finished slots show no
// failure for a cancelled result, so the caller decides what the page does next.
void FrmStartup::cancelFlashDownloads()
{
    if (m_pOdinDownloader)
        m_pOdinDownloader->cancel();
    if (m_pFlashDownloader)
        m_pFlashDownloader->cancel();
}

// Before a one-click backup the backup folder is asked for: always while
// the remind option is on, on the first one-click backup, and whenever the
// stored folder has gone.
void FrmStartup::onBtnOneClickBackupClicked()
{
    const QString folder = AppOptions::defaultBackupFolder(QString());
    // An empty text names no folder (QDir would take it for the working one).
    const bool ask
        = AppOptions::autoRemind() || AppOptions::firstBackup() || folder.isEmpty() || !QDir(folder).exists();
    if (ask) {
        DlgSelectBackupPath dialog(window());
        dialog.setWindowTitle(UICommonUtils::instance()->productName());
        dialog.setModal(true);
        dialog.show();
        // Without a chosen folder no backup starts, and the first-backup mark stays, so the next
        // click asks again.
        if (dialog.exec() != QDialog::Accepted)
            return;
        AppOptions::setFirstBackup(false);
    }
    emit sgBackupOrRestore(BackupRestoreKind::OneClickBackup);
}
