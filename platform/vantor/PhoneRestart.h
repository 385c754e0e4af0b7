#pragma once
#include <QJsonObject>
#include <QString>

class VirtualPhone;

// Restarting a virtual phone (docs/virtual-phone.md, "Restarts"): whoever
// restarts a phone (the flashing tool, the flashing library's reboot, the
// phone's Kestro commands) writes a new "restart" {"id", "afterMs", "into"}
// into its description together with the "status" and "message" it comes
// back with and "arrival": true. The device centre then pulls the phone as
// it was and plugs it in again "afterMs" later in its new state.
namespace PhoneRestart {

// The state a phone comes back in after a restart into `into` ("kestro" or
// "normal"): {"status", "message"} from the description's "restartInto",
// by default {3, 32} for "kestro" and {3, 13} for "normal". Empty for any
// other name.
QJsonObject targetState(const QJsonObject &description, const QString &into);

// Writes a restart of `phone` into `into` after `afterMs` ms (the file is
// written beside the description and renamed over it). False when the name
// is unknown or the description cannot be read or written.
bool request(VirtualPhone &phone, const QString &into, int afterMs);

// The id of the restart a description asks for; empty when it asks none.
QString restartId(const QJsonObject &description);
// How long the phone stays away (ms, at least 0).
int restartDelay(const QJsonObject &description);

} // namespace PhoneRestart
