/*
 * Holds a worker thread in a 100 ms polling loop until its phone answers again, a cancel comes or
 * the time limit runs out. The device pointer is read afresh on each pass, so a replacement stored
 * by another thread ends the hold.
 */
#include "backup/PhoneAway.h"

#include "gendra/CProgressCallback.h"
#include "pellith/Log.h"
#include "vantor/UniDevice.h"

#include <QElapsedTimer>
#include <QThread>

namespace {
std::atomic<int> g_limitMs{60000};
}

namespace PhoneAway {

int limitMs() { return g_limitMs.load(); }
void setLimitMs(int ms) { g_limitMs.store(ms); }

bool isAway(const UniDevice *device)
{
    return !device || device->status() != DEV_STATUS::Ready || !device->servicesUp();
}

bool holdWhileAway(const std::atomic<UniDevice *> &device, const std::atomic<bool> &cancel, CProgressCallback *callback)
{
    if (!isAway(device.load()) || cancel.load())
        return !cancel.load();
    Log("backup&restore thread", 1, "the phone is away, holding the run");
    QElapsedTimer away;
    away.start();
    while (!cancel.load()) {
        // Waits here while the worker is paused; a pause restarts the count.
        QElapsedTimer held;
        held.start();
        if (callback)
            callback->addProgress(0.0);
        // ThreadBackupAndRestore's addProgress sleeps in whole seconds while paused, so a call of
        // 1000 ms or more counts as a pause, and the time before it no longer counts against the
        // limit.
        if (held.elapsed() >= 1000)
            away.restart();
        if (cancel.load())
            break;
        if (!isAway(device.load())) {
            Log("backup&restore thread", 1, "the phone is back, the run goes on");
            return true;
        }
        if (away.hasExpired(limitMs())) {
            Log("backup&restore thread", 1, "the phone stayed away, the run gives up");
            return false;
        }
        QThread::msleep(100);
    }
    return false;
}

} // namespace PhoneAway
