#include "review/WhatsappChartItem.h"
#include "review/WhatsappDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRWhatsappMsg.h"

#include <QImage>

WhatsappChartItem::WhatsappChartItem(WhatsappDetailWdg *pane)
    : m_pane(pane)
{
}

void WhatsappChartItem::setTimeLine(const QString &text, bool deleted)
{
    m_text = text;
    m_deleted = deleted;
    m_message = nullptr;
}

void WhatsappChartItem::setMessage(const PRWhatsappMsg *message)
{
    m_message = message;
    m_deleted = message && message->deleted();
}

QString WhatsappChartItem::text() const
{
    return m_message ? Utils::normalizeStringForSurrogate(m_message->content()) : m_text;
}

QString WhatsappChartItem::member() const
{
    return m_message ? m_message->member() : QString();
}

bool WhatsappChartItem::isSending() const
{
    return m_message && !m_message->isSentDone();
}

bool WhatsappChartItem::isVideo() const
{
    return m_message && m_message->type() == 3;
}

QPixmap WhatsappChartItem::mediaPixmap(bool hover)
{
    if (!m_message)
        return QPixmap();
    if (!m_imageLoaded) {
        m_imageLoaded = true;
        QImage image;
        if (!m_message->media().isEmpty() && Utils::imageSafeLoad(image, m_message->media())) {
            if (image.width() > 100 || image.height() > 100)
                image = image.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            m_image = QPixmap::fromImage(image);
        }
    }
    if (!m_image.isNull())
        return m_image;
    switch (m_message->type()) {
    case 1: case 2: case 3: case 4: case 5: case 7: case 9:
        return m_pane ? m_pane->mediaIcon(m_message->type(), hover) : QPixmap();
    default:
        return QPixmap();
    }
}
