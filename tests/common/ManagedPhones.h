#pragma once
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"

#include <QCoreApplication>
#include <QEvent>

#include <memory>

// Virtual phones of a test function with DeviceManger started over them:
// made in init() (std::make_unique), reset in cleanup(). The manager is
// released before the phones' folders go.
class ManagedPhones
{
public:
    ManagedPhones()
        : m_phones(std::make_unique<VirtualPhoneFixture>())
    {
        DeviceManger::instance()->init();
    }
    ~ManagedPhones()
    {
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ManagedPhones(const ManagedPhones &) = delete;
    ManagedPhones &operator=(const ManagedPhones &) = delete;

    VirtualPhoneFixture *operator->() const { return m_phones.get(); }

private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;
};
