#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class QThread;
class TestHttpServerCore;

// A small HTTP/1.1 server for tests, listening on 127.0.0.1 on a port of its
// own. It runs on its own thread, so a test may make blocking transfers
// (libcurl) on its own thread while the server answers. Every request is
// recorded; paths without a route get 404. Each answer closes the connection.
class TestHttpServer
{
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;                      // as sent, query included
        QMap<QByteArray, QByteArray> headers; // names in lower case
        QByteArray body;                      // de-chunked when sent chunked
    };

    struct Response
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Answer "Range: bytes=N-" with 206 and the rest of the body (416
        // when N lies beyond it). Off: the whole body with `status`.
        bool ranges = true;
        // Send no Content-Length; the body ends when the connection closes.
        bool noLength = false;
        // Close the connection after this many bytes of the body (-1: never).
        qint64 dropAfter = -1;
        // Wait stallMs after the first stallAfter bytes of the body (0:
        // before the headers) before going on.
        qint64 stallAfter = -1;
        int stallMs = 0;
        // Send the body again and again, with no Content-Length, until the
        // client closes the connection (an empty body: "x" bytes).
        bool endless = false;
        // Send the body in pieces of chunkSize bytes, chunkDelayMs apart.
        int chunkSize = 0;
        int chunkDelayMs = 0;
    };

    using Handler = std::function<Response(const Request &)>;

    // Files made by makeCertificates: a CA, and a server certificate for
    // 127.0.0.1 (only: "localhost" does not match it) signed by it.
    struct TlsFiles
    {
        QString caCert;
        QString serverCert;
        QString serverKey;
        bool ok = false;
    };
    // Makes a fresh CA and server certificate in `dir` with the openssl
    // command; `name` keeps several sets in one folder apart.
    static TlsFiles makeCertificates(const QString &dir, const QString &name = QStringLiteral("test"));

    TestHttpServer();
    // HTTPS with the given server certificate and key (PEM files).
    explicit TestHttpServer(const TlsFiles &tls);
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer &) = delete;
    TestHttpServer &operator=(const TestHttpServer &) = delete;

    bool isListening() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path (https for a TLS server).
    QString url(const QString &path) const;

    void route(const QString &path, const Response &response);
    void route(const QString &path, const Handler &handler);
    // 200 with the body, honouring Range requests.
    void serve(const QString &path, const QByteArray &body, int status = 200);
    void redirect(const QString &path, const QString &location, int status = 302);
    void removeRoute(const QString &path);

    QList<Request> requests() const;
    // The requests for one path (query ignored), oldest first.
    QList<Request> requests(const QString &path) const;
    void clearRequests();

private:
    friend class TestHttpServerCore;
    Response answer(const Request &request);
    void record(const Request &request);

    mutable QMutex m_mutex;
    QMap<QString, Handler> m_routes;
    QList<Request> m_requests;
    QThread *m_thread = nullptr;
    TestHttpServerCore *m_core = nullptr;
    quint16 m_port = 0;
    bool m_tls = false;
};
