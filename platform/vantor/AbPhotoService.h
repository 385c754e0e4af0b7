#pragma once
#include "vantor/AbAlbumItem.h"
#include "vantor/AbPhotoItem.h"
#include "vantor/AbService.h"
#include "vantor/ServiceSnapshot.h"

#include <QByteArray>
#include <QList>

// The phone's photos and albums.
class AbPhotoService : public AbService
{
public:
    using AbService::AbService;

    // The ids take a snapshot that the info calls read.
    QList<qint64> getPhotoIds();
    QList<qint64> getAlbumIds();
    bool getPhotoInfo(qint64 id, AbPhotoItem &photo);
    bool getAlbumInfo(qint64 id, AbAlbumItem &album);
    // Every photo; with `withDeleted` also removed photos still readable.
    QList<AbPhotoItem> getPhotos(bool withDeleted = false) const;
    QList<AbAlbumItem> getAlbums() const;

    // Albums are the folders of the photos: creating one makes its folder
    // (below "DCIM/") exist. Returns the album's id, -1 on failure.
    qint64 createAlbum(AbAlbumItem *album);
    // Puts a photo of a backup back on the phone, into `phoneFolder`, else
    // into the album's folder, else where the photo's path names (see
    // AbMediaService::restoreTrack). 0 when restored.
    int restorePhoto(AbPhotoItem *photo, AbAlbumItem *album, const QString &phoneFolder,
                     const QString &backupFolder, const QByteArray &key, int flags);

private:
    ServiceSnapshot<AbPhotoItem> m_photos;
    ServiceSnapshot<AbAlbumItem> m_albums;
};
