#pragma once
#include <QByteArray>
#include <QString>

// One part of a message: text ("text/plain") or an attachment.
struct AbMsgPiece
{
    QString mimeType;
    QByteArray data;
    QString fileName; // the attachment's file name; empty for text
};
