#pragma once
#include <QString>
#include <QtGlobal>

// One audio, video or document file as the phone's media service describes it.
struct AbMediaTrack
{
    // Kinds of the media service: 1, 3, 4, 5, 6 audio, 2 video, 16 document.
    enum Kind { Music = 1, Video = 2, Podcast = 3, AudioBook = 4, Ringtone = 5, Recording = 6, Document = 16 };

    qint32 kind = 0;
    QString path; // on the phone
    QString title;
    quint64 size = 0;
    quint64 duration = 0; // milliseconds
    quint64 width = 0;
    quint64 height = 0;
    QString dateCreated;  // decimal seconds since 1970
    QString dateModified; // decimal seconds since 1970
    QString resolution;
    QString album;
    QString artist;
    QString composer;
    qint32 trackNumber = 0;
    qint32 year = 0;
    QString description;
    QString tags;
    double latitude = 0.0;
    double longitude = 0.0;
    QString mimeType;
    QString thumbPath; // on the phone; empty when it has none

    // Not carried by backups.
    qint64 id = 0;
    bool deleted = false; // a removed file that can still be read

    QString coverHash;
    QString coverPath;
    bool isProtected = false;
    QString kindName;
    QString packHash;
    QString formatCode; // MTP object format code, decimal
    qint32 stars = 0;
    qint32 playCount = 0;
    qint32 bitrate = 0;
    qint32 season = 0;
    qint32 pregap = 0;
    qint32 postgap = 0;
    qint32 gaplessTrackFlag = 0;
    qint32 gaplessData = 0;
    qint32 sampleRate = 0;
    qint32 totalTracks = 0;
    qint32 discNumber = 0;
    qint32 totalDiscs = 0;
    qint32 hasArtwork = 0;
    qint32 artworkId = 0;
    qint32 albumId = 0;
    qint32 artistId = 0;
    quint64 albumDbId = 0;
    quint64 artistDbId = 0;
    quint32 releaseDate = 0;
    quint32 recordingTime = 0;
    qint64 syncId = 0;
    qint64 dbId = 0;
};
