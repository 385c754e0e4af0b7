#pragma once
#include <QtGlobal>

// What a caller of downloadToFile hands in to follow a transfer and to stop
// it. Both functions are called on the downloading thread.
class DownloadProgressHook
{
public:
    virtual ~DownloadProgressHook() = default;
    // Bytes expected and received in this transfer (a resumed transfer does
    // not count the part already on disk). Only called once the total is known.
    virtual void progress(qint64 total, qint64 received) = 0;
    // Asked on every progress call, also before the total is known.
    virtual bool shouldAbort() = 0;
};
