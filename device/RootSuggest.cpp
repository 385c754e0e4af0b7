/*
 * Gives the program one shared object in front of the updater thread and its list. start runs the
 * update, suggest reads the list on the caller's thread whether or not the update has ended, and
 * stop is also called when the application object is destroyed.
 */
#include "device/RootSuggest.h"

#include "device/RootSuggestPrivate.h"
#include "pellith/Log.h"

#include <QCoreApplication>

namespace {
const char *const kCategory = "RootSuggest";
RootSuggest *g_instance = nullptr;

void stopAtExit()
{
    if (g_instance)
        g_instance->stop();
}
} // namespace

RootSuggest *RootSuggest::instance()
{
    Log(kCategory, 0, "instance");
    if (!g_instance) {
        Log(kCategory, 0, "instance new");
        g_instance = new RootSuggest;
        qAddPostRoutine(stopAtExit);
    }
    return g_instance;
}

RootSuggest::RootSuggest()
    : d(new RootSuggestPrivate)
{
    Log(kCategory, 0, "Construct");
}

void RootSuggest::start()
{
    // A finished thread is not started again, so later calls do not repeat the download.
    if (d->isRunning() || d->isFinished())
        return;
    d->start(QThread::InheritPriority);
}

QString RootSuggest::suggest(const QString &vid, const QString &model, const QString &androidVersion)
{
    return d->lookup(vid, model, androidVersion);
}

void RootSuggest::stop()
{
    // The request comes first, since wait blocks until run returns.
    d->requestStop();
    d->wait();
}
