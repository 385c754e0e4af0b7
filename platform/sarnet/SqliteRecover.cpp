/*
 * Turns call-log entries into display rows and finds contact names by phone number. A row takes
 * the entry's own name, then a name from the caller's cache, then one from the contact lookup, and
 * at last the bare number. The lookup runs on a shared index guarded by a mutex, which is rebuilt
 * when the contacts data looks different from what was indexed. Contacts have to be in the result
 * before the call log is converted, or their names can't be found.
 */
#include "sarnet/SqliteRecover.h"

#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRContactItem.h"
#include "vantor/AbCallLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The last nine digits of a number: enough to tell numbers apart and to
// match "+49 30 1234567" with "030 1234567".
QString numberKey(const QString &number)
{
    // Both forms end up the same: "+49 30 1234567" gives 49301234567 and "030 1234567" gives
    // 0301234567, and the last nine digits of each are 301234567. Text without digits gives an
    // empty key, which callers treat as no number.
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits.right(9);
}

} // namespace

namespace {

// Number key -> contact name of one contacts data, rebuilt when the data
// gained records. Looking up every call-log entry and message participant
// would otherwise walk all contacts each time.
struct NameIndex
{
    const PRData *data = nullptr;
    int count = -1;
    const PRAbstractItem *first = nullptr;
    const PRAbstractItem *last = nullptr;
    QHash<QString, QString> names;
};

QMutex g_indexLock;
NameIndex g_index;

} // namespace

QString SqliteRecover::findContactName(PRBackup *result, const QString &address, const QString &extra)
{
    if (!result)
        return QString();
    const QString key = numberKey(address);
    const QString key2 = numberKey(extra);
    if (key.isEmpty() && key2.isEmpty())
        return QString();
    const PRData *contacts = result->getContacts();
    QMutexLocker lock(&g_indexLock);
    const int count = contacts->allCount(0);
    const PRAbstractItem *first = contacts->itemCur(0, false);
    const PRAbstractItem *last = contacts->itemCur(count - 1, false);
    // Data pointer, count and the first and last items serve as a cheap fingerprint, so an
    // unchanged list costs no walk over the contacts.
    if (g_index.data != contacts || g_index.count != count || g_index.first != first || g_index.last != last) {
        g_index = NameIndex();
        g_index.data = contacts;
        g_index.count = count;
        g_index.first = first;
        g_index.last = last;
        for (PRAbstractItem *item : contacts->allFilesList()) {
            auto *contact = dynamic_cast<PRContactItem *>(item);
            if (!contact)
                continue;
            const QString name = contact->contactName();
            for (const ContactSimpleProperty &p : contact->detailContent().phones) {
                const QString k = numberKey(p.value);
                // When two contacts share a number, the first one in list order keeps it.
                if (!k.isEmpty() && !g_index.names.contains(k))
                    g_index.names.insert(k, name);
            }
        }
    }
    if (!key.isEmpty() && g_index.names.contains(key))
        return g_index.names.value(key);
    return key2.isEmpty() ? QString() : g_index.names.value(key2);
}

QString SqliteRecover::callTypeText(int type)
{
    switch (type) {
    case AbCallLog::Incoming: return QCoreApplication::translate("SqliteRecover", "Incoming");
    case AbCallLog::Outgoing: return QCoreApplication::translate("SqliteRecover", "Outgoing");
    case AbCallLog::Missed: return QCoreApplication::translate("SqliteRecover", "Missed");
    case AbCallLog::Voicemail: return QCoreApplication::translate("SqliteRecover", "Voicemail");
    case AbCallLog::Rejected: return QCoreApplication::translate("SqliteRecover", "Rejected");
    case AbCallLog::Blocked: return QCoreApplication::translate("SqliteRecover", "Blocked");
    default: return QCoreApplication::translate("SqliteRecover", "Unknown");
    }
}

QString SqliteRecover::durationText(int seconds)
{
    if (seconds < 0)
        seconds = 0;
    const int h = seconds / 3600;
    // 3909 seconds give 1 hour, 65 % 60 = 5 minutes and 9 seconds, shown as "1:05:09"; 247 seconds
    // give "4:07".
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

PRCallHistoryItem *SqliteRecover::toCallLogItem(PRBackup *result, const AbCallLog &entry, QMap<int, QString> &nameCache)
{
    PRCallHistoryItem *item = PRCallHistoryItem::createItem();
    QString name = entry.name.trimmed();
    if (name.isEmpty() && !entry.address.isEmpty()) {
        // Hashing the digit key rather than the raw text lets differently written forms of one
        // number share a cache entry.
        const int hash = int(qHash(numberKey(entry.address)));
        const auto it = nameCache.constFind(hash);
        if (it != nameCache.constEnd()) {
            name = it.value();
        } else {
            name = findContactName(result, entry.address, entry.countryCode + entry.address);
            // An empty result is stored too, so an unknown number is searched once per cache.
            nameCache.insert(hash, name);
        }
    }
    if (name.isEmpty())
        name = entry.address;
    item->setValue(name, 0);
    item->setSortValue(name, 0);
    item->setValue(entry.address, 1);
    item->setValue(QDateTime::fromMSecsSinceEpoch(entry.date).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), 2);
    item->setSortValue(entry.date, 2);
    item->setValue(callTypeText(entry.flagOrType), 3);
    item->setSortValue(entry.flagOrType, 3);
    item->setValue(durationText(entry.duration), 4);
    // The raw seconds are kept for sorting, since as text "10:00" would come before "4:07".
    item->setSortValue(entry.duration, 4);
    item->setSize(64 + entry.address.size() * 2 + entry.name.size() * 2);
    item->setFlag(entry.deleted, PRAbstractItem::FlagDeleted);
    return item;
}
