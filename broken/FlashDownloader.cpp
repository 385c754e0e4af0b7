/*
 * Downloads a package on a worker thread into a ".temp" file, resuming an earlier part, and gives
 * it its final name once its check has passed. FlashDownloader owns the thread, the target paths
 * and two atomic flags; the worker holds pointers to the flags and reports back through signals.
 * Cancelling stops a transfer, while closing also stops the check that follows it.
 */
#include "broken/FlashDownloader.h"

#include "broken/FlashPackageCheck.h"
#include "gendra/Utils.h"
#include "net/DownloadProgressHook.h"
#include "net/DownloadToFile.h"
#include "net/WorkerResult.h"
#include "pellith/Log.h"
#include "tessaron/YvResourceMgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {
const char *const kLog = "FlashDownloader";

QString packageRoot() { return QDir::cleanPath(YvResourceMgr::productDataDir() + QStringLiteral("/flashpackage")); }

// Whether `folder` is below `root`, as written and once links are resolved
// (for the parts that exist).
bool isBelow(const QString &folder, const QString &root)
{
    // The added slash keeps a sibling such as "flashpackage2" from passing as part of
    // "flashpackage"; the root itself does not pass either.
    if (!QDir::cleanPath(folder).startsWith(root + QLatin1Char('/')))
        return false;
    const QString realRoot = QFileInfo(root).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realRoot.isEmpty() || realFolder.isEmpty())
        return true; // nothing there yet to lead elsewhere
    return realFolder.startsWith(realRoot + QLatin1Char('/'));
}
} // namespace

// Follows the transfer for the worker: reports the progress and stops the
// transfer once the downloader is cancelled.
class FlashProgress : public DownloadProgressHook
{
public:
    explicit FlashProgress(FlashDownloaderWorker *worker)
        : m_worker(worker)
    {
    }
    // Called during the transfer, on the worker's thread. The figures cover this transfer only, so
    // the size of the part already on disk is passed along with them.
    void progress(qint64 total, qint64 received) override
    {
        int percent = 0;
        int secondsLeft = 0;
        FlashDownloaderWorker::estimate(m_worker->m_nResumeOffset, total, received, m_worker->m_clock.elapsed(),
                                        &percent, &secondsLeft);
        emit m_worker->sgProgress(percent, secondsLeft);
    }
    bool shouldAbort() override { return m_worker->m_pCancel->load() || m_worker->m_pClosing->load(); }

private:
    FlashDownloaderWorker *m_worker;
};

FlashDownloader::FlashDownloader(const QString &url, const QString &subFolder, const QString &fileName, QObject *parent)
    : QObject(parent)
    , m_strUrl(url)
    , m_strFolder(QDir::cleanPath(YvResourceMgr::productDataDir() + QLatin1Char('/') + subFolder))
    , m_strFileName(fileName)
{
    // Decided before mkpath, so a refused target creates no folder. cleanPath has already resolved
    // "..", and a subfolder that climbs out of the package root fails the prefix test.
    m_bSafeTarget = FlashPackageCheck::isPlainFileName(m_strFileName) && isBelow(m_strFolder, packageRoot());
    if (m_bSafeTarget && !QFileInfo::exists(m_strFolder))
        QDir().mkpath(m_strFolder);
}

// Both flags are needed: the transfer heeds either one, but the check heeds only m_bClosing. quit
// takes effect once slDownload has returned, and wait keeps the flags alive until the worker has
// stopped using them.
FlashDownloader::~FlashDownloader()
{
    m_bCancel = true;
    m_bClosing = true;
    m_thread.quit();
    m_thread.wait();
}

QString FlashDownloader::packagePath() const { return m_strFolder + QLatin1Char('/') + m_strFileName; }

QString FlashDownloader::partialPath() const { return packagePath() + QStringLiteral(".temp"); }

bool FlashDownloader::hasSafeTarget() const
{
    // Checked again: the folder may have been replaced since construction.
    return m_bSafeTarget && isBelow(m_strFolder, packageRoot()) && QFileInfo(m_strFolder).isDir();
}

// The outcome arrives through sgFinished in each case. For a refused target it is emitted before
// this call returns, so listeners must be connected beforehand.
void FlashDownloader::start()
{
    m_bCancel = false;
    if (!hasSafeTarget()) {
        Log(kLog, 0, "refused package %s in %s", m_strFileName.toUtf8().constData(), m_strFolder.toUtf8().constData());
        emit sgFinished(WorkerResult::NotOpened);
        return;
    }
    // checkAndRename gives a file this name only after its check, so it is taken as finished and
    // not fetched again. The result follows 1.5 seconds after the 100 percent.
    if (QFileInfo::exists(packagePath())) {
        emit sgProgress(100, 0);
        QTimer::singleShot(1500, this, &FlashDownloader::onWaitForFinish);
        return;
    }
    // The folder is emptied only when there is no part to resume, since clearing it would delete
    // those bytes too.
    if (!QFileInfo::exists(partialPath())) {
        Log("FlashDownload", 0, "no flash file or update flash file");
        Utils::clearDir(m_strFolder);
    }
    m_pWorker = new FlashDownloaderWorker(m_strUrl, partialPath(), m_strFileName, &m_bCancel, &m_bClosing);
    // The worker has no parent, which moveToThread requires. Once moved, its slDownload runs on
    // m_thread when that starts, and it is deleted when the thread finishes.
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_pWorker, &FlashDownloaderWorker::slDownload);
    connect(&m_thread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    connect(m_pWorker, &FlashDownloaderWorker::sgProgress, this, &FlashDownloader::sgProgress);
    connect(m_pWorker, &FlashDownloaderWorker::sgFinished, this, &FlashDownloader::sgFinished);
    m_thread.start(QThread::InheritPriority);
}

// Only sets the flag; the result comes later through sgFinished. A package already being checked
// is still checked and renamed, and reports that outcome.
void FlashDownloader::cancel() { m_bCancel = true; }

void FlashDownloader::onWaitForFinish() { emit sgFinished(WorkerResult::Success); }

FlashDownloaderWorker::FlashDownloaderWorker(const QString &url, const QString &partialPath, const QString &fileName,
                                             const std::atomic_bool *cancel, const std::atomic_bool *closing)
    : m_strUrl(url)
    , m_strPartialPath(partialPath)
    , m_strFileName(fileName)
    , m_pCancel(cancel)
    , m_pClosing(closing)
{
}

// `total` and `received` exclude the resumed part. With 200 bytes on disk, 800 to come, 200
// received and 10,500 ms gone, the whole is 1000, the share rose from 20 to 40 percent in 10
// seconds, and the remaining 60 percent gives 30 seconds. In the first second the time left is 0.
void FlashDownloaderWorker::estimate(qint64 resumeOffset, qint64 total, qint64 received, qint64 elapsedMs, int *percent,
                                     int *secondsLeft)
{
    // In floating point throughout: the share gained in the elapsed whole
    // seconds gives the rate; nothing is estimated before any was gained.
    const double whole = double(resumeOffset) + double(total);
    const double p = whole > 0 ? (double(resumeOffset) + double(received)) / whole * 100.0 : 0.0;
    const double start = whole > 0 ? double(resumeOffset) / whole * 100.0 : 0.0;
    const double seconds = double(elapsedMs / 1000);
    *percent = int(p);
    *secondsLeft = p > start ? int(seconds * (100.0 - p) / (p - start)) : 0;
}

void FlashDownloaderWorker::slDownload()
{
    m_clock.start();
    int result = download(m_strUrl, m_strPartialPath);
    // 416 is HTTP's "range not satisfiable". The retry happens once and begins at offset 0,
    // because the part has been removed.
    if (result == 416 && !m_pCancel->load()) {
        // The part is as long as the package or longer (left before its
        // check or rename, or the package shrank): start the file again.
        Log(kLog, 0, "part not shorter than the package, starting again");
        QFile::remove(m_strPartialPath);
        result = download(m_strUrl, m_strPartialPath);
    }
    // Success is tested before the cancel flag, so a transfer that completed is checked even if a
    // cancel came late. Other results become Cancelled when the flag is set.
    if (result == WorkerResult::Success)
        result = checkAndRename();
    else if (m_pCancel->load())
        result = WorkerResult::Cancelled;
    emit sgFinished(result);
}

int FlashDownloaderWorker::download(const QString &url, const QString &partialPath)
{
    // Measured before the transfer starts to add to the file, because estimate needs the starting
    // size. A missing part has size 0.
    m_nResumeOffset = QFileInfo(partialPath).size();
    FlashProgress hook(this);
    return downloadToFile(url, partialPath, DownloadWriteMode::Resume, DownloadProfile::Package, &hook, kLog);
}

int FlashDownloaderWorker::checkAndRename()
{
    // The final name is passed separately because the file on disk still carries the ".temp"
    // ending.
    const int check = FlashPackageCheck::verify(m_strPartialPath, m_strFileName, [this] { return m_pClosing->load(); });
    if (check == FlashPackageCheck::Aborted)
        return WorkerResult::Cancelled; // the downloader is going; the part stays for the next attempt
    if (check != FlashPackageCheck::Match) {
        Log(kLog, 0, "md5 check failed %s", m_strFileName.toUtf8().constData());
        // A part that fails its check is deleted; otherwise the next attempt would resume from the
        // same bad bytes.
        QFile::remove(m_strPartialPath);
        return WorkerResult::CheckFailed;
    }
    // Cuts the five characters added by partialPath, so "x.zip.temp" becomes "x.zip"; the two must
    // change together.
    const QString finished = m_strPartialPath.left(m_strPartialPath.size() - int(qstrlen(".temp")));
    // QFile::rename does not overwrite, so an existing file of that name makes it fail. The part
    // is then kept, and the result is the same as for a failed check.
    if (!QFile::rename(m_strPartialPath, finished)) {
        Log(kLog, 0, "fail to rename %s", m_strPartialPath.toUtf8().constData());
        return WorkerResult::CheckFailed;
    }
    return WorkerResult::Success;
}
