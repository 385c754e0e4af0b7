// The review page's check states, kept in step between the records, the
// table header's box, the data-type rows of the tree and its root, and the
// records' context menu.
#include "review/frmRecoverReview.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ReviewRoles.h"
#include "ui_frmRecoverReview.h"

#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui/UICommonUtils.h"

#include <QCursor>
#include <QListWidgetItem>
#include <QMenu>
#include <QTreeWidgetItem>

namespace {

// The record's address is kept as the tile's item id. The result is null when the id is zero, so
// callers test it before use.
PRAbstractItem *tileRecord(QListWidgetItem *tile)
{
    return reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(tile));
}

// Sets a flag for the length of a scope and gives its old value back.
class Guard
{
public:
    // Restoring the old value rather than false keeps nested scopes correct: when the flag is
    // already true, an inner guard puts back true and the outer update stays protected until its
    // own scope ends.
    explicit Guard(bool &flag)
        : m_flag(flag)
        , m_old(flag)
    {
        m_flag = true;
    }
    ~Guard() { m_flag = m_old; }

private:
    // Held by reference, so the flag must outlive the guard.
    bool &m_flag;
    bool m_old;
};

} // namespace

// Derives the boxes from the current records, never the other way round. Callers hold
// updatingChecks, because each tree box set here fires onLeftItemChanged, which would otherwise
// take it for a user's click and write to the records.
void frmRecoverReview::updateCheckStates()
{
    if (!currentData)
        return;
    if (currentTreeItem)
        currentTreeItem->setCheckState(0, currentData->allCheckStateConsiderFiltered());
    headerView->setCheckState(currentData->allFilteredCheckStateCur());
    // During a cascade from the root, the root keeps the state the user chose; recomputing it when
    // only some rows have followed would show it as partial.
    if (!rootCascade && rootItem())
        rootItem()->setCheckState(0, rootCheckState());
}

// Combines the enabled type rows into one state. One partial row settles the result at once;
// otherwise checked and unchecked rows together give partial. With no enabled type row the result
// is Unchecked.
Qt::CheckState frmRecoverReview::rootCheckState() const
{
    QTreeWidgetItem *root = rootItem();
    if (!root)
        return Qt::Unchecked;
    bool anyChecked = false;
    bool anyUnchecked = false;
    bool anyRow = false;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *row = root->child(i);
        const int t = row->data(0, Qt::UserRole).toInt();
        if (t < 0 || !(row->flags() & Qt::ItemIsEnabled))
            continue;
        anyRow = true;
        const Qt::CheckState state = row->checkState(0);
        if (state == Qt::PartiallyChecked)
            return Qt::PartiallyChecked;
        // A type without records must not spoil the agreement of the others: a checked row with 5
        // records beside an unchecked row with 0 still gives Checked.
        PRData *data = backup->getPRData(t);
        if (data && data->allCount(0) == 0)
            continue; // agrees with either side
        if (state == Qt::Checked)
            anyChecked = true;
        else
            anyUnchecked = true;
    }
    if (!anyRow)
        return Qt::Unchecked;
    if (anyChecked && anyUnchecked)
        return Qt::PartiallyChecked;
    if (anyUnchecked)
        return Qt::Unchecked;
    return Qt::Checked;
}

void frmRecoverReview::onTableItemChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Check boxes sit in column 0, so a change that starts in another column cannot alter the
    // totals. Changes made while updatingChecks is set are left to the code that set it.
    if (updatingChecks || !topLeft.isValid() || !bottomRight.isValid() || topLeft.column() != 0)
        return;
    {
        Guard guard(updatingChecks);
        updateCheckStates();
    }
    updateStatusText();
}

void frmRecoverReview::onListItemChanged()
{
    if (updatingChecks)
        return;
    {
        Guard guard(updatingChecks);
        updateCheckStates();
    }
    updateStatusText();
}

// Writes the tiles' boxes only. The records are set separately through currentData, and callers do
// that first, since the totals are computed from the records.
void frmRecoverReview::setAllTileChecks(Qt::CheckState state)
{
    for (int i = 0; i < ui->lstData->count(); ++i)
        ui->lstData->item(i)->setCheckState(state);
}

void frmRecoverReview::onCheckAllChanged(int state)
{
    // Everything stays checked while records arrive, so a click on the box is undone.
    if (isLoading()) {
        headerView->setCheckState(Qt::Checked);
        return;
    }
    if (updatingChecks || !currentData)
        return;
    // Partial is a computed state and not an order that could be applied to records, so the box
    // moves on to Checked and this call changes no record.
    if (state == Qt::PartiallyChecked) {
        headerView->setCheckState(Qt::Checked);
        return;
    }
    {
        Guard guard(updatingChecks);
        // The box stands for the listed records: with a search or a filter
        // on, the records out of sight keep their checks.
        if (currentData->filterODDCur() || !currentData->filterTextCur().isEmpty())
            currentData->setCheckAllFilterCur(state == Qt::Checked);
        else
            currentData->setCheckAll(state == Qt::Checked);
        // Tiles hold a check state of their own and are rewritten one by one; the table is
        // refreshed through its model.
        if (PRBackup::isDataDisplayIcon(currentType))
            setAllTileChecks(Qt::CheckState(state));
        else
            tableModel->refreshAll();
        updateCheckStates();
    }
    updateStatusText();
}

// Handles three kinds of row: the root passes its state to the type rows, a group row has no
// records to change, and a type row writes its state to its records. Setting a box in here fires
// this slot again, so updatingChecks and rootCascade decide how far such a nested call goes.
void frmRecoverReview::onLeftItemChanged(QTreeWidgetItem *item, int)
{
    if (!item)
        return;
    const int marker = item->data(0, Qt::UserRole).toInt();
    if (isLoading()) {
        // Checks cannot change while records arrive.
        if (marker == TreeGroupMarker || !(item->flags() & Qt::ItemIsEnabled))
            return;
        if (item->checkState(0) != Qt::Checked && !updatingChecks) {
            Guard guard(updatingChecks);
            item->setCheckState(0, Qt::Checked);
        }
        return;
    }
    if (marker == TreeRootMarker) {
        if (updatingChecks)
            return;
        // Setting Checked re-enters this slot, and that nested call does the cascade; this one has
        // nothing left to do.
        if (item->checkState(0) == Qt::PartiallyChecked) {
            item->setCheckState(0, Qt::Checked);
            return;
        }
        const Qt::CheckState state = item->checkState(0);
        // updatingChecks stays clear on purpose: each row's change must re-enter this slot and
        // reach the type branch below, which is what writes the records. rootCascade only stops
        // those nested calls from recomputing the root.
        rootCascade = true;
        for (int i = 0; i < item->childCount(); ++i) {
            QTreeWidgetItem *row = item->child(i);
            if (row->data(0, Qt::UserRole).toInt() >= 0 && (row->flags() & Qt::ItemIsEnabled))
                row->setCheckState(0, state);
        }
        rootCascade = false;
        updateStatusText();
        return;
    }
    if (marker == TreeGroupMarker) {
        updateStatusText();
        return;
    }
    if (item->checkState(0) == Qt::PartiallyChecked || updatingChecks)
        return;
    {
        Guard guard(updatingChecks);
        // The row stands for the whole type, so the filters are cleared before its records are
        // set. Unchecking puts them back, while checking leaves them cleared: a search for "ann"
        // survives an uncheck of the row but is gone after a check.
        PRData *data = backup->getPRData(marker);
        if (data) {
            const bool onlyDeleted = data->filterODDCur();
            const QString text = data->filterTextCur();
            data->setFilterODDCur(false);
            data->setFilterTextCur(QString());
            const bool unchecked = item->checkState(0) == Qt::Unchecked;
            data->setCheckAll(!unchecked);
            if (unchecked) {
                data->setFilterODDCur(onlyDeleted);
                data->setFilterTextCur(text);
            }
        }
        // Done under the guard, so boxes changed by the refresh are not taken for user edits.
        if (marker == currentType)
            refreshDataView();
        // The guard matters here. Unchecking one of three checked rows makes the root partial;
        // unguarded, the root branch would turn that into Checked and cascade it, checking the row
        // again.
        if (!rootCascade && rootItem())
            rootItem()->setCheckState(0, rootCheckState());
    }
    updateStatusText();
}

void frmRecoverReview::onCMCheckAll()
{
    if (!currentData)
        return;
    headerView->setCheckState(Qt::Checked);
    // Covers the listed records only; those hidden by a search or filter keep their checks. The
    // records are set before the signal goes out, so a listener that recomputes the totals sees
    // the new values.
    currentData->setCheckAllFilterCur(true);
    setAllTileChecks(Qt::Checked);
    emit iconDelegate->sgItemChanged();
}

void frmRecoverReview::onCMUncheckAll()
{
    if (!currentData)
        return;
    headerView->setCheckState(Qt::Unchecked);
    currentData->setCheckAllFilterCur(false);
    emit iconDelegate->sgItemChanged();
    setAllTileChecks(Qt::Unchecked);
    emit iconDelegate->sgItemChanged();
}

void frmRecoverReview::onCMCheckHighlighted() { checkHighlighted(true); }

void frmRecoverReview::onCMUncheckHighlighted() { checkHighlighted(false); }

// Applies one state to the selection. Tiles need both their own box and the record's flag set,
// because the totals read the records, and then an explicit update of the other boxes.
void frmRecoverReview::checkHighlighted(bool checked)
{
    if (!currentData)
        return;
    if (PRBackup::isDataDisplayIcon(currentType)) {
        for (QListWidgetItem *tile : ui->lstData->selectedItems()) {
            tile->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            if (PRAbstractItem *record = tileRecord(tile))
                record->setFlag(checked, PRAbstractItem::FlagChecked);
        }
        if (!updatingChecks) {
            Guard guard(updatingChecks);
            updateCheckStates();
        }
    } else {
        // The selected indexes belong to the sorted view, so the write goes through sortModel; row
        // numbers in tableModel can differ.
        for (const QModelIndex &row : ui->tblData->selectionModel()->selectedRows(0))
            sortModel->setData(row, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
    updateStatusText();
}

void frmRecoverReview::onRecordContextMenu(const QPoint &)
{
    if (isLoading() || currentType == TreeRootMarker || !currentData)
        return;
    const bool recoverAllowed = ui->btnRecover->isEnabled();
    // The previous menu is freed on the next opening and not when it closes, so lastContextMenu
    // can still return it. The form's actions survive this, since a menu does not own actions that
    // are merely added to it.
    delete contextMenu;
    contextMenu = nullptr;

    ui->actionRecoverChecked->setEnabled(recoverAllowed
                                         && currentData->countCur(PRData::CountListed | PRData::CountChecked) != 0);
    // Both flags start true and stay true for an empty selection, so any is needed beside them.
    // With one checked and one unchecked record both become false and both actions are enabled;
    // with two checked records only unchecking is offered.
    bool allChecked = true;
    bool allUnchecked = true;
    bool any = false;
    if (PRBackup::isDataDisplayIcon(currentType)) {
        for (QListWidgetItem *tile : ui->lstData->selectedItems()) {
            PRAbstractItem *record = tileRecord(tile);
            if (!record)
                continue;
            any = true;
            const Qt::CheckState state = record->checkState();
            allChecked = allChecked && state == Qt::Checked;
            allUnchecked = allUnchecked && state == Qt::Unchecked;
        }
    } else {
        for (const QModelIndex &row : ui->tblData->selectionModel()->selectedRows(0)) {
            any = true;
            const int state = row.data(Qt::CheckStateRole).toInt();
            allChecked = allChecked && state == Qt::Checked;
            allUnchecked = allUnchecked && state == Qt::Unchecked;
        }
    }
    ui->actionRecoverHighlighted->setEnabled(recoverAllowed && any);
    ui->actionCheckHighlighted->setEnabled(any && !allChecked);
    ui->actionUncheckHighlighted->setEnabled(any && !allUnchecked);
    // A partial state differs from both ends, so it enables both actions.
    const Qt::CheckState listed = currentData->allFilteredCheckStateCur();
    ui->actionCheckAll->setEnabled(listed != Qt::Checked);
    ui->actionUncheckAll->setEnabled(listed != Qt::Unchecked);

    contextMenu = new QMenu(this);
    if (mode == ReviewMode::Backup) {
        QMenu *checkedMenu = contextMenu->addMenu(tr("Restore Checked"));
        checkedMenu->addAction(tr("Restore to Device"), this, SLOT(onRestoreCheckedToDevice()));
        checkedMenu->addAction(tr("Restore to PC"), this, SLOT(onRestoreCheckedToPC()));
        QMenu *highlightedMenu = contextMenu->addMenu(tr("Restore Highlighted"));
        highlightedMenu->addAction(tr("Restore to Device"), this, SLOT(onRestoreHightedToDevice()));
        highlightedMenu->addAction(tr("Restore to PC"), this, SLOT(onRestoreHightedToPC()));
    } else {
        contextMenu->addAction(ui->actionRecoverChecked);
        contextMenu->addAction(ui->actionRecoverHighlighted);
    }
    contextMenu->addSeparator();
    contextMenu->addAction(ui->actionCheckHighlighted);
    contextMenu->addAction(ui->actionUncheckHighlighted);
    contextMenu->addSeparator();
    contextMenu->addAction(ui->actionCheckAll);
    contextMenu->addAction(ui->actionUncheckAll);
    if (m_menuRunner)
        m_menuRunner(contextMenu);
    else
        contextMenu->exec(QCursor::pos());
}
