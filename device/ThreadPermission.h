#pragma once
#include <QString>
#include <QThread>

#include <atomic>

class UniDevice;

// Confirms that the phone's shell runs with the superuser privilege: runs
// "id" on the phone and reports the result.
//
// Threads: owned by DeviceManger on the GUI thread, which calls restart and
// stop (both wait for a pass in progress before anything changes); run()
// executes the pass on the thread, which reads the phone and options set
// before it started and the atomic stop flag. The signals reach DeviceManger
// queued.
class ThreadPermission : public QThread
{
    Q_OBJECT
public:
    explicit ThreadPermission(QObject *parent = nullptr);
    ~ThreadPermission() override;

    // A null phone changes nothing (a pass in progress goes on).
    void restart(UniDevice *device, bool wait, bool notify);
    // Ends a pass in progress without a signal and waits for it.
    void stop();

    // The pause before the command when a pass waits (3000 ms; tests use
    // less). Read when a pass starts.
    static void setWaitMs(int milliseconds);

signals:
    void permissionResult(int code, QString output, QString error);
    void showPermissionDlg();

protected:
    void run() override;

private:
    UniDevice *m_pDevice = nullptr;
    bool m_bWait = true;
    bool m_bNotify = true;
    std::atomic<bool> m_bStop{false};
};
