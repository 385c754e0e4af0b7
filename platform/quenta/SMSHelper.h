#pragma once
#include "vantor/AbMsgSession.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QStringList>

// Display texts of messages and conversations for the message pane and the
// export.
class SMSHelper
{
public:
    // One shown part of a message and the text piece that captions it.
    struct AttachTranslate
    {
        const AbMsgPiece *piece = nullptr;
        const AbMsgPiece *caption = nullptr; // null when it has none
    };

    // The parts of `message` to show, in display order: every attachment
    // (a text piece right after it becomes its caption) and every text
    // piece that captions nothing. Layout pieces (SMIL) are left out.
    static QList<AttachTranslate> attachmentsTranslate(const AbMsgContent &message);
    // One text per member of the conversation: the name, else the number;
    // with `withAddress` "Name (number)" for a member with both.
    static QStringList smsContacts(const AbMsgSession &session, bool withAddress);
    // Fills `ids` with member key (the participant's index as decimal
    // text) -> the text to show.
    static void addrIds(const AbMsgSession &session, QMap<QString, QString> &ids);
    // The sender's text of a message of the conversation.
    static QString senderText(const AbMsgSession &session, const AbMsgContent &message);
    // Translated text of one of the labels below.
    static QString convertLabel(const char *label);
    static const char *const g_pDraft;
    static const char *const g_pFailed;
    static const char *const g_pDeleted;

    // Text colours of received and sent messages (the skin sets them; the
    // export uses them).
    static void setMsgRecieveColor(const QColor &color);
    static void setMsgSendColor(const QColor &color);
    static QColor msgRecieveColor();
    static QColor msgSendColor();
};
