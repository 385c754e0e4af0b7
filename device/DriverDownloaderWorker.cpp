/*
 * Runs one download from transfer to digest check in slDownload and reports a single result; the
 * transfer reports back through the hook methods progress and shouldAbort.
 */
#include "device/DriverDownloaderWorker.h"

#include "net/DownloadToFile.h"
#include "net/FileDigest.h"
#include "pellith/Log.h"

namespace {
const char kLog[] = "DriverDownloader";
}

DriverDownloaderWorker::DriverDownloaderWorker(const QString &url, const QString &target, const QString &expectedDigest,
                                               const std::atomic<bool> *cancel)
    : m_strUrl(url)
    , m_strTarget(target)
    , m_strDigest(expectedDigest)
    , m_pCancel(cancel)
{
}

void DriverDownloaderWorker::progress(qint64 total, qint64 received)
{
    // Without a known total there is no percentage, and zero would break the division.
    if (total <= 0)
        return;
    // Clamped to 0 to 100, and multiplied before the division: 1 of 3 bytes gives 33, not 0.
    const int percent = int(qBound<qint64>(0, received, total) * 100 / total);
    // libcurl reports many times a second; the page only needs changes.
    if (percent == m_nLastPercent)
        return;
    m_nLastPercent = percent;
    emit sgProgress(percent);
}

bool DriverDownloaderWorker::shouldAbort() { return m_pCancel->load(); }

void DriverDownloaderWorker::slDownload()
{
    int result
        = downloadToFile(m_strUrl, m_strTarget, DownloadWriteMode::Replace, DownloadProfile::Package, this, kLog);
    if (result != 0) {
        // A cancelled transfer ends with some error of its own; the flag turns it into -1.
        if (m_pCancel->load())
            result = -1;
    } else {
        const QString digest = QString::fromLatin1(fileMd5(m_strTarget).toHex());
        // An empty digest is refused on its own, so it cannot pass by equalling an empty expected
        // one.
        if (digest.isEmpty() || digest != m_strDigest) {
            Log(kLog, 1, "md5 mismatch, expected %s got %s", m_strDigest.toUtf8().constData(),
                digest.toUtf8().constData());
            result = -4;
        }
    }
    Log(kLog, 1, "download finished %d", result);
    emit sgFinished(result);
}
