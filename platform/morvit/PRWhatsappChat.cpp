/*
 * Counts a chat's deleted messages afresh on each call.
 */
#include "morvit/PRWhatsappChat.h"

int PRWhatsappChat::deletedCount() const
{
    int n = 0;
    for (const PRWhatsappMsg &m : m_messages)
        n += m.deleted() ? 1 : 0;
    return n;
}
