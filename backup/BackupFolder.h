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
    // characters and ".." are replaced, and it is cut (at a character
    // boundary) to kMaxNameBytes bytes of UTF-8, so the folder name with its
    // stamp and suffix stays within what file systems accept; never empty.
    static constexpr int kMaxNameBytes = 200;
    static QString safeComponent(const QString &displayName);

    enum CreateError { NoError, RootUnusable, FolderNotCreated };
    // Creates the folder of a new backup under `root` and returns its path:
    // "<root>/<safe name>_<stamp>", with "_2", "_3", ... appended when that
    // folder already exists, so two backups never share a folder. The new
    // folder is marked incomplete (see markComplete). Empty when it cannot be
    // created or would not lie under `root`; `error` tells whether the root
    // itself cannot hold folders.
    static QString create(const QString &root, const QString &displayName, const QString &stamp,
                          CreateError *error = nullptr);

    // A backup folder carries this marker from its creation until its
    // description files are written; one that still has it was cut short.
    static QString incompleteMarkerName() { return QStringLiteral(".incomplete"); }
    static bool isIncomplete(const QString &folder);
    static bool markComplete(const QString &folder);
    // Removes every incomplete backup folder directly under `root` (links
    // are not followed); returns how many went.
    static int removeIncomplete(const QString &root);

    // The absolute path of `relative` inside `folder`; empty when it would
    // lie outside (through "..", an absolute path or a link).
    static QString resolveInside(const QString &folder, const QString &relative);
    // The same path by its text alone (no "..", not empty), unchecked on
    // disk: for callers that check it once against an InsideFolder.
    static QString joinInside(const QString &folder, const QString &relative);

    // Where a backup keeps phone file `phonePath`: `subFolder` (such as
    // "/Photo/Path") followed by the phone path with every backslash turned
    // into "/" and the phone's storage root taken off its front (only as a
    // leading prefix ending at a component boundary, so with the root
    // "/sdcard" the file "/sdcard2/x" keeps its whole path). Empty for an
    // empty phone path. The text is what the data files store; the file lies
    // at resolveInside(folder, text), and nothing is written for a text that
    // does not resolve there (a ".." component, a link out).
    static QString phoneFileInBackup(const QString &subFolder, const QString &phonePath, const QString &storageRoot);

    // Whether `path` lies inside `folder` (both as they are on disk).
    static bool isInside(const QString &folder, const QString &path);
};
