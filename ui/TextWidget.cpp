/*
 * Draws its text in the shared hint colour and font, read at each paint, so a change there shows
 * at the next repaint.
 */
#include "ui/TextWidget.h"
#include "ui/ControlHint.h"

#include <QPainter>

TextWidget::TextWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TextWidget::setText(const QString &text)
{
    m_text = text;
    update();
}

void TextWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(ControlHint::color());
    painter.setFont(ControlHint::font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_text);
}
