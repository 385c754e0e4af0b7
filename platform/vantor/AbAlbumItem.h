#pragma once
#include <QByteArray>
#include <QList>
#include <QString>

// One photo album as the phone's photo service describes it.
struct AbAlbumItem
{
    qint64 id = 0;
    QByteArray uuid;
    QString title;
    qint32 type = 0;
    QList<qint64> photoIds;
};
