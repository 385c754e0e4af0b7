/*
 * Lets one process per user and product run, using a lock file to decide and a local socket to
 * talk. The first caller of isAppRunnabled() that gets the lock starts the server; a later process
 * fails to get it, sends a request over the socket and waits for the answer. The running instance
 * raises its window, emits a signal and only then replies. Replies need its event loop, since the
 * server works through Qt signals.
 */
#include "tessaron/YvSingleInstance.h"

#include "tessaron/Framework.h"
#include "tessaron/YvProductInfo.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QWidget>
#include <unistd.h>

namespace {
YvSingleInstance *g_instance = nullptr;
const QByteArray kActivate = "activate\n";
const QByteArray kActivated = "activated\n";
// How long a second start waits for the running instance to answer: its
// GUI thread answers, and may still be starting (the splash time).
const int kAnswerMs = 8000;

// The hash keeps the name short, as socket paths have a tight length limit, and free of characters
// such as "/" in the id. User 1000 gets "yvsingle-1000-" and 16 hex digits.
QString guardKey()
{
    QString id = YvProductInfo::productID();
    if (id.isEmpty())
        id = QCoreApplication::applicationName();
    const QByteArray h = QCryptographicHash::hash(
        (QCoreApplication::organizationName() + QLatin1Char('/') + id).toUtf8(), QCryptographicHash::Sha1);
    return QStringLiteral("yvsingle-%1-%2").arg(getuid()).arg(QString::fromLatin1(h.toHex().left(16)));
}
} // namespace

YvSingleInstance *YvSingleInstance::instance()
{
    if (!g_instance)
        g_instance = new YvSingleInstance();
    return g_instance;
}

void YvSingleInstance::release()
{
    delete g_instance;
    g_instance = nullptr;
}

YvSingleInstance::YvSingleInstance() = default;

YvSingleInstance::~YvSingleInstance()
{
    // The server closes before the lock is given up; the other way round, a new instance could
    // start listening and then have its socket file removed by this close.
    if (m_server) {
        m_server->close();
        delete m_server;
    }
    if (m_lock)
        m_lock->unlock();
}

QString YvSingleInstance::guardFolder()
{
    // The runtime folder is the user's own (mode 0700); without one, a
    // folder of the user's in the temporary folder.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) {
        dir = QDir::tempPath() + QStringLiteral("/yvsingle-%1").arg(getuid());
        QDir().mkpath(dir);
        QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return dir;
}

QString YvSingleInstance::serverName()
{
    return guardFolder() + QLatin1Char('/') + guardKey() + QStringLiteral(".sock");
}

bool YvSingleInstance::isAppRunnabled()
{
    // The first answer is kept, so repeated calls neither lock again nor send another request.
    if (m_state >= 0)
        return m_state == 1;
    m_lock = std::make_unique<QLockFile>(guardFolder() + QLatin1Char('/') + guardKey() + QStringLiteral(".lock"));
    // A lock left by a process that died is taken over.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(200)) {
        m_lock.reset();
        m_runningAnswered = notifyRunningInstance();
        m_state = 0;
        return false;
    }
    m_state = 1;
    m_server = new QLocalServer();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A crash can leave the socket file behind, and listen() would then fail. Removing it is right
    // only with the lock held, when no running instance can own it.
    QLocalServer::removeServer(serverName());
    if (!m_server->listen(serverName()))
        Framework::log(QStringLiteral("single instance: cannot listen: ") + m_server->errorString());
    connect(m_server, &QLocalServer::newConnection, this, &YvSingleInstance::onNewConnection);
    return true;
}

bool YvSingleInstance::notifyRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(serverName());
    if (!socket.waitForConnected(2000))
        return false;
    socket.write(kActivate);
    socket.waitForBytesWritten(2000);
    // The answer comes once the running instance's window came forward.
    QByteArray answer;
    QElapsedTimer waited;
    waited.start();
    // The wait shrinks with the time used: after 3000 ms it is at most 5000 ms. The minimum of 1
    // matters because a wait of -1 would have no limit.
    while (!answer.contains('\n') && waited.elapsed() < kAnswerMs
           && socket.waitForReadyRead(int(qMax<qint64>(1, kAnswerMs - waited.elapsed()))))
        answer += socket.read(64);
    socket.disconnectFromServer();
    return answer.startsWith(kActivated);
}

void YvSingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Only the one fixed request is understood; anything else is dropped.
            const QByteArray data = socket->read(64);
            if (data.startsWith(kActivate.trimmed())) {
                Framework::log(QStringLiteral("another instance was started; bringing the window forward"));
                raiseWindow();
                emit activationRequested();
                // Written after the window was raised, so the answer tells the other process that
                // the request was carried out. disconnectFromServer() below lets pending data go
                // out before it closes.
                socket->write(kActivated);
            }
            socket->disconnectFromServer();
        });
    }
}

void YvSingleInstance::setTopLevelWidget(QWidget *widget) { m_topLevel = widget; }

void YvSingleInstance::raiseWindow()
{
    // The pointer clears itself when the widget is destroyed. Without a window nothing is raised,
    // but the signal and the answer still follow.
    QWidget *w = m_topLevel;
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->show();
    w->raise();
    w->activateWindow();
}
