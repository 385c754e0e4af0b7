#pragma once

class QObject;
class UniDevice;

// The driver road the two connection pages share: the phone's driver
// package is downloaded, then installed, on one progress bar (the download
// fills 0 to 50, the installation 50 to 100). The workers are the pages'
// own (DriverDownloader and DriverInstaller, or what a test's factory
// makes: a QObject with the signals sgProgress(int) and sgFinished(int)
// and the slots start() and cancel()); the pages keep them and their slots
// and show the steps. GUI thread only; the workers run on their own threads.
namespace DriverSteps {

// Connects `worker`'s progress and end to `receiver`'s slots (by signature)
// and starts it; false for a null worker (no package for the phone).
bool start(QObject *worker, QObject *receiver, const char *progressSlot, const char *finishedSlot);
// Releases a worker that has sent its last signal: disconnected, deleted
// later, the pointer cleared, so a phone that went away meanwhile never
// leaves it held.
void release(QObject *&worker);
// Asks each running worker to cancel; its sgFinished follows.
void cancel(QObject *downloader, QObject *installer);

// The bar's value for the download's percent and the installation's step.
inline int downloadProgress(int percent) { return percent / 2; }
inline int installProgress(int step) { return step / 2 + 50; }

// After a good installation, by the phone's message: the phone still
// lacks its driver (19, 20: the page shows the connecting page, then asks
// again with askAgain), or the page goes on with the message (an
// unauthorised phone, 14, is asked again first).
bool stillLacksDriver(int message);
void askAgain(UniDevice *phone);
void refreshBeforeUpdate(UniDevice *phone, int message);

} // namespace DriverSteps
