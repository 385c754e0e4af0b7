#pragma once
#include <QColor>
#include <QStyledItemDelegate>

// The row delegate of the review page's record table: deleted records'
// texts in the deleted colour, and in column 0 every text starts where a
// deleted record's text starts after its icon.
class PRTableDelegate : public QStyledItemDelegate
{
public:
    explicit PRTableDelegate(QObject *parent = nullptr);

    void setDeletedColor(const QColor &color) { m_deletedColor = color; }
    QColor deletedColor() const { return m_deletedColor; }
    // Forgets the learnt text start (each table fill learns it again).
    void resetDeletedTextLeft() { m_deletedTextLeft = 0; }
    int deletedTextLeft() const { return m_deletedTextLeft; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    mutable int m_deletedTextLeft = 0;
    QColor m_deletedColor = QColor(Qt::red);
};
