// The cache cleaner ("CleanCache"): started by the review page as it goes,
// with the path of a hand-off file that lists folders, one a line. It
// removes each listed folder, but only one that lies inside the product's
// temporary folder (YvResourceMgr::productTempDir) with its real path, and
// never follows a symbolic link: a link inside is removed as a link, a
// listed link is refused. Every refusal is written to the program log.
//
//   CleanCache <hand-off file>
#include "gendra/AppOptions.h"
#include "pellith/Log.h"
#include "tessaron/Framework.h"
#include "tessaron/YvResourceMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kLog[] = "CleanCache";

// Removes everything below the open folder `fd` and the folder's entries;
// links are unlinked, never followed. False when something stayed.
bool removeContents(int fd)
{
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return false;
    }
    bool ok = true;
    while (dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        struct stat st;
        if (::fstatat(::dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            ok = false;
            continue;
        }
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(::dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0 || !removeContents(child) || ::unlinkat(::dirfd(dir), name, AT_REMOVEDIR) != 0)
                ok = false;
        } else if (::unlinkat(::dirfd(dir), name, 0) != 0) {
            ok = false;
        }
    }
    ::closedir(dir);
    return ok;
}

bool removeFolder(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    if (!removeContents(fd))
        return false;
    return ::rmdir(path.constData()) == 0;
}

// A path of bytes without "." and ".." steps or doubled slashes; each
// byte maps to one Latin-1 character, so no byte is lost on the way.
QByteArray cleanPath(const QByteArray &path) { return QDir::cleanPath(QString::fromLatin1(path)).toLatin1(); }

// The folder when it may be removed: inside the temporary root (the root
// itself included), reached without a link. Names are bytes as the file
// system keeps them, in any encoding.
bool mayRemove(const QByteArray &root, const QByteArray &folder, QString *why)
{
    if (!folder.startsWith('/') || folder.contains('\0')) {
        *why = QStringLiteral("not an absolute path");
        return false;
    }
    struct stat st;
    if (::lstat(folder.constData(), &st) != 0) {
        *why = QStringLiteral("missing");
        return false;
    }
    if (S_ISLNK(st.st_mode)) {
        *why = QStringLiteral("a symbolic link");
        return false;
    }
    char *resolved = ::realpath(folder.constData(), nullptr);
    if (!resolved) {
        *why = QStringLiteral("missing");
        return false;
    }
    const QByteArray real(resolved);
    std::free(resolved);
    if (real != cleanPath(folder)) {
        *why = QStringLiteral("reached through a link");
        return false;
    }
    if (real != root && !real.startsWith(root + '/')) {
        *why = QStringLiteral("outside the temporary folder");
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Framework::init(0, argc, argv); // the product's names and folders
    const QByteArray logPath = QFile::encodeName(AppOptions::logFilePath());
    Log_setFilePath(logPath.constData());
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        Log(kLog, 1, "usage: CleanCache <hand-off file>");
        return 2;
    }
    QFile handOff(args.at(1));
    if (!handOff.open(QIODevice::ReadOnly)) {
        Log(kLog, 1, "cannot read %s", qUtf8Printable(args.at(1)));
        return 1;
    }
    const QByteArray root = QFile::encodeName(QFileInfo(YvResourceMgr::productTempDir()).canonicalFilePath());
    int refused = 0;
    // One folder a line, each name exactly the bytes between the line feeds.
    for (const QByteArray &folder : handOff.readAll().split('\n')) {
        if (folder.isEmpty())
            continue;
        const QByteArray shown = QByteArray(folder).replace('\0', "\\0");
        QString why;
        if (root.isEmpty() || !mayRemove(root, folder, &why)) {
            Log(kLog, 1, "refused %s: %s", shown.constData(),
                qUtf8Printable(root.isEmpty() ? QStringLiteral("no temporary folder") : why));
            ++refused;
            continue;
        }
        if (!removeFolder(folder)) {
            Log(kLog, 1, "could not remove all of %s", shown.constData());
            ++refused;
            continue;
        }
        Log(kLog, 1, "removed %s", shown.constData());
    }
    return refused == 0 ? 0 : 1;
}
