#pragma once
#include <atomic>

class CProgressCallback;
class UniDevice;

// A backup or restore whose phone went away (pulled, its folder gone, its
// socket dropped) holds, as while paused, instead of failing at once: the
// device centre's reconnect grace and the page's wait for the phone run
// meanwhile. The phone that comes back is handed to the run on the GUI
// thread (ThreadBackupAndRestore::setDevice); the page pauses, resumes or
// cancels the run as the phone comes and goes.
namespace PhoneAway {

// How long a run holds for its phone without being paused or cancelled
// before it gives up on its own: well beyond the grace and the page's wait,
// which decide first.
int limitMs();
void setLimitMs(int ms); // for tests

// True when the phone cannot answer now (not ready, gone, services down).
bool isAway(const UniDevice *device);

// Holds while the phone `device` holds is away: `callback`'s addProgress
// with 0.0 waits while the worker is paused (and re-collects a phone that
// came back). True when the phone is back and the run goes on; false when
// `cancel` was set meanwhile or the phone stayed away beyond the limit.
bool holdWhileAway(const std::atomic<UniDevice *> &device, const std::atomic<bool> &cancel,
                   CProgressCallback *callback);

} // namespace PhoneAway
