/*
 * Wraps a QStandardItemModel for the pane's list and passes clearing, selection and current-row
 * changes on as its own signals.
 */
#include "review/SmsChartModel.h"

#include <QSet>
#include <QStandardItemModel>

SmsChartModel::SmsChartModel(QObject *parent)
    : QObject(parent)
    , m_model(new QStandardItemModel(this))
{
    connect(m_model, &QStandardItemModel::itemChanged, this, &SmsChartModel::onItemChanged);
}

void SmsChartModel::appendRow(QStandardItem *item) { m_model->appendRow(item); }

void SmsChartModel::clear()
{
    // Emitted before the rows go, while indexes into the model are still valid.
    emit modelSourcePreChanged();
    m_model->clear();
}

QStandardItem *SmsChartModel::itemFromIndex(const QModelIndex &index) const { return m_model->itemFromIndex(index); }

void SmsChartModel::onItemChanged(QStandardItem *) { }

void SmsChartModel::onSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    // Each change is merged into the running selection, then m_selectedRows is rebuilt with one
    // index per row: two selected cells of row 4 give one entry.
    m_selection.merge(selected, QItemSelectionModel::Select);
    m_selection.merge(deselected, QItemSelectionModel::Deselect);
    m_selectedRows.clear();
    QSet<int> rows;
    for (const QModelIndex &index : m_selection.indexes()) {
        if (rows.contains(index.row()))
            continue;
        rows.insert(index.row());
        m_selectedRows.append(index);
    }
    emit selectedItemChanged();
}

void SmsChartModel::onCurrentChanged(const QModelIndex &current, const QModelIndex &)
{
    emit currentItemChanged(current);
    m_current = current;
}
