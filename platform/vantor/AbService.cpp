#include "vantor/AbService.h"

#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <QThread>

AbService::AbService(const UniDevice *device)
    : m_device(device)
{
}

AbService::~AbService() = default;

std::shared_ptr<VirtualPhone> AbService::phone() const
{
    if (!m_device || !m_device->servicesUp())
        return nullptr;
    return m_device->virtualPhone();
}

std::shared_ptr<VirtualPhone> AbService::phoneWith(int permission) const
{
    if (m_device && !m_device->isPermissionGranted(permission))
        return nullptr;
    return phone();
}

void AbService::waitForRecords(int records) const
{
    const auto p = phone();
    const int delay = p ? p->readDelayMs() : 0;
    if (delay > 0 && records > 0)
        QThread::msleep(ulong(delay) * ulong(records));
}

int AbService::flushInserts()
{
    // What the phone took before it went is flushed all the same.
    const auto p = m_device ? m_device->virtualPhone() : nullptr;
    return p ? p->flushInserts() : 0;
}
