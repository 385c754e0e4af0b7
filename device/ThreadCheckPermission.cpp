#include "device/ThreadCheckPermission.h"

#include "device/DeviceManger.h"

ThreadCheckPermission::ThreadCheckPermission(QObject *parent)
    : QThread(parent)
{
}

ThreadCheckPermission::~ThreadCheckPermission()
{
    // The device pool answers on its own; a check is never cut short.
    wait();
}

void ThreadCheckPermission::setDevice(UniDevice *device, const QList<int> &types)
{
    m_pDevice = device;
    m_lstTypes = types;
}

void ThreadCheckPermission::run()
{
    if (!m_pDevice || m_lstTypes.isEmpty())
        return;
    // The manager exists: the GUI thread created it before any check.
    m_mapResult = DeviceManger::instance()->queryPermissions(m_pDevice, m_lstTypes);
}
