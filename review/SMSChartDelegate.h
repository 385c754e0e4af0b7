#pragma once
#include "review/SMSChartItem.h"

#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

class SmsChartModel;
class SmsDetailWdg;

// Measures and paints the rows of the message pane: centred time lines and
// message bubbles (nine-part images around the stacked parts, received on
// the left, sent on the right). Reads the pane's colours, images and
// borders afresh on every call. GUI thread only.
class SMSChartDelegate : public QStyledItemDelegate
{
public:
    // The geometry of one message row.
    struct Bubble
    {
        QRect draft;
        QList<ChartPartRects> parts;
        QRect bubble;
        QRect failure;
        QRect sender;
    };

    explicit SMSChartDelegate(QObject *parent = nullptr);

    void setDetailWdg(SmsDetailWdg *pane) { m_pane = pane; }
    void setChartModel(SmsChartModel *model) { m_model = model; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    Bubble layoutBubble(SMSChartItem *item, const QRect &row) const;
    QSize contentSize(SMSChartItem *item, QList<ChartPartSize> &sizes, int &spacing) const;
    QSize textSize(SMSChartItem *item, const QString &text, int maxWidth) const;
    QSize draftLabelSize(SMSChartItem *item) const;
    void drawDeletedMark(QPainter *painter, bool out, const QRect &textRect) const;
    // Nine pieces of `pixmap` into `target`: corners at their size, edges
    // stretched along their length, the centre both ways.
    static void drawBorderImage(QPainter *painter, const QRect &target, const QPixmap &pixmap, int left, int top,
                                int right, int bottom);
    SMSChartItem *itemAt(const QModelIndex &index) const;

private:
    bool isGroup() const;
    void paintTimeLine(QPainter *painter, const QStyleOptionViewItem &option, SMSChartItem *item) const;
    QFont measuringFont() const;

    SmsDetailWdg *m_pane = nullptr;
    SmsChartModel *m_model = nullptr;
    QPixmap m_deletedMark;
};
