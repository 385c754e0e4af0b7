#pragma once
#include <QString>

// Four whole numbers of a detail pane's skin property (border values of a
// nine-part image, the place of a mark), kept as left, top, right, bottom.
struct PaneMargins
{
    int left = 0, top = 0, right = -1, bottom = -1;
};

// Reads the text form "top,right,bottom,left" (a part that is no number
// reads 0); an empty text or fewer than four parts change nothing.
void readPaneMargins(const QString &text, PaneMargins &margins);
// The text form of `margins`.
QString paneMarginsText(const PaneMargins &margins);
