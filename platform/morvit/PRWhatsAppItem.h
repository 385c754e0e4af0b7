#pragma once
#include "morvit/PRAbstractItem.h"
#include "morvit/PRWhatsappChat.h"

// A WhatsApp chat record. Columns: 0 subject, 1 number of messages, 2 date
// of the last message.
class PRWhatsAppItem : public PRAbstractItem
{
public:
    PRWhatsAppItem();
    ~PRWhatsAppItem() override;
    static PRWhatsAppItem *createItem();

    // The chat; never null for an item made by createItem.
    PRWhatsappChat *detailContent() const { return m_chat; }
    // Fills the columns from the chat.
    void updateValues();
    bool matchesText(const QString &text) const override;

private:
    PRWhatsappChat *m_chat;
};
