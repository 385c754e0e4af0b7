#pragma once
#include <QByteArray>
#include <QString>

// One piece of a message: its text ("text/plain") or one attachment.
struct AbMsgPiece
{
    QString mimeType;
    QByteArray data;
    QString fileName; // the attachment's file name; empty for text
};
