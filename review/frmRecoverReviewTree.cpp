// The review page's category tree and the data type it shows.
#include "review/frmRecoverReview.h"
#include "review/FrmOverwritePrompt.h"
#include "review/ReviewRoles.h"
#include "ui_frmRecoverReview.h"

#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "tessaron/YvResourceMgr.h"

#include <QDir>
#include <QTreeWidgetItem>

namespace {

// Column 0 holds either a data type number or a root or group marker. A null item counts as a
// group.
int markerOf(const QTreeWidgetItem *item) { return item ? item->data(0, Qt::UserRole).toInt() : TreeGroupMarker; }

} // namespace

QFont frmRecoverReview::treeGroupFont() const
{
    // A configured size wins; with 0, headings are one point larger than the tree's own font, such
    // as 10 for 9.
    QFont font = ui->treeList->font();
    if (m_treeGrouTextFontSize != 0)
        font.setPointSize(m_treeGrouTextFontSize);
    else
        font.setPointSize(font.pointSize() + 1);
    return font;
}

QPixmap frmRecoverReview::nodeIcon(const QString &name) const
{
    // A pattern without a place for the name gives a null pixmap, and callers then leave out the
    // icon.
    if (!m_treeNodeIcon.contains(QLatin1String("%1")))
        return QPixmap();
    return QPixmap(m_treeNodeIcon.arg(name));
}

QTreeWidgetItem *frmRecoverReview::rootItem() const { return ui->treeList->topLevelItem(0); }

// Rebuilds the tree from nothing: a checked root, two headings and one row per data type. The
// selection and change signals are disconnected during the work so that their slots never see a
// half-built tree, and updateTreeTexts then fills in labels and states.
void frmRecoverReview::buildTree()
{
    disconnect(ui->treeList, SIGNAL(itemSelectionChanged()), this, SLOT(onLeftChanged()));
    disconnect(ui->treeList, SIGNAL(itemChanged(QTreeWidgetItem *, int)), this,
               SLOT(onLeftItemChanged(QTreeWidgetItem *, int)));
    // clear() deletes the items, so the pointer to the current one must not outlive it.
    currentTreeItem = nullptr;
    ui->treeList->clear();
    ui->frmExitRecovery->hide();

    auto *root = new QTreeWidgetItem;
    root->setData(0, Qt::UserRole, int(TreeRootMarker));
    root->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
    root->setCheckState(0, Qt::Checked);
    root->setFont(0, treeGroupFont());
    ui->treeList->addTopLevelItem(root);
    root->setFirstColumnSpanned(true);
    root->setExpanded(true);
    ui->treeList->setItemsExpandable(false);
    ui->treeList->setRootIsDecorated(false);

    // The base size of 15 grows with the zoom: at 1.5 it is 22.5, rounded to 23.
    const int zoomedIcon = qRound(15 * YvResourceMgr::getZoomDPI());
    for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
        // A heading goes in just before Contacts and another just before Photos. They are siblings
        // of the type rows, not their parents, and without flags they cannot be selected or
        // checked.
        if (t == DataType::Contacts || t == DataType::Photos) {
            auto *group = new QTreeWidgetItem;
            group->setData(0, Qt::UserRole, int(TreeGroupMarker));
            group->setFlags(Qt::NoItemFlags);
            group->setText(
                0, PRBackup::dataGroupName(t == DataType::Contacts ? PRBackup::MessagesGroup : PRBackup::MediaGroup));
            group->setFont(0, treeGroupFont());
            root->addChild(group);
            group->setFirstColumnSpanned(true);
        }
        // These types get no row under a backup, so a row's position does not tell its type; the
        // number stored in the row does.
        if (mode == ReviewMode::Backup
            && (t == DataType::MessageAttachments || t == DataType::WhatsApp || t == DataType::WhatsAppAttachments
                || t == DataType::AppPictures))
            continue;
        auto *row = new QTreeWidgetItem;
        row->setData(0, Qt::UserRole, t);
        // Rows start out disabled; updateTreeTexts enables those that have data.
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
        const QPixmap icon = nodeIcon(QString::number(t));
        if (!icon.isNull()) {
            row->setIcon(1,
                         QIcon(icon.scaled(zoomedIcon, zoomedIcon, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
            row->setSizeHint(1, QSize(zoomedIcon, zoomedIcon));
        }
        root->addChild(row);
    }

    connect(ui->treeList, SIGNAL(itemSelectionChanged()), this, SLOT(onLeftChanged()));
    connect(ui->treeList, SIGNAL(itemChanged(QTreeWidgetItem *, int)), this,
            SLOT(onLeftItemChanged(QTreeWidgetItem *, int)));
    updateTreeTexts(false);
}

QString frmRecoverReview::rootText() const
{
    if (mode == ReviewMode::BrokenPhoneScan)
        return (QStringLiteral("samsung ") + brokenKey.section(QLatin1Char('*'), 0, 0)).toUpper();
    // Takes the last part of the folder path. Without a separator, lastIndexOf gives -1 and the
    // whole text is used.
    if (mode == ReviewMode::Backup)
        return backupFolder.mid(backupFolder.lastIndexOf(QDir::separator()) + 1);
    return backup->backupProperty(PRBackup::PropDeviceName);
}

// Refreshes labels, enabled rows and, unless keepChecks is set, the check marks. Passing true
// keeps the user's ticks during a refresh; false checks every row with data and unchecks the rest.
void frmRecoverReview::updateTreeTexts(bool keepChecks)
{
    QTreeWidgetItem *root = rootItem();
    if (!root)
        return;
    // The old value is put back at the end instead of false, so a call made inside another update
    // does not end that update's protection.
    const bool wasUpdating = updatingChecks;
    updatingChecks = true;
    const QString text = rootText();
    root->setText(0, text);
    root->setToolTip(0, Utils::plainToolTip(text));
    const QPixmap rootIcon = nodeIcon(QStringLiteral("iphone"));
    if (!rootIcon.isNull()) {
        const double zoom = YvResourceMgr::getZoomDPI();
        const QSize size(qRound(rootIcon.width() * zoom), qRound(rootIcon.height() * zoom));
        root->setIcon(0, QIcon(rootIcon.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
        root->setSizeHint(0, size);
    }
    // Headings are recognised by position, so this must match buildTree: with the rows a backup
    // leaves out, the second heading moves from index 7 to 4. A change to the types needs a change
    // here too.
    const int secondGroup = mode == ReviewMode::Backup ? 4 : 7;
    QTreeWidgetItem *toSelect = nullptr;
    for (int i = 0; i < root->childCount(); ++i) {
        QTreeWidgetItem *row = root->child(i);
        if (i == 0 || i == secondGroup) {
            row->setText(0, PRBackup::dataGroupName(i == 0 ? PRBackup::MessagesGroup : PRBackup::MediaGroup));
            if (i == 0)
                row->setForeground(0, m_treeListRootColor);
            continue;
        }
        const int t = markerOf(row);
        Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
        // A chosen type with data is enabled. A chosen type without data keeps its own label but
        // stays disabled, and a type not chosen shows a count of 0.
        if (chosenTypes.contains(t)) {
            const QString label = backup->dateDescribleName(t);
            row->setText(2, label);
            row->setToolTip(2, label);
            if (backup->dataCount(t, false) > 0) {
                row->setFlags(flags | Qt::ItemIsEnabled);
                if (!keepChecks)
                    row->setCheckState(0, Qt::Checked);
                // Works once: the first row with data is selected, and later refreshes leave the
                // user's selection alone.
                if (selectFirstType) {
                    selectFirstType = false;
                    toSelect = row;
                }
                continue;
            }
        } else {
            const QString label = PRBackup::dataTypeName(t) + QStringLiteral(" (0)");
            row->setText(2, label);
            row->setToolTip(2, label);
        }
        row->setFlags(flags);
        if (!keepChecks)
            row->setCheckState(0, Qt::Unchecked);
    }
    updatingChecks = wasUpdating;
    // Selecting leads through onLeftChanged to a full refresh of the data view, so it waits until
    // every row is finished and the flag is restored.
    if (toSelect)
        ui->treeList->setCurrentItem(toSelect, 0);
    updateStatusText();
}

void frmRecoverReview::onLeftChanged()
{
    const QList<QTreeWidgetItem *> selected = ui->treeList->selectedItems();
    // Ignores an empty selection and the row already shown, so the view is not rebuilt for
    // nothing.
    if (selected.size() != 1 || selected.first() == currentTreeItem)
        return;
    setCurrentTreeItem(selected.first());
}

void frmRecoverReview::setCurrentTreeItem(QTreeWidgetItem *item)
{
    currentTreeItem = item;
    currentType = markerOf(item);
    if (currentType == TreeRootMarker) {
        // The root has no records of its own; with no current data, the checked and highlighted
        // commands do nothing.
        currentData = nullptr;
        ui->stackedData->setCurrentWidget(ui->pageDeviceInfo);
        return;
    }
    currentData = backup->getPRData(currentType);
    // For a type without a data object the page shown before stays in place.
    if (currentData)
        refreshDataView();
}

// Brings the data page in line with the current type: filter controls first, then the list or an
// empty notice, and last the check marks. Each type keeps its own filter, which is copied into the
// controls here.
void frmRecoverReview::refreshDataView()
{
    if (!currentData)
        return;
    const int t = currentType;
    // Signals are blocked so that copying the stored filter into the controls does not look like a
    // change made by the user.
    ui->checkOnlyDisplayDeleted->blockSignals(true);
    ui->checkOnlyDisplayDeleted->setChecked(currentData->filterODDCur());
    ui->checkOnlyDisplayDeleted->blockSignals(false);
    // Text that already matches is left alone, as setText would move the cursor to the end while
    // the user types.
    if (ui->editSearch->text() != currentData->filterTextCur()) {
        ui->editSearch->blockSignals(true);
        ui->editSearch->setText(currentData->filterTextCur());
        ui->editSearch->blockSignals(false);
        ui->btnSearchClear->setEnabled(!ui->editSearch->text().isEmpty());
    }
    ui->editSearch->show();
    ui->btnSearchClear->show();
    updateFilterInfo();
    const int n = currentData->countCur(PRData::CountListed);

    // Everything optional is hidden first, so nothing from the previous type stays visible if the
    // branches below do not show it.
    ui->frmDetailBg->hide();
    ui->btnDetailShow->show();
    ui->btnDetailHide->hide();
    ui->frmDetailSwitch->hide();
    // Created on first use and then reused; its parent frame deletes it.
    if (!overwritePrompt)
        overwritePrompt = new FrmOverwritePrompt(ui->frmTableData);
    overwritePrompt->hide();

    if (n > 0) {
        if (currentData->allDeletedCount() > 0 && PRBackup::isDataDisplayOverwritePrompt(t)) {
            overwritePrompt->setType(t);
            overwritePrompt->show();
        }
        const bool detail = PRBackup::isDataDisplayDetail(t);
        if (detail) {
            ui->frmDetailSwitch->show();
            // The detail page is chosen before the list is filled, while the pane itself appears
            // only afterwards.
            if (t == DataType::Contacts)
                ui->stackedDetail->setCurrentWidget(ui->pageDetailContact2);
            else if (t == DataType::Messages)
                ui->stackedDetail->setCurrentWidget(ui->pageDetailMessage);
            else if (t == DataType::WhatsApp)
                ui->stackedDetail->setCurrentWidget(ui->pageDetailWhatsApp);
        }
        if (PRBackup::isDataDisplayIcon(t))
            fillIconList();
        else
            fillTable();
        if (detail) {
            ui->frmDetailBg->show();
            ui->btnDetailShow->hide();
            ui->btnDetailHide->show();
        }
    } else {
        // With 20 records and none passing the filter, the text asks to reset the filter; with no
        // records at all, it suggests another type.
        ui->lblNoData->setText(currentData->allCount(0) > 0
                                   ? tr("The filtration is empty, please reset the filter conditions.")
                                   : tr("The option is empty, please choose another one."));
        if (ui->stackedDataList->currentWidget() != ui->pageNoData)
            ui->frmTableData->adjustSize();
        ui->stackedDataList->setCurrentWidget(ui->pageNoData);
    }
    ui->stackedData->setCurrentWidget(ui->pageTableData);
    const bool wasUpdating = updatingChecks;
    // Updating the check boxes from code is flagged, as in updateTreeTexts, to tell it apart from
    // clicks.
    updatingChecks = true;
    updateCheckStates();
    updatingChecks = wasUpdating;
}
