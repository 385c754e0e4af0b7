#pragma once
#include "vantor/AbService.h"
#include "vantor/AbWhatsAppChat.h"

// The WhatsApp chats kept on the phone.
class AbWhatsAppService : public AbService
{
public:
    using AbService::AbService;

    // The chats; with `withDeleted` also deleted chats and messages still in
    // WhatsApp's database.
    QList<AbWhatsAppChat> getChats(bool withDeleted = false) const;
};
