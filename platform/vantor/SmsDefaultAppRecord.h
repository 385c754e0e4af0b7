#pragma once
#include <QString>

class AbSmsService;

// The default SMS app a message restore switched away from, kept on disk
// by phone serial until it is set back, so that a restore that was killed
// or lost its phone has it set back at the phone's next connection. A
// phone whose restore is still running is left alone. Thread-safe.
class SmsDefaultAppRecord
{
public:
    static void remember(const QString &serial, const QString &package);
    static void forget(const QString &serial);
    // The package kept for `serial`, empty when none.
    static QString recorded(const QString &serial);
    // A restore of messages to `serial` runs (true) or has ended.
    static void setRestoring(const QString &serial, bool running);
    // Sets the kept package back through `service` when one is kept and no
    // restore to the phone runs; forgets it once the phone has it as its
    // default. True when something was set back.
    static bool setBack(const QString &serial, AbSmsService *service);

private:
    static QString filePath();
};
