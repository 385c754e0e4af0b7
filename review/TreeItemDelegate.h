#pragma once
#include <QStyledItemDelegate>

// The category tree's delegate: group rows are taller and start further
// left; type icons are never drawn selected or greyed out.
class TreeItemDelegate : public QStyledItemDelegate
{
public:
    explicit TreeItemDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
