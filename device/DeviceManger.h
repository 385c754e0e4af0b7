#pragma once
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>

class AndroidDevicePool;
class DeviceCenter;
class ThreadPermission;
class ThreadRoot;
class UniDevice;

// The one object between the device libraries and the pages: the connected
// phones in arrival order, the current phone, and the device signals every
// page listens to. A singleton of the GUI thread, created on first use.
class DeviceManger : public QObject
{
    Q_OBJECT
public:
    // How long a current phone that went away may take to come back before
    // another phone is made current (or the list is announced empty).
    static constexpr int kReconnectGraceMs = 2000;

    static DeviceManger *instance();
    // Connects to the device centre; called once the main window's pages exist.
    void init();
    // Releases the device centre and schedules the object's deletion.
    static void release();

    // Stops the root and permission threads and creates them anew.
    void recreateThreads();

    // The current phone, or null (also during the grace after it went away).
    UniDevice *currentDevice() const { return m_pCurDevice; }
    // The current phone's serial number, empty when no phone is current.
    QString currentDeviceSerial() const;
    // Whether a phone is current, has the serial `serial` and reports `message`.
    bool isCurrentDeviceMessage(const QString &serial, int message) const;
    // The phone last reported in download mode (33) or Kestro mode (32)
    // that is still connected, or null.
    UniDevice *phoneInMode() const;
    // Makes `device` the current phone and keeps it so, whatever else is
    // plugged in, until releaseHeldDevice(): while it is away there is no
    // current phone, and when it comes back under its serial (a flashed
    // phone restarting) it is current again. The broken-phone road holds
    // the phone it flashes, for the scan and every command that follows.
    void holdDevice(UniDevice *device);
    void releaseHeldDevice();
    bool isHeld(UniDevice *device) const;
    bool isAdbInterfaceReady(UniDevice *device) const;

    // Display names and pictures of phones.
    static QString deviceDisplayName(UniDevice *device);
    QPixmap devicePixmap(UniDevice *device, double devicePixelRatio) const;
    QPixmap devicePictureByColor(const QString &color, const QString &model, const QString &maker,
                                 double devicePixelRatio) const;

    // The device pool's operations (safe on any thread).
    void rescanDevices();
    void refreshAdbState(UniDevice *device);
    void refreshDriverOrAuthorization(UniDevice *device);
    void prepareConnecting(UniDevice *device);
    QMap<int, bool> queryPermissions(UniDevice *device, const QList<int> &types);
    void requestPermission(UniDevice *device, int type);
    void openAppSettings(UniDevice *device);
    void finishPermissionRequest(UniDevice *device);
    void restartAdb();
    void setLogcatFile(UniDevice *device);
    // Whether this phone object's logcat file went to the pool (the entry
    // goes when the phone disconnects). Only compares the pointer.
    bool isLogcatFileSet(UniDevice *device) const { return m_mapLogcatSet.value(device); }

    // Root thread.
    void checkRoot(UniDevice *device);
    void startRoot(UniDevice *device, double progressMax);
    void pauseRoot();
    void resumeRoot();
    void cancelRoot();

    // Permission thread: runs "id" on the phone, after a 3 s wait when `wait`,
    // announcing it with showPermissionDlg() when `notify`.
    void restartPermission(UniDevice *device, bool wait, bool notify);

    // The device pool, null before init or without one.
    AndroidDevicePool *devicePool() const { return m_pDevicePool; }

signals:
    void updateDevice(int message);
    void sgEnterDownloadMode();
    void sgLeaveDownloadMode();
    void sgEnterRecoveryMode();
    void sgLeaveRecoveryMode();
    void deviceConnected(UniDevice *device);
    void curDeviceDisconnect(QString serial);
    void devicePermissionUpdated(UniDevice *device, int type, bool granted);
    void deviceEmpty();
    void driverState(int state);
    void showPermissionDlg();
    void permissionResult(int code, QString output, QString error);
    void rootState(int state, int superuserType);
    void rootResult(int result);
    void processChange(double value);
    // A phone arrived: the main window should come forward (it connects
    // this; the manager knows no window).
    void sgRaiseMainWindow();

public slots:
    void onDeviceConnected(UniDevice *device);
    void onDeviceDisconnected(UniDevice *device);
    void onDevicePermissionUpdated(UniDevice *device, int type, bool granted);
    void onSwitchDevice();
    void onDeviceStatusChanged(UniDevice *device, int message);
    void onRootFinished(int result);

private:
    DeviceManger();
    ~DeviceManger() override;

    void createThreads();
    void stopThreads();
    void passOn(UniDevice *device, int message);
    void arrival(UniDevice *device);
    void makeCurrent(UniDevice *device);
    void logEvent(int event, UniDevice *device, bool withSerial);
    void collectDeviceInfo(UniDevice *device, bool isNew);

    bool m_bAdbIntfReady = false;
    bool m_bLastMsgWas15 = false;
    bool m_bRooting = false;
    QString m_strCurSerial;
    QString m_strRootSerial;
    QString m_strHeldSerial;
    UniDevice *m_pCurDevice = nullptr;
    UniDevice *m_pModeDevice = nullptr; // last reported at 32 or 33
    QList<UniDevice *> m_lstDevs;
    DeviceCenter *m_pDeviceCenter = nullptr;
    AndroidDevicePool *m_pDevicePool = nullptr;
    ThreadRoot *m_pThreadRoot = nullptr;
    ThreadPermission *m_pThreadPermission = nullptr;
    QMap<UniDevice *, bool> m_mapLogcatSet;

    static DeviceManger *s_instance;
};

// DeviceManger's current phone, or null.
inline UniDevice *currentPhone() { return DeviceManger::instance()->currentDevice(); }
