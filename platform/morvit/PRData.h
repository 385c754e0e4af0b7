#pragma once
#include <QList>
#include <QMutex>
#include <QString>

#include <atomic>
#include <functional>
#include <vector>

class PRAbstractItem;

// The records of one data type of a scan or a loaded backup, with their
// check states, recovery marks, the two filters (only deleted records, a
// search text), a sort and the selected record.
//
// Operations ending in Cur act on the current list: the records that pass
// the filters, in the current sort. Every change of a filter, the sort, a
// check state or the records shows in them at once.
//
// A worker thread may add records while the GUI thread reads counts and
// the current list; every operation takes the data's lock. Records are
// owned by the data and deleted with it.
class PRData
{
public:
    // Bits of the argument of countCur and allCount.
    enum CountFlag {
        CountListed = 0x01,   // countCur: the records of the current list
        CountChecked = 0x10,  // only records checked for recovery
        CountDeleted = 0x100, // only deleted records
    };

    explicit PRData(int dataType);
    ~PRData();
    PRData(const PRData &) = delete;
    PRData &operator=(const PRData &) = delete;

    int dataType() const { return m_dataType; }

    // The data takes the item (null is ignored; an item is added once).
    void addItem(PRAbstractItem *item);
    // Records added from now on arrive checked for recovery (off at first).
    void setItemsArriveChecked(bool checked);

    // Every record, in the order they were added.
    QList<PRAbstractItem *> allFilesList() const;
    // The records marked for recovery, in the order they were added.
    QList<PRAbstractItem *> recoverList() const;

    // Number of all records (0), of the checked (CountChecked) or deleted
    // (CountDeleted) ones, or of those that are both.
    int allCount(int flags = 0) const;
    int allDeletedCount() const;
    int checkedCount() const;
    // Bytes of all or only the checked records.
    qint64 allSize(bool checkedOnly = false) const;

    // Checks or unchecks every record of the type.
    void setCheckAll(bool checked);
    // Checks or unchecks the records of the current list only.
    void setCheckAllFilterCur(bool checked);
    // State of all records of the type.
    Qt::CheckState allCheckStateConsiderFiltered() const;
    // State of the records of the current list.
    Qt::CheckState allFilteredCheckStateCur() const;

    // Recovery marks, apart from the check states.
    void resetRecover();
    void setRecover(PRAbstractItem *item, bool on);
    // Marks (true) or unmarks the checked records of the current list.
    void setFilteredItemRecoverCur(bool on);
    int recoverCount() const;
    qint64 recoverSize() const;

    bool filterODDCur() const;
    void setFilterODDCur(bool onlyDeleted);
    QString filterTextCur() const;
    void setFilterTextCur(const QString &text);

    // -1: the order in which the records were added. The saved choice;
    // saveSort orders the current list by it at once.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    void saveSort(int column, Qt::SortOrder order);
    // Keeps the choice for the next saveSort (the next fill) and leaves the
    // current list in its order: a view whose proxy has sorted already keeps
    // its rows' meaning without a second sort.
    void keepSort(int column, Qt::SortOrder order);
    // How many times the current list was sorted (counts work, for tests).
    int sortsDone() const;

    // CountListed: length of the current list; with CountChecked or
    // CountDeleted only those records of it.
    int countCur(int flags = CountListed) const;
    // The record at `row` of the current list (`current` true) or of all
    // records in the order they were added; null outside.
    PRAbstractItem *itemCur(int row, bool current = true) const;
    // Calls `visit` with each row of the current list and its record, in
    // order, under one taking of the lock (`visit` must not call the data).
    void forEachCur(const std::function<void(int row, const PRAbstractItem *item)> &visit) const;
    // A number that changes whenever the current list may have changed
    // (records added, a filter, the sort or a record's content): a reader
    // may keep what it counted while the number stays.
    quint32 listChanges() const { return m_listChanges.load(std::memory_order_acquire); }
    // Row of `item` in the current list, -1 when it is not listed.
    int rowOfCur(const PRAbstractItem *item) const;

    PRAbstractItem *selectedItem() const;
    void setSelectedItem(PRAbstractItem *item);

    int columnCount() const { return columnCount(m_dataType); }
    QString columnName(int column) const { return columnName(m_dataType, column); }
    static int columnCount(int dataType);
    static QString columnName(int dataType, int column);

private:
    friend class PRAbstractItem;
    // Called by an item of this data when it changes.
    void applyFlag(PRAbstractItem *item, int flag, bool on);
    void applyFlagLocked(PRAbstractItem *item, int flag, bool on);
    void itemSizeChanging(PRAbstractItem *item, qint64 newSize);
    void itemContentChanged(PRAbstractItem *item);

    bool listIsAll() const;
    void markCurDirty()
    {
        m_curDirty = true;
        m_listChanges.fetch_add(1, std::memory_order_release);
    }
    void ensureCurLocked() const;
    void setCheckedLocked(PRAbstractItem *item, bool on);
    void setRecoverLocked(PRAbstractItem *item, bool on);
    PRAbstractItem *curAtLocked(int row) const;
    int curCountLocked() const;

    const int m_dataType;
    mutable QMutex m_lock;
    std::vector<PRAbstractItem *> m_items;
    mutable std::vector<PRAbstractItem *> m_cur;
    mutable bool m_curDirty = true;
    std::atomic<quint32> m_listChanges{0};

    int m_checkedCount = 0;
    int m_deletedCount = 0;
    int m_deletedCheckedCount = 0;
    int m_recoverCount = 0;
    qint64 m_totalSize = 0;
    qint64 m_checkedSize = 0;
    qint64 m_recoverSize = 0;

    bool m_onlyDeleted = false;
    QString m_filterText;
    // The sort the current list follows, and the saved choice (they differ
    // between keepSort and the next saveSort).
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    int m_keptSortColumn = -1;
    Qt::SortOrder m_keptSortOrder = Qt::AscendingOrder;
    mutable int m_sortsDone = 0;
    PRAbstractItem *m_selected = nullptr;
    bool m_arriveChecked = false;
};
