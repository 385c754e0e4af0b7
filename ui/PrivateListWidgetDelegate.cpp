/*
 * Paints the rows of a combo's popup list and handles clicks on their delete icon. The items are
 * blank, so the text comes from the list widget's own row texts. Painting and click handling both
 * get the icon's place from deleteIconRect, which keeps the clickable area on the drawn picture.
 */
#include "ui/CustomCombox.h"
#include "ui/PrivateListWidget.h"
#include "ui/PrivateListWidgetDelegate.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

PrivateListWidgetDelegate::PrivateListWidgetDelegate(PrivateListWidget *list, CustomCombox *combo)
    : QStyledItemDelegate(list)
    , m_list(list)
    , m_combo(combo)
{
}

QRect PrivateListWidgetDelegate::deleteIconRect(const QRect &row, int *textOffset) const
{
    const QSize iconSize = m_list->deleteIcon().isNull() ? QSize() : m_list->deleteIcon().size();
    const int textLeft = m_combo->textLeft();
    QRect r(QPoint(0, 0), iconSize);
    r.moveCenter(QPoint(row.left() + textLeft + iconSize.width() / 2, row.top() + row.height() / 2));
    if (textOffset)
        *textOffset = m_combo->iconSize().width() - 1 + textLeft;
    return r;
}

void PrivateListWidgetDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    // Draws background and selection first, so that icon and text lie on top.
    QStyledItemDelegate::paint(painter, option, index);
    int textOffset = 0;
    const QRect icon = deleteIconRect(option.rect, &textOffset);
    const bool hasIcon = !m_list->deleteIcon().isNull();
    if (hasIcon)
        painter->drawPixmap(icon, m_list->deleteIcon());
    QRect textRect = option.rect;
    // With a text margin of 4 and a combo icon width of 16, the offset is 19 and the text starts
    // 25 pixels in; without an icon it starts at 4.
    textRect.setLeft(textRect.left() + (hasIcon ? textOffset + 6 : m_combo->textLeft()));
    const int row = index.row();
    // An item may briefly have no text behind it, between takeRow and rebuildItems.
    if (row < 0 || row >= m_list->rowTexts().size())
        return;
    const QFontMetrics metrics(m_list->font());
    const QString text = metrics.elidedText(m_list->rowTexts().at(row), Qt::ElideMiddle, textRect.width());
    painter->save();
    painter->setFont(m_list->font());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

bool PrivateListWidgetDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                            const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && deleteIconRect(option.rect).contains(mouse->pos())) {
            // The row is stored first because removeItem takes no argument. The timer lets this
            // handler return before the removal runs, as the view is still using the index here.
            m_combo->setRowToDelete(index.row());
            QTimer::singleShot(10, m_combo, &CustomCombox::removeItem);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}
