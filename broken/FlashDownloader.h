#pragma once
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

// Downloads the flash package of one phone model into its folder below the
// product data folder + "/flashpackage", resuming what an earlier attempt
// left in "<file name>.temp", and checks the finished file against the MD5
// digest in its last line before giving it its final name. One downloader
// serves one attempt. The downloader lives on the GUI thread; its worker
// runs on the downloader's own thread and its signals arrive queued.
class FlashDownloader : public QObject
{
    Q_OBJECT
public:
    // `subFolder` lies below the product data folder and must stay inside
    // its "flashpackage" folder; `fileName` must be one plain file name.
    FlashDownloader(const QString &url, const QString &subFolder, const QString &fileName, QObject *parent = nullptr);
    // Cancels a running transfer and waits for the thread; the transfer
    // stops at its next progress call.
    ~FlashDownloader() override;

    // Begins the attempt. A package already in its folder is reported
    // without a transfer: sgProgress(100, 0) at once, sgFinished(0) 1500 ms
    // later. A bad folder or file name ends it with sgFinished(-2) at once.
    void start();
    void cancel();

    QString packageFolder() const { return m_strFolder; }
    QString packagePath() const;
    QString partialPath() const;

signals:
    void sgProgress(int percent, int secondsLeft);
    // A WorkerResult: 0 checked and in place, -1 cancelled, -2 the partial
    // file or folder refused, -3 no transfer, -4 digest mismatch (the
    // partial file is then removed), a libcurl code or an HTTP status.
    void sgFinished(int result);

public slots:
    void onWaitForFinish();

private:
    bool hasSafeTarget() const;

    QString m_strUrl;
    QString m_strFolder;
    QString m_strFileName;
    bool m_bSafeTarget = false;
    QThread m_thread;
    class FlashDownloaderWorker *m_pWorker = nullptr;
    std::atomic_bool m_bCancel{false};
    // Set by the destructor: also ends a check that is under way.
    std::atomic_bool m_bClosing{false};
};

// The attempt of a FlashDownloader: transfer, check and rename. Lives on
// the downloader's thread.
class FlashDownloaderWorker : public QObject
{
    Q_OBJECT
public:
    FlashDownloaderWorker(const QString &url, const QString &partialPath, const QString &fileName,
                          const std::atomic_bool *cancel, const std::atomic_bool *closing);

    // The progress as the download reports it, for a transfer that started
    // with `resumeOffset` bytes on disk, `elapsedMs` into the attempt:
    // percent of the whole package and the estimated seconds left (0 while
    // the percentage has not moved past where it started).
    static void estimate(qint64 resumeOffset, qint64 total, qint64 received, qint64 elapsedMs, int *percent,
                         int *secondsLeft);

signals:
    void sgProgress(int percent, int secondsLeft);
    void sgFinished(int result);

public slots:
    void slDownload();

private:
    int download(const QString &url, const QString &partialPath);
    int checkAndRename();

    QString m_strUrl;
    QString m_strPartialPath;
    QString m_strFileName;
    qint64 m_nResumeOffset = 0;
    const std::atomic_bool *m_pCancel;
    const std::atomic_bool *m_pClosing;
    QElapsedTimer m_clock;

    friend class FlashProgress;
};
