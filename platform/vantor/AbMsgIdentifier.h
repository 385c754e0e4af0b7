#pragma once
#include <QString>
#include <QtGlobal>

// One participant of a conversation.
struct AbMsgIdentifier
{
    qint64 index = 0; // counted from 1 within the conversation
    QString address;
    QString name;
};
