#pragma once
#include <QString>
#include <QtGlobal>
#include <atomic>

// What state() answers.
namespace ProgressState {
enum : int { Running = 0, Paused = 1, Cancelled = 2 };
} // namespace ProgressState

// The error codes a library records on its callback (errorCode): the phone's
// connection was lost, the disk ran short of space, an export wrote only
// some of its items.
namespace ProgressError {
enum : int { PhoneLost = 1, DiskFull = 3, SomeFailed = 4 };
} // namespace ProgressError

// The progress interface through which the collection, backup and export
// libraries report their work to the worker that runs them and learn of
// pause and cancel requests. The first five operations are the worker's;
// the error level and code are the library's own record of how the work
// ended (ProgressError).
class CProgressCallback
{
public:
    virtual ~CProgressCallback() = default;

    // A ProgressState.
    virtual int state() = 0;
    virtual void setTotal(int total) = 0;
    virtual int total() = 0;
    // Adds `step`; false once the work is cancelled.
    virtual bool addProgress(double step) = 0;
    virtual bool finish() = 0;

    int errorLevel() const { return m_errorLevel.load(); }
    int errorCode() const { return m_errorCode.load(); }
    void setErrorLevel(int level, int code)
    {
        m_errorLevel.store(level);
        m_errorCode.store(code);
    }
    void setErrorCode(int code) { m_errorCode.store(code); }
    // The library asks its worker to hold still for `seconds` (a phone
    // that needs a moment); the worker sleeps that long. Nothing by default.
    virtual void blockSelf(int seconds) { Q_UNUSED(seconds); }

private:
    std::atomic<int> m_errorLevel{0};
    std::atomic<int> m_errorCode{0};
};

// Asked by the libraries before they write: whether `path` has room for
// `size` more bytes.
class DiskSizeChecker
{
public:
    virtual ~DiskSizeChecker() = default;
    virtual bool checkDiskSize(const QString &path, quint64 size) = 0;
};
