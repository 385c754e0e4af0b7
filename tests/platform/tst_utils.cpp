/*
 * Exercises the helper functions in Utils: ordering of variant values, date texts, repair of
 * broken surrogates, label and tooltip text, picture loading and scaling, and free disk space. A
 * slot with the suffix _data fills a table, and Qt Test then runs the slot of the same name once
 * per row, which fetches the columns by name. The slots share no state; each builds its own
 * inputs, in memory or in a temporary folder, so they can run in any order.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "gendra/Utils.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QTextDocument>
#include <QtTest>

class TestUtils : public QObject
{
    Q_OBJECT
private slots:
    void valueOrder_data()
    {
        QTest::addColumn<QVariant>("left");
        QTest::addColumn<QVariant>("right");
        QTest::addColumn<bool>("less");
        QTest::newRow("numbers") << QVariant(2) << QVariant(10) << true;
        QTest::newRow("mixed numbers") << QVariant(2.5) << QVariant(qint64(2)) << false;
        QTest::newRow("texts ignore case") << QVariant("apple") << QVariant("Banana") << true;
        QTest::newRow("equal texts") << QVariant("same") << QVariant("same") << false;
        QTest::newRow("dates") << QVariant(QDateTime(QDate(2020, 1, 2), QTime(1, 0)))
                               << QVariant(QDateTime(QDate(2019, 5, 5), QTime(1, 0))) << false;
        QTest::newRow("invalid first") << QVariant() << QVariant(0) << true;
        QTest::newRow("invalid not after invalid") << QVariant() << QVariant() << false;
    }
    void valueOrder()
    {
        QFETCH(QVariant, left);
        QFETCH(QVariant, right);
        QFETCH(bool, less);
        QCOMPARE(Utils::itemValueLessThan(left, right), less);
        // A true row must also be false the other way round, as a sort needs a strict order. A
        // false row is not reversed, because its two values may be equal.
        if (less)
            QVERIFY(!Utils::itemValueLessThan(right, left));
    }

    void texts()
    {
        const QDateTime t(QDate(2024, 3, 9), QTime(7, 5, 59));
        QCOMPARE(Utils::datetimeToMinute(t, true), QString("2024-03-09 07:05"));
        QCOMPARE(Utils::datetimeToMinute(t, false), QString("07:05"));
        QCOMPARE(Utils::datetimeToMinute(QDateTime(), true), QString());
        // To the second, as the format gives it, across zones and years.
        const QString format = QStringLiteral("yyyy-MM-dd hh:mm:ss");
        // The samples mix local time, UTC, a fixed offset of -34200 seconds (nine and a half hours
        // behind UTC), a five-digit year and a three-digit one, so a hand-made formatter must
        // agree with toString on padding and on the zone's own clock time.
        for (const QDateTime &d :
             {t, QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59), Qt::UTC),
              QDateTime::fromSecsSinceEpoch(1700000000, Qt::OffsetFromUTC, -34200),
              QDateTime(QDate(10000, 1, 2), QTime(3, 4, 5)), QDateTime(QDate(812, 1, 2), QTime(3, 4, 5))})
            QCOMPARE(Utils::datetimeToSecond(d), d.toString(format));
        QCOMPARE(Utils::datetimeToSecond(QDateTime()), QString());

        QString broken = QStringLiteral("a");
        broken += QChar(0xD83D); // a high surrogate alone
        broken += QStringLiteral("b");
        broken += QString::fromUtf8("😀");
        broken += QChar(0xDC00); // a low surrogate alone
        // Each lone half becomes one U+FFFD, while the valid pair of the emoji stays whole. The
        // length stays at six UTF-16 units.
        const QString fixed = Utils::normalizeStringForSurrogate(broken);
        QCOMPARE(fixed, QString("a") + QChar(0xFFFD) + "b" + QString::fromUtf8("😀") + QChar(0xFFFD));

        QLabel label;
        QVERIFY(Utils::setLabelText(&label, "Pixel 7"));
        QCOMPARE(label.text(), QString("Pixel 7"));
        QCOMPARE(label.toolTip(), QString("Pixel 7"));
        QVERIFY(Utils::setLabelText(&label, "<b>Note</b>"));
        // Qt renders a tooltip that looks like markup as rich text, so the name must be escaped
        // there, whereas the plain-text label keeps the raw string.
        QVERIFY(label.toolTip().contains("&lt;b&gt;Note&lt;/b&gt;"));
        // A phone's or a backup's name is no markup in the label either.
        QCOMPARE(label.textFormat(), Qt::PlainText);
        QCOMPARE(label.text(), QString("<b>Note</b>"));
        const QString image = "<img src=\"/etc/x\">";
        QCOMPARE(Utils::plainToolTip(image), Qt::convertFromPlainText(image, Qt::WhiteSpaceNormal));
        QVERIFY(!Utils::setLabelText(nullptr, "x"));
    }

    void imageSafeLoad()
    {
        QTemporaryDir dir;
        QImage source(40, 30, QImage::Format_RGB32);
        source.fill(Qt::red);
        QVERIFY(source.save(dir.filePath("p.png")));
        QImage image;
        // The starting text lets the check below prove that a successful load clears the error.
        QString error = "unchanged";
        QVERIFY(Utils::imageSafeLoad(image, dir.filePath("p.png"), nullptr, &error));
        QCOMPARE(image.size(), QSize(40, 30));
        QVERIFY(error.isEmpty());

        TestFiles::write(dir.filePath("fake.jpg"), "not a picture");
        QImage none;
        // The suffix promises a JPEG but the content is text; the load must fail, fill the error
        // and leave the image null.
        QVERIFY(!Utils::imageSafeLoad(none, dir.filePath("fake.jpg"), nullptr, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(none.isNull());
        QVERIFY(!Utils::imageSafeLoad(none, dir.filePath("missing.png")));

        // A header that claims a huge picture is refused before decoding.
        QByteArray png = TestFiles::read(dir.filePath("p.png"));
        const char big[8] = {0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00};
        // In a PNG the width and height are two big-endian 32-bit numbers at offset 16, so both
        // become 65536.
        png.replace(16, 8, big, 8);
        quint32 crc = 0xFFFFFFFFu;
        // The header's checksum covers its type and data, bytes 12 to 28, and must be recomputed;
        // otherwise the file could be refused as damaged rather than as too large.
        for (int i = 12; i < 29; ++i) {
            crc ^= uchar(png.at(i));
            for (int k = 0; k < 8; ++k)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        crc ^= 0xFFFFFFFFu;
        // The checksum is stored highest byte first at offsets 29 to 32, with shifts of 24, 16, 8
        // and 0.
        for (int i = 0; i < 4; ++i)
            png[29 + i] = char((crc >> (24 - 8 * i)) & 0xFF);
        TestFiles::write(dir.filePath("huge.png"), png);
        QVERIFY(!Utils::imageSafeLoad(none, dir.filePath("huge.png"), nullptr, &error));
        QCOMPARE(error, QString("picture too large"));
    }

    // Pictures are decoded at the size they are shown at: the decode asks
    // for the fitted size, and what comes back fits.
    void imageFittedToTheShownSize_data()
    {
        QTest::addColumn<QSize>("full");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("decoded"); // invalid: decoded whole
        QTest::addColumn<QSize>("shown");
        QTest::newRow("large JPEG") << QSize(4000, 2000) << QByteArray("JPEG") << QSize(100, 50) << QSize(100, 50);
        QTest::newRow("10000 x 10000 PNG")
            << QSize(10000, 10000) << QByteArray("PNG") << QSize(100, 100) << QSize(100, 100);
        QTest::newRow("small") << QSize(80, 60) << QByteArray("PNG") << QSize() << QSize(80, 60);
    }
    void imageFittedToTheShownSize()
    {
        QFETCH(QSize, full);
        QFETCH(QByteArray, format);
        QFETCH(QSize, decoded);
        QFETCH(QSize, shown);
        const QSize box(100, 100);
        // fitWithin returns a function from full size to decode size. 4000 x 2000 in a 100 x 100
        // box gives 100 x 50, and 80 x 60 already fits, so an invalid size comes back.
        QCOMPARE(Utils::fitWithin(box)(full), decoded);
        // One bit per pixel keeps the 10000 x 10000 source near 12.5 MB; at 32 bits it would take
        // 400 MB.
        QImage source(full, format == "PNG" ? QImage::Format_Mono : QImage::Format_RGB32);
        source.fill(0);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(source.save(&buffer, format.constData()));
        QCOMPARE(Utils::imageFittedData(buffer.data(), box).size(), shown);
        QVERIFY(Utils::imageFittedData("not a picture", box).isNull());
    }

    void freeDiskSize()
    {
        bool ok = false;
        QVERIFY(Utils::freeDiskSize(QDir::tempPath(), &ok) > 0);
        QVERIFY(ok);
        Utils::freeDiskSize("/:\\", &ok);
        QVERIFY(ok);
        // A folder that does not exist yet still gets an answer, while the empty path below
        // reports failure through the flag.
        Utils::freeDiskSize(QDir::tempPath() + "/not/there/yet", &ok);
        QVERIFY(ok);
        Utils::freeDiskSize("", &ok);
        QVERIFY(!ok);
    }
};

// The Q_OBJECT class sits in a source file, so its moc output has to be included after it.
APP_TEST_MAIN(TestUtils)
#include "tst_utils.moc"
