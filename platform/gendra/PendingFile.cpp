/*
 * Writes a file that gets its final name only when it is whole. The calls go open(), writing
 * through device(), finish(), then place(). open() picks one of two ways and m_named records
 * which: null means the unnamed file behind m_unnamed and m_fd, otherwise a temporary name is in
 * use. finish() has to come before place(), since it flushes the buffered bytes and reports write
 * errors while the target name is still untouched.
 */
#include "gendra/PendingFile.h"

#include <QDateTime>
#include <QTemporaryFile>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Puts a finished temporary file at `target` without ever replacing an
// entry there; errno EEXIST when the name was taken meanwhile.
bool placeFile(const QString &temporary, const QString &target)
{
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(target);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // A taken name is a final answer, not a missing feature, so no other way is tried.
    if (errno == EEXIST)
        return false;
    // File systems without that rename: a hard link, else a checked rename.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // rename() would replace an entry silently, so the name is looked up first and errno is set by
    // hand.
    if (PendingFile::taken(target)) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.constData(), to.constData()) == 0;
}

bool g_unnamedFilesAllowed = true;

// The process's umask, read once (without changing it) from its status.
mode_t processUmask()
{
    // umask() can only tell the mask by changing it, which would reach files other threads create
    // meanwhile.
    static const mode_t mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.startsWith("Umask:"))
                    return mode_t(line.mid(6).trimmed().toUInt(nullptr, 8));
            }
        }
        return mode_t(077); // unknown: assume the strictest, so the mode is set
    }();
    return mask;
}

} // namespace

bool PendingFile::taken(const QString &path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

void PendingFile::setUnnamedFilesAllowed(bool allowed) { g_unnamedFilesAllowed = allowed; }

PendingFile::PendingFile(const QString &folder, const QString &prefix)
    : m_folder(folder)
    , m_prefix(prefix)
{
}

PendingFile::~PendingFile() = default;

bool PendingFile::open()
{
    static const bool procFds = ::access("/proc/self/fd", X_OK) == 0;
    const int fd = procFds && g_unnamedFilesAllowed
        ? ::open(QFile::encodeName(m_folder).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kMode)
        : -1;
    if (fd >= 0) {
        // With umask 027 the new file lacks the 004 bit of 0644, so the mode is set again; 022
        // takes none of its bits and saves the call.
        if ((processUmask() & kMode) != 0)
            ::fchmod(fd, kMode);
        m_fd = fd;
        return m_unnamed.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
    }
    m_named.reset(new QTemporaryFile(m_folder + QLatin1Char('/') + m_prefix + QStringLiteral("XXXXXX")));
    return m_named->open();
}

QFileDevice *PendingFile::device() { return m_named ? static_cast<QFileDevice *>(m_named.get()) : &m_unnamed; }

bool PendingFile::finish(const QDateTime &date)
{
    QFileDevice *out = device();
    // The date is set after the flush, because a later write would move the modification time
    // again.
    bool ok = out->flush() && out->error() == QFileDevice::NoError;
    if (ok && date.isValid())
        out->setFileTime(date, QFileDevice::FileModificationTime);
    if (ok && m_named) {
        m_named->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                | QFileDevice::ReadOther);
        m_named->close();
        ok = m_named->error() == QFileDevice::NoError;
    }
    return ok;
}

bool PendingFile::place(const QString &target)
{
    if (m_named) {
        if (!placeFile(m_named->fileName(), target))
            return false;
        // The old name no longer belongs to this file, so the destructor must not remove anything
        // by it.
        m_named->setAutoRemove(false);
        return true;
    }
    const QByteArray to = QFile::encodeName(target);
    // The open file itself where the kernel lets its opener link it (no
    // lookup through /proc), else through its /proc entry.
    static std::atomic<bool> byHandle{true};
    if (byHandle.load(std::memory_order_relaxed)) {
        if (::linkat(m_fd, "", AT_FDCWD, to.constData(), AT_EMPTY_PATH) == 0) {
            m_unnamed.close();
            return true;
        }
        // These three errors can mean that linking by handle is not possible here; others, such as
        // EEXIST, are final.
        if (errno != ENOENT && errno != EPERM && errno != EINVAL)
            return false;
    }
    const QByteArray self = QByteArray("/proc/self/fd/") + QByteArray::number(m_fd);
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    // Switched off only after the /proc way succeeded: an ENOENT from a missing target folder
    // fails both ways and must not change the choice for later files.
    byHandle.store(false, std::memory_order_relaxed);
    m_unnamed.close();
    return true;
}
