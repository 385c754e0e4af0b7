#pragma once
#include <QHash>
#include <QList>
#include <QMutex>
#include <QMutexLocker>

#include <functional>

// The records a service listed last, by id: an ids call takes the snapshot,
// the info calls read it (and take a new one for an id they do not know).
template<class Record> class ServiceSnapshot
{
public:
    QList<qint64> take(const QList<Record> &records)
    {
        QList<qint64> ids;
        QMutexLocker lock(&m_mutex);
        m_records.clear();
        for (const Record &r : records) {
            ids << r.id;
            m_records.insert(r.id, r);
        }
        return ids;
    }

    bool find(qint64 id, Record &record, const std::function<QList<Record>()> &list)
    {
        {
            QMutexLocker lock(&m_mutex);
            const auto it = m_records.constFind(id);
            if (it != m_records.constEnd()) {
                record = it.value();
                return true;
            }
        }
        take(list());
        QMutexLocker lock(&m_mutex);
        const auto it = m_records.constFind(id);
        if (it == m_records.constEnd())
            return false;
        record = it.value();
        return true;
    }

private:
    QMutex m_mutex;
    QHash<qint64, Record> m_records;
};
