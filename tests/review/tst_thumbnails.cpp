/*
 * Tests how pictures get from a file or an enciphered backup onto a tile and into the photo
 * viewer. ThreadLoadThumbnail takes queued entries and emits a QImage that the receiver then owns;
 * the delegate hands it to the record and its ThumbnailCache and handles clicks on the tile. The
 * viewer decodes on the global thread pool, so its picture has to be waited for. Pictures are
 * generated into one temporary folder shared by the tests, and most mouse handling is tested by
 * calling the delegate directly.
 */
#include "common/BackupFixture.h"
#include "common/ManagedPhones.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestPictures.h"

#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "review/FrmDetailInfo.h"
#include "review/PRFileItemDelegate.h"
#include "review/ReviewImages.h"
#include "review/ReviewRoles.h"
#include "review/ThreadLoadThumbnail.h"
#include "review/dlgPreviewImage.h"
#include "ui/UICommonUtils.h"
#include "ui_FrmDetailInfo.h"
#include "ui_dlgPreviewImage.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QBuffer>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

// Together with the registration in initTestCase() this lets a QVariant hold the type, which
// QSignalSpy needs to store signal arguments.
Q_DECLARE_METATYPE(Qt::CheckState)

namespace {

// RGB32 takes 4 bytes a pixel, so a picture of 100 x 100 is 40,000 bytes; the cache test builds
// its cap on that size.
QImage picture(int w, int h, const QColor &color = Qt::blue)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// The format given here decides the bytes, whatever the file is called later. Some tests store PNG
// data under a .jpg name to see which of the two the loaders go by.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Replaces an existing file and succeeds only if the whole array was written. The file is closed
// on return, so a loader can open it right away.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// What one signalUpdateThumbnail carried. It owns the image, which is null when loading failed.
struct Result
{
    QListWidgetItem *item = nullptr;
    std::unique_ptr<QImage> image;
    int generation = 0;
    QVariant detail;
    bool loaded = false;
    // Gives a default DetailInfo when the signal carried no details, so a test for missing details
    // has to look at detail.isValid() instead.
    PRFileItem::DetailInfo info() const { return detail.value<PRFileItem::DetailInfo>(); }
};

// Loads one entry on the calling thread and returns what the thread emits.
Result loadOne(ThreadLoadThumbnail &thread, const ThreadLoadThumbnail::Entry &entry)
{
    Result r;
    // The thread object is not started and lives in the calling thread, so the connection is
    // direct and the result is filled in by the time loadThumbnail() returns.
    QObject::connect(&thread, &ThreadLoadThumbnail::signalUpdateThumbnail, &thread,
                     [&r](QListWidgetItem *item, QImage *image, int generation, QVariant detail, bool loaded) {
                         r.item = item;
                         r.image.reset(image);
                         r.generation = generation;
                         r.detail = detail;
                         r.loaded = loaded;
                     });
    thread.loadThumbnail(entry);
    // The lambda refers to the local result. Left connected, the next loadOne() on the same object
    // would write to a variable that is gone.
    QObject::disconnect(&thread, &ThreadLoadThumbnail::signalUpdateThumbnail, &thread, nullptr);
    return r;
}

ThreadLoadThumbnail::Entry entryFor(const QString &path, int fileType, const QString &name = QString())
{
    ThreadLoadThumbnail::Entry e;
    // A made-up address that is passed through and must not be dereferenced. Tests that care about
    // the tile put a real one in its place.
    e.item = reinterpret_cast<QListWidgetItem *>(quintptr(0x10));
    e.fileType = fileType;
    e.filePath = path;
    e.name = name.isEmpty() ? QFileInfo(path).fileName() : name;
    return e;
}

// Waits until the viewer's current picture is decoded (or failed to).
bool decoded(const dlgPreviewImage &viewer)
{
    // The decoded picture is delivered through the event loop, which qWaitFor runs. True just
    // means that loading ended, so callers check shownImage() as well.
    return QTest::qWaitFor([&] { return !viewer.isLoading(); }, 60000);
}

} // namespace

// The thumbnail thread's queue and loaders, the tile delegate's geometry and
// mouse handling, and the photo viewer.
class TestThumbnails : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // A list with one tile per record, the delegate on it, shown.
    struct Tiles
    {
        // The view owns the delegate and the tiles. It is declared first, so it is destroyed after
        // the record data the delegate points to.
        QListWidget view;
        PRData data{6};
        PRFileItemDelegate *delegate = nullptr;
        QList<QListWidgetItem *> tiles;

        explicit Tiles(const QList<PRFileItem *> &records)
        {
            delegate = new PRFileItemDelegate(&view);
            view.setItemDelegate(delegate);
            view.setViewMode(QListView::IconMode);
            view.resize(600, 400);
            for (PRFileItem *record : records) {
                data.addItem(record);
                auto *tile = new QListWidgetItem(record->value(0));
                // The pointer is turned into the base class before it becomes a number, because
                // readers cast the number back to PRAbstractItem.
                UICommonUtils::instance()->setItemId(tile, qint64(quintptr(static_cast<PRAbstractItem *>(record))));
                tile->setCheckState(Qt::Unchecked);
                view.addItem(tile);
                tiles << tile;
            }
            delegate->setData(&data, nullptr);
            view.show();
        }
        // Builds by hand what the view would pass to its delegate. The rectangle is in viewport
        // coordinates, like the positions given to send().
        QStyleOptionViewItem option(int row) const
        {
            QStyleOptionViewItem o;
            o.initFrom(view.viewport());
            o.rect = view.visualItemRect(tiles.at(row));
            o.state |= QStyle::State_Enabled;
            return o;
        }
        // Calls editorEvent() without going through the view, so the returned value is the
        // delegate's own answer: true if it consumed the event.
        bool send(int row, QEvent::Type type, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton)
        {
            QMouseEvent event(type, pos, view.viewport()->mapToGlobal(pos), button, button, Qt::NoModifier);
            return delegate->editorEvent(&event, view.model(), option(row), view.model()->index(row, 0));
        }
    };

    // Returns a raw pointer. Tiles adds it to its PRData; the tests that use the viewer alone free
    // it themselves.
    static PRFileItem *record(const QString &name, int type, const QString &path = QString())
    {
        auto *item = new PRFileItem(type);
        item->setValue(name, 0);
        item->setFilePath(path, false);
        return item;
    }

    // A backup of a phone whose camera folder holds `pictures`, made by the
    // backup worker; m_backupPaths then maps each picture's name to its
    // record's path inside the backup.
    QString backupOfPictures(const QString &serial, const QString &password,
                             const QList<QPair<QString, QByteArray>> &pictures)
    {
        // The phone is needed just while the backup is made; the backup itself stays in m_dir. An
        // empty string reports a failure in whichever step.
        ManagedPhones phones;
        const QString phone = phones->createPhone(serial, VirtualPhoneFixture::description(serial));
        for (const auto &p : pictures) {
            if (!VirtualPhoneFixture::writeStorageFile(phone, "DCIM/Camera/" + p.first, p.second))
                return QString();
        }
        const QString folder = BackupFixture::makeBackup(phone, {6}, password, m_dir.filePath("backups"));
        // Loading the backup again is how the test learns the path each picture was given inside
        // it.
        PRBackup loaded;
        if (folder.isEmpty() || !BackupFixture::loadBackup(folder, {6}, password, &loaded))
            return QString();
        m_backupPaths.clear();
        for (PRAbstractItem *item : loaded.getPRData(6)->allFilesList()) {
            auto *file = static_cast<PRFileItem *>(item);
            m_backupPaths.insert(file->value(0), file->filePath());
        }
        // The map is keyed by name, so two pictures called a.jpg would leave one entry for two
        // inputs and count as a failure.
        return m_backupPaths.size() == pictures.size() ? folder : QString();
    }
    // Describes the latest backup only, as it is cleared when the next one is read. The paths are
    // relative to the backup's folder.
    QMap<QString, QString> m_backupPaths;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<Qt::CheckState>();
        // The folder serves the whole class, so a file left by one test is visible to the next.
        QVERIFY(m_dir.isValid());
    }

    // Tiles painted A, B, C, B are loaded C, B, A: the last painted first,
    // a tile queued again keeps its place and is loaded once.
    void queueLoadsTheLastPaintedFirst()
    {
        ThreadLoadThumbnail thread(nullptr, 7);
        QListWidgetItem items[3];
        auto entry = [&](int i) {
            // The file does not exist, which is enough here: just the order of the answers
            // matters, and they come without a picture.
            ThreadLoadThumbnail::Entry e = entryFor(m_dir.filePath("none.jpg"), PRFileItem::Document);
            e.item = &items[i];
            return e;
        };
        // Queued before start(), so the worker cannot take a tile before the order is complete.
        // The second call for tile 1 adds no entry, which leaves three.
        for (int i : {0, 1, 2, 1})
            thread.addItem(entry(i));
        QCOMPARE(thread.queuedCount(), 3);
        QList<QListWidgetItem *> order;
        QList<int> generations;
        // The receiver lives in the test's thread, so answers from the worker are queued and run
        // inside QTRY_COMPARE. The lists therefore need no lock.
        connect(&thread, &ThreadLoadThumbnail::signalUpdateThumbnail, this,
                [&](QListWidgetItem *item, QImage *image, int generation, QVariant, bool) {
                    order << item;
                    generations << generation;
                    delete image;
                });
        thread.start();
        QTRY_COMPARE(order.size(), 3);
        QCOMPARE(order, (QList<QListWidgetItem *>{&items[2], &items[1], &items[0]}));
        QCOMPARE(generations, (QList<int>{7, 7, 7}));
        thread.stop();
        QVERIFY(thread.wait(5000));
    }

    // Stopping ends the loop after the tile in hand; the rest stays queued.
    void stopEndsAfterTheTileInHand()
    {
        ThreadLoadThumbnail thread(nullptr, 1);
        QListWidgetItem items[3];
        // The first semaphore tells the test that the worker holds a tile, the second keeps it
        // there. stop() is thus called at a known moment, with one tile in hand and two in the
        // queue.
        QSemaphore inHand, release;
        thread.setBeforeLoadForTest([&](const ThreadLoadThumbnail::Entry &) {
            inHand.release();
            release.acquire();
        });
        int emitted = 0;
        // Direct, because wait() runs no event loop and a queued answer would not have arrived by
        // the check. Reading the counter after wait() keeps the two threads apart.
        connect(
            &thread, &ThreadLoadThumbnail::signalUpdateThumbnail, this,
            [&](QListWidgetItem *, QImage *image, int, QVariant, bool) {
                ++emitted;
                delete image;
            },
            Qt::DirectConnection);
        for (QListWidgetItem &item : items) {
            ThreadLoadThumbnail::Entry e = entryFor(m_dir.filePath("none.png"), PRFileItem::Document);
            e.item = &item;
            thread.addItem(e);
        }
        thread.start();
        QVERIFY(inHand.tryAcquire(1, 5000));
        thread.stop();
        release.release();
        QVERIFY(thread.wait(5000));
        QCOMPARE(emitted, 1);
        QCOMPARE(thread.queuedCount(), 2);
    }

    void loadersScaleWithoutEnlarging_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<int>("rotation");
        QTest::addColumn<QSize>("result");
        // 400 x 300 shrinks to the box's width of 110, and 110 * 300 / 400 gives 82 after rounding
        // down. 80 x 60 already fits and must not grow.
        QTest::newRow("400x300 fits the box") << QSize(400, 300) << 0 << QSize(110, 82);
        QTest::newRow("80x60 stays") << QSize(80, 60) << 0 << QSize(80, 60);
        // The turn swaps the sides of the scaled picture, from 110 x 82 to 82 x 110.
        QTest::newRow("turned a quarter") << QSize(400, 300) << 90 << QSize(82, 110);
        // A rotation of -1 leaves the picture as stored.
        QTest::newRow("no turn below 1") << QSize(80, 40) << -1 << QSize(80, 40);
        QTest::newRow("12 megapixels, reduced decode") << QSize(4000, 3000) << 270 << QSize(82, 110);
    }
    void loadersScaleWithoutEnlarging()
    {
        QFETCH(QSize, source);
        QFETCH(int, rotation);
        QFETCH(QSize, result);
        const QString path = m_dir.filePath(QStringLiteral("scale_%1x%2.jpg").arg(source.width()).arg(source.height()));
        QVERIFY(writeFile(path, encoded(picture(source.width(), source.height()), "JPG")));
        QString format;
        std::unique_ptr<QImage> image(loadScaledImage(path, 110, 110, rotation, &format));
        QVERIFY(image);
        QCOMPARE(image->size(), result);
        // The loader reports the decoder's name for the format, JPEG, not the JPG used for
        // writing.
        QCOMPARE(format, QStringLiteral("JPEG"));
        // The loader that takes bytes must agree with the one that takes a path, here with PNG
        // data.
        std::unique_ptr<QImage> fromBytes(
            loadScaledImageData(encoded(picture(source.width(), source.height()), "PNG"), 110, 110, rotation));
        QVERIFY(fromBytes);
        QCOMPARE(fromBytes->size(), result);
    }

    // A photo whose EXIF data says 6 is loaded unturned and turned once by
    // its angle: it ends upright, with the EXIF details filled in.
    void exifOrientationTurnsOnce()
    {
        QImage wide = picture(40, 20, Qt::white);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 8; ++x)
                wide.setPixelColor(x, y, Qt::red); // left edge red: turned clockwise it is the top
        const QString path = m_dir.filePath("exif6.jpg");
        QVERIFY(writeFile(path, TestPictures::jpegWithExif(6, true, wide)));
        ThreadLoadThumbnail thread(nullptr, 3);
        const Result r = loadOne(thread, entryFor(path, PRFileItem::Photo));
        QVERIFY(r.image);
        // 40 x 20 fits the box, so nothing but the turn changes the size. Turned twice it would be
        // 40 x 20 again.
        QCOMPARE(r.image->size(), QSize(20, 40));
        // The red columns 0 to 7 become the top rows 0 to 7, so (10, 2) is red and (10, 37) is
        // white. JPEG changes colours slightly, hence limits instead of exact values.
        QVERIFY(r.image->pixelColor(10, 2).red() > 200 && r.image->pixelColor(10, 2).green() < 80);
        QVERIFY(r.image->pixelColor(10, 37).green() > 200);
        QVERIFY(r.loaded);
        const PRFileItem::DetailInfo info = r.info();
        QCOMPARE(info.rotation, 90);
        // The text stops at the minutes, while the date keeps the 59 seconds.
        QCOMPARE(info.dateText, QStringLiteral("2023-05-17 14:03"));
        QCOMPARE(info.date, QDateTime(QDate(2023, 5, 17), QTime(14, 3, 59)));
        QCOMPARE(info.camera, QStringLiteral("Acme Phone 7"));
        QVERIFY(info.place.startsWith(QLatin1Char('-')));
        QCOMPARE(info.format, QStringLiteral("JPEG"));

        // An angle the scan already knows is kept.
        ThreadLoadThumbnail::Entry known = entryFor(path, PRFileItem::Photo);
        // Angle 0 counts as known and wins over the EXIF value, so the picture keeps its 40 x 20.
        known.detail.rotation = 0;
        QCOMPARE(loadOne(thread, known).image->size(), QSize(40, 20));
    }

    // Failures give no picture; a photo stays unloaded (tried again), any
    // other file counts as loaded; a folder is not loaded at all.
    void failuresGiveNoPicture_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("fileType");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<QString>("format");
        // With nothing decoded, the format is the suffix of the name, even when the file is
        // missing. A name without a dot gives an empty one.
        QTest::newRow("missing photo") << "missing.jpg" << int(PRFileItem::Photo) << false << "jpg";
        QTest::newRow("undecodable photo") << "broken.jpg" << int(PRFileItem::Photo) << false << "jpg";
        QTest::newRow("video") << "clip.avi" << int(PRFileItem::Video) << true << "avi";
        QTest::newRow("document without a dot") << "README" << int(PRFileItem::Document) << true << "";
    }
    void failuresGiveNoPicture()
    {
        QFETCH(QString, file);
        QFETCH(int, fileType);
        QFETCH(bool, loaded);
        QFETCH(QString, format);
        QVERIFY(writeFile(m_dir.filePath("broken.jpg"), "not a picture"));
        QVERIFY(writeFile(m_dir.filePath("clip.avi"), "RIFF....AVI LIST"));
        QVERIFY(writeFile(m_dir.filePath("README"), "text"));
        ThreadLoadThumbnail thread(nullptr, 1);
        const Result r = loadOne(thread, entryFor(m_dir.filePath(file), fileType));
        QVERIFY(!r.image);
        QCOMPARE(r.loaded, loaded);
        QCOMPARE(r.info().format, format);
        // The date text is filled in for files that exist, whether or not they can be decoded;
        // just the missing one may lack it.
        QVERIFY(!r.info().dateText.isEmpty() || file.startsWith("missing"));

        const Result folder = loadOne(thread, entryFor(m_dir.path(), PRFileItem::Folder));
        QVERIFY(!folder.image);
        QVERIFY(folder.loaded);
        QVERIFY(!folder.detail.isValid());
    }

    // Backup pictures, as the backup worker writes them, are deciphered
    // with the backup folder's key; the EXIF data comes from the deciphered
    // bytes; a wrong password, a missing file or a path leaving the folder
    // give nothing.
    void backupPictures()
    {
        // The first picture is PNG data under a .jpg name, so the format found below must come
        // from the deciphered bytes. The second needs a turn that is stated in its EXIF data.
        const QString folder = backupOfPictures("THUMBS1", "pw",
                                                {{"really-a-png.jpg", encoded(picture(300, 200), "PNG")},
                                                 {"exif.jpg", TestPictures::jpegWithExif(6, false, picture(40, 20))}});
        QVERIFY(!folder.isEmpty());
        const QString png = m_backupPaths.value("really-a-png.jpg");
        QVERIFY(!png.isEmpty());
        // A deciphering copy beside the folder is still out of reach.
        QVERIFY(QFile::copy(folder + "/" + png, folder + "/../outside.jpg"));

        ThreadLoadThumbnail thread(nullptr, 1);
        thread.setPassword("pw");
        thread.setBackupFolder(folder + "/");
        QVERIFY(thread.isBackupSource());
        Result r = loadOne(thread, entryFor(png, PRFileItem::Photo));
        QVERIFY(r.image);
        // 300 x 200 scaled to a width of 110 gives 110 * 200 / 300 = 73, rounded down.
        QCOMPARE(r.image->size(), QSize(110, 73));
        QCOMPARE(r.info().format, QStringLiteral("PNG"));
        r = loadOne(thread, entryFor(m_backupPaths.value("exif.jpg"), PRFileItem::Photo));
        QVERIFY(r.image);
        QCOMPARE(r.image->size(), QSize(20, 40));
        QCOMPARE(r.info().camera, QStringLiteral("Acme Phone 7"));
        QVERIFY(!loadOne(thread, entryFor("../outside.jpg", PRFileItem::Photo)).image);
        QVERIFY(!loadOne(thread, entryFor(png + "-missing.jpg", PRFileItem::Photo)).image);

        // These two calls take the full path, unlike the entries, whose path is relative to the
        // backup folder. One scales into the box given, 50 x 33 here; the other returns the
        // picture in its stored size.
        std::unique_ptr<QImage> scaled(thread.loadEncryptedScaled(folder + "/" + png, 50, 50, 0));
        QVERIFY(scaled);
        QCOMPARE(scaled->size(), QSize(50, 33));
        QImage whole;
        QVERIFY(thread.readEncryptedImage(folder + "/" + png, whole));
        QCOMPARE(whole.size(), QSize(300, 200));

        ThreadLoadThumbnail wrong(nullptr, 1);
        wrong.setPassword("other");
        wrong.setBackupFolder(folder + "/");
        QVERIFY(!loadOne(wrong, entryFor(png, PRFileItem::Photo)).image);
        QVERIFY(!wrong.readEncryptedImage(folder + "/" + png, whole));
    }

    // Backup files above the size cap are not read at all.
    void backupFilesAboveTheCapAreSkipped()
    {
        const QString path = m_dir.filePath("huge.bin");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The cap counts deciphered bytes, so it is converted to the file size it would have on
        // disk; one byte more is just over it. resize() sets the length without writing the
        // contents.
        QVERIFY(f.resize(EncryptedFile::encipheredSize(kMaxPictureFileBytes) + 1));
        f.close();
        QVERIFY(readBackupPicture(path, backupFolderKey(m_dir.path(), "pw")).isEmpty());
    }

    // Loaded pictures are kept up to the cache's cap, the least recently
    // painted given back first; a tile that lost its picture shows the
    // default again and is queued when it is painted next.
    void thumbnailsStayUnderTheCap()
    {
        QList<PRFileItem *> records;
        for (int i = 0; i < 5; ++i)
            records << record(QStringLiteral("p%1.jpg").arg(i), PRFileItem::Photo, m_dir.filePath("none.jpg"));
        Tiles t(records);
        QImage fallback = picture(4, 4);
        for (PRFileItem *r : records)
            r->setThumbnailDefault(&fallback);
        // 40,000 bytes, so the cap below holds exactly three such pictures.
        const qint64 one = picture(100, 100).sizeInBytes();
        ThumbnailCache &cache = t.delegate->thumbnailCache();
        cache.setCap(3 * one);
        auto apply = [&](int i) {
            t.delegate->applyThumbnail(t.tiles.at(i), records.at(i), new QImage(picture(100, 100)), QVariant(), true);
        };
        for (int i = 0; i < 3; ++i)
            apply(i);
        // Makes 0 the most recently used and leaves the order 1, 2, 0. Applying 3 then drops 1,
        // and applying 4 drops 2, so 0, 3 and 4 remain.
        cache.touch(records.at(0));
        apply(3); // gives back 1, the least recently painted
        apply(4); // then 2
        QCOMPARE(cache.bytes(), 3 * one);
        QCOMPARE(cache.count(), 3);
        for (int i = 0; i < 5; ++i) {
            const bool kept = i == 0 || i >= 3;
            QCOMPARE(records.at(i)->thumbnailLoaded(), kept);
            QCOMPARE(records.at(i)->thumbnail() != &fallback, kept);
            // The tile's role must follow the record back to the default picture, or it would hold
            // the address of a freed image.
            QCOMPARE(t.tiles.at(i)->data(ThumbnailRole).toLongLong(), qint64(quintptr(records.at(i)->thumbnail())));
        }

        // The thread is not started, so what painting queues stays countable: the tiles 1 and 2
        // that lost their pictures.
        ThreadLoadThumbnail thread(nullptr, 1);
        t.delegate->setThumbnailThread(&thread);
        QImage canvas(600, 400, QImage::Format_RGB32);
        QPainter painter(&canvas);
        for (int i = 0; i < 5; ++i)
            t.delegate->paint(&painter, t.option(i), t.view.model()->index(i, 0));
        QCOMPARE(thread.queuedCount(), 2);
        // The thread goes before the delegate does, so the delegate must let go of its pointer
        // first.
        t.delegate->setThumbnailThread(nullptr);

        // The tiles go: the records give their pictures back.
        cache.release();
        QCOMPARE(cache.bytes(), 0);
        // After the release the records count as not loaded and show the default again.
        QVERIFY(!records.at(0)->thumbnailLoaded());
        QCOMPARE(records.at(0)->thumbnail(), &fallback);
    }

    void paddingTable_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QList<int>>("padding");
        // The parts are filled in as in the CSS shorthand: top, right, bottom, left. Two parts
        // repeat as a pair, and with three the left takes the right's value.
        QTest::newRow("one part") << QStringList{"7"} << QList<int>{7, 7, 7, 7};
        QTest::newRow("default 12,5") << QStringList{"12,5"} << QList<int>{12, 5, 12, 5};
        QTest::newRow("three parts") << QStringList{"1,2,3"} << QList<int>{1, 2, 3, 2};
        QTest::newRow("four parts") << QStringList{"1,2,3,4"} << QList<int>{1, 2, 3, 4};
        // -1 marks a side that has not been set yet.
        QTest::newRow("five parts change nothing") << QStringList{"1,2,3,4,5"} << QList<int>{-1, -1, -1, -1};
        // Missing parts fill just those sides that are still unset. On a new delegate "7" sets all
        // four, but here "9" changes the first and leaves 2, 3 and 4.
        QTest::newRow("later fewer parts keep the rest") << QStringList{"1,2,3,4", "9"} << QList<int>{9, 2, 3, 4};
        QTest::newRow("no number reads 0") << QStringList{"x,5"} << QList<int>{0, 5, 0, 5};
    }
    void paddingTable()
    {
        QFETCH(QStringList, texts);
        QFETCH(QList<int>, padding);
        QListWidget view;
        PRFileItemDelegate delegate(&view);
        for (const QString &t : texts)
            delegate.setItemPadding(t);
        QCOMPARE(delegate.itemPadding(), padding);
    }

    // With the default padding the check box sits 5 from the tile's left
    // and 12 from its bottom; the name runs from after it to the box's right.
    void tileGeometry()
    {
        QListWidget view;
        PRFileItemDelegate delegate(&view);
        delegate.setItemPadding("12,5");
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 130, 150);
        const QRect tile = delegate.tileRect(option.rect);
        // The tile is 5 narrower than the item on both sides: 130 - 2 * 5 = 120, with the full
        // height kept.
        QCOMPARE(tile, QRect(5, 0, 120, 150));
        const QRect check = delegate.checkBoxRect(option);
        QCOMPARE(check.left(), tile.left() + 5);
        QCOMPARE(check.bottom(), tile.bottom() - 12);
        const QRect box = delegate.thumbnailRect(option.rect);
        // The padding inside the tile puts the box at 5 + 5 = 10 from the left and 12 from the
        // top, with a width of 120 - 2 * 5 = 110.
        QCOMPARE(box, QRect(10, 12, 110, 110));
        const QRect name = delegate.nameRect(option);
        QVERIFY(name.left() > check.right());
        QCOMPARE(name.right(), box.right());
        QCOMPARE(delegate.sizeHint(option, QModelIndex()), QSize(130, 150));
    }

    void checkBoxClicks_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("filterChecked");
        QTest::newRow("unchecked to checked") << int(Qt::Unchecked) << int(Qt::Checked) << true;
        QTest::newRow("checked to unchecked") << int(Qt::Checked) << int(Qt::Unchecked) << false;
        // A partly checked tile becomes checked, not unchecked.
        QTest::newRow("partial to checked") << int(Qt::PartiallyChecked) << int(Qt::Checked) << true;
    }
    void checkBoxClicks()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        QFETCH(bool, filterChecked);
        PRFileItem *photo = record("a.jpg", PRFileItem::Photo);
        Tiles t({photo});
        t.tiles.first()->setCheckState(Qt::CheckState(before));
        QSignalSpy changed(t.delegate, &PRFileItemDelegate::sgItemChanged);
        const QPoint inBox = t.delegate->checkBoxRect(t.option(0)).center();
        // The release alone does the toggling. It must reach both the tile and the record's filter
        // state, with one signal for the change.
        QVERIFY(t.send(0, QEvent::MouseButtonRelease, inBox));
        QCOMPARE(int(t.tiles.first()->checkState()), after);
        QCOMPARE(photo->filterCheckState() == Qt::Checked, filterChecked);
        QCOMPARE(changed.count(), 1);

        // A right click is consumed and changes nothing; while loading every
        // event is declined.
        QVERIFY(t.send(0, QEvent::MouseButtonRelease, inBox, Qt::RightButton));
        QCOMPARE(int(t.tiles.first()->checkState()), after);
        // Declined means false is returned, unlike the right click above, which returns true
        // without effect.
        t.delegate->setEventsAllowed(false);
        QVERIFY(!t.send(0, QEvent::MouseButtonRelease, inBox));
        QVERIFY(!t.send(0, QEvent::MouseButtonDblClick, inBox));
        QCOMPARE(changed.count(), 1);
    }

    // Double clicks: a video gives the message, a photo the viewer at its
    // place among the shown photos only.
    void doubleClicks()
    {
        for (int i = 0; i < 3; ++i)
            QVERIFY(writeFile(m_dir.filePath(QStringLiteral("p%1.png").arg(i)), encoded(picture(60, 40), "PNG")));
        PRFileItem *p0 = record("p0.png", PRFileItem::Photo, m_dir.filePath("p0.png"));
        PRFileItem *video = record("Demo clip.avi", PRFileItem::Video, m_dir.filePath("clip.avi"));
        PRFileItem *p1 = record("p1.png", PRFileItem::Photo, m_dir.filePath("p1.png"));
        PRFileItem *p2 = record("p2.png", PRFileItem::Photo, m_dir.filePath("p2.png"));
        // The video in second place makes row and viewer position differ: p1 is in row 2 of the
        // view but has index 1 among the photos.
        Tiles t({p0, video, p1, p2});
        // A point in the first tile's thumbnail. The other tiles are hit at the same offset from
        // their own top left corner.
        const QPoint inThumb(t.option(0).rect.center().x(), t.option(0).rect.top() + 40);

        {
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            QVERIFY(t.send(1, QEvent::MouseButtonDblClick,
                           t.option(1).rect.topLeft() + (inThumb - t.option(0).rect.topLeft())));
            QCOMPARE(answer.texts, QStringList{"The file cannot be previewed, please recover it first."});
        }
        // Set to -1 so that a viewer that did not open can be told from one opened at index 0.
        int shownIndex = -1;
        QList<bool> buttons;
        QString title;
        t.delegate->setPreviewRunnerForTest([&](dlgPreviewImage *viewer) {
            shownIndex = viewer->currentIndex();
            buttons = {viewer->form()->btnPrev->isEnabled(), viewer->form()->btnNext->isEnabled()};
            title = viewer->windowTitle();
        });
        QVERIFY(t.send(2, QEvent::MouseButtonDblClick,
                       t.option(2).rect.topLeft() + (inThumb - t.option(0).rect.topLeft())));
        QCOMPARE(shownIndex, 1); // p1 among p0, p1, p2
        QCOMPARE(buttons, (QList<bool>{true, true}));
        QCOMPARE(title, QStringLiteral("Photo Viewer"));
        QVERIFY(t.send(0, QEvent::MouseButtonDblClick, inThumb));
        QCOMPARE(shownIndex, 0);
        QCOMPARE(buttons, (QList<bool>{false, true}));
        // A double click on the check box opens nothing.
        shownIndex = -1;
        // The event is consumed although nothing opens.
        QVERIFY(t.send(0, QEvent::MouseButtonDblClick, t.delegate->checkBoxRect(t.option(0)).center()));
        QCOMPARE(shownIndex, -1);
    }

    // The info icon of a loaded photo opens the details popup with "N/A"
    // for what is unknown; leaving the icon and the popup parks it.
    void detailPopup()
    {
        QVERIFY(writeFile(m_dir.filePath("info.png"), encoded(picture(16, 16, Qt::green), "PNG")));
        PRFileItem *photo = record("holiday.jpg", PRFileItem::Photo);
        photo->setSize(2048);
        // Set by hand, without a loader, because details are offered just for a photo marked as
        // loaded. Only the format is known, so time and camera must read "N/A".
        photo->setThumbnailLoaded(true);
        photo->detailInfoToUpdate().format = "JPEG";
        Tiles t({photo});
        t.delegate->setDetailInfoTipPicture(m_dir.filePath("info.png"));
        QVERIFY(t.delegate->hasDetailInfo(t.view.model()->index(0, 0)));
        const QPoint onIcon = t.delegate->infoIconRect(t.option(0).rect).center();
        QVERIFY(t.send(0, QEvent::MouseButtonRelease, onIcon));
        FrmDetailInfo *popup = t.delegate->detailInfoPopup();
        QVERIFY(popup->isShown());
        QCOMPARE(popup->form()->lblNameKey->text(), QStringLiteral("Name:"));
        QCOMPARE(popup->form()->lblDeviceKey->text(), QStringLiteral("Camera model:"));
        QCOMPARE(popup->form()->lblFormatValue->text(), QStringLiteral("JPEG"));
        QCOMPARE(popup->form()->lblTimeValue->text(), QStringLiteral("N/A"));
        QCOMPARE(popup->form()->lblDeviceTypeValue->text(), QStringLiteral("N/A"));
        QVERIFY(popup->width() > 0);
        // A point near the tile's corner, off the icon; moving there closes the popup.
        QVERIFY(t.send(0, QEvent::MouseMove, t.option(0).rect.topLeft() + QPoint(2, 2)));
        QVERIFY(!popup->isShown());
        // Closed means moved off the screen with no size, so isShown() is the call to ask.
        QCOMPARE(popup->geometry(), QRect(-1000, -1000, 0, 0));

        // Not loaded yet: no details.
        photo->setThumbnailLoaded(false);
        QVERIFY(!t.delegate->hasDetailInfo(t.view.model()->index(0, 0)));
    }

    void viewerButtonsAndRotation()
    {
        QList<PRFileItem *> items;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(writeFile(m_dir.filePath(QStringLiteral("v%1.png").arg(i)), encoded(picture(60, 40), "PNG")));
            items << record(QStringLiteral("v%1.png").arg(i), PRFileItem::Photo,
                            m_dir.filePath(QStringLiteral("v%1.png").arg(i)));
        }
        items[1]->detailInfoToUpdate().rotation = 90;
        items[2]->detailInfoToUpdate().rotation = 45; // not a quarter turn: shown as stored
        dlgPreviewImage viewer;
        viewer.setItems(items);
        viewer.setCurrentIndex(0);
        QCOMPARE(viewer.form()->btnPrev->isEnabled(), false);
        QCOMPARE(viewer.form()->btnNext->isEnabled(), true);
        // Index and buttons change at once, but the picture is decoded aside, so it has to be
        // waited for before shownImage() is read.
        QVERIFY(decoded(viewer));
        QCOMPARE(viewer.shownImage()->size(), QSize(60, 40));
        viewer.gotoNext();
        QCOMPARE(viewer.currentIndex(), 1);
        // The viewer starts from the angle stored in the item, which turns 60 x 40 into 40 x 60.
        QCOMPARE(viewer.rotation(), 90);
        QVERIFY(decoded(viewer));
        QCOMPARE(viewer.shownImage()->size(), QSize(40, 60));
        QList<int> cycle;
        for (int i = 0; i < 4; ++i) {
            viewer.rotateRight();
            cycle << viewer.rotation();
        }
        // Steps of 90 that wrap at 360, from 90 back to 90. Two turns to the left then go through
        // 0 to 270, not to a negative angle.
        QCOMPARE(cycle, (QList<int>{180, 270, 0, 90}));
        viewer.rotateLeft();
        viewer.rotateLeft();
        QCOMPARE(viewer.rotation(), 270);
        // The turns made on the last picture are not carried over: the new one starts from its own
        // 45, which is read as 0.
        viewer.gotoNext();
        QCOMPARE(viewer.rotation(), 0);
        QCOMPARE(viewer.form()->btnNext->isEnabled(), false);
        // At either end a further step leaves the index alone; it does not wrap around.
        viewer.gotoNext();
        QCOMPARE(viewer.currentIndex(), 2);
        viewer.gotoPrev();
        viewer.gotoPrev();
        QCOMPARE(viewer.currentIndex(), 0);
        viewer.gotoPrev();
        QCOMPARE(viewer.currentIndex(), 0);

        dlgPreviewImage single;
        single.setItems({items.first()});
        single.setCurrentIndex(0);
        QVERIFY(!single.form()->btnPrev->isEnabled());
        QVERIFY(!single.form()->btnNext->isEnabled());
        // The viewers borrow their items, so the test has to free them.
        qDeleteAll(items);
    }

    // A backup picture with the right key shows; with a wrong key the area
    // stays empty and the buttons stay usable.
    void viewerOfABackup()
    {
        const QString folder = backupOfPictures(
            "VIEWER1", "secret",
            {{"a.jpg", encoded(picture(50, 30), "PNG")}, {"b.jpg", encoded(picture(30, 50), "PNG")}});
        QVERIFY(!folder.isEmpty());
        // Declared before the viewers, so the records outlive the pointers the viewers hold.
        std::unique_ptr<PRFileItem> a(record("a.jpg", PRFileItem::Photo, m_backupPaths.value("a.jpg")));
        std::unique_ptr<PRFileItem> b(record("b.jpg", PRFileItem::Photo, m_backupPaths.value("b.jpg")));
        dlgPreviewImage right;
        right.setBackupSource(folder, "secret");
        right.setItems({a.get(), b.get()});
        right.setCurrentIndex(0);
        QVERIFY(decoded(right));
        QVERIFY(right.shownImage());
        QCOMPARE(right.shownImage()->size(), QSize(50, 30));

        dlgPreviewImage wrong;
        wrong.setBackupSource(folder, "guess");
        wrong.setItems({a.get(), b.get()});
        wrong.setCurrentIndex(0);
        // Loading ends with a wrong password too, just without a picture. The buttons follow the
        // index, so the user can still move on.
        QVERIFY(decoded(wrong));
        QVERIFY(!wrong.shownImage());
        QVERIFY(wrong.form()->btnNext->isEnabled());
        wrong.gotoNext();
        QCOMPARE(wrong.currentIndex(), 1);
        QVERIFY(decoded(wrong));
        QVERIFY(!wrong.shownImage());
    }

    // A picture of 10,000 x 10,000 is decoded aside: the viewer answers at
    // once with an empty area and shows it fitted once ready. An answer for
    // a list that went, or for a viewer that went, touches nothing.
    void viewerDecodesAside()
    {
        // One bit a pixel keeps the source at about 12.5 MB, where 32 bits would take 400 MB.
        QImage big(10000, 10000, QImage::Format_Mono);
        big.fill(1);
        QVERIFY(writeFile(m_dir.filePath("big.png"), encoded(big, "PNG")));
        std::unique_ptr<PRFileItem> item(record("big.png", PRFileItem::Photo, m_dir.filePath("big.png")));
        {
            dlgPreviewImage viewer;
            viewer.resize(640, 480);
            viewer.setItems({item.get()});
            viewer.setCurrentIndex(0);
            // No event has been processed since setCurrentIndex(), so the answer cannot have
            // arrived yet, however fast the decoding was.
            QVERIFY(viewer.isLoading());
            QVERIFY(!viewer.shownImage());
            QVERIFY(decoded(viewer));
            QVERIFY(viewer.shownImage());
            const QSize area = viewer.form()->frmPreviewImage->size();
            QVERIFY(viewer.shownImage()->width() <= area.width() && viewer.shownImage()->height() <= area.height());
        }
        {
            // Released items, as when the tile delegate closes the viewer.
            dlgPreviewImage viewer;
            viewer.setItems({item.get()});
            viewer.setCurrentIndex(0);
            viewer.setItems({});
            QVERIFY(!viewer.isLoading());
            // The decoding has to finish and its late answer has to be delivered before the check
            // means anything; without both steps the picture would be missing anyway.
            QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
            QCoreApplication::processEvents();
            QVERIFY(!viewer.shownImage());
        }
        {
            // On the heap, so that it can be deleted while its picture is still being decoded. The
            // test passes if the late answer does no harm.
            auto *viewer = new dlgPreviewImage;
            viewer->setItems({item.get()});
            viewer->setCurrentIndex(0);
            delete viewer;
            QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
            QCoreApplication::processEvents();
        }
    }
};

APP_TEST_MAIN(TestThumbnails)
#include "tst_thumbnails.moc"
