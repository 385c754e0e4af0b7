#pragma once
#include "vantor/VirtualPhone.h"

#include <cstddef>
#include <memory>

class UniDevice;

// The phone a service request works on, null when the phone has gone. It
// holds the request's call (VirtualPhone::Call) open while it lives, so the
// request reads the phone's description once. Made and used inside one
// request; never kept or moved.
class PhoneCall
{
public:
    explicit PhoneCall(const UniDevice *device);
    PhoneCall(const PhoneCall &) = delete;
    PhoneCall &operator=(const PhoneCall &) = delete;

    explicit operator bool() const { return bool(m_phone); }
    bool operator==(std::nullptr_t) const { return !m_phone; }
    bool operator!=(std::nullptr_t) const { return bool(m_phone); }
    VirtualPhone *operator->() const { return m_phone.get(); }
    VirtualPhone *get() const { return m_phone.get(); }

private:
    std::shared_ptr<VirtualPhone> m_phone;
    VirtualPhone::Call m_call;
};

// Common part of a phone's services: the phone they serve. A service of a
// phone that has gone answers like a failed call.
class AbService
{
public:
    explicit AbService(const UniDevice *device);
    virtual ~AbService();

    // Inserted records are written in batches; this writes what is still
    // held and answers how many inserted records could not be stored since
    // the last call (0: every insert that answered success is stored).
    int flushInserts();
    // Names a restored file once its bytes are in (see
    // AbPhotoService::openRestoredPhoto): 0 when it is on the phone, -1 when
    // the phone has gone or the file could not be named.
    int placeRestoredFile(VirtualPhone::IncomingFile *file);

protected:
    // The phone's data, null once the phone has gone.
    PhoneCall phone() const;
    // The phone, when its companion app holds the permission
    // (PermissionType); null for a refused one, which reads as no records,
    // the way the app answers.
    PhoneCall phoneWith(int permission) const;
    // A slow phone ("readDelayMs" of its description) takes that long for
    // each record read or file pulled.
    void waitForRecords(int records) const;
    template<class List> List afterRead(List list) const
    {
        waitForRecords(int(list.size()));
        return list;
    }

private:
    const UniDevice *m_device;
};
