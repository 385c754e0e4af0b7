#pragma once
#include "vantor/AbService.h"
#include "vantor/ContactItem.h"

// The phone's contact store.
class AbContactService : public AbService
{
public:
    using AbService::AbService;

    // The contacts; with `withDeleted` also the deleted rows still in the store.
    QList<ContactItem> getContacts(bool withDeleted = false) const;
    // Adds a contact; its new id, -1 when refused.
    qint64 insertContact(const ContactItem &contact);
};
