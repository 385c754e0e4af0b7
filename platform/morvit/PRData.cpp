/*
 * Owns the records of one data type in the order they were added, and keeps running counts and
 * sizes of the checked, deleted and recovery-marked ones. A second, current list shows the records
 * after filter and sort. Changes to filter, sort or content only mark that list dirty; the next
 * method that needs it rebuilds it through ensureCurLocked. Public methods that touch this state
 * take m_lock, and the helpers ending in "Locked" expect it to be held already.
 */
#include "morvit/PRData.h"
#include "morvit/PRAbstractItem.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QMutexLocker>
#include <algorithm>

namespace {

// Column titles per data type.
const char *const kContactColumns[]
    = {QT_TRANSLATE_NOOP("PRData", "Name"), QT_TRANSLATE_NOOP("PRData", "Phone"), QT_TRANSLATE_NOOP("PRData", "Email")};
const char *const kMessageColumns[] = {QT_TRANSLATE_NOOP("PRData", "Contact"), QT_TRANSLATE_NOOP("PRData", "Date")};
const char *const kCallLogColumns[]
    = {QT_TRANSLATE_NOOP("PRData", "Name"), QT_TRANSLATE_NOOP("PRData", "Number"), QT_TRANSLATE_NOOP("PRData", "Date"),
       QT_TRANSLATE_NOOP("PRData", "Type"), QT_TRANSLATE_NOOP("PRData", "Duration")};
const char *const kWhatsAppColumns[] = {QT_TRANSLATE_NOOP("PRData", "Chat"), QT_TRANSLATE_NOOP("PRData", "Messages"),
                                        QT_TRANSLATE_NOOP("PRData", "Date")};
const char *const kFileColumns[]
    = {QT_TRANSLATE_NOOP("PRData", "Name"), QT_TRANSLATE_NOOP("PRData", "Size"), QT_TRANSLATE_NOOP("PRData", "Date")};

// A title table with its length, since the tables differ in size.
struct Columns
{
    const char *const *names;
    int count;
};

Columns columnsOf(int dataType)
{
    switch (dataType) {
    case 0: return {kContactColumns, 3};
    case 1: return {kMessageColumns, 2};
    case 3: return {kCallLogColumns, 5};
    case 4: return {kWhatsAppColumns, 3};
    default:
        // Attachments, photos, app pictures, videos, audio and documents share the file columns.
        // Other codes get a count of 0, so columnName returns before it would use the null table.
        if (dataType >= 0 && dataType <= 10)
            return {kFileColumns, 3};
        return {nullptr, 0};
    }
}

// One record's key for the sort column: numbers (and dates) before texts.
struct SortKey
{
    PRAbstractItem *item;
    double number;
    QString text;
    bool isNumber;
};

// Builds the key once per record, so that the many comparisons of a sort need not convert variants
// again.
SortKey makeKey(PRAbstractItem *item, int column)
{
    const QVariant v = item->sortValue(column);
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort: return {item, v.toDouble(), QString(), true};
    case QMetaType::QDateTime: {
        // Local times order by their wall clock: the time-zone lookup of
        // toMSecsSinceEpoch would cost more than the whole sort.
        const QDateTime d = v.toDateTime();
        // An invalid date becomes an empty text: in ascending order it follows the real dates and
        // comes before other texts.
        if (!d.isValid())
            return {item, 0.0, QString(), false};
        // 2440588 is the Julian day of 1 January 1970, so this is milliseconds since then by the
        // wall clock: 2 January 1970, 00:00:01 gives 1 * 86400000 + 1000 = 86401000.
        if (d.timeSpec() == Qt::LocalTime)
            return {item, double(d.date().toJulianDay() - 2440588) * 86400000.0 + d.time().msecsSinceStartOfDay(),
                    QString(), true};
        return {item, double(d.toMSecsSinceEpoch()), QString(), true};
    }
    // These keys count days, not milliseconds, so they compare meaningfully only with other plain
    // dates.
    case QMetaType::QDate: return {item, double(v.toDate().toJulianDay()), QString(), true};
    default: break;
    }
    // Without a sort value the displayed text decides. Case folding makes "Anna" and "anna" equal,
    // and the stable sort then keeps them in the order they were added.
    const QString text = v.isValid() ? v.toString() : item->value(column);
    return {item, 0.0, text.toCaseFolded(), false};
}

bool keyLess(const SortKey &a, const SortKey &b)
{
    // Numbers and texts are never compared with each other; the kind alone decides, which keeps
    // the order consistent in a mixed column.
    if (a.isNumber != b.isNumber)
        return a.isNumber;
    if (a.isNumber)
        return a.number < b.number;
    return a.text < b.text;
}

} // namespace

PRData::PRData(int dataType)
    : m_dataType(dataType)
{
}

// Records are deleted with their data, so pointers handed out by the lists and by itemCur end
// here.
PRData::~PRData()
{
    for (PRAbstractItem *item : m_items)
        delete item;
}

void PRData::addItem(PRAbstractItem *item)
{
    if (!item)
        return;
    QMutexLocker lock(&m_lock);
    // A record stays with its first owner. Adding it twice would count it twice and delete it
    // twice.
    if (item->m_owner)
        return;
    item->m_owner = this;
    // The bit is set directly, before the counters below read it. Through setFlag the record would
    // be counted by applyFlag and then once more here.
    if (m_arriveChecked)
        item->m_flags |= quint8(1u << PRAbstractItem::FlagChecked);
    m_items.push_back(item);
    m_totalSize += item->m_size;
    const bool deleted = item->flag(PRAbstractItem::FlagDeleted);
    const bool checked = item->flag(PRAbstractItem::FlagChecked);
    if (deleted)
        ++m_deletedCount;
    if (checked) {
        ++m_checkedCount;
        m_checkedSize += item->m_size;
        if (deleted)
            ++m_deletedCheckedCount;
    }
    // A mark may already be set before the record is added, so it has to enter the totals as well.
    if (item->m_recover) {
        ++m_recoverCount;
        m_recoverSize += item->m_size;
    }
    markCurDirty();
}

void PRData::setItemsArriveChecked(bool checked)
{
    QMutexLocker lock(&m_lock);
    m_arriveChecked = checked;
}

QList<PRAbstractItem *> PRData::allFilesList() const
{
    // Returns a copy of the pointers: records added later are missing from it, but the records
    // themselves are the live ones.
    QMutexLocker lock(&m_lock);
    QList<PRAbstractItem *> list;
    list.reserve(int(m_items.size()));
    for (PRAbstractItem *item : m_items)
        list.append(item);
    return list;
}

QList<PRAbstractItem *> PRData::recoverList() const
{
    QMutexLocker lock(&m_lock);
    QList<PRAbstractItem *> list;
    // The count spares a walk through all records when nothing is marked.
    if (m_recoverCount == 0)
        return list;
    list.reserve(m_recoverCount);
    for (PRAbstractItem *item : m_items)
        if (item->m_recover)
            list.append(item);
    return list;
}

int PRData::allCount(int flags) const
{
    QMutexLocker lock(&m_lock);
    const bool checked = flags & CountChecked;
    const bool deleted = flags & CountDeleted;
    // Both flags together ask for records that are checked and deleted at once: with 5 checked, 3
    // deleted and 2 that are both, the answer is 2, not 6.
    if (checked && deleted)
        return m_deletedCheckedCount;
    if (checked)
        return m_checkedCount;
    if (deleted)
        return m_deletedCount;
    return int(m_items.size());
}

int PRData::allDeletedCount() const { return allCount(CountDeleted); }

int PRData::checkedCount() const { return allCount(CountChecked); }

qint64 PRData::allSize(bool checkedOnly) const
{
    QMutexLocker lock(&m_lock);
    return checkedOnly ? m_checkedSize : m_totalSize;
}

void PRData::setCheckedLocked(PRAbstractItem *item, bool on) { applyFlagLocked(item, PRAbstractItem::FlagChecked, on); }

void PRData::setCheckAll(bool checked)
{
    QMutexLocker lock(&m_lock);
    for (PRAbstractItem *item : m_items)
        setCheckedLocked(item, checked);
}

// Changes only the records that pass the filter. The list stays valid during the loop, because
// neither the filter nor the sort looks at the checked flag.
void PRData::setCheckAllFilterCur(bool checked)
{
    QMutexLocker lock(&m_lock);
    ensureCurLocked();
    const int n = curCountLocked();
    for (int i = 0; i < n; ++i)
        setCheckedLocked(curAtLocked(i), checked);
}

static Qt::CheckState stateOf(int checked, int total)
{
    // An empty list shows as unchecked, although 0 of 0 would also count as all. 3 checked of 5
    // gives the partial state.
    if (total == 0 || checked == 0)
        return Qt::Unchecked;
    return checked == total ? Qt::Checked : Qt::PartiallyChecked;
}

Qt::CheckState PRData::allCheckStateConsiderFiltered() const
{
    QMutexLocker lock(&m_lock);
    return stateOf(m_checkedCount, int(m_items.size()));
}

Qt::CheckState PRData::allFilteredCheckStateCur() const
{
    QMutexLocker lock(&m_lock);
    ensureCurLocked();
    // The running counter covers all records, so it answers only for the unfiltered, unsorted
    // list; otherwise the listed records are counted one by one.
    if (listIsAll())
        return stateOf(m_checkedCount, int(m_items.size()));
    int checked = 0;
    for (PRAbstractItem *item : m_cur)
        checked += item->flag(PRAbstractItem::FlagChecked) ? 1 : 0;
    return stateOf(checked, int(m_cur.size()));
}

void PRData::setRecoverLocked(PRAbstractItem *item, bool on)
{
    // Setting the same mark twice must not count the record twice.
    if (item->m_recover == on)
        return;
    item->m_recover = on;
    m_recoverCount += on ? 1 : -1;
    m_recoverSize += on ? item->m_size : -item->m_size;
}

void PRData::resetRecover()
{
    QMutexLocker lock(&m_lock);
    if (m_recoverCount == 0)
        return;
    // The marks are cleared directly and both totals set to zero at the end, rather than counted
    // down record by record.
    for (PRAbstractItem *item : m_items)
        item->m_recover = false;
    m_recoverCount = 0;
    m_recoverSize = 0;
}

void PRData::setRecover(PRAbstractItem *item, bool on)
{
    if (!item)
        return;
    QMutexLocker lock(&m_lock);
    // Another data's record is ignored, since its size was never part of these totals.
    if (item->m_owner == this)
        setRecoverLocked(item, on);
}

// Touches only records that are both listed and checked. With `on` false too, marks on hidden or
// unchecked records stay, so a fresh selection needs resetRecover first.
void PRData::setFilteredItemRecoverCur(bool on)
{
    QMutexLocker lock(&m_lock);
    ensureCurLocked();
    const int n = curCountLocked();
    for (int i = 0; i < n; ++i) {
        PRAbstractItem *item = curAtLocked(i);
        if (item->flag(PRAbstractItem::FlagChecked))
            setRecoverLocked(item, on);
    }
}

int PRData::recoverCount() const
{
    QMutexLocker lock(&m_lock);
    return m_recoverCount;
}

qint64 PRData::recoverSize() const
{
    QMutexLocker lock(&m_lock);
    return m_recoverSize;
}

bool PRData::filterODDCur() const
{
    QMutexLocker lock(&m_lock);
    return m_onlyDeleted;
}

void PRData::setFilterODDCur(bool onlyDeleted)
{
    QMutexLocker lock(&m_lock);
    // Setting the same filter again keeps the list and spares a rebuild.
    if (m_onlyDeleted != onlyDeleted) {
        m_onlyDeleted = onlyDeleted;
        markCurDirty();
    }
}

QString PRData::filterTextCur() const
{
    QMutexLocker lock(&m_lock);
    return m_filterText;
}

void PRData::setFilterTextCur(const QString &text)
{
    QMutexLocker lock(&m_lock);
    if (m_filterText != text) {
        m_filterText = text;
        markCurDirty();
    }
}

int PRData::sortColumn() const
{
    QMutexLocker lock(&m_lock);
    return m_keptSortColumn;
}

Qt::SortOrder PRData::sortOrder() const
{
    QMutexLocker lock(&m_lock);
    return m_keptSortOrder;
}

int PRData::sortsDone() const
{
    QMutexLocker lock(&m_lock);
    return m_sortsDone;
}

// Remembers a sort for sortColumn and sortOrder to return, without reordering the current list;
// saveSort does both.
void PRData::keepSort(int column, Qt::SortOrder order)
{
    QMutexLocker lock(&m_lock);
    m_keptSortColumn = column < 0 ? -1 : column;
    m_keptSortOrder = order;
}

void PRData::saveSort(int column, Qt::SortOrder order)
{
    QMutexLocker lock(&m_lock);
    // Every negative column means unsorted and is stored as -1, so that -1 and -2 do not count as
    // a change.
    if (column < 0)
        column = -1;
    m_keptSortColumn = column;
    m_keptSortOrder = order;
    if (m_sortColumn != column || m_sortOrder != order) {
        m_sortColumn = column;
        m_sortOrder = order;
        markCurDirty();
    }
}

// True when the current list would equal m_items. m_cur is then left empty and m_items is read in
// its place, so readers of the current list must ask this first.
bool PRData::listIsAll() const { return !m_onlyDeleted && m_filterText.isEmpty() && m_sortColumn < 0; }

// Rebuilds the current list if something marked it dirty; otherwise it returns at once. The work
// is put off to here so that adding thousands of records costs one rebuild, not thousands.
void PRData::ensureCurLocked() const
{
    if (!m_curDirty)
        return;
    m_curDirty = false;
    m_cur.clear();
    if (listIsAll()) {
        // Gives back the memory of the former list, since m_items serves alone now.
        m_cur.shrink_to_fit();
        return;
    }
    std::vector<PRAbstractItem *> listed;
    listed.reserve(m_items.size());
    for (PRAbstractItem *item : m_items) {
        // The cheap flag test comes first, so the text search runs only on records that pass it.
        if (m_onlyDeleted && !item->flag(PRAbstractItem::FlagDeleted))
            continue;
        if (!m_filterText.isEmpty() && !item->matchesText(m_filterText))
            continue;
        listed.push_back(item);
    }
    // Lists of no or one record need no sort and do not raise m_sortsDone.
    if (m_sortColumn >= 0 && listed.size() > 1) {
        ++m_sortsDone;
        std::vector<SortKey> keys;
        keys.reserve(listed.size());
        for (PRAbstractItem *item : listed)
            keys.push_back(makeKey(item, m_sortColumn));
        // Descending order swaps the arguments instead of reversing the ascending result, so equal
        // keys keep their order: A(2), B(2), C(1) stays A, B, C, where a reversal would give B, A,
        // C.
        if (m_sortOrder == Qt::AscendingOrder)
            std::stable_sort(keys.begin(), keys.end(), keyLess);
        else
            std::stable_sort(keys.begin(), keys.end(),
                             [](const SortKey &a, const SortKey &b) { return keyLess(b, a); });
        for (size_t i = 0; i < keys.size(); ++i)
            listed[i] = keys[i].item;
    }
    m_cur.swap(listed);
}

// Right only after ensureCurLocked, as m_cur may be out of date before it.
int PRData::curCountLocked() const { return int(listIsAll() ? m_items.size() : m_cur.size()); }

// Does not check the row; callers keep it between 0 and curCountLocked() - 1.
PRAbstractItem *PRData::curAtLocked(int row) const { return listIsAll() ? m_items[size_t(row)] : m_cur[size_t(row)]; }

int PRData::countCur(int flags) const
{
    QMutexLocker lock(&m_lock);
    ensureCurLocked();
    const bool checked = flags & CountChecked;
    const bool deleted = flags & CountDeleted;
    // With no filter and no sort the running counters answer without a walk; otherwise the list is
    // counted, and a record has to meet every flag asked for.
    if (listIsAll()) {
        if (checked && deleted)
            return m_deletedCheckedCount;
        if (checked)
            return m_checkedCount;
        if (deleted)
            return m_deletedCount;
        return int(m_items.size());
    }
    if (!checked && !deleted)
        return int(m_cur.size());
    int n = 0;
    for (PRAbstractItem *item : m_cur) {
        if (checked && !item->flag(PRAbstractItem::FlagChecked))
            continue;
        if (deleted && !item->flag(PRAbstractItem::FlagDeleted))
            continue;
        ++n;
    }
    return n;
}

PRAbstractItem *PRData::itemCur(int row, bool current) const
{
    QMutexLocker lock(&m_lock);
    if (row < 0)
        return nullptr;
    // With `current` false the row is a position in the order of adding, whatever the filter and
    // sort are; a row past the end gives null.
    if (!current)
        return size_t(row) < m_items.size() ? m_items[size_t(row)] : nullptr;
    ensureCurLocked();
    return row < curCountLocked() ? curAtLocked(row) : nullptr;
}

// Visits the records in list order with m_lock held throughout, so the rows cannot shift under
// `visit`. It should be short, as other threads wait for the lock meanwhile.
void PRData::forEachCur(const std::function<void(int row, const PRAbstractItem *item)> &visit) const
{
    QMutexLocker lock(&m_lock);
    ensureCurLocked();
    const int n = curCountLocked();
    for (int i = 0; i < n; ++i)
        visit(i, curAtLocked(i));
}

int PRData::rowOfCur(const PRAbstractItem *item) const
{
    QMutexLocker lock(&m_lock);
    if (!item || item->m_owner != this)
        return -1;
    ensureCurLocked();
    const auto &list = listIsAll() ? m_items : m_cur;
    // Searches from the front, so the cost grows with the list. A record hidden by the filter is
    // not found and gives -1.
    const auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : int(it - list.begin());
}

PRAbstractItem *PRData::selectedItem() const
{
    QMutexLocker lock(&m_lock);
    return m_selected;
}

void PRData::setSelectedItem(PRAbstractItem *item)
{
    QMutexLocker lock(&m_lock);
    // Null or another data's record clears the selection.
    m_selected = (item && item->m_owner == this) ? item : nullptr;
}

int PRData::columnCount(int dataType) { return columnsOf(dataType).count; }

QString PRData::columnName(int dataType, int column)
{
    const Columns c = columnsOf(dataType);
    if (column < 0 || column >= c.count)
        return QString();
    return QCoreApplication::translate("PRData", c.names[column]);
}

void PRData::applyFlag(PRAbstractItem *item, int flag, bool on)
{
    QMutexLocker lock(&m_lock);
    applyFlagLocked(item, flag, on);
}

void PRData::applyFlagLocked(PRAbstractItem *item, int flag, bool on)
{
    if (item->flag(flag) == on)
        return;
    // Both states are read before the bit changes. Checking a deleted record of 500 bytes adds 1
    // to the checked count, 500 to the checked size and 1 to the count of records that are both.
    const bool deleted = item->flag(PRAbstractItem::FlagDeleted);
    const bool checked = item->flag(PRAbstractItem::FlagChecked);
    const int d = on ? 1 : -1;
    if (flag == PRAbstractItem::FlagChecked) {
        m_checkedCount += d;
        m_checkedSize += on ? item->m_size : -item->m_size;
        if (deleted)
            m_deletedCheckedCount += d;
    } else if (flag == PRAbstractItem::FlagDeleted) {
        m_deletedCount += d;
        if (checked)
            m_deletedCheckedCount += d;
        // Only the filter for deleted records depends on this flag, so without it the list stays
        // valid.
        if (m_onlyDeleted)
            markCurDirty();
    }
    if (on)
        item->m_flags |= quint8(1u << flag);
    else
        item->m_flags &= quint8(~(1u << flag));
}

void PRData::itemSizeChanging(PRAbstractItem *item, qint64 newSize)
{
    QMutexLocker lock(&m_lock);
    // Only the difference is added, while m_size still holds the old value: a checked record going
    // from 300 to 1000 bytes raises the total and the checked size by 700.
    const qint64 d = newSize - item->m_size;
    m_totalSize += d;
    if (item->flag(PRAbstractItem::FlagChecked))
        m_checkedSize += d;
    if (item->m_recover)
        m_recoverSize += d;
}

void PRData::itemContentChanged(PRAbstractItem *)
{
    QMutexLocker lock(&m_lock);
    // Texts and sort values affect the list only through the search text or a sort column; without
    // them the rebuild is spared.
    if (!m_filterText.isEmpty() || m_sortColumn >= 0)
        markCurDirty();
}
