/*
 * Saves device records as JSON files and posts them from one background thread, removing a file
 * once the server accepts it. reportInfo() finishes the file before queueing it, so a failed
 * upload leaves it on disk, where a later reportStartup() with a matching pattern can queue it
 * again. All uploads share one ReportUploader, whose mutex guards the queue, the set of pending
 * files and the busy and stop flags.
 */
#include "miravon/DeviceReport.h"

#include "pellith/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QSet>
#include <QSysInfo>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <curl/curl.h>
#include <deque>
#include <mutex>
#include <thread>

namespace {

struct UploadJob
{
    QString url;
    QString file;
};

// libcurl treats any count other than the full one as a write error, so the whole block is
// reported as taken.
size_t discardBody(char *, size_t size, size_t count, void *) { return size * count; }

class ReportUploader
{
public:
    // Jobs still queued are dropped, but their files stay on disk. The thread is joined before the
    // members it uses are destroyed.
    ~ReportUploader()
    {
        {
            // Set under the lock, so the worker cannot miss the wake-up between testing its
            // condition and going to sleep.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        // Separate from `m_stop` and atomic, because the transfer callback reads it without the
        // mutex.
        m_stopTransfer.store(true);
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void enqueue(const UploadJob &job)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A file stays in `m_queued` until its upload has ended, so the same path is ignored
            // both while waiting and while being sent.
            if (m_stop || m_queued.contains(job.file))
                return;
            m_queued.insert(job.file);
            m_jobs.push_back(job);
            // The thread starts with the first job; it then waits for the mutex held here.
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    bool waitIdle(int msecs)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The job being sent has already left `m_jobs`, so an empty queue alone does not mean
        // idle. False means the time ran out.
        return m_idle.wait_for(lock, std::chrono::milliseconds(msecs), [this] { return m_jobs.empty() && !m_busy; });
    }

private:
    void run()
    {
        for (;;) {
            UploadJob job;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stop || !m_jobs.empty(); });
                if (m_stop)
                    return;
                job = m_jobs.front();
                m_jobs.pop_front();
                // Set under the same lock that takes the job, so waitIdle() cannot see an empty
                // queue while a job is in hand.
                m_busy = true;
            }
            // Runs without the lock, so enqueue() does not have to wait for the network.
            upload(job);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                // Forgotten after success and failure alike, so a file that was kept can be queued
                // again; this loop does not retry it itself.
                m_queued.remove(job.file);
                m_busy = false;
            }
            m_idle.notify_all();
        }
    }

    static int onProgress(void *self, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
    {
        // A non-zero answer makes libcurl abort, so the destructor need not wait for the
        // transfer's full timeout.
        return static_cast<ReportUploader *>(self)->m_stopTransfer.load() ? 1 : 0;
    }

    void upload(const UploadJob &job)
    {
        QFile f(job.file);
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray body = f.readAll();
        f.close();
        CURL *curl = curl_easy_init();
        if (!curl)
            return;
        const QByteArray url = job.url.toUtf8();
        curl_slist *headers = curl_slist_append(nullptr, "Content-Type: application/json");
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // libcurl keeps only the pointer, so `body` must live until the transfer is over. The size
        // is given separately, so the length is not taken from a closing zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discardBody);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 60L);
        // Keeps libcurl from using signals for its timeouts, which is needed off the main thread.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        // Progress reporting is off by default, and without this line onProgress() would never be
        // called.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &ReportUploader::onProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        const CURLcode rc = curl_easy_perform(curl);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        const QByteArray name = QFileInfo(job.file).fileName().toUtf8();
        // CURLE_OK only means that an answer came: a 404 or 500 gives it too, so the status
        // decides. Without an answer the status stays 0 and the file is kept.
        if (rc == CURLE_OK && status >= 200 && status < 300) {
            QFile::remove(job.file);
            Log("DeviceReport", 0, "report %s sent", name.constData());
        } else {
            Log("DeviceReport", 1, "report %s not sent (%d, HTTP %ld); kept", name.constData(), int(rc), status);
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<UploadJob> m_jobs;
    QSet<QString> m_queued;
    std::thread m_thread;
    std::atomic<bool> m_stopTransfer{false};
    bool m_busy = false;
    bool m_stop = false;
};

ReportUploader &uploader()
{
    // Created on first use and destroyed at program exit, which stops and joins the thread.
    static ReportUploader u;
    return u;
}

std::atomic<bool> g_initialized{false};

// True when `name` is a plain file name (no folder part).
bool isPlainFileName(const QString &name)
{
    // Refusing separators and dot names keeps the report directly inside its folder.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}
} // namespace

bool reportInitialize(const QString &curlLibrary)
{
    Q_UNUSED(curlLibrary);
    g_initialized.store(true);
    return true;
}

void reportStartup(const QString &url, const QString &folder, const QString &pattern)
{
    if (url.trimmed().isEmpty())
        return;
    const QDir dir(folder);
    // Sorted by name, and the queue is first in, first out, so the files are sent in that order.
    for (const QString &name : dir.entryList({pattern}, QDir::Files, QDir::Name))
        uploader().enqueue({url, dir.filePath(name)});
}

bool reportInfo(const QString &url, const QString &folder, const QString &fileName,
                const QMap<QString, QString> &record)
{
    if (!isPlainFileName(fileName))
        return false;
    QDir().mkpath(folder);
    QJsonObject o;
    for (auto it = record.constBegin(); it != record.constEnd(); ++it)
        o.insert(it.key(), it.value());
    const QString path = QDir(folder).filePath(fileName);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QJsonDocument(o).toJson(QJsonDocument::Compact));
    // The file must be complete before it is queued, as the worker may open it at once.
    if (!f.commit())
        return false;
    if (!url.trimmed().isEmpty())
        uploader().enqueue({url, path});
    // True means the record was saved, not that it was sent.
    return true;
}

QString reportBuildOSName()
{
    // One arg() call with all the texts fills the places in a single pass, so a percent sign in a
    // system name is not taken for a place.
    return QStringLiteral("%1 %2 (%3)")
        .arg(QSysInfo::prettyProductName(), QSysInfo::kernelVersion(), QSysInfo::currentCpuArchitecture());
}

// With nothing ever queued this returns true at once.
bool reportWaitForUploads(int msecs) { return uploader().waitIdle(msecs); }
