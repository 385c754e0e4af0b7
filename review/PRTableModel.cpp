/*
 * Presents the current list of a PRData as a table without copying its records: data() and
 * setData() look up the item behind a row at each call. The data pointer is borrowed, and
 * setPRData() resets the views when it changes. The row count is cached against the data's change
 * number. Shown text and the fallback sort keys both come from shownText(), so sorting follows
 * what the user sees.
 */
#include "review/PRTableModel.h"
#include "review/ReviewRoles.h"

#include "gendra/Utils.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRData.h"

#include <QColor>
#include <QIcon>

PRTableModel::PRTableModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_deletedIcon(new QIcon(Utils::getDataExportPictureDir() + QStringLiteral("/deleted.png")))
{
}

PRTableModel::~PRTableModel() { delete m_deletedIcon; }

void PRTableModel::setPRData(PRData *data)
{
    beginResetModel();
    m_prData = data;
    // Forces a new count. Comparing pointers would not be enough if new data came to lie at the
    // old address with an equal change number.
    m_countedOf = nullptr;
    endResetModel();
}

void PRTableModel::refreshAll()
{
    const int rows = rowCount();
    if (rows <= 0)
        return;
    // The empty role list tells views that any role may have changed. An empty table has returned
    // above, as it has no last row to name.
    emit dataChanged(index(0, 0), index(rows - 1, 0), {});
}

int PRTableModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_prData)
        return 0;
    // Asked for every index a sort compares: counted again only when the
    // data's list may have changed (the change number is read first, so a
    // change while counting is counted next time).
    const quint32 changes = m_prData->listChanges();
    if (m_countedOf != m_prData || m_countedAt != changes) {
        m_rows = m_prData->countCur(PRData::CountListed);
        m_countedOf = m_prData;
        m_countedAt = changes;
    }
    return m_rows;
}

int PRTableModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_prData)
        return 0;
    return m_prData->columnCount();
}

QString PRTableModel::shownText(const PRAbstractItem *item, int column)
{
    // Line breaks become spaces so that a record stays on one line: "a\nb" is shown as "a b".
    return Utils::normalizeStringForSurrogate(item->value(column).replace(QLatin1Char('\n'), QLatin1Char(' ')));
}

void PRTableModel::sortInputs(int column,
                              const std::function<void(int row, const QVariant &value, bool deleted)> &take) const
{
    if (!m_prData || column < 0)
        return;
    m_prData->forEachCur([&](int row, const PRAbstractItem *item) {
        const QVariant v = item->sortValue(column);
        // An item without a sort value is sorted by its shown text in lower case, so "Bob" and
        // "bob" get equal keys.
        take(row, v.isValid() ? v : QVariant(shownText(item, column).toLower()),
             item->flag(PRAbstractItem::FlagDeleted));
    });
}

QVariant PRTableModel::data(const QModelIndex &index, int role) const
{
    if (index.row() < 0 || index.column() < 0 || !index.model() || !m_prData)
        return QVariant();
    const PRAbstractItem *item = m_prData->itemCur(index.row(), true);
    if (!item)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole: return shownText(item, column);
    // Unlike the display text, the edit text keeps its line breaks.
    case Qt::EditRole: return Utils::normalizeStringForSurrogate(item->value(column));
    case Qt::DecorationRole:
        if (column == 0 && item->flag(PRAbstractItem::FlagDeleted))
            return *m_deletedIcon;
        return QVariant();
    case Qt::ForegroundRole:
        if (item->flag(PRAbstractItem::FlagDeleted))
            return QColor(Qt::red);
        return QVariant();
    case Qt::CheckStateRole:
        if (column == 0)
            return item->flag(PRAbstractItem::FlagChecked) ? int(Qt::Checked) : int(Qt::Unchecked);
        return QVariant();
    case SortValueRole: return item->sortValue(column);
    case DeletedRole: return item->flag(PRAbstractItem::FlagDeleted);
    default: return QVariant();
    }
}

bool PRTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !m_prData)
        return false;
    if (role != Qt::CheckStateRole)
        return false;
    // While checking is switched off the call reports success, but no flag is changed and no
    // signal is sent.
    if (!m_checkable)
        return true;
    PRAbstractItem *item = m_prData->itemCur(index.row(), true);
    if (!item)
        return false;
    // Qt::Unchecked is 0 and turns into false; Qt::Checked is 2 and turns into true.
    item->setFlag(value.toBool(), PRAbstractItem::FlagChecked);
    emit dataChanged(index, index);
    return true;
}

QVariant PRTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Other requests, such as the row numbers of the vertical header, go to the base class.
    // Without data they all do.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_prData && section >= 0 && section < columnCount())
        return m_prData->columnName(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags PRTableModel::flags(const QModelIndex &index) const
{
    // The root (an invalid index) has no flags, as item views expect.
    if (!index.isValid())
        return Qt::NoItemFlags;
    // The check box belongs to column 0 alone, matching the column for which data() returns a
    // check state.
    if (index.column() == 0)
        return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}
