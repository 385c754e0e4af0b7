#pragma once
#include <QString>
#include <QStringList>

// The adb process lister: one executable path per running process whose
// program is named "adb" (or "adb.exe"), in process-id order. An empty list
// means none, or that the process table could not be read. Safe to call
// from any thread.
QStringList adbProcesses();

// The process table read by adbProcesses: "/proc" unless set (tests point
// it at a tree of their own). An empty path restores "/proc".
void setAdbProcessRoot(const QString &procRoot);
QString adbProcessRoot();
