#pragma once
#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QObject>

class QStandardItem;
class QStandardItemModel;

// Holds the rows of the message pane's list (one SMSChartItem each, in
// insertion order). GUI thread only.
class SmsChartModel : public QObject
{
    Q_OBJECT
public:
    explicit SmsChartModel(QObject *parent = nullptr);

    QStandardItemModel *model() const { return m_model; }
    // The model takes the item.
    void appendRow(QStandardItem *item);
    void clear();
    QStandardItem *itemFromIndex(const QModelIndex &index) const;
    QList<QModelIndex> selectedRows() const { return m_selectedRows; }

signals:
    void currentItemChanged(const QModelIndex &index);
    void selectedItemChanged();
    void modelSourcePreChanged();

public slots:
    void onItemChanged(QStandardItem *pItem);
    void onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onCurrentChanged(const QModelIndex &current, const QModelIndex &previous);

private:
    QStandardItemModel *m_model;
    QItemSelection m_selection;
    QList<QModelIndex> m_selectedRows;
    QModelIndex m_current;
};
