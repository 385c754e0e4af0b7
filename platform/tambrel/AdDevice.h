#pragma once
#include "vantor/UniDevice.h"

#include <QMap>
#include <QStringList>

// A phone seen over adb. Every phone the device centre reports is one.
class AdDevice : public UniDevice
{
public:
    enum ERR_CODE {
        ERR_OK = 0,
        ERR_DISCONNECTED = 1, // the phone has gone
        ERR_NOT_FOUND = 2,    // no such command on the phone
        ERR_FAILED = 3,       // the command ran and failed
        ERR_INVALID = 4,      // empty command
    };

    AdDevice(int id, std::shared_ptr<VirtualPhone> phone);

    QString getSerialNum() const;
    QString getVID() const;
    QString getPID() const;
    QString getDeviceID() const;

    // Runs a command on the phone's shell. The command is an argument
    // vector handed to the phone as it stands; no host shell sees it.
    ERR_CODE execLinuxCmd(const QStringList &command, QString &output, QString &error);

    // State the device pool keeps per phone.
    bool adbInterfaceReady() const;
    void setAdbInterfaceReady(bool ready);
    QMap<int, bool> permissions() const;
    bool isPermissionGranted(int type) const override;
    void setPermission(int type, bool granted);
    void setPermissions(const QMap<int, bool> &permissions);

private:
    // How many times the command `key` has run on this phone before.
    int takeShellRun(const QString &key);

    mutable QMutex m_stateMutex;
    bool m_adbReady = false;
    QMap<int, bool> m_permissions;
    QMap<QString, int> m_shellRuns;
};
