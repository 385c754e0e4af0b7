#pragma once
#include "gendra/CProgressCallback.h"

#include <QByteArray>
#include <QString>
#include <QThread>

#include <atomic>
#include <memory>

class CBackupExporter;
class PRBackup;
class UniDevice;

// The export worker: writes the records marked for recovery into the
// output folder through CBackupExporter, on its own thread. The export
// library reports progress and asks for pause and cancel through the
// CProgressCallback side, which runs on this thread; the GUI learns the
// progress only from the queued signals. Pause and cancel may be set from
// any thread.
class ThreadRecoverData : public QThread, public CProgressCallback
{
    Q_OBJECT
public:
    explicit ThreadRecoverData(QObject *parent = nullptr);
    ~ThreadRecoverData() override;

    // `mode` 0 or 1 for a scan (empty key and folder), 2 for a backup
    // under review with its key and folder.
    void setRecoverInfo(PRBackup *result, const QString &outputFolder, UniDevice *phone, int mode,
                        const QByteArray &key, const QString &backupFolder);

    void cancel() { m_cancelled.store(true); }
    void pause() { m_paused.store(true); }
    void resume() { m_paused.store(false); }
    bool isCancelled() const { return m_cancelled.load(); }
    bool isPaused() const { return m_paused.load(); }
    // Whether the exporter answered success (read after the thread ended).
    bool succeeded() const { return m_succeeded.load(); }
    // Records the last export could not write (read after the thread ended).
    int failedCount() const;

    // CProgressCallback, called by the export library on this thread.
    int state() override;
    void setTotal(int total) override;
    int total() override;
    bool addProgress(double step) override;
    bool finish() override;
    void blockSelf(int seconds) override;

signals:
    void signalRangeChanged(int total);
    void signalProgressChanged(double progress);
    void signalFinished();

protected:
    void run() override;

private:
    std::unique_ptr<CBackupExporter> m_exporter;
    PRBackup *m_result = nullptr;
    QString m_outputFolder;
    UniDevice *m_phone = nullptr;
    int m_total = 0;
    double m_progress = 0;
    double m_lastEmitted = 0;
    std::atomic<bool> m_paused{false};
    std::atomic<bool> m_cancelled{false};
    std::atomic<bool> m_succeeded{false};
};
