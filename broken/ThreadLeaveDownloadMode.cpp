/*
 * Runs one FlashSO::reboot call on its own thread and keeps its outcome in an atomic flag for
 * other threads.
 */
#include "broken/ThreadLeaveDownloadMode.h"

#include "brisel/FlashSO.h"

ThreadLeaveDownloadMode::ThreadLeaveDownloadMode(QObject *parent)
    : QThread(parent)
    , m_pFlash(new FlashSO(nullptr))
{
}

ThreadLeaveDownloadMode::~ThreadLeaveDownloadMode()
{
    wait();
    delete m_pFlash;
}

void ThreadLeaveDownloadMode::run()
{
    if (m_pFlash)
        m_bResult.store(FlashSO::reboot(10000, 0));
}
