/*
 * Sorts table rows by ranking them once and then comparing stored numbers. The first lessThan
 * after a change calls buildRanks, which reads the sort value and deleted flag of each source row,
 * turns the values into Keys and reduces those to one double and one flag byte per row. Later
 * comparisons read only these two arrays. They are indexed by source row, so they must be marked
 * invalid before the proxy compares rows of a changed source.
 */
#include "review/PRTableSortModel.h"
#include "review/PRTableModel.h"
#include "review/ReviewRoles.h"

#include "gendra/Utils.h"

#include <QCollator>
#include <QDateTime>
#include <QHash>

#include <algorithm>
#include <numeric>

namespace {

// The kind decides what a comparison reads: Number and Time use Key::number, Text uses Key::text,
// and Other goes to Utils::itemValueLessThan with the value itself.
enum class Kind : std::uint8_t { Invalid, Number, Time, Text, Other };

// One cell's sort value, prepared so that comparing two of them gives what
// Utils::itemValueLessThan gives for the values themselves.
struct Key
{
    Kind kind = Kind::Invalid;
    bool localTime = false;
    double number = 0; // numbers; times in milliseconds
    int text = -1;     // rank of the text among the distinct texts
    QVariant value;    // kept only for kinds that compare otherwise
};

// The kinds Utils::itemValueLessThan compares as numbers.
bool isNumber(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}

bool keyLess(const Key &a, const Key &b)
{
    // An invalid key is less than a valid one and two invalid keys are equal, so the order stays
    // consistent for std::stable_sort.
    if (a.kind == Kind::Invalid || b.kind == Kind::Invalid)
        return a.kind == Kind::Invalid && b.kind != Kind::Invalid;
    if (a.kind == b.kind) {
        switch (a.kind) {
        case Kind::Number: return a.number < b.number;
        case Kind::Time:
            // Wall clock and epoch milliseconds are different scales, so the numbers compare only
            // when both times are of one sort; a mixed pair falls through to the values.
            if (a.localTime == b.localTime)
                return a.number < b.number;
            break;
        case Kind::Text: return a.text < b.text;
        default: break;
        }
    }
    return Utils::itemValueLessThan(a.value, b.value);
}

} // namespace

PRTableSortModel::PRTableSortModel(QObject *parent)
    : QSortFilterProxyModel(parent)
{
}

void PRTableSortModel::setSourceModel(QAbstractItemModel *model)
{
    // The old model must let go first, or its later signals would still clear ranks built for the
    // new one.
    if (sourceModel())
        disconnect(sourceModel(), nullptr, this, nullptr);
    // Ranks of the old model must not answer a comparison made while the base class takes over the
    // new one.
    invalidateRanks();
    QSortFilterProxyModel::setSourceModel(model);
    if (!model)
        return;
    // Signals that come before the proxy resorts; a changed value arrives
    // only with a reset (the model's records do not change their values).
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &PRTableSortModel::invalidateRanks);
    // Inserting or removing shifts the row numbers, so ranks kept past it would belong to other
    // rows.
    connect(model, &QAbstractItemModel::rowsAboutToBeInserted, this, &PRTableSortModel::invalidateRanks);
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this, &PRTableSortModel::invalidateRanks);
    connect(model, &QAbstractItemModel::layoutAboutToBeChanged, this, &PRTableSortModel::invalidateRanks);
}

void PRTableSortModel::buildRanks(int column) const
{
    QAbstractItemModel *source = sourceModel();
    const int rows = source ? source->rowCount() : 0;
    // The cache is sized and marked valid before the early return below, so an empty model counts
    // as ranked too.
    m_key.assign(size_t(rows), 0.0);
    m_state.assign(size_t(rows), 0);
    m_rankColumn = column;
    m_ranksValid = true;
    ++m_rankingsDone;
    if (rows == 0)
        return;

    std::vector<Key> keys(static_cast<size_t>(rows));
    QHash<QString, int> textIds;
    QStringList texts;
    const auto take = [&](int r, const QVariant &v, bool deleted) {
        // The arrays were sized from the row count read above; a row outside it is dropped instead
        // of written past the end.
        if (r < 0 || r >= rows)
            return;
        m_state[size_t(r)] = deleted ? kDeleted : 0;
        Key &k = keys[size_t(r)];
        if (!v.isValid()) {
            k.kind = Kind::Invalid;
        } else if (isNumber(v)) {
            k.kind = Kind::Number;
            k.number = v.toDouble();
            k.value = v;
        } else if (v.userType() == QMetaType::QDateTime || v.userType() == QMetaType::QDate) {
            const QDateTime d = v.toDateTime();
            k.kind = Kind::Time;
            k.value = d;
            k.localTime = d.timeSpec() == Qt::LocalTime;
            // Local times compare by their wall clock, as QDateTime does.
            k.number = k.localTime ? double(d.date().toJulianDay()) * 86400000.0 + d.time().msecsSinceStartOfDay()
                                   : double(d.toMSecsSinceEpoch());
            // An invalid date has no usable number. As Other it also rules out the one-kind
            // shortcut below, so the column is ranked by a full sort.
            if (!d.isValid())
                k.kind = Kind::Other;
        } else if (v.userType() == QMetaType::QString) {
            const QString text = v.toString();
            // Equal texts share one id, which is their index in `texts`; they therefore end with
            // the same rank and compare as equal.
            auto it = textIds.constFind(text);
            if (it == textIds.constEnd()) {
                it = textIds.insert(text, texts.size());
                texts.append(text);
            }
            k.kind = Kind::Text;
            k.text = it.value();
            k.value = v;
        } else {
            k.kind = Kind::Other;
            k.value = v;
        }
    };
    // The record table hands every row over in one pass; another model is
    // asked cell by cell.
    if (const auto *table = qobject_cast<const PRTableModel *>(source)) {
        table->sortInputs(column, take);
    } else {
        for (int r = 0; r < rows; ++r) {
            // Even an empty shown text makes a valid variant, so no row is left Invalid on this
            // path.
            const QModelIndex index = source->index(r, column);
            QVariant v = source->data(index, SortValueRole);
            if (!v.isValid())
                v = source->data(index, Qt::DisplayRole).toString().toLower();
            take(r, v, source->data(index, DeletedRole).toBool());
        }
    }

    // Distinct texts in collation order, the plain order breaking ties.
    if (!texts.isEmpty()) {
        QCollator collator;
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        // A sort key is made once per distinct text, so the sort compares prepared keys instead of
        // collating both texts each time.
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(size_t(texts.size()));
        for (const QString &t : qAsConst(texts))
            sortKeys.push_back(collator.sortKey(t));
        std::vector<int> order(size_t(texts.size()));
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            const int c = sortKeys[size_t(a)].compare(sortKeys[size_t(b)]);
            if (c != 0)
                return c < 0;
            return texts.at(a) < texts.at(b);
        });
        // Turns the order into ranks: for the rows "b", "a", "b" the ids are 0, 1, 0 and `order`
        // is {1, 0}, so textRank is {1, 0} and the rows get 1, 0, 1.
        std::vector<int> textRank(size_t(texts.size()));
        for (size_t i = 0; i < order.size(); ++i)
            textRank[size_t(order[i])] = int(i);
        for (Key &k : keys) {
            if (k.kind == Kind::Text)
                k.text = textRank[size_t(k.text)];
        }
    }

    for (size_t r = 0; r < keys.size(); ++r) {
        if (keys[r].kind != Kind::Invalid)
            m_state[r] |= kValued;
    }
    // One kind of value in the column (numbers, texts, or times of one
    // kind): the rows compare by their keys themselves, no sort of the rows
    // is needed to rank them.
    const Key *first = nullptr;
    // Stays true for a column without any value: its keys are then all 0 and lessThan never reads
    // them.
    bool oneKind = true;
    for (const Key &k : keys) {
        if (k.kind == Kind::Invalid)
            continue;
        if (!first)
            first = &k;
        // A single Other value is enough to stop, since it has no number to compare by.
        if (k.kind == Kind::Other || k.kind != first->kind
            || (k.kind == Kind::Time && k.localTime != first->localTime)) {
            oneKind = false;
            break;
        }
    }
    if (oneKind) {
        for (size_t r = 0; r < keys.size(); ++r)
            m_key[r] = keys[r].kind == Kind::Text ? double(keys[r].text) : keys[r].number;
        return;
    }
    std::vector<int> rowsInOrder(static_cast<size_t>(rows));
    std::iota(rowsInOrder.begin(), rowsInOrder.end(), 0);
    // Mixed kinds need a real sort, with keyLess falling back on the values kept in the keys.
    std::stable_sort(rowsInOrder.begin(), rowsInOrder.end(),
                     [&](int a, int b) { return keyLess(keys[size_t(a)], keys[size_t(b)]); });
    for (size_t i = 0; i < rowsInOrder.size(); ++i) {
        const int row = rowsInOrder[i];
        // In sorted order, not being greater than the row before means being equal to it, so both
        // share a rank: with the first two of three rows equal, the ranks are 0, 0, 2.
        if (i > 0 && !keyLess(keys[size_t(rowsInOrder[i - 1])], keys[size_t(row)]))
            m_key[size_t(row)] = m_key[size_t(rowsInOrder[i - 1])];
        else
            m_key[size_t(row)] = double(i);
    }
}

bool PRTableSortModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const int column = left.column();
    if (!m_ranksValid || m_rankColumn != column || size_t(left.row()) >= m_key.size()
        || size_t(right.row()) >= m_key.size())
        buildRanks(column);
    const size_t l = size_t(left.row());
    const size_t r = size_t(right.row());
    // A row still unknown after ranking has no key to read; the source order decides.
    if (l >= m_key.size() || r >= m_key.size())
        return left.row() < right.row();
    const bool dl = m_state[l] & kDeleted;
    const bool dr = m_state[r] & kDeleted;
    // In descending order the proxy asks with the two sides swapped, so a deleted row has to count
    // as the greater one there to stay on top.
    if (dl != dr)
        return sortOrder() == Qt::AscendingOrder ? dl : dr;
    if (sortColumn() < 0)
        return left.row() < right.row();
    // A row without a value comes before every row with one.
    const bool vl = m_state[l] & kValued;
    const bool vr = m_state[r] & kValued;
    if (vl != vr)
        return vr;
    // Two rows without a value are equal; `vl` keeps their unused keys out of the comparison.
    return vl && m_key[l] < m_key[r];
}
