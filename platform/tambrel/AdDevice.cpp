/*
 * Answers questions about one phone from its description snapshot, runs shell commands by looking
 * up their answers in VirtualPhone, and keeps the adb flag, permissions and run counts. A command
 * passes an attachment check, a check for emptiness, the lookup and an optional delay before its
 * result is handed over. The mutable state shares m_stateMutex, held for one access at a time, and
 * permissions() returns a copy that callers can read without the lock.
 */
#include "tambrel/AdDevice.h"

#include "vantor/VirtualPhone.h"

#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

AdDevice::AdDevice(int id, std::shared_ptr<VirtualPhone> phone)
    : UniDevice(id, descriptionTypeOf(phone), phone)
{
}

QString AdDevice::getSerialNum() const { return descriptionSnapshot().value("serial").toString(); }

QString AdDevice::getVID() const { return descriptionSnapshot().value("vid").toString(); }

QString AdDevice::getPID() const { return descriptionSnapshot().value("pid").toString(); }

QString AdDevice::getDeviceID() const
{
    const QJsonObject d = descriptionSnapshot();
    const QString id = d.value("deviceId").toString();
    // With no deviceId, a serial of "A1" gives "usb:A1".
    return id.isEmpty() ? QStringLiteral("usb:") + d.value("serial").toString() : id;
}

AdDevice::ERR_CODE AdDevice::execLinuxCmd(const QStringList &command, QString &output, QString &error)
{
    output.clear();
    error.clear();
    if (!isAttached()) {
        error = QStringLiteral("device not found");
        return ERR_DISCONNECTED;
    }
    if (command.isEmpty() || command.first().isEmpty()) {
        error = QStringLiteral("no command");
        return ERR_INVALID;
    }
    // A list answers run by run; its last answer repeats.
    const VirtualPhone::ShellAnswer a
        = VirtualPhone::shellAnswer(descriptionSnapshot(), command, takeShellRun(command.join(QLatin1Char(' '))));
    if (!a.known) {
        error = a.error;
        return ERR_NOT_FOUND;
    }
    if (a.delayMs > 0)
        QThread::msleep(ulong(a.delayMs));
    // The phone may have gone during the sleep. Output is still empty here, so a caller never gets
    // text together with ERR_DISCONNECTED.
    if (!isAttached()) {
        error = QStringLiteral("device not found");
        return ERR_DISCONNECTED;
    }
    output = a.output;
    error = a.error;
    return ERR_CODE(a.code);
}

int AdDevice::takeShellRun(const QString &key)
{
    QMutexLocker lock(&m_stateMutex);
    // A new key starts at 0, so successive runs get 0, 1, 2. Reading and counting under one lock
    // keeps two workers from taking the same number.
    return m_shellRuns[key]++;
}

bool AdDevice::adbInterfaceReady() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_adbReady;
}

void AdDevice::setAdbInterfaceReady(bool ready)
{
    QMutexLocker lock(&m_stateMutex);
    m_adbReady = ready;
}

QMap<int, bool> AdDevice::permissions() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_permissions;
}

bool AdDevice::isPermissionGranted(int type) const
{
    QMutexLocker lock(&m_stateMutex);
    // A type with no recorded answer counts as granted.
    return m_permissions.value(type, true);
}

void AdDevice::setPermission(int type, bool granted)
{
    QMutexLocker lock(&m_stateMutex);
    m_permissions[type] = granted;
}

void AdDevice::setPermissions(const QMap<int, bool> &permissions)
{
    QMutexLocker lock(&m_stateMutex);
    m_permissions = permissions;
}
