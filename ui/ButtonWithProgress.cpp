/*
 * Paints the normal tool button and lays a pie over it for the part of the range still to go. The
 * setters store their value and request a repaint; the angle is worked out at paint time.
 */
#include "ui/ButtonWithProgress.h"

#include <QPainter>

ButtonWithProgress::ButtonWithProgress(QWidget *parent)
    : QToolButton(parent)
{
}

void ButtonWithProgress::setProgressColor(const QColor &color)
{
    m_progressColor = color;
    update();
}

void ButtonWithProgress::onSetRange(int range)
{
    m_range = range;
    update();
}

void ButtonWithProgress::onSetValue(int value, int range)
{
    m_value = value;
    if (range != 0)
        m_range = range;
    update();
}

// Passes 0 so that the current range stays.
void ButtonWithProgress::onSetValue(int value) { onSetValue(value, 0); }

void ButtonWithProgress::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    if (m_range == 0)
        return;
    QPainter painter(this);
    painter.save();
    painter.setPen(m_progressColor);
    painter.setBrush(QBrush(m_progressColor, Qt::SolidPattern));
    // With range 100 and value 25 this is 75 * 360 / 100 = 270 degrees. The pie starts at twelve
    // o'clock and runs counterclockwise, so the free quarter grows clockwise.
    const int degrees = (m_range - m_value) * 360 / m_range;
    painter.drawPie(QRect(0, 0, width(), height()), 90 * 16, degrees * 16);
    painter.restore();
}
