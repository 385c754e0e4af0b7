// FrmStartup: the choice of data types to scan.
#include "startup/FrmStartup.h"

#include "ui_frmStartup.h"

#include "device/DeviceDBInfo.h"
#include "device/DeviceManger.h"
#include "device/ReportRecords.h"
#include "device/ThreadAdbConflict.h"
#include "gendra/DataCollect.h"
#include "miravon/ANDeviceDB.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"
#include "ui/UsageEventLog.h"
#include "vantor/UniDevice.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QJsonArray>
#include <QVBoxLayout>

namespace {
// Log category passed with this file's Log calls, so its entries appear under "Connect".
const char kLog[] = "Connect";
// The message group is the types from contacts to WhatsApp attachments, the
// media group from photos to documents.
const int kTypeCount = PRBackup::DataTypeCount;
// Box index and data type number are the same thing here, so both groups are plain index ranges.
// The count adds 1 because both ends belong to the group.
const int kMessageFirst = DataType::Contacts;
const int kMessageCount = DataType::WhatsAppAttachments - DataType::Contacts + 1;
const int kMediaFirst = DataType::Photos;
const int kMediaCount = DataType::Documents - DataType::Photos + 1;
// Usage event of an accepted choice, with the other programs' adb paths.
const qint64 kEventTypesChosen = UsageEvent::TypesChosen;

// Holds the frame's re-entry guard for the life of one handler.
class CheckUpdate
{
public:
    // The flag is set without looking at its old value and cleared on leaving. A nested holder
    // would therefore lift the guard too early, so the handlers test the flag and return before
    // they construct one.
    explicit CheckUpdate(bool &flag)
        : m_flag(flag)
    {
        m_flag = true;
    }
    ~CheckUpdate() { m_flag = false; }

private:
    bool &m_flag;
};

// A click on a partially checked group box checks the whole group.
int wholeGroupState(QCheckBox *groupBox, int state)
{
    // Once a box has been set to PartiallyChecked in code, Qt makes it tristate, and a click on
    // the unchecked box then gives PartiallyChecked. Only that state is lifted to Checked; the
    // other two pass unchanged.
    if (state != Qt::PartiallyChecked)
        return state;
    // This emits stateChanged a second time, into the same handler. The caller must already hold
    // its CheckUpdate, so that the nested call returns at once.
    groupBox->setCheckState(Qt::Checked);
    return Qt::Checked;
}
} // namespace

// Builds one box per data type plus the three boxes that stand for groups. The boxes are appended
// in type order, and collectScanTypes and onSelChanged rely on that index being the type number.
void FrmStartup::createTypeCheckBoxes()
{
    m_pChkMessage = new QCheckBox;
    m_pChkMessage->setObjectName(QStringLiteral("checkBoxMessage"));
    m_pChkMedia = new QCheckBox;
    m_pChkMedia->setObjectName(QStringLiteral("checkBoxMedia"));
    m_pChkAll = new QCheckBox;
    m_pChkAll->setObjectName(QStringLiteral("checkBoxAll"));
    m_pChkAll->setText(tr("Select All"));

    // Rows close together from the top of their card, inside its border.
    auto *grid = new QGridLayout(ui->frmCheckBoxContinuer);
    grid->setContentsMargins(20, 14, 20, 14);
    grid->setVerticalSpacing(12);
    // Row 8 holds no widget and takes all spare height, which keeps rows 0 to 7 together at the
    // top.
    grid->setRowStretch(8, 1);
    const int iconSize = qRound(YvResourceMgr::getZoomDPI() * 15);
    for (int i = 0; i < kTypeCount; ++i) {
        auto *box = new QCheckBox;
        // replace() changes the string in place, so it works on a copy and the member keeps its
        // "%1" for the next index.
        const QString path = QString(m_strCheckBoxIcon).replace(QStringLiteral("%1"), QString::number(i));
        const QPixmap icon(path);
        if (!icon.isNull())
            box->setIcon(QIcon(icon.scaled(iconSize, iconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
        box->setIconSize(QSize(iconSize, iconSize));
        m_lstTypeChecks.append(box);
        auto *container = new QFrame;
        container->setObjectName(QStringLiteral("frmCBoxContainer%1").arg(i));
        auto *column = new QVBoxLayout(container);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(box);
        connect(box, SIGNAL(stateChanged(int)), this, SLOT(onSelChanged(int)));
        // The message group fills the rows from 1 and the media group the rows from 5, three to a
        // row. The fifth media type has offset 4 and lands in row 5 + 4 / 3 = 6, column 4 % 3 = 1.
        if (i < kMediaFirst)
            grid->addWidget(container, 1 + i / 3, i % 3);
        else
            grid->addWidget(container, 5 + (i - kMediaFirst) / 3, (i - kMediaFirst) % 3);
    }
    grid->addWidget(m_pChkMessage, 0, 0);
    grid->addWidget(m_pChkMedia, 4, 0);
    grid->addWidget(m_pChkAll, 7, 0);

    connect(m_pChkMessage, SIGNAL(stateChanged(int)), this, SLOT(onMessageClicked(int)));
    connect(m_pChkMedia, SIGNAL(stateChanged(int)), this, SLOT(onMediaClicked(int)));
    connect(m_pChkAll, SIGNAL(stateChanged(int)), this, SLOT(onCBoxAllClicked(int)));
}

void FrmStartup::clearTypeCheckBoxes()
{
    // qDeleteAll deletes the boxes but leaves their pointers in the list, so the list is cleared
    // at once. With the group pointers set to null as well, a second call finds nothing to delete.
    qDeleteAll(m_lstTypeChecks);
    m_lstTypeChecks.clear();
    delete m_pChkMessage;
    delete m_pChkMedia;
    delete m_pChkAll;
    m_pChkMessage = m_pChkMedia = m_pChkAll = nullptr;
}

Qt::CheckState FrmStartup::groupCheckState(int first, int count) const
{
    // An empty or out-of-range group counts as Checked. This also covers the "all" query when the
    // list holds no boxes, where count is 0.
    if (first < 0 || count <= 0 || first + count > m_lstTypeChecks.size())
        return Qt::Checked;
    int checked = 0;
    for (int i = first; i < first + count; ++i)
        if (m_lstTypeChecks[i]->checkState() == Qt::Checked)
            ++checked;
    // With 5 boxes in the range, 5 checked gives Checked, 0 gives Unchecked and 1 to 4 give
    // PartiallyChecked.
    if (checked == count)
        return Qt::Checked;
    return checked == 0 ? Qt::Unchecked : Qt::PartiallyChecked;
}

// Needs the caller's CheckUpdate, because every changed box emits stateChanged and would otherwise
// run onSelChanged in the middle of the loop. A bad range changes no type box, but "Select All" is
// still worked out afresh.
void FrmStartup::setGroupCheckState(int first, int count, int state)
{
    if (first >= 0 && count > 0 && first + count <= m_lstTypeChecks.size()) {
        for (int i = first; i < first + count; ++i)
            m_lstTypeChecks[i]->setCheckState(Qt::CheckState(state));
    }
    m_pChkAll->setCheckState(groupCheckState(0, m_lstTypeChecks.size()));
}

void FrmStartup::onMessageClicked(int state)
{
    // Also reached when code sets the box, as onShowChooseFile does to check the whole group. It
    // returns when another handler is already bringing the boxes into line.
    if (m_bUpdatingChecks)
        return;
    CheckUpdate guard(m_bUpdatingChecks);
    setGroupCheckState(kMessageFirst, kMessageCount, wholeGroupState(m_pChkMessage, state));
}

void FrmStartup::onMediaClicked(int state)
{
    if (m_bUpdatingChecks)
        return;
    CheckUpdate guard(m_bUpdatingChecks);
    setGroupCheckState(kMediaFirst, kMediaCount, wholeGroupState(m_pChkMedia, state));
}

void FrmStartup::onCBoxAllClicked(int state)
{
    if (m_bUpdatingChecks)
        return;
    CheckUpdate guard(m_bUpdatingChecks);
    state = wholeGroupState(m_pChkAll, state);
    setGroupCheckState(0, m_lstTypeChecks.size(), state);
    // The group boxes are set by hand, since their own handlers do nothing while the guard is
    // held.
    m_pChkMedia->setCheckState(Qt::CheckState(state));
    m_pChkMessage->setCheckState(Qt::CheckState(state));
}

void FrmStartup::onSelChanged(int)
{
    if (m_bUpdatingChecks)
        return;
    CheckUpdate guard(m_bUpdatingChecks);
    // The sender's place in the list tells its group. An index of -1 matches neither group, and
    // then only "Select All" is refreshed.
    const int index = m_lstTypeChecks.indexOf(qobject_cast<QCheckBox *>(sender()));
    if (index >= kMessageFirst && index < kMediaFirst)
        m_pChkMessage->setCheckState(groupCheckState(kMessageFirst, kMessageCount));
    else if (index >= kMediaFirst)
        m_pChkMedia->setCheckState(groupCheckState(kMediaFirst, kMediaCount));
    m_pChkAll->setCheckState(groupCheckState(0, m_lstTypeChecks.size()));
}

// Checks the boxes without the guard, so onSelChanged runs for those that change and brings the
// group boxes along. Numbers outside the list are skipped.
void FrmStartup::restoreTypeSelection(const QSet<int> &types)
{
    // Only adds checks: boxes of other types keep their state.
    for (int type : types)
        if (type >= 0 && type < m_lstTypeChecks.size())
            m_lstTypeChecks[type]->setCheckState(Qt::Checked);
    Log(kLog, 1, "Reset Choose File As Before Finish");
}

// Returns the checked box indexes, which are the data type numbers, and records the choice as
// usage data on the way. An empty set means that nothing is checked.
QSet<int> FrmStartup::collectScanTypes()
{
    // A full choice is recorded once as "Type{All}" instead of type by type. A disabled "Select
    // All" does not count, and its types are then recorded singly. The returned set is the same
    // either way.
    const bool all = m_pChkAll->checkState() == Qt::Checked && m_pChkAll->isEnabled();
    if (all)
        DataCollect::collectInfo(QStringLiteral("Type{All}"), 1);
    const QStringList names = PRBackup::dataTypeConfigNames();
    QSet<int> types;
    for (int i = 0; i < m_lstTypeChecks.size(); ++i) {
        if (m_lstTypeChecks[i]->checkState() != Qt::Checked)
            continue;
        types.insert(i);
        if (!all)
            DataCollect::collectInfo(QStringLiteral("Type{%1}").arg(names.value(i)), 1);
    }
    return types;
}

void FrmStartup::reportNewVidPid()
{
    // The cast gives null both without a current device and for a device that is no AdDevice, so
    // one test covers both.
    auto *phone = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
    if (!phone)
        return;
    if (ANDeviceDB(DeviceDBInfo::instance()->dbPath()).exist(phone->getVID(), phone->getPID()))
        return;
    ReportRecords::writeNewVidPid(phone);
}

void FrmStartup::onShowChooseFile()
{
    if (!m_bInWork)
        return;
    Log(kLog, 1, "StackeWidget Show Choose File");
    // Reaching this page gives the companion app its full number of silent installation retries
    // again.
    m_nApkRetries = 0;
    reportNewVidPid();

    // The key is in lower case, as in onDeviceDisconnect, which removes the entry when the phone
    // goes.
    const QString serial = currentDeviceSerial().toLower();
    if (!serial.isEmpty() && m_mapLastTypes.contains(serial)) {
        Log(kLog, 1, "Set The Choose File As Last Select");
        restoreTypeSelection(m_mapLastTypes.value(serial));
    } else {
        Log(kLog, 1, " Reset The Choose File");
        // Setting the group boxes is enough: their stateChanged handlers check the types and
        // "Select All". A box that is already checked emits nothing, and its group is then
        // complete already.
        m_pChkMessage->setCheckState(Qt::Checked);
        m_pChkMedia->setCheckState(Qt::Checked);
    }
    ui->stackedRecovery->setCurrentWidget(ui->pageStepChooseFile);
    if (m_bCircling) {
        for (int i = 0; i < TipMovie::Count; ++i)
            stopMovie(i);
    }
    Log(kLog, 1, "StackeWidget Show Choose File Finish");
    // In both rescan modes the page does not wait for the user: the scan goes on with the types
    // just restored or checked.
    if (m_nRescanMode == RescanMode::Rescan || m_nRescanMode == RescanMode::RootRescan)
        onBtnChoseFileClicked();
}

void FrmStartup::onBtnChoseFileClicked()
{
    ui->btnStandardScan->hide();
    const QSet<int> types = collectScanTypes();
    if (types.isEmpty()) {
        YvMessageBox::information(window(), UICommonUtils::instance()->productName(),
                                  tr("Please choose at least one file type to scan."), QDialogButtonBox::Ok,
                                  QDialogButtonBox::Ok, QDialogButtonBox::Cancel, false);
        return;
    }

    // Monitoring ends before the other adb processes are listed and before adb may be restarted
    // here.
    ThreadAdbConflict::stopMonitoring();
    const QStringList others = ThreadAdbConflict::otherAdbProcesses();
    logUsageEvent(kEventTypesChosen, QJsonObject{{QStringLiteral("p"), QJsonArray::fromStringList(others)}});
    if (!others.isEmpty())
        ThreadAdbConflict::restartAdb();

    UniDevice *phone = DeviceManger::instance()->currentDevice();
    if (!phone) {
        onShowNoDevice();
        return;
    }
    // A phone that is not ready takes the retry road instead of the root check. A failed companion
    // installation is let through with the ready states.
    const int message = phone->curMessage();
    if (message != DeviceMessage::Ready && message != DeviceMessage::ReadyAgain
        && message != DeviceMessage::CompanionInstallFailed) {
        onBtnRootRetryClicked();
        return;
    }
    // The scan may start from the choice page, or from the prepare page while its first step still
    // rotates, which is where onUpdateDevice calls in after a reconnect. On other pages the call
    // has no effect.
    const bool onChoice = ui->stackedRecovery->currentWidget() == ui->pageStepChooseFile;
    const bool checkingRoot = ui->stackedRecovery->currentWidget() == ui->pageStepScanDevice
        && ui->stackedStepScanDevice->currentWidget() == ui->pagePrepare
        && m_mapRotating.contains(ui->lblScanTips1State);
    if (!onChoice && !checkingRoot)
        return;
    // Stored only after all the checks above, so an early return leaves the former choice in
    // place.
    m_setChosenTypes = types;
    startRootCheck(phone);
}
