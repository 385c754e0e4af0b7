/*
 * Inserts line feeds into words that are wider than the label, measured in the font set at the
 * time of the call. A later font change doesn't break the text again.
 */
#include "ui/CustomLabel.h"

#include <QFontMetrics>

namespace {

bool isBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t') || c == QLatin1Char(' ');
}

bool isLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

} // namespace

CustomLabel::CustomLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CustomLabel::setWrappedText(int width, const QString &text)
{
    if (isLatin1(text) && width - 20 > 0)
        setText(breakLongWords(width - 20, text));
    else
        setText(text);
}

// Walks the text word by word; last is the index of the previous break. With 10 pixels a character
// and maxWidth 45, "abcdefgh" becomes "abc", "def" and "gh" on three lines.
QString CustomLabel::breakLongWords(int maxWidth, const QString &text) const
{
    const QFontMetrics metrics(font(), const_cast<CustomLabel *>(this));
    QString s = text;
    int last = -1;
    for (int i = 0; i < s.size() - 1; ++i) {
        const bool atEnd = i == s.size() - 2;
        if (!(isBreak(s.at(i)) && !isBreak(s.at(i + 1))) && !atEnd)
            continue;
        const int end = atEnd ? s.size() : i;
        const QString seg = s.mid(last + 1, end - last - 1);
        if (seg.size() > 2 && metrics.horizontalAdvance(seg) > maxWidth) {
            // Finds the longest start that fits, at least two characters. The break goes before
            // its last character, so one or more characters precede it and the rest gets shorter
            // each round.
            int n = 2;
            while (n + 1 < seg.size() && metrics.horizontalAdvance(seg.left(n + 1)) < maxWidth)
                ++n;
            const int at = last + 1 + (n - 1);
            s.insert(at, QLatin1Char('\n'));
            // Continues right after the new line feed, so the remainder is measured again and
            // broken again if still too wide.
            i = at;
            last = at;
            continue;
        }
        last = i;
    }
    return s;
}
