#pragma once
#include "vantor/AbCallLog.h"
#include "vantor/AbService.h"

#include <QList>
#include <QMutex>

// The phone's call history. Counting takes a snapshot of the entries that
// getCallLog then reads by index.
class AbCallLogService : public AbService
{
public:
    using AbService::AbService;

    int getCallLogCount();
    // Fills `entry` with the entry at `index` of the last count's snapshot.
    bool getCallLog(int index, AbCallLog &entry);
    // Adds an entry; 1 when inserted. The service does not keep `entry`.
    int insertCallLog(const AbCallLog *entry);
    // Every entry; with `withDeleted` also the deleted rows still in the store.
    QList<AbCallLog> getCallLogs(bool withDeleted = false) const;

private:
    QMutex m_mutex;
    QList<AbCallLog> m_snapshot;
    bool m_haveSnapshot = false;
};
