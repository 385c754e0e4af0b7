#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

// Placement of popups and floating hints: they stay inside the available
// geometry (without panels and docks) of the screen their anchor is on.

// The available geometry of the screen at the global point `anchor` (the
// primary screen's when no screen holds the point).
QRect availableGeometryAt(const QPoint &anchor);

// `topLeft` moved the least so that a window of `size` lies inside `area`;
// a window larger than the area keeps its top-left corner inside it.
QPoint keptInside(const QPoint &topLeft, const QSize &size, const QRect &area);
