/*
 * Measures the full text at paint time and hands QLabel an elided copy when it is too wide. The
 * copy goes through QLabel::setText, so m_fullText keeps the original.
 */
#include "ui/CAutoScaleTextLabel.h"

#include <QFontMetrics>

CAutoScaleTextLabel::CAutoScaleTextLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CAutoScaleTextLabel::setText(const QString &text)
{
    m_fullText = text;
    QLabel::setText(text);
}

void CAutoScaleTextLabel::paintEvent(QPaintEvent *event)
{
    if (!m_fullText.isEmpty()) {
        const QFontMetrics metrics(font());
        if (metrics.boundingRect(m_fullText).width() > width())
            QLabel::setText(metrics.elidedText(m_fullText, m_elideMode, width()));
    }
    QLabel::paintEvent(event);
}
