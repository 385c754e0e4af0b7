/*
 * Takes the statistics client through failed starts, a real start, event logging and submission,
 * with a local HTTP server as the receiver. Qt Test runs the slots in the order they are declared,
 * and they depend on it: they share the data folder, the application's properties and the
 * ceipStarted flag. The failed starts must come first, while no data file exists; the real start
 * then creates the one file that the submit test sees refused, then accepted and removed. The last
 * test swaps the uploader for a script to see its arguments.
 */
#include "app/CeipClient.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UsageEventLog.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

// The statistics client with the real statistics library and uploader.
class TestCeipClient : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;
    // A member, because APP_PRODUCT_FILE keeps pointing into this folder after useSubmitUrl
    // returns.
    QTemporaryDir m_productDir;

    // Can be called again in mid-test to switch the address: it rewrites the same product file,
    // and the reload has to come last so that the new content is what gets read.
    void useSubmitUrl(const QString &url)
    {
        const QString path = m_productDir.filePath("product.json");
        TestFiles::write(
            path,
            QJsonDocument(QJsonObject{{"brand", "Nordav"},
                                      {"productID", "test-product"},
                                      {"productVersion", "2.5.1"},
                                      {"extendParams", QJsonObject{{"*", QJsonObject{{"urlCEIPSubmit", url}}}}}})
                .toJson());
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(path));
        YvProductInfo::reload();
    }

    static QStringList dataFiles() { return QDir(ceipDataFolder()).entryList({"*.ceip"}, QDir::Files, QDir::Name); }

    static QString library() { return platformAppFile("/CEIP/CEIP.dll"); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        // The default response serves as acceptance and the 503 as refusal; the submit test relies
        // on the client keeping its file after one and deleting it after the other.
        m_server.route("/submit", TestHttpServer::Response());
        TestHttpServer::Response refused;
        refused.status = 503;
        m_server.route("/busy", refused);
        QVERIFY(QFile::exists(library()));
    }

    void missingLibraryLeavesStatisticsOff()
    {
        ceipStart("/nonexistent/CEIP.dll", "p", "1", QJsonObject(), "{u}");
        // A property that was never set reads as an invalid QVariant, so this holds only as long
        // as no earlier test has started the library.
        QVERIFY(!qApp->property("CEIPLog").isValid());
        QVERIFY(!qApp->property("CEIPClose").isValid());
        QVERIFY(dataFiles().isEmpty());
    }

    void libraryWithoutInitializeOpensNoFile()
    {
        ceipStart(platformAppFile("/StackTrace.dll"), "p", "1", QJsonObject(), "{u}");
        // Weaker than the check for a missing library: toULongLong gives 0 both for an unset
        // property and for a stored 0.
        QCOMPARE(qApp->property("CEIPLog").toULongLong(), 0ULL);
        QCOMPARE(qApp->property("CEIPClose").toULongLong(), 0ULL);
        QVERIFY(dataFiles().isEmpty());
    }

    void startWritesTheStartEvent()
    {
        ceipStart(library(), "test-product", "2.5.1", QJsonObject{{"m", "abc"}}, "{0000-id}");
        QVERIFY(qApp->property("CEIPLog").toULongLong() != 0);
        QVERIFY(qApp->property("CEIPClose").toULongLong() != 0);
        QCOMPARE(dataFiles().size(), 1);
        logUsageEvent(0x8030, QJsonObject());
        logUsageEvent(0x1103, QJsonObject{{"p", QString::fromUtf8("/opt/Ädb/adb")}});

        const QByteArray content = TestFiles::read(QDir(ceipDataFolder()).filePath(dataFiles().first()));
        const QList<QByteArray> lines = content.split('\n');
        // Three events, each ended by a newline, split into four parts, the last one empty. The
        // file is read without closing the library, so each line must already have been written
        // out.
        QCOMPARE(lines.size(), 4);
        QVERIFY(lines.last().isEmpty());
        const QJsonObject start = QJsonDocument::fromJson(lines.at(0)).object();
        QCOMPARE(start.value("e").toInt(), 0);
        const QJsonObject d = start.value("d").toObject();
        QCOMPARE(d.keys(), (QStringList{"o", "p", "u", "v", "x"}));
        QCOMPARE(d.value("p").toString(), QString("test-product"));
        QCOMPARE(d.value("v").toString(), QString("2.5.1"));
        QCOMPARE(d.value("u").toString(), QString("{0000-id}"));
        QCOMPARE(d.value("x").toObject(), (QJsonObject{{"m", "abc"}}));
        // The library filled "o" through the program's JSON functions.
        QCOMPARE(d.value("o").toObject().value("os").toString(), QString("Linux"));
        // Compares raw bytes because parsing would hide the layout: compact JSON with sorted keys,
        // so "d" comes before "e".
        QVERIFY(lines.at(0).startsWith("{\"d\":{\"o\":{"));
        // 0x8030 is 32816. An empty data object is left out, so the line begins with "e" instead
        // of "d".
        QVERIFY(lines.at(1).startsWith("{\"e\":32816,\"t\":"));
        QVERIFY(lines.at(2).startsWith(QString::fromUtf8("{\"d\":{\"p\":\"/opt/Ädb/adb\"},\"e\":4355,").toUtf8()));
    }

    void submitUploadsAndRemovesAcceptedFiles()
    {
        // ceipSubmit starts no uploader while this flag is false, as uploaderCommandLine shows.
        ceipStarted.store(true);
        useSubmitUrl(m_server.url("/busy"));
        QCOMPARE(ceipSubmitUrl(), m_server.url("/busy") + "?p=test-product");
        ceipSubmit();
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests("/busy").size(), 1, 20000);
        QCOMPARE(m_server.requests("/busy").first().path, QByteArray("/busy?p=test-product"));
        // Refused: the file stays.
        QTest::qWait(200);
        // That nothing is deleted can only be seen by waiting first; a check right after the
        // request could pass before the uploader had handled the refusal.
        QCOMPARE(dataFiles().size(), 1);
        // After close, lines are no longer written.
        const QByteArray before = TestFiles::read(QDir(ceipDataFolder()).filePath(dataFiles().first()));
        logUsageEvent(0x8031, QJsonObject());
        QCOMPARE(TestFiles::read(QDir(ceipDataFolder()).filePath(dataFiles().first())), before);

        useSubmitUrl(m_server.url("/submit"));
        ceipSubmit();
        QTRY_COMPARE_WITH_TIMEOUT(m_server.requests("/submit").size(), 1, 20000);
        QCOMPARE(m_server.requests("/submit").first().body, before);
        // Polled apart from the request count, since the file can only go after the server's
        // answer has come back.
        QTRY_VERIFY_WITH_TIMEOUT(dataFiles().isEmpty(), 10000);
    }

    void uploaderCommandLine()
    {
        // A stand-in uploader that records its arguments.
        QTemporaryDir folder;
        QDir().mkpath(folder.filePath("CEIP"));
        const QString record = folder.filePath("calls.txt");
        const QString script = folder.filePath("CEIP/" + platformFileName("CEIP/CEIP.exe").section('/', -1));
        // QString::arg replaces only %1, the record path; the %s markers stay for the shell's
        // printf. Appending with >> gives one line per call, so calls can be counted.
        TestFiles::write(script, QString("#!/bin/sh\nprintf '%s|%s\\n' \"$1\" \"$2\" >> '%1'\n").arg(record).toUtf8());
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QByteArray oldFolder = qgetenv("APP_FOLDER");
        qputenv("APP_FOLDER", QFile::encodeName(folder.path()));
        useSubmitUrl("");

        ceipStarted.store(false);
        ceipSubmit();
        // Three submits but two expected lines: the first, made with the flag off, must not reach
        // the script.
        ceipStarted.store(true);
        ceipSubmit();
        ceipSubmit();
        const QString expected = QDir::toNativeSeparators(ceipDataFolder()) + "|?p=test-product";
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(TestFiles::read(record)), expected + "\n" + expected + "\n", 10000);
        qputenv("APP_FOLDER", oldFolder);
    }
};

APP_TEST_MAIN(TestCeipClient)
#include "tst_ceipclient.moc"
