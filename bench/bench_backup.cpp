// Backup and restore through the real worker against `cp -r` + `sync` of the
// same files and a one-pass read-encipher-write of them.
//
//   bench_backup [photos=200] [MiB per photo=4] [videos=15] [MiB per video=50]
//                [MiB of the large video=500] [work folder=system temp]
//                [small photos=20000] [scaling rows=1000,10000,100000]
//                [messages=1000000] [runs=3]
//                [full load phone: contacts,messages,photos=50000,1000000,20000]
//
// Rows, each on a virtual phone of its own: the media (about 2 GB by
// default), that many small photos of 16 KiB, a restore row per count of
// the scaling list (photos of 16 KiB), a phone of that many messages and
// of a tenth as many, and the full load phone (backed up only). Our side: `ThreadBackupAndRestore` backs the phone
// up (collect, pull through the cipher into the backup folder, one syncfs),
// then loads the backup and restores it into a second phone (one syncfs);
// each side is followed by `sync` as the baseline is. The baseline, on the
// same disk after `sync`: `cp -r` of the phone's storage followed by
// `sync`; the yardstick: one pass over the same files that reads each,
// enciphers it with AES-256-GCM and writes it, then `sync`. Each side runs
// `runs` times in turn (copy, backup, yardstick, restore); the medians are
// compared. Prints the times, the
// ratios, the growth per row and the peak RSS of each row.
// Goals: media within 1.2 times cp -r + sync each way; small photos within
// 2; 10 times the photos at most 11 times the time; a restore of ten times
// the messages at most 11 times as long; the backup of the full load phone
// under 300 MB peak RSS growth.
#include "backup/ThreadBackupAndRestore.h"
#include "bench/BenchSystem.h"
#include "gendra/AppOptions.h"
#include "gendra/LocalTimeZone.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/ContactItem.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <openssl/evp.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <unistd.h>

namespace {

using BenchSystem::flushDisk;
using BenchSystem::median;
using BenchSystem::ratio;

const QString kPassword = QStringLiteral("bench password");

bool makePhone(const QString &folder, const QString &serial)
{
    QDir().mkpath(folder + QStringLiteral("/storage"));
    QFile f(folder + QStringLiteral("/device.json"));
    return f.open(QIODevice::WriteOnly)
        && f.write(QJsonDocument(QJsonObject{{"serial", serial}, {"maker", "SAMSUNG"}, {"model", "SM-N9005"}}).toJson())
        > 0;
}

bool writeRandomFile(const QString &path, qint64 bytes, QRandomGenerator &gen)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray block(int(qMin<qint64>(bytes, 1024 * 1024)), Qt::Uninitialized);
    for (qint64 left = bytes; left > 0; left -= block.size()) {
        gen.fillRange(reinterpret_cast<quint32 *>(block.data()), block.size() / 4);
        const int n = int(qMin<qint64>(left, block.size()));
        if (f.write(block.constData(), n) != n)
            return false;
    }
    return true;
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

// The yardstick: each file read, enciphered in chunks of 256 KiB with
// AES-256-GCM (one key, a nonce per file) and written, in one pass, then
// `sync`; milliseconds, -1 on failure. The output is removed.
qint64 readEncipherWrite(const QString &storage, const QString &target)
{
    flushDisk();
    QElapsedTimer timer;
    timer.start();
    unsigned char key[32] = {1};
    unsigned char nonce[12] = {0};
    std::vector<unsigned char> in(256 * 1024), out(256 * 1024 + 16);
    EVP_CIPHER *cipher = EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr);
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    bool ok = cipher && ctx;
    QDirIterator it(storage, QDir::Files, QDirIterator::Subdirectories);
    quint32 n = 0;
    while (ok && it.hasNext()) {
        const QString file = it.next();
        const QString to = target + file.mid(storage.size());
        QDir().mkpath(QFileInfo(to).path());
        const int src = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
        const int dst = ::open(QFile::encodeName(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ++n;
        std::memcpy(nonce, &n, sizeof n);
        ok = src >= 0 && dst >= 0 && EVP_EncryptInit_ex(ctx, cipher, nullptr, key, nonce) == 1;
        ssize_t got = 0;
        while (ok && (got = ::read(src, in.data(), in.size())) > 0) {
            int len = 0;
            ok = EVP_EncryptUpdate(ctx, out.data(), &len, in.data(), int(got)) == 1
                && ::write(dst, out.data(), size_t(len)) == len;
        }
        int len = 0;
        ok = ok && got == 0 && EVP_EncryptFinal_ex(ctx, out.data(), &len) == 1
            && EVP_CIPHER_CTX_ctrl(ctx, EVP_CTRL_GCM_GET_TAG, 16, out.data() + len) == 1
            && ::write(dst, out.data(), size_t(len + 16)) == len + 16;
        if (src >= 0)
            ::close(src);
        if (dst >= 0)
            ::close(dst);
    }
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(cipher);
    ok = ok && flushDisk();
    const qint64 ms = timer.elapsed();
    QDir(target).removeRecursively();
    return ok ? ms : -1;
}

struct Row
{
    QList<qint64> backupMs, restoreMs, copyMs, yardMs;
    // Peak RSS growth of each run; the row's is the largest, the first
    // run's as a rule (later runs reuse pages the process kept).
    QList<qint64> backupPeaks, restorePeaks;
    qint64 backupPeak() const
    {
        return backupPeaks.isEmpty() ? 0 : *std::max_element(backupPeaks.begin(), backupPeaks.end());
    }
    qint64 restorePeak() const
    {
        return restorePeaks.isEmpty() ? 0 : *std::max_element(restorePeaks.begin(), restorePeaks.end());
    }
};

// One run of our side: a backup of `phoneFolder` (types `types`), then
// `between` (when given), then the backup's restore into a fresh phone; both
// removed afterwards. False on failure.
bool backupAndRestore(const QString &work, const QString &phoneFolder, const QSet<int> &types, qint64 expected,
                      Row &row, bool restoreToo = true, const std::function<bool()> &between = {})
{
    const QString backups = work + QStringLiteral("/backups");
    const QString targetFolder = work + QStringLiteral("/target");
    AppOptions::setDefaultBackupFolder(backups);
    AdDevice *source = DeviceCenter::getInstance()->plugPhone(phoneFolder);
    if (!source)
        return false;
    flushDisk();
    qint64 before = BenchSystem::startPeak();
    QElapsedTimer timer;
    timer.start();
    qlonglong written = -1;
    {
        ThreadBackupAndRestore backup;
        backup.setDevice(source);
        backup.setMode(1);
        backup.setTypes(types);
        backup.setPassword(kPassword);
        QObject::connect(&backup, &ThreadBackupAndRestore::sgBackupFinished,
                         [&](const QString &, qlonglong, qlonglong w) { written = w; });
        if (!runWorker(backup))
            return false;
        QCoreApplication::processEvents();
    }
    flushDisk();
    row.backupMs << timer.elapsed();
    row.backupPeaks << BenchSystem::statusBytes("VmHWM:") - before;
    DeviceCenter::getInstance()->pullPhone(source);
    const QStringList made = QDir(backups).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (written != expected || made.size() != 1) {
        std::fprintf(stderr, "the backup wrote %lld of %lld records\n", written, expected);
        return false;
    }
    const QString backupFolder = backups + QLatin1Char('/') + made.first();
    if (!restoreToo) {
        QDir(backupFolder).removeRecursively();
        return true;
    }
    if (between && !between())
        return false;

    makePhone(targetFolder, QStringLiteral("BENCH-2"));
    AdDevice *target = DeviceCenter::getInstance()->plugPhone(targetFolder);
    if (!target)
        return false;
    flushDisk();
    before = BenchSystem::startPeak();
    timer.restart();
    qlonglong restored = -1;
    {
        PRBackup data;
        ThreadBackupAndRestore restore;
        restore.setDevice(target);
        restore.setMode(2);
        restore.setTypes(types);
        restore.setPassword(kPassword);
        restore.setBackupPath(backupFolder);
        restore.setBackupData(&data);
        if (!runWorker(restore))
            return false;
        for (int type : types)
            for (PRAbstractItem *item : data.getPRData(type)->allFilesList())
                data.getPRData(type)->setRecover(item, true);
        QObject::connect(&restore, &ThreadBackupAndRestore::sgRestoreFinished,
                         [&](const QString &, qlonglong, qlonglong w, bool) { restored = w; });
        restore.setMode(3);
        if (!runWorker(restore))
            return false;
        QCoreApplication::processEvents();
    }
    flushDisk();
    row.restoreMs << timer.elapsed();
    row.restorePeaks << BenchSystem::statusBytes("VmHWM:") - before;
    DeviceCenter::getInstance()->pullPhone(target);
    QDir(backupFolder).removeRecursively();
    QDir(targetFolder).removeRecursively();
    if (restored != expected) {
        std::fprintf(stderr, "the restore wrote %lld of %lld records\n", restored, expected);
        return false;
    }
    return true;
}

// Our side and, with files, the baseline and the yardstick, `runs` times
// in turn.
bool measure(const QString &work, const QString &phoneFolder, const QSet<int> &types, qint64 expected, int runs,
             bool files, Row &row)
{
    const QString storage = phoneFolder + QStringLiteral("/storage");
    // Per run: the copy, the backup, the yardstick, the restore. The copy,
    // the backup and the restore each start right after the side before
    // them removed what it wrote (the restore's input, the backup, is kept
    // over the yardstick): on a virtual machine that hands freed memory back
    // to its host, a side that does not follow a removal finds new page
    // cache slow to get, whichever program it is. An untimed copy first
    // gives the first run's copy the same start.
    if (files && BenchSystem::copyAndSync({storage}, work + QStringLiteral("/cp")) < 0)
        return false;
    const auto yardstick = [&] {
        row.yardMs << readEncipherWrite(storage, work + QStringLiteral("/yard"));
        return row.yardMs.last() >= 0;
    };
    for (int r = 0; r < runs; ++r) {
        if (files) {
            row.copyMs << BenchSystem::copyAndSync({storage}, work + QStringLiteral("/cp"));
            if (row.copyMs.last() < 0)
                return false;
        }
        if (!backupAndRestore(work, phoneFolder, types, expected, row, true,
                              files ? std::function<bool()>(yardstick) : std::function<bool()>()))
            return false;
    }
    return true;
}

void printRow(const char *what, const Row &row, double goal)
{
    const qint64 b = median(row.backupMs), r = median(row.restoreMs);
    const qint64 c = median(row.copyMs), y = median(row.yardMs);
    std::printf("%s: backup %lld ms, restore %lld ms, cp -r + sync %lld ms, read-encipher-write + sync %lld ms\n", what,
                b, r, c, y);
    std::printf("%s: backup / (cp -r + sync) %.2f, restore / (cp -r + sync) %.2f (goal <= %.2f) %s\n", what,
                ratio(b, c), ratio(r, c), goal, ratio(b, c) <= goal && ratio(r, c) <= goal ? "ok" : "OVER GOAL");
    std::printf("%s: backup / read-encipher-write %.2f, restore / read-encipher-write %.2f\n", what, ratio(b, y),
                ratio(r, y));
    std::printf("%s: peak RSS growth backup %.1f MB, restore %.1f MB\n", what, row.backupPeak() / 1048576.0,
                row.restorePeak() / 1048576.0);
}

// A phone of `count` photos of `bytes` each (and the media files given).
bool makeFilePhone(const QString &folder, int count, qint64 bytes, QRandomGenerator &gen)
{
    if (!makePhone(folder, QStringLiteral("BENCH-1")))
        return false;
    for (int i = 0; i < count; ++i) {
        const QString path = QStringLiteral("%1/storage/DCIM/Camera%2/IMG_%3.jpg")
                                 .arg(folder)
                                 .arg(i / 1000)
                                 .arg(i, 6, 10, QLatin1Char('0'));
        if (!writeRandomFile(path, bytes, gen))
            return false;
    }
    return true;
}

// A phone of `count` messages in 2,000 conversations, its store written as
// a stream (inserting a million messages one by one takes longer than the
// rows it feeds).
bool messagePhone(const QString &folder, int count)
{
    if (!makePhone(folder, QStringLiteral("BENCH-1")))
        return false;
    QFile f(folder + QStringLiteral("/messages.json"));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray out = "[\n";
    for (int i = 0; i < count; ++i) {
        const QJsonObject m{
            {"id", double(i + 1)},
            {"threadId", double(i % 2000 + 1)},
            {"address", QStringLiteral("+4930%1").arg(i % 2000, 7, 10, QLatin1Char('0'))},
            {"dateReceived", QString::number(1600000000000LL + qint64(i) * 37000)},
            {"dateSent", QString()},
            {"subject", QString()},
            {"body", QStringLiteral("Message number %1 about dinner, see you at eight").arg(i)},
            {"type", i % 2 ? ARawMessage::Sent : ARawMessage::Received},
            {"read", 1},
            {"deleted", false},
        };
        out += QJsonDocument(m).toJson(QJsonDocument::Compact);
        out += i + 1 < count ? ",\n" : "\n";
        if (out.size() > (1 << 20)) {
            if (f.write(out) != out.size())
                return false;
            out.clear();
        }
    }
    out += "]\n";
    return f.write(out) == out.size();
}

// The full load phone: that many contacts (a name, two numbers, an e-mail
// address), messages and photos of 16 KiB.
bool fullPhone(const QString &folder, int contacts, int messages, int photos, QRandomGenerator &gen)
{
    if (!makeFilePhone(folder, photos, 16 * 1024, gen) || !messagePhone(folder, messages))
        return false;
    VirtualPhone phone(folder);
    for (int i = 0; i < contacts; ++i) {
        ContactItem c;
        c.id = i + 1;
        c.firstName = QStringLiteral("First%1").arg(i);
        c.lastName = QStringLiteral("Last%1").arg(i);
        c.displayName = c.firstName + QLatin1Char(' ') + c.lastName;
        ContactSimpleProperty mobile;
        mobile.type = QStringLiteral("2");
        mobile.value = QStringLiteral("+4917%1").arg(i, 8, 10, QLatin1Char('0'));
        ContactSimpleProperty home = mobile;
        home.type = QStringLiteral("1");
        home.value = QStringLiteral("+4930%1").arg(i, 8, 10, QLatin1Char('0'));
        c.phones << mobile << home;
        ContactSimpleProperty mail;
        mail.value = QStringLiteral("first%1@example.com").arg(i);
        c.emails << mail;
        if (phone.insertContact(c) < 0)
            return false;
    }
    return phone.flushInserts() == 0;
}

QString option(const QStringList &args, int index, const char *fallback)
{
    return args.value(index, QString::fromLatin1(fallback));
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
    LocalTimeZone::keepSystemZone(); // as the program does at start-up
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each row as it is measured
    const QStringList args = app.arguments();
    const int photos = option(args, 1, "200").toInt();
    const int photoMib = option(args, 2, "4").toInt();
    const int videos = option(args, 3, "15").toInt();
    const int videoMib = option(args, 4, "50").toInt();
    const int largeMib = option(args, 5, "500").toInt();
    QTemporaryDir work(option(args, 6, qPrintable(QDir::tempPath())) + QStringLiteral("/bench-backup-XXXXXX"));
    const int small = option(args, 7, "20000").toInt();
    QList<int> scaling;
    for (const QString &n : option(args, 8, "1000,10000,100000").split(QLatin1Char(','), Qt::SkipEmptyParts))
        scaling << n.toInt();
    const int messages = option(args, 9, "1000000").toInt();
    const int runs = qMax(1, option(args, 10, "3").toInt());
    const QStringList full = option(args, 11, "50000,1000000,20000").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (photos < 0 || photoMib <= 0 || videos < 0 || videoMib <= 0 || largeMib < 0 || small < 0 || messages < 0
        || !work.isValid()) {
        std::fprintf(stderr,
                     "usage: bench_backup [photos] [MiB per photo] [videos] [MiB per video] "
                     "[MiB of the large video] [work folder] [small photos] [scaling rows] [messages] "
                     "[runs] [full load phone: contacts,messages,photos]\n");
        return 2;
    }
    const QString phone = work.filePath(QStringLiteral("phone"));
    const QSet<int> media{6, 8, 9, 10};
    QRandomGenerator gen(1);

    if (photos + videos > 0 || largeMib > 0) {
        std::printf("media: %d photos of %d MiB, %d videos of %d MiB and one of %d MiB...\n", photos, photoMib, videos,
                    videoMib, largeMib);
        if (!makeFilePhone(phone, photos, qint64(photoMib) << 20, gen))
            return 1;
        for (int i = 0; i < videos; ++i)
            if (!writeRandomFile(phone + QStringLiteral("/storage/Movies/VID_%1.mp4").arg(i, 4, 10, QLatin1Char('0')),
                                 qint64(videoMib) << 20, gen))
                return 1;
        if (largeMib > 0
            && !writeRandomFile(phone + QStringLiteral("/storage/Movies/LARGE.mp4"), qint64(largeMib) << 20, gen))
            return 1;
        Row row;
        if (!measure(work.path(), phone, media, photos + videos + (largeMib > 0 ? 1 : 0), runs, true, row))
            return 1;
        printRow("media", row, 1.2);
        QDir(phone).removeRecursively();
    }

    if (small > 0) {
        std::printf("small photos: %d of 16 KiB...\n", small);
        Row row;
        if (!makeFilePhone(phone, small, 16 * 1024, gen) || !measure(work.path(), phone, {6}, small, runs, true, row))
            return 1;
        printRow("small photos", row, 2.0);
        QDir(phone).removeRecursively();
    }

    qint64 lastCount = 0, lastRestore = 0;
    for (int count : qAsConst(scaling)) {
        std::printf("scaling: %d photos of 16 KiB...\n", count);
        Row row;
        if (!makeFilePhone(phone, count, 16 * 1024, gen) || !measure(work.path(), phone, {6}, count, runs, true, row))
            return 1;
        const QByteArray what = QByteArray::number(count) + " photos";
        printRow(what.constData(), row, 2.0);
        const qint64 restore = median(row.restoreMs);
        if (lastCount > 0) {
            const double growth = ratio(restore, lastRestore);
            const double allowed = 1.1 * double(count) / double(lastCount);
            std::printf("%s: restore %.1f times the row before for %.0f times the photos (goal <= %.1f) %s\n",
                        what.constData(), growth, double(count) / double(lastCount), allowed,
                        growth <= allowed ? "ok" : "OVER GOAL");
        }
        lastCount = count;
        lastRestore = restore;
        QDir(phone).removeRecursively();
    }

    if (messages > 0) {
        // A tenth as many, then that many: the restore grows linearly with
        // the records, its memory with what the review keeps of them.
        QList<qint64> restoreOf;
        const QList<int> counts{messages / 10, messages};
        for (int count : counts) {
            std::printf("messages: a phone of %d...\n", count);
            Row row;
            if (!messagePhone(phone, count) || !measure(work.path(), phone, {1}, count, runs, false, row))
                return 1;
            restoreOf << median(row.restoreMs);
            std::printf("%d messages: backup %lld ms, restore %lld ms, peak RSS growth backup %.1f MB, restore "
                        "%.1f MB (%.0f bytes a message)\n",
                        count, median(row.backupMs), restoreOf.last(), row.backupPeak() / 1048576.0,
                        row.restorePeak() / 1048576.0, double(row.restorePeak()) / qMax(1, count));
            QDir(phone).removeRecursively();
        }
        const double growth = ratio(restoreOf.at(1), restoreOf.at(0));
        const double allowed = 1.1 * double(counts.at(1)) / double(qMax(1, counts.at(0)));
        std::printf("messages: restore of %.0f times as many %.2f times as long (goal <= %.1f) %s\n",
                    double(counts.at(1)) / double(qMax(1, counts.at(0))), growth, allowed,
                    growth <= allowed ? "ok" : "OVER GOAL");
    }

    if (full.size() == 3 && full.at(0).toInt() + full.at(1).toInt() + full.at(2).toInt() > 0) {
        const int contacts = full.at(0).toInt(), fullMessages = full.at(1).toInt(), fullPhotos = full.at(2).toInt();
        std::printf("full load phone: %d contacts, %d messages, %d photos of 16 KiB...\n", contacts, fullMessages,
                    fullPhotos);
        if (!fullPhone(phone, contacts, fullMessages, fullPhotos, gen))
            return 1;
        Row row;
        for (int r = 0; r < runs; ++r)
            if (!backupAndRestore(work.path(), phone, {0, 1, 6}, qint64(contacts) + fullMessages + fullPhotos, row,
                                  false))
                return 1;
        std::printf("full load phone: backup %lld ms, peak RSS growth %.1f MB (goal < 300 MB) %s\n",
                    median(row.backupMs), row.backupPeak() / 1048576.0,
                    row.backupPeak() < 300ll << 20 ? "ok" : "OVER GOAL");
        QDir(phone).removeRecursively();
    }
    return 0;
}
