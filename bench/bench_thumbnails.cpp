// The picture tiles' thumbnails at scale: 3,000 photos (100 distinct
// 12-megapixel JPEGs, hard-linked under 3,000 names), then 500 of them
// enciphered as in a backup, shown in a real QListWidget with the tile
// delegate and the thumbnail thread, offscreen, scrolled a page at a time
// while the results are applied the way the review page applies them.
// Prints the time to load every tile against one thread decoding and
// scaling the same files, the longest GUI event-loop stall a 10 ms timer
// sees, and the peak RSS growth against the kept thumbnails' bytes; run by
// hand:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_thumbnails [photos=3000] [distinct=100] [enciphered=500] [work folder]
// Goals: within 1.2 times the single thread, no stall of 50 ms, at most
// 64 MB above the kept thumbnails, which stay under the tile cache's cap.
#include "bench/BenchSystem.h"
#include "common/BackupFixture.h"
#include "common/ManagedPhones.h"
#include "common/TestEnvironment.h"

#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "review/PRFileItemDelegate.h"
#include "review/ReviewImages.h"
#include "review/ReviewRoles.h"
#include "review/ThreadLoadThumbnail.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unistd.h>

using BenchSystem::resetPeak;
using BenchSystem::statusBytes;

namespace {

const QString kPassword = QStringLiteral("bench");

// A 12-megapixel photo-like picture: smooth gradients and some noise, so it
// compresses like a camera picture.
QByteArray cameraJpeg(int seed)
{
    QImage image(4000, 3000, QImage::Format_RGB32);
    quint32 noise = 2654435761u * quint32(seed + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            const int n = int(noise >> 28);
            line[x] = qRgb((x / 16 + seed * 7 + n) & 0xFF, (y / 12 + seed * 13 + n) & 0xFF, ((x + y) / 28 + n) & 0xFF);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return bytes;
}

struct Run
{
    double seconds = 0;
    int longestStallMs = 0;
    qint64 peakGrowth = 0;
    qint64 keptBytes = 0;
    int loaded = 0;
};

// Shows the records as tiles with the delegate and a thumbnail thread,
// scrolls a page whenever the tiles in view have their pictures, and
// applies the results like the review page does.
Run showTiles(PRData &data, const QList<PRFileItem *> &records, const QString &backupFolder)
{
    QListWidget view;
    view.setViewMode(QListView::IconMode);
    view.setMovement(QListView::Static);
    view.setResizeMode(QListView::Adjust);
    view.setUniformItemSizes(true);
    view.resize(1000, 700);
    auto *delegate = new PRFileItemDelegate(&view);
    view.setItemDelegate(delegate);
    for (PRFileItem *record : records) {
        auto *tile = new QListWidgetItem(record->value(0));
        UICommonUtils::instance()->setItemId(tile, qint64(quintptr(static_cast<PRAbstractItem *>(record))));
        tile->setCheckState(Qt::Checked);
        view.addItem(tile);
    }
    delegate->setData(&data, nullptr);
    view.show();
    QCoreApplication::processEvents();

    resetPeak();
    const qint64 before = statusBytes("VmRSS:");
    ThreadLoadThumbnail thread(nullptr, 1);
    thread.setThumbnailSize(110, 110);
    if (!backupFolder.isEmpty()) {
        thread.setPassword(kPassword);
        thread.setBackupFolder(backupFolder + QLatin1Char('/'));
    }
    Run run;
    QObject::connect(&thread, &ThreadLoadThumbnail::signalUpdateThumbnail, &view,
                     [&](QListWidgetItem *tile, QImage *image, int, QVariant detail, bool loaded) {
                         auto *file = dynamic_cast<PRFileItem *>(
                             reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(tile)));
                         const bool picture = image != nullptr;
                         delegate->applyThumbnail(tile, file, image, detail, loaded);
                         run.keptBytes = qMax(run.keptBytes, delegate->thumbnailCache().bytes());
                         if (picture)
                             ++run.loaded;
                     });
    delegate->setThumbnailThread(&thread);
    view.viewport()->update(); // the tiles in view queue themselves when painted

    QElapsedTimer clock;
    QElapsedTimer tick;
    QTimer stallTimer;
    stallTimer.setInterval(10);
    QObject::connect(&stallTimer, &QTimer::timeout,
                     [&] { run.longestStallMs = qMax(run.longestStallMs, int(tick.restart()) - 10); });
    QTimer scroller;
    scroller.setInterval(5);
    QObject::connect(&scroller, &QTimer::timeout, [&] {
        // The next page once every tile in view has its picture.
        const QRect visible = view.viewport()->rect();
        for (int i = 0; i < view.count(); ++i) {
            QListWidgetItem *tile = view.item(i);
            if (!view.visualItemRect(tile).intersects(visible))
                continue;
            auto *file = dynamic_cast<PRFileItem *>(
                reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(tile)));
            if (!file->thumbnailLoaded())
                return;
        }
        QScrollBar *bar = view.verticalScrollBar();
        bar->setValue(bar->value() + bar->pageStep());
    });
    clock.start();
    tick.start();
    thread.start();
    stallTimer.start();
    scroller.start();
    while (run.loaded < records.size() && clock.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    run.seconds = clock.elapsed() / 1000.0;
    scroller.stop();
    stallTimer.stop();
    thread.stop();
    thread.wait();
    run.peakGrowth = statusBytes("VmHWM:") - before;
    delegate->thumbnailCache().release();
    view.clear();
    return run;
}

// The same pictures decoded and scaled one after another on one thread.
double singleThread(const QList<PRFileItem *> &records, const QString &backupFolder)
{
    QElapsedTimer clock;
    clock.start();
    for (PRFileItem *record : records) {
        std::unique_ptr<QImage> image;
        if (backupFolder.isEmpty())
            image.reset(loadScaledImage(record->filePath(), 110, 110, -1));
        else
            image.reset(loadScaledImageData(readBackupPicture(backupRecordPath(backupFolder, record->filePath()),
                                                              backupFolderKey(backupFolder, kPassword)),
                                            110, 110, -1));
        if (!image)
            std::printf("could not load %s\n", qPrintable(record->filePath()));
    }
    return clock.elapsed() / 1000.0;
}

void report(const char *what, const Run &run, double baseline)
{
    const double ratio = baseline > 0 ? run.seconds / baseline : 0;
    std::printf("%s: %d tiles in %.2f s, one thread %.2f s, ratio %.2f (goal 1.2) %s\n", what, run.loaded, run.seconds,
                baseline, ratio, ratio <= 1.2 ? "ok" : "OVER GOAL");
    std::printf("%s: longest event-loop stall %d ms (goal < 50) %s\n", what, run.longestStallMs,
                run.longestStallMs < 50 ? "ok" : "OVER GOAL");
    const double extraMb = (run.peakGrowth - run.keptBytes) / 1048576.0;
    std::printf("%s: peak RSS growth %.1f MB, kept thumbnails at most %.1f MB (cap %.0f MB), %.1f MB more "
                "(goal <= 64) %s\n",
                what, run.peakGrowth / 1048576.0, run.keptBytes / 1048576.0,
                ThumbnailCache::kDefaultCapBytes / 1048576.0, extraMb,
                extraMb <= 64 && run.keptBytes <= ThumbnailCache::kDefaultCapBytes ? "ok" : "OVER GOAL");
}

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int photos = argc > 1 ? std::atoi(argv[1]) : 3000;
    const int distinct = argc > 2 ? std::atoi(argv[2]) : 100;
    const int enciphered = argc > 3 ? std::atoi(argv[3]) : 500;
    QTemporaryDir temp(argc > 4 ? QString::fromLocal8Bit(argv[4]) + QStringLiteral("/bench-thumbs-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/bench-thumbs-XXXXXX"));
    const QString phoneDir = temp.filePath(QStringLiteral("phone"));
    QDir().mkpath(phoneDir + QStringLiteral("/distinct"));
    // The backup side: a virtual phone with the pictures, backed up by the
    // program's own backup worker.
    ManagedPhones phones;
    const QString backupPhone = phones->createPhone(QStringLiteral("BENCH-THUMBS"),
                                                    VirtualPhoneFixture::description(QStringLiteral("BENCH-THUMBS")));
    const QString cameraDir = backupPhone + QStringLiteral("/storage/DCIM/Camera");
    QDir().mkpath(cameraDir);

    std::printf("writing %d distinct 12-megapixel JPEGs...\n", distinct);
    for (int i = 0; i < distinct; ++i) {
        const QByteArray jpeg = cameraJpeg(i);
        QFile plain(phoneDir + QStringLiteral("/distinct/%1.jpg").arg(i));
        plain.open(QIODevice::WriteOnly);
        plain.write(jpeg);
        plain.close();
    }
    PRData phoneData(6); // owns the records
    QList<PRFileItem *> phoneRecords, backupRecords;
    for (int i = 0; i < photos; ++i) {
        const QString name = QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        const QString path = phoneDir + QLatin1Char('/') + name;
        if (::link(QFile::encodeName(phoneDir + QStringLiteral("/distinct/%1.jpg").arg(i % distinct)).constData(),
                   QFile::encodeName(path).constData())
            != 0) {
            std::printf("cannot link %s\n", qPrintable(path));
            return 1;
        }
        auto *record = new PRFileItem(PRFileItem::Photo);
        record->setValue(name, 0);
        record->setFilePath(path, false);
        phoneData.addItem(record);
        phoneRecords << record;
    }
    for (int i = 0; i < enciphered; ++i) {
        const QString path = cameraDir + QStringLiteral("/IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        ::link(QFile::encodeName(phoneDir + QStringLiteral("/distinct/%1.jpg").arg(i % distinct)).constData(),
               QFile::encodeName(path).constData());
    }
    std::printf("backing up %d pictures...\n", enciphered);
    const QString backupDir
        = BackupFixture::makeBackup(backupPhone, {6}, kPassword, temp.filePath(QStringLiteral("backups")));
    PRBackup backupData; // owns the records
    if (backupDir.isEmpty() || !BackupFixture::loadBackup(backupDir, {6}, kPassword, &backupData)) {
        std::printf("cannot write the backup pictures\n");
        return 1;
    }
    for (PRAbstractItem *item : backupData.getPRData(6)->allFilesList())
        backupRecords << static_cast<PRFileItem *>(item);

    // Warm the page cache, so both sides read from memory.
    singleThread(phoneRecords.mid(0, distinct), QString());

    const Run phone = showTiles(phoneData, phoneRecords, QString());
    const double phoneBaseline = singleThread(phoneRecords, QString());
    report("phone photos", phone, phoneBaseline);

    const Run backup = showTiles(*backupData.getPRData(6), backupRecords, backupDir);
    const double backupBaseline = singleThread(backupRecords, backupDir);
    report("backup photos", backup, backupBaseline);
    return 0;
}
