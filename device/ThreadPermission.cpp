#include "device/ThreadPermission.h"

#include "pellith/Log.h"
#include "tambrel/AdDevice.h"

#include <atomic>

namespace {
const char kLog[] = "ThreadPermission";
const int kSliceMs = 50;
std::atomic<int> g_waitMs{3000};
} // namespace

void ThreadPermission::setWaitMs(int milliseconds) { g_waitMs = qMax(0, milliseconds); }

ThreadPermission::ThreadPermission(QObject *parent)
    : QThread(parent)
{
}

ThreadPermission::~ThreadPermission() { stop(); }

void ThreadPermission::restart(UniDevice *device, bool wait, bool notify)
{
    if (!device)
        return;
    stop();
    m_pDevice = device;
    m_bWait = wait;
    m_bNotify = notify;
    m_bStop = false;
    start(QThread::InheritPriority);
}

void ThreadPermission::stop()
{
    if (isRunning()) {
        m_bStop = true;
        QThread::wait();
    }
}

void ThreadPermission::run()
{
    if (!m_pDevice)
        return;
    // Phone objects stay valid until the device centre is released, which
    // happens only after this thread has been stopped.
    auto *device = dynamic_cast<AdDevice *>(m_pDevice);
    if (!device)
        return;
    Log(kLog, 1, "Get High Permission");
    if (m_bWait) {
        // The pause ends early when the pass is stopped.
        const int waitMs = g_waitMs.load();
        for (int slept = 0; slept < waitMs && !m_bStop.load(); slept += kSliceMs)
            QThread::msleep(ulong(qMin(kSliceMs, waitMs - slept)));
    }
    if (m_bStop.load())
        return;
    if (m_bNotify)
        emit showPermissionDlg();
    QString output;
    QString error;
    const int code = device->execLinuxCmd(QStringList{QStringLiteral("id")}, output, error);
    Log(kLog, 1, "Permission result:%d Output:%s ErrorInfo:%s", code, output.toUtf8().constData(),
        error.toUtf8().constData());
    if (m_bStop.load())
        return;
    emit permissionResult(code, output, error);
}
