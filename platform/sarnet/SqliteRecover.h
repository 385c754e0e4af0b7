#pragma once
#include <QMap>
#include <QString>

struct AbCallLog;
class PRBackup;
class PRCallHistoryItem;

// Turns the phone's database records into scan records.
class SqliteRecover
{
public:
    // A call-log record from `entry`. Columns: 0 the name (the entry's own,
    // else the contact of the scan with that number, else the number),
    // 1 the number, 2 the date (sort value: the entry's date), 3 the type,
    // 4 the duration (sort value: the entry's duration). `nameCache` keeps
    // names already looked up, by the number's hash, for the next entries.
    static PRCallHistoryItem *toCallLogItem(PRBackup *result, const AbCallLog &entry, QMap<int, QString> &nameCache);
    // The name of the contact of `result` that has the number `address`;
    // `extra` is a second form of the number (may be empty). Numbers match
    // when their digits agree (a leading country code aside).
    static QString findContactName(PRBackup *result, const QString &address, const QString &extra = QString());
    // The translated text of a call type code.
    static QString callTypeText(int type);
    // "1:05:09" or "4:07": a duration in seconds.
    static QString durationText(int seconds);
};
