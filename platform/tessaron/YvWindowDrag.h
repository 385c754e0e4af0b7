#pragma once
#include <QEvent>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Moves a frameless window while its title bar is dragged with the left
// button: the title bar's mouse events go through `handle`.
class YvWindowDrag
{
public:
    // `canStart` false ignores a press (a maximised window stays put).
    void handle(QWidget *window, QEvent *event, bool canStart = true)
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *me = static_cast<QMouseEvent *>(event);
            if (me->button() == Qt::LeftButton && canStart) {
                m_dragging = true;
                m_offset = me->globalPos() - window->frameGeometry().topLeft();
            }
            break;
        }
        case QEvent::MouseMove:
            if (m_dragging)
                window->move(static_cast<QMouseEvent *>(event)->globalPos() - m_offset);
            break;
        case QEvent::MouseButtonRelease: m_dragging = false; break;
        default: break;
        }
    }

private:
    bool m_dragging = false;
    QPoint m_offset;
};
