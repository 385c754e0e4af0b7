/*
 * Draws a cell in two passes: the style paints it without its text, then the text is drawn here
 * with its own colour and position. The column 0 text start is learnt from the first deleted
 * record painted and applied to other rows painted later, so paint() changes state although it is
 * const.
 */
#include "review/PRTableDelegate.h"
#include "review/ReviewRoles.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

PRTableDelegate::PRTableDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void PRTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    initStyleOption(&copy, index);
    const QString text = copy.text;
    copy.text.clear();
    QWidget *widget = qobject_cast<QWidget *>(parent());
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &copy, painter, widget);

    painter->save();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &copy, widget).adjusted(margin, 0, -margin, 0);
    if (index.data(DeletedRole).toBool()) {
        painter->setPen(m_deletedColor);
        // The start is stored relative to the cell: text at x = 130 in a cell at 100 gives 30. It
        // then stays until resetDeletedTextLeft().
        if (index.column() == 0 && m_deletedTextLeft <= 0)
            m_deletedTextLeft = textRect.left() - option.rect.left();
    } else if (index.column() == 0 && m_deletedTextLeft > 0) {
        textRect.setLeft(option.rect.left() + m_deletedTextLeft);
        textRect.setRight(option.rect.right() - margin);
    }
    if (!text.isEmpty()) {
        const QString elided = painter->fontMetrics().elidedText(text, option.textElideMode, textRect.width());
        painter->drawText(textRect, QStyle::visualAlignment(option.direction, option.displayAlignment), elided);
    }
    painter->restore();
}
