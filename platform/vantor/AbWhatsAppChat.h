#pragma once
#include "vantor/AbWhatsAppMessage.h"

#include <QList>
#include <QStringList>

// One WhatsApp chat: a conversation with one person or a group.
struct AbWhatsAppChat
{
    enum Type { Single = 0, Group = 1, Broadcast = 2 };

    qint64 id = 0;
    QString jid;     // the chat's WhatsApp id
    QString subject; // contact name or group subject
    qint32 type = Single;
    QStringList members;
    QList<AbWhatsAppMessage> messages; // in chat order
    bool deleted = false;              // the whole chat was deleted
};
