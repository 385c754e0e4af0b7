/*
 * Answers which processor architecture the machine has, from uname's machine name or from a name
 * set beforehand. GetNativeSystemInfo() chooses the name and processorArchitectureOf() maps it to
 * a constant. The set name is shared by all threads and guarded by g_mutex.
 */
#include "win/SystemInfo.h"

#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

#include <sys/utsname.h>

namespace {
QMutex g_mutex;
QString g_machine;
} // namespace

unsigned short processorArchitectureOf(const QString &machine)
{
    const QString m = machine.trimmed().toLower();
    static const QRegularExpression x86(QStringLiteral("^i[3-6]86$"));
    if (x86.match(m).hasMatch())
        return PROCESSOR_ARCHITECTURE_INTEL;
    if (m == QLatin1String("x86_64") || m == QLatin1String("amd64"))
        return PROCESSOR_ARCHITECTURE_AMD64;
    // Must come before the "arm" prefix test, which "arm64" would pass too; "armv7l" goes on to
    // that test.
    if (m == QLatin1String("aarch64") || m == QLatin1String("arm64"))
        return PROCESSOR_ARCHITECTURE_ARM64;
    if (m.startsWith(QLatin1String("arm")))
        return PROCESSOR_ARCHITECTURE_ARM;
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
}

void setNativeMachine(const QString &machine)
{
    QMutexLocker lock(&g_mutex);
    g_machine = machine;
}

void GetNativeSystemInfo(NativeSystemInfo *info)
{
    if (!info)
        return;
    QString machine;
    {
        // The name is copied under the lock, so uname() and the mapping run without it.
        QMutexLocker lock(&g_mutex);
        machine = g_machine;
    }
    if (machine.isEmpty()) {
        struct utsname name;
        if (uname(&name) == 0)
            machine = QString::fromLatin1(name.machine);
    }
    info->processorArchitecture = processorArchitectureOf(machine);
}
