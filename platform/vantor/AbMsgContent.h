#pragma once
#include "vantor/AbMsgPiece.h"

#include <QDateTime>
#include <QList>

// One message of a conversation.
struct AbMsgContent
{
    qint64 id = 0;
    qint64 identifierIndex = 0; // the index of its participant (AbMsgIdentifier)
    QDateTime date;             // local time
    QString subject;
    qint32 outgoing = 0;
    qint32 read = 0;
    qint32 sent = 0;
    qint32 pending = 0;
    qint32 draft = 0;
    qint32 sendFailed = 0;
    qint32 deleted = 0;
    QList<AbMsgPiece> pieces;
};
