// Export of a scan result against a plain copy of the same bytes.
//
//   bench_export [photos=10000] [KiB per photo=200] [conversations=2000]
//                [messages per conversation=100] [work folder=system temp]
//                [small photos=20000]
//
// Two rows. The first: a scan result of that many photo files in a scan
// cache and that many conversations; the second: that many small photos of
// 16 KiB and no messages. Each is exported through ThreadRecoverData
// (CBackupExporter, one sync at its end) into a fresh folder and, in the
// same run on the same disk, the same bytes (the photos and the message
// files the export wrote) are copied with `cp -r` followed by `sync`; each
// after a `sync`, in turn, three times. Prints the times, the ratio of the
// medians and how much the export added to the process's peak memory.
// Goals: at most 1.3 times the copy, under 100 MB more memory.
#include "bench/BenchRecords.h"
#include "bench/BenchSystem.h"
#include "gendra/LocalTimeZone.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "review/ThreadRecoverData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

using BenchSystem::resetPeak;
using BenchSystem::statusBytes;

void fillConversations(PRData *d, int conversations, int perConversation)
{
    const qint64 t0 = 1600000000000LL;
    for (int c = 0; c < conversations; ++c) {
        PRSMSItem *it = PRSMSItem::createItem();
        AbMsgSession &s = it->detailContent();
        AbMsgIdentifier id;
        id.index = 1;
        id.address = QStringLiteral("+4930%1").arg(c, 7, 10, QLatin1Char('0'));
        id.name = QStringLiteral("Contact %1").arg(c);
        s.identifiers.insert(1, id);
        for (int m = 0; m < perConversation; ++m) {
            AbMsgContent msg;
            msg.date = QDateTime::fromMSecsSinceEpoch(t0 + qint64(c * perConversation + m) * 37000);
            msg.outgoing = m % 2;
            msg.identifierIndex = 1;
            AbMsgPiece piece;
            piece.mimeType = QStringLiteral("text/plain");
            piece.data
                = QStringLiteral("Message %1 of conversation %2 about dinner, see you at eight").arg(m).arg(c).toUtf8();
            msg.pieces.append(piece);
            s.contents.append(msg);
        }
        it->updateValues();
        it->setFlag(true, PRAbstractItem::FlagChecked);
        d->addItem(it);
    }
}

struct Row
{
    qint64 exportMs = -1;
    qint64 copyMs = -1;
    qint64 addedBytes = 0;
};

// Photos of `kib` KiB in the scan cache and the conversations, exported and
// copied in turn three times; the medians.
Row exportRow(const QString &work, int photos, int kib, int conversations, int perConversation)
{
    const QString cache = work + QStringLiteral("/cache/Photos");
    QDir().mkpath(cache);
    std::printf("writing %d photos of %d KiB and %d conversations of %d messages...\n", photos, kib, conversations,
                perConversation);
    QByteArray bytes(kib * 1024, Qt::Uninitialized);
    QRandomGenerator gen(2);
    PRBackup scan;
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        QFile f(cache + QLatin1Char('/') + name);
        gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return Row();
        PRFileItem *item = PRFileItem::createItem(0);
        item->setValue(name, 0);
        item->setSize(bytes.size());
        item->setFilePath(f.fileName(), false);
        item->setFlag(true, PRAbstractItem::FlagChecked);
        scan.getGallery()->addItem(item);
    }
    fillConversations(scan.getMessaging(), conversations, perConversation);
    scan.getGallery()->setFilteredItemRecoverCur(true);
    scan.getMessaging()->setFilteredItemRecoverCur(true);

    QList<qint64> exportMs, copyMs;
    Row row;
    for (int round = 1; round <= 3; ++round) {
        const QString out = work + QStringLiteral("/out%1").arg(round);
        BenchSystem::flushDisk();
        const qint64 before = statusBytes("VmRSS:");
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        {
            ThreadRecoverData worker;
            worker.setRecoverInfo(&scan, out, nullptr, 0, QByteArray(), QString());
            worker.start();
            // The peak is also sampled, in case the kernel kept the old one.
            qint64 sampled = before;
            while (!worker.wait(5))
                sampled = std::max(sampled, statusBytes("VmRSS:"));
            row.addedBytes = std::max(row.addedBytes, sampled - before);
            if (!worker.succeeded()) {
                std::fprintf(stderr, "export failed (error code %d)\n", worker.errorCode());
                return Row();
            }
        }
        exportMs << timer.elapsed();
        row.addedBytes = std::max(row.addedBytes, statusBytes("VmHWM:") - before);

        QStringList sources{cache};
        if (conversations > 0)
            sources << out + QStringLiteral("/Messages");
        copyMs << BenchSystem::copyAndSync(sources, work + QStringLiteral("/cp%1").arg(round));
        if (copyMs.last() < 0)
            return Row();
        std::printf("round %d: export %7lld ms, cp -r + sync %7lld ms\n", round, exportMs.last(), copyMs.last());
        QDir(out).removeRecursively();
    }
    QDir(work + QStringLiteral("/cache")).removeRecursively();
    row.exportMs = BenchSystem::median(exportMs);
    row.copyMs = BenchSystem::median(copyMs);
    return row;
}

bool report(const char *what, const Row &row)
{
    if (row.exportMs < 0)
        return false;
    const double r = BenchSystem::ratio(row.exportMs, row.copyMs);
    std::printf("%s: median export %lld ms, cp -r + sync %lld ms\n", what, row.exportMs, row.copyMs);
    std::printf("%s: export / (cp -r + sync): %.2f (goal <= 1.30) %s\n", what, r, r <= 1.3 ? "ok" : "OVER GOAL");
    std::printf("%s: export peak memory added: %.1f MB (goal < 100) %s\n", what, row.addedBytes / 1048576.0,
                row.addedBytes < 100 * 1048576LL ? "ok" : "OVER GOAL");
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    LocalTimeZone::keepSystemZone(); // as the program does at start-up
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = args.value(1, QStringLiteral("10000")).toInt();
    const int kib = args.value(2, QStringLiteral("200")).toInt();
    const int conversations = args.value(3, QStringLiteral("2000")).toInt();
    const int perConversation = args.value(4, QStringLiteral("100")).toInt();
    QTemporaryDir work(args.value(5, QDir::tempPath()) + QStringLiteral("/bench-export-XXXXXX"));
    const int small = args.value(6, QStringLiteral("20000")).toInt();
    if (photos < 0 || kib <= 0 || conversations < 0 || perConversation <= 0 || small < 0 || !work.isValid()) {
        std::fprintf(stderr,
                     "usage: bench_export [photos] [KiB per photo] [conversations] [messages each] "
                     "[work folder] [small photos]\n");
        return 2;
    }
    if (!report("photos and messages", exportRow(work.path(), photos, kib, conversations, perConversation)))
        return 1;
    if (small > 0 && !report("small photos", exportRow(work.path(), small, 16, 0, 1)))
        return 1;
    return 0;
}
