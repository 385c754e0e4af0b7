#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "device/DeviceDBInfo.h"
#include "device/DeviceDBInfoPrivate.h"
#include "miravon/ANDeviceDB.h"
#include "pellith/Log.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

#include <memory>

// One start of the program as the updater sees it: construction, the
// pending update, then the thread's check and download.
struct Start
{
    explicit Start(const QString &working)
        : d(new DeviceDBInfoPrivate(QString(), working))
    {
        d->applyPendingUpdate();
        d->start();
    }
    bool finish() { return d->wait(20000); }
    std::unique_ptr<DeviceDBInfoPrivate> d;
};

class TestDeviceDBInfo : public QObject
{
    Q_OBJECT
private:
    TestHttpServer *m_server = nullptr;
    QTemporaryDir m_dir;
    QByteArray m_newDb;

    QString working() const { return m_dir.filePath(QStringLiteral("data/device.sqlite")); }
    QString marker() const { return working() + QStringLiteral(".update"); }
    static QByteArray md5Hex(const QByteArray &data)
    {
        return QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex();
    }
    QStringList dataFiles() const
    {
        return QDir(m_dir.filePath(QStringLiteral("data"))).entryList(QDir::Files, QDir::Name);
    }
    // A real database that knows one more phone than the shipped one.
    QByteArray makeNewDb()
    {
        const QString path = m_dir.filePath(QStringLiteral("new.sqlite"));
        QFile::copy(YvResourceMgr::resourcesPath() + QStringLiteral("/data/device.sqlite"), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
            db.setDatabaseName(path);
            if (db.open()) {
                QSqlQuery(db).exec(QStringLiteral("INSERT INTO product VALUES ('04e8', 'abcd', 'new phone')"));
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("make"));
        return TestFiles::read(path);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        QVERIFY(ANDeviceDB::initialize(QStringLiteral("sqlite3.dll")));
        m_server = new TestHttpServer;
        m_newDb = makeNewDb();
        QVERIFY(!m_newDb.isEmpty());
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
    }
    void cleanupTestCase()
    {
        delete m_server;
        curl_global_cleanup();
    }
    void init()
    {
        QDir(m_dir.filePath(QStringLiteral("data"))).removeRecursively();
        QDir().mkpath(m_dir.filePath(QStringLiteral("data")));
        m_server->clearRequests();
    }

    // New database published, downloaded as the candidate, applied at the
    // next start; then the server's MD5 equals the working copy's.
    void wholeCycle()
    {
        TestProductFile product({{"urlDeviceDB", m_server->url("/db/device.sqlite")}});
        // The MD5 document may be longer than the digest.
        m_server->serve("/db/device.sqlite.md5", md5Hex(m_newDb) + "  device.sqlite\n");
        m_server->serve("/db/device.sqlite", m_newDb);

        Start first(working());
        const QByteArray shipped = TestFiles::read(first.d->installedPath());
        QCOMPARE(TestFiles::read(working()), shipped); // copied from the resources
        QVERIFY(first.finish());
        const QString candidate = working() + "." + md5Hex(m_newDb);
        QCOMPARE(TestFiles::read(candidate), m_newDb);
        QVERIFY(QFileInfo::exists(marker()));
        QCOMPARE(TestFiles::read(working()), shipped); // untouched while running
        QVERIFY(!ANDeviceDB(working()).exist("04e8", "abcd"));

        Start second(working());
        QCOMPARE(TestFiles::read(working()), m_newDb);
        QVERIFY(ANDeviceDB(second.d->dbPath()).exist("04e8", "abcd"));
        QVERIFY(second.finish());
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"}); // "up to date": marker gone
        QCOMPARE(m_server->requests("/db/device.sqlite").size(), 1);
        QCOMPARE(m_server->requests("/db/device.sqlite.md5").size(), 2);
    }

    // A candidate that does not match its MD5 (truncated, tampered with)
    // is thrown away and the old database kept.
    void wrongCandidateRejected()
    {
        TestProductFile product({{"urlDeviceDB", m_server->url("/bad/device.sqlite")}});
        m_server->serve("/bad/device.sqlite.md5", md5Hex(m_newDb));
        m_server->serve("/bad/device.sqlite", m_newDb.left(m_newDb.size() / 2));
        Start first(working());
        const QByteArray old = TestFiles::read(working());
        QVERIFY(first.finish());
        QCOMPARE(dataFiles().size(), 3);
        first.d.reset();
        m_server->removeRoute("/bad/device.sqlite.md5"); // no new marker in the next run
        Start second(working());
        QVERIFY(second.finish());
        QCOMPARE(TestFiles::read(working()), old);
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
    }

    // MD5 documents that do not count: nothing but the working copy stays
    // and the database itself is never asked for.
    void unusableMd5Document_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("endless");
        QTest::newRow("404") << 404 << QByteArray("not here") << false;
        QTest::newRow("short") << 200 << QByteArray("d41d8cd98f00b204") << false;
        QTest::newRow("not hexadecimal") << 200 << QByteArray("../../../../../../../../tmp/xxxxx") << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
        QTest::newRow("endless") << 200 << md5Hex(m_newDb) << true;
    }
    void unusableMd5Document()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, endless);
        TestProductFile product({{"urlDeviceDB", m_server->url("/odd/device.sqlite")}});
        TestHttpServer::Response answer;
        answer.status = status;
        answer.body = body;
        answer.endless = endless;
        m_server->route("/odd/device.sqlite.md5", answer);
        m_server->serve("/odd/device.sqlite", m_newDb);
        Start run(working());
        QVERIFY(run.finish());
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
        QCOMPARE(m_server->requests("/odd/device.sqlite").size(), 0);
        QCOMPARE(m_server->requests("/odd/device.sqlite.md5").size(), 1);
    }

    // A candidate whose MD5 matches but which is no device database (a
    // captive portal's page, an empty database) never replaces the working
    // copy; it goes with its marker.
    void candidateThatIsNoDatabaseRejected_data()
    {
        QTest::addColumn<QByteArray>("candidate");
        QTest::newRow("web page") << QByteArray("<html><body>Sign in to the network</body></html>");
        QTest::newRow("empty file") << QByteArray();
    }
    void candidateThatIsNoDatabaseRejected()
    {
        QFETCH(QByteArray, candidate);
        DeviceDBInfoPrivate d(QString(), working());
        const QByteArray old = TestFiles::read(working());
        QVERIFY(TestFiles::write(working() + "." + md5Hex(candidate), candidate));
        QVERIFY(TestFiles::write(marker(), md5Hex(candidate)));
        d.applyPendingUpdate();
        QCOMPARE(TestFiles::read(working()), old);
        QVERIFY(ANDeviceDB(d.dbPath()).isValid());
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
    }

    // A marker with a forged text is only removed at the next start.
    void forgedMarkerIgnored()
    {
        DeviceDBInfoPrivate d(QString(), working());
        const QByteArray old = TestFiles::read(working());
        QVERIFY(TestFiles::write(marker(), "/../../device.sqlite-and-more-text"));
        d.applyPendingUpdate();
        QCOMPARE(TestFiles::read(working()), old);
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
    }

    // When the candidate cannot be put in place, it stays (with its marker)
    // for the next start and the working copy is not lost.
    void failedApplyKeepsCandidate()
    {
        DeviceDBInfoPrivate d(QString(), working());
        const QString candidate = working() + "." + md5Hex(m_newDb);
        QVERIFY(TestFiles::write(candidate, m_newDb));
        QVERIFY(TestFiles::write(marker(), md5Hex(m_newDb)));
        QFile::remove(working());
        QVERIFY(QDir().mkdir(working())); // nothing can be renamed over a folder
        d.applyPendingUpdate();
        QVERIFY(QFileInfo::exists(candidate));
        QVERIFY(QFileInfo::exists(marker()));
        QVERIFY(QDir().rmdir(working()));
        d.applyPendingUpdate();
        QCOMPARE(TestFiles::read(working()), m_newDb);
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
    }

    // Shut-down during a stalled transfer ends the thread at once.
    void stopEndsTransfer()
    {
        TestProductFile product({{"urlDeviceDB", m_server->url("/slow/device.sqlite")}});
        TestHttpServer::Response stall;
        stall.body = md5Hex(m_newDb);
        stall.stallAfter = 0;
        stall.stallMs = 25000;
        m_server->route("/slow/device.sqlite.md5", stall);
        QElapsedTimer t;
        t.start();
        {
            Start run(working());
            QTest::qWait(300);
            QVERIFY(run.d->isRunning());
        } // the destructor stops and waits
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(dataFiles(), QStringList{"device.sqlite"});
    }

    // The singleton at start-up with the shipped product (no address): it
    // applies nothing, logs that it has no address and ends.
    void singletonWithoutAddress()
    {
        const QString log = m_dir.filePath(QStringLiteral("log.txt"));
        Log_setFilePath(QFile::encodeName(log).constData());
        DeviceDBInfo *info = DeviceDBInfo::instance();
        QCOMPARE(DeviceDBInfo::instance(), info);
        info->start();
        info->stop();
        Log_setFilePath(nullptr);
        QCOMPARE(info->dbPath(), QDir::toNativeSeparators(YvResourceMgr::productDataDir() + "/device.sqlite"));
        QVERIFY(ANDeviceDB(info->dbPath()).exist("04e8", "6860"));
        const QByteArray lines = TestFiles::read(log);
        QVERIFY2(lines.contains("no urlDeviceDB"), lines.constData());
        QVERIFY(lines.contains("no update"));
        QVERIFY(m_server->requests().isEmpty());
    }
};

APP_TEST_MAIN(TestDeviceDBInfo)
#include "tst_devicedbinfo.moc"
