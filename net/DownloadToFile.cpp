#include "net/DownloadToFile.h"

#include "net/DownloadProgressHook.h"
#include "pellith/Log.h"

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <curl/curl.h>

#include <atomic>

namespace {

struct Limits
{
    std::atomic<long> connectMs;
    std::atomic<long> totalMs;
    // A transfer slower than lowSpeedBytes a second for lowSpeedSeconds
    // ends (0: no such limit).
    std::atomic<long> lowSpeedBytes;
    std::atomic<long> lowSpeedSeconds;
};

const long kPackageLowSpeedBytes = 4 * 1024;
const long kPackageLowSpeedSeconds = 30;
Limits g_document{{0}, {30 * 1000}, {0}, {0}};
Limits g_package{{10 * 1000}, {1800 * 1000}, {kPackageLowSpeedBytes}, {kPackageLowSpeedSeconds}};

Limits &limitsOf(DownloadProfile profile) { return profile == DownloadProfile::Package ? g_package : g_document; }

QMutex g_caMutex;
QString g_caBundle;

QString caBundle()
{
    QMutexLocker lock(&g_caMutex);
    return g_caBundle;
}

// Decides, at the first piece of a body, whether the body goes into the
// file: replace mode takes every body (the file is removed on failure
// anyway); the append modes take only 2xx bodies, resume mode only 206
// (appended) and 200 (the whole file anew).
struct WriteContext
{
    CURL *curl = nullptr;
    QFile *file = nullptr;
    DownloadWriteMode mode = DownloadWriteMode::Replace;
    qint64 resumeFrom = 0;
    qint64 maxBytes = 0; // 0: no cap
    qint64 written = 0;
    bool overCap = false;
    bool decided = false;
    bool take = false;
};

// True when a 206 answer starts where the part on disk ends (or does not
// say where it starts).
bool rangeStartsAt(CURL *curl, qint64 offset)
{
    curl_header *h = nullptr;
    if (curl_easy_header(curl, "Content-Range", 0, CURLH_HEADER, -1, &h) != CURLHE_OK || !h || !h->value)
        return true;
    QByteArray value = QByteArray(h->value).trimmed();
    if (value.startsWith("bytes"))
        value = value.mid(5).trimmed();
    const int dash = value.indexOf('-');
    bool ok = false;
    const qint64 start = value.left(dash).trimmed().toLongLong(&ok);
    return ok && start == offset;
}

size_t writeBody(char *data, size_t size, size_t count, void *userData)
{
    auto *ctx = static_cast<WriteContext *>(userData);
    if (!ctx->decided) {
        ctx->decided = true;
        long status = 0;
        curl_easy_getinfo(ctx->curl, CURLINFO_RESPONSE_CODE, &status);
        switch (ctx->mode) {
        case DownloadWriteMode::Replace: ctx->take = true; break;
        case DownloadWriteMode::Append: ctx->take = status >= 200 && status <= 299; break;
        case DownloadWriteMode::Resume:
            if (status == 206) {
                // A piece from elsewhere would corrupt the file: fail instead.
                if (!rangeStartsAt(ctx->curl, ctx->resumeFrom))
                    return 0;
                ctx->take = true;
            } else if (status == 200) {
                // The server sent the whole file: start it again.
                ctx->take = ctx->file->resize(0) && ctx->file->seek(0);
                if (!ctx->take)
                    return 0;
            }
            break;
        }
    }
    if (!ctx->take)
        return count; // swallowed: the status decides the result
    const qint64 bytes = qint64(size) * qint64(count);
    if (ctx->maxBytes > 0 && ctx->written + bytes > ctx->maxBytes) {
        ctx->overCap = true;
        return 0;
    }
    ctx->written += bytes;
    return curlWriteToDevice(data, size, count, ctx->file);
}

int progressCallback(void *userData, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto *hook = static_cast<DownloadProgressHook *>(userData);
    if (!hook)
        return 0;
    if (total > 0)
        hook->progress(qint64(total), qint64(received));
    return hook->shouldAbort() ? 1 : 0;
}

} // namespace

size_t curlWriteToDevice(char *data, size_t size, size_t count, void *device)
{
    auto *dev = static_cast<QIODevice *>(device);
    if (!dev || size == 0)
        return 0;
    const qint64 bytes = qint64(size) * qint64(count);
    qint64 done = 0;
    while (done < bytes) {
        const qint64 n = dev->write(data + done, bytes - done);
        if (n <= 0)
            break;
        done += n;
    }
    return size_t(done) / size;
}

bool isNetworkError(int result)
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_HTTP2:
    case CURLE_PARTIAL_FILE:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_HTTP2_STREAM: return true;
    default: return false;
    }
}

void setDownloadCaBundle(const QString &pemFile)
{
    QMutexLocker lock(&g_caMutex);
    g_caBundle = pemFile;
}

void setDownloadTimeouts(DownloadProfile profile, long connectMs, long totalMs)
{
    Limits &l = limitsOf(profile);
    l.connectMs = connectMs;
    l.totalMs = totalMs;
}

void resetDownloadTimeouts()
{
    setDownloadTimeouts(DownloadProfile::Document, 0, 30 * 1000);
    setDownloadTimeouts(DownloadProfile::Package, 10 * 1000, 1800 * 1000);
    setDownloadLowSpeed(DownloadProfile::Package, kPackageLowSpeedBytes, kPackageLowSpeedSeconds);
}

void setDownloadLowSpeed(DownloadProfile profile, long bytesPerSecond, long seconds)
{
    Limits &l = limitsOf(profile);
    l.lowSpeedBytes = bytesPerSecond;
    l.lowSpeedSeconds = seconds;
}

int downloadToFile(const QString &url, const QString &target, DownloadWriteMode mode, DownloadProfile profile,
                   DownloadProgressHook *hook, const char *logCategory, qint64 maxBytes)
{
    const char *category = logCategory ? logCategory : "Download";
    const bool package = profile == DownloadProfile::Package;
    const bool replace = mode == DownloadWriteMode::Replace;

    QFile file(target);
    const QIODevice::OpenMode openMode
        = replace ? (QIODevice::WriteOnly | QIODevice::Truncate) : (QIODevice::WriteOnly | QIODevice::Append);
    if (!file.open(openMode)) {
        Log(category, 0, "fail to open %s", target.toUtf8().constData());
        return -2;
    }
    const qint64 resumeFrom = mode == DownloadWriteMode::Resume ? file.size() : 0;

    CURL *curl = curl_easy_init();
    if (!curl) {
        file.close();
        if (replace)
            file.remove();
        return -3;
    }

    const QByteArray urlBytes = url.toUtf8();
    const QByteArray ca = QFile::encodeName(caBundle());
    const Limits &limits = limitsOf(profile);
    WriteContext ctx;
    ctx.curl = curl;
    ctx.file = &file;
    ctx.mode = mode;
    ctx.resumeFrom = resumeFrom;
    ctx.maxBytes = maxBytes > 0 ? maxBytes : (package ? 0 : DocumentCap::Default);

    curl_easy_setopt(curl, CURLOPT_URL, urlBytes.constData());
    // Addresses may come from downloaded lists: speak nothing but HTTP(S).
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (limits.connectMs > 0)
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(limits.connectMs));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(limits.totalMs));
    if (limits.lowSpeedBytes > 0 && limits.lowSpeedSeconds > 0) {
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, long(limits.lowSpeedBytes));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(limits.lowSpeedSeconds));
    }
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &ctx);
    // A body announced as larger than the cap is refused before it starts.
    if (ctx.maxBytes > 0)
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(ctx.maxBytes));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!ca.isEmpty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    if (hook) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, progressCallback);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, hook);
    }
    // The rest of the file from its current size on. Asked for as a range
    // rather than a resume offset, so that an answer without the range (an
    // error page, or the whole file) comes back with its own status and is
    // judged by writeBody instead of ending as a range error.
    const QByteArray range = QByteArray::number(resumeFrom) + '-';
    if (mode == DownloadWriteMode::Resume && resumeFrom > 0)
        curl_easy_setopt(curl, CURLOPT_RANGE, range.constData());

    if (package)
        Log(category, 0, "start");

    int result = 0;
    long status = 0;
    CURLcode rc = curl_easy_perform(curl);
    if (ctx.overCap)
        rc = CURLE_FILESIZE_EXCEEDED;
    if (rc == CURLE_FILESIZE_EXCEEDED)
        Log(category, 0, "body larger than %lld bytes, refused", (long long)ctx.maxBytes);
    if (rc != CURLE_OK) {
        result = int(rc);
        if (package)
            Log(category, 0, "perform fail %d", result);
        else
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    } else {
        const CURLcode info = curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        if (info != CURLE_OK) {
            result = int(info);
            status = 0;
            if (package)
                Log(category, 0, "getinfo fail %d", result);
        } else {
            if (package)
                Log(category, 0, "HTTP %d", int(status));
            result = (status >= 200 && status <= 299) ? 0 : int(status);
        }
    }
    if (!package)
        Log(category, 0, "finish download %d", int(status));

    curl_easy_cleanup(curl);
    if (!file.flush() && result == 0)
        result = int(CURLE_WRITE_ERROR);
    file.close();
    if (replace && result != 0)
        file.remove();
    return result;
}
