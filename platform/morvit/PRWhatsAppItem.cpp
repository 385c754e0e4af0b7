/*
 * Owns one chat and derives the record's columns from it. The columns do not follow the chat by
 * themselves, so updateValues has to run after messages are added; matchesText also searches the
 * chat directly.
 */
#include "morvit/PRWhatsAppItem.h"

PRWhatsAppItem::PRWhatsAppItem()
    : m_chat(new PRWhatsappChat)
{
}

PRWhatsAppItem::~PRWhatsAppItem() { delete m_chat; }

PRWhatsAppItem *PRWhatsAppItem::createItem() { return new PRWhatsAppItem; }

void PRWhatsAppItem::updateValues()
{
    const QList<PRWhatsappMsg> &msgs = m_chat->messages();
    setValue(m_chat->subject(), 0);
    setSortValue(m_chat->subject(), 0);
    setValue(QString::number(msgs.size()), 1);
    // Kept as a number: as text, "10" would sort before "9".
    setSortValue(msgs.size(), 1);
    // The latest date is searched for, whatever order the messages have.
    QDateTime last;
    for (const PRWhatsappMsg &m : msgs)
        if (!last.isValid() || m.msgDate() > last)
            last = m.msgDate();
    setValue(last.isValid() ? last.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString(), 2);
    setSortValue(last.isValid() ? QVariant(last) : QVariant(), 2);
    setFlag(m_chat->deletedCount() > 0, FlagDeleted);
}

bool PRWhatsAppItem::matchesText(const QString &text) const
{
    if (PRAbstractItem::matchesText(text))
        return true;
    for (const PRWhatsappMsg &m : m_chat->messages())
        if (m.content().contains(text, Qt::CaseInsensitive) || m.member().contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}
