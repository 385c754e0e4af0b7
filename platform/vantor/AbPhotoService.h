#pragma once
#include "vantor/AbAlbumItem.h"
#include "vantor/AbPhotoItem.h"
#include "vantor/AbService.h"
#include "vantor/ServiceSnapshot.h"

#include <QByteArray>
#include <QList>

#include <memory>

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

    // Albums are the folders of the photos; the album gets its id (the
    // folder comes with its first photo). Returns the id, -1 on failure.
    qint64 createAlbum(AbAlbumItem *album);
    // Puts a photo of a backup back on the phone, under its file name: into
    // the sub-folder of `phoneFolder` named by the album's title (one safe
    // component; "DCIM" when `phoneFolder` is empty), without an album into
    // `phoneFolder` itself, else where the photo's path names (see
    // AbMediaService::restoreTrack). A taken name gets " (2)" before its
    // extension; nothing is replaced. 0 when restored.
    int restorePhoto(AbPhotoItem *photo, AbAlbumItem *album, const QString &phoneFolder, const QString &backupFolder,
                     const QByteArray &key, int flags);
    // restorePhoto's first step: the place of the photo's file, to fill on
    // any thread (VirtualPhone::IncomingFile::copyFrom) and name with
    // placeRestoredFile. Null when the phone has gone or has no such place.
    std::unique_ptr<VirtualPhone::IncomingFile> openRestoredPhoto(const AbPhotoItem &photo, const AbAlbumItem *album,
                                                                  const QString &phoneFolder);

private:
    ServiceSnapshot<AbPhotoItem> m_photos;
    ServiceSnapshot<AbAlbumItem> m_albums;
};
