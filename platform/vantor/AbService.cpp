#include "vantor/AbService.h"

#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

AbService::AbService(const UniDevice *device)
    : m_device(device)
{
}

AbService::~AbService() = default;

std::shared_ptr<VirtualPhone> AbService::phone() const
{
    if (!m_device || !m_device->isAttached())
        return nullptr;
    return m_device->virtualPhone();
}

int AbService::flushInserts()
{
    // What the phone took before it went is flushed all the same.
    const auto p = m_device ? m_device->virtualPhone() : nullptr;
    return p ? p->flushInserts() : 0;
}
