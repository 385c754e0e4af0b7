#pragma once
#include "net/DownloadProgressHook.h"

#include <QObject>
#include <QString>

#include <atomic>

// The download of DriverDownloader, on its thread: the transfer into the
// target (replace mode, package time limits), then the MD5 check.
class DriverDownloaderWorker : public QObject, public DownloadProgressHook
{
    Q_OBJECT
public:
    DriverDownloaderWorker(const QString &url, const QString &target, const QString &expectedDigest,
                           const std::atomic<bool> *cancel);

    void progress(qint64 total, qint64 received) override;
    bool shouldAbort() override;

signals:
    void sgProgress(int percent);
    void sgFinished(int result);

public slots:
    void slDownload();

private:
    QString m_strUrl;
    QString m_strTarget;
    QString m_strDigest;
    const std::atomic<bool> *m_pCancel;
    int m_nLastPercent = -1;
};
