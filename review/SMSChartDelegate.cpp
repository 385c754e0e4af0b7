/*
 * Draws the messages of a conversation as bubbles, and rows without a message as a centred line of
 * text. sizeHint and layoutBubble both measure through contentSize and draftLabelSize, so the row
 * height fits the bubble that paint later draws; a change to one side's gaps or borders has to be
 * made on the other. An item's parts are built when first needed. Colours, borders and pictures
 * come from the pane and items from the model; without either, a row gets only the base class's
 * size and drawing.
 */
#include "review/SMSChartDelegate.h"
#include "review/SmsChartModel.h"
#include "review/SmsDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRSMSItem.h"
#include "quenta/SMSHelper.h"
#include "tessaron/YvResourceMgr.h"
#include "vantor/AbMsgContent.h"

#include <QListView>
#include <QMap>
#include <QPainter>

SMSChartDelegate::SMSChartDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
    // If the picture does not load, the pixmap stays null and drawDeletedMark draws nothing.
    m_deletedMark.load(Utils::getDataExportPictureDir() + QStringLiteral("/del_msg.png"));
}

SMSChartItem *SMSChartDelegate::itemAt(const QModelIndex &index) const
{
    if (!m_model)
        return nullptr;
    return dynamic_cast<SMSChartItem *>(m_model->itemFromIndex(index));
}

// Uses the pane and its list view unchecked, so callers must have tested both.
QFont SMSChartDelegate::measuringFont() const { return m_pane->chartListView()->viewport()->font(); }

// More than one identifier makes a group. Its received messages get a sender line, for which
// sizeHint adds the height and layoutBubble the place.
bool SMSChartDelegate::isGroup() const
{
    PRSMSItem *conversation = m_pane ? m_pane->currentItem() : nullptr;
    return conversation && conversation->detailContent().identifiers.size() > 1;
}

QSize SMSChartDelegate::textSize(SMSChartItem *item, const QString &text, int maxWidth) const
{
    const QFontMetrics metrics(measuringFont());
    QRect r = metrics.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    // Word wrapping cannot break a single long word, so such a text comes out wider than allowed
    // and is measured again with breaks anywhere. The flag is stored on the item because paint has
    // to draw with the wrapping that was measured.
    if (r.width() > maxWidth) {
        r = metrics.boundingRect(QRect(0, 0, maxWidth, 10000), Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                                 text);
        item->setTextFlags(Qt::TextWrapAnywhere);
    }
    return r.size();
}

// Stacks the parts vertically and returns the size of the whole stack without borders. `sizes`
// gets one entry per part, in the same order, and `spacing` the gap used.
QSize SMSChartDelegate::contentSize(SMSChartItem *item, QList<ChartPartSize> &sizes, int &spacing) const
{
    sizes.clear();
    spacing = 4;
    if (!m_pane || !item || !m_pane->chartListView())
        return QSize(0, 0);
    if (item->message() && !item->hasParts())
        item->buildParts();
    const int listWidth = m_pane->chartListView()->width();
    // In a list 500 pixels wide, texts wrap at 300 and icons are limited to 150, so an icon of 200
    // x 100 becomes 150 x 75. Pictures that are not icons keep their size.
    const int textLimit = int(listWidth * 0.6);
    const int iconLimit = int(listWidth * 0.3);
    int widest = 0;
    int total = 0;
    const QList<ChartPart> &parts = item->parts();
    for (int i = 0; i < parts.size(); ++i) {
        const ChartPart &part = parts.at(i);
        const bool last = i == parts.size() - 1;
        ChartPartSize size;
        QSize picture = part.pixmap.isNull() ? QSize(0, 0) : part.pixmap.size();
        if (!part.pixmap.isNull() && part.isIcon && picture.width() > iconLimit)
            picture = picture.scaled(iconLimit, picture.height(), Qt::KeepAspectRatio);
        if (!part.pixmap.isNull())
            widest = qMax(widest, picture.width());
        size.pictureWidth = picture.width();
        size.pictureHeight = picture.height();
        if (picture.height() > 0) {
            total += picture.height();
            // A gap follows a picture unless nothing comes after it: one part with a picture 75
            // high and a text 20 high takes 75 + 4 + 20 = 99.
            if (!(last && part.text.isEmpty()))
                total += spacing;
        }
        if (!part.text.isEmpty()) {
            const QSize text = textSize(item, part.text, textLimit);
            widest = qMax(widest, text.width());
            size.textWidth = text.width();
            size.textHeight = text.height();
            total += text.height();
            if (!last)
                total += spacing;
        }
        sizes.append(size);
    }
    // The text limit is also the least width: with a limit of 300, a widest part of 280 gives 300
    // and one of 400 gives 405.
    return QSize(qMax(widest + 5, textLimit), total);
}

QSize SMSChartDelegate::draftLabelSize(SMSChartItem *item) const
{
    if (!item || !item->message() || item->message()->draft == 0)
        return QSize(0, 0);
    const QFontMetrics metrics(measuringFont());
    const QSize size = metrics.boundingRect(SMSHelper::convertLabel(SMSHelper::g_pDraft)).size();
    // The 10 extra pixels separate the label from the first part below it.
    return QSize(size.width(), size.height() + 10);
}

// Places everything paint draws for one message inside `row`. Without a pane, list view or message
// the result is left empty.
SMSChartDelegate::Bubble SMSChartDelegate::layoutBubble(SMSChartItem *item, const QRect &row) const
{
    Bubble b;
    if (!m_pane || !m_pane->chartListView() || !item || !item->message())
        return b;
    const AbMsgContent *m = item->message();
    const bool sent = item->isSent();
    const double zoom = YvResourceMgr::getZoomDPI();
    const QFontMetrics metrics(measuringFont());
    int top = row.top();
    int right = row.right();
    // The sender line takes the top of the row, and the bubble is centred in what remains.
    if (!sent && isGroup()) {
        b.sender = QRect(row.left() + 16, row.top() + 5, row.width() - 16, metrics.lineSpacing());
        top = row.top() + metrics.lineSpacing();
    }
    const int cy = (top + row.bottom()) / 2;
    const QPixmap failed = m_pane->sendMsgFailedPixmap();
    const QSize failSize(int(failed.width() * zoom), int(failed.height() * zoom));
    // A sent message's failure mark sits at the right edge and pushes the bubble left: with the
    // row's right at 499 and a mark 20 wide, the mark covers 474 to 493 and the bubble ends at 463
    // instead of 489.
    if (sent && m->sendFailed >= 1) {
        b.failure = QRect(0, 0, failSize.width(), failSize.height());
        b.failure.moveRight(right - 6);
        b.failure.moveTop(cy - failSize.height() / 2);
        right = b.failure.left() - 1;
    }
    const QSize draft = draftLabelSize(item);
    QList<ChartPartSize> sizes;
    int spacing = 4;
    const QSize content = contentSize(item, sizes, spacing);
    const int contentWidth = content.width() > 0 ? qMax(content.width(), draft.width()) : content.width();
    const SmsDetailWdg::Border border = sent ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    b.bubble = QRect(0, 0, border.left + contentWidth + border.right,
                     border.top + content.height() + draft.height() + border.bottom);
    b.bubble.moveTop(cy - b.bubble.height() / 2);
    if (sent)
        b.bubble.moveRight(right - 10);
    else
        b.bubble.moveLeft(row.left() + 10);
    b.draft = QRect(b.bubble.left() + border.left, b.bubble.top() + border.top, draft.width(), draft.height());
    const int offset = m_pane->chartAttachXOffset();
    // The parts' column is narrower than the bubble's inside by the offset; a received message
    // leaves that space on the left, a sent one on the right.
    const int columnLeft = b.bubble.left() + border.left + (sent ? 0 : offset);
    const int columnWidth = b.bubble.width() - border.left - border.right - offset;
    int y = b.bubble.top() + border.top + draft.height();
    for (const ChartPartSize &size : sizes) {
        ChartPartRects rects;
        if (size.pictureHeight > 0) {
            const QRect slot(columnLeft, y, columnWidth, size.pictureHeight);
            rects.picture = QRect(0, 0, size.pictureWidth, size.pictureHeight);
            rects.picture.moveCenter(slot.center());
            // The 4 is the gap contentSize counted; if the two differ, the parts no longer fit the
            // measured bubble.
            y += size.pictureHeight + 4;
        }
        if (size.textHeight > 0) {
            const QRect slot(columnLeft, y, columnWidth, size.textHeight);
            rects.text = QRect(0, 0, size.textWidth, size.textHeight);
            rects.text.moveCenter(slot.center());
            y += size.textHeight + 4;
        }
        // Appended even when both rectangles are empty, so that index i here stays part i of the
        // item.
        b.parts.append(rects);
    }
    // A received message's mark stands right of the bubble, so it can only be placed once the
    // bubble is.
    if (!sent && m->sendFailed >= 1) {
        b.failure = QRect(b.bubble.right() + 10, cy - failSize.height() / 2, failSize.width(), failSize.height());
    }
    return b;
}

QSize SMSChartDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    SMSChartItem *item = itemAt(index);
    if (!m_pane || !m_pane->chartListView() || !item)
        return QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(measuringFont());
    // Counts the text's own line breaks: two lines at a spacing of 16 give 2 * 16 + 10 = 42.
    if (!item->message())
        return QSize(0, metrics.lineSpacing() * item->text().split(QLatin1Char('\n')).size() + 10);
    const SmsDetailWdg::Border border = item->isSent() ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    QList<ChartPartSize> sizes;
    int spacing = 4;
    const QSize content = contentSize(item, sizes, spacing);
    // Contents 99 high with borders of 8 and 8 and no draft label give 125; the last 10 leave room
    // around the bubble.
    int height = border.top + border.bottom + content.height() + draftLabelSize(item).height() + 10;
    if (!item->isSent() && isGroup())
        height += metrics.lineSpacing();
    return QSize(0, height);
}

void SMSChartDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    // The base class draws first, so the bubble lies on top of it.
    QStyledItemDelegate::paint(painter, copy, index);
    SMSChartItem *item = itemAt(index);
    if (!m_pane || !item)
        return;
    if (item->message() && !item->hasParts())
        item->buildParts();
    if (item->text().isEmpty() && !item->hasParts())
        return;
    // Every way out from here on has to restore the painter; the returns above come before the
    // save.
    painter->save();
    if (!item->message()) {
        paintTimeLine(painter, option, item);
        painter->restore();
        return;
    }
    const Bubble b = layoutBubble(item, option.rect);
    const bool sent = item->isSent();
    if (!b.sender.isEmpty()) {
        QMap<QString, QString> ids;
        SMSHelper::addrIds(m_pane->currentItem()->detailContent(), ids);
        // A sender without an entry in `ids` is shown by the key itself.
        const QString key = item->senderKey();
        painter->setPen(m_pane->chartMsgMemberColor());
        painter->drawText(b.sender, Qt::AlignLeft | Qt::AlignVCenter, ids.value(key, key));
    }
    // The pen chosen here or below, after the border image, serves the part texts and the draft
    // label; the deleted colour takes the place of the sent and received ones.
    if (item->isDeleted())
        painter->setPen(m_pane->charMsgDeletedColor());
    const SmsDetailWdg::Border border = sent ? m_pane->sendMsgBorder() : m_pane->recvMsgBorder();
    drawBorderImage(painter, b.bubble, sent ? m_pane->sendMsgPixmap() : m_pane->recvMsgPixmap(), border.left,
                    border.top, border.right, border.bottom);
    if (!item->isDeleted())
        painter->setPen(sent ? m_pane->chartSendMsgColor() : m_pane->chartRecvMsgColor());
    const QList<ChartPart> &parts = item->parts();
    // Both lists bound the loop because layoutBubble returns no parts when the pane has no list
    // view.
    for (int i = 0; i < parts.size() && i < b.parts.size(); ++i) {
        if (b.parts.at(i).picture.height() > 0)
            painter->drawPixmap(b.parts.at(i).picture, parts.at(i).pixmap);
        if (!parts.at(i).text.isEmpty())
            painter->drawText(b.parts.at(i).text, item->textFlags() | Qt::AlignLeft | Qt::AlignVCenter,
                              parts.at(i).text);
    }
    if (sent && item->message()->draft != 0)
        painter->drawText(b.draft, Qt::AlignLeft | Qt::AlignVCenter, SMSHelper::convertLabel(SMSHelper::g_pDraft));
    if (item->message()->sendFailed >= 1) {
        QPixmap failed = m_pane->sendMsgFailedPixmap();
        // b.failure already has the zoomed size, 30 x 30 for a mark of 20 x 20 at zoom 1.5;
        // scaling smoothly first means drawPixmap need not stretch it.
        if (YvResourceMgr::getZoomDPI() > 1.0 && !failed.isNull())
            failed = failed.scaled(b.failure.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (!failed.isNull())
            painter->drawPixmap(b.failure, failed);
    }
    painter->restore();
}

// Changes the pen without saving it; paint saves and restores around the call.
void SMSChartDelegate::paintTimeLine(QPainter *painter, const QStyleOptionViewItem &option, SMSChartItem *item) const
{
    const QRect row = option.rect;
    QString text = item->text();
    QRect textRect = painter->fontMetrics().boundingRect(text);
    if (item->isDeleted()) {
        painter->setPen(m_pane->charMsgDeletedColor());
        textRect.setHeight(row.height());
        // Centred on the row like the text drawn below, so the mark lands beside the words.
        textRect.moveCenter(QPoint((row.left() + row.right()) / 2, (row.top() + row.bottom()) / 2));
        drawDeletedMark(painter, item->isSent(), textRect);
    } else {
        painter->setPen(m_pane->chartDateTimeColor());
        // Only a text that is not deleted is shortened, to leave 10 pixels of the row free.
        if (textRect.width() > row.width() - 10)
            text = painter->fontMetrics().elidedText(text, Qt::ElideRight, row.width() - 10);
    }
    painter->drawText(row, Qt::AlignHCenter | Qt::AlignVCenter, text);
}

void SMSChartDelegate::drawDeletedMark(QPainter *painter, bool out, const QRect &textRect) const
{
    if (m_deletedMark.isNull())
        return;
    const int half = m_deletedMark.width() / 2;
    // x is the mark's centre, leaving about 5 pixels to the text: for a mark 16 wide and a text
    // from 100 to 200 it is 87 on the left or 213 on the right.
    const int x = out ? textRect.left() - half - 5 : textRect.right() + 5 + half;
    QRect mark(QPoint(0, 0), m_deletedMark.size());
    mark.moveCenter(QPoint(x, textRect.center().y()));
    painter->drawPixmap(mark.topLeft(), m_deletedMark);
}

// Draws a picture as nine pieces so that its border keeps its thickness at any bubble size: the
// corners are copied unscaled, the edges stretch along one direction and the middle along both.
// With l and r of 10, a target 100 wide gets a middle 80 wide.
void SMSChartDelegate::drawBorderImage(QPainter *painter, const QRect &target, const QPixmap &pixmap, int l, int t,
                                       int r, int b)
{
    if (pixmap.isNull())
        return;
    const int X = target.left(), Y = target.top(), W = target.width(), H = target.height();
    const int PW = pixmap.width(), PH = pixmap.height();
    const QRect pieces[9][2] = {
        {{X, Y, l, t}, {0, 0, l, t}},
        {{X + W - r, Y, r, t}, {PW - r, 0, r, t}},
        {{X, Y + H - b, l, b}, {0, PH - b, l, b}},
        {{X + W - r, Y + H - b, r, b}, {PW - r, PH - b, r, b}},
        {{X + l, Y, W - l - r, t}, {l, 0, PW - l - r, t}},
        {{X, Y + t, l, H - t - b}, {0, t, l, PH - t - b}},
        {{X + W - r, Y + t, r, H - t - b}, {PW - r, t, r, PH - t - b}},
        {{X + l, Y + H - b, W - l - r, b}, {l, PH - b, PW - l - r, b}},
        {{X + l, Y + t, W - l - r, H - t - b}, {l, t, PW - l - r, PH - t - b}},
    };
    for (const auto &piece : pieces)
        painter->drawPixmap(piece[0], pixmap, piece[1]);
}
