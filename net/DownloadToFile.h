#pragma once
#include <QString>
#include <QtGlobal>

#include <cstddef>

class DownloadProgressHook;
class QIODevice;

// How the target file is written.
enum class DownloadWriteMode {
    Replace, // truncated first; removed again after any failure
    Append,  // appended to; kept after a failure
    Resume,  // appended to, asking for the body from the file's size on
};

// Time limits of a transfer.
enum class DownloadProfile {
    Document, // 30 s for the whole transfer
    Package,  // 10 s to connect, 1800 s for the whole transfer, ends below
              // 4 KB/s for 30 s
};

// Largest bodies of the documents the updaters fetch, in bytes. A document
// that grows beyond its cap is no document of ours: the transfer stops.
namespace DocumentCap {
constexpr qint64 Md5 = 4 * 1024;                    // "<database address>.md5"
constexpr qint64 RootSuggest = 4 * 1024 * 1024;     // "root.suggest"
constexpr qint64 FlashDatabase = 16 * 1024 * 1024;  // "flash.xml"
constexpr qint64 DeviceDatabase = 64 * 1024 * 1024; // "device.sqlite"
// A document download that names no cap of its own.
constexpr qint64 Default = DeviceDatabase;
} // namespace DocumentCap

// One HTTP(S) GET of `url` into `target`, synchronously on the calling
// thread. Only http and https are spoken, redirects are not followed and
// TLS peer and host are always verified.
// `maxBytes` caps the body (0: the document profile's DocumentCap::Default,
// packages uncapped); a longer body ends the transfer with 63.
// Returns 0 on success, -2 when the target cannot be opened, -3 when no
// transfer handle can be made, a libcurl error code (42: aborted by the
// hook, 28: time-out, 63: over the cap) or the HTTP status when it is not
// 2xx.
// In the append and resume modes the body of a non-2xx answer is never
// written; in resume mode a 206 answer is appended and a 200 answer (the
// whole body) replaces the file's content.
int downloadToFile(const QString &url, const QString &target, DownloadWriteMode mode, DownloadProfile profile,
                   DownloadProgressHook *hook, const char *logCategory, qint64 maxBytes = 0);

// Whether a result of downloadToFile says that the server could not be
// reached or the connection broke (name resolution, connect, TLS handshake,
// time-out, a transfer cut short), as opposed to an answer of the server or
// a local failure.
bool isNetworkError(int result);

// libcurl write callback: writes size * count bytes into the QIODevice
// `device` and returns the bytes taken divided by size (0 for no device).
size_t curlWriteToDevice(char *data, size_t size, size_t count, void *device);

// Trust the CA certificates of this PEM file in addition to the system's
// (empty: the system's only). Verification itself cannot be switched off.
void setDownloadCaBundle(const QString &pemFile);

// Shorter limits for a profile, in milliseconds (0 for connect: no separate
// limit). Meant for tests; resetDownloadTimeouts() restores the defaults.
void setDownloadTimeouts(DownloadProfile profile, long connectMs, long totalMs);
void resetDownloadTimeouts();
// The low-speed limit of a profile (0: none); meant for tests, reset by
// resetDownloadTimeouts().
void setDownloadLowSpeed(DownloadProfile profile, long bytesPerSecond, long seconds);
