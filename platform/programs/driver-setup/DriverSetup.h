#pragma once
#include <QString>
#include <QStringList>

// What driver-setup does with one installer command line: finds the package
// the command names, checks that it is a stand-in package of the maker the
// installer belongs to, and records the package's vendor id.
namespace driversetup {

enum ExitCode {
    Installed = 0,
    PackageRefused = 1603,     // missing, unreadable, not a stand-in package, another maker's
    InvalidCommandLine = 1639, // not the silent command line the installer takes
};

// A process's exit status holds 8 bits here, too few for the Windows
// installers' codes: driver-setup exits with a small status that stands for
// the code, and the program's process mapping (platform/win/WindowsProcess)
// turns it back.
inline int exitStatusOf(int code)
{
    switch (code) {
    case Installed: return 0;
    case PackageRefused: return 1;
    case InvalidCommandLine: return 2;
    default: return 3;
    }
}

inline int exitCodeOf(int status)
{
    switch (status) {
    case 0: return Installed;
    case 1: return PackageRefused;
    case 2: return InvalidCommandLine;
    default: return status;
    }
}

// `program` and `arguments` are the installer's command line as the
// program gave it; `record` is the installed-drivers file.
int install(const QString &program, const QStringList &arguments, const QString &record, QString *message);

} // namespace driversetup
