/*
 * Reads the phone's photos and albums and puts photos of a backup back. Listing ids fills a
 * snapshot; the info calls look ids up there and hand over a lambda that can list the phone again.
 * Once the phone has gone, lists come back empty and the other calls fail. restorePhoto does a
 * whole restore, while openRestoredPhoto only opens the place and placeRestoredFile later names
 * the file.
 */
#include "vantor/AbPhotoService.h"

#include "vantor/VirtualPhone.h"

#include "gendra/Utils.h"

#include <QDir>

QList<qint64> AbPhotoService::getPhotoIds() { return m_photos.take(getPhotos(false)); }

QList<qint64> AbPhotoService::getAlbumIds() { return m_albums.take(getAlbums()); }

bool AbPhotoService::getPhotoInfo(qint64 id, AbPhotoItem &photo)
{
    // The temporary from phone() lives until the whole expression is done, so a listing made by
    // the lambda runs inside the same call.
    return phone() && m_photos.find(id, photo, [this]() { return getPhotos(false); });
}

bool AbPhotoService::getAlbumInfo(qint64 id, AbAlbumItem &album)
{
    return phone() && m_albums.find(id, album, [this]() { return getAlbums(); });
}

QList<AbPhotoItem> AbPhotoService::getPhotos(bool withDeleted) const
{
    const auto p = phone();
    // With a read delay of 5 ms, 200 photos take one second; getAlbums() does not wait.
    return p ? afterRead(p->photos(withDeleted)) : QList<AbPhotoItem>();
}

QList<AbAlbumItem> AbPhotoService::getAlbums() const
{
    const auto p = phone();
    return p ? p->albums() : QList<AbAlbumItem>();
}

namespace {
// The folder of an album: one safe path component named by its title.
QString albumComponent(const QString &title)
{
    const QString name = Utils::safeFileName(title.trimmed());
    return name.isEmpty() ? QStringLiteral("_") : name;
}
} // namespace

qint64 AbPhotoService::createAlbum(AbAlbumItem *album)
{
    // Albums are folders here; the folder comes with its first photo.
    if (!phone() || !album)
        return -1;
    // Equal titles get equal ids, matching the one folder they share.
    album->id = VirtualPhone::fileId(QStringLiteral("album:") + album->title);
    return album->id;
}

namespace {
// Where a restored photo goes: the album's sub-folder of `phoneFolder`
// ("DCIM" when it is empty), else `phoneFolder` itself.
QString photoFolder(const VirtualPhone &phone, const AbAlbumItem *album, const QString &phoneFolder)
{
    if (!album)
        return phoneFolder;
    // With an empty `phoneFolder`, the title "Trip" gives DCIM/Trip below the storage root.
    return (phoneFolder.isEmpty() ? phone.storageRoot() + QStringLiteral("/DCIM") : phoneFolder) + QLatin1Char('/')
        + albumComponent(album->title);
}
} // namespace

int AbPhotoService::restorePhoto(AbPhotoItem *photo, AbAlbumItem *album, const QString &phoneFolder,
                                 const QString &backupFolder, const QByteArray &key, int flags)
{
    Q_UNUSED(flags);
    const auto p = phone();
    if (!p || !photo)
        return -1;
    return p->importBackupFile(backupFolder, photo->path, photoFolder(*p.get(), album, phoneFolder), key).isEmpty()
        ? -1
        : 0;
}

std::unique_ptr<VirtualPhone::IncomingFile>
AbPhotoService::openRestoredPhoto(const AbPhotoItem &photo, const AbAlbumItem *album, const QString &phoneFolder)
{
    const auto p = phone();
    return p ? p->incomingFile(photo.path, photoFolder(*p.get(), album, phoneFolder)) : nullptr;
}
