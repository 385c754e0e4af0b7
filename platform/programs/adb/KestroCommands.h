#pragma once
#include <QString>
#include <QStringList>

// The companion app's commands of a phone in its mode (description
// "message" 32), as the application's adb answers them:
//
//   shell /sbin/kestro reboot
//       the phone restarts out of the mode (PhoneRestart, into "normal":
//       back with message 13 after "flash"."restartMs", 3000 ms by
//       default) and the line goes to "adb.log" in the phone folder; with
//       "kestroReboot": "fails" it refuses (exit 1)
//   shell kestro exec '/sbin/draw /sbin/logo/<lang>.png 0 0'
//       draws the logo; the command line is appended to "adb.log" in the
//       phone folder (<lang>: letters, digits, "_" and "-")
//
// Both fail (exit 1) for a phone whose message is not 32. True when `args`
// is one of them; `code` is then the exit code.
bool kestroCommand(const QString &phoneFolder, const QStringList &args, int *code);
