#include "vantor/AbPhotoService.h"

#include "vantor/VirtualPhone.h"

#include <QDir>

QList<qint64> AbPhotoService::getPhotoIds()
{
    return m_photos.take(getPhotos(false));
}

QList<qint64> AbPhotoService::getAlbumIds()
{
    return m_albums.take(getAlbums());
}

bool AbPhotoService::getPhotoInfo(qint64 id, AbPhotoItem &photo)
{
    return phone() && m_photos.find(id, photo, [this]() { return getPhotos(false); });
}

bool AbPhotoService::getAlbumInfo(qint64 id, AbAlbumItem &album)
{
    return phone() && m_albums.find(id, album, [this]() { return getAlbums(); });
}

QList<AbPhotoItem> AbPhotoService::getPhotos(bool withDeleted) const
{
    const auto p = phone();
    return p ? afterRead(p->photos(withDeleted)) : QList<AbPhotoItem>();
}

QList<AbAlbumItem> AbPhotoService::getAlbums() const
{
    const auto p = phone();
    return p ? p->albums() : QList<AbAlbumItem>();
}

namespace {
QString albumFolder(const VirtualPhone &phone, const QString &title)
{
    QString name = title;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return phone.storageRoot() + QStringLiteral("/DCIM/") + name;
}
} // namespace

qint64 AbPhotoService::createAlbum(AbAlbumItem *album)
{
    const auto p = phone();
    if (!p || !album)
        return -1;
    const QString folder = albumFolder(*p, album->title);
    const QString local = folder.isEmpty() ? QString() : p->localPath(folder);
    if (local.isEmpty() || !QDir().mkpath(local))
        return -1;
    return VirtualPhone::fileId(folder);
}

int AbPhotoService::restorePhoto(AbPhotoItem *photo, AbAlbumItem *album, const QString &phoneFolder,
                                 const QString &backupFolder, const QByteArray &key, int flags)
{
    Q_UNUSED(flags);
    const auto p = phone();
    if (!p || !photo)
        return -1;
    QString folder = phoneFolder;
    if (folder.isEmpty() && album)
        folder = albumFolder(*p, album->title);
    return p->importBackupFile(backupFolder, photo->path, folder, key).isEmpty() ? -1 : 0;
}
