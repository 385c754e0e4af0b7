/*
 * Extends the cursor keys of a QListWidget: when the base class finds nowhere to go, the next,
 * previous or last row is tried.
 */
#include "ui/CustomListWidget.h"

CustomListWidget::CustomListWidget(QWidget *parent)
    : QListWidget(parent)
{
}

void CustomListWidget::leaveEvent(QEvent *event)
{
    emit sgMouseLeft();
    QWidget::leaveEvent(event);
}

QModelIndex CustomListWidget::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    const QModelIndex answer = QListView::moveCursor(cursorAction, modifiers);
    const QModelIndex current = currentIndex();
    // An answer equal to the current index means the base class is stuck.
    if (!answer.isValid() || answer != current)
        return answer;
    QModelIndex other;
    if (cursorAction == MoveRight)
        other = current.sibling(current.row() + 1, 0);
    else if (cursorAction == MoveLeft)
        other = current.sibling(current.row() - 1, 0);
    else if (cursorAction == MoveDown)
        other = current.sibling(count() - 1, 0);
    return other.isValid() ? other : answer;
}
