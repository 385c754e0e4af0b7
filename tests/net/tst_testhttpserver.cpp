/*
 * Posts bodies to TestHttpServer with plain curl calls and checks that the server's record matches
 * what was sent: method, path with query, headers and body. The rows cover a small body, a large
 * one and a chunked one, since each reaches the server in a different way.
 */
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"

#include <QApplication>
#include <QtTest>

#include <curl/curl.h>

// The test server records what other tests' uploads send.
class TestTestHttpServer : public QObject
{
    Q_OBJECT
private:
    // Write callback for curl. Only the length of the reply matters here, so it stores filler
    // characters; returning less than size * count would make curl fail the transfer.
    static size_t sink(char *, size_t size, size_t count, void *reply)
    {
        static_cast<QByteArray *>(reply)->append(QByteArray(size_t(size * count), 'x'));
        return size * count;
    }

private slots:
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }
    void cleanupTestCase() { curl_global_cleanup(); }

    void recordsPosts_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::addColumn<int>("size");
        QTest::newRow("small") << false << 10;
        QTest::newRow("large, expect 100-continue") << false << 200000;
        QTest::newRow("chunked") << true << 5000;
    }
    void recordsPosts()
    {
        QFETCH(bool, chunked);
        QFETCH(int, size);
        TestHttpServer server;
        // A status other than 200 shows that the client receives the one configured here.
        server.serve("/upload", "stored", 201);
        QByteArray body(size, 0);
        for (int i = 0; i < size; ++i)
            body[i] = char('a' + i % 26);
        CURL *curl = curl_easy_init();
        QByteArray reply;
        const QByteArray url = server.url("/upload?x=1").toUtf8();
        curl_easy_setopt(curl, CURLOPT_URL, url.constData());
        // curl doesn't copy this buffer, so body has to stay alive and unchanged until the
        // transfer is over.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.constData());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, long(body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TestTestHttpServer::sink);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_slist *headers = curl_slist_append(nullptr, "X-Test: yes");
        // This header makes curl send the body in chunks although its size is set; the server must
        // put the pieces together again.
        if (chunked)
            headers = curl_slist_append(headers, "Transfer-Encoding: chunked");
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        QCOMPARE(curl_easy_perform(curl), CURLE_OK);
        long status = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
        // curl uses the list during the transfer without copying it, so it is freed only
        // afterwards.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
        QCOMPARE(status, 201L);
        // The length of "stored".
        QCOMPARE(reply.size(), 6);
        // Looked up without the query, while the recorded path keeps it.
        const QList<TestHttpServer::Request> reqs = server.requests("/upload");
        QCOMPARE(reqs.size(), 1);
        QCOMPARE(reqs.first().method, QByteArray("POST"));
        QCOMPARE(reqs.first().path, QByteArray("/upload?x=1"));
        QCOMPARE(reqs.first().headers.value("x-test"), QByteArray("yes"));
        QCOMPARE(reqs.first().body, body);
    }
};

APP_TEST_MAIN(TestTestHttpServer)
#include "tst_testhttpserver.moc"
