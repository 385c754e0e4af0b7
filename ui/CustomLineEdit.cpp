/*
 * Lets QLineEdit paint itself, then draws the hint over it when the field is empty, a hint is set
 * and focus doesn't forbid it.
 */
#include "ui/CustomLineEdit.h"
#include "ui/ControlHint.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

CustomLineEdit::CustomLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

void CustomLineEdit::setTipText(const QString &text)
{
    m_tipText = text;
    update();
}

void CustomLineEdit::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    // Cleared before the early returns, so isTipShown doesn't report a hint from an earlier paint.
    m_tipShown = false;
    if (hasFocus() && !m_tipAlwaysVisible)
        return;
    if (!text().isEmpty() || m_tipText.isEmpty())
        return;
    QStyleOptionFrame option;
    initStyleOption(&option);
    // The style's contents rectangle keeps the hint inside the frame.
    QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    r.setLeft(r.left() + 4);
    QPainter painter(this);
    painter.setPen(ControlHint::color());
    QFont f = ControlHint::font();
    if (m_tipItalic) {
        f = font();
        f.setItalic(true);
    }
    painter.setFont(f);
    painter.drawText(r, Qt::AlignLeft | Qt::AlignVCenter, m_tipText);
    m_tipShown = true;
}
