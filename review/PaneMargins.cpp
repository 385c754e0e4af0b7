/*
 * Converts margins between the struct and a comma-separated text whose order differs from the
 * struct's field order.
 */
#include "review/PaneMargins.h"

#include <QStringList>

void readPaneMargins(const QString &text, PaneMargins &margins)
{
    if (text.isEmpty())
        return;
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 4)
        return;
    // "1, 2,3,4" gives top 1 and left 4; parts after the fourth are ignored.
    margins.top = parts.at(0).trimmed().toInt();
    margins.right = parts.at(1).trimmed().toInt();
    margins.bottom = parts.at(2).trimmed().toInt();
    margins.left = parts.at(3).trimmed().toInt();
}

QString paneMarginsText(const PaneMargins &margins)
{
    return QStringLiteral("%1,%2,%3,%4").arg(margins.top).arg(margins.right).arg(margins.bottom).arg(margins.left);
}
