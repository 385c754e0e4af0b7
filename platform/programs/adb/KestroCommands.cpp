/*
 * Recognises two command lines and carries them out on a phone folder. kestroCommand matches the
 * joined arguments first and returns false, leaving the exit code untouched, when neither fits;
 * otherwise it hands a VirtualPhone to reboot or drawLogo. Both test the phone's current message
 * before they log, so a command refused there adds no line.
 */
#include "KestroCommands.h"

#include "vantor/PhoneRestart.h"
#include "vantor/VirtualPhone.h"

#include <QFile>
#include <QJsonObject>
#include <QRegularExpression>

#include <cstdio>

namespace {

const int kCompanionMode = 32;
const int kRestartMs = 3000;

void fail(const char *text) { std::fputs(text, stderr); }

bool inCompanionMode(const VirtualPhone &phone) { return phone.currentMessage() == kCompanionMode; }

void appendToLog(const VirtualPhone &phone, const QString &line)
{
    VirtualPhone::appendLogLine(phone.folder() + QStringLiteral("/adb.log"), line);
}

int reboot(VirtualPhone &phone)
{
    if (!inCompanionMode(phone)) {
        fail("kestro: not running\n");
        return 1;
    }
    if (phone.description().value("kestroReboot").toString() == QLatin1String("fails")) {
        fail("kestro: reboot refused\n");
        return 1;
    }
    // Logged before the restart is requested, so the line is there even when the request fails and
    // the result is 1.
    appendToLog(phone, QStringLiteral("/sbin/kestro reboot"));
    // The phone goes away and comes back in its normal state (13).
    const int afterMs = phone.description().value("flash").toObject().value("restartMs").toInt(kRestartMs);
    return PhoneRestart::request(phone, QStringLiteral("normal"), afterMs) ? 0 : 1;
}

int drawLogo(VirtualPhone &phone, const QString &command)
{
    if (!inCompanionMode(phone)) {
        fail("kestro: not running\n");
        return 1;
    }
    appendToLog(phone, command);
    return 0;
}

} // namespace

bool kestroCommand(const QString &phoneFolder, const QStringList &args, int *code)
{
    // The name before ".png" takes no dot or slash: "en-US.png" matches, "../x.png" does not.
    // Being static, the pattern is built once per process.
    static const QRegularExpression logo(
        QStringLiteral("^kestro exec '/sbin/draw /sbin/logo/[A-Za-z0-9_-]+\\.png 0 0'$"));
    const QString command = args.join(QLatin1Char(' '));
    const bool isReboot = command == QLatin1String("/sbin/kestro reboot");
    if (!isReboot && !logo.match(command).hasMatch())
        return false;
    VirtualPhone phone(phoneFolder);
    *code = isReboot ? reboot(phone) : drawLogo(phone, command);
    return true;
}
