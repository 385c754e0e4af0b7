/*
 * Keeps a JSON array of vendor ids, trimmed, in lower case and without duplicates; recording one
 * reads the list, extends it and writes it back whole.
 */
#include "win/InstalledDrivers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>

QString installedDriversFileName() { return QStringLiteral("installed-drivers.json"); }

QStringList readInstalledDrivers(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll());
    QStringList vendors;
    // Text that is not a JSON array yields no entries, and a non-string entry becomes empty and is
    // dropped.
    for (const QJsonValue &v : doc.array()) {
        const QString vendor = v.toString().trimmed().toLower();
        if (!vendor.isEmpty() && !vendors.contains(vendor))
            vendors << vendor;
    }
    return vendors;
}

bool recordInstalledDriver(const QString &file, const QString &vendorId)
{
    QStringList vendors = readInstalledDrivers(file);
    const QString vendor = vendorId.trimmed().toLower();
    if (vendors.contains(vendor))
        return true;
    vendors << vendor;
    QDir().mkpath(QFileInfo(file).absolutePath());
    // QSaveFile replaces the old list only on commit(), so a failed write leaves it intact.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(QJsonDocument(QJsonArray::fromStringList(vendors)).toJson());
    return out.commit();
}
