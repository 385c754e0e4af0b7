/*
 * Runs OdinDownloader against a local HTTP server and checks the number that sgFinished carries
 * together with what is left on disk. The expected results are 0 for an installed tool, -4 for a
 * rejected archive, the HTTP status for a refused download and -1 after a cancel. The tool folder
 * is shared by the tests, so init() removes it first and each test then lays out the earlier state
 * it needs. The table tests prepare an archive or a response, go through run() and inspect the
 * folders afterwards.
 */
#include "common/TestEnvironment.h"

#include "broken/OdinDownloader.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "net/DownloadToFile.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <atomic>
#include <memory>

namespace {
using Entries = QList<QPair<QString, QByteArray>>;

// Returns the finished archive's bytes, so the caller hashes and serves exactly the same content;
// an empty array means that a step failed.
QByteArray makeZip(const QString &path, const Entries &entries)
{
    QFile::remove(path);
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return QByteArray();
    for (const auto &entry : entries) {
        QuaZipFile out(&zip);
        // The name is stored as given, which is how "../x" and "/tmp/x" get into an archive.
        if (!out.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return QByteArray();
        out.write(entry.second);
        out.close();
    }
    // Closing writes the zip's central directory, so the file must not be read back before this.
    zip.close();
    return TestFiles::read(path);
}

QString sha256(const QByteArray &bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// "dino" has to stay first: the row without Odin3.ini and the content check after an install both
// take kTool.first().
const Entries kTool = {{"dino", "#!/bin/sh\necho dino\n"}, {"Odin3.ini", "[Option]\n"}};
} // namespace

class TestOdinDownloader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    static QString tool(const QString &name) { return OdinDownloader::toolDir() + QLatin1Char('/') + name; }

    // The spy is attached before start(), because the result may already be emitted inside it. In
    // that case wait() would sit out its 20 seconds for a second signal, hence the isEmpty() test
    // first. -100 stands for no result at all and differs from the results the tests expect.
    static int run(OdinDownloader &downloader)
    {
        QSignalSpy finished(&downloader, &OdinDownloader::sgFinished);
        downloader.start();
        if (finished.isEmpty() && !finished.wait(20000))
            return -100;
        return finished.first().first().toInt();
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the folder of the row before.
    void init()
    {
        QDir(OdinDownloader::toolDir()).removeRecursively();
        setDownloadTimeouts(DownloadProfile::Package, 2000, 20000);
    }

    void installedToolIsReportedDuringStart()
    {
        QVERIFY(QDir().mkpath(OdinDownloader::toolDir()));
        QVERIFY(TestFiles::write(tool("dino"), "x"));
        QVERIFY(TestFiles::write(tool("Odin3.ini"), "x"));
        TestHttpServer server;
        OdinDownloader downloader("dino.zip", server.url("/tools/dino.zip"));
        QSignalSpy finished(&downloader, &OdinDownloader::sgFinished);
        downloader.start();
        // No event loop has run since start(), so this count holds only if the signal came from
        // within the call. The files contain just "x": their presence decides, not their content.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        // A request sent by mistake would need the event loop to reach the server, so it gets a
        // moment before the list is checked.
        QTest::qWait(50);
        QVERIFY(server.requests().isEmpty());
    }

    // The archive is taken only when its digest is listed, unpacked only
    // when none of its entries leaves the tool folder, and counts only
    // when it makes a working tool; otherwise nothing of it stays.
    void archives_data()
    {
        QTest::addColumn<Entries>("entries");
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<int>("result");
        QTest::newRow("pinned tool") << kTool << true << 0;
        QTest::newRow("not pinned") << kTool << false << -4;
        // The two good files come before the bad entry, so the row also shows that one bad entry
        // rejects the whole archive.
        QTest::newRow("entry leaves the folder")
            << (Entries(kTool) << qMakePair(QString("../x"), QByteArray("escaped"))) << true << -4;
        QTest::newRow("absolute entry") << (Entries(kTool) << qMakePair(QString("/tmp/x"), QByteArray("escaped")))
                                        << true << -4;
        QTest::newRow("no Odin3.ini") << Entries{kTool.first()} << true << -4;
        // Both files are there, but one level too deep to be found directly in the tool folder.
        QTest::newRow("in a sub-folder") << Entries{{"tool/dino", "x"}, {"tool/Odin3.ini", "x"}} << true << -4;
    }
    void archives()
    {
        QFETCH(Entries, entries);
        QFETCH(bool, pinned);
        QFETCH(int, result);
        // What an earlier run left: only the program.
        QVERIFY(QDir().mkpath(OdinDownloader::toolDir()));
        // Without Odin3.ini this does not count as installed, so the download goes ahead. The
        // failing rows also expect this old file to be gone.
        QVERIFY(TestFiles::write(tool("dino"), "old"));
        const QByteArray zip = makeZip(m_dir.filePath("dino.zip"), entries);
        QVERIFY(!zip.isEmpty());
        // The digest comes second in the list and in upper case, so a digest ab12 would be listed
        // as "0000, AB12". A match therefore has to split at the comma, drop the space and ignore
        // case.
        TestProductFile product({{"flashToolSha256", pinned ? "0000, " + sha256(zip).toUpper() : QString()}});
        TestHttpServer server;
        server.serve("/tools/dino.zip", zip);

        OdinDownloader downloader("dino.zip", server.url("/tools/dino.zip"));
        QCOMPARE(run(downloader), result);
        QCOMPARE(server.requests("/tools/dino.zip").size(), 1);
        QVERIFY(!QFile::exists(YvResourceMgr::productDataDir() + "/x"));
        // Another program may own a file of this name, so only the entry's own content counts as
        // an escape.
        QVERIFY(!QFile::exists("/tmp/x") || TestFiles::read("/tmp/x") != "escaped");
        if (result == 0) {
            QVERIFY(OdinDownloader::isInstalled());
            QCOMPARE(TestFiles::read(tool("dino")), kTool.first().second);
            // makeZip() sets no permissions on its entries, so the installation has to make the
            // program executable.
            QVERIFY(QFileInfo(tool("dino")).isExecutable());
        } else {
            QVERIFY(!QFile::exists(OdinDownloader::toolDir()));
        }
    }

    void failedDownloads_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("403") << 403;
        QTest::newRow("404") << 404;
    }
    void failedDownloads()
    {
        QFETCH(int, status);
        QVERIFY(QDir().mkpath(OdinDownloader::toolDir()));
        QVERIFY(TestFiles::write(tool("dino"), "old"));
        const QString archive = YvResourceMgr::productDataDir() + "/dino.zip";
        QVERIFY(TestFiles::write(archive, "stale archive of an earlier run"));
        TestHttpServer server;
        // -1 means that the handler never ran, which keeps a missing request apart from the
        // expected 0. The handler holds its own share of the value.
        auto staleSeen = std::make_shared<std::atomic<qint64>>(-1);
        server.route("/tools/dino.zip", [archive, staleSeen, status](const TestHttpServer::Request &) {
            *staleSeen = QFileInfo::exists(archive) ? QFileInfo(archive).size() : 0;
            TestHttpServer::Response r;
            r.status = status;
            r.body = "refused";
            return r;
        });
        {
            // The inner block ends the downloader's life before the archive is looked for.
            OdinDownloader downloader("dino.zip", server.url("/tools/dino.zip"));
            QCOMPARE(run(downloader), status);
            QCOMPARE(staleSeen->load(), qint64(0));
            QVERIFY(!QFile::exists(OdinDownloader::toolDir()));
        }
        // The archive never outlives its downloader.
        QVERIFY(!QFile::exists(archive));
    }

    void cancelDuringTheTransfer()
    {
        TestHttpServer server;
        TestHttpServer::Response r;
        // 1 MiB in 8 KiB chunks makes 128 chunks, at 20 ms each about 2.5 seconds, which leaves
        // time to cancel in mid-transfer.
        r.body = QByteArray(1024 * 1024, 'z');
        r.chunkSize = 8 * 1024;
        r.chunkDelayMs = 20;
        server.route("/tools/dino.zip", r);
        OdinDownloader downloader("dino.zip", server.url("/tools/dino.zip"));
        QSignalSpy progress(&downloader, &OdinDownloader::sgProgress);
        QSignalSpy finished(&downloader, &OdinDownloader::sgFinished);
        downloader.start();
        QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 10000);
        downloader.cancel();
        // wait() succeeds only for a signal that arrives after it is called, so the result must
        // come through the event loop and not from inside cancel().
        QVERIFY(finished.wait(10000));
        QCOMPARE(finished.first().first().toInt(), -1);
        QVERIFY(!QFile::exists(OdinDownloader::toolDir()));
    }
};

APP_TEST_MAIN(TestOdinDownloader)
#include "tst_odindownloader.moc"
