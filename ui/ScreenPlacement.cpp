/*
 * Finds the usable screen area around a point and clamps a window position into such an area.
 */
#include "ui/ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

QRect availableGeometryAt(const QPoint &anchor)
{
    QScreen *screen = QGuiApplication::screenAt(anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptInside(const QPoint &topLeft, const QSize &size, const QRect &area)
{
    if (area.isEmpty())
        return topLeft;
    // QRect::right() is the last column inside, hence the + 1: columns 0 to 99 and width 30 cap x
    // at 70. The outer max lets the left edge win.
    const int x = std::max(area.left(), std::min(topLeft.x(), area.right() + 1 - size.width()));
    const int y = std::max(area.top(), std::min(topLeft.y(), area.bottom() + 1 - size.height()));
    return QPoint(x, y);
}
