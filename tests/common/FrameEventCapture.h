#pragma once
#include <QJsonObject>
#include <QList>

// Catches the usage events this process writes: install() publishes a
// capturing statistics callback as the application's "CEIPLog" property.
// Call it before anything writes its first event (the writer looks the
// callback up once per process).
namespace FrameEventCapture {
void install();
// The events written since the last clear(), decoded, in order.
QList<QJsonObject> events();
// Their event numbers ("e").
QList<qint64> eventIds();
void clear();
} // namespace FrameEventCapture
