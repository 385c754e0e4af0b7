#pragma once
#include <QList>
#include <QPixmap>
#include <QStandardItem>
#include <QString>

#include <memory>

struct AbMsgContent;
struct AbMsgPiece;
class SmsDetailWdg;

// One shown part of a message: a thumbnail or type icon, and a text.
struct ChartPart
{
    QPixmap pixmap;
    QString text;
    bool isIcon = true;
};

struct ChartPartSize
{
    int pictureWidth = 0, pictureHeight = 0, textWidth = 0, textHeight = 0;
};

struct ChartPartRects
{
    QRect picture;
    QRect text;
};

// A row of the message pane: a time line or one message (not owned; it
// belongs to the conversation record). Its parts are built on first use.
class SMSChartItem : public QStandardItem
{
public:
    explicit SMSChartItem(SmsDetailWdg *owner);
    ~SMSChartItem() override;

    QString text() const { return m_text; }
    void setMessage(const AbMsgContent *message) { m_message = message; }
    const AbMsgContent *message() const { return m_message; }
    bool setTimeLine(const QString &text, bool deleted, bool out);
    bool isTimeLine() const { return m_isTimeLine; }
    bool isDeleted() const;
    bool isSent() const;
    // The sender's member key: the message's participant index in decimal.
    QString senderKey() const;

    void buildParts();
    bool partPixmap(const AbMsgPiece &piece, QPixmap &pixmap, bool &isIcon) const;
    const QList<ChartPart> &parts() const { return m_parts; }
    bool hasParts() const { return !m_parts.isEmpty(); }

    int textFlags() const { return m_textFlags; }
    void setTextFlags(int flags) { m_textFlags = flags; }

private:
    QString m_text;
    const AbMsgContent *m_message = nullptr;
    // Expires with the item: a picture decoded aside finds it gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    int m_textFlags = Qt::TextWordWrap;
    bool m_isTimeLine = false;
    bool m_timeLineOut = false;
    bool m_timeLineDeleted = false;
    SmsDetailWdg *m_owner;
    QList<ChartPart> m_parts;
};
