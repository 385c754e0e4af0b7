/*
 * Checks the flash package database: listing series and models from its XML, turning a model into
 * a download address, and replacing the working copy from a server. Each test writes the product
 * settings first, as they hold the base address, then the database, and only then builds the
 * BrokenDownloadInfo. Its updater runs as a thread through start() and wait(), and what it stored
 * becomes visible to lookups after reload(). Local servers stand in for the package server, so the
 * update tests need no network.
 */
#include "common/TestEnvironment.h"

#include "broken/BrokenDownloadInfo.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "tessaron/YvProductInfo.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Each entry covers one case: a series before the "v04e8" element, a model without a name, an
// empty kestro path, a repeated series name, a series without models, names with characters unfit
// for folders, and paths that point to another host. The raw string keeps the backslash in the
// last bad name as it is, while the XML reader turns &#9; into a tab.
const char kDatabase[] = R"(<?xml version="1.0"?>
<flash version="19">
  <series><name>Early</name><model><name>E1</name><factory>f/e1.tar</factory></model></series>
  <v04e8>
    <group>
      <series>
        <name>Galaxy S</name>
        <model><name>SM-G900F</name><kestro>k/g900f.tar</kestro><factory>f/g900f.tar</factory></model>
        <model><name></name><kestro>k/none.tar</kestro></model>
        <model><name>SM-G920F</name><kestro></kestro><factory>f/g920f.tar</factory></model>
      </series>
    </group>
    <series><name>Twice</name><model><name>First</name><factory>f/first.tar</factory></model></series>
    <series><name>Twice</name><model><name>Second</name><factory>f/second.tar</factory></model></series>
    <series><name>Empty</name></series>
    <series><name>../Bad/Series:</name><model><name>M&#9;1\2</name><factory>f/bad.tar</factory></model></series>
    <series><name>Away</name>
      <model><name>Host</name><factory>//evil.example/x.tar</factory></model>
      <model><name>Scheme</name><factory>https://evil.example/x.tar</factory></model>
    </series>
  </v04e8>
  <dino><url>tools/dino.zip</url></dino>
</flash>)";
}

class TestFlashDatabase : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Points the product at a package server; an empty base stands for a product without one. The
    // base is pasted into the JSON text unescaped, so it must not contain quotes or backslashes.
    void useProduct(const QByteArray &base)
    {
        QFile f(m_dir.filePath("product.json"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(R"({"brand":"Nordav","productID":"flash-test","extendParams":{"*":{"urlFlashPackage":")" + base
                + R"("}}})");
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
    }
    // Overwrites the same file each time and returns its path. The QFile is closed when the
    // function ends, so the content is on disk before the caller opens it.
    QString writeDatabase(const QByteArray &content)
    {
        const QString path = m_dir.filePath("flash.xml");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(content);
        return path;
    }

private slots:
    // Runs before each test and each data row, which undoes the address of a local server set by
    // the previous one.
    void init() { useProduct("https://dl.example.com/flash/"); }

    void listing()
    {
        BrokenDownloadInfo db(writeDatabase(kDatabase));
        const QMap<QString, QStringList> map = db.seriesModels();
        // Only series inside "v04e8" with at least one named model; the
        // later of two equal names wins; unsafe names are made fit for folders.
        QCOMPARE(map.keys(), (QStringList{".._Bad_Series_", "Away", "Galaxy S", "Twice"}));
        // SM-G920F appears despite its empty kestro path: a model needs only a name to be listed.
        QCOMPARE(map.value("Galaxy S"), (QStringList{"SM-G900F", "SM-G920F"}));
        QCOMPARE(map.value("Twice"), QStringList{"Second"});
        // Each slash, colon, backslash and control character becomes one underscore, so
        // "../Bad/Series:" turns into ".._Bad_Series_" and can no longer lead to a parent folder.
        QCOMPARE(map.value(".._Bad_Series_"), QStringList{"M_1_2"});
    }

    void lookups_data()
    {
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("model");
        // Selects which of the two paths of a model is used, kestro or factory.
        QTest::addColumn<bool>("kestro");
        QTest::addColumn<QString>("url");
        const QString base = "https://dl.example.com/flash/";
        QTest::newRow("kestro") << "Galaxy S"
                                << "SM-G900F" << true << base + "k/g900f.tar";
        QTest::newRow("factory, other case") << "galaxy s"
                                             << "sm-g900f" << false << base + "f/g900f.tar";
        // An empty kestro path yields an empty address and not the factory package, so a caller
        // never gets the other kind unasked.
        QTest::newRow("empty kestro path") << "Galaxy S"
                                           << "SM-G920F" << true << QString();
        QTest::newRow("its factory path") << "Galaxy S"
                                          << "SM-G920F" << false << base + "f/g920f.tar";
        QTest::newRow("unknown model") << "Galaxy S"
                                       << "SM-X" << false << QString();
        QTest::newRow("unknown series") << "Galaxy Z"
                                        << "SM-G900F" << false << QString();
        // A lookup stops at the first series with a matching name, unlike the listing, where the
        // later one replaces it.
        QTest::newRow("earlier of equal series") << "Twice"
                                                 << "First" << false << base + "f/first.tar";
        QTest::newRow("later one not searched") << "Twice"
                                                << "Second" << false << QString();
        // Lookups also search outside the "v04e8" element, which the listing does not.
        QTest::newRow("series outside the group") << "Early"
                                                  << "E1" << false << base + "f/e1.tar";
        // The names shown to the user are the cleaned ones, so a lookup has to accept them in
        // place of the originals.
        QTest::newRow("listed safe names") << ".._Bad_Series_"
                                           << "M_1_2" << false << base + "f/bad.tar";
        // A path starting with two slashes keeps the scheme but replaces the host when resolved
        // against the base. The result would leave the package server, so it is refused with an
        // empty address.
        QTest::newRow("other host") << "Away"
                                    << "Host" << false << QString();
        QTest::newRow("other scheme") << "Away"
                                      << "Scheme" << false << QString();
    }
    void lookups()
    {
        QFETCH(QString, series);
        QFETCH(QString, model);
        QFETCH(bool, kestro);
        QFETCH(QString, url);
        BrokenDownloadInfo db(writeDatabase(kDatabase));
        QCOMPARE(db.flashPackageUrl(series, model, kestro), url);
        // The tool address comes from the "dino" element and is the same for each row.
        QCOMPARE(db.odinUrl(), QString("https://dl.example.com/flash/tools/dino.zip"));
    }

    void withoutGroupOrTool()
    {
        BrokenDownloadInfo db(writeDatabase(R"(<flash><series><name>Early</name><model><name>E1</name>)"
                                            R"(<factory>f/e1.tar</factory></model></series></flash>)"));
        // Without the "v04e8" element nothing is listed, and the lookup below finds nothing
        // either, although the series is in the document.
        QVERIFY(db.seriesModels().isEmpty());
        QCOMPARE(db.flashPackageUrl("Early", "E1", false), QString());
        // With no tool path to append, the address is just the base.
        QCOMPARE(db.odinUrl(), QString("https://dl.example.com/flash/"));
        QVERIFY(!db.reload());
    }

    void missingFileComesFromResources()
    {
        const QString path = m_dir.filePath("sub/flash.xml");
        // Only the folder is made; the constructor has to put the database into it.
        QDir().mkpath(m_dir.filePath("sub"));
        BrokenDownloadInfo db(path);
        QVERIFY(QFile::exists(path));
        QVERIFY(db.seriesModels().contains("Galaxy S"));
    }

    // The updater replaces the working copy only with a well-formed,
    // newer database, and the next reading takes it up once.
    void update_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("update");
        QTest::addColumn<bool>("replaced");
        // Version 1A counts as newer than 19, so versions are read as hexadecimal: 26 against 25.
        // A decimal reading would reject it.
        const QByteArray newer = R"(<flash version="1A"><v04e8><series><name>New</name>)"
                                 R"(<model><name>N1</name></model></series></v04e8></flash>)";
        QTest::newRow("newer") << 200 << newer << true;
        QTest::newRow("same version") << 200 << QByteArray(R"(<flash version="19"><v04e8/></flash>)") << false;
        QTest::newRow("version not a number") << 200 << QByteArray(R"(<flash version="zz"><v04e8/></flash>)") << false;
        // 7F is far above 19, so in this row and in the deeply nested one the version cannot be
        // the reason for refusing.
        QTest::newRow("not well-formed") << 200 << QByteArray(R"(<flash version="7F"><v04e8>)") << false;
        // The body is the same as in the accepted row, so only the status decides.
        QTest::newRow("server error") << 500 << newer << false;
        QTest::newRow("nested too deep") << 200 << TestFiles::nestedXml(R"(flash version="7F")", 25000) << false;
    }
    void update()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, update);
        QFETCH(bool, replaced);
        TestHttpServer server;
        QVERIFY(server.isListening());
        server.serve("/flash/flash.xml", update, status);
        // Replaces the address set by init(); the server must be running first, since its address
        // is not known before.
        useProduct(server.url("/flash/").toUtf8());

        const QString path = writeDatabase(kDatabase);
        BrokenDownloadInfo db(path);
        db.start();
        QVERIFY(db.wait(20000));
        QCOMPARE(server.requests("/flash/flash.xml").size(), 1);
        // The download goes to a side file next to the database, and none may remain whether it
        // was taken over or not.
        QVERIFY(!QFile::exists(path + ".update"));
        QCOMPARE(TestFiles::read(path), replaced ? update : QByteArray(kDatabase));
        // True only when a replacement is waiting to be read, and the second call shows that it is
        // reported once.
        QCOMPARE(db.reload(), replaced);
        QVERIFY(!db.reload());
        QCOMPARE(db.seriesModels().contains("New"), replaced);
        QCOMPARE(db.seriesModels().contains("Galaxy S"), !replaced);
    }

    // Shut-down during a stalled transfer ends the updater at once and
    // keeps the database.
    void destructionEndsAStalledTransfer()
    {
        TestHttpServer server;
        QVERIFY(server.isListening());
        TestHttpServer::Response stall;
        stall.body = "<flash/>";
        // The server holds back the whole body for 25 seconds, so the updater is certain to be
        // waiting when it is destroyed.
        stall.stallAfter = 0;
        stall.stallMs = 25000;
        server.route("/flash/flash.xml", stall);
        useProduct(server.url("/flash/").toUtf8());
        const QString path = writeDatabase(kDatabase);
        QElapsedTimer t;
        {
            BrokenDownloadInfo db(path);
            db.start();
            // Waits until the request has arrived; otherwise the destructor might run before the
            // transfer began.
            QTRY_COMPARE(server.requests("/flash/flash.xml").size(), 1);
            t.start();
        } // the destructor stops and waits
        // Well below the 25 seconds of the stall, so the destructor cannot have waited for the
        // server.
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        QCOMPARE(TestFiles::read(path), QByteArray(kDatabase));
        QVERIFY(!QFile::exists(path + ".update"));
    }

    void noUpdateWithoutPackageServer()
    {
        useProduct("");
        const QString path = writeDatabase(kDatabase);
        BrokenDownloadInfo db(path);
        db.start();
        // Without a base address the thread has nothing to fetch and ends by itself, leaving the
        // database as it was.
        QVERIFY(db.wait(5000));
        QVERIFY(!db.reload());
        QCOMPARE(TestFiles::read(path), QByteArray(kDatabase));
    }

    void updateOfMissingDatabase()
    {
        TestHttpServer server;
        server.serve("/flash/flash.xml", R"(<flash version="1"><v04e8/></flash>)");
        useProduct(server.url("/flash/").toUtf8());
        QTemporaryDir empty;
        // Points the resources at an empty folder, so the constructor finds no database to copy
        // and starts without one. The variable is removed straight after, as other tests need the
        // real resources.
        qputenv("APP_RESOURCES", QFile::encodeName(empty.path()));
        const QString path = m_dir.filePath("none/flash.xml");
        QDir().mkpath(m_dir.filePath("none"));
        BrokenDownloadInfo db(path);
        qunsetenv("APP_RESOURCES");
        QVERIFY(db.seriesModels().isEmpty());
        db.start();
        QVERIFY(db.wait(20000));
        // With no local version to compare, even version 1 is accepted.
        QVERIFY(db.reload());
        QVERIFY(QFile::exists(path));
    }
};

APP_TEST_MAIN(TestFlashDatabase)
#include "tst_flashdatabase.moc"
