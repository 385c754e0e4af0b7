/*
 * Reads and adds call history entries through the connected phone. getCallLogCount() stores a list
 * under the mutex and getCallLog() reads from it by index, so indexes stay steady until the next
 * count.
 */
#include "vantor/AbCallLogService.h"

#include "vantor/VirtualPhone.h"

#include <QMutexLocker>

int AbCallLogService::getCallLogCount()
{
    const auto p = phoneWith(1);
    QMutexLocker lock(&m_mutex);
    m_snapshot = p ? p->callLogs(false) : QList<AbCallLog>();
    m_haveSnapshot = p != nullptr;
    return m_snapshot.size();
}

bool AbCallLogService::getCallLog(int index, AbCallLog &entry)
{
    const auto p = phoneWith(1);
    if (!p)
        return false;
    QMutexLocker lock(&m_mutex);
    // The flag tells an empty history from one not yet read, so reading without a count first also
    // works.
    if (!m_haveSnapshot) {
        m_snapshot = p->callLogs(false);
        m_haveSnapshot = true;
    }
    if (index < 0 || index >= m_snapshot.size())
        return false;
    entry = m_snapshot.at(index);
    return true;
}

int AbCallLogService::insertCallLog(const AbCallLog *entry)
{
    const auto p = phone();
    if (!p || !entry)
        return 0;
    return p->insertCallLog(*entry) ? 1 : 0;
}

QList<AbCallLog> AbCallLogService::getCallLogs(bool withDeleted) const
{
    const auto p = phoneWith(1);
    return p ? afterRead(p->callLogs(withDeleted)) : QList<AbCallLog>();
}
