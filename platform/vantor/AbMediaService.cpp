#include "vantor/AbMediaService.h"

#include "vantor/VirtualPhone.h"

#include <QFileInfo>

QList<qint64> AbMediaService::getTrackIds() const
{
    QList<qint64> ids;
    for (const AbMediaTrack &t : getTracks(false))
        ids << t.id;
    return ids;
}

int AbMediaService::getTrackInfo(qint64 id, AbMediaTrack &track) const
{
    for (const AbMediaTrack &t : getTracks(false)) {
        if (t.id == id) {
            track = t;
            return 0;
        }
    }
    return -1;
}

QList<AbMediaTrack> AbMediaService::getTracks(bool withDeleted) const
{
    const auto p = phone();
    return p ? p->mediaTracks(withDeleted) : QList<AbMediaTrack>();
}

int AbMediaService::restoreTrack(AbMediaTrack *track, const QString &phoneFolder, const QString &backupFolder,
                                 int dataType, const QByteArray &key, int flags)
{
    Q_UNUSED(dataType);
    Q_UNUSED(flags);
    const auto p = phone();
    if (!p || !track)
        return -1;
    return p->importBackupFile(backupFolder, track->path, phoneFolder, key).isEmpty() ? -1 : 0;
}
