/*
 * Lists the phone's WhatsApp chats, waiting the read delay per chat, not per message.
 */
#include "vantor/AbWhatsAppService.h"

#include "vantor/VirtualPhone.h"

QList<AbWhatsAppChat> AbWhatsAppService::getChats(bool withDeleted) const
{
    const auto p = phone();
    return p ? afterRead(p->whatsAppChats(withDeleted)) : QList<AbWhatsAppChat>();
}
