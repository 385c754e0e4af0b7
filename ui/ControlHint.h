#pragma once
#include <QColor>
#include <QFont>

// The look of the grey hints that empty edit fields paint.
namespace ControlHint {
// The product's "fontFamily" for the current language ("Tahoma" when
// unset), 10 points, normal weight, upright.
QFont font();
// Qt's light grey.
QColor color();
} // namespace ControlHint
