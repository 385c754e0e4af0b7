/*
 * Turns a contact's detail record into the columns, groups, size and deleted flag that lists work
 * with. The detail record is filled in first through detailContent; updateValues then derives the
 * rest and has to run again after later changes. Group names are also gathered in one list shared
 * by all contacts.
 */
#include "morvit/PRContactItem.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>

namespace {

// Guards g_groups, which all contact records share.
QMutex g_groupLock;
QSet<QString> g_groups;

} // namespace

PRContactItem *PRContactItem::createItem() { return new PRContactItem; }

QString PRContactItem::contactName() const
{
    const ContactItem &c = m_contact;
    if (!c.displayName.trimmed().isEmpty())
        return c.displayName.trimmed();
    QStringList parts;
    // Blank parts are left out so that no double spaces arise: "Dr.", "Ann", " " and "Lee" give
    // "Dr. Ann Lee".
    for (const QString &p : {c.prefix, c.firstName, c.middleName, c.lastName, c.suffix})
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    if (!parts.isEmpty())
        return parts.join(QLatin1Char(' '));
    if (!c.nickName.trimmed().isEmpty())
        return c.nickName.trimmed();
    return c.company.trimmed();
}

QString PRContactItem::readProperty(int property) const
{
    switch (property) {
    case 0: return contactName();
    case 1:
        for (const ContactSimpleProperty &p : m_contact.phones)
            if (!p.value.isEmpty())
                return p.value;
        return QString();
    case 2:
        for (const ContactSimpleProperty &p : m_contact.emails)
            if (!p.value.isEmpty())
                return p.value;
        return QString();
    default: return QString();
    }
}

QStringList PRContactItem::buildGroupInfo() const
{
    // Names are compared with their case, so "Work" and "work" both stay; the sort below ignores
    // case and puts them side by side.
    QSet<QString> seen;
    QStringList groups;
    for (const QString &g : m_contact.groups) {
        const QString name = g.trimmed();
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            groups << name;
        }
    }
    groups.sort(Qt::CaseInsensitive);
    // Although the method is const, it adds to the shared list; the lock is taken only once the
    // record's own groups are ready.
    QMutexLocker lock(&g_groupLock);
    for (const QString &g : groups)
        g_groups.insert(g);
    return groups;
}

void PRContactItem::resetGropItems()
{
    QMutexLocker lock(&g_groupLock);
    g_groups.clear();
}

QStringList PRContactItem::knownGroups()
{
    QMutexLocker lock(&g_groupLock);
    QStringList list = g_groups.values();
    list.sort(Qt::CaseInsensitive);
    return list;
}

void PRContactItem::updateValues()
{
    const QString name = contactName();
    setValue(name, 0);
    setSortValue(name, 0);
    setValue(readProperty(1), 1);
    setValue(readProperty(2), 2);
    setGroupInfo(buildGroupInfo());
    setFlag(m_contact.deleted, FlagDeleted);
    // An estimate, not a stored size: a seven-letter name, no photo, two phones and one e-mail
    // give 14 + 0 + 64 * 3 = 206.
    setSize(
        qint64(name.size() * 2 + m_contact.photo.size() + 64 * (m_contact.phones.size() + m_contact.emails.size())));
}

bool PRContactItem::matchesText(const QString &text) const
{
    if (PRAbstractItem::matchesText(text))
        return true;
    // The columns hold only the first phone number and e-mail, so the others are searched in the
    // detail record.
    for (const auto *list : {&m_contact.phones, &m_contact.emails})
        for (const ContactSimpleProperty &p : *list)
            if (p.value.contains(text, Qt::CaseInsensitive))
                return true;
    return m_contact.company.contains(text, Qt::CaseInsensitive) || m_contact.notes.contains(text, Qt::CaseInsensitive);
}
