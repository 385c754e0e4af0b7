/*
 * Hands out one process-wide object in front of an updater thread, which start() launches at most
 * once and stop() ends and waits for.
 */
#include "device/DeviceDBInfo.h"

#include "device/DeviceDBInfoPrivate.h"
#include "pellith/Log.h"

#include <QCoreApplication>

namespace {
const char *const kCategory = "DeviceDBInfo";
DeviceDBInfo *g_instance = nullptr;

void stopAtExit()
{
    if (g_instance)
        g_instance->stop();
}
} // namespace

DeviceDBInfo *DeviceDBInfo::instance()
{
    Log(kCategory, 0, "instance");
    if (!g_instance) {
        Log(kCategory, 0, "instance new");
        g_instance = new DeviceDBInfo;
        // Qt calls this routine while the application object is being destroyed, so the thread is
        // ended before the process exits.
        qAddPostRoutine(stopAtExit);
    }
    return g_instance;
}

DeviceDBInfo::DeviceDBInfo()
    : d(new DeviceDBInfoPrivate)
{
    Log(kCategory, 0, "Construct");
}

void DeviceDBInfo::start()
{
    if (d->isRunning() || d->isFinished())
        return;
    // Done before the thread starts, so the pending update never overlaps with the updater's own
    // work.
    d->applyPendingUpdate();
    d->start(QThread::InheritPriority);
}

QString DeviceDBInfo::dbPath() const { return d->dbPath(); }

void DeviceDBInfo::stop()
{
    d->requestStop();
    d->wait();
}
