#pragma once
#include <QByteArray>
#include <QString>

// The stand-in USB driver packages the build copies into
// download-server/drivers, for tests that download or install them.
namespace driverpackages {

QString folder();
QByteArray bytes(const QString &name);
// Copies a package into the product's temporary folder as `localName`
// (the package's own name when empty), where the installers look for it.
bool putIntoTemp(const QString &name, const QString &localName = QString());
// Empties the product's temporary folder and removes the installed-drivers
// record.
void reset();

} // namespace driverpackages
