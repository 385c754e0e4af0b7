#pragma once
#include <QString>

// Names and paths of backup folders: "<root>/<display name>_<yyyyMMdd_hhmmss>"
// under the backup root, and the files inside one.
class BackupFolder
{
public:
    // The folder under which backups are created (the user's choice, by
    // default "<output root>/<product>/Backup").
    static QString backupRoot();

    // `displayName` as one safe path component: separators, control
    // characters and ".." are replaced; never empty.
    static QString safeComponent(const QString &displayName);

    // Creates the folder of a new backup under `root` and returns its path:
    // "<root>/<safe name>_<stamp>", with "_2", "_3", ... appended when that
    // folder already exists, so two backups never share a folder. Empty
    // when it cannot be created or would not lie under `root`.
    static QString create(const QString &root, const QString &displayName, const QString &stamp);

    // The absolute path of `relative` inside `folder`; empty when it would
    // lie outside (through "..", an absolute path or a link).
    static QString resolveInside(const QString &folder, const QString &relative);

    // Whether `path` lies inside `folder` (both as they are on disk).
    static bool isInside(const QString &folder, const QString &path);
};
