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

    // Inserted records are written in batches; this writes what is still
    // held and answers how many inserted records could not be stored since
    // the last call (0: every insert that answered success is stored).
    int flushInserts();

protected:
    // The phone's data, null once the phone has gone.
    std::shared_ptr<VirtualPhone> phone() const;
    // The phone, when its companion app holds the permission
    // (PermissionType); null for a refused one, which reads as no records,
    // the way the app answers.
    std::shared_ptr<VirtualPhone> phoneWith(int permission) const;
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
