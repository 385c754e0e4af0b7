// Backup and restore of media through the real worker against plain copies.
//
//   bench_backup [photos=200] [MiB per photo=4] [videos=15] [MiB per video=50]
//                [MiB of the large video=500] [work folder=system temp]
//
// A virtual phone holds the photos and videos (about 2 GB by default). Our
// side: `ThreadBackupAndRestore` backs up types 6, 8, 9 and 10 (collect,
// pull through the cipher into the backup folder), then loads the backup
// and restores it into a second phone, each side followed by `sync`. The
// pairs, on the same disk, after `sync`: `cp` of the same files plus
// `openssl enc -aes-256-ctr -pbkdf2` of each copy, and `openssl enc -d` of
// each enciphered file plus `cp` onto the second phone. Prints the times,
// both ratios and the peak RSS; goals: each side within 1.5 times its pair,
// peak RSS under 256 MB whatever the largest file.
#include "backup/ThreadBackupAndRestore.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {
bool run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Writes what a side wrote to the disk; every side ends with it, and each
// starts after one, so all start from the same state of the disk.
bool flushDisk()
{
    return run(QStringLiteral("sync"), {});
}

bool makePhone(const QString &folder, const QString &serial)
{
    QDir().mkpath(folder + QStringLiteral("/storage"));
    QFile f(folder + QStringLiteral("/device.json"));
    return f.open(QIODevice::WriteOnly)
        && f.write(QJsonDocument(QJsonObject{{"serial", serial}, {"maker", "SAMSUNG"}, {"model", "SM-N9005"}})
                       .toJson())
               > 0;
}

double ratio(qint64 ours, qint64 reference)
{
    return double(ours) / double(qMax<qint64>(reference, 1));
}
} // namespace

namespace {
bool writeRandomFile(const QString &path, int mib, QRandomGenerator &gen)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (int m = 0; m < mib; ++m) {
        gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        if (f.write(block) != block.size())
            return false;
    }
    return true;
}

long peakRssMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Runs the worker to its end, letting queued signals through.
bool runWorker(ThreadBackupAndRestore &worker)
{
    QEventLoop loop;
    QObject::connect(&worker, &QThread::finished, &loop, &QEventLoop::quit);
    worker.start();
    if (!worker.isFinished())
        loop.exec();
    return worker.wait(1000);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The worker's settings (the backup folder) stay out of the user's own.
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.filePath(QStringLiteral("config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(settings.filePath(QStringLiteral("data"))));
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int photos = args.value(1, QStringLiteral("200")).toInt();
    const int photoMib = args.value(2, QStringLiteral("4")).toInt();
    const int videos = args.value(3, QStringLiteral("15")).toInt();
    const int videoMib = args.value(4, QStringLiteral("50")).toInt();
    const int largeMib = args.value(5, QStringLiteral("500")).toInt();
    QTemporaryDir work(args.value(6, QDir::tempPath()) + QStringLiteral("/bench-backup-XXXXXX"));
    if (photos < 0 || photoMib <= 0 || videos < 0 || videoMib <= 0 || largeMib < 0 || !work.isValid()) {
        std::fprintf(stderr, "usage: bench_backup [photos] [MiB per photo] [videos] [MiB per video] "
                             "[MiB of the large video] [work folder]\n");
        return 2;
    }
    const QString phoneFolder = work.filePath(QStringLiteral("phone"));
    const QString targetFolder = work.filePath(QStringLiteral("target"));
    if (!makePhone(phoneFolder, QStringLiteral("BENCH-1")) || !makePhone(targetFolder, QStringLiteral("BENCH-2")))
        return 1;
    AppOptions::setDefaultBackupFolder(work.filePath(QStringLiteral("backups")));
    const QString storage = phoneFolder + QStringLiteral("/storage");
    std::printf("writing %d photos of %d MiB, %d videos of %d MiB and one of %d MiB...\n", photos, photoMib, videos,
                videoMib, largeMib);
    QRandomGenerator gen(1);
    QStringList relatives;
    for (int i = 0; i < photos; ++i)
        relatives << QStringLiteral("DCIM/Camera/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
    for (int i = 0; i < videos; ++i)
        relatives << QStringLiteral("Movies/VID_%1.mp4").arg(i, 4, 10, QLatin1Char('0'));
    if (largeMib > 0)
        relatives << QStringLiteral("Movies/LARGE.mp4");
    for (int i = 0; i < relatives.size(); ++i) {
        const int mib = i < photos ? photoMib : i < photos + videos ? videoMib : largeMib;
        if (!writeRandomFile(storage + QLatin1Char('/') + relatives.at(i), mib, gen))
            return 1;
    }
    double totalMib = double(photos) * photoMib + double(videos) * videoMib + largeMib;

    const QSet<int> types{6, 8, 9, 10};
    AdDevice *source = DeviceCenter::getInstance()->plugPhone(phoneFolder);
    if (!source)
        return 1;
    flushDisk();
    QElapsedTimer timer;
    timer.start();
    ThreadBackupAndRestore backup;
    backup.setDevice(source);
    backup.setMode(1);
    backup.setTypes(types);
    backup.setPassword(QStringLiteral("bench password"));
    qlonglong written = -1;
    QObject::connect(&backup, &ThreadBackupAndRestore::sgBackupFinished,
                     [&](const QString &, qlonglong, qlonglong w) { written = w; });
    if (!runWorker(backup))
        return 1;
    QCoreApplication::processEvents();
    flushDisk();
    const qint64 backupMs = timer.elapsed();
    const QStringList made = QDir(work.filePath(QStringLiteral("backups"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (written != relatives.size() || made.size() != 1) {
        std::fprintf(stderr, "the backup wrote %lld of %d files\n", written, int(relatives.size()));
        return 1;
    }
    const QString backupFolder = work.filePath(QStringLiteral("backups/")) + made.first();
    DeviceCenter::getInstance()->pullPhone(source);

    AdDevice *target = DeviceCenter::getInstance()->plugPhone(targetFolder);
    if (!target)
        return 1;
    flushDisk();
    timer.restart();
    PRBackup data;
    ThreadBackupAndRestore restore;
    restore.setDevice(target);
    restore.setMode(2);
    restore.setTypes(types);
    restore.setPassword(QStringLiteral("bench password"));
    restore.setBackupPath(backupFolder);
    restore.setBackupData(&data);
    if (!runWorker(restore))
        return 1;
    for (int type : types)
        for (PRAbstractItem *item : data.getPRData(type)->allFilesList())
            data.getPRData(type)->setRecover(item, true);
    qlonglong restored = -1;
    QObject::connect(&restore, &ThreadBackupAndRestore::sgRestoreFinished,
                     [&](const QString &, qlonglong, qlonglong w, bool) { restored = w; });
    restore.setMode(3);
    if (!runWorker(restore))
        return 1;
    QCoreApplication::processEvents();
    flushDisk();
    const qint64 restoreMs = timer.elapsed();
    if (restored != relatives.size()) {
        std::fprintf(stderr, "the restore wrote %lld of %d files\n", restored, int(relatives.size()));
        return 1;
    }
    QDir(backupFolder).removeRecursively();
    QDir(targetFolder + QStringLiteral("/storage")).removeRecursively();

    // The pairs: cp + openssl enc, then openssl enc -d + cp.
    const QString copied = work.filePath(QStringLiteral("cp"));
    const QString deciphered = work.filePath(QStringLiteral("dec"));
    const QString pass = QStringLiteral("pass:bench password");
    flushDisk();
    timer.restart();
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), storage, copied}))
        return 1;
    for (const QString &relative : qAsConst(relatives)) {
        const QString file = copied + QLatin1Char('/') + relative;
        if (!run(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-aes-256-ctr"),
                                             QStringLiteral("-pbkdf2"), QStringLiteral("-pass"), pass,
                                             QStringLiteral("-in"), file, QStringLiteral("-out"),
                                             file + QStringLiteral(".enc")}))
            return 1;
        // rename(2) replaces the copy, so only the enciphered file is left.
        if (std::rename(QFile::encodeName(file + QStringLiteral(".enc")).constData(),
                        QFile::encodeName(file).constData())
            != 0)
            return 1;
    }
    flushDisk();
    const qint64 copyEncMs = timer.elapsed();
    flushDisk();
    timer.restart();
    for (const QString &relative : qAsConst(relatives)) {
        const QString out = deciphered + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(out).path());
        if (!run(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-d"),
                                             QStringLiteral("-aes-256-ctr"), QStringLiteral("-pbkdf2"),
                                             QStringLiteral("-pass"), pass, QStringLiteral("-in"),
                                             copied + QLatin1Char('/') + relative, QStringLiteral("-out"), out}))
            return 1;
    }
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), deciphered, targetFolder + QStringLiteral("/storage")}))
        return 1;
    flushDisk();
    const qint64 decCopyMs = timer.elapsed();
    QDir(copied).removeRecursively();
    QDir(deciphered).removeRecursively();

    // Restoring call logs: the store is written once per batch, so the time
    // grows with the records restored, not with the phone's size.
    auto insertCalls = [&](int existing, int restored) {
        const QString folder = work.filePath(QStringLiteral("calls-%1").arg(existing));
        makePhone(folder, QStringLiteral("CALLS"));
        {
            VirtualPhone seed(folder);
            for (int i = 0; i < existing; ++i) {
                AbCallLog entry;
                entry.address = QStringLiteral("+49%1").arg(i);
                seed.insertCallLog(entry);
            }
        }
        VirtualPhone target(folder);
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < restored; ++i) {
            AbCallLog entry;
            entry.address = QStringLiteral("+1%1").arg(i);
            entry.date = 1700000000000 + i;
            target.insertCallLog(entry);
        }
        target.flushInserts();
        return t.elapsed();
    };
    const qint64 callsIntoFull = insertCalls(20000, 1000);
    const qint64 callsIntoEmpty = insertCalls(0, 5000);

    auto line = [totalMib](const char *what, qint64 ms) {
        std::printf("%-40s %7lld ms, %7.1f MiB/s\n", what, ms, totalMib * 1000.0 / double(qMax<qint64>(ms, 1)));
    };
    line("backup (worker: collect, pull, encipher):", backupMs);
    line("restore (worker: load, decipher, write):", restoreMs);
    line("cp + openssl enc + sync:", copyEncMs);
    line("openssl enc -d + cp + sync:", decCopyMs);
    std::printf("backup  / (cp + openssl enc):           %.2f (goal <= 1.50)\n", ratio(backupMs, copyEncMs));
    std::printf("restore / (openssl enc -d + cp):        %.2f (goal <= 1.50)\n", ratio(restoreMs, decCopyMs));
    std::printf("peak RSS:                               %ld MiB (goal < 256)\n", peakRssMiB());
    std::printf("call logs: 1000 into 20000: %lld ms, 5000 into none: %lld ms\n", callsIntoFull, callsIntoEmpty);
    return 0;
}
