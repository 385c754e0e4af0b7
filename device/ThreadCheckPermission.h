#pragma once
#include <QList>
#include <QMap>
#include <QThread>

class UniDevice;

// Asks the device pool, away from the GUI thread, which of the companion
// app's permissions (PermissionType: 0 contacts, 1 call log, 2 messages,
// 3 storage) are granted on one phone. One object per check: the caller
// creates it with its page as parent, connects QThread::finished, calls
// setDevice and starts it, and reads result() once the thread has finished.
//
// run() executes on the thread; the answer is written only there and read
// only after finished(), so it needs no lock.
class ThreadCheckPermission : public QThread
{
    Q_OBJECT
public:
    explicit ThreadCheckPermission(QObject *parent = nullptr);
    ~ThreadCheckPermission() override;

    // Called once, before start(); the list is copied.
    void setDevice(UniDevice *device, const QList<int> &types);
    UniDevice *device() const { return m_pDevice; }
    // PermissionType to granted as the pool answered (it may hold fewer
    // keys than were asked for); empty before the thread has answered.
    QMap<int, bool> result() const { return m_mapResult; }

protected:
    void run() override;

private:
    UniDevice *m_pDevice = nullptr;
    QList<int> m_lstTypes;
    QMap<int, bool> m_mapResult;
};
