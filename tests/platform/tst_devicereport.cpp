/*
 * Checks the life of report files against a local HTTP server with one route that accepts and one
 * that answers 500. Each test writes or generates files in its own temporary folder, starts the
 * sending, waits for the uploads to finish and then compares the requests received with the files
 * left over. A file disappears only after acceptance, so what remains in the folder is what a
 * later start or commit can send again. The last test applies the same rule to usage counters,
 * which are gathered in memory and turned into record files on commit.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "gendra/DataCollect.h"
#include "miravon/DeviceReport.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>
#include <curl/curl.h>

// Report files: kept in a folder, sent by HTTP POST, removed once accepted.
class TestDeviceReport : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;

    // Sorted by name, so the lists can be compared directly with fixed ones.
    static QStringList files(const QString &dir) { return QDir(dir).entryList(QDir::Files, QDir::Name); }

private slots:
    void initTestCase()
    {
        // libcurl's global setup is done once, before any upload can start.
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        // Initialisation succeeds although no library exists at the given path.
        QVERIFY(reportInitialize("/nonexistent/libcurl.dll"));
        QVERIFY(m_server.isListening());
        m_server.route("/ok", TestHttpServer::Response());
        TestHttpServer::Response refused;
        refused.status = 500;
        m_server.route("/refuse", refused);
    }
    // Clears only the recorded requests; the two routes from initTestCase stay in place for all
    // tests.
    void init() { m_server.clearRequests(); }

    void startupSendsMatchingFilesAndKeepsRefusedOnes()
    {
        QTemporaryDir dir;
        TestFiles::write(dir.filePath("a.report"), "{\"type\":\"CANCEL\"}");
        TestFiles::write(dir.filePath("b.report"), "{\"type\":\"ROOTFAIL\"}");
        TestFiles::write(dir.filePath("c.dinfo"), "{\"type\":\"kRootState\"}");
        TestFiles::write(dir.filePath("d.sndev"), "{}");

        // Three calls share one folder and each takes only the files its pattern matches: two go
        // to the accepting route, one to the refusing route, and the last has no address to go to.
        reportStartup(m_server.url("/ok"), dir.path(), "*.report");
        reportStartup(m_server.url("/refuse"), dir.path(), "*.dinfo");
        reportStartup("", dir.path(), "*.sndev");
        QVERIFY(reportWaitForUploads(20000));

        QCOMPARE(m_server.requests("/ok").size(), 2);
        // The order in which the two uploads arrive is not fixed, so the bodies are compared as a
        // set. The count above is checked separately because a set would hide a report sent twice.
        QSet<QByteArray> bodies;
        for (const auto &r : m_server.requests("/ok")) {
            QCOMPARE(r.method, QByteArray("POST"));
            bodies.insert(r.body);
        }
        QCOMPARE(bodies, (QSet<QByteArray>{"{\"type\":\"CANCEL\"}", "{\"type\":\"ROOTFAIL\"}"}));
        QCOMPARE(m_server.requests("/refuse").size(), 1);
        // Accepted files are gone; the refused one and the one without an
        // address stay for the next start.
        QCOMPARE(files(dir.path()), (QStringList{"c.dinfo", "d.sndev"}));
    }

    void unreachableServerKeepsTheFile()
    {
        QTemporaryDir dir;
        TestFiles::write(dir.filePath("x.report"), "{}");
        // Nothing is expected to listen on port 1, so the connection fails; the second call names
        // a local file instead of a server. Neither may count as acceptance, so the report has to
        // survive both.
        reportStartup("http://127.0.0.1:1/none", dir.path(), "*.report");
        reportStartup("file:///etc/passwd", dir.path(), "*.report");
        QVERIFY(reportWaitForUploads(20000));
        QCOMPARE(files(dir.path()), QStringList{"x.report"});
    }

    void infoWritesTheRecordAndSendsIt()
    {
        QTemporaryDir dir;
        const QMap<QString, QString> record{{"type", "NEWVIDPID"}, {"vid", "18d1"}, {"product_id", "p"}};
        // Without an address the record is only written, and that already counts as success. The
        // braces are an ordinary part of the file name and are not replaced.
        QVERIFY(reportInfo("", dir.path(), "{id}.report", record));
        const QJsonObject kept = QJsonDocument::fromJson(TestFiles::read(dir.filePath("{id}.report"))).object();
        QCOMPARE(kept.value("type").toString(), QString("NEWVIDPID"));
        QCOMPARE(kept.value("vid").toString(), QString("18d1"));

        QVERIFY(reportInfo(m_server.url("/ok"), dir.path(), "{id2}.dinfo", record));
        QVERIFY(reportWaitForUploads(20000));
        QCOMPARE(m_server.requests("/ok").size(), 1);
        // The body sent equals the record written by the first call, so both ways produce the same
        // JSON. The sent file is gone afterwards and only the first one is left.
        QCOMPARE(QJsonDocument::fromJson(m_server.requests("/ok").first().body).object(), kept);
        QCOMPARE(files(dir.path()), QStringList{"{id}.report"});

        // A name is one file name inside the folder, nothing else.
        QVERIFY(!reportInfo("", dir.path(), "../escape.report", record));
        QVERIFY(!reportInfo("", dir.path(), "", record));
        QVERIFY(!QFile::exists(QFileInfo(dir.path()).dir().filePath("escape.report")));
        QVERIFY(!reportBuildOSName().isEmpty());
    }

    // Follows counters from memory through a refused record to an accepted one. DataCollect keeps
    // its state between static calls, so the order of the steps matters.
    void dataCollectCountsAndCommits()
    {
        QTemporaryDir dir;
        DataCollect::collectStart();
        DataCollect::collectInfo("Connect{succeed}", 1);
        DataCollect::collectInfo("Connect{succeed}", 1);
        DataCollect::collectInfo("Type{All}", 1);
        // Repeated names add up under one key: three calls leave two entries, one of them with the
        // value 2.
        QCOMPARE(DataCollect::pending().value("Connect{succeed}"), qint64(2));

        // Without a folder nothing is written and the counts stay.
        DataCollect::commit();
        QCOMPARE(DataCollect::pending().size(), 2);

        DataCollect::setFilePath(dir.path());
        DataCollect::setReportURL(m_server.url("/refuse"));
        DataCollect::commit();
        QVERIFY(reportWaitForUploads(20000));
        // Once a record has been written the counts leave memory, even though the server refused
        // it; from here on the file alone holds them, so they are not counted twice.
        QVERIFY(DataCollect::pending().isEmpty());
        QCOMPARE(files(DataCollect::recordFolder()).size(), 1);

        // The kept record goes with the next commit once the server takes it.
        DataCollect::collectInfo("Run times", 1);
        // Stopping does not discard what was gathered: "Run times" still goes out with the commit
        // below.
        DataCollect::collectStop();
        DataCollect::setReportURL(m_server.url("/ok"));
        DataCollect::commit();
        QVERIFY(reportWaitForUploads(20000));
        // One request carries the record kept from the refused commit, the other the new one.
        QCOMPARE(m_server.requests("/ok").size(), 2);
        QVERIFY(files(DataCollect::recordFolder()).isEmpty());
        QStringList counts;
        for (const auto &r : m_server.requests("/ok")) {
            const QJsonObject o = QJsonDocument::fromJson(r.body).object();
            QCOMPARE(o.value("type").toString(), QString("DATACOLLECT"));
            for (const QString &k : o.keys())
                if (k.startsWith("count:"))
                    counts << k + "=" + o.value(k).toString();
        }
        // The two records may arrive in either order, so the lines are sorted before comparing.
        // The earlier record brings 2 and 1, the new one 1, each sent as a string.
        counts.sort();
        QCOMPARE(counts, (QStringList{"count:Connect{succeed}=2", "count:Run times=1", "count:Type{All}=1"}));
        // Takes the folder out of the shared state before the temporary directory is deleted.
        DataCollect::setFilePath(QString());
    }
};

APP_TEST_MAIN(TestDeviceReport)
#include "tst_devicereport.moc"
