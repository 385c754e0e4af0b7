#pragma once
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class AbDevicePool;
class AdDevice;
class AndroidDevicePool;
class UniDevice;
class VirtualPhone;

// The device centre: reports the phones that come and go. A phone is a
// virtual phone folder (docs/virtual-phone.md) inside the phones folder:
// it is plugged in when its folder appears, its status changes when its
// description changes, and it is pulled out when the folder goes. Tests can
// also plug, script and pull phones in-process.
//
// Lives on the GUI thread; its signals are emitted there. What the poll of
// the phones folder finds is reported once the look has returned (queued, in
// the order found), so a receiver may open a modal dialog and the poll goes
// on; direct calls (plugPhone, runStep, ...) and script steps report at
// once. A phone object stays valid after its deviceDisconnected() has been
// handled: it is kept, detached, until the centre is released.
class DeviceCenter : public QObject
{
    Q_OBJECT
public:
    static DeviceCenter *getInstance();
    static void releaseInstance();

    void setResourcePath(const QString &folder);
    // Loads the pool named `poolModule` ("Tambrel") and starts watching the
    // phones folder; the first look happens once control returns to the
    // event loop. Null for an unknown pool.
    AbDevicePool *init(const QString &poolModule, const QString &appFolder);
    AndroidDevicePool *androidPool() const { return m_pool.get(); }

    // The folder watched for phones: the application parameter
    // "Device/phonesFolder", by default "phones" in the product data folder.
    static QString phonesFolder();
    // Whether the shipped demo phone is plugged in at start-up: the
    // application parameter "Device/demoPhone", true by default.
    static bool demoPhoneEnabled();
    // How often the phones folder is looked at (ms): "Device/pollInterval".
    static int pollInterval();

    // Looks at the phones folder now.
    void rescanPhonesFolder();
    // Plugs a virtual phone folder in that need not lie in the phones folder.
    AdDevice *plugPhone(const QString &folder);
    // Pulls a phone out (as if its folder had gone).
    bool pullPhone(UniDevice *device);
    bool pullPhone(const QString &folder);
    // Runs a script of timed steps (see docs/virtual-phone.md) on a phone.
    void runScript(UniDevice *device, const QJsonArray &script);
    // Runs one step on a phone now.
    void runStep(UniDevice *device, const QJsonObject &step) { applyStep(device, step); }

    // Connected phones, in the order they were plugged in.
    QList<UniDevice *> devices() const;
    AdDevice *deviceByFolder(const QString &folder) const;
    // Thread-safe lookups of connected phones.
    bool isConnected(const UniDevice *device) const;
    AdDevice *deviceBySerial(const QString &serial) const;
    AdDevice *deviceByDeviceId(const QString &deviceId) const;
    AdDevice *deviceById(int id) const;
    std::shared_ptr<VirtualPhone> phoneForSerial(const QString &serial) const;
    // The same from any thread, also while the centre is being released:
    // null when there is no centre or no such phone.
    static std::shared_ptr<VirtualPhone> connectedPhone(const QString &serial);
    // The first connected phone (in plug order) whose current message is
    // `message`, from any thread; null when there is none.
    static std::shared_ptr<VirtualPhone> connectedPhoneAtMessage(int message);

    // The device pool's operations, run on the centre's thread.
    void runReaction(UniDevice *device, const QString &name);
    void answerPermissionRequest(UniDevice *device, int type);
    void writeLogcat(UniDevice *device, const QString &path);
    // The pool's adb restart: every phone runs its "restartAdb" reaction.
    void restartAdb();

    // The application's adb program reads the plugged phones from this
    // file ("adb/devices.json" in the product data folder) and appends each
    // command line to "adb/commands.log" beside it. The centre names the
    // file in this environment variable for the programs it starts.
    static const char *adbDevicesVariable() { return "APP_ADB_DEVICES"; }
    static QString adbDevicesFile();

signals:
    void deviceConnected(UniDevice *device);
    void deviceDisconnected(UniDevice *device);
    void deviceStatusChanged(UniDevice *device, int message);
    void devicePermissionUpdated(UniDevice *device, int type, bool granted);

private:
    struct Entry
    {
        AdDevice *device = nullptr;
        QString folder;
        QByteArray descriptionBytes;
        QJsonObject description;
        QObject *timers = nullptr;         // parent of the phone's pending steps
        QMap<QString, int> reactionCalls;  // how often each reaction ran
        QMap<int, int> permissionRequests; // requests so far, by permission type
    };

    DeviceCenter();
    ~DeviceCenter() override;

    void lookFromPoll();
    // Emits now, or, during a look from the poll, once the look has returned.
    template<typename Emit> void report(Emit emitSignal);
    Entry *entryOf(const UniDevice *device);
    void plugEntry(const QString &folder, bool withScript = true);
    void pullEntry(int index);
    void descriptionChanged(Entry &entry, const QByteArray &bytes, const QJsonObject &description);
    void applyStep(UniDevice *device, const QJsonObject &step);
    void publishState(AdDevice *device);
    void installDemoPhone();
    // A restart written into a phone's description (PhoneRestart): the
    // phone is pulled as it was and plugged in again `afterMs` later.
    void restartPhone(UniDevice *device, int afterMs);
    // Plugs a folder pulled by a step or a restart in again after `ms`,
    // without running its script.
    void replugAfter(const QString &folder, int ms);
    // "pool.log" in the phone folder: one line per pool operation.
    static void logPoolOperation(const Entry &entry, const QString &line);
    void writeAdbDevices();
    // Command lines the adb program wrote since the last look.
    void readAdbCommands();

    static DeviceCenter *s_instance;
    static QMutex s_instanceMutex;

    QString m_resourcePath;
    std::unique_ptr<AndroidDevicePool> m_pool;
    QTimer m_poll;
    std::vector<Entry> m_entries;
    std::vector<std::unique_ptr<AdDevice>> m_departed;
    QMap<QString, int> m_failedFolders; // folders without a readable description
    QSet<QString> m_unplugged;          // folders a script unplugged; not plugged again by a look
    int m_nextId = 1;
    bool m_queueReports = false;  // set while the poll looks
    qint64 m_adbCommandsRead = 0; // bytes of "adb/commands.log" already looked at
    mutable QMutex m_mutex;       // guards m_entries' devices for the lookups
};
