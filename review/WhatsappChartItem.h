#pragma once
#include <QPixmap>
#include <QStandardItem>
#include <QString>

#include <memory>

class PRWhatsappMsg;
class WhatsappDetailWdg;

// A row of the WhatsApp pane: a time line or one message (not owned; it
// belongs to the chat record). The message's picture is read once, at the
// size shown.
class WhatsappChartItem : public QStandardItem
{
public:
    explicit WhatsappChartItem(WhatsappDetailWdg *pane);

    void setTimeLine(const QString &text, bool deleted);
    void setMessage(const PRWhatsappMsg *message);
    const PRWhatsappMsg *message() const { return m_message; }
    QString text() const;
    QString member() const;
    bool isDeleted() const { return m_deleted; }
    bool isSending() const;
    bool isVideo() const;
    // The thumbnail of the message's media file, else its type's icon
    // (the hover one for a row under the mouse), else none.
    QPixmap mediaPixmap(bool hover);

    int textFlags() const { return m_textFlags; }
    void setTextFlags(int flags) { m_textFlags = flags; }

private:
    void loadMedia();

    QString m_text;
    const PRWhatsappMsg *m_message = nullptr;
    bool m_deleted = false;
    int m_textFlags = Qt::TextWordWrap;
    bool m_imageLoaded = false;
    QPixmap m_image;
    WhatsappDetailWdg *m_pane;
    // Gone with the row: a decode that ends later drops its picture.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
