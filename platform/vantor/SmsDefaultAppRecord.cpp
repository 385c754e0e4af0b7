/*
 * Keeps one package name per phone serial in an ini file and puts it back as the phone's default
 * SMS app. setBack() checks the in-memory set of running restores, reads the record, switches the
 * app through the service and drops the record last. One mutex guards both the file and the set.
 */
#include "vantor/SmsDefaultAppRecord.h"

#include "gendra/AppOptions.h"
#include "pellith/Log.h"
#include "vantor/AbSmsService.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QSettings>

namespace {
QMutex g_lock;
QSet<QString> g_restoring;
const char kLog[] = "sms restore";
} // namespace

QString SmsDefaultAppRecord::filePath() { return AppOptions::appDataPath() + QStringLiteral("/smsdefault.ini"); }

void SmsDefaultAppRecord::remember(const QString &serial, const QString &package)
{
    if (serial.isEmpty() || package.isEmpty())
        return;
    QMutexLocker lock(&g_lock);
    QSettings settings(filePath(), QSettings::IniFormat);
    // Hex keeps a slash in a serial from opening another settings group: A/1 is stored as 412f31.
    settings.setValue(QStringLiteral("Phones/") + serial.toUtf8().toHex(), package);
    settings.sync();
}

void SmsDefaultAppRecord::forget(const QString &serial)
{
    QMutexLocker lock(&g_lock);
    QSettings settings(filePath(), QSettings::IniFormat);
    settings.remove(QStringLiteral("Phones/") + serial.toUtf8().toHex());
    settings.sync();
}

QString SmsDefaultAppRecord::recorded(const QString &serial)
{
    QMutexLocker lock(&g_lock);
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(QStringLiteral("Phones/") + serial.toUtf8().toHex()).toString();
}

void SmsDefaultAppRecord::setRestoring(const QString &serial, bool running)
{
    QMutexLocker lock(&g_lock);
    if (running)
        g_restoring.insert(serial);
    else
        g_restoring.remove(serial);
}

bool SmsDefaultAppRecord::setBack(const QString &serial, AbSmsService *service)
{
    if (serial.isEmpty() || !service)
        return false;
    {
        // The lock ends with this block because recorded() and forget() take the same
        // non-recursive mutex and would deadlock under it.
        QMutexLocker lock(&g_lock);
        if (g_restoring.contains(serial))
            return false;
    }
    const QString package = recorded(serial);
    if (package.isEmpty())
        return false;
    Log(kLog, 1, "set phone default app back after an unfinished restore");
    if (service->getDefaultSmsApp() != package)
        service->setDefaultSmsApp(package);
    // The phone is asked again; if it still names another app, the record stays for a later call.
    if (service->getDefaultSmsApp() != package)
        return false;
    forget(serial);
    return true;
}
