/*
 * Lists the phone's media tracks and brings tracks from a backup into it. getTrackIds() fills a
 * snapshot that getTrackInfo() searches by id, and both get their tracks from getTracks().
 */
#include "vantor/AbMediaService.h"

#include "vantor/VirtualPhone.h"

#include <QFileInfo>

QList<qint64> AbMediaService::getTrackIds() { return m_snapshot.take(getTracks(false)); }

int AbMediaService::getTrackInfo(qint64 id, AbMediaTrack &track)
{
    if (!phone())
        return -1;
    // The loader is passed along so that the snapshot can fetch the tracks itself.
    return m_snapshot.find(id, track, [this]() { return getTracks(false); }) ? 0 : -1;
}

QList<AbMediaTrack> AbMediaService::getTracks(bool withDeleted) const
{
    const auto p = phone();
    return p ? afterRead(p->mediaTracks(withDeleted)) : QList<AbMediaTrack>();
}

int AbMediaService::restoreTrack(AbMediaTrack *track, const QString &phoneFolder, const QString &backupFolder,
                                 int dataType, const QByteArray &key, int flags)
{
    Q_UNUSED(dataType);
    Q_UNUSED(flags);
    const auto p = phone();
    if (!p || !track)
        return -1;
    // An empty result from the import means failure and becomes -1.
    return p->importBackupFile(backupFolder, track->path, phoneFolder, key).isEmpty() ? -1 : 0;
}

std::unique_ptr<VirtualPhone::IncomingFile> AbMediaService::openRestoredTrack(const AbMediaTrack &track,
                                                                              const QString &phoneFolder)
{
    // The caller owns the returned file; it is null without a phone.
    const auto p = phone();
    return p ? p->incomingFile(track.path, phoneFolder) : nullptr;
}
