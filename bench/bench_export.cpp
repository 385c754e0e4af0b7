// Export of a scan result against a plain copy of the same bytes.
//
//   bench_export [photos=10000] [KiB per photo=200] [conversations=2000]
//                [messages per conversation=100] [work folder=system temp]
//
// Makes a scan result of that many photo files in a scan cache and that
// many conversations, exports it through ThreadRecoverData (CBackupExporter,
// one sync at its end) into a fresh folder and, in the same run on the same
// disk, copies the same bytes (the photos and the message files the export
// wrote) with `cp -r` followed by `sync`; each after a `sync`, in turn,
// three times. Prints the times, their ratio and how much the export added
// to the process's peak memory. Goals: at most 1.5 times the copy, under
// 100 MB more memory.
#include "bench/BenchRecords.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "review/ThreadRecoverData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// A line of /proc/self/status in kB ("VmRSS", "VmHWM").
qint64 statusKb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key)) + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The peak resident size starts again from the current one.
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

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
            piece.data = QStringLiteral("Message %1 of conversation %2 about dinner, see you at eight").arg(m).arg(c).toUtf8();
            msg.pieces.append(piece);
            s.contents.append(msg);
        }
        it->updateValues();
        it->setFlag(true, PRAbstractItem::FlagChecked);
        d->addItem(it);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = args.value(1, QStringLiteral("10000")).toInt();
    const int kib = args.value(2, QStringLiteral("200")).toInt();
    const int conversations = args.value(3, QStringLiteral("2000")).toInt();
    const int perConversation = args.value(4, QStringLiteral("100")).toInt();
    QTemporaryDir work(args.value(5, QDir::tempPath()) + QStringLiteral("/bench-export-XXXXXX"));
    if (photos < 0 || kib <= 0 || conversations < 0 || perConversation <= 0 || !work.isValid()) {
        std::fprintf(stderr, "usage: bench_export [photos] [KiB per photo] [conversations] [messages each] [work folder]\n");
        return 2;
    }
    const QString cache = work.filePath(QStringLiteral("cache/Photos"));
    QDir().mkpath(cache);
    std::printf("writing %d photos of %d KiB and %d conversations of %d messages...\n", photos, kib, conversations,
                perConversation);
    QByteArray bytes(kib * 1024, Qt::Uninitialized);
    QRandomGenerator gen(2);
    PRBackup scan;
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        QFile f(cache + QLatin1Char('/') + name);
        gen.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            return 1;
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
    qint64 addedKb = 0;
    for (int round = 1; round <= 3; ++round) {
        const QString out = work.filePath(QStringLiteral("out%1").arg(round));
        const QString copy = work.filePath(QStringLiteral("cp%1").arg(round));
        run(QStringLiteral("sync"), {});
        const qint64 before = statusKb("VmRSS");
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
                sampled = std::max(sampled, statusKb("VmRSS"));
            addedKb = std::max(addedKb, sampled - before);
            if (!worker.succeeded()) {
                std::fprintf(stderr, "export failed (error code %d)\n", worker.errorCode());
                return 1;
            }
        }
        exportMs << timer.elapsed();
        addedKb = std::max(addedKb, statusKb("VmHWM") - before);

        run(QStringLiteral("sync"), {});
        timer.restart();
        QDir().mkpath(copy);
        QStringList sources{cache};
        if (conversations > 0)
            sources << out + QStringLiteral("/Messages");
        if (!run(QStringLiteral("cp"), QStringList{QStringLiteral("-r")} + sources + QStringList{copy})
            || !run(QStringLiteral("sync"), {}))
            return 1;
        copyMs << timer.elapsed();
        std::printf("round %d: export %7lld ms, cp -r + sync %7lld ms\n", round, exportMs.last(), copyMs.last());
        QDir(out).removeRecursively();
        QDir(copy).removeRecursively();
    }
    std::sort(exportMs.begin(), exportMs.end());
    std::sort(copyMs.begin(), copyMs.end());
    const qint64 ours = exportMs.at(1);
    const qint64 reference = std::max<qint64>(copyMs.at(1), 1);
    std::printf("median: export %lld ms, cp -r + sync %lld ms\n", ours, reference);
    std::printf("export / (cp -r + sync): %.2f (goal <= 1.50)\n", double(ours) / double(reference));
    std::printf("export peak memory added: %.1f MB (goal < 100)\n", addedKb / 1024.0);
    return 0;
}
