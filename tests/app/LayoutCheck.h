// Measures a shown window the way a reader sees it and lists what does not
// fit: texts that need more room than they have and are neither wrapped nor
// elided on purpose, visible siblings lying over each other or widgets
// reaching outside their parent, windows outside the screen, picture labels
// that draw nothing and buttons that no rule of the skin styles.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

class QWidget;

namespace LayoutCheck {

// The screen the program is laid out for; offscreen windows are measured
// against it whatever size the platform's own screen has.
QRect targetScreen();

// One line per fault in `window` and every widget under it, each starting
// with the path of object names that leads to the widget.
QStringList faults(QWidget *window);

// The widget's path of object names from its window down ("frame/page/lbl").
QString pathOf(const QWidget *widget);

} // namespace LayoutCheck
