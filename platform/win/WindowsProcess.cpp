/*
 * Decides how a Windows command line is run here and translates the exit status back.
 * windowsProcessCommand() makes the command; the caller passes the same ProcessCommand to
 * windowsExitCode() afterwards, because its standIn flag tells whether the status came from
 * driver-setup.
 */
#include "win/WindowsProcess.h"

#include "programs/driver-setup/DriverSetup.h"
#include "tessaron/YvResourceMgr.h"
#include "win/InstalledDrivers.h"
#include "win/PlatformNames.h"

#include <QFileInfo>

namespace {

// The last part of a Windows or POSIX path.
QString baseName(const QString &program)
{
    // "C:\Windows\msiexec.exe" gives "msiexec.exe"; a name without a separator comes back whole.
    QString name = program;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return name.section(QLatin1Char('/'), -1);
}

// Programs of Windows itself or shipped with the application, which
// driver-setup stands in for.
bool isStandInProgram(const QString &name)
{
    return name.compare(QLatin1String("msiexec"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("msiexec.exe"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("SDInst.exe"), Qt::CaseInsensitive) == 0;
}

} // namespace

bool isWindowsProgram(const QString &program)
{
    const QString name = baseName(program);
    return isStandInProgram(name) || name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)
        || name.endsWith(QLatin1String(".msi"), Qt::CaseInsensitive);
}

ProcessCommand windowsProcessCommand(const QString &program, const QStringList &arguments)
{
    if (!isWindowsProgram(program))
        return {program, arguments, false};
    // msiexec and SDInst.exe are exempt from the file check, as they need not exist on this
    // platform.
    if (!isStandInProgram(baseName(program)) && !QFileInfo(program).isFile())
        return {QString(), arguments, false};
    QStringList setup{QStringLiteral("--record"), installedDriversPath(), QStringLiteral("--"), program};
    setup << arguments;
    return {platformAppFile(QStringLiteral("driver-setup")), setup, true};
}

int windowsExitCode(const ProcessCommand &command, int exitStatus)
{
    // Only driver-setup's status needs translating; a program that ran as itself keeps its own.
    return command.standIn ? driversetup::exitCodeOf(exitStatus) : exitStatus;
}

QString installedDriversPath()
{
    return YvResourceMgr::productDataDir() + QLatin1Char('/') + installedDriversFileName();
}
