/*
 * Supplies what the delegate draws for one row of the message pane. A row is either a time line,
 * with text and flags stored by setTimeLine, or a message, whose deleted and sent states are read
 * from the message record at each call. buildParts walks the attachments reported by SMSHelper and
 * asks partPixmap for a picture or type icon; a part that gets neither becomes plain text. Large
 * pictures come later from ImageDecodeJob and replace their icon in place.
 */
#include "review/SMSChartItem.h"
#include "review/ImageDecodeJob.h"
#include "review/SmsDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRSMSItem.h"
#include "quenta/SMSHelper.h"

#include <QImage>

SMSChartItem::SMSChartItem(SmsDetailWdg *owner)
    : m_owner(owner)
{
}

SMSChartItem::~SMSChartItem() = default;

bool SMSChartItem::setTimeLine(const QString &text, bool deleted, bool out)
{
    m_text = text;
    m_timeLineDeleted = deleted;
    m_timeLineOut = out;
    m_isTimeLine = true;
    return true;
}

bool SMSChartItem::isDeleted() const
{
    if (m_isTimeLine)
        return m_timeLineDeleted;
    return m_message && m_message->deleted != 0;
}

bool SMSChartItem::isSent() const
{
    if (m_isTimeLine)
        return m_timeLineOut;
    return m_message && m_message->outgoing > 0;
}

QString SMSChartItem::senderKey() const { return m_message ? QString::number(m_message->identifierIndex) : QString(); }

// Appends without clearing, so a second call would double the parts; hasParts() tells whether an
// earlier call produced any.
void SMSChartItem::buildParts()
{
    if (!m_message)
        return;
    for (const SMSHelper::AttachTranslate &shown : SMSHelper::attachmentsTranslate(*m_message)) {
        if (!shown.piece)
            continue;
        ChartPart part;
        // Beside a picture or icon the text is the caption, if there is one; otherwise the piece's
        // own data is shown as text.
        if (partPixmap(*shown.piece, part.pixmap, part.isIcon))
            part.text = shown.caption ? QString::fromUtf8(shown.caption->data) : QString();
        else
            part.text = QString::fromUtf8(shown.piece->data);
        m_parts.append(part);
    }
}

bool SMSChartItem::partPixmap(const AbMsgPiece &piece, QPixmap &pixmap, bool &isIcon) const
{
    const int type = PRSMSItem::pieceType(piece);
    isIcon = true;
    pixmap = QPixmap();
    if (type == PRSMSItem::PieceGif || type == PRSMSItem::PieceImage) {
        const QSize box(100, 100);
        if (m_owner && ImageDecodeJob::pixelsOf(piece.data) > ImageDecodeJob::kPixelsDecodedInPlace) {
            // Shown with its icon until decoded aside; the row is laid out
            // again then, unless it is gone.
            const int index = m_parts.size();
            std::weak_ptr<bool> alive = m_alive;
            auto *self = const_cast<SMSChartItem *>(this);
            ImageDecodeJob::start(m_owner, piece.data, box, [self, alive, index](const QImage &image) {
                // alive is tested first because self dangles once the row is deleted. index was
                // taken before buildParts appended this part: with two parts stored it is 2, the
                // place the part then gets. A null image leaves the icon standing.
                if (alive.expired() || image.isNull() || index >= self->m_parts.size())
                    return;
                self->m_parts[index].pixmap = QPixmap::fromImage(image);
                self->m_parts[index].isIcon = false;
                self->emitDataChanged();
            });
        } else {
            const QImage image = Utils::imageFittedData(piece.data, box);
            if (!image.isNull()) {
                pixmap = QPixmap::fromImage(image);
                isIcon = false;
            }
        }
    }
    // Also reached while a large picture is still being decoded, which is how its icon gets in
    // meanwhile.
    if (pixmap.isNull()) {
        switch (type) {
        case PRSMSItem::PieceAudio:
        case PRSMSItem::PieceGif:
        case PRSMSItem::PieceImage:
        case PRSMSItem::PieceVideo:
        case PRSMSItem::PieceVCard:
        case PRSMSItem::PieceCalendar: pixmap = m_owner ? m_owner->mediaIcon(type) : QPixmap(); break;
        default: return false;
        }
    }
    return true;
}
