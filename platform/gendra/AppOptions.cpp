/*
 * Serves application options from two stores. Folders and flags chosen by the user go through
 * stored() and store() into the "options" group of QSettings and survive a restart; the link
 * colour and picture prefixes live in one in-memory struct guarded by a mutex and start from their
 * defaults in each run. Log paths are derived from the product's data folder, and asking for them
 * creates the log folder.
 */
#include "gendra/AppOptions.h"

#include "pellith/Log.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>

namespace {
QMutex &optMutex()
{
    static QMutex m;
    return m;
}
// Values held for this run only; every access must hold optMutex().
struct RuntimeOptions
{
    QColor linkColor = QColor(0x1a, 0x73, 0xe8);
    QString permissionPixmap;
    QString permissionKestro;
    QString deviceIconDir;
};
RuntimeOptions &runtime()
{
    static RuntimeOptions r;
    return r;
}
// A default-constructed QSettings finds its location through the application's organization and
// application names, so these must be set before the first option is read or written.
QVariant stored(const char *key, const QVariant &def)
{
    QSettings s;
    s.beginGroup(QStringLiteral("options"));
    return s.value(QLatin1String(key), def);
}
void store(const char *key, const QVariant &value)
{
    QSettings s;
    s.beginGroup(QStringLiteral("options"));
    s.setValue(QLatin1String(key), value);
}
} // namespace

QString AppOptions::appDataPath() { return YvResourceMgr::productDataDir(); }

QString AppOptions::logDirPath()
{
    const QString dir = appDataPath() + QStringLiteral("/log");
    QDir().mkpath(dir);
    return dir;
}

QString AppOptions::logFilePath() { return logDirPath() + QStringLiteral("/app.log"); }

void AppOptions::setLogFilePath(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The encoded bytes are a temporary, so the pointer is valid only until this call returns.
    Log_setFilePath(QFile::encodeName(path).constData());
}

QString AppOptions::defaultOutputFolder()
{
    return YvSettings::defaultOutputRootDir() + QLatin1Char('/') + YvProductInfo::productNativeName();
}

QString AppOptions::outputFolder()
{
    const QString v = stored("outputFolder", QString()).toString();
    // An empty stored value counts as unset, so setOutputFolder() with an empty string brings the
    // default back. Only the default is converted to native separators; a stored folder is
    // returned as it was given.
    return v.isEmpty() ? QDir::toNativeSeparators(defaultOutputFolder()) : v;
}
void AppOptions::setOutputFolder(const QString &folder) { store("outputFolder", folder); }
bool AppOptions::autoOpen() { return stored("autoOpen", true).toBool(); }
void AppOptions::setAutoOpen(bool on) { store("autoOpen", on); }

QString AppOptions::defaultBackupFolder(const QString &fallback)
{
    const QString v = stored("defaultBackupFolder", QString()).toString();
    return v.isEmpty() ? fallback : v;
}
void AppOptions::setDefaultBackupFolder(const QString &folder) { store("defaultBackupFolder", folder); }
QStringList AppOptions::backupFolder() { return stored("backupFolder", QStringList()).toStringList(); }
void AppOptions::setBackupFolder(const QString &folder)
{
    // Folders are compared as exact strings: adding "/a" twice keeps one entry, while "/a" and
    // "/a/" are two. Order of addition is kept.
    QStringList folders = backupFolder();
    if (folders.contains(folder))
        return;
    folders << folder;
    store("backupFolder", folders);
}
bool AppOptions::autoRemind() { return stored("autoRemind", true).toBool(); }
void AppOptions::setAutoRemind(bool on) { store("autoRemind", on); }
bool AppOptions::firstBackup() { return stored("firstBackup", true).toBool(); }
void AppOptions::setFirstBackup(bool first) { store("firstBackup", first); }

QString AppOptions::tmpRootUnderTmpPath()
{
    const QString dir = YvResourceMgr::productTempDir() + QStringLiteral("/work");
    QDir().mkpath(dir);
    return dir;
}

QColor AppOptions::linkColor()
{
    // The lock covers the copy into the return value, so a caller never sees a colour half changed
    // by another thread.
    QMutexLocker l(&optMutex());
    return runtime().linkColor;
}
void AppOptions::setLinkColor(const QColor &color)
{
    QMutexLocker l(&optMutex());
    runtime().linkColor = color;
}
QString AppOptions::permissionPixmap()
{
    QMutexLocker l(&optMutex());
    return runtime().permissionPixmap;
}
void AppOptions::setPermissionPixmap(const QString &prefix)
{
    QMutexLocker l(&optMutex());
    runtime().permissionPixmap = prefix;
}
QString AppOptions::permissionKestro()
{
    QMutexLocker l(&optMutex());
    return runtime().permissionKestro;
}
void AppOptions::setPermissionKestro(const QString &prefix)
{
    QMutexLocker l(&optMutex());
    runtime().permissionKestro = prefix;
}
QString AppOptions::deviceIconDir()
{
    QMutexLocker l(&optMutex());
    // The fallback is worked out on each call and not stored, so it follows resourcesPath() until
    // a folder is set; setting an empty one returns to it.
    if (runtime().deviceIconDir.isEmpty())
        return YvResourceMgr::resourcesPath() + QStringLiteral("/images/devices");
    return runtime().deviceIconDir;
}
void AppOptions::setDeviceIconDir(const QString &dir)
{
    QMutexLocker l(&optMutex());
    runtime().deviceIconDir = dir;
}
