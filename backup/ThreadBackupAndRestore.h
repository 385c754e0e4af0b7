#pragma once
#include "gendra/CProgressCallback.h"

#include <QLockFile>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QThread>

#include <atomic>

class AndroidDataBackup;
class AndroidDataRestore;
class CPhoneBackup;
class PRBackup;
class UniDevice;

// What the backup page runs (FrmBackupAndRestore::init; Unset before it).
namespace BackupRestoreKind {
enum : int { Unset = 0, DataBackup = 1, OneClickBackup = 2, DataRestore = 3, OneClickRestore = 4 };
} // namespace BackupRestoreKind

// What the worker does (setMode).
namespace BackupThreadMode {
enum : int { Backup = 1, Load = 2, Restore = 3 };
} // namespace BackupThreadMode

// What the backup page is running (FrmBackupAndRestore::currentMode).
namespace BackupPageMode {
enum : int { Idle = 0, Backup = 1, Restore = 2 };
} // namespace BackupPageMode

// The worker thread of backup and restore. Mode 1 collects the current
// phone's data and writes a backup, mode 2 loads a backup folder into the
// given data set, mode 3 restores the selected records of that data set to
// the phone. It is the progress interface and disk checker of the
// collection and the engines, forwards the engines' signals and owns them.
//
// The engines and the collector are created and used on the worker thread;
// the GUI thread only sets flags (pause, cancel, the default-app answer) and
// reaches the engines under a lock that also guards every swap, so nothing
// is deleted while the other thread calls into it.
//
// The phone is handed over on the GUI thread: the current phone when the
// worker is made, the phone DeviceManger reports connected later (a phone
// that came back during a pause, or the phone a loaded backup is restored
// to; while the thread runs only a phone of the same serial number), or
// setDevice. The worker thread never asks DeviceManger; a phone that went
// away stays a valid object, whose services answer nothing, and the run
// holds for it (PhoneAway).
class ThreadBackupAndRestore : public QThread, public CProgressCallback, public DiskSizeChecker
{
    Q_OBJECT
public:
    explicit ThreadBackupAndRestore(QObject *parent = nullptr);
    ~ThreadBackupAndRestore() override;

    // GUI thread: the phone the worker and its engines work with.
    void setDevice(UniDevice *device);
    UniDevice *device() const { return m_device.load(); }

    void setMode(int mode);
    int mode() const { return m_mode.load(); }
    void setTypes(const QSet<int> &types);
    void setPassword(const QString &password);
    void setBackupPath(const QString &folder);
    void setBackupData(PRBackup *data);
    PRBackup *backupData() const;
    void setPauseAfterCollect(bool recollect);
    void pause(bool paused);
    void cancel();
    void setDefaultAppResult(bool skip);

    // The key the files of the worker's backup are enciphered with (the
    // password's key stretched with the folder's salt; empty for a folder
    // without one), for readers such as the export of a loaded backup.
    QByteArray backupKey() const;
    QString backupPath() const;
    double neededSpaceMB() const;
    // Selected items of the last restore that the phone already held.
    qint64 restoreSkipped() const;
    double progressValue() const { return m_progress.load(); }
    // The private folder handed to the collector; removed with the worker.
    // It holds a lock while the worker lives, so the folders of a worker
    // that was killed can be told apart and removed.
    QString temporaryFolder() const { return m_tempDir.path(); }
    // Removes the temporary folders that no living worker holds; returns
    // how many went. Run at start-up.
    static int removeOrphanedWorkFolders();

    // CProgressCallback
    int state() override;
    void setTotal(int total) override;
    int total() override;
    bool addProgress(double step) override;
    bool finish() override;
    // DiskSizeChecker
    bool checkDiskSize(const QString &path, quint64 size) override;

signals:
    void sgStartBackup(int type);
    void sgBackupFinished(const QString &sizeText, qlonglong total, qlonglong written);
    void sgNotEnoughFreeDisk(const QString &neededSize);
    void sgBackupError(const QString &message);
    void sgStartRestore(int type, bool hasDefaultApp, bool previousComplete);
    void sgSetDefaultAppResult(bool ok);
    void sgResetDefaultApp();
    void sgRestoreFinished(const QString &sizeText, qlonglong total, qlonglong written, bool complete);
    void signalRangeChanged(int total);
    void signalFinished();

protected:
    void run() override;

private slots:
    // GUI thread: the manager's current phone, when there is one.
    void takeCurrentDevice();

private:
    void runBackup();
    void runLoadBackup();
    void runRestore();
    void doBackup();
    // Collects the current phone anew into a new data set; on success the
    // new collector and data set are returned through the arguments.
    bool collect(CPhoneBackup *&collector, PRBackup *&data);
    void reportFailedCollection();
    // After a collection that failed: true when it failed because the phone
    // went away and that phone is back (held as PhoneAway says), so that it
    // is collected again.
    bool phoneBackForCollection();
    void recollect();
    void sleepWhilePaused();

    std::atomic<int> m_total{100};
    std::atomic<double> m_progress{0.0};
    std::atomic<int> m_mode{0};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_pause{false};
    std::atomic<bool> m_recollect{false};
    std::atomic<bool> m_spaceWarned{false};
    bool m_inRecollect = false; // worker thread only

    mutable QMutex m_lock; // guards the pointers below
    PRBackup *m_data = nullptr;
    bool m_ownsData = false;
    CPhoneBackup *m_collector = nullptr;
    AndroidDataBackup *m_backupEngine = nullptr;
    AndroidDataRestore *m_restoreEngine = nullptr;

    QSet<int> m_types;
    QString m_password;
    QString m_backupFolder;
    QTemporaryDir m_tempDir;
    QLockFile m_tempLock; // after m_tempDir: released before it goes
    std::atomic<UniDevice *> m_device{nullptr};
};
