// Backup and restore throughput of media files against plain copies.
//
//   bench_backup [files=200] [MiB per file=10] [work folder=system temp]
//
// Backup: every file of a virtual phone's storage is pulled through the
// cipher into a backup folder, the way the media writers do, then `sync`.
// Restore: every backed-up file is deciphered onto a second phone, then
// `sync`. Baselines, each with `sync`: `cp -r` of the same files, and `cp`
// followed by `openssl enc` of each copy (replacing it). Prints the times
// and the ratios against both baselines; the goals are backup and restore
// within 1.5 times `cp -r` + `sync`.
#include "backup/BackupFileCipher.h"
#include "backup/BackupKeys.h"
#include "vantor/VirtualPhone.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cstdio>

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

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int files = args.value(1, QStringLiteral("200")).toInt();
    const int mib = args.value(2, QStringLiteral("10")).toInt();
    QTemporaryDir work(args.value(3, QDir::tempPath()) + QStringLiteral("/bench-backup-XXXXXX"));
    if (files <= 0 || mib <= 0 || !work.isValid()) {
        std::fprintf(stderr, "usage: bench_backup [files] [MiB per file] [work folder]\n");
        return 2;
    }
    const QString phoneFolder = work.filePath(QStringLiteral("phone"));
    const QString targetFolder = work.filePath(QStringLiteral("target"));
    if (!makePhone(phoneFolder, QStringLiteral("BENCH-1")) || !makePhone(targetFolder, QStringLiteral("BENCH-2")))
        return 1;
    const QString source = phoneFolder + QStringLiteral("/storage/DCIM/Camera");
    QDir().mkpath(source);
    std::printf("writing %d files of %d MiB...\n", files, mib);
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    QRandomGenerator gen(1);
    for (int i = 0; i < files; ++i) {
        QFile f(QStringLiteral("%1/VID_%2.mp4").arg(source).arg(i, 4, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        for (int m = 0; m < mib; ++m) {
            gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
            f.write(block);
        }
    }
    const QStringList names = QDir(source).entryList(QDir::Files, QDir::Name);
    const QByteArray key = BackupKeys::backupKey(QStringLiteral("bench password"));
    // The key is derived once per run, before the first file.
    BackupFileCipher::writeBytes(work.filePath(QStringLiteral("warm")), key, QByteArray());

    VirtualPhone phone(phoneFolder);
    const QString root = phone.storageRoot();
    const QString backup = work.filePath(QStringLiteral("backup"));
    const QString media = backup + QStringLiteral("/Video/Path/DCIM/Camera");
    QDir().mkpath(media);
    flushDisk();
    QElapsedTimer timer;
    timer.start();
    for (const QString &name : names) {
        const QString phonePath = root + QStringLiteral("/DCIM/Camera/") + name;
        if (!BackupFileCipher::write(media + QLatin1Char('/') + name, key,
                                     [&](QIODevice *device) { return phone.readFile(phonePath, device); })) {
            std::fprintf(stderr, "backup of %s failed\n", qPrintable(name));
            return 1;
        }
    }
    flushDisk();
    const qint64 backupMs = timer.elapsed();

    VirtualPhone target(targetFolder);
    timer.restart();
    for (const QString &name : names) {
        if (target.importBackupFile(backup, QStringLiteral("/Video/Path/DCIM/Camera/") + name, QString(), key)
                .isEmpty()) {
            std::fprintf(stderr, "restore of %s failed\n", qPrintable(name));
            return 1;
        }
    }
    flushDisk();
    const qint64 restoreMs = timer.elapsed();
    QDir(backup).removeRecursively();
    QDir(targetFolder + QStringLiteral("/storage")).removeRecursively();

    const QString copied = work.filePath(QStringLiteral("cp"));
    flushDisk();
    timer.restart();
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), source, copied}) || !flushDisk())
        return 1;
    const qint64 copyMs = timer.elapsed();
    QDir(copied).removeRecursively();

    flushDisk();
    const QString hexKey = QString::fromLatin1(QByteArray(32, '\x5a').toHex());
    const QString iv = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    timer.restart();
    if (!run(QStringLiteral("cp"), {QStringLiteral("-r"), source, copied}))
        return 1;
    for (const QString &name : names) {
        const QString file = copied + QLatin1Char('/') + name;
        if (!run(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-aes-256-ctr"), QStringLiteral("-K"),
                                             hexKey, QStringLiteral("-iv"), iv, QStringLiteral("-in"), file,
                                             QStringLiteral("-out"), file + QStringLiteral(".enc")}))
            return 1;
        // rename(2) replaces the copy, so only the enciphered file is left.
        if (std::rename(QFile::encodeName(file + QStringLiteral(".enc")).constData(),
                        QFile::encodeName(file).constData())
            != 0)
            return 1;
    }
    flushDisk();
    const qint64 copyEncMs = timer.elapsed();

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

    const double total = double(files) * mib;
    auto line = [total](const char *what, qint64 ms) {
        std::printf("%-34s %7lld ms, %7.1f MiB/s\n", what, ms, total * 1000.0 / double(qMax<qint64>(ms, 1)));
    };
    line("backup (pull through the cipher):", backupMs);
    line("restore (decipher onto a phone):", restoreMs);
    line("cp -r + sync:", copyMs);
    line("cp + openssl enc + sync:", copyEncMs);
    std::printf("backup  / (cp -r + sync):          %.2f (goal <= 1.50)\n", ratio(backupMs, copyMs));
    std::printf("restore / (cp -r + sync):          %.2f (goal <= 1.50)\n", ratio(restoreMs, copyMs));
    std::printf("backup  / (cp + openssl enc):      %.2f\n", ratio(backupMs, copyEncMs));
    std::printf("call logs: 1000 into 20000: %lld ms, 5000 into none: %lld ms\n", callsIntoFull, callsIntoEmpty);
    std::printf("restore / (cp + openssl enc):      %.2f\n", ratio(restoreMs, copyEncMs));
    return 0;
}
