/*
 * Holds a chat's subject, kind and messages. Messages stay in the order of the addMessage calls,
 * so the caller provides the chat order.
 */
#pragma once
#include "morvit/PRWhatsappMsg.h"

#include <QList>
#include <QString>

// One WhatsApp chat with its messages in chat order.
class PRWhatsappChat
{
public:
    enum ChatType { Single = 0, Group = 1, Broadcast = 2 };

    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    QString subject() const { return m_subject; }
    void setSubject(const QString &subject) { m_subject = subject; }
    // Refers to the chat's own list, so a later addMessage shows in it.
    const QList<PRWhatsappMsg> &messages() const { return m_messages; }
    void addMessage(const PRWhatsappMsg &msg) { m_messages.append(msg); }
    int deletedCount() const;

private:
    QString m_subject;
    QList<PRWhatsappMsg> m_messages;
    int m_type = Single;
};
