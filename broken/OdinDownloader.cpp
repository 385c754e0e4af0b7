/*
 * Installs the flashing tool in stages. start() clears the tool folder and runs an
 * OdinDownloadWorker on m_thread, which removes an old archive, downloads a new one and reports
 * through a queued signal. slDownloadFinished then checks, unpacks and verifies on the
 * downloader's own thread, which is busy for that time. Cancelling goes through m_bCancel, which
 * the worker polls by pointer, so the downloader must outlive the worker's run.
 */
#include "broken/OdinDownloader.h"

#include "gendra/Utils.h"
#include "gendra/ZipArchive.h"
#include "net/DownloadProgressHook.h"
#include "net/DownloadToFile.h"
#include "net/WorkerResult.h"
#include "pellith/Log.h"
#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "win/PlatformNames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const char *const kLog = "OdinDownloader";

QString toolFile(const QString &windowsName)
{
    return OdinDownloader::toolDir() + QLatin1Char('/') + platformFileName(windowsName);
}

// No entry of the tool archive is near this size.
const qint64 kMaxEntryBytes = 256ll * 1024 * 1024;
} // namespace

// Reports the worker's percentage and stops the transfer once cancelled.
class OdinProgress : public DownloadProgressHook
{
public:
    explicit OdinProgress(OdinDownloadWorker *worker)
        : m_worker(worker)
    {
    }
    void progress(qint64 total, qint64 received) override
    {
        // Dividing as doubles keeps the fraction: 30 of 120 bytes gives 0.25 and so 25, where
        // integer division would give 0.
        emit m_worker->sgProgress(int(double(received) / double(total) * 100.0));
    }
    bool shouldAbort() override { return m_worker->m_pCancel->load(); }

private:
    OdinDownloadWorker *m_worker;
};

OdinDownloader::OdinDownloader(const QString &archiveName, const QString &url, QObject *parent)
    : QObject(parent)
    , m_strArchivePath(QDir::toNativeSeparators(YvResourceMgr::productDataDir() + QLatin1Char('/') + archiveName))
    , m_strUrl(url)
{
}

OdinDownloader::~OdinDownloader()
{
    // The flag comes first so that the transfer can stop early; quit() takes effect once the
    // worker's slot has returned. The archive is removed only after wait(), when the worker no
    // longer writes to it.
    m_bCancel = true;
    m_thread.quit();
    m_thread.wait();
    if (QFileInfo::exists(m_strArchivePath))
        QFile::remove(m_strArchivePath);
}

QString OdinDownloader::toolDir() { return YvResourceMgr::productDataDir() + QStringLiteral("/dino"); }

QString OdinDownloader::programPath() { return toolFile(QStringLiteral("dino.exe")); }

bool OdinDownloader::isInstalled()
{
    return QFileInfo::exists(programPath()) && QFileInfo::exists(toolFile(QStringLiteral("Odin3.ini")));
}

void OdinDownloader::removeToolDir()
{
    const QString folder = toolDir();
    if (!QFileInfo::exists(folder))
        return;
    // rmdir removes only an empty folder, so the contents go first.
    Utils::clearDir(folder);
    QDir().rmdir(folder);
}

void OdinDownloader::start()
{
    m_bCancel = false;
    if (isInstalled()) {
        // Emitted before start() returns, so receivers must be connected beforehand.
        emit sgFinished(WorkerResult::Success);
        return;
    }
    // Clears what an incomplete installation left, so that the later isInstalled() judges the new
    // files alone.
    removeToolDir();
    m_pWorker = new OdinDownloadWorker(m_strArchivePath, m_strUrl, &m_bCancel);
    // The worker has no parent, which moveToThread requires. From here its slot runs on m_thread,
    // and its deletion is tied to that thread's end.
    m_pWorker->moveToThread(&m_thread);
    connect(&m_thread, &QThread::started, m_pWorker, &OdinDownloadWorker::slDownload);
    connect(&m_thread, &QThread::finished, m_pWorker, &QObject::deleteLater);
    connect(m_pWorker, &OdinDownloadWorker::sgProgress, this, &OdinDownloader::sgProgress);
    connect(m_pWorker, &OdinDownloadWorker::sgFinished, this, &OdinDownloader::slDownloadFinished);
    m_thread.start(QThread::InheritPriority);
}

void OdinDownloader::cancel() { m_bCancel = true; }

bool OdinDownloader::isAcceptedArchive(const QString &archive)
{
    // A list such as "AB12, cd34;EF56" becomes ab12, cd34 and ef56; lower case matches what
    // toHex() yields below.
    const QStringList accepted = ProductParams::flashToolSha256().toLower().split(
        QRegularExpression(QStringLiteral("[,;\\s]+")), Qt::SkipEmptyParts);
    if (accepted.isEmpty())
        return false;
    QFile file(archive);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return false;
    return accepted.contains(QString::fromLatin1(hash.result().toHex()));
}

bool OdinDownloader::unpack(const QString &archive, const QString &folder)
{
    return ZipArchive::unpack(archive, folder, kMaxEntryBytes, kLog);
}

void OdinDownloader::slDownloadFinished(int result)
{
    // A failed or cancelled transfer skips this block and its result is passed on unchanged.
    if (result == WorkerResult::Success && !isInstalled()) {
        // The digest is checked before unpacking, so nothing from a refused archive reaches the
        // tool folder.
        if (!isAcceptedArchive(m_strArchivePath)) {
            Log(kLog, 0, "archive not accepted %s", m_strArchivePath.toUtf8().constData());
            result = WorkerResult::CheckFailed;
        } else if (!unpack(m_strArchivePath, toolDir())) {
            Log(kLog, 0, "fail to unpack %s", m_strArchivePath.toUtf8().constData());
            result = WorkerResult::CheckFailed;
        } else {
            // Adds the execute bits to the permissions the file already has; Unix-like systems do
            // not run a program without them.
            QFile::setPermissions(programPath(),
                                  QFile::permissions(programPath()) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
            if (!isInstalled())
                result = WorkerResult::CheckFailed;
        }
        // A half-unpacked folder could otherwise pass for an installed tool at the next start.
        if (result != WorkerResult::Success)
            removeToolDir();
    }
    emit sgFinished(result);
}

OdinDownloadWorker::OdinDownloadWorker(const QString &archivePath, const QString &url, const std::atomic_bool *cancel)
    : m_strArchivePath(archivePath)
    , m_strUrl(url)
    , m_pCancel(cancel)
{
}

void OdinDownloadWorker::slDownload()
{
    // The transfer opens its target in append mode, so bytes of an earlier archive would end up in
    // front of the new ones.
    if (QFileInfo::exists(m_strArchivePath))
        QFile::remove(m_strArchivePath);
    int result = download(m_strUrl, m_strArchivePath);
    // A cancel that arrives after a complete transfer does not undo the success; otherwise it
    // replaces whatever error code the abort produced.
    if (result == WorkerResult::Success)
        result = QFileInfo::exists(m_strArchivePath) ? WorkerResult::Success : WorkerResult::CheckFailed;
    else if (m_pCancel->load())
        result = WorkerResult::Cancelled;
    emit sgFinished(result);
}

int OdinDownloadWorker::download(const QString &url, const QString &archivePath)
{
    OdinProgress hook(this);
    return downloadToFile(url, archivePath, DownloadWriteMode::Append, DownloadProfile::Package, &hook, kLog);
}
