#include "vantor/AbService.h"

#include "vantor/UniDevice.h"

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
