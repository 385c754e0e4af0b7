#pragma once
#include <QFile>
#include <QString>

#include <memory>

class QDateTime;
class QFileDevice;
class QTemporaryFile;

// A file being written until it is whole: an unnamed file of its folder
// (O_TMPFILE, made with the final mode) that is linked to its name at the
// end, one directory update; where the folder's file system has no unnamed
// files, a temporary name beside the target, renamed to it. An entry that
// is there already is never replaced, and a file never placed leaves
// nothing behind.
class PendingFile
{
public:
    static constexpr int kMode = 0644;

    // `prefix` starts the temporary name where unnamed files are not had.
    PendingFile(const QString &folder, const QString &prefix);
    ~PendingFile();
    PendingFile(const PendingFile &) = delete;
    PendingFile &operator=(const PendingFile &) = delete;

    bool open();
    QFileDevice *device();
    // Flushed, dated (when `date` is valid) and (a named one) closed with
    // its final mode; false when a byte did not make it.
    bool finish(const QDateTime &date);
    // Gives the file the name `target` (in the folder given above); false
    // with errno EEXIST when the name is taken.
    bool place(const QString &target);

    // Any entry at `path`, a dangling link included.
    static bool taken(const QString &path);
    // Tests: false writes every file under a temporary name and renames it,
    // as on file systems without unnamed files (true again: as supported).
    static void setUnnamedFilesAllowed(bool allowed);

private:
    QString m_folder;
    QString m_prefix;
    QFile m_unnamed;
    int m_fd = -1;
    std::unique_ptr<QTemporaryFile> m_named;
};
