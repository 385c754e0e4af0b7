#pragma once
#include "vantor/AbMsgContent.h"
#include "vantor/AbMsgIdentifier.h"

#include <QMap>

// One conversation of the phone's messages. A copyable value.
struct AbMsgSession
{
    quint64 threadId = 0;
    qint64 date = 0;                           // seconds since 1970 of its newest message
    QMap<qint64, AbMsgIdentifier> identifiers; // participant index -> participant
    QList<AbMsgContent> contents;              // in date order
};
