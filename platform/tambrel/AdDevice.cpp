#include "tambrel/AdDevice.h"

#include "vantor/VirtualPhone.h"

#include <QJsonObject>
#include <QMutexLocker>
#include <QThread>

AdDevice::AdDevice(int id, std::shared_ptr<VirtualPhone> phone)
    : UniDevice(id, descriptionTypeOf(phone), phone)
{
}

QString AdDevice::getSerialNum() const
{
    return descriptionSnapshot().value("serial").toString();
}

QString AdDevice::getVID() const
{
    return descriptionSnapshot().value("vid").toString();
}

QString AdDevice::getPID() const
{
    return descriptionSnapshot().value("pid").toString();
}

QString AdDevice::getDeviceID() const
{
    const QJsonObject d = descriptionSnapshot();
    const QString id = d.value("deviceId").toString();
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
    const QJsonObject d = descriptionSnapshot();
    const QJsonObject answers = d.value("shell").toObject();
    const QString key = command.join(QLatin1Char(' '));
    if (answers.contains(key)) {
        // A list answers run by run; its last answer repeats.
        const QJsonObject a = VirtualPhone::nthAnswer(answers.value(key), takeShellRun(key)).toObject();
        const int delay = a.value("delayMs").toInt();
        if (delay > 0)
            QThread::msleep(ulong(qMin(delay, 10000)));
        if (!isAttached()) {
            error = QStringLiteral("device not found");
            return ERR_DISCONNECTED;
        }
        output = a.value("output").toString();
        error = a.value("error").toString();
        return ERR_CODE(a.value("code").toInt());
    }
    if (command.size() == 1 && command.first() == QLatin1String("id")) {
        const bool rooted = d.value("root").toObject().value("rooted").toBool();
        output = rooted ? QStringLiteral("uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0")
                        : QStringLiteral("uid=2000(shell) gid=2000(shell) groups=2000(shell)");
        return ERR_OK;
    }
    error = QStringLiteral("/system/bin/sh: %1: inaccessible or not found").arg(command.first());
    return ERR_NOT_FOUND;
}

int AdDevice::takeShellRun(const QString &key)
{
    QMutexLocker lock(&m_stateMutex);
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
