// The backup page's list of backups: finding them, the table, deleting,
// opening a backup's place and choosing one by hand.
#include "backup/DelegateBackup.h"
#include "backup/FrmBackupAndRestore.h"
#include "platform/gendra/AppOptions.h"
#include "platform/gendra/Utils.h"
#include "platform/pellith/Log.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvSettings.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui_frmBackupAndRestore.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QFileInfo>
#include <QMenu>
#include <QUrl>

namespace {
const char *kLog = "frmbackupandrestore";

// Texts of a backup.info are outside input: a tool tip shows them as they
// are, never as rich text.
QString plainToolTip(const QString &text)
{
    // Qt guesses whether a tool tip is rich text. The wrapper settles the guess and the escaping
    // makes any markup visible as typed. Empty text stays empty, so such a cell gets no tool tip.
    return text.isEmpty() ? QString() : QStringLiteral("<span>%1</span>").arg(text.toHtmlEscaped());
}

QTableWidgetItem *centred(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setToolTip(plainToolTip(text));
    return item;
}
} // namespace

QList<BackupListEntry> FrmBackupAndRestore::loadBackupList() const
{
    // With an output root of D:/Out and a product name of Demo, the fallback is
    // D:/Out/Demo/Backup.
    const QString fallback
        = QStringLiteral("%1/%2/Backup")
              .arg(YvSettings::defaultOutputRootDir(), UICommonUtils::instance()->productNativeName());
    return BackupList::loadBackupList(fallback);
}

BackupListEntry FrmBackupAndRestore::readBackupInfo(const QString &folder, const QString &backupInfoPath)
{
    return BackupList::readBackupInfo(folder, backupInfoPath);
}

bool FrmBackupAndRestore::isBackupEncrypted(const QString &folder) { return BackupList::isBackupEncrypted(folder); }

QSet<int> FrmBackupAndRestore::readBackupTypes(const QString &folder, const QString &password)
{
    return BackupList::readBackupTypes(folder, password);
}

void FrmBackupAndRestore::fillBackupTable(const QString &folderToSelect)
{
    // Entries and rows are rebuilt together, because each row stores an index into m_entries.
    // Replacing the one without the other would make delete and open act on the wrong backup.
    m_entries = loadBackupList();
    QTableWidget *table = ui->tableBackupList;
    table->clearContents();
    // With sorting on, setting a cell could move its row at once, and the entry's remaining cells
    // would land in another row.
    table->setSortingEnabled(false);
    table->setRowCount(m_entries.size());
    const QString selectNative = QDir::toNativeSeparators(folderToSelect);
    for (int row = 0; row < m_entries.size(); ++row) {
        const BackupListEntry &e = m_entries.at(row);
        const QString name = QFileInfo(e.folder).fileName();
        auto *first = new QTableWidgetItem(QIcon(QPixmap(e.encrypted ? m_lockIconPath : m_unlockIconPath)), name);
        // The index travels with the row through sorting: entry 2 shown in row 0 still gives 2.
        // Code that needs the entry must read this value and not use the row number.
        first->setData(Qt::UserRole, row);
        first->setToolTip(plainToolTip(name));
        table->setItem(row, 0, first);
        table->setItem(row, 1, centred(e.model));
        table->setItem(row, 2, centred(e.creationTime));
        table->setItem(row, 3, centred(e.serialNumber));
        const QString sizeText = Utils::size2string(qint64(e.size), 'f', 2);
        // The cell's own text stays empty; the readable size and the exact byte count are stored
        // as data. Only the count can be compared by size, since as text 9.00 MB comes after 10.00
        // GB.
        auto *size = new TableBackupListItem(QString());
        size->setData(Qt::UserRole, sizeText);
        size->setData(Qt::UserRole + 1, QVariant::fromValue<quint64>(e.size));
        size->setToolTip(sizeText);
        table->setItem(row, 4, size);
        // Selecting before the sort is enough, as Qt keeps the selection on the same items when
        // rows move.
        if (!folderToSelect.isEmpty() && e.folder == selectNative)
            table->selectRow(row);
    }
    table->setSortingEnabled(true);
    // Column 2 holds plain text, so newest first depends on creation times being written in a form
    // that sorts as text, such as year first.
    table->sortItems(2, Qt::DescendingOrder);
    fitBackupColumns();
}

void FrmBackupAndRestore::fitBackupColumns()
{
    QTableWidget *table = ui->tableBackupList;
    QHeaderView *header = table->horizontalHeader();
    // The view's own measure of a column's cells (public on the base view).
    const QAbstractItemView *view = table;
    // A column needs the wider of its cells and its header, so neither is cut off.
    auto needs
        = [view, header](int column) { return qMax(view->sizeHintForColumn(column), header->sectionSizeHint(column)); };
    // What the last column may give up and still show its sizes.
    int room = table->viewport()->width() - qMax(header->minimumSectionSize(), needs(4));
    for (int column = 0; column < 4; ++column)
        room -= m_columnWidths[column];
    for (int column = 0; column < 4; ++column) {
        // Columns are served from left to right: with a room of 100, one that lacks 70 gets it all
        // and the next, lacking 50, gets 30. The inner qMax keeps the upper bound from falling
        // below the lower one when the room is negative.
        const int grow = qBound(0, needs(column) - m_columnWidths[column], qMax(0, room));
        room -= grow;
        // Widths are worked out from m_columnWidths and not from the present size, so repeated
        // calls do not add up.
        if (header->sectionSize(column) != m_columnWidths[column] + grow)
            table->setColumnWidth(column, m_columnWidths[column] + grow);
    }
}

void FrmBackupAndRestore::onTableWidgetBtnDeleteClicked(const QModelIndex &index)
{
    Log(kLog, 1, "table widget delete clicked");
    QTableWidget *table = ui->tableBackupList;
    if (table->selectedItems().isEmpty())
        return;
    if (YvMessageBox::question(window(), UICommonUtils::instance()->productName(),
                               tr("Are you sure to delete this backup file from your computer?"),
                               QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No,
                               QDialogButtonBox::Cancel, false)
        != QDialogButtonBox::Yes)
        return;
    Log(kLog, 1, "choose to delete current row");
    // The selected row's own entry and folder (two backups may share a
    // creation time); the click's cell is in that row.
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // The selection is read again after the question, because the table may have changed while the
    // box was open. The clicked index serves only when nothing is selected any more.
    const int row = selected.isEmpty() ? index.row() : selected.first()->row();
    QTableWidgetItem *first = table->item(row, 0);
    const int entry = first ? first->data(Qt::UserRole).toInt() : -1;
    if (!first || entry < 0 || entry >= m_entries.size())
        return;
    const QString folder = m_entries.at(entry).folder;
    // QDir::rmdir removes only an empty folder, so the contents have to go first.
    Utils::clearDir(folder);
    QDir().rmdir(folder);
    // m_entries keeps the deleted entry on purpose of the stored indexes: shortening it would
    // shift those of the rows that remain.
    table->removeRow(row);
    if (table->rowCount() == 0)
        showPageBackupList(QString());
}

void FrmBackupAndRestore::slCustomContextMenuRequested(const QPoint &)
{
    if (!ui->tableBackupList->selectedItems().isEmpty())
        m_contextMenu->exec(QCursor::pos());
}

void FrmBackupAndRestore::slDeleteSelectedFile() { onTableWidgetBtnDeleteClicked(ui->tableBackupList->currentIndex()); }

void FrmBackupAndRestore::slOpenSelectedFile()
{
    QTableWidget *table = ui->tableBackupList;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    if (selected.isEmpty())
        return;
    // The row's own entry (two backups of one second share a creation time).
    QTableWidgetItem *first = table->item(selected.first()->row(), 0);
    const int entry = first ? first->data(Qt::UserRole).toInt() : -1;
    if (entry < 0 || entry >= m_entries.size())
        return;
    // Opens the folder that holds the backup, not the backup itself: for D:/Out/Backup/One that is
    // D:/Out/Backup.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(m_entries.at(entry).folder).absolutePath()));
}

void FrmBackupAndRestore::onBtnSelectManuallyClicked()
{
    const QString chosen
        = FileChooser::existingDirectory(this, tr("Select a backup file"), AppOptions::defaultBackupFolder(QString()));
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(chosen);
    const QString info = folder + QStringLiteral("/backup.info");
    // A folder counts as a backup only if backup.info is a file and its contents also read as a
    // backup. Nothing is stored before both tests pass.
    if (!QFileInfo(info).isFile() || !readBackupInfo(folder, info).isBackup()) {
        YvMessageBox::warning(this, UICommonUtils::instance()->productName(),
                              tr("The backup is invalid. Please select another one."), QDialogButtonBox::Ok);
        return;
    }
    const QString parent = QDir::toNativeSeparators(QFileInfo(folder).path());
    // The setting holds the folder around the backups, so choosing D:/Sets/One stores D:/Sets. It
    // is written before the list is shown again with the chosen backup to select, and only if it
    // differs from the present one.
    if (parent != AppOptions::defaultBackupFolder(QString()))
        AppOptions::setBackupFolder(parent);
    showPageBackupList(folder);
}
