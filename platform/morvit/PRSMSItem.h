#pragma once
#include "morvit/PRAbstractItem.h"
#include "vantor/AbMsgSession.h"

// A conversation record. Columns: 0 the participants, 1 the date of the
// newest message (sort value: that date).
class PRSMSItem : public PRAbstractItem
{
public:
    // Kinds of message parts.
    enum PieceType {
        PieceText = 0,
        PieceAudio = 1,
        PieceGif = 2,
        PieceImage = 3,
        PieceVideo = 4,
        PieceVCard = 5,
        PieceSmil = 6,
        PieceCalendar = 7,
        PieceOther = 8,
    };

    static PRSMSItem *createItem();

    AbMsgSession &detailContent() { return m_session; }
    const AbMsgSession &detailContent() const { return m_session; }

    // 0 the participants' names (else numbers) joined by ", ", 1 the date
    // of the newest message.
    QString readProperty(int property) const;
    int msgTotalCount() const { return m_session.contents.size(); }
    int msgDeleteCount() const;
    static int pieceType(const AbMsgPiece &piece);
    static QString pieceText(const AbMsgPiece &piece);

    // Fills columns, sort values, size and the deleted flag from the record.
    void updateValues();
    bool matchesText(const QString &text) const override;

private:
    QDateTime newestDate() const;
    AbMsgSession m_session;
};
