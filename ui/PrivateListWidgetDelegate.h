#pragma once
#include <QStyledItemDelegate>

class CustomCombox;
class PrivateListWidget;

// Paints a row of a CustomCombox's popup with its delete icon and text;
// a left press on the icon deletes the row 10 ms later.
class PrivateListWidgetDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    PrivateListWidgetDelegate(PrivateListWidget *list, CustomCombox *combo);

    // The delete icon's rectangle in a row rectangle; `textOffset` receives
    // where the text starts after the icon.
    QRect deleteIconRect(const QRect &row, int *textOffset = nullptr) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    PrivateListWidget *m_list;
    CustomCombox *m_combo;
};
