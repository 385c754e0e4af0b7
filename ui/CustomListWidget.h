#pragma once
#include <QListWidget>

// The icon list of the review page's picture tiles: the arrow keys run on
// from the end of one line of icons to the next, and leaving the list tells
// its owner (the review page parks the tiles' detail popup).
class CustomListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit CustomListWidget(QWidget *parent = nullptr);

signals:
    void sgMouseLeft();

protected:
    void leaveEvent(QEvent *event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
};
