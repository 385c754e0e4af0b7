#pragma once
#include <QObject>

class QStandardItem;
class QStandardItemModel;
class WhatsappChartItem;

// Holds the rows of the WhatsApp pane's list (one WhatsappChartItem each).
// GUI thread only.
class WhatsappChartModel : public QObject
{
    Q_OBJECT
public:
    explicit WhatsappChartModel(QObject *parent = nullptr);

    QStandardItemModel *model() const { return m_model; }
    // The model takes the item.
    void appendRow(WhatsappChartItem *item);
    void clear();

signals:
    void modelSourcePreChanged();

public slots:
    void onItemChanged(QStandardItem *pItem);

private:
    QStandardItemModel *m_model;
};
