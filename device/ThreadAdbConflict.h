#pragma once
#include <QSet>
#include <QStringList>
#include <QThread>

#include <atomic>

// Other programs' adb servers take the phone's connection away from the
// application's own adb. This class tells which running adb processes are
// not the application's own, and runs a watcher that waits for one to appear
// and then has the own adb restarted, once, before it ends itself.
//
// Threads: startMonitoring, stopMonitoring and stopAllAndWait are called on
// the GUI thread; the watchers they keep are guarded by one mutex. run()
// polls on the watcher's thread and asks DeviceManger's (thread-safe) pool
// for the restart from there; a finished watcher is deleted on the GUI
// thread. otherAdbProcesses may be called from any thread.
class ThreadAdbConflict : public QThread
{
    Q_OBJECT
public:
    // The executable paths (native separators) of running adb processes that
    // are not the application's own, without duplicates, in the lister's order.
    static QStringList otherAdbProcesses();
    // Restarts the application's own adb server through the device manager.
    static void restartAdb();

    // Starts the watcher unless one is current; stopping returns at once and
    // the watcher ends within one poll.
    static void startMonitoring();
    static void stopMonitoring();
    // At shut-down, before the device manager is released: stops every
    // watcher still alive, the stopping ones included, and waits for it.
    static void stopAllAndWait();

    // Time between two listings (1000 ms; tests use less).
    static void setPollInterval(int milliseconds);

    ~ThreadAdbConflict() override;

protected:
    void run() override;

private:
    ThreadAdbConflict();
    // Under the lock: sets the stop flag and forgets the current watcher.
    void detachLocked();

    std::atomic_bool m_bStop{false};
};
