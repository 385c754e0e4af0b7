// Backup throughput: copies media-sized files into a backup folder and
// enciphers each in place the way a backup does, and compares the time
// with `cp` of the same files plus `openssl enc` of the same bytes.
//
//   bench_backup [files=200] [MiB per file=10] [work folder=system temp]
//
// Prints both times and their ratio (goal: at most 1.3).
#include "backup/BackupFileCipher.h"
#include "backup/BackupKeys.h"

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
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Stands for the pull from the phone: the file is streamed into the backup
// folder in 1 MiB blocks.
bool pull(const QString &from, const QString &to, QByteArray &block)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    qint64 n;
    while ((n = in.read(block.data(), block.size())) > 0)
        if (out.write(block.constData(), n) != n)
            return false;
    return n == 0;
}

// Each side reads files written before it started; flushing them first
// lets both start from the same state of the disk.
void flushDisk()
{
    run(QStringLiteral("sync"), {});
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
    const QString source = work.filePath(QStringLiteral("phone"));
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
    {
        // The key is derived once per run, before the first file.
        QFile warm(work.filePath(QStringLiteral("warm")));
        if (!warm.open(QIODevice::WriteOnly))
            return 1;
        warm.close();
        BackupFileCipher::encipherInPlace(warm.fileName(), key);
    }

    flushDisk();
    const QString backup = work.filePath(QStringLiteral("backup/Video/Path"));
    QDir().mkpath(backup);
    QElapsedTimer timer;
    timer.start();
    qint64 cipherNs = 0;
    for (const QString &name : names) {
        const QString target = backup + QLatin1Char('/') + name;
        const bool copied = pull(source + QLatin1Char('/') + name, target, block);
        QElapsedTimer cipher;
        cipher.start();
        if (!copied || BackupFileCipher::encipherInPlace(target, key) != BackupFileCipher::Done) {
            std::fprintf(stderr, "backup of %s failed\n", qPrintable(name));
            return 1;
        }
        cipherNs += cipher.nsecsElapsed();
    }
    const qint64 ours = timer.elapsed();
    QDir(work.filePath(QStringLiteral("backup"))).removeRecursively();

    flushDisk();
    const QString copied = work.filePath(QStringLiteral("cp"));
    QDir().mkpath(copied);
    const QString hexKey = QString::fromLatin1(QByteArray(32, '\x5a').toHex());
    const QString iv = QStringLiteral("000102030405060708090a0b0c0d0e0f");
    timer.restart();
    QStringList cpArgs = {QStringLiteral("-r")};
    for (const QString &name : names)
        cpArgs << source + QLatin1Char('/') + name;
    cpArgs << copied;
    if (!run(QStringLiteral("cp"), cpArgs))
        return 1;
    for (const QString &name : names) {
        const QString file = copied + QLatin1Char('/') + name;
        if (!run(QStringLiteral("openssl"), {QStringLiteral("enc"), QStringLiteral("-aes-256-ctr"), QStringLiteral("-K"),
                                             hexKey, QStringLiteral("-iv"), iv, QStringLiteral("-in"), file,
                                             QStringLiteral("-out"), file + QStringLiteral(".enc")}))
            return 1;
        QFile::rename(file + QStringLiteral(".enc"), file);
    }
    const qint64 reference = timer.elapsed();

    const double total = double(files) * mib;
    std::printf("backup (copy + encipher in place): %lld ms, %.1f MiB/s\n", ours, total * 1000.0 / qMax<qint64>(ours, 1));
    std::printf("  of which enciphering:            %lld ms\n", cipherNs / 1000000);
    std::printf("cp + openssl enc:                  %lld ms, %.1f MiB/s\n", reference,
                total * 1000.0 / qMax<qint64>(reference, 1));
    std::printf("ratio: %.2f (goal <= 1.30)\n", double(ours) / double(qMax<qint64>(reference, 1)));
    return 0;
}
