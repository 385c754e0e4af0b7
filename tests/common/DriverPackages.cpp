/*
 * Reads driver packages from a folder fixed at build time and copies them into the product's
 * temporary folder, which reset() returns to an empty state.
 */
#include "common/DriverPackages.h"

#include "tessaron/YvResourceMgr.h"
#include "win/WindowsProcess.h"

#include <QDir>
#include <QFile>

namespace driverpackages {

// Empty when the build defines no package folder.
QString folder()
{
#ifdef APP_TEST_DRIVER_PACKAGES
    return QStringLiteral(APP_TEST_DRIVER_PACKAGES);
#else
    return QString();
#endif
}

QByteArray bytes(const QString &name)
{
    QFile f(folder() + QLatin1Char('/') + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool putIntoTemp(const QString &name, const QString &localName)
{
    const QString target
        = YvResourceMgr::productTempDir() + QLatin1Char('/') + (localName.isEmpty() ? name : localName);
    // QFile::copy() refuses to overwrite, so an earlier copy has to go first.
    QFile::remove(target);
    return QFile::copy(folder() + QLatin1Char('/') + name, target);
}

void reset()
{
    QDir temp(YvResourceMgr::productTempDir());
    temp.removeRecursively();
    QDir().mkpath(temp.path());
    QFile::remove(installedDriversPath());
}

} // namespace driverpackages
