/*
 * Sets up a textless bar running from 0 to 100 and converts its value to a whole percentage of
 * whatever range is set later.
 */
#include "tessaron/CustomProgressBar.h"

CustomProgressBar::CustomProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
}

CustomProgressBar::~CustomProgressBar() = default;

int CustomProgressBar::percent() const
{
    const qint64 span = qint64(maximum()) - minimum();
    if (span <= 0)
        return 0;
    // In a range of 50 to 250, a value of 100 gives 50 * 100 / 200 = 25. The 64-bit product can't
    // overflow for wide ranges.
    return int((qint64(value()) - minimum()) * 100 / span);
}
