/*
 * Runs an HTTP or HTTPS server on a thread of its own and answers from a table of routes. The
 * listener accepts a socket, a Connection gathers one request from it, has it recorded, asks the
 * matching handler for a response and sends that with the delays, cuts or ranges it calls for.
 * Routes and recorded requests are shared between the test's thread and the server's and are
 * touched only under the mutex, while sockets, timers and the listener belong to the server's
 * thread. Construction and destruction therefore hand their work to that thread and wait for it.
 */
#include "common/TestHttpServer.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 307: return "Temporary Redirect";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 416: return "Range Not Satisfiable";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// Cuts the query off: "/a?x=1" gives "/a". Percent escapes stay undecoded, so a route must be
// spelled as the client sends it.
QString pathOnly(const QByteArray &target)
{
    const int q = target.indexOf('?');
    return QString::fromUtf8(q < 0 ? target : target.left(q));
}

// One accepted connection: reads one request, answers it and closes.
class Connection : public QObject
{
public:
    Connection(QTcpSocket *socket, QObject *parent)
        : QObject(parent)
        , m_socket(socket)
    {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this] { onReadyRead(); });
        connect(socket, &QTcpSocket::disconnected, this, [this] { deleteLater(); });
        auto *ssl = qobject_cast<QSslSocket *>(socket);
        if (ssl) {
            connect(ssl, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this, [this] {
                m_socket->abort();
                deleteLater();
            });
        }
    }

    // Answers through the owner's routes and the recording.
    std::function<TestHttpServer::Response(const TestHttpServer::Request &)> answer;
    std::function<void(const TestHttpServer::Request &)> record;

private:
    // Runs for each batch of bytes and returns until header and body are complete. What arrives
    // after that is ignored, as the connection serves a single request.
    void onReadyRead()
    {
        if (m_answered)
            return;
        m_buffer += m_socket->readAll();
        if (!m_headerDone && !parseHeader())
            return;
        if (!parseBody())
            return;
        m_answered = true;
        // Recorded before the answer is sent, so a client that has its answer will find its
        // request in requests().
        record(m_request);
        m_response = answer(m_request);
        prepare();
        // A stall at 0 holds back the headers too, which sendMore could not do since it runs after
        // them. The timer has this object as context, so it lapses if the connection is deleted
        // meanwhile.
        if (m_response.stallAfter == 0 && m_response.stallMs > 0) {
            m_stalled = true;
            QTimer::singleShot(m_response.stallMs, this, [this] { sendHeader(); });
        } else {
            sendHeader();
        }
    }

    bool parseHeader()
    {
        const int end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return false;
        const QList<QByteArray> lines = m_buffer.left(end).split('\n');
        m_buffer.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        m_request.method = first.value(0);
        m_request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines.at(i).trimmed();
            const int colon = line.indexOf(':');
            if (colon > 0)
                m_request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        m_headerDone = true;
        // A client that asked for this may hold its body back until the interim reply comes, as
        // libcurl does with larger uploads.
        if (m_request.headers.value("expect").toLower() == "100-continue")
            m_socket->write("HTTP/1.1 100 Continue\r\n\r\n");
        return true;
    }

    // Returns false to wait for more bytes. Complete chunks have by then moved from the buffer to
    // the request's body, so the next call goes on with the first incomplete one.
    bool parseBody()
    {
        if (m_request.headers.value("transfer-encoding").toLower().contains("chunked")) {
            for (;;) {
                const int eol = m_buffer.indexOf("\r\n");
                if (eol < 0)
                    return false;
                bool ok = false;
                const qint64 size = m_buffer.left(eol).split(';').value(0).trimmed().toLongLong(&ok, 16);
                if (!ok)
                    return true; // malformed: answer what arrived
                // Trailer lines may follow the zero chunk, so the request ends at the next blank
                // line.
                if (size == 0)
                    return m_buffer.indexOf("\r\n\r\n", eol) >= 0 || m_buffer.mid(eol).startsWith("\r\n\r\n");
                // Waits for size line, data and closing line break together: "5\r\nhello\r\n" has
                // eol 1 and size 5, so 10 bytes must be there, and the data starts at index 3.
                if (m_buffer.size() < eol + 2 + size + 2)
                    return false;
                m_request.body += m_buffer.mid(eol + 2, int(size));
                m_buffer.remove(0, int(eol + 2 + size + 2));
            }
        }
        const qint64 length = m_request.headers.value("content-length").toLongLong();
        if (m_buffer.size() < length)
            return false;
        m_request.body = m_buffer.left(int(length));
        return true;
    }

    void prepare()
    {
        m_status = m_response.status;
        m_body = m_response.body;
        QList<QPair<QByteArray, QByteArray>> extra;
        const QByteArray range = m_request.headers.value("range");
        // Only the start of the range counts: with a 10-byte body, "bytes=4-" gives 206, "bytes
        // 4-9/10" and the last 6 bytes, while "bytes=10-" gives 416. A range from 0 keeps the
        // plain 200 with the whole body.
        if (m_response.ranges && m_status == 200 && range.startsWith("bytes=")) {
            const QByteArray spec = range.mid(6);
            const qint64 from = spec.left(spec.indexOf('-')).toLongLong();
            const qint64 total = m_body.size();
            if (from >= total && total > 0) {
                m_status = 416;
                extra.append({"Content-Range", "bytes */" + QByteArray::number(total)});
                m_body.clear();
            } else if (from > 0) {
                m_status = 206;
                extra.append({"Content-Range",
                              "bytes " + QByteArray::number(from) + '-' + QByteArray::number(total - 1) + '/'
                                  + QByteArray::number(total)});
                m_body = m_body.mid(int(from));
            }
        }
        QByteArray head = "HTTP/1.1 " + QByteArray::number(m_status) + ' ' + reasonPhrase(m_status) + "\r\n";
        for (const auto &h : m_response.headers)
            head += h.first + ": " + h.second + "\r\n";
        for (const auto &h : extra)
            head += h.first + ": " + h.second + "\r\n";
        // The length is that of the body after range trimming. dropAfter does not lower it, which
        // is how a client can tell that the body was cut short.
        if (!m_response.noLength && !m_response.endless)
            head += "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        m_head = head;
    }

    void sendHeader()
    {
        m_socket->write(m_head);
        if (m_response.endless) {
            if (m_body.isEmpty())
                m_body = QByteArray(64 * 1024, 'x');
            connect(m_socket, &QTcpSocket::bytesWritten, this, [this] { sendEndless(); });
            sendEndless();
            return;
        }
        sendMore();
    }

    // Keeps a little ahead of the client, so the body never ends and
    // memory stays small.
    void sendEndless()
    {
        // The state check ends the loop once the connection is gone: writes would then no longer
        // raise the backlog, and the loop would never finish.
        while (m_socket->state() == QAbstractSocket::ConnectedState && m_socket->bytesToWrite() < 256 * 1024)
            m_socket->write(m_body);
    }

    // Writes the body from m_pos on and is called again by its own timers. Offsets count within
    // the body after range trimming. For 10 bytes with chunkSize 4 and stallAfter 6 the pieces are
    // 4 and 2, then 4 after the wait.
    void sendMore()
    {
        const TestHttpServer::Response &r = m_response;
        while (m_pos < m_body.size()) {
            qint64 piece = m_body.size() - m_pos;
            if (r.chunkSize > 0)
                piece = qMin<qint64>(piece, r.chunkSize);
            // Shortens the piece to end exactly at the drop; with dropAfter 0 it becomes 0, and
            // the connection closes right after the headers.
            if (r.dropAfter >= 0)
                piece = qMin<qint64>(piece, r.dropAfter - m_pos);
            if (!m_stalled && r.stallAfter > 0 && r.stallMs > 0 && m_pos < r.stallAfter)
                piece = qMin<qint64>(piece, r.stallAfter - m_pos);
            if (piece > 0) {
                m_socket->write(m_body.constData() + m_pos, piece);
                m_pos += piece;
            }
            if (r.dropAfter >= 0 && m_pos >= r.dropAfter) {
                m_socket->disconnectFromHost();
                return;
            }
            if (!m_stalled && r.stallAfter > 0 && r.stallMs > 0 && m_pos >= r.stallAfter) {
                m_stalled = true;
                QTimer::singleShot(r.stallMs, this, [this] { sendMore(); });
                return;
            }
            if (r.chunkDelayMs > 0 && m_pos < m_body.size()) {
                QTimer::singleShot(r.chunkDelayMs, this, [this] { sendMore(); });
                return;
            }
        }
        // Pending bytes are still written before the socket closes; with noLength this close marks
        // the end of the body.
        m_socket->disconnectFromHost();
    }

    QTcpSocket *m_socket;
    QByteArray m_buffer;
    TestHttpServer::Request m_request;
    TestHttpServer::Response m_response;
    QByteArray m_head;
    QByteArray m_body;
    int m_status = 0;
    qint64 m_pos = 0;
    bool m_headerDone = false;
    bool m_answered = false;
    bool m_stalled = false;
};

class Listener : public QTcpServer
{
public:
    Listener(const TestHttpServer::TlsFiles *tls, QObject *parent)
        : QTcpServer(parent)
    {
        if (tls) {
            m_tls = true;
            QFile cert(tls->serverCert);
            QFile key(tls->serverKey);
            if (cert.open(QIODevice::ReadOnly))
                m_cert = QSslCertificate(&cert, QSsl::Pem);
            if (key.open(QIODevice::ReadOnly)) {
                const QByteArray pem = key.readAll();
                // QSslKey is null when the algorithm does not match the file. EC comes first, as
                // makeCertificates produces such keys; RSA serves keys from elsewhere.
                m_key = QSslKey(pem, QSsl::Ec, QSsl::Pem);
                if (m_key.isNull())
                    m_key = QSslKey(pem, QSsl::Rsa, QSsl::Pem);
            }
        }
    }

protected:
    // The base class would create a plain QTcpSocket, so for TLS the socket is made here and
    // queued with addPendingConnection, from where the newConnection handler fetches it like a
    // plain one.
    void incomingConnection(qintptr handle) override
    {
        if (!m_tls) {
            QTcpServer::incomingConnection(handle);
            return;
        }
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(handle)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_cert);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone); // no client certificates
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    bool m_tls = false;
    QSslCertificate m_cert;
    QSslKey m_key;
};

} // namespace

// Lives on the server's thread and owns the listener and the connections.
class TestHttpServerCore : public QObject
{
public:
    explicit TestHttpServerCore(TestHttpServer *owner)
        : m_owner(owner)
    {
    }

    quint16 start(const TestHttpServer::TlsFiles *tls)
    {
        m_listener = new Listener(tls, this);
        QObject::connect(m_listener, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting sockets. The callbacks are set before
            // control returns to the event loop, so before readyRead can need them.
            while (QTcpSocket *s = m_listener->nextPendingConnection()) {
                auto *c = new Connection(s, this);
                c->answer = [this](const TestHttpServer::Request &r) { return m_owner->answer(r); };
                c->record = [this](const TestHttpServer::Request &r) { m_owner->record(r); };
            }
        });
        if (!m_listener->listen(QHostAddress::LocalHost, 0))
            return 0;
        return m_listener->serverPort();
    }

    void stop()
    {
        // Connections and listener go while their thread still runs.
        const QList<QObject *> kids = children();
        for (QObject *o : kids)
            delete o;
        m_listener = nullptr;
    }

private:
    TestHttpServer *m_owner;
    Listener *m_listener = nullptr;
};

// Runs openssl three times: for a self-signed CA, for the server's key and signing request, and
// for the server certificate signed by that CA. If a step fails, ok stays false although the paths
// are already filled in, so callers must check ok and not the paths.
TestHttpServer::TlsFiles TestHttpServer::makeCertificates(const QString &dir, const QString &name)
{
    TlsFiles files;
    QDir().mkpath(dir);
    const QString base = dir + QLatin1Char('/') + name;
    const QString caKey = base + QStringLiteral("-ca.key");
    files.caCert = base + QStringLiteral("-ca.pem");
    files.serverKey = base + QStringLiteral("-server.key");
    files.serverCert = base + QStringLiteral("-server.pem");
    const QString csr = base + QStringLiteral("-server.csr");
    const QString ext = base + QStringLiteral("-server.ext");
    {
        // Clients match the address against the alternative name. The block closes the file, and
        // so flushes it, before openssl reads it.
        QFile f(ext);
        if (!f.open(QIODevice::WriteOnly))
            return files;
        f.write("basicConstraints=CA:FALSE\n"
                "keyUsage=critical,digitalSignature,keyAgreement\n"
                "extendedKeyUsage=serverAuth\n"
                "subjectAltName=IP:127.0.0.1\n");
    }
    const QString serial = QString::number(QRandomGenerator::global()->bounded(1, 1 << 30));
    // -nodes leaves the keys without a passphrase; the listener supplies none when it loads them.
    const QStringList ec = {QStringLiteral("-newkey"), QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                            QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes")};
    const QList<QStringList> steps = {
        QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + ec
            + QStringList{QStringLiteral("-keyout"), caKey, QStringLiteral("-out"), files.caCert,
                          QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                          QStringLiteral("/CN=Test CA ") + name, QStringLiteral("-addext"),
                          QStringLiteral("basicConstraints=critical,CA:TRUE"), QStringLiteral("-addext"),
                          QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")},
        QStringList{QStringLiteral("req")} + ec
            + QStringList{QStringLiteral("-keyout"), files.serverKey, QStringLiteral("-out"), csr,
                          QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1")},
        QStringList{QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"),
                    files.caCert, QStringLiteral("-CAkey"), caKey, QStringLiteral("-set_serial"), serial,
                    QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-out"), files.serverCert,
                    QStringLiteral("-extfile"), ext},
    };
    for (const QStringList &args : steps) {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            qWarning("openssl %s failed: %s", qPrintable(args.value(0)), p.readAll().constData());
            return files;
        }
    }
    files.ok = true;
    return files;
}

TestHttpServer::TestHttpServer()
    : TestHttpServer(TlsFiles())
{
}

TestHttpServer::TestHttpServer(const TlsFiles &tls)
{
    m_tls = !tls.serverCert.isEmpty();
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("TestHttpServer"));
    // Has no parent, because moveToThread refuses an object that has one.
    m_core = new TestHttpServerCore(this);
    m_core->moveToThread(m_thread);
    m_thread->start();
    quint16 port = 0;
    const TlsFiles *files = m_tls ? &tls : nullptr;
    // The listener must be created on the thread that runs it. Blocking until start returns keeps
    // the captured locals valid and makes the port known when the constructor ends; 0 means
    // listening failed.
    QMetaObject::invokeMethod(
        m_core, [&] { port = m_core->start(files); }, Qt::BlockingQueuedConnection);
    m_port = port;
}

TestHttpServer::~TestHttpServer()
{
    // Needs the event loop still running, so it comes before quit(). With the children gone and
    // the thread ended, the core can be deleted from here.
    QMetaObject::invokeMethod(
        m_core, [this] { m_core->stop(); }, Qt::BlockingQueuedConnection);
    m_thread->quit();
    m_thread->wait();
    delete m_core;
    delete m_thread;
}

QString TestHttpServer::url(const QString &path) const
{
    // The path goes in last, so an escape such as "%20" in it is not taken for a place marker by a
    // later arg().
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(m_tls ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(m_port)
        .arg(path);
}

void TestHttpServer::route(const QString &path, const Response &response)
{
    route(path, Handler([response](const Request &) { return response; }));
}

// Replaces an earlier handler for the same path. Handlers run on the server's thread, so data they
// share with the test needs its own locking.
void TestHttpServer::route(const QString &path, const Handler &handler)
{
    QMutexLocker lock(&m_mutex);
    m_routes.insert(path, handler);
}

void TestHttpServer::serve(const QString &path, const QByteArray &body, int status)
{
    Response r;
    r.status = status;
    r.body = body;
    route(path, r);
}

void TestHttpServer::redirect(const QString &path, const QString &location, int status)
{
    Response r;
    r.status = status;
    r.body = "moved";
    r.headers.append({"Location", location.toUtf8()});
    route(path, r);
}

void TestHttpServer::removeRoute(const QString &path)
{
    QMutexLocker lock(&m_mutex);
    m_routes.remove(path);
}

QList<TestHttpServer::Request> TestHttpServer::requests() const
{
    QMutexLocker lock(&m_mutex);
    return m_requests;
}

QList<TestHttpServer::Request> TestHttpServer::requests(const QString &path) const
{
    QList<Request> out;
    // requests() copies the list under the lock; holding the lock here as well would deadlock,
    // since the mutex is not recursive.
    for (const Request &r : requests()) {
        if (pathOnly(r.path) == path)
            out.append(r);
    }
    return out;
}

void TestHttpServer::clearRequests()
{
    QMutexLocker lock(&m_mutex);
    m_requests.clear();
}

TestHttpServer::Response TestHttpServer::answer(const Request &request)
{
    // The handler is copied out and called without the lock, so it may itself call route() or
    // requests(), and a slow one does not block the test's own calls.
    Handler handler;
    {
        QMutexLocker lock(&m_mutex);
        handler = m_routes.value(pathOnly(request.path));
    }
    if (handler)
        return handler(request);
    Response notFound;
    notFound.status = 404;
    notFound.body = "not found";
    return notFound;
}

void TestHttpServer::record(const Request &request)
{
    QMutexLocker lock(&m_mutex);
    m_requests.append(request);
}
