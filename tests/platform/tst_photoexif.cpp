/*
 * Writes small pictures into a temporary folder and checks what PhotoExif reports for their angle,
 * date, device and position. The first test uses a fresh object per row. The second reuses one
 * object across loads, so that values left over from an earlier picture would show.
 */
#include "common/TestEnvironment.h"
#include "common/TestPictures.h"
#include "lumora/PhotoExif.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QtTest>

class TestPhotoExif : public QObject
{
    Q_OBJECT
private slots:
    // The four EXIF orientation values without mirroring; 2, 4, 5 and 7 have no row.
    void readsTheTags_data()
    {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("angle");
        QTest::newRow("upright") << 1 << 0;
        QTest::newRow("upside down") << 3 << 180;
        QTest::newRow("turned right") << 6 << 90;
        QTest::newRow("turned left") << 8 << 270;
    }
    void readsTheTags()
    {
        QFETCH(int, orientation);
        QFETCH(int, angle);
        QTemporaryDir dir;
        QFile f(dir.filePath("p.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(TestPictures::jpegWithExif(orientation, true));
        // Closing flushes the data before the file is opened again by name.
        f.close();
        QVERIFY(!QImage(f.fileName()).isNull());
        PhotoExif exif;
        QVERIFY(exif.loadFromFile(f.fileName()));
        QCOMPARE(exif.getRotateAngle(), angle);
        QCOMPARE(exif.getDateTime(), QStringLiteral("2023:05:17 14:03:59"));
        QCOMPARE(exif.getDeviceInfo(), QStringLiteral("Acme Phone 7"));
        // South is negative: 33.87 degrees south reads back as -33.870000, with six decimals.
        QCOMPARE(exif.getGPSInfo(), QStringLiteral("-33.870000, 151.210000"));
    }

    void missingDataGivesEmptyAnswers()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("n.jpg"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Orientation 6 would give 90 degrees, so the 0 expected after the next load can't be a
        // leftover.
        f.write(TestPictures::jpegWithExif(6, false));
        f.close();
        PhotoExif exif;
        QVERIFY(exif.loadFromFile(f.fileName()));
        QVERIFY(exif.getGPSInfo().isEmpty());

        // a plain picture and a missing file clear what was read before
        QImage plain(4, 4, QImage::Format_RGB32);
        plain.fill(Qt::blue);
        QVERIFY(plain.save(dir.filePath("plain.png")));
        QVERIFY(!exif.loadFromFile(dir.filePath("plain.png")));
        QCOMPARE(exif.getRotateAngle(), 0);
        QVERIFY(exif.getDateTime().isEmpty());
        QVERIFY(exif.getDeviceInfo().isEmpty());
        QVERIFY(!exif.loadFromFile(dir.filePath("absent.jpg")));
    }
};

APP_TEST_MAIN(TestPhotoExif)
#include "tst_photoexif.moc"
