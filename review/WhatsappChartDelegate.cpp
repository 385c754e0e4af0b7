/*
 * Computes the height of each chat row and draws it, either as a centred line or as a bubble.
 * sizeHint and paint share textSize and contentSize, which measure in the list viewport's font, so
 * the height reserved matches what layoutBubble later places. Text and picture widths are shares
 * of the list's width, so a height holds only for the width it was measured at. The pane and the
 * model must be set first; until then rows get only the base class's size and drawing.
 */
#include "review/WhatsappChartDelegate.h"
#include "review/SMSChartDelegate.h"
#include "review/WhatsappChartItem.h"
#include "review/WhatsappChartModel.h"
#include "review/WhatsappDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRWhatsappMsg.h"
#include "tessaron/YvResourceMgr.h"

#include <QListView>
#include <QPainter>
#include <QStandardItemModel>

namespace {

// False for a row without a message, so callers test for time lines separately.
bool isNotice(const WhatsappChartItem *item)
{
    return item->message()
        && (item->message()->type() == PRWhatsappMsg::System || item->message()->type() == PRWhatsappMsg::Type8);
}

} // namespace

WhatsappChartDelegate::WhatsappChartDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // The marks are loaded once here; one that fails to load stays null, and the drawing code then
    // leaves it out.
    const QString dir = Utils::getDataExportPictureDir();
    m_recvDeletedMark.load(dir + QStringLiteral("/del_msg_recv.png"));
    m_sendDeletedMark.load(dir + QStringLiteral("/del_msg_send.png"));
    m_broadcastMark.load(dir + QStringLiteral("/broadcast.png"));
}

WhatsappChartItem *WhatsappChartDelegate::itemAt(const QModelIndex &index) const
{
    if (!m_model)
        return nullptr;
    // Null for an index that leads to no item or to an item of another class; callers check for
    // it.
    return dynamic_cast<WhatsappChartItem *>(m_model->model()->itemFromIndex(index));
}

QFont WhatsappChartDelegate::measuringFont() const { return m_pane->chartListView()->viewport()->font(); }

bool WhatsappChartDelegate::showsMember(WhatsappChartItem *item) const
{
    return item->message() && !item->message()->isFromMe() && !item->member().isEmpty();
}

QSize WhatsappChartDelegate::textSize(WhatsappChartItem *item, double factor) const
{
    const int w = int(m_pane->chartListView()->width() * factor);
    const QFontMetrics metrics(measuringFont());
    const QString text = item->text();
    // The height of 10000 is only room to wrap in; the result shrinks to the text.
    QRect r = metrics.boundingRect(QRect(0, 0, w, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // Word wrap cannot break a single long word. In a list 500 wide with factor 0.6 the limit is
    // 300, and a 420 pixel word comes out at 420, so it is measured again with breaks anywhere.
    // The item keeps that flag because paint must wrap the text the same way.
    if (r.width() > w) {
        r = metrics.boundingRect(QRect(0, 0, w, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, text);
        item->setTextFlags(Qt::TextWrapAnywhere);
    }
    return r.size();
}

QSize WhatsappChartDelegate::contentSize(WhatsappChartItem *item, QSize &media, QSize &text) const
{
    // Asking for the pixmap can start the picture's loading, so measuring a row may already
    // trigger it. Until a large picture is ready, the size is that of the type's icon.
    const QPixmap pixmap = item->mediaPixmap(false);
    if (pixmap.isNull()) {
        text = textSize(item, 0.6);
        // Marks a row without a picture; text alone may use 0.6 of the list's width instead of
        // 0.3.
        media = QSize(-1, -1);
        return text;
    }
    text = textSize(item, 0.3);
    const qreal ratio = pixmap.devicePixelRatio() > 0 ? pixmap.devicePixelRatio() : 1.0;
    // Converts device pixels to layout units: 200 pixels at a ratio of 2 take up 100.
    media = QSize(qRound(pixmap.width() / ratio), qRound(pixmap.height() / ratio));
    const int limit = int(m_pane->chartListView()->width() * 0.3);
    // The height passed is the present one, so the width decides: 200 x 100 with a limit of 150
    // becomes 150 x 75.
    if (media.width() > limit)
        media = media.scaled(limit, media.height(), Qt::KeepAspectRatio);
    // The gap of 5 must agree with the one layoutBubble leaves between picture and text.
    return QSize(text.width() + media.width() + 5, qMax(text.height(), media.height()));
}

// Needs a pane and an item with a message, both used unchecked; paint handles time lines before
// calling it.
WhatsappChartDelegate::Layout WhatsappChartDelegate::layoutBubble(WhatsappChartItem *item, const QRect &row) const
{
    Layout l;
    const QFontMetrics metrics(measuringFont());
    int top = row.top();
    if (showsMember(item)) {
        // A QRect made from two points includes both, hence the -1: with a line spacing of 15 and
        // a top of 100 the name covers 100 to 114, and the bubble's area starts at 115.
        l.member
            = QRect(QPoint(row.left() + 16, row.top()), QPoint(row.right(), row.top() + metrics.lineSpacing() - 1));
        top = row.top() + metrics.lineSpacing();
    }
    const int cy = (top + row.bottom()) / 2;
    const bool fromMe = item->message()->isFromMe();
    int right = row.right();
    QSize markSize;
    if (fromMe && item->isSending()) {
        const double zoom = YvResourceMgr::getZoomDPI();
        const QPixmap mark = m_pane->sendMsgFailedPixmap();
        markSize = QSize(int(mark.width() * zoom), int(mark.height() * zoom));
        // Makes room for the mark beside the bubble. With the row's right edge at 400 and a mark
        // 20 wide, right is 370, the bubble ends at 360 and the mark covers 370 to 389.
        right = row.right() - 10 - markSize.width();
    }
    QSize media, text;
    const QSize content = contentSize(item, media, text);
    const WhatsappDetailWdg::Margins m = fromMe ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    l.bubble = QRect(0, 0, content.width() + m.left + m.right, content.height() + m.top + m.bottom);
    l.bubble.moveTop(cy - l.bubble.height() / 2);
    if (fromMe)
        l.bubble.moveRight(right - 10);
    else
        l.bubble.moveLeft(row.left() + 10);
    const int contentLeft = l.bubble.left() + m.left;
    const int contentMidY = l.bubble.top() + m.top + content.height() / 2;
    l.media = QRect(QPoint(contentLeft, l.bubble.top() + m.top), media);
    // Picture and text are centred on the same height, so the lower one sits midway beside the
    // taller.
    l.media.moveCenter(QPoint(contentLeft + media.width() / 2, contentMidY));
    l.text = QRect(QPoint(0, 0), text);
    l.text.moveCenter(QPoint(l.media.right() + 5 + text.width() / 2, contentMidY));
    if (fromMe && item->isSending())
        l.mark = QRect(QPoint(l.bubble.right() + 10, cy - markSize.height() / 2), markSize);
    return l;
}

QSize WhatsappChartDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    WhatsappChartItem *item = itemAt(index);
    if (!m_pane || !m_pane->chartListView() || !item)
        return QStyledItemDelegate::sizeHint(option, index);
    if (!item->message())
        return QSize(0, textSize(item, 0.8).height() + 10);
    if (isNotice(item))
        return QSize(0, textSize(item, 0.8).height() + 20);
    QSize media, text;
    const QSize content = contentSize(item, media, text);
    const WhatsappDetailWdg::Margins m
        = item->message()->isFromMe() ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    // The bubble is centred in its row, so the extra 10 becomes a gap of about 5 above and below,
    // which separates neighbouring bubbles.
    int height = content.height() + m.top + m.bottom + 10;
    if (showsMember(item))
        height += QFontMetrics(measuringFont()).lineSpacing();
    return QSize(0, height);
}

void WhatsappChartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    // The base class draws first, so that the bubble and text lie on top of its background.
    QStyledItemDelegate::paint(painter, copy, index);
    WhatsappChartItem *item = itemAt(index);
    if (!m_pane || !item)
        return;
    const bool hover = option.state & QStyle::State_MouseOver;
    const QString text = item->text();
    const QPixmap pixmap = item->mediaPixmap(hover);
    // Leaves before save(); each return after it has to call restore().
    if (text.isEmpty() && pixmap.isNull())
        return;
    painter->save();
    if (!item->message() || isNotice(item)) {
        QRect r(QPoint(0, 0), textSize(item, 0.8));
        r.moveCenter(option.rect.center());
        // sizeHint gives a notice 20 extra pixels. Moving the text up by 10 puts them all below
        // it: a text 30 high in a row of 50 has none above and 20 below.
        if (isNotice(item))
            r.translate(0, -10);
        painter->setPen(item->isDeleted() ? m_pane->chartColorDeleted() : m_pane->chartDateTimeColor());
        // The flags are read after textSize, which may just have changed them.
        painter->drawText(r, item->textFlags() | Qt::AlignHCenter | Qt::AlignVCenter, text);
        painter->restore();
        return;
    }
    const Layout l = layoutBubble(item, option.rect);
    const bool fromMe = item->message()->isFromMe();
    if (l.member.isValid()) {
        painter->setPen(m_pane->chartMsgMemberColor());
        painter->drawText(l.member, Qt::AlignLeft | Qt::AlignVCenter, item->member());
    }
    const WhatsappDetailWdg::Margins m = fromMe ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    SMSChartDelegate::drawBorderImage(painter, l.bubble, fromMe ? m_pane->sendMsgPixmap() : m_pane->recvMsgPixmap(),
                                      m.left, m.top, m.right, m.bottom);
    if (!pixmap.isNull()) {
        painter->drawPixmap(l.media, pixmap);
        if (item->isVideo()) {
            const QPixmap film(m_pane->chartFlagFilm());
            if (!film.isNull()) {
                painter->drawPixmap(QRect(l.media.left(), l.media.top(), film.width(), l.media.height()), film);
                // right() is the last pixel inside, hence the +1: for a picture from 0 to 99 and a
                // film 10 wide, the strip starts at 90.
                painter->drawPixmap(
                    QRect(l.media.right() - film.width() + 1, l.media.top(), film.width(), l.media.height()), film);
            }
        }
    }
    if (!text.isEmpty()) {
        painter->setPen(item->isDeleted() ? m_pane->chartColorDeleted()
                            : fromMe      ? m_pane->chartSendMsgColor()
                                          : m_pane->chartRecvMsgColor());
        painter->drawText(l.text, item->textFlags() | Qt::AlignLeft | Qt::AlignVCenter, text);
    }
    // Drawn after the content so that the mark lies over it, placed from the bubble's left edge
    // for a sent message and from its right edge for a received one.
    if (item->isDeleted()) {
        if (fromMe && !m_sendDeletedMark.isNull()) {
            const WhatsappDetailWdg::Margins d = m_pane->sendDeletedFlagBorder();
            painter->drawPixmap(QPoint(l.bubble.left() + d.left, l.bubble.top() + d.top), m_sendDeletedMark);
        } else if (!fromMe && !m_recvDeletedMark.isNull()) {
            const WhatsappDetailWdg::Margins d = m_pane->recvDeletedFlagBorder();
            painter->drawPixmap(QPoint(l.bubble.right() - d.right, l.bubble.top() + d.top), m_recvDeletedMark);
        }
    }
    if (fromMe && item->message()->isBroadcast())
        drawBroadcastFlag(painter, l.bubble);
    if (fromMe && item->isSending())
        painter->drawPixmap(l.mark, m_pane->sendMsgFailedPixmap());
    painter->restore();
}

void WhatsappChartDelegate::drawBroadcastFlag(QPainter *painter, const QRect &bubble) const
{
    if (m_broadcastMark.isNull())
        return;
    const WhatsappDetailWdg::Margins b = m_pane->broadcastFlagBorder();
    // Placed from the bottom up: a bubble at 100 with height 60, a border of 5 and a mark 12 high
    // put the mark's top at 143.
    painter->drawPixmap(
        QPoint(bubble.left() + b.left, bubble.top() + bubble.height() - b.bottom - m_broadcastMark.height()),
        m_broadcastMark);
}
