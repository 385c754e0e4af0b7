#pragma once
#include <QString>
#include <QStringList>

// The drivers the stand-in installers have put in: "installed-drivers.json",
// a JSON array of USB vendor ids (lower-case hexadecimal texts), written by
// driver-setup and read by the device centre. Qt Core only, so that
// driver-setup can build it in.
QString installedDriversFileName();

// The vendor ids listed in `file` (lower case); none when it is missing or
// not a JSON array.
QStringList readInstalledDrivers(const QString &file);

// Adds `vendorId` (lower-cased) to `file` unless it is listed already; the
// other entries are kept. False when the file cannot be written.
bool recordInstalledDriver(const QString &file, const QString &vendorId);
