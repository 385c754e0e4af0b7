#pragma once
#include "programs/ceip/CeipInterface.h"

#include <QJsonObject>
#include <QString>

// Usage events: small JSON records {"d": details, "e": event, "t": time},
// one line each, handed to the usage-statistics library through the
// callback that the application object publishes as its property "CEIPLog".
// Safe to call from any thread; never reports a failure.
typedef qint64 UsageEventId;

// The event numbers, by area: start, crash, phones, adb conflicts and the
// type choice, then the main frame, the home tiles and the dialogs.
namespace UsageEvent {
enum : qint64 {
    StatisticsStarted = 0x0,
    CrashHandlerEntered = 0x10,
    CrashMemoryWritten = 0x11,
    CrashTraceLibrary = 0x12,
    CrashTraceLine = 0x13,
    PhoneArrived = 0x1000, // message 1
    PhoneConnected = 0x1001,
    PhoneDisconnected = 0x1002,
    PhoneReady = 0x1003, // message 13
    MainFrameAdbProcesses = 0x1100,
    AdbMonitorStarted = 0x1101,
    AdbMonitorEnded = 0x1102,
    AdbMonitorFound = 0x1103,
    TypesChosen = 0x1104,
    AdbSeized = 0x1105,
    AdbConflictListed = 0x1106,
    AdbConflict2Listed = 0x1107,
    MainFrameConstructed = 0x8000,
    MainFrameDestroyed = 0x8001,
    HomeRecover = 0x8030,
    HomeBrokenPhone = 0x8031,
    HomeBackupRestore = 0x8032,
    HomeMore = 0x8033,
    SidePanelRecover = 0x8034,
    SidePanelBrokenPhone = 0x8035,
    SidePanelBackupRestore = 0x8036,
    ToolsReturnHome = 0x8037,
    AdbConflictConstructed = 0x8100,
    AdbConflictDestroyed = 0x8101,
    AdbConflictHelp = 0x8110,
    AdbConflictRefresh = 0x8111,
    AdbConflictOk = 0x8112,
    AdbConflict2Constructed = 0x8200,
    AdbConflict2Destroyed = 0x8201,
    AdbConflict2Rejected = 0x8202,
    AdbConflict2Help = 0x8210,
    AdbConflict2Refresh = 0x8211,
    AdbConflict2Rescan = 0x8212,
    AdbConflict2ViewAndRecover = 0x8213,
    ScanFailedConstructed = 0x8300,
    ScanFailedDestroyed = 0x8301,
    ScanFailedRejected = 0x8302,
    ScanFailedRestart = 0x8310,
    ScanFailedAbort = 0x8311,
};
} // namespace UsageEvent

// Builds the record (keys in ascending order, "d" left out when `details`
// is empty) and writes it with writeCeipLog.
void logUsageEvent(qint64 eventId, const QJsonObject &details);

// Substitutes the UTF-8 bytes of `line`, appends a line feed (not
// substituted) and hands the bytes to the statistics callback. The callback
// is looked up once per process, at the first call.
void writeCeipLog(const QString &line);

// The JSON-building functions handed to the statistics library.
extern const JsonBuilderFunctions JsonBuilderTable;
