#pragma once
#include <QDateTime>
#include <QString>

// One message of a WhatsApp chat.
struct AbWhatsAppMessage
{
    // Message types: text, or the kind of its media.
    enum Type { Text = 0, Image = 1, Audio = 2, Video = 3, Contact = 4, Location = 5, System = 6, Document = 9 };

    qint64 id = 0;
    QDateTime date;
    QString member; // sender's name or number; empty for the owner's messages
    bool fromMe = false;
    qint32 type = Text;
    QString text;
    QString mediaPath; // on the phone; empty when none
    bool sentDone = true;
    bool broadcast = false;
    bool deleted = false;
};
