/*
 * Runs downloadToFile against a local HTTP server and compares three things: the code it returns,
 * what is left of the target file, and the Range header the server received. A result of 0 means
 * success; other values are an HTTP status, a CURLcode, or -2 when the target can't be opened. The
 * server and curl's global state are set up once, while init() restores the target file, request
 * list, timeouts and CA bundle before each test function and each data row. Tests that need a
 * special answer register their own route first and then download from it.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "net/DownloadProgressHook.h"
#include "net/DownloadToFile.h"
#include "pellith/Log.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

#include <atomic>

// QTest keeps table cells as QVariant, so both enums must be known to the meta-type system before
// addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(DownloadWriteMode)
Q_DECLARE_METATYPE(DownloadProfile)

namespace {
// Stands in for a progress dialog: it notes what the download reports and answers the abort
// question from those notes.
class Hook : public DownloadProgressHook
{
public:
    void progress(qint64 total, qint64 received) override
    {
        ++calls;
        lastTotal = total;
        lastReceived = received;
    }
    bool shouldAbort() override
    {
        ++asked;
        // A negative limit switches aborting off, even with abortNow set. Otherwise abortNow
        // aborts at the first question, and without it the last reported count decides: with a
        // limit of 8, a first report of 4096 bytes is enough.
        return abortAfterBytes >= 0 && (abortNow || lastReceived >= abortAfterBytes);
    }
    std::atomic<int> calls{0};
    std::atomic<int> asked{0};
    // Stays 0 until progress() is called, so an abort that depends on the byte count can't happen
    // before the first report unless the limit is 0.
    qint64 lastTotal = 0;
    qint64 lastReceived = 0;
    qint64 abortAfterBytes = -1;
    bool abortNow = false;
};

// 36 bytes, no two alike, so a piece that is lost, repeated or written at the wrong offset shows
// up in a plain comparison.
const QByteArray kBody = "0123456789abcdefghijklmnopqrstuvwxyz";
} // namespace

// One server and one scratch folder serve the whole run. Routes stay registered after a test, so a
// test that changes an answer uses a path of its own or sets the route again for each row.
class TestDownloadToFile : public QObject
{
    Q_OBJECT
private:
    TestHttpServer *m_server = nullptr;
    QTemporaryDir m_dir;
    QString target() const { return m_dir.filePath(QStringLiteral("target.bin")); }

private slots:
    void initTestCase()
    {
        // Must come before the first transfer; cleanupTestCase() holds the matching cleanup.
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
        m_server = new TestHttpServer;
        QVERIFY(m_server->isListening());
        m_server->serve("/file", kBody);
        m_server->serve("/empty", QByteArray());
        m_server->serve("/missing", "<html>no such page</html>", 404);
        m_server->serve("/broken", "<html>server error</html>", 500);
        // Points at a path that would succeed. If the redirect were followed, the result would be
        // 0 instead of 302 and a second request would be recorded.
        m_server->redirect("/moved", m_server->url("/file"));
        TestHttpServer::Response whole;
        whole.body = kBody;
        // Makes the server ignore Range headers and answer with the full body, as
        // resumeAnsweredWithWholeBodyRestarts() needs.
        whole.ranges = false;
        m_server->route("/noranges", whole);
    }
    void cleanupTestCase()
    {
        delete m_server;
        curl_global_cleanup();
    }
    void init()
    {
        // QtTest calls init() for each data row too. A file left by the row before would turn a
        // fresh download into a resume or an append.
        QFile::remove(target());
        // statusAndFile() expects exactly one request and other tests read the first one, so
        // requests of earlier rows must be gone.
        m_server->clearRequests();
        // Timeouts and CA bundle are set through free functions and outlast the call that used
        // them; without this reset the short limits of timeouts() would reach later tests.
        resetDownloadTimeouts();
        setDownloadCaBundle(QString());
    }

    // Result and file left behind for each write mode and answer.
    void statusAndFile_data()
    {
        // "before" is used only when "existing" is true, and "after" only when "fileLeft" is true.
        // An empty "rangeSent" means that no Range header is expected.
        QTest::addColumn<DownloadWriteMode>("mode");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("fileLeft");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<QByteArray>("rangeSent");

        const auto R = DownloadWriteMode::Replace;
        const auto A = DownloadWriteMode::Append;
        const auto S = DownloadWriteMode::Resume;
        // The old content must vanish completely: the result is the 36 bytes of the body, not 39.
        QTest::newRow("replace 200") << R << "/file" << true << QByteArray("old") << 0 << true << kBody << QByteArray();
        QTest::newRow("replace empty 200")
            << R << "/empty" << false << QByteArray() << 0 << true << QByteArray() << QByteArray();
        // Replace gives up the old file even when the server has nothing to put in its place;
        // compare the append and resume rows, which keep it.
        QTest::newRow("replace 404 removes")
            << R << "/missing" << true << QByteArray("old") << 404 << false << QByteArray() << QByteArray();
        QTest::newRow("replace 302 not followed")
            << R << "/moved" << false << QByteArray() << 302 << false << QByteArray() << QByteArray();
        // Append sends no Range header and puts the whole body behind what is there: 3 + 36 = 39
        // bytes.
        QTest::newRow("append 200") << A << "/file" << true << QByteArray("old") << 0 << true
                                    << QByteArray("old" + kBody) << QByteArray();
        QTest::newRow("append 404 keeps, body not written")
            << A << "/missing" << true << QByteArray("old") << 404 << true << QByteArray("old") << QByteArray();
        // Ten bytes on disk become "bytes=10-"; the server sends the other 26 and the file ends up
        // with 36.
        QTest::newRow("resume 206") << S << "/file" << true << kBody.left(10) << 0 << true << kBody
                                    << QByteArray("bytes=10-");
        // With no file there is no offset to ask from, so the request goes out without a Range
        // header.
        QTest::newRow("resume from nothing")
            << S << "/file" << false << QByteArray() << 0 << true << kBody << QByteArray();
        // The error page must not be appended to the part, or a later resume would continue from a
        // damaged file.
        QTest::newRow("resume 404 keeps part")
            << S << "/missing" << true << kBody.left(10) << 404 << true << kBody.left(10) << QByteArray("bytes=10-");
        QTest::newRow("resume 500 keeps part")
            << S << "/broken" << true << kBody.left(10) << 500 << true << kBody.left(10) << QByteArray("bytes=10-");
        QTest::newRow("resume 302 keeps part")
            << S << "/moved" << true << kBody.left(10) << 302 << true << kBody.left(10) << QByteArray("bytes=10-");
    }
    void statusAndFile()
    {
        QFETCH(DownloadWriteMode, mode);
        QFETCH(QString, path);
        QFETCH(bool, existing);
        QFETCH(QByteArray, before);
        QFETCH(int, result);
        QFETCH(bool, fileLeft);
        QFETCH(QByteArray, after);
        QFETCH(QByteArray, rangeSent);
        if (existing)
            QVERIFY(TestFiles::write(target(), before));
        // The HTTP status itself is the result for an answer that is not a success, which is why
        // the table can list 404, 500 and 302 directly.
        QCOMPARE(downloadToFile(m_server->url(path), target(), mode, DownloadProfile::Document, nullptr, "Test"),
                 result);
        QCOMPARE(QFileInfo::exists(target()), fileLeft);
        if (fileLeft)
            QCOMPARE(TestFiles::read(target()), after);
        const QList<TestHttpServer::Request> reqs = m_server->requests();
        QCOMPARE(reqs.size(), 1); // a redirect is never followed
        QCOMPARE(reqs.first().method, QByteArray("GET"));
        // value() gives an empty array for a header that was not sent, which matches the rows with
        // an empty rangeSent. Header names are looked up in lower case.
        QCOMPARE(reqs.first().headers.value("range"), rangeSent);
    }

    // A document stops at its cap, whether the server announces the size or
    // sends without end; the partial file goes. A body of exactly the cap
    // is taken.
    void documentCap_data()
    {
        QTest::addColumn<bool>("endless");
        QTest::addColumn<bool>("noLength");
        QTest::addColumn<int>("bodySize");
        QTest::addColumn<qint64>("cap");
        QTest::addColumn<int>("result");
        // bodySize does not matter in the endless rows; the server goes on sending until the
        // client stops.
        QTest::newRow("endless body") << true << true << 0 << qint64(4096) << int(CURLE_FILESIZE_EXCEEDED);
        // Here the size is known from the headers, while in the next row only counting the
        // received bytes can reveal that 5000 is more than 4096.
        QTest::newRow("announced too large") << false << false << 5000 << qint64(4096) << int(CURLE_FILESIZE_EXCEEDED);
        QTest::newRow("too large, no length") << false << true << 5000 << qint64(4096) << int(CURLE_FILESIZE_EXCEEDED);
        // The limit is inclusive: 4096 bytes pass a cap of 4096.
        QTest::newRow("exactly the cap") << false << true << 4096 << qint64(4096) << 0;
        // A cap of 0 does not mean unlimited for a document; a built-in limit still ends the
        // transfer.
        QTest::newRow("endless, default cap") << true << true << 0 << qint64(0) << int(CURLE_FILESIZE_EXCEEDED);
    }
    void documentCap()
    {
        QFETCH(bool, endless);
        QFETCH(bool, noLength);
        QFETCH(int, bodySize);
        QFETCH(qint64, cap);
        QFETCH(int, result);
        TestHttpServer::Response r;
        r.endless = endless;
        r.noLength = noLength;
        r.body = QByteArray(bodySize, 'd');
        // The rows share one path, so each of them sets the answer anew.
        m_server->route("/endless", r);
        // Without the cap the endless body would run into this limit.
        setDownloadTimeouts(DownloadProfile::Document, 0, 20000);
        QCOMPARE(downloadToFile(m_server->url("/endless"), target(), DownloadWriteMode::Replace,
                                DownloadProfile::Document, nullptr, "Test", cap),
                 result);
        // A body cut off at the cap is useless, so the file may exist only after a success.
        QCOMPARE(QFileInfo::exists(target()), result == 0);
        if (result == 0)
            QCOMPARE(TestFiles::read(target()), r.body);
    }

    // The server ignores the range and sends the whole file: it replaces
    // the part on disk instead of being appended to it.
    void resumeAnsweredWithWholeBodyRestarts()
    {
        // Ten bytes that don't occur in the body: they produce the offset 10, and they would stand
        // out at the start of the file if the answer were appended (46 bytes instead of 36).
        QVERIFY(TestFiles::write(target(), "XXXXXXXXXX"));
        QCOMPARE(downloadToFile(m_server->url("/noranges"), target(), DownloadWriteMode::Resume,
                                DownloadProfile::Document, nullptr, "Test"),
                 0);
        QCOMPARE(TestFiles::read(target()), kBody);
        QCOMPARE(m_server->requests().value(0).headers.value("range"), QByteArray("bytes=10-"));
    }

    // A 206 answer for another part than the one asked for is not written.
    void resumeWithWrongRangeFails()
    {
        TestHttpServer::Response r;
        r.status = 206;
        // The 32 bytes from offset 4 on, matching "bytes 4-35/36". Appended to the ten on disk
        // they would give 42 bytes with a piece repeated.
        r.body = kBody.mid(4);
        r.ranges = false;
        r.headers.append(qMakePair(QByteArray("Content-Range"), QByteArray("bytes 4-35/36")));
        m_server->route("/wrongrange", r);
        QVERIFY(TestFiles::write(target(), kBody.left(10)));
        // CURLE_WRITE_ERROR is what curl reports when the write callback doesn't accept the data
        // it is given.
        QCOMPARE(downloadToFile(m_server->url("/wrongrange"), target(), DownloadWriteMode::Resume,
                                DownloadProfile::Package, nullptr, "Test"),
                 int(CURLE_WRITE_ERROR));
        // The part stays as it was, so it can still serve a later resume.
        QCOMPARE(TestFiles::read(target()), kBody.left(10));
    }

    // The same break is handled in two ways: replace throws the partial file away, resume keeps it
    // as the start of the next attempt.
    void droppedConnection_data()
    {
        QTest::addColumn<DownloadWriteMode>("mode");
        QTest::newRow("replace") << DownloadWriteMode::Replace;
        QTest::newRow("resume") << DownloadWriteMode::Resume;
    }
    void droppedConnection()
    {
        QFETCH(DownloadWriteMode, mode);
        TestHttpServer::Response r;
        r.body = kBody;
        // The connection closes after 12 of the 36 announced bytes. Only because the length was
        // announced can curl tell this from a normal end and report CURLE_PARTIAL_FILE.
        r.dropAfter = 12;
        m_server->route("/drop", r);
        const int rc
            = downloadToFile(m_server->url("/drop"), target(), mode, DownloadProfile::Package, nullptr, "Test");
        QCOMPARE(rc, int(CURLE_PARTIAL_FILE));
        if (mode == DownloadWriteMode::Replace) {
            QVERIFY(!QFileInfo::exists(target()));
            return;
        }
        // init() removed the target, so these 12 bytes come from the broken transfer alone.
        QCOMPARE(TestFiles::read(target()), kBody.left(12));
        // The next attempt goes on from there.
        m_server->serve("/drop", kBody);
        QCOMPARE(downloadToFile(m_server->url("/drop"), target(), mode, DownloadProfile::Package, nullptr, "Test"), 0);
        QCOMPARE(TestFiles::read(target()), kBody);
        // The first attempt is recorded under the same path, hence last(). It had no file to
        // continue; the second one asks from byte 12 and gets the remaining 24.
        QCOMPARE(m_server->requests("/drop").last().headers.value("range"), QByteArray("bytes=12-"));
    }

    void progressAndAbort_data()
    {
        QTest::addColumn<bool>("noLength");
        // -1 lets the transfer run to its end, other values are handed to the hook as its byte
        // limit.
        QTest::addColumn<qint64>("abortAfter");
        QTest::newRow("whole transfer, length known") << false << qint64(-1);
        QTest::newRow("abort midway") << false << qint64(8);
        // Without a length the byte count is never reported, so this row can't wait for a number
        // of bytes and aborts at the first question.
        QTest::newRow("abort without a length") << true << qint64(0);
    }
    void progressAndAbort()
    {
        QFETCH(bool, noLength);
        QFETCH(qint64, abortAfter);
        TestHttpServer::Response r;
        r.body = QByteArray(64 * 1024, 'x');
        r.noLength = noLength;
        // 64 KiB in pieces of 4096 bytes make 16 pieces; with 20 ms between them the transfer
        // lasts about 0.3 s, long enough for an abort to land before the end.
        r.chunkSize = 4096;
        r.chunkDelayMs = 20;
        m_server->route("/slow", r);
        Hook hook;
        hook.abortAfterBytes = abortAfter;
        hook.abortNow = noLength;
        QElapsedTimer t;
        t.start();
        const int rc = downloadToFile(m_server->url("/slow"), target(), DownloadWriteMode::Replace,
                                      DownloadProfile::Package, &hook, "Test");
        // Holds for each row: the abort question has to be asked even when there is no progress to
        // report.
        QVERIFY(hook.asked > 0);
        if (abortAfter < 0) {
            QCOMPARE(rc, 0);
            // The last report must show the full size on both sides, or a progress bar would stop
            // short of its end.
            QCOMPARE(hook.lastTotal, qint64(r.body.size()));
            QCOMPARE(hook.lastReceived, qint64(r.body.size()));
            QCOMPARE(QFileInfo(target()).size(), qint64(r.body.size()));
            return;
        }
        QCOMPARE(rc, int(CURLE_ABORTED_BY_CALLBACK));
        QVERIFY(!QFileInfo::exists(target()));
        if (noLength) {
            QCOMPARE(hook.calls.load(), 0); // no total, no progress
            QVERIFY(t.elapsed() < 2000);    // ... but the abort took effect at once
        } else {
            // The abort came before the body was complete. The exact count depends on how the
            // pieces arrive, so only the upper bound is checked.
            QVERIFY(hook.lastReceived < r.body.size());
        }
    }

    void timeouts_data()
    {
        QTest::addColumn<DownloadProfile>("profile");
        QTest::addColumn<DownloadWriteMode>("mode");
        // Number of bytes sent before the server falls silent.
        QTest::addColumn<qint64>("stallAfter");
        QTest::newRow("document, stall before headers")
            << DownloadProfile::Document << DownloadWriteMode::Replace << qint64(0);
        QTest::newRow("package, stall mid-body") << DownloadProfile::Package << DownloadWriteMode::Append << qint64(5);
    }
    void timeouts()
    {
        QFETCH(DownloadProfile, profile);
        QFETCH(DownloadWriteMode, mode);
        QFETCH(qint64, stallAfter);
        TestHttpServer::Response r;
        r.body = kBody;
        r.stallAfter = stallAfter;
        // Longer than the 5000 ms allowed below, so a download that merely waited for the server
        // to go on would fail the time check.
        r.stallMs = 8000;
        m_server->route("/stall", r);
        // Both limits are far below the stall, so either can end the transfer early; init()
        // restores the defaults for the next row.
        setDownloadTimeouts(profile, 500, 700);
        QElapsedTimer t;
        t.start();
        const int rc = downloadToFile(m_server->url("/stall"), target(), mode, profile, nullptr, "Test");
        QCOMPARE(rc, int(CURLE_OPERATION_TIMEDOUT));
        QVERIFY2(t.elapsed() < 5000, qPrintable(QString::number(t.elapsed())));
        // Append keeps what arrived before the stall: with stallAfter 5 that is "01234". Replace
        // leaves nothing.
        if (mode == DownloadWriteMode::Replace)
            QVERIFY(!QFileInfo::exists(target()));
        else
            QCOMPARE(TestFiles::read(target()), kBody.left(int(stallAfter)));
    }

    void refusedTargetsAndProtocols_data()
    {
        // An empty url stands for the server's /file and an empty targetPath for the usual target,
        // so each row names only what it makes fail.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("targetPath");
        QTest::addColumn<int>("result");
        // -2 is neither an HTTP status nor a CURLcode, so callers can tell a local file problem
        // from a failed transfer.
        QTest::newRow("folder missing") << QString() << QStringLiteral("/no/such/folder/x") << -2;
        // Only the web protocols are accepted; a local file must not be readable through a
        // download address.
        QTest::newRow("file scheme") << QStringLiteral("file:///etc/hostname") << QString()
                                     << int(CURLE_UNSUPPORTED_PROTOCOL);
        QTest::newRow("ftp scheme") << QStringLiteral("ftp://127.0.0.1:1/x") << QString()
                                    << int(CURLE_UNSUPPORTED_PROTOCOL);
        QTest::newRow("nobody listening")
            << QStringLiteral("http://127.0.0.1:1/x") << QString() << int(CURLE_COULDNT_CONNECT);
    }
    void refusedTargetsAndProtocols()
    {
        QFETCH(QString, url);
        QFETCH(QString, targetPath);
        QFETCH(int, result);
        const QString path = targetPath.isEmpty() ? target() : targetPath;
        const QString address = url.isEmpty() ? m_server->url("/file") : url;
        const QString log = m_dir.filePath(QStringLiteral("log.txt"));
        // The log lives in the folder shared by the whole run; a leftover from the row before
        // could satisfy the text check below.
        QFile::remove(log);
        Log_setFilePath(QFile::encodeName(log).constData());
        QCOMPARE(downloadToFile(address, path, DownloadWriteMode::Replace, DownloadProfile::Document, nullptr, "Test"),
                 result);
        // Ends the redirection before the log is read and before other tests write to it.
        Log_setFilePath(nullptr);
        QVERIFY(!QFileInfo::exists(path));
        const QByteArray lines = TestFiles::read(log);
        // A target that can't be opened is logged with its path. The other rows get as far as a
        // transfer attempt, which leaves its finish line in the log.
        if (result == -2)
            QVERIFY2(lines.contains("fail to open " + path.toUtf8()), lines.constData());
        else
            QVERIFY2(lines.contains("finish download 0"), lines.constData());
    }

    // A part larger than 4 GiB asks for the rest from its full size.
    void resumeBeyondFourGiB()
    {
        // 5368709127 bytes. The cast must come before the shift, as 5 << 30 doesn't fit an int. An
        // offset cut to 32 bits would be 1073741831 and show up in the Range header.
        const qint64 size = (qint64(5) << 30) + 7;
        {
            // The inner scope closes the file before the download opens it. Growing it with
            // resize() writes no data, so on a file system with sparse files it takes hardly any
            // space.
            QFile f(target());
            QVERIFY(f.open(QIODevice::WriteOnly));
            if (!f.resize(size))
                QSKIP("no sparse files here");
        }
        const int rc = downloadToFile(m_server->url("/file"), target(), DownloadWriteMode::Resume,
                                      DownloadProfile::Document, nullptr, "Test");
        QCOMPARE(m_server->requests("/file").value(0).headers.value("range"),
                 "bytes=" + QByteArray::number(size) + "-");
        // The served file has only 36 bytes, so there is nothing to send from this offset. Which
        // error comes back is left open; what counts is that the part keeps its size.
        QVERIFY(rc != 0);
        QCOMPARE(QFileInfo(target()).size(), size);
        // Removed at once instead of leaving a file of this apparent size until the next init().
        QFile::remove(target());
    }

    void tls()
    {
        QTemporaryDir certs;
        // Two independent authorities: the server uses the first, the second exists only to be
        // trusted wrongly.
        const TestHttpServer::TlsFiles good = TestHttpServer::makeCertificates(certs.path(), "good");
        const TestHttpServer::TlsFiles other = TestHttpServer::makeCertificates(certs.path(), "other");
        QVERIFY(good.ok && other.ok);
        TestHttpServer secure(good);
        QVERIFY(secure.isListening());
        secure.serve("/file", kBody);

        // Not trusted by the system's store.
        QCOMPARE(downloadToFile(secure.url("/file"), target(), DownloadWriteMode::Replace, DownloadProfile::Document,
                                nullptr, "Test"),
                 int(CURLE_PEER_FAILED_VERIFICATION));
        QVERIFY(!QFileInfo::exists(target()));

        // Signed by a CA that is trusted, but not the server's.
        setDownloadCaBundle(other.caCert);
        QCOMPARE(downloadToFile(secure.url("/file"), target(), DownloadWriteMode::Replace, DownloadProfile::Document,
                                nullptr, "Test"),
                 int(CURLE_PEER_FAILED_VERIFICATION));

        // The server is unchanged and only the trusted CA differs from the attempt before, so the
        // success is due to the bundle.
        setDownloadCaBundle(good.caCert);
        QCOMPARE(downloadToFile(secure.url("/file"), target(), DownloadWriteMode::Replace, DownloadProfile::Document,
                                nullptr, "Test"),
                 0);
        QCOMPARE(TestFiles::read(target()), kBody);

        // The host name is checked too: the certificate does not name this one.
        const QString wrongHost = secure.url("/file").replace("127.0.0.1", "localhost");
        // The right CA is still set and the address leads to the same port, which leaves the host
        // name as the reason for the refusal.
        QCOMPARE(
            downloadToFile(wrongHost, target(), DownloadWriteMode::Replace, DownloadProfile::Document, nullptr, "Test"),
            int(CURLE_PEER_FAILED_VERIFICATION));
    }
};

APP_TEST_MAIN(TestDownloadToFile)
#include "tst_downloadtofile.moc"
