#pragma once
#include <QColor>
#include <QString>
#include <QStringList>

// Options of the common utilities: folders, flags and path prefixes of
// skin pictures. Values persist in the application's settings.
class AppOptions
{
public:
    static QString appDataPath();
    static QString logDirPath();
    // The log file this run writes (inside logDirPath).
    static QString logFilePath();
    // Confirms the log file: creates its folder and routes Log() into it.
    static void setLogFilePath(const QString &path);

    static QString defaultOutputFolder();
    static QString outputFolder();
    static void setOutputFolder(const QString &folder);
    static bool autoOpen();
    static void setAutoOpen(bool on);

    // The stored default backup folder, `fallback` while none is stored.
    static QString defaultBackupFolder(const QString &fallback = QString());
    static void setDefaultBackupFolder(const QString &folder);
    // Further folders that hold backups (chosen by hand), searched before
    // the default backup folder in the list of backups; setBackupFolder adds one once.
    static QStringList backupFolder();
    static void setBackupFolder(const QString &folder);
    static bool autoRemind();
    static void setAutoRemind(bool on);
    static bool firstBackup();
    static void setFirstBackup(bool first);

    // A fresh temporary root for this run's scratch files.
    static QString tmpRootUnderTmpPath();

    static QColor linkColor();
    static void setLinkColor(const QColor &color);
    static QString permissionPixmap();
    static void setPermissionPixmap(const QString &prefix);
    static QString permissionKestro();
    static void setPermissionKestro(const QString &prefix);
    static QString deviceIconDir();
    static void setDeviceIconDir(const QString &dir);
};
