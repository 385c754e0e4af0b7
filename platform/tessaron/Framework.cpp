#include "tessaron/Framework.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSysInfo>
#include <QWidget>
#include <cstring>

Framework::LogHook Framework::m_pLog = nullptr;

namespace {
int g_argc = 0;
char **g_argv = nullptr;
QApplication *g_app = nullptr;
bool g_ownApp = false;
bool g_aboutIcon = true;
int g_popUrl = -1;
int g_shouldQuit = -1;
int g_updateAccepted = -1;
QNetworkAccessManager *g_nam = nullptr;

bool envFlag(const char *name)
{
    return qEnvironmentVariableIntValue(name) != 0;
}
} // namespace

bool Framework::init(int kind, int argc, char **argv)
{
    Q_UNUSED(kind);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    if (QCoreApplication::instance()) {
        g_app = qobject_cast<QApplication *>(QCoreApplication::instance());
        g_ownApp = false;
        return true;
    }
    // QApplication keeps references to argc and argv for its whole life.
    g_argc = argc;
    g_argv = argv;
    g_app = new QApplication(g_argc, g_argv);
    g_ownApp = true;
    return true;
}

void Framework::uninit()
{
    delete g_nam;
    g_nam = nullptr;
    m_pLog = nullptr;
    if (g_ownApp) {
        delete g_app;
        g_ownApp = false;
    }
    g_app = nullptr;
}

bool Framework::isInitialized() { return g_app != nullptr; }

void Framework::startService()
{
    log(QStringLiteral("framework service started"));
}

bool Framework::isAppUsedToPopUrl()
{
    return g_popUrl >= 0 ? g_popUrl != 0 : envFlag("APP_FW_POP_URL");
}

bool Framework::isShouldQuitApp()
{
    return g_shouldQuit >= 0 ? g_shouldQuit != 0 : envFlag("APP_FW_SHOULD_QUIT");
}

bool Framework::forceUpdatedCheck(const std::function<void()> &callback)
{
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
    if (raw.isEmpty())
        raw = QSysInfo::machineUniqueId();
    if (raw.isEmpty())
        raw = QSysInfo::machineHostName().toUtf8();
    const QByteArray id = QCryptographicHash::hash(raw, QCryptographicHash::Md5).toHex();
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
    if (!g_nam)
        g_nam = new QNetworkAccessManager();
    return g_nam;
}

void Framework::log(const QString &text)
{
    if (m_pLog)
        m_pLog(text.toLocal8Bit().constData());
}

void Framework::setAppUsedToPopUrl(bool value) { g_popUrl = value ? 1 : 0; }
void Framework::setShouldQuitApp(bool value) { g_shouldQuit = value ? 1 : 0; }
void Framework::setForceUpdateAccepted(bool value) { g_updateAccepted = value ? 1 : 0; }
