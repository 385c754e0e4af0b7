/*
 * Serves messages, conversations and the default SMS app from the phone's data. Reading messages
 * asks for permission 2; inserts and the default app do not. getMessages() hands out pointers into
 * m_records, so a second call ends the pointers of the first. Inserts are batched, and
 * flushInserts() tells how many could not be stored.
 */
#include "vantor/AbSmsService.h"

#include "vantor/VirtualPhone.h"

#include <QJsonObject>
#include <QMutexLocker>

AbSmsService::~AbSmsService() = default;

QList<ARawMessage *> AbSmsService::getMessages()
{
    QList<ARawMessage *> list;
    const auto p = phoneWith(2);
    QMutexLocker lock(&m_mutex);
    // Cleared before the phone is checked, so a refused call also ends the earlier pointers.
    m_records.clear();
    if (!p)
        return list;
    m_records = p->rawMessages(false);
    list.reserve(m_records.size());
    // Pointers are taken once the list is complete, since a later change to it could move the
    // records.
    for (ARawMessage &m : m_records)
        list << &m;
    return list;
}

int AbSmsService::messageCount() const
{
    const auto p = phoneWith(2);
    return p ? p->messageCount(false) : -1;
}

QList<AbMsgSession> AbSmsService::getSessions(bool withDeleted) const
{
    const auto p = phoneWith(2);
    return p ? afterRead(p->messageSessions(withDeleted)) : QList<AbMsgSession>();
}

QString AbSmsService::getDefaultSmsApp() const
{
    const auto p = phone();
    return p ? p->description().value("defaultSmsApp").toString() : QString();
}

qint64 AbSmsService::setDefaultSmsApp(const QString &package)
{
    const auto p = phone();
    if (!p)
        return -1;
    // "defaultSmsAppAnswer(s)" let a phone refuse (any value but 0 and -2)
    // or ask its user first (-2); the switch is made for 0 and -2.
    const qint64 answer = p->nextDefaultSmsAppAnswer();
    if (answer != 0 && answer != -2)
        return answer;
    QJsonObject change;
    change["defaultSmsApp"] = package;
    if (!p->updateDescription(change))
        return -1;
    return answer;
}

qint64 AbSmsService::insertMessage(const ARawMessage *message)
{
    const auto p = phone();
    if (!p || !message)
        return -1;
    return p->insertMessage(*message);
}
