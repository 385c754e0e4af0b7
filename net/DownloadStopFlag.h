#pragma once
#include "net/DownloadProgressHook.h"

#include <atomic>

// A progress hook that follows nothing and aborts the transfer once its
// flag is set (from any thread): how an updater's download is ended early
// at shut-down.
class DownloadStopFlag : public DownloadProgressHook
{
public:
    void progress(qint64, qint64) override { }
    bool shouldAbort() override { return m_stop.load(); }
    void set() { m_stop = true; }
    bool isSet() const { return m_stop.load(); }

private:
    std::atomic<bool> m_stop{false};
};
