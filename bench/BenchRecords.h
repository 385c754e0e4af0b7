// Records for the benchmarks: conversations and photos the way a scan makes
// them, the heap in use, and a stopwatch.
#pragma once
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>
#include <malloc.h>

namespace BenchRecords {

inline size_t heapInUse()
{
    // Sums two counters because glibc serves large blocks by mmap and counts those in hblkhd,
    // outside uordblks.
    const struct mallinfo2 mi = mallinfo2();
    return mi.uordblks + mi.hblkhd;
}

// Each of the n records is a conversation of its own with one message and one identifier; n of
// zero adds nothing.
inline void fillMessages(PRData *d, int n)
{
    const qint64 t0 = 1600000000000LL;
    for (int i = 0; i < n; ++i) {
        PRSMSItem *it = PRSMSItem::createItem();
        AbMsgSession &s = it->detailContent();
        const QString addr = QStringLiteral("+4930%1").arg((i * 7919) % 1000003, 7, 10, QLatin1Char('0'));
        AbMsgContent msg;
        msg.date = QDateTime::fromMSecsSinceEpoch(t0 + qint64(i) * 37000);
        msg.deleted = (i % 5 == 0) ? 1 : 0;
        // Must equal the identifier's index and its key in the map below, which tie the message to
        // its address.
        msg.identifierIndex = 1;
        AbMsgPiece piece;
        piece.mimeType = QStringLiteral("text/plain");
        piece.data = QStringLiteral("Message number %1 about dinner").arg(i).toUtf8();
        msg.pieces.append(piece);
        s.contents.append(msg);
        AbMsgIdentifier id;
        id.index = 1;
        id.address = addr;
        // Names repeat after 3000 records: record 3000 is "Contact 0" again.
        id.name = QStringLiteral("Contact %1").arg(i % 3000);
        s.identifiers.insert(1, id);
        // Comes after the message and identifier are in place, so it works on the complete
        // session.
        it->updateValues();
        d->addItem(it);
    }
}

inline void fillFiles(PRData *d, int n)
{
    for (int i = 0; i < n; ++i) {
        PRFileItem *it = PRFileItem::createItem(0);
        const QString name = QStringLiteral("IMG_%1.jpg").arg((i * 104729) % 1000003);
        it->setValue(name, 0);
        it->setSortValue(name, 0);
        const qint64 size = 100000 + (i * 7727) % 5000000;
        it->setSize(size);
        it->setValue(QString::number(size), 1);
        // Sorted as a number: as text, "1000000" would come before "200000".
        it->setSortValue(size, 1);
        const QDateTime date = QDateTime::fromSecsSinceEpoch(1500000000 + qint64(i) * 911);
        it->setValue(date.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")), 2);
        it->setSortValue(date, 2);
        // Only the path is set; no file is created on disk.
        it->setFilePath(QStringLiteral("/cache/scan/DCIM/Camera/") + name, false);
        it->setFlag(i % 4 == 0, PRAbstractItem::FlagDeleted);
        d->addItem(it);
    }
}

// Runs f once and returns wall-clock seconds: 250,000,000 ns gives 0.25.
inline double timeIt(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return t.nsecsElapsed() / 1e9;
}

} // namespace BenchRecords
