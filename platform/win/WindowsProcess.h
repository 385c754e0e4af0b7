#pragma once
#include <QString>
#include <QStringList>

// How a process that the program starts by its Windows command line is run
// on this platform. Windows programs (".exe", ".msi", "msiexec",
// "SDInst.exe") are never executed here:
// - "msiexec" and "SDInst.exe" are the application's driver-setup, named by
//   its path in the application folder (nothing is looked up through PATH);
// - any other Windows program whose file exists is handed to driver-setup
//   as well; a missing one gets an empty program, so the start fails as it
//   would on Windows;
// - anything else (a test's /bin/sh) runs as it is.
// driver-setup is called as
//   driver-setup --record <installed-drivers.json> -- <program> <arguments...>
// with the original program and arguments unchanged.
struct ProcessCommand
{
    QString program;
    QStringList arguments;
    bool standIn = false; // driver-setup runs in place of the program
};

bool isWindowsProgram(const QString &program);
ProcessCommand windowsProcessCommand(const QString &program, const QStringList &arguments);

// The exit code the program would have given, from the exit status of the
// process that ran for it.
int windowsExitCode(const ProcessCommand &command, int exitStatus);

// The record driver-setup writes: "installed-drivers.json" in the product
// data folder.
QString installedDriversPath();
