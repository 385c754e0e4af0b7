/*
 * Counts named events in memory and turns them into report records. collectInfo() adds to a shared
 * map, collectStart() and collectStop() stamp the period, and commit() copies all this into a
 * record, hands it to reportInfo() and then calls reportStartup() on the record folder. One mutex
 * guards the shared state but is not held during the reporting calls, so other threads can go on
 * counting.
 */
#include "gendra/DataCollect.h"

#include "miravon/DeviceReport.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

namespace {
struct CollectState
{
    QMutex mutex;
    QString folder;
    QString url;
    QMap<QString, qint64> counts;
    qint64 started = 0;
    qint64 stopped = 0;
};

CollectState &state()
{
    static CollectState s;
    return s;
}

const QString kPattern = QStringLiteral("*.dcol");
} // namespace

void DataCollect::setFilePath(const QString &folder)
{
    QMutexLocker lock(&state().mutex);
    state().folder = folder;
}

void DataCollect::setReportURL(const QString &url)
{
    QMutexLocker lock(&state().mutex);
    state().url = url;
}

void DataCollect::collectInfo(const QString &text, int count)
{
    if (text.isEmpty())
        return;
    QMutexLocker lock(&state().mutex);
    // A new text starts at 0, so counts of 2 and 3 for the same text leave 5.
    state().counts[text] += count;
}

void DataCollect::collectStart()
{
    QMutexLocker lock(&state().mutex);
    state().started = QDateTime::currentSecsSinceEpoch();
    state().stopped = 0;
}

void DataCollect::collectStop()
{
    QMutexLocker lock(&state().mutex);
    state().stopped = QDateTime::currentSecsSinceEpoch();
}

QString DataCollect::recordFolder()
{
    QMutexLocker lock(&state().mutex);
    return state().folder.isEmpty() ? QString() : state().folder + QStringLiteral("/datacollect");
}

QMap<QString, qint64> DataCollect::pending()
{
    QMutexLocker lock(&state().mutex);
    return state().counts;
}

void DataCollect::commit()
{
    // recordFolder() locks the same non-recursive mutex, so it must be called before the lock
    // below is taken. Without a folder nothing is reported and the counts stay.
    const QString folder = recordFolder();
    if (folder.isEmpty())
        return;
    QMap<QString, QString> record;
    QString url;
    {
        QMutexLocker lock(&state().mutex);
        url = state().url;
        if (!state().counts.isEmpty()) {
            record.insert(QStringLiteral("type"), QStringLiteral("DATACOLLECT"));
            record.insert(QStringLiteral("start"), QString::number(state().started));
            record.insert(QStringLiteral("stop"), QString::number(state().stopped));
            for (auto it = state().counts.constBegin(); it != state().counts.constEnd(); ++it)
                record.insert(QStringLiteral("count:") + it.key(), QString::number(it.value()));
        }
    }
    if (!record.isEmpty()) {
        const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".dcol");
        // When this fails, no count is reduced and the next commit() includes them again.
        if (reportInfo(QString(), folder, name, record)) {
            QMutexLocker lock(&state().mutex);
            // Counts added meanwhile stay for the next record.
            for (auto it = record.constBegin(); it != record.constEnd(); ++it)
                if (it.key().startsWith(QLatin1String("count:"))) {
                    const QString text = it.key().mid(6);
                    // Subtracts what was recorded instead of clearing: with 5 recorded and 2 added
                    // during the write, 7 - 5 leaves 2.
                    state().counts[text] -= it.value().toLongLong();
                    // Entries at zero are removed, so an idle period leaves the map empty and
                    // produces no record.
                    if (state().counts.value(text) == 0)
                        state().counts.remove(text);
                }
        }
    }
    // Also reached when there was nothing new to record or the record failed.
    reportStartup(url, folder, kPattern);
}
