#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QString>

// One photo as the phone's photo service describes it.
struct AbPhotoItem
{
    qint64 id = 0;
    QByteArray uuid;
    QString title;
    qint32 type = 0;
    QString path;            // on the phone
    QString thumbPath;       // on the phone; empty when it has none
    qint32 orientation = -1; // degrees; -1 when the media store gives none
    qint32 height = 0;
    qint32 width = 0;
    qint32 duration = 0;
    quint64 fileSize = 0;
    QDateTime createDate;
    QDateTime modificationDate;
    quint64 trashedDate = 0;
    QString burstId;
    double burstSortToken = 0.0;

    bool deleted = false; // a removed photo whose file can still be read
};
