/*
 * Derives a conversation's columns, size and deleted flag from its session of participants,
 * messages and message parts. updateValues writes them into the base item, so it has to run again
 * after the session changes, while matchesText also searches the session itself.
 */
#include "morvit/PRSMSItem.h"

#include "gendra/Utils.h"

#include <QFileInfo>

PRSMSItem *PRSMSItem::createItem() { return new PRSMSItem; }

QDateTime PRSMSItem::newestDate() const
{
    QDateTime newest;
    for (const AbMsgContent &c : m_session.contents)
        if (c.date.isValid() && (!newest.isValid() || c.date > newest))
            newest = c.date;
    // The session's own date, in seconds since the epoch, counts only when no message has a valid
    // date.
    if (!newest.isValid() && m_session.date > 0)
        newest = QDateTime::fromSecsSinceEpoch(m_session.date);
    return newest;
}

QString PRSMSItem::readProperty(int property) const
{
    if (property == 0) {
        QStringList names;
        // A name made of blanks counts as missing, so the address takes its place.
        for (const AbMsgIdentifier &id : m_session.identifiers)
            names << (id.name.trimmed().isEmpty() ? id.address : id.name.trimmed());
        return names.join(QStringLiteral(", "));
    }
    if (property == 1) {
        return Utils::datetimeToSecond(newestDate());
    }
    return QString();
}

int PRSMSItem::msgDeleteCount() const
{
    int n = 0;
    for (const AbMsgContent &c : m_session.contents)
        n += c.deleted ? 1 : 0;
    return n;
}

int PRSMSItem::pieceType(const AbMsgPiece &piece)
{
    const QString mime = piece.mimeType.toLower();
    if (mime.isEmpty() || mime == QLatin1String("text/plain"))
        return PieceText;
    // GIF has to be tested before the general image/ prefix, which would match it too.
    if (mime == QLatin1String("image/gif"))
        return PieceGif;
    if (mime.startsWith(QLatin1String("image/")))
        return PieceImage;
    if (mime.startsWith(QLatin1String("audio/")))
        return PieceAudio;
    if (mime.startsWith(QLatin1String("video/")))
        return PieceVideo;
    // Matched anywhere in the type, so both text/vcard and text/x-vcard count.
    if (mime.contains(QLatin1String("vcard")))
        return PieceVCard;
    if (mime.contains(QLatin1String("smil")))
        return PieceSmil;
    if (mime.contains(QLatin1String("calendar")) || mime.contains(QLatin1String("vcalendar")))
        return PieceCalendar;
    return PieceOther;
}

QString PRSMSItem::pieceText(const AbMsgPiece &piece)
{
    return pieceType(piece) == PieceText ? QString::fromUtf8(piece.data) : QString();
}

void PRSMSItem::updateValues()
{
    setValue(readProperty(0), 0);
    const QDateTime d = newestDate();
    setValue(Utils::datetimeToSecond(d), 1);
    // Without a valid date the sort value is a null QVariant, not an invalid date.
    setSortValue(d.isValid() ? QVariant(d) : QVariant(), 1);
    qint64 bytes = 0;
    for (const AbMsgContent &c : m_session.contents)
        for (const AbMsgPiece &p : c.pieces)
            bytes += p.data.size();
    setSize(bytes);
    setFlag(msgDeleteCount() > 0, FlagDeleted);
}

bool PRSMSItem::matchesText(const QString &text) const
{
    if (PRAbstractItem::matchesText(text))
        return true;
    for (const AbMsgIdentifier &id : m_session.identifiers)
        if (id.address.contains(text, Qt::CaseInsensitive))
            return true;
    // Only text parts are decoded, so a search does not hit the bytes of a picture.
    for (const AbMsgContent &c : m_session.contents)
        for (const AbMsgPiece &p : c.pieces)
            if (pieceType(p) == PieceText && QString::fromUtf8(p.data).contains(text, Qt::CaseInsensitive))
                return true;
    return false;
}
