// The application's own adb for virtual phones. It reads the plugged phones
// from the file the device centre names in APP_ADB_DEVICES
// ({"devices": [{"serial", "folder"}]}), appends its command line to
// "commands.log" beside that file (the centre reacts to "kill-server" and
// "start-server"), and answers:
//
//   adb devices                      "List of devices attached", then "SERIAL\tdevice" per phone
//   adb start-server | kill-server   nothing (exit 0)
//   adb -s SERIAL shell ARGS...      the phone's "shell" table entry for ARGS joined by blanks:
//                                    its output, error and exit code; without an entry the
//                                    phone's facts (AdbDeviceFacts) for the commands that read them;
//                                    the companion app's commands are KestroCommands.h's
//
// No host shell is ever started: a shell command is only a key of the
// phone's table, so ";", "$(...)" and the like are plain data. Further
// command lines are added to kCommands.
#include "AdbDeviceFacts.h"
#include "KestroCommands.h"
#include "vantor/VirtualPhone.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QThread>

#include <cstdio>
#include <functional>

namespace {

struct Run
{
    QString serial;   // from "-s", may be empty
    QStringList args; // the command's own arguments
};

using Handler = std::function<int(const Run &)>;

void out(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
}

void err(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
}

QString devicesFile() { return QFile::decodeName(qgetenv("APP_ADB_DEVICES")); }

QJsonArray plugged()
{
    QFile f(devicesFile());
    if (devicesFile().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QJsonArray();
    return QJsonDocument::fromJson(f.readAll()).object().value("devices").toArray();
}

// How many plugged phones answer to `serial`.
int phonesWithSerial(const QString &serial)
{
    int n = 0;
    for (const QJsonValue &v : plugged())
        n += v.toObject().value("serial").toString() == serial ? 1 : 0;
    return n;
}

// The folder of the plugged phone `serial`, empty when none or when more
// than one phone has that serial.
QString phoneFolder(const QString &serial)
{
    if (phonesWithSerial(serial) != 1)
        return QString();
    for (const QJsonValue &v : plugged()) {
        const QJsonObject d = v.toObject();
        if (d.value("serial").toString() == serial)
            return d.value("folder").toString();
    }
    return QString();
}

void logCommandLine(const QStringList &arguments)
{
    if (devicesFile().isEmpty())
        return;
    QFile f(QFileInfo(devicesFile()).path() + QStringLiteral("/commands.log"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    QString line = arguments.join(QLatin1Char(' '));
    line.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    f.write(line.toUtf8() + '\n');
}

int devices(const Run &)
{
    out(QStringLiteral("List of devices attached\n"));
    for (const QJsonValue &v : plugged())
        out(v.toObject().value("serial").toString() + QStringLiteral("\tdevice\n"));
    out(QStringLiteral("\n"));
    return 0;
}

int server(const Run &) { return 0; }

int shell(const Run &run)
{
    if (run.args.isEmpty()) {
        err(QStringLiteral("error: an interactive shell is not available\n"));
        return 1;
    }
    int kestroCode = 0;
    if (kestroCommand(phoneFolder(run.serial), run.args, &kestroCode))
        return kestroCode;
    const VirtualPhone phone(phoneFolder(run.serial));
    VirtualPhone::ShellAnswer a = VirtualPhone::shellAnswer(phone.description(), run.args);
    if (!a.known && deviceFactsAnswer(phone.description(), run.args, &a.output)) {
        a.known = true;
        a.error.clear();
    }
    if (a.delayMs > 0)
        QThread::msleep(ulong(a.delayMs));
    out(a.output);
    err(a.error);
    if (!a.known)
        return 127;
    return a.code;
}

struct Command
{
    Handler handler;
    bool needsPhone; // the command talks to one phone ("-s SERIAL")
};

const QMap<QString, Command> &commands()
{
    static const QMap<QString, Command> table{
        {QStringLiteral("devices"), {devices, false}},
        {QStringLiteral("start-server"), {server, false}},
        {QStringLiteral("kill-server"), {server, false}},
        {QStringLiteral("shell"), {shell, true}},
    };
    return table;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    logCommandLine(args);

    Run run;
    if (args.size() >= 2 && args.first() == QLatin1String("-s")) {
        run.serial = args.at(1);
        args = args.mid(2);
    }
    if (args.isEmpty()) {
        err(QStringLiteral("adb: no command\n"));
        return 1;
    }
    const auto it = commands().constFind(args.first());
    if (it == commands().constEnd()) {
        err(QStringLiteral("adb: unknown command %1\n").arg(args.first()));
        return 1;
    }
    if (it->needsPhone) {
        const QJsonArray phones = plugged();
        if (run.serial.isEmpty() && phones.size() == 1)
            run.serial = phones.first().toObject().value("serial").toString();
        if (run.serial.isEmpty()) {
            err(phones.isEmpty() ? QStringLiteral("error: no devices/emulators found\n")
                                 : QStringLiteral("error: more than one device/emulator\n"));
            return 1;
        }
        if (phonesWithSerial(run.serial) > 1) {
            err(QStringLiteral("error: more than one device with serial '%1'\n").arg(run.serial));
            return 1;
        }
        if (phoneFolder(run.serial).isEmpty()) {
            err(QStringLiteral("error: device '%1' not found\n").arg(run.serial));
            return 1;
        }
    }
    run.args = args.mid(1);
    return it->handler(run);
}
