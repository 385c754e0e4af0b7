#pragma once
#include "gendra/CProgressCallback.h"

#include <QSet>
#include <QString>
#include <QMutex>
#include <QThread>

#include <atomic>

class CPhoneBackup;
class PRBackup;

// The worker that scans a phone for the review page: has the collector fill
// the scan result, first with the phone's information and then with the
// chosen data types, and serves the collector as its progress callback and
// disk-space checker.
//
// pause/resume/cancel and progressValue are called on the GUI thread, the
// callback operations on the worker thread. A pause holds the worker in its
// next addProgress (or at the two waiting points of run) until the last
// pause is lifted or the worker is cancelled; cancel always ends a paused
// worker.
class ThreadLoadData : public QThread, public CProgressCallback, public DiskSizeChecker
{
    Q_OBJECT
public:
    explicit ThreadLoadData(QObject *parent = nullptr);
    ~ThreadLoadData() override;

    void setPRBackup(PRBackup *result);
    void setPhoneBackup(CPhoneBackup *collector, const QSet<int> &dataTypes);
    void setCollectFlag(bool brokenPhone);

    void cancel();
    void pause();
    // Lifts one pause; true when this call lifted the last one. The count
    // never goes below 0.
    bool resume();
    double progressValue() const { return m_progress.load(); }
    QString lastNoSpacePath() const;
    bool isCancelled() const { return m_cancelled.load(); }
    int pauseCount() const { return m_pauseCount.load(); }

    // How long a paused worker sleeps before it looks again (1000 ms).
    void setPollInterval(int msecs) { m_pollMs = msecs > 0 ? msecs : 1; }

    // CProgressCallback
    int state() override;
    void setTotal(int total) override;
    int total() override;
    bool addProgress(double step) override;
    bool finish() override;

    // DiskSizeChecker
    bool checkDiskSize(const QString &path, quint64 size) override;

signals:
    void signalRangeChanged(int total);
    void signalFinished();
    void deviceInfoUpdate();

protected:
    void run() override;

private:
    void waitWhilePaused();

    int m_total = 0;
    std::atomic<double> m_progress{0.0};
    std::atomic<int> m_pauseCount{0};
    std::atomic<bool> m_cancelled{false};
    CPhoneBackup *m_phoneBackup = nullptr;
    PRBackup *m_result = nullptr;
    mutable QMutex m_pathMutex;
    QString m_lastNoSpacePath;
    QSet<int> m_dataTypes;
    bool m_collectFlag = false;
    int m_pollMs = 1000;
};
