/*
 * Keeps a bare pointer to the picture and reads it at each repaint, so the picture must stay alive
 * while it is set here.
 */
#include "review/FrmPreviewImage.h"

#include <QImage>
#include <QPainter>

FrmPreviewImage::FrmPreviewImage(QWidget *parent)
    : QFrame(parent)
{
}

void FrmPreviewImage::setImage(QImage *image)
{
    m_image = image;
    update();
}

void FrmPreviewImage::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_image)
        return;
    QPainter painter(this);
    // A picture wider than the frame gets a negative offset: 800 in 600 gives x = -100, cropping
    // both sides alike.
    painter.drawImage(QPoint((width() - m_image->width()) / 2, (height() - m_image->height()) / 2), *m_image);
}
