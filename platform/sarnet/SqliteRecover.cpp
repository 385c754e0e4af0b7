#include "sarnet/SqliteRecover.h"

#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRContactItem.h"
#include "vantor/AbCallLog.h"

#include <QCoreApplication>
#include <QDateTime>

namespace {

// The last nine digits of a number: enough to tell numbers apart and to
// match "+49 30 1234567" with "030 1234567".
QString numberKey(const QString &number)
{
    QString digits;
    for (const QChar c : number)
        if (c.isDigit())
            digits += c;
    return digits.right(9);
}

} // namespace

QString SqliteRecover::findContactName(PRBackup *result, const QString &address, const QString &extra)
{
    if (!result)
        return QString();
    const QString key = numberKey(address);
    const QString key2 = numberKey(extra);
    if (key.isEmpty() && key2.isEmpty())
        return QString();
    for (PRAbstractItem *item : result->getContacts()->allFilesList()) {
        auto *contact = dynamic_cast<PRContactItem *>(item);
        if (!contact)
            continue;
        for (const ContactSimpleProperty &p : contact->detailContent().phones) {
            const QString k = numberKey(p.value);
            if (!k.isEmpty() && (k == key || k == key2))
                return contact->contactName();
        }
    }
    return QString();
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
    const int m = (seconds / 60) % 60;
    const int s = seconds % 60;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

PRCallHistoryItem *SqliteRecover::toCallLogItem(PRBackup *result, const AbCallLog &entry,
                                                QMap<int, QString> &nameCache)
{
    PRCallHistoryItem *item = PRCallHistoryItem::createItem();
    QString name = entry.name.trimmed();
    if (name.isEmpty() && !entry.address.isEmpty()) {
        const int hash = int(qHash(numberKey(entry.address)));
        const auto it = nameCache.constFind(hash);
        if (it != nameCache.constEnd()) {
            name = it.value();
        } else {
            name = findContactName(result, entry.address, entry.countryCode + entry.address);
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
    item->setSortValue(entry.duration, 4);
    item->setSize(64 + entry.address.size() * 2 + entry.name.size() * 2);
    item->setFlag(entry.deleted, PRAbstractItem::FlagDeleted);
    return item;
}
