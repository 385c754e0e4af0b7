// The review page's data views: the record table, the picture tiles, the
// filters and search, the status lines and the current record's pane.
#include "review/frmRecoverReview.h"
#include "review/CContactFrame.h"
#include "review/PRFileItemDelegate.h"
#include "review/PRTableDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ReviewRoles.h"
#include "review/SmsDetailWdg.h"
#include "review/ThreadLoadData.h"
#include "review/WhatsappDetailWdg.h"
#include "ui_frmRecoverReview.h"

#include "backup/ThreadBackupAndRestore.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "morvit/PRWhatsAppItem.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui/UICommonUtils.h"

#include <QItemSelectionModel>
#include <QListWidgetItem>

namespace {

// Keeps the review page's two record views, the table and the picture tiles, in step with
// currentData, which holds the filters, the sort choice and the selected item. A changed search
// text or deleted filter goes into currentData first; then the view is refreshed and the status
// lines are recounted. The fill methods cut the selection signal while they rebuild, so that a
// half-built view can't overwrite the selected item. Table rows are in proxy order and pass
// through sortModel before they index currentData, while a tile carries its item's address as a
// number, turned back into a pointer here.
PRAbstractItem *itemOfId(qint64 id) { return reinterpret_cast<PRAbstractItem *>(id); }

} // namespace

void frmRecoverReview::fillIconList()
{
    // The thread stops before the cache is released and the tiles are deleted, and starts again
    // only once the new tiles are complete.
    stopThumbnailThread();
    // Clearing a list with a selected tile would report an empty selection, and the slot would
    // then store null as the selected item that is read back below.
    disconnect(ui->lstData, SIGNAL(itemSelectionChanged()), this, SLOT(onListIconSelectedChanged()));
    iconDelegate->thumbnailCache().release();
    ui->lstData->clear();
    ui->lstData->setMovement(QListView::Static);
    iconDelegate->setData(currentData, backup);
    UICommonUtils *utils = UICommonUtils::instance();
    PRAbstractItem *selected = currentData->selectedItem();
    QListWidgetItem *selectedTile = nullptr;
    const int n = currentData->countCur(PRData::CountListed);
    for (int i = 0; i < n; ++i) {
        // Items that aren't files get no tile, so a tile's row can be lower than i. The stored id,
        // not the row, leads back to the item.
        auto *file = dynamic_cast<PRFileItem *>(currentData->itemCur(i, true));
        if (!file)
            continue;
        auto *tile = new QListWidgetItem(file->value(0));
        // The cast to PRAbstractItem comes first because itemOfId reads the number back as that
        // type, and a base class address may differ from that of the derived object.
        utils->setItemId(tile, qint64(reinterpret_cast<quintptr>(static_cast<PRAbstractItem *>(file))));
        tile->setData(DeletedRole, file->flag(PRAbstractItem::FlagDeleted));
        // The default goes in before thumbnail() is read for the role; the other way round the
        // tile would keep the address from before it was set.
        file->setThumbnailDefault(defaultFileImage(file));
        tile->setData(ThumbnailRole, qint64(reinterpret_cast<quintptr>(file->thumbnail())));
        tile->setCheckState(file->filterCheckState());
        ui->lstData->addItem(tile);
        if (file == selected)
            selectedTile = tile;
    }
    // The slot is still disconnected, so this only shows the selection that currentData already
    // has. If the selected item is filtered out, no tile is marked.
    if (selectedTile) {
        selectedTile->setSelected(true);
        ui->lstData->scrollToItem(selectedTile);
    }
    connect(ui->lstData, SIGNAL(itemSelectionChanged()), this, SLOT(onListIconSelectedChanged()));
    startThumbnailThread();
    ui->stackedDataList->setCurrentWidget(ui->pageDataList);
}

void frmRecoverReview::fillTable()
{
    QItemSelectionModel *selection = ui->tblData->selectionModel();
    // Swapping the model's data disturbs the selection; with the slot connected, that could
    // replace the selected item before it is looked up below.
    disconnect(selection, SIGNAL(selectionChanged(const QItemSelection &, const QItemSelection &)), this,
               SLOT(onTableSelectedChanged(const QItemSelection &, const QItemSelection &)));
    tableDelegate->resetDeletedTextLeft();
    // Moving the sort indicator can signal a sort just as a click does. The flag makes
    // onTableSorting ignore it until the data is attached again.
    m_fillingTable = true;
    tableModel->setPRData(nullptr);
    currentData->saveSort(currentData->sortColumn(), currentData->sortOrder());
    headerView->setSortIndicator(currentData->sortColumn(), currentData->sortOrder());
    tableModel->setPRData(currentData);
    if (currentData->sortColumn() != -1)
        headerView->setSortIndicator(currentData->sortColumn(), currentData->sortOrder());
    m_fillingTable = false;
    setColumnWidths();

    int row = 0;
    // The selected item is found in two steps: its row in currentData, then that row's place in
    // the proxy. If either step fails, as for an item that is filtered out, row stays 0 and the
    // top row is shown.
    if (PRAbstractItem *item = currentData->selectedItem()) {
        const int sourceRow = currentData->rowOfCur(item);
        if (sourceRow >= 0) {
            const QModelIndex view = sortModel->mapFromSource(tableModel->index(sourceRow, 0));
            if (view.isValid())
                row = view.row();
        }
    }
    if (sortModel->rowCount() > 0) {
        ui->tblData->selectRow(row);
        ui->tblData->scrollTo(sortModel->index(row, 0));
    }
    connect(selection, SIGNAL(selectionChanged(const QItemSelection &, const QItemSelection &)), this,
            SLOT(onTableSelectedChanged(const QItemSelection &, const QItemSelection &)));
    ui->stackedDataList->setCurrentWidget(ui->pageDataTable);
}

// Gives the columns their share of the surrounding frame's width, in percent by data type. With
// "50,25,20" and a frame of 800 pixels the columns get 400, 200 and 160, and 40 pixels stay free.
void frmRecoverReview::setColumnWidths()
{
    if (columnWidthSpecs.isEmpty()) {
        columnWidthSpecs.insert(DataType::Contacts, QStringLiteral("20,20,20"));
        columnWidthSpecs.insert(DataType::Messages, QStringLiteral("40,20"));
        columnWidthSpecs.insert(DataType::CallLogs, QStringLiteral("20,20,20,16,16"));
        columnWidthSpecs.insert(DataType::WhatsApp, QStringLiteral("20,20,20"));
        columnWidthSpecs.insert(DataType::Documents, QStringLiteral("50,25,20"));
    }
    if (!currentData)
        return;
    const QStringList parts = columnWidthSpecs.value(currentType).split(QLatin1Char(','));
    // A type whose list doesn't have one number per column keeps the widths it has, so a new
    // column needs a new number above.
    if (parts.size() != currentData->columnCount())
        return;
    const int width = ui->frmTableData->width();
    for (int i = 0; i < parts.size(); ++i)
        ui->tblData->setColumnWidth(i, parts.at(i).toInt() * width / 100);
}

// The proxy has sorted already: the data keeps the choice for its next fill
// and its list keeps its order meanwhile, so the rows keep their meaning
// and the click sorts once.
void frmRecoverReview::onTableSorting(int column, Qt::SortOrder order)
{
    // The last test covers the time when currentData has moved on to another type while the table
    // still shows the former one; the click must not be stored with the wrong data.
    if (m_fillingTable || !currentData || tableModel->prData() != currentData)
        return;
    currentData->keepSort(column, order);
    // The reset drops the old selection. Selecting the top row then runs onTableSelectedChanged,
    // which makes the first item of the new order the selected one.
    ui->tblData->reset();
    if (sortModel->rowCount() > 0)
        ui->tblData->selectRow(0);
}

void frmRecoverReview::onTableSelectedChanged(const QItemSelection &, const QItemSelection &)
{
    if (!currentData)
        return;
    // The whole selection is read afresh, as the signal's arguments hold only the difference. It
    // has an index for each selected cell; the first is enough to find the row.
    const QModelIndexList rows = ui->tblData->selectionModel()->selectedIndexes();
    PRAbstractItem *item = nullptr;
    if (!rows.isEmpty()) {
        const QModelIndex source = sortModel->mapToSource(rows.first());
        if (source.isValid())
            item = currentData->itemCur(source.row(), true);
    }
    currentData->setSelectedItem(item);
}

void frmRecoverReview::onListIconSelectedChanged()
{
    if (!currentData)
        return;
    const QList<QListWidgetItem *> tiles = ui->lstData->selectedItems();
    currentData->setSelectedItem(tiles.isEmpty() ? nullptr
                                                 : itemOfId(UICommonUtils::instance()->itemId(tiles.first())));
}

void frmRecoverReview::onDisplayDeletedChanged(int state)
{
    if (!currentData)
        return;
    // Only a full tick switches the filter on; a partly checked state counts as off.
    currentData->setFilterODDCur(state == Qt::Checked);
    refreshDataView();
    updateStatusText();
}

void frmRecoverReview::onSearch(const QString &text)
{
    // Set before the guard, so the clear button follows the text even when there is no data to
    // filter.
    ui->btnSearchClear->setEnabled(!text.isEmpty());
    if (currentType == -1 || !currentData)
        return;
    currentData->setFilterTextCur(text);
    refreshDataView();
    updateStatusText();
}

void frmRecoverReview::onSearchClear()
{
    ui->editSearch->clear();
    ui->btnSearchClear->setEnabled(false);
    if (currentType == -1 || !currentData)
        return;
    currentData->setFilterTextCur(QString());
    refreshDataView();
    updateStatusText();
}

void frmRecoverReview::onDetailShow()
{
    ui->frmDetailBg->show();
    ui->btnDetailHide->show();
    ui->btnDetailShow->hide();
}

void frmRecoverReview::onDetailHide()
{
    ui->frmDetailBg->hide();
    ui->btnDetailHide->hide();
    ui->btnDetailShow->show();
}

void frmRecoverReview::updateFilterInfo()
{
    if (!currentData || loadThread)
        return;
    ui->frmSearch->show();
    // A hidden box keeps its tick, and the test below reads the tick, not the visibility.
    ui->checkOnlyDisplayDeleted->setVisible(mode != ReviewMode::Backup
                                            && currentData->dataType() != DataType::MessageAttachments);
    if (!ui->checkOnlyDisplayDeleted->isChecked() && ui->editSearch->text().isEmpty()) {
        ui->lblSearchResult->hide();
        return;
    }
    ui->lblSearchResult->setText(tr("Files filtered: %1 item(s)").arg(currentData->countCur(PRData::CountListed)));
    ui->lblSearchResult->show();
}

void frmRecoverReview::updateStatusText()
{
    // The sums run over all data types, not just the one on show. While loading, the checked
    // figures aren't asked for but set equal to the totals, so 120 items found so far read as 120
    // selected.
    const bool loading = isLoading();
    qint64 totalSize = 0;
    qint64 checkedSize = 0;
    int totalCount = 0;
    int checkedCount = 0;
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        totalSize += backup->dataSize(t, false);
        totalCount += backup->dataCount(t, false);
        if (!loading) {
            checkedSize += backup->dataSize(t, true);
            checkedCount += backup->dataCount(t, true);
        }
    }
    if (loading) {
        checkedSize = totalSize;
        checkedCount = totalCount;
    }
    const QString totalText = Utils::size2string(totalSize, 'f', 2);
    if (checkedCount > 0) {
        ui->lblInfo_2->show();
        // The size is put in first and fills %1, the count fills %2, although %2 stands first in
        // the text. Translations may reorder the two but must keep the numbers.
        ui->lblInfo->setText(tr("Total: %2 item(s) %1").arg(totalText).arg(totalCount));
        ui->lblInfo_2->setText(
            tr("selected: %2 item(s) %1").arg(Utils::size2string(checkedSize, 'f', 2)).arg(checkedCount));
        return;
    }
    if (!ui->editSearch->text().isEmpty())
        ui->lblInfo->setText(tr("Files Filtered: %2 item(s) (%1)").arg(totalText).arg(totalCount));
    else
        ui->lblInfo->setText(tr("Files Found: %2 item(s) (%1)").arg(totalText).arg(totalCount));
    ui->lblInfo_2->hide();
}

// Follows the current row rather than the selection, and only for types that have a detail pane.
// The row is in proxy order and is mapped back before the item is fetched.
void frmRecoverReview::onCurrentItemChanged(const QModelIndex &current, const QModelIndex &)
{
    if (!current.isValid() || !currentData || !PRBackup::isDataDisplayDetail(currentType))
        return;
    const QModelIndex source = sortModel->mapToSource(current);
    if (!source.isValid())
        return;
    PRAbstractItem *item = currentData->itemCur(source.row(), true);
    if (!item)
        return;
    if (currentType == DataType::Contacts) {
        if (auto *contact = dynamic_cast<PRContactItem *>(item)) {
            ui->frameDetailContact2->clear();
            ui->frameDetailContact2->setContact(contact);
        }
    } else if (currentType == DataType::Messages) {
        if (auto *message = dynamic_cast<PRSMSItem *>(item)) {
            ui->frmDetailMessageContainer->clear();
            ui->frmDetailMessageContainer->setItem(message);
        }
    } else if (currentType == DataType::WhatsApp) {
        auto *chat = dynamic_cast<PRWhatsAppItem *>(item);
        // A chat needs its detail content as well as the right type; without it the pane is
        // neither cleared nor filled.
        if (chat && chat->detailContent()) {
            ui->frmDetailWhatsApp->clear();
            ui->frmDetailWhatsApp->setItem(chat->detailContent());
        }
    }
}
