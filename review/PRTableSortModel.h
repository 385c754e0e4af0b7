#pragma once
#include <QSortFilterProxyModel>

#include <cstdint>
#include <vector>

// The sort proxy between the record table's model and its view. Deleted
// records stay on top in both orders; the others follow their sort values
// (Utils::itemValueLessThan), a cell without one its lower-cased text; equal
// records keep their order. Every row passes: the filters live in the data.
//
// A comparison would read four values from the data under its lock; so the
// first comparison after a change reads every source row once, in one pass
// over the data, and keeps a key and two flags per row (nine bytes): the
// value itself where the column holds one kind of value (numbers, texts by
// their collation rank, times), else the row's rank; the rest compare keys.
class PRTableSortModel : public QSortFilterProxyModel
{
public:
    explicit PRTableSortModel(QObject *parent = nullptr);

    void setSourceModel(QAbstractItemModel *model) override;
    // How many times the rows were ranked, once per sort (counts work, for
    // tests).
    int rankingsDone() const { return m_rankingsDone; }

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void invalidateRanks() { m_ranksValid = false; }
    void buildRanks(int column) const;

    enum : std::uint8_t { kDeleted = 0x01, kValued = 0x02 };
    mutable std::vector<double> m_key;
    mutable std::vector<std::uint8_t> m_state; // kDeleted, kValued
    mutable int m_rankColumn = -1;
    mutable bool m_ranksValid = false;
    mutable int m_rankingsDone = 0;
};
