#pragma once
#include "vantor/AbMediaTrack.h"
#include "vantor/AbService.h"
#include "vantor/ServiceSnapshot.h"

#include <QByteArray>
#include <QList>

#include <memory>

// Audio, video and document files of the phone's media store.
class AbMediaService : public AbService
{
public:
    using AbService::AbService;

    // The ids of the tracks; takes a snapshot that getTrackInfo reads.
    QList<qint64> getTrackIds();
    // 0 when `track` was filled, -1 for an unknown id.
    int getTrackInfo(qint64 id, AbMediaTrack &track);
    // Every track; with `withDeleted` also removed files still readable.
    QList<AbMediaTrack> getTracks(bool withDeleted = false) const;

    // Puts a file of a backup back on the phone: the file at `backupFolder`
    // followed by `track->path`, deciphered with `key` (none when empty),
    // goes into `phoneFolder` (a phone path; empty: the folder the track's
    // path names below the storage). `dataType` and `flags` are not needed
    // by this phone. 0 when restored.
    int restoreTrack(AbMediaTrack *track, const QString &phoneFolder, const QString &backupFolder, int dataType,
                     const QByteArray &key, int flags);
    // restoreTrack's first step: the place of the track's file, to fill on
    // any thread (VirtualPhone::IncomingFile::copyFrom) and name with
    // placeRestoredFile. Null when the phone has gone or has no such place.
    std::unique_ptr<VirtualPhone::IncomingFile> openRestoredTrack(const AbMediaTrack &track,
                                                                  const QString &phoneFolder);

private:
    ServiceSnapshot<AbMediaTrack> m_snapshot;
};
