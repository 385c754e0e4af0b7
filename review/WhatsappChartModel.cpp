/*
 * Keeps the chat rows in a Qt item model and announces each clearing before it happens.
 */
#include "review/WhatsappChartModel.h"
#include "review/WhatsappChartItem.h"

#include <QStandardItemModel>

WhatsappChartModel::WhatsappChartModel(QObject *parent)
    : QObject(parent)
    , m_model(new QStandardItemModel(this))
{
    connect(m_model, &QStandardItemModel::itemChanged, this, &WhatsappChartModel::onItemChanged);
}

void WhatsappChartModel::appendRow(WhatsappChartItem *item) { m_model->appendRow(item); }

void WhatsappChartModel::clear()
{
    // Emitted while the rows still exist, so directly connected listeners can drop their pointers.
    emit modelSourcePreChanged();
    m_model->clear();
}

void WhatsappChartModel::onItemChanged(QStandardItem *) { }
