// dino: the flashing tool run on a package for a phone in download mode.
//
//   dino [--device <phone folder>] <package.tar.md5>
//
// It reads its settings from "Odin3.ini" in its working folder and writes
// its progress to standard output, one line per percent
// ("<ID:0/001> Progress 37%"), ending with the line
// "All threads completed. (succeed <n> / failed <m>)". The exit code is 0
// when the phone was flashed, 1 when not, 2 for a wrong command line.
//
// The phone is a virtual phone folder (docs/virtual-phone.md): it must be in
// download mode now (message 33, as the device centre reports it) and its "model" must be the one the package's
// header names. Its "flash" key steers the run: "result" ("succeed", "fail"
// or "hang"), "failAtPercent" (50), "stepMs" (30 ms per percent) and
// "restartMs" (3000). A flashed phone restarts: a Kestro package into Kestro
// mode, a factory package into its normal state (Option/AutoReboot=0 in
// Odin3.ini keeps it in download mode).
#include "vantor/PhoneRestart.h"
#include "vantor/VirtualPhone.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <cstdio>

namespace {

void say(const QString &line)
{
    const QByteArray bytes = line.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
    std::fflush(stdout);
}

void sayPhone(const QString &line) { say(QStringLiteral("<ID:0/001> ") + line); }

int finish(bool succeeded)
{
    if (!succeeded)
        sayPhone(QStringLiteral("FAIL!"));
    say(QStringLiteral("<OSM> All threads completed. (succeed %1 / failed %2)")
            .arg(succeeded ? 1 : 0)
            .arg(succeeded ? 0 : 1));
    return succeeded ? 0 : 1;
}

// What a package says of itself: its header's kind and model, and whether
// its trailer ("<md5>  <file name without .md5>" and a line feed) holds the
// MD5 of everything before it.
struct Package
{
    QString kind;
    QString model;
    bool intact = false;
};

// Reads the package in pieces, so a package of any size is checked.
Package readPackage(const QFileInfo &info)
{
    Package package;
    QFile file(info.filePath());
    if (!file.open(QIODevice::ReadOnly))
        return package;
    const QByteArray end = "  " + QString(info.fileName()).remove(QStringLiteral(".md5")).toUtf8() + '\n';
    const qint64 digestLength = 32;
    const qint64 size = file.size();
    if (size < end.size() + digestLength)
        return package;
    const qint64 bodyLength = size - end.size() - digestLength;
    if (!file.seek(bodyLength))
        return package;
    const QByteArray trailer = file.read(digestLength + end.size());
    if (!trailer.endsWith(end) || !file.seek(0))
        return package;

    QCryptographicHash md5(QCryptographicHash::Md5);
    QByteArray header;
    const qint64 headerLimit = 64 * 1024;
    for (qint64 left = bodyLength; left > 0;) {
        const QByteArray chunk = file.read(qMin<qint64>(left, 1 << 20));
        if (chunk.isEmpty())
            return package;
        if (header.size() < headerLimit)
            header += chunk.left(int(headerLimit - header.size()));
        md5.addData(chunk);
        left -= chunk.size();
    }
    package.intact = trailer.left(int(digestLength)).toLower() == md5.result().toHex();
    // The header: "kind: ...", "series: ...", "model: ..." up to a blank line.
    const int headerEnd = header.indexOf("\n\n");
    for (const QByteArray &line : header.left(qMax(0, headerEnd)).split('\n')) {
        if (line.startsWith("kind: "))
            package.kind = QString::fromUtf8(line.mid(6)).trimmed();
        else if (line.startsWith("model: "))
            package.model = QString::fromUtf8(line.mid(7)).trimmed();
    }
    return package;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("dino"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Flashes a package onto a phone in download mode."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption device(QStringList{QStringLiteral("d"), QStringLiteral("device")},
                                    QStringLiteral("The folder of the phone to flash."), QStringLiteral("folder"));
    parser.addOption(device);
    parser.addPositionalArgument(QStringLiteral("package"), QStringLiteral("The package (.tar.md5) to flash."));
    parser.process(app);

    const QStringList packages = parser.positionalArguments();
    if (packages.size() != 1) {
        std::fputs(qPrintable(parser.helpText()), stderr);
        return 2;
    }
    const QString ini = QDir::current().filePath(QStringLiteral("Odin3.ini"));
    if (!QFileInfo::exists(ini)) {
        say(QStringLiteral("<OSM> Odin3.ini not found in %1.").arg(QDir::currentPath()));
        return finish(false);
    }
    const QSettings settings(ini, QSettings::IniFormat);
    const bool autoReboot = settings.value(QStringLiteral("Option/AutoReboot"), 1).toInt() != 0;

    const QFileInfo packageFile(packages.first());
    sayPhone(QStringLiteral("Added!!"));
    sayPhone(packageFile.fileName());
    const Package package = readPackage(packageFile);
    if (!packageFile.isFile()) {
        sayPhone(QStringLiteral("Package not found."));
        return finish(false);
    }
    if (!package.intact || package.model.isEmpty()) {
        sayPhone(QStringLiteral("MD5 hash value is invalid."));
        return finish(false);
    }
    sayPhone(QStringLiteral("Odin engine v1.0"));
    sayPhone(QStringLiteral("Setup connection..."));

    VirtualPhone phone(parser.value(device));
    const QJsonObject description = parser.isSet(device) ? phone.description() : QJsonObject();
    if (description.isEmpty() || phone.currentMessage() != 33) {
        sayPhone(QStringLiteral("No download-mode phone answered."));
        return finish(false);
    }
    if (description.value("model").toString() != package.model) {
        sayPhone(QStringLiteral("The package is for %1, the phone is %2.")
                     .arg(package.model, description.value("model").toString()));
        return finish(false);
    }

    const QJsonObject steer = description.value("flash").toObject();
    const QString result = steer.value("result").toString(QStringLiteral("succeed"));
    const int failAt = qBound(0, steer.value("failAtPercent").toInt(50), 100);
    const int stepMs = qMax(0, steer.value("stepMs").toInt(30));
    const int restartMs = qMax(0, steer.value("restartMs").toInt(3000));
    sayPhone(QStringLiteral("Initialization.."));
    sayPhone(QStringLiteral("Firmware update start.."));
    for (int percent = 0; percent <= 100; ++percent) {
        if (percent > 0)
            QThread::msleep(ulong(stepMs));
        sayPhone(QStringLiteral("Progress %1%").arg(percent));
        if (percent != failAt)
            continue;
        if (result == QLatin1String("fail"))
            return finish(false);
        if (result == QLatin1String("hang")) {
            // The phone stops answering: the tool waits until it is ended.
            for (;;)
                QThread::sleep(1);
        }
    }
    sayPhone(QStringLiteral("RQT_CLOSE !!"));
    sayPhone(QStringLiteral("RES OK !!"));
    if (autoReboot) {
        const QString into
            = package.kind == QLatin1String("kestro") ? QStringLiteral("kestro") : QStringLiteral("normal");
        if (!PhoneRestart::request(phone, into, restartMs)) {
            sayPhone(QStringLiteral("The phone did not restart."));
            return finish(false);
        }
        sayPhone(QStringLiteral("Reset the phone into %1.").arg(into));
    }
    sayPhone(QStringLiteral("Removed!!"));
    return finish(true);
}
