// Photo export throughput against a plain copy.
//
//   bench_export [photos=500] [KiB per photo=4096] [work folder=system temp]
//
// Exports that many scanned photos (files of the scan cache) through
// CBackupExporter into an output folder, which ends with one sync, and
// compares the time with `cp -r` of the same files followed by `sync`.
// Prints both times and the ratio; the goal is at most 1.3.
#include "gendra/CProgressCallback.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "quenta/CBackupExporter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

namespace {
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(-1) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

class Progress : public CProgressCallback
{
public:
    int state() override { return 0; }
    void setTotal(int total) override { m_total = total; }
    int total() override { return m_total; }
    bool addProgress(double) override { return true; }
    bool finish() override { return true; }

private:
    int m_total = 0;
};
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = args.value(1, QStringLiteral("500")).toInt();
    const int kib = args.value(2, QStringLiteral("4096")).toInt();
    QTemporaryDir work(args.value(3, QDir::tempPath()) + QStringLiteral("/bench-export-XXXXXX"));
    if (photos <= 0 || kib <= 0 || !work.isValid()) {
        std::fprintf(stderr, "usage: bench_export [photos] [KiB per photo] [work folder]\n");
        return 2;
    }
    const QString cache = work.filePath(QStringLiteral("cache/Photos"));
    QDir().mkpath(cache);
    std::printf("writing %d photos of %d KiB...\n", photos, kib);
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
    scan.getGallery()->setFilteredItemRecoverCur(true);

    run(QStringLiteral("sync"), {});
    QElapsedTimer timer;
    timer.start();
    CBackupExporter exporter;
    Progress progress;
    if (!exporter.exportBackup(&scan, QDir(work.filePath(QStringLiteral("out"))), &progress, nullptr)) {
        std::fprintf(stderr, "export failed\n");
        return 1;
    }
    const qint64 ours = timer.elapsed();

    run(QStringLiteral("sync"), {});
    timer.restart();
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), cache, work.filePath(QStringLiteral("cp"))})
        || !run(QStringLiteral("sync"), {}))
        return 1;
    const qint64 reference = timer.elapsed();

    const double mib = double(photos) * kib / 1024.0;
    std::printf("photo export:   %7lld ms, %7.1f MiB/s\n", ours, mib * 1000.0 / double(qMax<qint64>(ours, 1)));
    std::printf("cp -r + sync:   %7lld ms, %7.1f MiB/s\n", reference, mib * 1000.0 / double(qMax<qint64>(reference, 1)));
    std::printf("export / (cp -r + sync): %.2f (goal <= 1.30)\n", double(ours) / double(qMax<qint64>(reference, 1)));
    return 0;
}
