#include "review/WhatsappChartItem.h"
#include "review/ImageDecodeJob.h"
#include "review/WhatsappDetailWdg.h"

#include "gendra/Utils.h"
#include "morvit/PRWhatsappMsg.h"

#include <QImage>
#include <QImageReader>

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

QString WhatsappChartItem::member() const { return m_message ? m_message->member() : QString(); }

bool WhatsappChartItem::isSending() const { return m_message && !m_message->isSentDone(); }

bool WhatsappChartItem::isVideo() const { return m_message && m_message->type() == PRWhatsappMsg::Video; }

namespace {

// The picture file fitted into `box` (never enlarged), null when it holds
// none that may be decoded.
QImage fittedPicture(const QString &path, const QSize &box)
{
    QImage image;
    if (!Utils::imageSafeLoad(image, path, nullptr, nullptr, true, Utils::fitWithin(box)))
        return QImage();
    // A format that cannot decode at a size of its own is scaled after.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

// A picture of many pixels is decoded aside and the row drawn again once
// it is ready, unless the row is gone; its type's icon shows meanwhile.
void WhatsappChartItem::loadMedia()
{
    const QString path = m_message->media();
    if (path.isEmpty())
        return;
    const QSize box(100, 100);
    const QSize full = QImageReader(path).size();
    if (!m_pane || qint64(full.width()) * full.height() <= ImageDecodeJob::kPixelsDecodedInPlace) {
        const QImage image = fittedPicture(path, box);
        if (!image.isNull())
            m_image = QPixmap::fromImage(image);
        return;
    }
    std::weak_ptr<bool> alive = m_alive;
    ImageDecodeJob::run(
        m_pane, [path, box] { return fittedPicture(path, box); },
        [this, alive](const QImage &image) {
            if (alive.expired() || image.isNull())
                return;
            m_image = QPixmap::fromImage(image);
            emitDataChanged();
        });
}

QPixmap WhatsappChartItem::mediaPixmap(bool hover)
{
    if (!m_message)
        return QPixmap();
    if (!m_imageLoaded) {
        m_imageLoaded = true;
        loadMedia();
    }
    if (!m_image.isNull())
        return m_image;
    switch (m_message->type()) {
    case PRWhatsappMsg::Image:
    case PRWhatsappMsg::Audio:
    case PRWhatsappMsg::Video:
    case PRWhatsappMsg::Contact:
    case PRWhatsappMsg::Location:
    case PRWhatsappMsg::Type7:
    case PRWhatsappMsg::Document: return m_pane ? m_pane->mediaIcon(m_message->type(), hover) : QPixmap();
    default: return QPixmap();
    }
}
