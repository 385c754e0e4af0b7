/*
 * Keeps a record's column texts, sort values, size and flag bits, and tells the owning PRData
 * about changes so that its counters and its filtered, sorted list stay right. Until the record is
 * added, the setters change the record alone. After that, texts are reported once stored, a size
 * is reported before it is stored, and a flag change is handed to the owner, which sets the bit
 * itself.
 */
#include "morvit/PRAbstractItem.h"
#include "morvit/PRData.h"

PRAbstractItem::PRAbstractItem() = default;
PRAbstractItem::~PRAbstractItem() = default;

QString PRAbstractItem::value(int column) const
{
    return column >= 0 && column < m_values.size() ? m_values.at(column) : QString();
}

void PRAbstractItem::setValue(const QString &text, int column)
{
    if (column < 0)
        return;
    // Grows the list to fit: a text for column 4 of an empty record leaves columns 0 to 3 as empty
    // texts.
    if (column >= m_values.size())
        m_values.resize(column + 1);
    m_values[column] = text;
    if (m_owner)
        m_owner->itemContentChanged(this);
}

QVariant PRAbstractItem::sortValue(int column) const
{
    return column >= 0 && column < m_sortValues.size() ? m_sortValues.at(column) : QVariant();
}

void PRAbstractItem::setSortValue(const QVariant &value, int column)
{
    if (column < 0)
        return;
    if (column >= m_sortValues.size())
        m_sortValues.resize(column + 1);
    m_sortValues[column] = value;
    if (m_owner)
        m_owner->itemContentChanged(this);
}

void PRAbstractItem::setSize(qint64 size)
{
    if (size < 0)
        size = 0;
    // The owner works out the difference from the old m_size, so it has to be told before the new
    // size is stored.
    if (m_owner)
        m_owner->itemSizeChanging(this, size);
    m_size = size;
}

void PRAbstractItem::setFlag(bool on, int flag)
{
    if (flag < 0 || flag > 7 || this->flag(flag) == on)
        return;
    if (m_owner) {
        m_owner->applyFlag(this, flag, on);
        return;
    }
    if (on)
        m_flags |= quint8(1u << flag);
    else
        m_flags &= quint8(~(1u << flag));
}

bool PRAbstractItem::flag(int flag) const { return flag >= 0 && flag <= 7 && (m_flags & (1u << flag)); }

Qt::CheckState PRAbstractItem::checkState() const { return flag(FlagChecked) ? Qt::Checked : Qt::Unchecked; }

Qt::CheckState PRAbstractItem::filterCheckState() const { return checkState(); }

void PRAbstractItem::setFilterCheckState(bool checked) { setFlag(checked, FlagChecked); }

bool PRAbstractItem::matchesText(const QString &text) const
{
    for (const QString &v : m_values)
        if (v.contains(text, Qt::CaseInsensitive))
            return true;
    return false;
}
