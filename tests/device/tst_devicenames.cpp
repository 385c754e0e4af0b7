/*
 * Turns a phone's maker, model and colour into a display name and a picture and compares both with
 * expected values. Each _data() function fills a table, and QtTest calls the function of the same
 * name once per row. phone() builds a device from the row's texts and picture() loads the expected
 * file from the icon folder. Images are compared as pixels in one common format. The last test
 * writes application settings, because a model that is in no table can still get its picture from
 * there.
 */
#include "common/TestEnvironment.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvSettings.h"

#include <QApplication>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestDeviceNames : public QObject
{
    Q_OBJECT
private:
    // The caller owns the device. Serial and id are the same for each phone built here, so rows
    // differ only in maker, model and colour.
    static std::unique_ptr<AdDevice> phone(const QString &maker, const QString &model, const QString &color)
    {
        auto device = std::make_unique<AdDevice>(1, nullptr);
        device->setDescription(QJsonObject{{"serial", "S1"}, {"maker", maker}, {"model", model}, {"color", color}});
        return device;
    }

    // QImage's == also compares the pixel format, so both sides of a comparison are converted to
    // ARGB32 first. A file that cannot be loaded gives a null image, and the conversion keeps it
    // null.
    static QImage picture(const QString &file)
    {
        return QImage(AppOptions::deviceIconDir() + QLatin1Char('/') + file).convertToFormat(QImage::Format_ARGB32);
    }

private slots:
    void names_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("name");
        QTest::newRow("table row, any case") << "Samsung"
                                             << "sm-n9005"
                                             << "NOTE 3";
        // The expected text is the fallback form "MAKER (MODEL)". A table code that ends in a
        // blank does not match the plain "LG-D728", so the phone is named as if it were unknown.
        QTest::newRow("row code ending in a blank") << "LGE"
                                                    << "LG-D728"
                                                    << "LGE (LG-D728)";
        // For the name, blanks around maker and model do not matter. The picture lookup is
        // stricter: see "blanks find no picture" below.
        QTest::newRow("blanks around maker and model") << " SAMSUNG "
                                                       << "SM-N9005 "
                                                       << "NOTE 3";
        // The blank at the end belongs to the expected name. QCOMPARE is exact, so trimming the
        // result would fail this row.
        QTest::newRow("name ending in a blank") << "SAMSUNG"
                                                << "G9008V"
                                                << "SAMSUNG GALAXY S5 ";
        // An empty model still gives a full name when the maker is in the table: HTC takes its
        // first row. For a maker without rows, such as Acme below, the result is "ACME device".
        QTest::newRow("empty model, first row") << "HTC"
                                                << ""
                                                << "HTC ONE M8 EYE";
        // The fallback puts the maker in capitals and keeps the model as given: "Acme" and "X1"
        // become "ACME (X1)".
        QTest::newRow("unknown model") << "Acme"
                                       << "X1"
                                       << "ACME (X1)";
        QTest::newRow("maker only") << "Acme"
                                    << ""
                                    << "ACME device";
        // Without a maker the model is ignored, and the name is the same one a null device gets.
        QTest::newRow("no maker") << ""
                                  << "X1"
                                  << "Android device";
    }
    void names()
    {
        QFETCH(QString, maker);
        QFETCH(QString, model);
        QFETCH(QString, name);
        // The temporary device lives until the comparison is done, so the raw pointer from get()
        // stays valid during the call.
        QCOMPARE(DeviceManger::deviceDisplayName(phone(maker, model, "Black").get()), name);
    }

    void nullPhone()
    {
        QCOMPARE(DeviceManger::deviceDisplayName(nullptr), QStringLiteral("Android device"));
        // A null device gets the placeholder picture, and the ratio picks its file: 1.0 the plain
        // one, 2.0 the one with "@2x" in its name.
        QCOMPARE(DeviceManger::instance()->devicePixmap(nullptr, 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                 picture("androidunDevice.png"));
        QCOMPARE(DeviceManger::instance()->devicePixmap(nullptr, 2.0).toImage().convertToFormat(QImage::Format_ARGB32),
                 picture("androidunDevice@2x.png"));
    }

    void pictures_data()
    {
        QTest::addColumn<QString>("maker");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("color");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("file");
        QTest::newRow("silver is white") << "Samsung"
                                         << "SM-N9005"
                                         << "Silver" << 1.0 << "GALAXY_Note_3_white.png";
        QTest::newRow("space gray is black") << "SAMSUNG"
                                             << "SM-N9005"
                                             << "Space Gray" << 1.0 << "GALAXY_Note_3_black.png";
        // Gold counts as a colour of its own, so without a gold file the placeholder is shown.
        // Blue, two rows down, is instead drawn with the black picture.
        QTest::newRow("colour without picture") << "SAMSUNG"
                                                << "SM-N9005"
                                                << "Gold" << 1.0 << "androidunDevice.png";
        QTest::newRow("other colour is black") << "SAMSUNG"
                                               << "SM-N9005"
                                               << "Blue" << 1.0 << "GALAXY_Note_3_black.png";
        QTest::newRow("row without pictures") << "SAMSUNG"
                                              << "SM-N9150"
                                              << "Black" << 1.0 << "androidunDevice.png";
        QTest::newRow("purple") << "SONY"
                                << "L50t"
                                << "purple" << 1.0 << "Xperia_Z2_purple.png";
        // One blank before the maker is enough to miss the picture, although the same blank is
        // harmless for the display name.
        QTest::newRow("blanks find no picture") << " SAMSUNG"
                                                << "SM-N9005"
                                                << "White" << 1.0 << "androidunDevice.png";
        QTest::newRow("code ending in a blank") << "LGE"
                                                << "LG-D728"
                                                << "White" << 1.0 << "androidunDevice.png";
        // At ratio 2.0 this phone gets the double-size placeholder and not its white picture
        // enlarged, although the white file is found at 1.0.
        QTest::newRow("high density") << "SAMSUNG"
                                      << "SM-N9005"
                                      << "White" << 2.0 << "androidunDevice@2x.png";
        QTest::newRow("unknown, no setting") << "Acme"
                                             << "X1"
                                             << "Black" << 1.0 << "androidunDevice.png";
    }
    void pictures()
    {
        QFETCH(QString, maker);
        QFETCH(QString, model);
        QFETCH(QString, color);
        QFETCH(double, ratio);
        QFETCH(QString, file);
        const QImage expected = picture(file);
        // Two null images compare equal, so a missing expected file has to fail here before it can
        // make the comparison below pass.
        QVERIFY(!expected.isNull());
        const QImage got = DeviceManger::instance()
                               ->devicePixmap(phone(maker, model, color).get(), ratio)
                               .toImage()
                               .convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(got, expected);
    }

    // The first half expects the picture named by the setting, the second half the placeholder
    // once the setting names a file that does not exist.
    void pictureNamedBySettings()
    {
        // "acme_x/1_red" made safe is the settings key of an unknown model.
        const QString file = AppOptions::deviceIconDir() + "/LG_G2_white.png";
        // The blanks around the path show that the value is trimmed before the file is opened.
        YvSettings::setApplicationParam("acme_x_1_red", "  " + file + " ");
        // The arguments run colour, model, maker, the reverse of their order in the key: "Red",
        // "X/1", "Acme" are looked up as "acme_x_1_red".
        const QImage got = DeviceManger::instance()->devicePictureByColor("Red", "X/1", "Acme", 1.0).toImage();
        QCOMPARE(got.convertToFormat(QImage::Format_ARGB32), picture("LG_G2_white.png"));
        // Same key, new value: the next call must read the setting again, so a picture remembered
        // from the first call would fail the test.
        YvSettings::setApplicationParam("acme_x_1_red", "/no/such/file.png");
        QCOMPARE(DeviceManger::instance()
                     ->devicePictureByColor("Red", "X/1", "Acme", 1.0)
                     .toImage()
                     .convertToFormat(QImage::Format_ARGB32),
                 picture("androidunDevice.png"));
    }
};

// The .moc file is included at the end because the Q_OBJECT class is declared in this .cpp;
// without it the class's meta-object code would be missing at link time.
APP_TEST_MAIN(TestDeviceNames)
#include "tst_devicenames.moc"
