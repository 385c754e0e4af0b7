/*
 * Passes requests about phones on to the device centre and keeps the pool's own settings: vendor
 * ids, package ids and logcat paths. Operations that make the centre act are posted to its event
 * loop and return at once, so callers on different threads don't run that work themselves. Queries
 * such as queryPermissions and getDeviceAdbInterfaceState answer directly in the calling thread.
 * The settings are guarded by m_mutex, which is released before anything is posted.
 */
#include "tambrel/AndroidDevicePool.h"

#include "ostrel/DeviceCenter.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace {
const char kLog[] = "Tambrel";
}

AndroidDevicePool::AndroidDevicePool(DeviceCenter *center)
    : m_center(center)
{
}

AndroidDevicePool::~AndroidDevicePool() = default;

void AndroidDevicePool::setForceVids(const QStringList &vids)
{
    QMutexLocker lock(&m_mutex);
    m_forceVids = vids;
}

QStringList AndroidDevicePool::forceVids() const
{
    QMutexLocker lock(&m_mutex);
    return m_forceVids;
}

void AndroidDevicePool::setApkID(const QString &appId, const QString &agentId)
{
    QMutexLocker lock(&m_mutex);
    m_apkIds = QStringList{appId, agentId};
}

QStringList AndroidDevicePool::apkIds() const
{
    QMutexLocker lock(&m_mutex);
    return m_apkIds;
}

void AndroidDevicePool::restartADB()
{
    Log(kLog, 1, "Restart adb server");
    DeviceCenter *center = m_center;
    // The lambda captures the centre rather than the pool, so the queued call doesn't depend on
    // the pool still existing. Qt drops the call if the centre is destroyed first.
    QMetaObject::invokeMethod(
        center, [center]() { center->restartAdb(); }, Qt::QueuedConnection);
}

void AndroidDevicePool::setLogcatFile(UniDevice *device, const QString &path)
{
    if (!device)
        return;
    {
        // The path is stored before the write is queued, so logcatFile can report it before the
        // centre has acted. A second call for the same phone id replaces the path.
        QMutexLocker lock(&m_mutex);
        m_logcatFiles.insert(device->id(), path);
    }
    DeviceCenter *center = m_center;
    QMetaObject::invokeMethod(
        center, [center, device, path]() { center->writeLogcat(device, path); }, Qt::QueuedConnection);
}

QString AndroidDevicePool::logcatFile(UniDevice *device) const
{
    QMutexLocker lock(&m_mutex);
    return device ? m_logcatFiles.value(device->id()) : QString();
}

AndroidDevicePool::AdbIntfState AndroidDevicePool::getDeviceAdbInterfaceState(const QString &deviceId) const
{
    AdDevice *device = m_center->deviceByDeviceId(deviceId);
    // Unknown means the centre has no phone with this id; a phone that was found is either ready
    // or not ready.
    if (!device)
        return AdbIntfUnknown;
    return device->adbInterfaceReady() ? AdbIntfReady : AdbIntfNotReady;
}

void AndroidDevicePool::rescanDevices()
{
    DeviceCenter *center = m_center;
    // Rescan and reactions share one queued call, so devices() is read after the folder scan and
    // the reactions run on the updated list.
    QMetaObject::invokeMethod(
        center,
        [center]() {
            center->rescanPhonesFolder();
            for (UniDevice *device : center->devices())
                center->runReaction(device, QStringLiteral("rescanDevices"));
        },
        Qt::QueuedConnection);
}

namespace {
// Shared path of the operations that need only a device and a reaction name. The name is copied
// into the lambda, while the device is held as a bare pointer without ownership.
void queueReaction(DeviceCenter *center, UniDevice *device, const QString &name)
{
    QMetaObject::invokeMethod(
        center, [center, device, name]() { center->runReaction(device, name); }, Qt::QueuedConnection);
}
} // namespace

void AndroidDevicePool::refreshAdbState(UniDevice *device)
{
    if (device)
        queueReaction(m_center, device, QStringLiteral("refreshAdbState"));
}

void AndroidDevicePool::refreshDriverOrAuthorization(int deviceId)
{
    // The id is resolved now, in the calling thread; an id the centre doesn't find queues nothing.
    if (UniDevice *device = m_center->deviceById(deviceId))
        queueReaction(m_center, device, QStringLiteral("refreshDriverOrAuthorization"));
}

void AndroidDevicePool::prepareConnecting(UniDevice *device)
{
    if (device)
        queueReaction(m_center, device, QStringLiteral("prepareConnecting"));
}

QMap<int, bool> AndroidDevicePool::queryPermissions(UniDevice *device, const QList<int> &types)
{
    QMap<int, bool> answer;
    // The cast yields null both for a null device and for one that isn't an AdDevice, so either
    // gets an empty map, as does a disconnected phone.
    auto *ad = dynamic_cast<AdDevice *>(device);
    if (!ad || !m_center->isConnected(ad))
        return answer;
    const QMap<int, bool> granted = ad->permissions();
    // Types without a record are left out rather than reported as refused. With 0 granted and 2
    // refused on record, asking for 0, 1 and 2 returns entries for 0 and 2 only.
    for (int type : types)
        if (granted.contains(type))
            answer.insert(type, granted.value(type));
    return answer;
}

void AndroidDevicePool::requestPermission(UniDevice *device, int type)
{
    if (!device)
        return;
    DeviceCenter *center = m_center;
    // Posted directly because queueReaction has no room for the permission type.
    QMetaObject::invokeMethod(
        center, [center, device, type]() { center->answerPermissionRequest(device, type); }, Qt::QueuedConnection);
}

void AndroidDevicePool::openAppSettings(UniDevice *device)
{
    if (device)
        queueReaction(m_center, device, QStringLiteral("openAppSettings"));
}

void AndroidDevicePool::finishPermissionRequest(UniDevice *device)
{
    if (device)
        queueReaction(m_center, device, QStringLiteral("finishPermissionRequest"));
}
