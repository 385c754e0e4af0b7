#pragma once
#include <QJsonObject>
#include <QMutex>
#include <QString>

#include <atomic>
#include <memory>

class VirtualPhone;
class AbMediaService;
class AbFileService;
class AbPhotoService;
class AbContactService;
class AbSmsService;
class AbCallLogService;
class AbWhatsAppService;

// Keys of UniDevice::deviceProperty.
enum DevicePropertyKey {
    PropBaseband = 0,
    PropImei = 1,
    PropSerial = 2,
    PropBattery = 3,
    PropInternalFree = 4,  // MB
    PropInternalTotal = 5, // MB
    PropSdCardFree = 8,    // MB
    PropSdCardTotal = 9,   // MB
    PropStorageRoot = 10,
    PropLanguage = 11,
    PropCpuModel = 17,
    PropCpuCores = 18,
    PropBuildNumber = 21,
    PropKernel = 22,
};

// The messages the library reports for a phone (UniDevice::curMessage and
// the device centre's status change). The values are fixed; signatures that
// carry them stay int.
namespace DeviceMessage {
enum : int {
    Connecting = 1,
    UsbDebuggingOff = 12,
    Ready = 13,
    UsbDebuggingUnauthorised = 14,
    UsbDebuggingUnauthorisedAgain = 15,
    ReadyRooted = 17,
    DriverMissing = 19,
    DriverInstallFailed = 20,
    DriverInstalling = 21,
    DriverInstalled = 23,
    FileTransferModeNeeded = 24,
    StorageFull = 25,
    SocketError = 26,
    Reconnect = 27,
    CompanionInstallFailed = 30,
    ReadyAgain = 31,
    CompanionMode = 32,
    DownloadMode = 33,
    SocketLost = 34,
};
} // namespace DeviceMessage

// The library's status of a phone (UniDevice::status): 3 usable over adb;
// 1, 2 and 6 not ready yet; 4, 5 and 9 the special connection states; 0 a
// phone that went away. The library gives 1, 4, 5, 6 and 9 no meaning of
// their own; the program only reacts to them, as noted.
namespace DEV_STATUS {
enum : int {
    Gone = 0,
    NotReady1 = 1, // announced by its message, like 2
    NotReady = 2,
    Ready = 3,
    Special4 = 4,  // like 3, no new preparation of the companion app
    Special5 = 5,  // like 4; an export to the computer is stopped without asking
    NotReady6 = 6, // announced by its message, like 2
    Special9 = 9,  // with message 34 a socket error
};
} // namespace DEV_STATUS

// One connected phone. The device centre creates and owns it; everyone else
// holds plain pointers. Status, message and the text queries may be read
// from any thread. A phone that went away stays a valid object (detached:
// status 0, no services) until the device centre is released.
class UniDevice
{
public:
    enum DeviceType { TypeUnknown = 0, TypeApple = 1, TypeAndroid = 2 };

    virtual ~UniDevice();

    // DEV_STATUS: 3 usable over adb; 1, 2 and 6 not ready yet; 0 gone.
    int status() const { return m_status.load(); }
    // The DeviceMessage the library last reported for the phone.
    int curMessage() const { return m_curMessage.load(); }
    int id() const { return m_id; }
    int type() const { return m_type; }

    virtual QString color() const;
    virtual QString vendor() const;
    virtual QString model() const;
    // A line describing the phone; `level` 1 gives the short form.
    virtual QString description(int level) const;
    virtual QString androidVersion() const;
    virtual QString deviceProperty(int key) const;

    // Whether the phone's companion app holds the permission (PermissionType:
    // 0 contacts, 1 call log, 2 messages, 3 storage); its services read
    // nothing of a refused type.
    virtual bool isPermissionGranted(int type) const;

    // The phone's services; null once the phone has gone or its socket dropped.
    bool servicesUp() const;
    AbMediaService *mediaService() const;
    AbFileService *fileService() const;
    AbPhotoService *photoService() const;
    AbContactService *contactService() const;
    AbSmsService *smsService() const;
    AbCallLogService *callLogService() const;
    AbWhatsAppService *whatsAppService() const;

    // The virtual phone behind the object (for the device layers).
    std::shared_ptr<VirtualPhone> virtualPhone() const { return m_phone; }
    bool isAttached() const { return m_attached.load(); }
    // The adb socket to the phone dropped while it stays plugged in: its
    // services answer nothing until the phone is reported ready (status 3).
    bool isSocketLost() const { return m_socketLost.load(); }

    // Used by the device centre.
    void setStatus(int status) { m_status.store(status); }
    void setSocketLost(bool lost) { m_socketLost.store(lost); }
    void setCurMessage(int message) { m_curMessage.store(message); }
    void setDescription(const QJsonObject &description);
    QJsonObject descriptionSnapshot() const;
    // The phone went away: status 0, services answer nothing from now on.
    void detach();

protected:
    UniDevice(int id, int type, std::shared_ptr<VirtualPhone> phone);
    // The DeviceType a phone's description gives (Android when it names none).
    static int descriptionTypeOf(const std::shared_ptr<VirtualPhone> &phone);

private:
    UniDevice(const UniDevice &) = delete;
    UniDevice &operator=(const UniDevice &) = delete;

    const int m_id;
    const int m_type;
    std::atomic<int> m_status{1};
    std::atomic<int> m_curMessage{1};
    std::atomic<bool> m_attached{true};
    std::atomic<bool> m_socketLost{false};
    std::shared_ptr<VirtualPhone> m_phone;
    mutable QMutex m_mutex;
    QJsonObject m_description;

    std::unique_ptr<AbMediaService> m_media;
    std::unique_ptr<AbFileService> m_files;
    std::unique_ptr<AbPhotoService> m_photos;
    std::unique_ptr<AbContactService> m_contacts;
    std::unique_ptr<AbSmsService> m_sms;
    std::unique_ptr<AbCallLogService> m_callLogs;
    std::unique_ptr<AbWhatsAppService> m_whatsApp;
};

Q_DECLARE_METATYPE(UniDevice *)
