#pragma once
#include <QPixmap>
#include <QRect>
#include <QStyledItemDelegate>

class WhatsappChartItem;
class WhatsappChartModel;
class WhatsappDetailWdg;

// Measures and paints the rows of the WhatsApp pane: time lines and
// notices centred, messages as bubbles with the sender, picture or type
// icon, film strip, text and marks. Keeps no state per row. GUI thread
// only.
class WhatsappChartDelegate : public QStyledItemDelegate
{
public:
    // The geometry of a message row.
    struct Layout
    {
        QRect member;
        QRect bubble;
        QRect media;
        QRect text;
        QRect mark;
    };

    explicit WhatsappChartDelegate(QObject *parent = nullptr);

    void setDetailWdg(WhatsappDetailWdg *pane) { m_pane = pane; }
    void setChartModel(WhatsappChartModel *model) { m_model = model; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    QSize textSize(WhatsappChartItem *item, double factor) const;
    QSize contentSize(WhatsappChartItem *item, QSize &media, QSize &text) const;
    Layout layoutBubble(WhatsappChartItem *item, const QRect &row) const;
    void drawBroadcastFlag(QPainter *painter, const QRect &bubble) const;
    WhatsappChartItem *itemAt(const QModelIndex &index) const;

private:
    bool showsMember(WhatsappChartItem *item) const;
    QFont measuringFont() const;

    WhatsappDetailWdg *m_pane = nullptr;
    WhatsappChartModel *m_model = nullptr;
    QPixmap m_recvDeletedMark;
    QPixmap m_sendDeletedMark;
    QPixmap m_broadcastMark;
};
