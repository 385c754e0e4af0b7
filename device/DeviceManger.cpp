#include "device/DeviceManger.h"

#include "device/DeviceModelRecord.h"
#include "device/ThreadPermission.h"
#include "device/ThreadRoot.h"
#include "gendra/AppOptions.h"
#include "gendra/DataCollect.h"
#include "gendra/Utils.h"
#include "ostrel/DeviceCenter.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tambrel/AndroidDevicePool.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvSettings.h"
#include "ui/UsageEventLog.h"
#include "vantor/SmsDefaultAppRecord.h"
#include "vantor/UniDevice.h"
#include "win/PlatformNames.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QTimer>

DeviceManger *DeviceManger::s_instance = nullptr;

namespace {

const char kLog[] = "DeviceManger";

QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

// A statistics line of the usage statistics.
void statistic(const QString &text) { DataCollect::collectInfo(text, 1); }

// A phone's serial as one file-name component.
QString serialForFileName(const QString &serial)
{
    QString name = serial;
    for (QChar &c : name)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c == QLatin1Char(':'))
            c = QLatin1Char('_');
    return name;
}

} // namespace

DeviceManger *DeviceManger::instance()
{
    if (!s_instance)
        s_instance = new DeviceManger;
    return s_instance;
}

DeviceManger::DeviceManger()
{
    qRegisterMetaType<UniDevice *>("UniDevice*");
    createThreads();
}

DeviceManger::~DeviceManger()
{
    stopThreads();
    if (m_pDeviceCenter) {
        DeviceCenter::releaseInstance();
        m_pDeviceCenter = nullptr;
    }
    if (m_pThreadRoot)
        m_pThreadRoot->deleteLater();
    if (m_pThreadPermission)
        m_pThreadPermission->deleteLater();
    if (s_instance == this)
        s_instance = nullptr;
}

void DeviceManger::createThreads()
{
    m_pThreadRoot = new ThreadRoot;
    connect(m_pThreadRoot, SIGNAL(rootChecked(int, int)), this, SIGNAL(rootState(int, int)));
    connect(m_pThreadRoot, SIGNAL(rootFinished(int)), this, SLOT(onRootFinished(int)));
    connect(m_pThreadRoot, SIGNAL(progressVal(double)), this, SIGNAL(processChange(double)));
    m_pThreadPermission = new ThreadPermission;
    connect(m_pThreadPermission, SIGNAL(showPermissionDlg()), this, SIGNAL(showPermissionDlg()));
    connect(m_pThreadPermission, SIGNAL(permissionResult(int, QString, QString)), this,
            SIGNAL(permissionResult(int, QString, QString)));
}

// Both threads stopped and waited for; they keep their connections.
void DeviceManger::stopThreads()
{
    if (m_pThreadRoot && m_pThreadRoot->isRunning()) {
        m_pThreadRoot->stop();
        m_pThreadRoot->wait();
        Log(kLog, 1, "Root device cancel");
    }
    if (m_pThreadPermission)
        m_pThreadPermission->stop();
}

void DeviceManger::init()
{
    m_pDeviceCenter = DeviceCenter::getInstance();
    connect(m_pDeviceCenter, SIGNAL(deviceConnected(UniDevice *)), this, SLOT(onDeviceConnected(UniDevice *)));
    connect(m_pDeviceCenter, SIGNAL(deviceDisconnected(UniDevice *)), this, SLOT(onDeviceDisconnected(UniDevice *)));
    connect(m_pDeviceCenter, SIGNAL(devicePermissionUpdated(UniDevice *, int, bool)), this,
            SLOT(onDevicePermissionUpdated(UniDevice *, int, bool)));
    connect(m_pDeviceCenter, SIGNAL(deviceStatusChanged(UniDevice *, int)), this,
            SLOT(onDeviceStatusChanged(UniDevice *, int)));
    const QString appFolder = applicationFolder();
    m_pDeviceCenter->setResourcePath(appFolder);
    m_pDevicePool = dynamic_cast<AndroidDevicePool *>(m_pDeviceCenter->init(QStringLiteral("Tambrel"), appFolder));
    if (!m_pDevicePool)
        return;
    m_pDevicePool->setForceVids(ProductParams::forceVids());
    if (YvProductInfo::brand() == QLatin1String("Velmira")) {
        Log(kLog, 1, "Set Velmira APK");
        m_pDevicePool->setApkID(QStringLiteral("com.velmira.app"), QStringLiteral("com.velmira.kestro"));
    } else {
        Log(kLog, 1, "Set Nordavel APK");
        m_pDevicePool->setApkID(QStringLiteral("com.tavo.kestro"), QStringLiteral("com.tavo.kestro"));
    }
}

void DeviceManger::release()
{
    DeviceManger *manager = s_instance;
    if (!manager)
        return;
    // The threads use the device library: they end before it is released.
    manager->stopThreads();
    if (manager->m_pDeviceCenter) {
        DeviceCenter::releaseInstance();
        manager->m_pDeviceCenter = nullptr;
    }
    // The phone objects went with the device centre.
    manager->m_pCurDevice = nullptr;
    manager->m_lstDevs.clear();
    manager->m_mapLogcatSet.clear();
    manager->m_pDevicePool = nullptr;
    manager->deleteLater();
    s_instance = nullptr;
}

void DeviceManger::recreateThreads()
{
    if (m_pThreadRoot) {
        disconnect(m_pThreadRoot, nullptr, this, nullptr);
        m_pThreadRoot->stop();
        m_pThreadRoot->deleteLater();
        m_pThreadRoot->wait();
        m_pThreadRoot = nullptr;
    }
    if (m_pThreadPermission) {
        disconnect(m_pThreadPermission, nullptr, this, nullptr);
        m_pThreadPermission->stop();
        m_pThreadPermission->deleteLater();
        m_pThreadPermission = nullptr;
    }
    createThreads();
    // The old root thread's end report no longer reaches the manager, so a
    // rooting run it had is over here.
    if (m_bRooting) {
        Log(kLog, 1, "Root device cancel");
        m_bRooting = false;
        m_strRootSerial.clear();
        if (!m_pCurDevice)
            onSwitchDevice();
    }
}

bool DeviceManger::isAdbInterfaceReady(UniDevice *device) const
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    if (!ad || !m_pDevicePool)
        return false;
    return m_pDevicePool->getDeviceAdbInterfaceState(ad->getDeviceID()) == AndroidDevicePool::AdbIntfReady;
}

void DeviceManger::rescanDevices()
{
    if (m_pDevicePool)
        m_pDevicePool->rescanDevices();
}

void DeviceManger::refreshAdbState(UniDevice *device)
{
    if (!device || !m_pDevicePool)
        return;
    Log(kLog, 1, "Refresh Device Adb State");
    m_pDevicePool->refreshAdbState(device);
}

void DeviceManger::refreshDriverOrAuthorization(UniDevice *device)
{
    if (!device || !m_pDevicePool)
        return;
    Log(kLog, 1, "Try Install Driver or Refresh authorize");
    m_pDevicePool->refreshDriverOrAuthorization(device->id());
}

void DeviceManger::prepareConnecting(UniDevice *device)
{
    if (!device || !m_pDevicePool)
        return;
    Log(kLog, 1, "The Device Prepare Connecting");
    m_pDevicePool->prepareConnecting(device);
}

QMap<int, bool> DeviceManger::queryPermissions(UniDevice *device, const QList<int> &types)
{
    return m_pDevicePool ? m_pDevicePool->queryPermissions(device, types) : QMap<int, bool>();
}

void DeviceManger::requestPermission(UniDevice *device, int type)
{
    if (m_pDevicePool)
        m_pDevicePool->requestPermission(device, type);
}

void DeviceManger::openAppSettings(UniDevice *device)
{
    if (m_pDevicePool)
        m_pDevicePool->openAppSettings(device);
}

void DeviceManger::finishPermissionRequest(UniDevice *device)
{
    if (m_pDevicePool)
        m_pDevicePool->finishPermissionRequest(device);
}

void DeviceManger::restartAdb()
{
    if (m_pDevicePool)
        m_pDevicePool->restartADB();
}

void DeviceManger::setLogcatFile(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    if (!m_pDevicePool || !ad || m_mapLogcatSet.value(device))
        return;
    m_mapLogcatSet.insert(device, true);
    const QString path
        = QStringLiteral("%1/%2_logcat.log").arg(AppOptions::logDirPath(), serialForFileName(ad->getSerialNum()));
    m_pDevicePool->setLogcatFile(device, QDir::toNativeSeparators(path));
}

void DeviceManger::checkRoot(UniDevice *device)
{
    if (!device)
        return;
    m_pThreadRoot->setSerial(serialOf(device));
    m_pThreadRoot->startCheck();
}

void DeviceManger::startRoot(UniDevice *device, double progressMax)
{
    if (!device)
        return;
    m_bRooting = true;
    Log(kLog, 1, "Root device start");
    statistic(QStringLiteral("Crash place{device root}"));
    statistic(QStringLiteral("Root{Try to root}"));
    m_strRootSerial = serialOf(device);
    m_pThreadRoot->setSerial(m_strRootSerial);
    m_pThreadRoot->setProgressMax(progressMax);
    m_pThreadRoot->startRoot();
}

void DeviceManger::pauseRoot()
{
    if (!m_pThreadRoot)
        return;
    m_pThreadRoot->pause();
    Log(kLog, 1, "Root device pause");
}

void DeviceManger::resumeRoot()
{
    if (!m_pThreadRoot)
        return;
    m_pThreadRoot->resume();
    Log(kLog, 1, "Root device resume");
}

void DeviceManger::cancelRoot()
{
    if (!m_pThreadRoot || !m_pThreadRoot->isRunning())
        return;
    m_pThreadRoot->stop();
    m_pThreadRoot->wait();
    Log(kLog, 1, "Root device cancel");
}

void DeviceManger::restartPermission(UniDevice *device, bool wait, bool notify)
{
    if (!device)
        return;
    m_pThreadPermission->restart(device, wait, notify);
}

void DeviceManger::logEvent(int event, UniDevice *device, bool withSerial)
{
    QJsonObject details;
    details.insert(QStringLiteral("d"), qint64(reinterpret_cast<qintptr>(device)));
    if (withSerial) {
        details.insert(QStringLiteral("i"), serialOf(device));
        details.insert(QStringLiteral("t"), QStringLiteral("a"));
    }
    logUsageEvent(event, details);
}

void DeviceManger::collectDeviceInfo(UniDevice *device, bool isNew)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    statistic(QStringLiteral("Device Info{vid{%1}pid{%2}desc{%3}count{%4}is new{%5}}")
                  .arg(ad ? ad->getVID() : QString(), ad ? ad->getPID() : QString(), device->description(1),
                       QStringLiteral("1"), isNew ? QStringLiteral("1") : QStringLiteral("0")));
}

void DeviceManger::passOn(UniDevice *device, int message)
{
    m_bAdbIntfReady = isAdbInterfaceReady(device);
    m_bLastMsgWas15 = message == DeviceMessage::UsbDebuggingUnauthorisedAgain;
    emit updateDevice(message);
}

void DeviceManger::makeCurrent(UniDevice *device)
{
    m_pCurDevice = device;
    m_strCurSerial = serialOf(device);
}

QString DeviceManger::currentDeviceSerial() const
{
    auto *phone = dynamic_cast<AdDevice *>(m_pCurDevice);
    return phone ? phone->getSerialNum() : QString();
}

bool DeviceManger::isCurrentDeviceMessage(const QString &serial, int message) const
{
    return m_pCurDevice && currentDeviceSerial() == serial && m_pCurDevice->curMessage() == message;
}

UniDevice *DeviceManger::phoneInMode() const
{
    if (!m_pModeDevice || !m_pModeDevice->isAttached())
        return nullptr;
    const int message = m_pModeDevice->curMessage();
    return message == DeviceMessage::CompanionMode || message == DeviceMessage::DownloadMode ? m_pModeDevice : nullptr;
}

void DeviceManger::holdDevice(UniDevice *device)
{
    if (!device)
        return;
    m_strHeldSerial = serialOf(device);
    if (device != m_pCurDevice) {
        Log(kLog, 1, "The phone in the broken-phone road becomes current, device id = %d", device->id());
        makeCurrent(device);
        m_bAdbIntfReady = isAdbInterfaceReady(device);
    }
}

void DeviceManger::releaseHeldDevice()
{
    if (m_strHeldSerial.isEmpty())
        return;
    m_strHeldSerial.clear();
    if (!m_pCurDevice)
        onSwitchDevice();
}

bool DeviceManger::isHeld(UniDevice *device) const
{
    return device && !m_strHeldSerial.isEmpty() && serialOf(device).compare(m_strHeldSerial, Qt::CaseInsensitive) == 0;
}

void DeviceManger::arrival(UniDevice *device)
{
    if (!m_lstDevs.contains(device)) {
        m_lstDevs.append(device);
        Log(kLog, 1, "A new decvice connectting and add it into m_lstDevs, device id = %d", device->id());
    }
    const QString serial = serialOf(device);
    if (isHeld(device)) {
        makeCurrent(device);
        passOn(device, 1);
        return;
    }
    if (!m_pCurDevice && m_bRooting) {
        if (m_strRootSerial.compare(serial, Qt::CaseInsensitive) != 0)
            return;
        makeCurrent(device);
        return;
    }
    if (!m_pCurDevice && m_strCurSerial.isEmpty()) {
        makeCurrent(device);
        Log(kLog, 1, "A new decvice connectting and m_pCurDevice is empty make it as m_pCurDevice, device id = %d",
            device->id());
        passOn(device, 1);
    }
}

void DeviceManger::onDeviceStatusChanged(UniDevice *device, int message)
{
    if (!device)
        return;
    if (device->type() != UniDevice::TypeAndroid) {
        Log(kLog, 1, "Find a device isn't android device, device id = %d", device->id());
        return;
    }
    statistic(QStringLiteral("Crash place{device connect}"));
    Log(kLog, 1, "A device status changed: msg id = %d ,device id = %d", message, device->id());
    const bool current = device == m_pCurDevice;
    switch (message) {
    case DeviceMessage::Connecting:
        logEvent(UsageEvent::PhoneArrived, device, true);
        emit sgRaiseMainWindow();
        arrival(device);
        break;
    case DeviceMessage::UsbDebuggingOff:
    case DeviceMessage::UsbDebuggingUnauthorised:
    case DeviceMessage::UsbDebuggingUnauthorisedAgain:
    case DeviceMessage::FileTransferModeNeeded:
    case DeviceMessage::StorageFull:
    case DeviceMessage::Reconnect:
    case DeviceMessage::CompanionInstallFailed:
        if (current)
            passOn(device, message);
        break;
    case DeviceMessage::Ready:
        logEvent(UsageEvent::PhoneReady, device, true);
        collectDeviceInfo(device, false);
        statistic(QStringLiteral("Detect{succeed}"));
        Log(kLog, 1, "DeviceVendor = %s DeviceType = %s AndroidVersion = %s", device->vendor().toUtf8().constData(),
            device->model().toUtf8().constData(), device->androidVersion().toUtf8().constData());
        // A message restore that never ended left another default SMS app.
        SmsDefaultAppRecord::setBack(serialOf(device), device->smsService());
        if (current)
            passOn(device, message);
        break;
    case DeviceMessage::ReadyRooted: collectDeviceInfo(device, true); break;
    case DeviceMessage::DriverMissing:
    case DeviceMessage::DriverInstallFailed:
    case DeviceMessage::DriverInstalling:
    case DeviceMessage::DriverInstalled:
        if (current)
            emit driverState(message);
        break;
    case DeviceMessage::SocketError:
    case DeviceMessage::SocketLost:
        if (current) {
            rescanDevices();
            passOn(device, message);
        }
        break;
    case DeviceMessage::CompanionMode:
        m_pModeDevice = device;
        if (isHeld(device))
            makeCurrent(device);
        if (!m_pCurDevice && m_strCurSerial.isEmpty()) {
            makeCurrent(device);
            Log(kLog, 1, "A new decvice in kestro mode and m_pCurDevice is empty, device id = %d", device->id());
        }
        emit sgEnterRecoveryMode();
        break;
    case DeviceMessage::DownloadMode:
        m_pModeDevice = device;
        if (isHeld(device))
            makeCurrent(device);
        if (!m_pCurDevice && m_strCurSerial.isEmpty()) {
            makeCurrent(device);
            Log(kLog, 1, "A new decvice in download mode and m_pCurDevice is empty, device id = %d", device->id());
        }
        emit sgEnterDownloadMode();
        break;
    default: break;
    }
}

void DeviceManger::onDeviceConnected(UniDevice *device)
{
    if (!device)
        return;
    logEvent(UsageEvent::PhoneConnected, device, true);
    statistic(QStringLiteral("Connect{succeed}"));
    setLogcatFile(device);
    if (device == m_pCurDevice) {
        Log(kLog, 1, "The m_pCurDevice has connected, device id = %d", device->id());
        emit deviceConnected(device);
    }
}

void DeviceManger::onDevicePermissionUpdated(UniDevice *device, int type, bool granted)
{
    if (!device || device != m_pCurDevice)
        return;
    Log(kLog, 1, "current device permission update: device id = %d, type = %d, result = %d", device->id(), type,
        int(granted));
    emit devicePermissionUpdated(device, type, granted);
}

void DeviceManger::onDeviceDisconnected(UniDevice *device)
{
    if (!device)
        return;
    logEvent(UsageEvent::PhoneDisconnected, device, false);
    Log(kLog, 1, "A device disconnected id = %d", device->id());
    m_lstDevs.removeAll(device);
    if (device == m_pModeDevice)
        m_pModeDevice = nullptr;
    // A later phone object may be given the same address.
    m_mapLogcatSet.remove(device);
    if (device->curMessage() == DeviceMessage::DownloadMode)
        emit sgLeaveDownloadMode();
    else if (device->curMessage() == DeviceMessage::CompanionMode)
        emit sgLeaveRecoveryMode();
    if (device != m_pCurDevice)
        return;
    if (isHeld(device)) {
        // No other phone takes its place: it comes back under its serial.
        m_pCurDevice = nullptr;
        return;
    }
    if (m_bRooting) {
        m_pCurDevice = nullptr;
    } else if (m_bAdbIntfReady || m_bLastMsgWas15) {
        m_pCurDevice = nullptr;
        QTimer::singleShot(kReconnectGraceMs, this, SLOT(onSwitchDevice()));
    } else {
        onSwitchDevice();
    }
}

void DeviceManger::onSwitchDevice()
{
    if (!m_strHeldSerial.isEmpty() && !m_pCurDevice) {
        for (UniDevice *device : qAsConst(m_lstDevs)) {
            if (isHeld(device)) {
                makeCurrent(device);
                break;
            }
        }
        if (!m_pCurDevice)
            return;
    }
    if (m_lstDevs.isEmpty()) {
        const QString serial = m_strCurSerial;
        m_pCurDevice = nullptr;
        m_strCurSerial.clear();
        emit curDeviceDisconnect(serial);
        emit deviceEmpty();
        Log(kLog, 1, "The m_lstDevs is empty");
        return;
    }
    UniDevice *next = nullptr;
    for (UniDevice *device : qAsConst(m_lstDevs)) {
        if (serialOf(device) == m_strCurSerial) {
            next = device;
            break;
        }
    }
    if (next) {
        Log(kLog, 1, "The m_pCurDevice reconnected");
        m_pCurDevice = next;
    } else {
        Log(kLog, 1, "The m_pCurDevice disconnected");
        emit curDeviceDisconnect(m_strCurSerial);
        m_pCurDevice = m_lstDevs.first();
        Log(kLog, 1, "The m_pCurDevice disconnected, find a new devices from m_lstDevs as m_pCurDevice, device id = %d",
            m_pCurDevice->id());
    }
    m_strCurSerial = serialOf(m_pCurDevice);
    const int status = m_pCurDevice->status();
    if (status == DEV_STATUS::Ready)
        emit deviceConnected(m_pCurDevice);
    else if (status == DEV_STATUS::NotReady1 || status == DEV_STATUS::NotReady || status == DEV_STATUS::NotReady6)
        emit updateDevice(m_pCurDevice->curMessage());
}

void DeviceManger::onRootFinished(int result)
{
    // A report of a root thread the manager has replaced is not its own.
    if (sender() && sender() != m_pThreadRoot)
        return;
    m_bRooting = false;
    if (m_pCurDevice)
        emit rootResult(result);
    else
        onSwitchDevice();
}

QString DeviceManger::deviceDisplayName(UniDevice *device)
{
    const QString generic = tr("Android device");
    if (!device)
        return generic;
    const QString maker = device->vendor().trimmed();
    const QString model = device->model().trimmed();
    if (const DeviceModelRecord *record = DeviceModelRecord::find(maker, model))
        return record->name.toUpper();
    if (maker.isEmpty())
        return generic;
    if (!model.isEmpty())
        return QStringLiteral("%1 (%2)").arg(maker, model).toUpper();
    return maker.toUpper() + tr(" device");
}

QPixmap DeviceManger::devicePixmap(UniDevice *device, double devicePixelRatio) const
{
    if (!device) {
        const QString generic = AppOptions::deviceIconDir()
            + (devicePixelRatio > 1.0 ? QStringLiteral("/androidunDevice@2x.png")
                                      : QStringLiteral("/androidunDevice.png"));
        return QPixmap(generic);
    }
    return devicePictureByColor(device->color(), device->model(), device->vendor(), devicePixelRatio);
}

QPixmap DeviceManger::devicePictureByColor(const QString &color, const QString &model, const QString &maker,
                                           double devicePixelRatio) const
{
    const QString folder = AppOptions::deviceIconDir();
    QString path = folder + QStringLiteral("/androidunDevice.png");
    if (devicePixelRatio > 1.0)
        return QPixmap(folder + QStringLiteral("/androidunDevice@2x.png"));
    QString colour = color;
    if (colour.toLower() == QLatin1String("silver"))
        colour = QStringLiteral("white");
    else if (colour.toLower() == QLatin1String("space gray"))
        colour = QStringLiteral("black");
    if (const DeviceModelRecord *record = DeviceModelRecord::find(maker, model)) {
        auto is = [&colour](const char *name) { return colour.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
        const QString file = is("White") ? record->white
            : is("Black")                ? record->black
            : is("Gold")                 ? record->gold
            : is("Pink")                 ? record->pink
            : is("Red")                  ? record->red
            : is("Purple")               ? record->purple
                                         : record->black;
        if (!file.isEmpty() && QFileInfo::exists(folder + QLatin1Char('/') + file))
            path = folder + QLatin1Char('/') + file;
    } else {
        const QString key
            = Utils::safeFileName(QStringLiteral("%1_%2_%3").arg(maker.toLower(), model.toLower(), colour.toLower()));
        const QString named = YvSettings::applicationParam(key, QString()).toString().trimmed();
        if (!named.isEmpty() && QFileInfo::exists(named))
            path = named;
    }
    return QPixmap(path);
}
