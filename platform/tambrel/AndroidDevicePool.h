#pragma once
#include "ostrel/AbDevicePool.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>

class DeviceCenter;
class UniDevice;

// The companion app's permissions on a phone (queryPermissions,
// requestPermission and the permission reports).
namespace PermissionType {
enum : int { Contacts = 0, CallLog = 1, Messages = 2, Storage = 3 };
} // namespace PermissionType

// The Android phones of the device centre and what can be asked of them.
// Every operation may be called from the GUI thread and from workers at the
// same time. Operations answer later, through the device centre's status
// changes and permission reports.
class AndroidDevicePool : public AbDevicePool
{
public:
    enum AdbIntfState { AdbIntfUnknown = 0, AdbIntfReady = 1, AdbIntfNotReady = 2 };

    explicit AndroidDevicePool(DeviceCenter *center);
    ~AndroidDevicePool() override;

    void setForceVids(const QStringList &vids);
    QStringList forceVids() const;
    // Package ids of the companion app: the app and its agent.
    void setApkID(const QString &appId, const QString &agentId);
    QStringList apkIds() const;
    void restartADB();
    // The pool writes the phone's logcat into `path`.
    void setLogcatFile(UniDevice *device, const QString &path);
    QString logcatFile(UniDevice *device) const;
    AdbIntfState getDeviceAdbInterfaceState(const QString &deviceId) const;

    virtual void rescanDevices();
    virtual void refreshAdbState(UniDevice *device);
    virtual void refreshDriverOrAuthorization(int deviceId);
    virtual void prepareConnecting(UniDevice *device);
    virtual QMap<int, bool> queryPermissions(UniDevice *device, const QList<int> &types);
    virtual void requestPermission(UniDevice *device, int type);
    virtual void openAppSettings(UniDevice *device);
    virtual void finishPermissionRequest(UniDevice *device);

private:
    DeviceCenter *m_center;
    mutable QMutex m_mutex;
    QStringList m_forceVids;
    QStringList m_apkIds;
    QMap<int, QString> m_logcatFiles; // phone id -> file
};
