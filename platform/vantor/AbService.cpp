#include "vantor/AbService.h"

#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <QThread>

AbService::AbService(const UniDevice *device)
    : m_device(device)
{
}

AbService::~AbService() = default;

PhoneCall::PhoneCall(const UniDevice *device)
    : m_phone(device ? device->virtualPhone() : nullptr)
    , m_call(m_phone.get())
{
    // Asked inside the call: the presence check reads the description the
    // rest of the request uses.
    if (device && !device->servicesUp())
        m_phone.reset();
}

PhoneCall AbService::phone() const { return PhoneCall(m_device); }

PhoneCall AbService::phoneWith(int permission) const
{
    if (m_device && !m_device->isPermissionGranted(permission))
        return PhoneCall(nullptr);
    return phone();
}

void AbService::waitForRecords(int records) const
{
    // Inside a request this reads what the request already read.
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

int AbService::placeRestoredFile(VirtualPhone::IncomingFile *file)
{
    const auto p = phone();
    return p && file && !p->placeIncoming(file).isEmpty() ? 0 : -1;
}
