/*
 * Adjusts a copy of the style option according to the row's marker and leaves the drawing to the
 * base class. paint and sizeHint test the same marker, so a row that is widened is also the one
 * made taller.
 */
#include "review/TreeItemDelegate.h"
#include "review/ReviewRoles.h"

TreeItemDelegate::TreeItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TreeItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem copy = option;
    // toInt() reads a missing marker as 0, not as a negative value.
    const int marker = index.data(Qt::UserRole).toInt();
    if (marker == TreeGroupMarker) {
        copy.state |= QStyle::State_Enabled;
        // Only the left edge moves, so the row also becomes 10 pixels wider.
        copy.rect.setLeft(copy.rect.left() - 10);
    } else if (marker >= 0 && index.column() == 1) {
        copy.state &= ~QStyle::State_Selected;
        copy.state |= QStyle::State_Enabled;
    }
    QStyledItemDelegate::paint(painter, copy, index);
}

QSize TreeItemDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (index.data(Qt::UserRole).toInt() == TreeGroupMarker)
        size.setHeight(size.height() + 10);
    return size;
}
