// driver-setup --record <installed-drivers.json> -- <program> [arguments...]
//
// Runs in place of a phone maker's USB driver installer, "SDInst.exe" or
// "msiexec": nothing is installed on the computer; an accepted stand-in
// package has its vendor id recorded. Exit code 0 installed, 1603 package
// refused, 1639 invalid command line (as exit statuses 0, 1, 2; see
// DriverSetup.h).
#include "programs/driver-setup/DriverSetup.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int separator = args.indexOf(QStringLiteral("--"));
    if (args.size() < 2 || args.at(0) != QLatin1String("--record") || separator != 2 || args.size() < 4) {
        std::fprintf(stderr, "usage: driver-setup --record <file> -- <program> [arguments...]\n");
        return driversetup::exitStatusOf(driversetup::InvalidCommandLine);
    }
    QString message;
    const int code = driversetup::install(args.at(3), args.mid(4), args.at(1), &message);
    std::fprintf(code == 0 ? stdout : stderr, "driver-setup: %s\n", message.toLocal8Bit().constData());
    return driversetup::exitStatusOf(code);
}
