#pragma once
#include <QDateTime>
#include <QString>

// One message of a WhatsApp chat.
class PRWhatsappMsg
{
public:
    // Kinds of messages (type). 6 and 8 are shown as notices; 7 carries a
    // media icon; the collection names neither 7 nor 8.
    enum MsgType {
        Text = 0,
        Image = 1,
        Audio = 2,
        Video = 3,
        Contact = 4,
        Location = 5,
        System = 6,
        Type7 = 7,
        Type8 = 8,
        Document = 9,
    };

    QDateTime msgDate() const { return m_date; }
    void setMsgDate(const QDateTime &date) { m_date = date; }
    bool deleted() const { return m_deleted; }
    void setDeleted(bool on) { m_deleted = on; }
    QString content() const { return m_content; }
    void setContent(const QString &text) { m_content = text; }
    // The sender's name or number; empty for the owner's messages.
    QString member() const { return m_member; }
    void setMember(const QString &member) { m_member = member; }
    // Path of the media file on the computer, empty when none.
    QString media() const { return m_media; }
    void setMedia(const QString &path) { m_media = path; }
    // A MsgType.
    int type() const { return m_type; }
    void setType(int type) { m_type = type; }
    bool isFromMe() const { return m_fromMe; }
    void setFromMe(bool on) { m_fromMe = on; }
    bool isSentDone() const { return m_sentDone; }
    void setSentDone(bool on) { m_sentDone = on; }
    bool isBroadcast() const { return m_broadcast; }
    void setBroadcast(bool on) { m_broadcast = on; }

private:
    QDateTime m_date;
    QString m_content;
    QString m_member;
    QString m_media;
    int m_type = 0;
    bool m_deleted = false;
    bool m_fromMe = false;
    bool m_sentDone = true;
    bool m_broadcast = false;
};
