/*
 * Points YvProductInfo at different product files through the APP_PRODUCT_FILE variable and checks
 * the values it then returns. A changed variable is followed by reload(), and each test that sets
 * it removes it and reloads at its end, because the product values are shared by the whole
 * process. The last test relies on this: it expects the default product while a second thread
 * reads.
 */
#include "common/TestEnvironment.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QtTest>

#include <atomic>
#include <thread>

class TestProductInfo : public QObject
{
    Q_OBJECT
private slots:
    void brands_data()
    {
        QTest::addColumn<QString>("brand");
        for (const char *b : {"Nordav", "Dorvanti", "Quillon", "Pexuna", "Strandix", "Velmira", "Orbisant", "Trivane"})
            QTest::newRow(b) << QString::fromLatin1(b);
    }
    void brands()
    {
        QFETCH(QString, brand);
        // The variable has to be set before reload(), which picks up the file named there.
        qputenv("APP_PRODUCT_FILE",
                QFile::encodeName(YvResourceMgr::resourcesPath() + "/product/brands/" + brand + ".json"));
        YvProductInfo::reload();
        QCOMPARE(YvProductInfo::brand(), brand);
        QVERIFY(!YvProductInfo::productName().isEmpty());
        QCOMPARE(YvProductInfo::extendParam("urlDeviceDB"), QString());
        QCOMPARE(YvProductInfo::extendParam("fontFamily", "en"), QStringLiteral("DejaVu Sans"));
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }
    void languageValuesReplaceCommonOnes()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("p.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Key "a" stands in both blocks, so "de" gets "german" while "en", which has no block,
        // gets "common". Key "n" is only in "*" and reaches "de" from there.
        f.write(R"({"brand":"Nordav","extendParams":{"*":{"a":"common","n":"7"},"de":{"a":"german"}}})");
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
        QCOMPARE(YvProductInfo::extendParam("a", "de"), QStringLiteral("german"));
        QCOMPARE(YvProductInfo::extendParam("a", "en"), QStringLiteral("common"));
        QCOMPARE(YvProductInfo::extendParam("n", "de"), QStringLiteral("7"));
        QCOMPARE(YvProductInfo::extendParam("missing"), QString());
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }
    void readsOnAWorkerWhileTheFileIsReloaded()
    {
        // Worker threads read product values while the main thread reloads
        // them; every read sees one whole product file.
        std::atomic_bool done{false};
        // A failed QCOMPARE in the thread would leave just the lambda, so mismatches are counted
        // and judged after the join.
        std::atomic_int wrong{0};
        std::thread reader([&] {
            while (!done.load()) {
                if (YvProductInfo::extendParam("fontFamily", "en") != QLatin1String("DejaVu Sans"))
                    ++wrong;
                if (YvProductInfo::brand() != QLatin1String("Trivane"))
                    ++wrong;
            }
        });
        for (int i = 0; i < 2000; ++i) {
            YvProductInfo::reload();
            QCOMPARE(YvProductInfo::brand(), QStringLiteral("Trivane"));
        }
        // The reader loops until this is set; joining first would wait forever.
        done = true;
        reader.join();
        QCOMPARE(wrong.load(), 0);
    }
};

APP_TEST_MAIN(TestProductInfo)
#include "tst_productinfo.moc"
