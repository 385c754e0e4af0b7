/*
 * Unpacks a zip archive in two passes: the first judges the name, kind and announced size of every
 * entry, the second creates folders and writes files. Both get their paths from entryTarget(), so
 * what was judged is also what is written. A failure in the second pass stops the work and leaves
 * the files already finished in place.
 */
#include "gendra/ZipArchive.h"

#include "pellith/Log.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>

namespace {

bool copyEntry(QuaZip &zip, const QString &target, qint64 maxBytes)
{
    QuaZipFile in(&zip);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the target on commit(), so an early return
    // leaves no half-written entry under the final name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    char buffer[64 * 1024];
    qint64 n = 0;
    qint64 written = 0;
    while ((n = in.read(buffer, sizeof buffer)) > 0) {
        written += n;
        // Counts the bytes really unpacked, as the announced size need not be true, and checks
        // them before they are written.
        if (written > maxBytes || out.write(buffer, n) != n)
            return false;
    }
    in.close();
    // The entry is closed first because its checksum is verified on closing, and a mismatch shows
    // only in the error read here.
    return n == 0 && in.getZipError() == UNZ_OK && out.commit();
}

} // namespace

// `folder` must already be cleaned, as unpack() does, because the cleaned target is compared with
// it as text.
QString ZipArchive::entryTarget(const QString &folder, const QString &entry)
{
    if (entry.isEmpty() || entry.contains(QLatin1Char('\\')) || QDir::isAbsolutePath(entry))
        return QString();
    // Resolves inner steps before the test: "a/../b" becomes "b" and passes, "a/../../b" becomes
    // "../b" and is refused.
    const QString cleaned = QDir::cleanPath(entry);
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String("..") || cleaned.startsWith(QLatin1String("../")))
        return QString();
    const QString target = QDir::cleanPath(folder + QLatin1Char('/') + cleaned);
    // The slash in the prefix keeps a sibling such as "/x/out2" from counting as inside "/x/out".
    return target.startsWith(folder + QLatin1Char('/')) ? target : QString();
}

bool ZipArchive::unpack(const QString &archive, const QString &folder, qint64 maxEntryBytes, const char *logCategory)
{
    const QString root = QDir::cleanPath(folder);
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    // Every entry is judged before anything is written.
    const QList<QuaZipFileInfo64> entries = zip.getFileInfoList64();
    if (zip.getZipError() != UNZ_OK)
        return false;
    for (const QuaZipFileInfo64 &entry : entries) {
        if (entryTarget(root, entry.name).isEmpty() || entry.isSymbolicLink()
            || qint64(entry.uncompressedSize) > maxEntryBytes) {
            Log(logCategory, 0, "refused entry %s", entry.name.toUtf8().constData());
            return false;
        }
    }
    if (!QDir().mkpath(root))
        return false;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            return false;
        const QString target = entryTarget(root, info.name);
        // The name is tested, not `target`, since cleaning has removed the closing slash that
        // marks a folder.
        if (info.name.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(target))
                return false;
            continue;
        }
        // An archive need not list a folder before the files in it, so the parent is made here.
        if (!QDir().mkpath(QFileInfo(target).path()) || !copyEntry(zip, target, maxEntryBytes)) {
            Log(logCategory, 0, "fail to unpack entry %s", info.name.toUtf8().constData());
            return false;
        }
        // The entry's read, write and run rights, when the archive keeps any.
        const QFileDevice::Permissions rights = info.getPermissions();
        if (rights != QFileDevice::Permissions())
            QFile::setPermissions(target, rights | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    // The loop stops at the last entry and on an error alike; the error code tells which.
    return zip.getZipError() == UNZ_OK;
}
