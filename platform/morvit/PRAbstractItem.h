#pragma once
#include <QString>
#include <QVariant>
#include <QVector>

class PRData;

// One record of a scan or a loaded backup: display texts and sort values by
// column (column 0 is the name), a size in bytes and its flags. Items are
// heap objects owned by the PRData they were added to; they never move, so
// views may keep their addresses for the life of the scan.
class PRAbstractItem
{
public:
    // Flags of a record.
    enum ItemFlag {
        FlagDeleted = 0,    // found as a deleted record
        FlagChecked = 1,    // checked for recovery by the user
        FlagFromBackup = 2, // loaded from a backup folder
    };

    PRAbstractItem();
    virtual ~PRAbstractItem();
    PRAbstractItem(const PRAbstractItem &) = delete;
    PRAbstractItem &operator=(const PRAbstractItem &) = delete;

    QString value(int column) const;
    void setValue(const QString &text, int column);
    // An invalid value means the column sorts by its text.
    QVariant sortValue(int column) const;
    void setSortValue(const QVariant &value, int column);
    int valueCount() const { return m_values.size(); }

    qint64 size() const { return m_size; }
    void setSize(qint64 size);

    virtual void setFlag(bool on, int flag);
    virtual bool flag(int flag) const;

    // The check state of the record (flag 1) as a check box shows it.
    Qt::CheckState checkState() const;
    Qt::CheckState filterCheckState() const;
    void setFilterCheckState(bool checked);

    // Whether the record holds `text` (case-insensitive); the search filter
    // of PRData asks this. By default every column's text is looked at.
    virtual bool matchesText(const QString &text) const;

    // The data the record belongs to, null before it is added.
    PRData *ownerData() const { return m_owner; }

private:
    friend class PRData;
    QVector<QString> m_values;
    QVector<QVariant> m_sortValues;
    qint64 m_size = 0;
    PRData *m_owner = nullptr;
    quint8 m_flags = 0;
    bool m_recover = false; // recovery mark, kept by PRData
};
