#pragma once
#include <memory>

class UniDevice;
class VirtualPhone;

// Common part of a phone's services: the phone they serve. A service of a
// phone that has gone answers like a failed call.
class AbService
{
public:
    explicit AbService(const UniDevice *device);
    virtual ~AbService();

protected:
    // The phone's data, null once the phone has gone.
    std::shared_ptr<VirtualPhone> phone() const;

private:
    const UniDevice *m_device;
};
