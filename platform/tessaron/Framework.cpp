/*
 * Creates the application object or adopts an existing one, ends the event loop on termination
 * signals and answers the start-up checks. State lives in file-level variables, so there is one
 * framework per process, set up by init and taken down by uninit. A signal travels from the
 * handler through a pipe to a socket notifier, which quits from ordinary event-loop code. Checks
 * prefer a setter's value and fall back to the environment.
 */
#include "tessaron/Framework.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSysInfo>
#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

Framework::LogHook Framework::m_pLog = nullptr;

namespace {
int g_argc = 0;
char **g_argv = nullptr;
QApplication *g_app = nullptr;
bool g_ownApp = false;
bool g_aboutIcon = true;
// In these three overrides -1 means not set, so the environment decides; the setters store 0 or 1,
// which then wins.
int g_popUrl = -1;
int g_shouldQuit = -1;
int g_updateAccepted = -1;
QNetworkAccessManager *g_nam = nullptr;

bool envFlag(const char *name) { return qEnvironmentVariableIntValue(name) != 0; }

// A request to end (SIGTERM, SIGINT, SIGHUP: log-out, Ctrl+C, closed
// terminal) ends the event loop, so the application shuts down in order.
int g_termPipe[2] = {-1, -1};
// Set by the handler and never cleared, so a signal that arrives before the event loop starts
// still shows in isShouldQuitApp.
std::atomic<bool> g_termRequested{false};
QSocketNotifier *g_termNotifier = nullptr;
const int kTermSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Runs in signal context, where Qt calls aren't allowed but write() is. The pipe is non-blocking,
// so a full one loses the byte instead of hanging, and the bytes already waiting still wake the
// notifier.
void onTermSignal(int)
{
    g_termRequested.store(true);
    const char c = 1;
    if (g_termPipe[1] >= 0) {
        const ssize_t ignored = write(g_termPipe[1], &c, 1);
        (void)ignored;
    }
}

void watchTermination()
{
    if (g_termNotifier || pipe2(g_termPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    g_termNotifier = new QSocketNotifier(g_termPipe[0], QSocketNotifier::Read);
    QObject::connect(g_termNotifier, &QSocketNotifier::activated, [] {
        char buf[16];
        // Empties the pipe, since leftover bytes would fire the notifier again. Several signals in
        // quick succession can thus end in one quit.
        while (read(g_termPipe[0], buf, sizeof buf) > 0) { }
        Framework::log(QStringLiteral("termination requested"));
        QCoreApplication::quit();
    });
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = onTermSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    // Handlers go in last, once the pipe and notifier exist to receive their bytes.
    for (int sig : kTermSignals)
        sigaction(sig, &sa, nullptr);
}

void unwatchTermination()
{
    if (!g_termNotifier)
        return;
    // Default handling returns before the pipe closes, so no handler can write to a descriptor
    // that is closed or reused.
    for (int sig : kTermSignals)
        signal(sig, SIG_DFL);
    delete g_termNotifier;
    g_termNotifier = nullptr;
    close(g_termPipe[0]);
    close(g_termPipe[1]);
    g_termPipe[0] = g_termPipe[1] = -1;
}
} // namespace

bool Framework::init(int kind, int argc, char **argv)
{
    Q_UNUSED(kind);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    if (QCoreApplication::instance()) {
        // An adopted application stays its creator's: uninit won't delete it, and its termination
        // signals aren't watched here.
        g_app = qobject_cast<QApplication *>(QCoreApplication::instance());
        g_ownApp = false;
        return true;
    }
    // QApplication keeps references to argc and argv for its whole life.
    g_argc = argc;
    g_argv = argv;
    g_app = new QApplication(g_argc, g_argv);
    g_ownApp = true;
    watchTermination();
    return true;
}

void Framework::uninit()
{
    // The manager goes before the application object, which Qt objects like it rely on.
    delete g_nam;
    g_nam = nullptr;
    m_pLog = nullptr;
    unwatchTermination();
    if (g_ownApp) {
        delete g_app;
        g_ownApp = false;
    }
    g_app = nullptr;
}

bool Framework::isInitialized() { return g_app != nullptr; }

void Framework::startService() { log(QStringLiteral("framework service started")); }

bool Framework::isAppUsedToPopUrl() { return g_popUrl >= 0 ? g_popUrl != 0 : envFlag("APP_FW_POP_URL"); }

bool Framework::isShouldQuitApp()
{
    // A termination request outranks even setShouldQuitApp(false).
    if (g_termRequested.load())
        return true;
    return g_shouldQuit >= 0 ? g_shouldQuit != 0 : envFlag("APP_FW_SHOULD_QUIT");
}

bool Framework::forceUpdatedCheck(const std::function<void()> &callback)
{
    // The variable refuses, so its value is inverted: unset or 0 means accepted. The callback runs
    // whichever way the answer falls.
    const bool accepted = g_updateAccepted >= 0 ? g_updateAccepted != 0 : !envFlag("APP_FW_REFUSE_UPDATE");
    if (callback)
        callback();
    return accepted;
}

bool Framework::getMachineID(char *buffer, int size, bool refresh)
{
    Q_UNUSED(refresh);
    if (!buffer || size <= 0)
        return false;
    QByteArray raw;
    QFile f(QStringLiteral("/etc/machine-id"));
    if (f.open(QIODevice::ReadOnly))
        raw = f.readAll().trimmed();
    // Each fallback is tried only while nothing was found: the file, then Qt's machine id, then
    // the host name.
    if (raw.isEmpty())
        raw = QSysInfo::machineUniqueId();
    if (raw.isEmpty())
        raw = QSysInfo::machineHostName().toUtf8();
    const QByteArray id = QCryptographicHash::hash(raw, QCryptographicHash::Md5).toHex();
    // An MD5 digest is 32 hex characters. A size of 33 or more holds it whole; a size of 10 gets 9
    // characters and the terminating zero.
    const int n = qMin(size - 1, qMin(id.size(), 32));
    memcpy(buffer, id.constData(), size_t(n));
    buffer[n] = '\0';
    return true;
}

void Framework::setAboutIcnShow(bool show) { g_aboutIcon = show; }
bool Framework::isAboutIcnShow() { return g_aboutIcon; }

void Framework::customizeWidgetStyle(QWidget *widget)
{
    if (widget)
        widget->setProperty("yvCustomized", true);
}

void Framework::customStyleNoEtchWin8(QWidget *widget)
{
    if (widget)
        widget->setProperty("yvNoEtch", true);
}

QNetworkAccessManager *Framework::networkAccessManager()
{
    // Created on first use, in the thread of that first caller. There is no lock here, so calls
    // belong on one thread.
    if (!g_nam)
        g_nam = new QNetworkAccessManager();
    return g_nam;
}

void Framework::log(const QString &text)
{
    // The converted text is a temporary that dies when the call returns; a hook that keeps it must
    // copy it.
    if (m_pLog)
        m_pLog(text.toLocal8Bit().constData());
}

void Framework::setAppUsedToPopUrl(bool value) { g_popUrl = value ? 1 : 0; }
void Framework::setShouldQuitApp(bool value) { g_shouldQuit = value ? 1 : 0; }
void Framework::setForceUpdateAccepted(bool value) { g_updateAccepted = value ? 1 : 0; }
