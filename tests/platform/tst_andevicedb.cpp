/*
 * Checks USB vendor and product id lookups against the device database that ships with the
 * program. The SQLite library is loaded once in initTestCase, which Qt Test runs before the other
 * slots; the lookups depend on that. Each test then opens its own ANDeviceDB on a path and asks it
 * about a vendor and product pair or about a vendor alone. The remaining tests cover files that
 * are no database and one object shared between threads.
 */
#include "common/TestEnvironment.h"
#include "miravon/ANDeviceDB.h"
#include "tessaron/YvResourceMgr.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class TestANDeviceDB : public QObject
{
    Q_OBJECT
private:
    QString shipped() const { return YvResourceMgr::resourcesPath() + QStringLiteral("/data/device.sqlite"); }

private slots:
    void initTestCase()
    {
        QVERIFY(ANDeviceDB::initialize(applicationFolder() + QStringLiteral("/sqlite3.dll")));
        QVERIFY(ANDeviceDB::isInitialized());
        QVERIFY(QFileInfo::exists(shipped()));
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<bool>("pair");
        QTest::addColumn<bool>("vendor");
        QTest::newRow("samsung") << "04e8"
                                 << "6860" << true << true;
        QTest::newRow("upper case") << "04E8"
                                    << "685D" << true << true;
        QTest::newRow("0x prefix") << "0x18d1"
                                   << "0x4ee2" << true << true;
        // The two answers are independent: a product missing from the database still leaves its
        // vendor known, so vendorExist is true where exist is false.
        QTest::newRow("known maker, new product") << "04e8"
                                                  << "ffff" << false << true;
        QTest::newRow("unknown maker") << "ffff"
                                       << "6860" << false << false;
        QTest::newRow("empty") << ""
                               << "" << false << false;
        // An id spliced into the SQL text would make the condition true for every row; both
        // answers must stay false.
        QTest::newRow("quote in id") << "04e8' OR '1'='1"
                                     << "x' OR '1'='1" << false << false;
    }
    void lookups()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(bool, pair);
        QFETCH(bool, vendor);
        ANDeviceDB db(shipped());
        QVERIFY(db.isValid());
        QCOMPARE(db.exist(vid, pid), pair);
        QCOMPARE(db.vendorExist(vid), vendor);
    }

    void unusableFiles()
    {
        QTemporaryDir dir;
        const QString junk = dir.filePath("junk.sqlite");
        QFile f(junk);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database at all, just some bytes");
        f.close();
        // An empty path is tried as well as a junk file and a missing one; in each case a lookup
        // answers false.
        for (const QString &path : {junk, dir.filePath("missing.sqlite"), QString()}) {
            ANDeviceDB db(path);
            QVERIFY(!db.isValid());
            QVERIFY(!db.exist("04e8", "6860"));
        }
        QVERIFY(!QFileInfo::exists(dir.filePath("missing.sqlite"))); // never created
        QCOMPARE(f.size(), qint64(46));                              // never written
    }

    void severalThreads()
    {
        ANDeviceDB db(shipped());
        std::atomic<int> wrong{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            // Odd rounds use the shared object and even ones the thread's own, so 12 of 25 calls
            // compete for db. Failures are counted in an atomic because a QVERIFY here would only
            // return from the lambda.
            threads.emplace_back([&db, &wrong, t] {
                ANDeviceDB own(db.path());
                for (int i = 0; i < 25; ++i) {
                    const ANDeviceDB &use = (i % 2) ? db : own;
                    if (!use.exist("12d1", "107e") || use.exist("12d1", QString::number(t)))
                        ++wrong;
                }
            });
        }
        // The threads hold references to db and wrong, so they must be joined before either is
        // read for the result or destroyed.
        for (auto &th : threads)
            th.join();
        QCOMPARE(wrong.load(), 0);
    }
};

APP_TEST_MAIN(TestANDeviceDB)
#include "tst_andevicedb.moc"
