#pragma once
#include <QAbstractTableModel>

#include <functional>

class PRData;
class QIcon;

// The review page's record table over one data type: rows are the type's
// current (filtered and sorted) list, columns its columns. It keeps no copy
// of any record: every answer is read from the data when asked.
class PRTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PRTableModel(QObject *parent = nullptr);
    ~PRTableModel() override;

    // Null shows an empty table; always a model reset.
    void setPRData(PRData *data);
    PRData *prData() const { return m_prData; }
    // While false, check changes are answered true and ignored.
    void setCheckable(bool checkable) { m_checkable = checkable; }
    bool isCheckable() const { return m_checkable; }
    // dataChanged over column 0 of every row.
    void refreshAll();

    // What the sort proxy ranks, for every row of `column` in one pass over
    // the data: the row's sort value (SortValueRole; its lower-cased shown
    // text when it has none) and whether it is deleted (DeletedRole).
    void sortInputs(int column, const std::function<void(int row, const QVariant &value, bool deleted)> &take) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    static QString shownText(const class PRAbstractItem *item, int column);

    PRData *m_prData = nullptr;
    // rowCount's last count, of that data at that change number.
    mutable const PRData *m_countedOf = nullptr;
    mutable quint32 m_countedAt = 0;
    mutable int m_rows = 0;
    QIcon *m_deletedIcon;
    bool m_checkable = true;
};
