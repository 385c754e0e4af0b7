/*
 * Passes contact reads and inserts to the phone; without one, reads give an empty list and inserts
 * -1.
 */
#include "vantor/AbContactService.h"

#include "vantor/VirtualPhone.h"

QList<ContactItem> AbContactService::getContacts(bool withDeleted) const
{
    const auto p = phoneWith(0);
    return p ? afterRead(p->contacts(withDeleted)) : QList<ContactItem>();
}

qint64 AbContactService::insertContact(const ContactItem &contact)
{
    const auto p = phone();
    return p ? p->insertContact(contact) : -1;
}
