/*
 * Checks an installer command line and, if the package it names is acceptable, records that
 * package's vendor id. install() looks the program up in the table of known installers, matches
 * the arguments against that entry's pattern, reads the package's "name: value" lines and compares
 * maker and product. A check that fails ends the call with its own message and exit code. The
 * record is written last, so a command refused by a check never reaches it.
 */
#include "programs/driver-setup/DriverSetup.h"

#include "win/InstalledDrivers.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>

namespace driversetup {
namespace {

// Compared with the trimmed first line of a package, so a Windows line ending after it does no
// harm.
const char kHeader[] = "stand-in driver package 1";

struct Package
{
    QString maker;
    QString vendor;
    QString installer;
    QStringList products;
};

QString fileNameOf(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p.section(QLatin1Char('/'), -1);
}

QString localPath(const QString &path)
{
    // Paths come in the program's native form; on this platform that is
    // already "/"-separated, a Windows form is taken as well.
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// Only the header and the vendor id are required here. The maker, installer and products may come
// back empty and are judged by install().
bool readPackage(const QString &path, Package *package, QString *message)
{
    QFile f(localPath(path));
    if (!f.open(QIODevice::ReadOnly)) {
        *message = QStringLiteral("cannot open the package %1").arg(path);
        return false;
    }
    // Fields beyond the first 64 KiB are not seen, which keeps a large file from being loaded
    // whole.
    const QByteArray bytes = f.read(64 * 1024);
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.first().trimmed() != kHeader) {
        *message = QStringLiteral("%1 is not a stand-in driver package").arg(path);
        return false;
    }
    QMap<QString, QString> fields;
    for (const QByteArray &line : lines.mid(1)) {
        const int colon = line.indexOf(':');
        // Lines with no colon, or nothing before it, are skipped. The first colon splits, so
        // "Installer: C:\a.msi" gives "installer" and "C:\a.msi". A repeated name keeps its last
        // value.
        if (colon > 0)
            fields.insert(QString::fromUtf8(line.left(colon)).trimmed().toLower(),
                          QString::fromUtf8(line.mid(colon + 1)).trimmed());
    }
    package->maker = fields.value(QStringLiteral("maker"));
    package->vendor = fields.value(QStringLiteral("vendor")).toLower();
    package->installer = fields.value(QStringLiteral("installer"));
    package->products = fields.value(QStringLiteral("products")).toLower().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QRegularExpression hex4(QStringLiteral("^[0-9a-f]{4}$"));
    // The id was lowered above, so "04E8" passes as "04e8", while "4e8" or a missing field is
    // refused.
    if (!hex4.match(package->vendor).hasMatch()) {
        *message = QStringLiteral("%1 names no vendor id").arg(path);
        return false;
    }
    return true;
}

// The installers driver-setup stands in for: the program's file name, the
// maker whose packages it takes, and the silent command line it expects
// (an empty entry is the package path).
struct Installer
{
    QString program;
    QString maker;
    QStringList arguments;
    // True when the installer file is itself the package to read; false when the package path
    // comes from the arguments.
    bool packageIsProgram;
};

const QList<Installer> &installers()
{
    // Static, because installerFor() hands out pointers into this list.
    static const QList<Installer> list = {
        {QStringLiteral("SAMSUNG_USB_Driver_for_Mobile_Phones.exe"),
         QStringLiteral("Samsung"),
         {QStringLiteral("-quiet"), QStringLiteral("-fastinstall")},
         true},
        {QStringLiteral("HTCDriver_4.5.0.001_20130819.exe"),
         QStringLiteral("HTC"),
         {QStringLiteral("/s"), QStringLiteral("/v/quiet /norestart")},
         true},
        {QStringLiteral("LGMobileDriver_WHQL_Ver_4.0.4.exe"),
         QStringLiteral("LG"),
         {QStringLiteral("/s"), QStringLiteral("/v/quiet /norestart")},
         true},
        {QStringLiteral("DriverSetup.exe"), QStringLiteral("Huawei"), {}, true},
        // SDInst.exe <inf> <product id>
        {QStringLiteral("SDInst.exe"), QStringLiteral("Sony"), {QString(), QStringLiteral("*")}, false},
        // msiexec /q /i <msi> /norestart: any maker's .msi
        {QStringLiteral("msiexec"),
         QString(),
         {QStringLiteral("/q"), QStringLiteral("/i"), QString(), QStringLiteral("/norestart")},
         false},
    };
    return list;
}

const Installer *installerFor(const QString &program)
{
    QString name = fileNameOf(program);
    // The table holds the name without its suffix, so both spellings find the same entry.
    if (name.compare(QLatin1String("msiexec.exe"), Qt::CaseInsensitive) == 0)
        name = QStringLiteral("msiexec");
    for (const Installer &i : installers())
        if (i.program.compare(name, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

} // namespace

int install(const QString &program, const QStringList &arguments, const QString &record, QString *message)
{
    const Installer *installer = installerFor(program);
    if (!installer) {
        *message = QStringLiteral("%1 is no installer driver-setup stands in for").arg(program);
        return PackageRefused;
    }
    // The command line: fixed switches, the package path, the product id.
    QString packagePath = installer->packageIsProgram ? program : QString();
    QString productId;
    bool commandLineOk = arguments.size() == installer->arguments.size();
    // Equal counts are required first, which keeps at(i) in range. For SDInst.exe the arguments
    // "x.inf" and "0DDE" meet the patterns "" and "*", giving the package path "x.inf" and the
    // product id "0dde".
    for (int i = 0; commandLineOk && i < arguments.size(); ++i) {
        const QString &expected = installer->arguments.at(i);
        if (expected.isEmpty())
            packagePath = arguments.at(i);
        else if (expected == QLatin1String("*"))
            productId = arguments.at(i).toLower();
        else
            commandLineOk = arguments.at(i).compare(expected, Qt::CaseInsensitive) == 0;
    }
    // An empty package path, as in msiexec /q /i "" /norestart, counts as a bad command line, not
    // as a missing package.
    if (!commandLineOk || packagePath.isEmpty()) {
        *message
            = QStringLiteral("%1: unexpected command line \"%2\"").arg(installer->program, arguments.join("\" \""));
        return InvalidCommandLine;
    }

    Package package;
    if (!readPackage(packagePath, &package, message))
        return PackageRefused;
    // Without a maker to compare, both the file's own name and the installer named inside the
    // package must end in ".msi".
    if (installer->maker.isEmpty()) {
        if (!fileNameOf(packagePath).endsWith(QLatin1String(".msi"), Qt::CaseInsensitive)
            || !package.installer.endsWith(QLatin1String(".msi"), Qt::CaseInsensitive)) {
            *message = QStringLiteral("%1 is no Windows installer package").arg(packagePath);
            return PackageRefused;
        }
    } else if (package.maker.compare(installer->maker, Qt::CaseInsensitive) != 0) {
        *message = QStringLiteral("%1 is a package of %2, not of %3").arg(packagePath, package.maker, installer->maker);
        return PackageRefused;
    }
    // Both sides are in lower case by now. An empty id, as with installers that take none, skips
    // the check.
    if (!productId.isEmpty() && !package.products.contains(productId)) {
        *message = QStringLiteral("%1 has no driver for the product %2").arg(packagePath, productId);
        return PackageRefused;
    }
    // A record that cannot be written is reported with the same code as a refused package.
    if (!recordInstalledDriver(record, package.vendor)) {
        *message = QStringLiteral("cannot write %1").arg(record);
        return PackageRefused;
    }
    *message = QStringLiteral("%1 driver %2 recorded").arg(package.maker, package.vendor);
    return Installed;
}

} // namespace driversetup
