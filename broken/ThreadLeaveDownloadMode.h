#pragma once
#include <QThread>

#include <atomic>

class FlashSO;

// Restarts the phone in download mode into its normal state through the
// flashing library (FlashSO::reboot) on a thread of its own. result() is
// read after finished(). Created and released on the GUI thread; deleting
// it waits for a run still going.
class ThreadLeaveDownloadMode : public QThread
{
public:
    explicit ThreadLeaveDownloadMode(QObject *parent = nullptr);
    ~ThreadLeaveDownloadMode() override;

    // Whether the phone was restarted out of download mode.
    bool result() const { return m_bResult.load(); }

protected:
    void run() override;

private:
    FlashSO *m_pFlash;
    std::atomic<bool> m_bResult{false};
};
