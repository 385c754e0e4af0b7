#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

// One text message as the phone's SMS store lists it and accepts it for
// insertion.
struct ARawMessage
{
    // Message type codes of the phone's SMS store.
    enum Type { Received = 1, Sent = 2, Draft = 3, Outbox = 4, Failed = 5, Queued = 6 };

    qint64 id = 0;
    quint64 threadId = 0;
    QString address;
    QString dateReceived; // decimal milliseconds since 1970; may be empty
    QString dateSent;     // decimal milliseconds since 1970; may be empty
    QString subject;
    QString body;
    qint32 type = 0;
    qint32 read = 1;
    bool deleted = false; // found among the store's deleted rows

    // An attachment of the message (a picture, a sound, a card), as the
    // store keeps it beside the text.
    struct Part
    {
        QString mimeType;
        QString fileName;
        QByteArray data;
    };
    QList<Part> parts;
};
