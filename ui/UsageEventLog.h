#pragma once
#include "programs/ceip/CeipInterface.h"

#include <QJsonObject>
#include <QString>

// Usage events: small JSON records {"d": details, "e": event, "t": time},
// one line each, handed to the usage-statistics library through the
// callback that the application object publishes as its property "CEIPLog".
// Safe to call from any thread; never reports a failure.
typedef qint64 UsageEventId;

// Builds the record (keys in ascending order, "d" left out when `details`
// is empty) and writes it with writeCeipLog.
void logUsageEvent(qint64 eventId, const QJsonObject &details);

// Substitutes the UTF-8 bytes of `line`, appends a line feed (not
// substituted) and hands the bytes to the statistics callback. The callback
// is looked up once per process, at the first call.
void writeCeipLog(const QString &line);

// The JSON-building functions handed to the statistics library.
extern const JsonBuilderFunctions JsonBuilderTable;
