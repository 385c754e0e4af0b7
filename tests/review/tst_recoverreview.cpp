/*
 * Drives the review page through its widgets against a virtual phone and compares what they show
 * with the records a scan delivered. The usual path is to plug the demo phone, call startScan,
 * wait for the scan to end, act on a tree row, the header box, the table or the tiles, and read
 * the outcome back from scanResult. The current phone lives in the process-wide DeviceManger, so
 * it is set up before and released after each test, and plugDemo has to come before the scan that
 * reads the phone. Dialogs run inside the call that opens them, so their answers are prepared
 * before that call.
 */
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"

#include "app/MainWindow.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "gendra/Utils.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ThreadLoadData.h"
#include "review/frmRecoverReview.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui_frmRecoverReview.h"

#include <QApplication>
#include <QLabel>
#include <QTextDocument>
#include <QDialogButtonBox>
#include <QMenu>
#include <QStackedWidget>
#include <QStorageInfo>
#include <QTimer>
#include <QtTest>

namespace {

// These numbers are the key between the parts of the page: a tree row stores one under
// Qt::UserRole, and dataCount and getPRData take the same number. A QSet has no fixed order, so
// loops over it must not depend on which type comes first.
const QSet<int> kAllTypes{0, 1, 3, 4, 6, 8, 9, 10};

// Finds a row by its stored type number and not by position, because heading rows sit between the
// types and the row count differs between phone and backup. Returns null for an empty tree or an
// unlisted type; treePerMode counts on that for type 4, while callers that use the result directly
// must name a type the tree has.
QTreeWidgetItem *treeRow(frmRecoverReview &page, int type)
{
    QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole).toInt() == type)
            return root->child(i);
    }
    return nullptr;
}

// Changes the tree's current item instead of calling the page, so the page's own reaction to a row
// change is what gets tested. Callers compare the shown view right afterwards, so that reaction
// has to finish before this returns.
void selectType(frmRecoverReview &page, int type) { page.form()->treeList->setCurrentItem(treeRow(page, type), 0); }

// Needs both conditions, the worker gone and the strip hidden, so that checks start only after the
// page has finished its own work at the end of a scan. qWaitFor keeps handling events while it
// polls, which lets queued signals of the worker arrive. Both conditions also hold when no scan
// was started, so a true result does not prove that one ran.
bool waitLoaded(frmRecoverReview &page, int ms = 30000)
{
    return QTest::qWaitFor([&] { return !page.scanWorker() && page.form()->frmTop->isHidden(); }, ms);
}

} // namespace

class TestRecoverReview : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Set by plugDemo and not cleared by cleanup, so it has a meaning only after plugDemo in the
    // same test.
    QString m_folder;

    // The demo phone, plugged in and current; `delayMs` slows its services.
    bool plugDemo(int delayMs = 0)
    {
        // The delay is part of the folder's name: plugDemo(100) copies to "demo100" and plugDemo()
        // to "demo0".
        m_folder = m_phones->copyDemoPhone(QStringLiteral("demo%1").arg(delayMs));
        // The delay goes into the copy's description while the phone is still unplugged, so no
        // read of this phone can start without it.
        if (delayMs > 0)
            VirtualPhoneFixture::changeDescription(m_folder, {{"readDelayMs", delayMs}});
        if (!VirtualPhoneFixture::plug(m_folder))
            return false;
        // A plugged phone is not yet the current one; that takes some turns of the event loop.
        // Waiting here lets a test call startScan at once, and a timeout after 5 s returns false
        // for the caller's QVERIFY.
        return QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000);
    }

private slots:
    // The tests compare whole English sentences from labels and message boxes, so the language
    // must be fixed before the first page is built.
    void initTestCase() { YvResourceMgr::setCurrentLanguage(QStringLiteral("en")); }

    // Qt Test calls this before each test function and again for each data row, so no row inherits
    // a phone from the one before.
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        // The order matters: the manager lets go of its devices first, then objects waiting in
        // deleteLater are destroyed, and the fixture goes last. No event loop is sure to run
        // between tests, so the deferred deletions are delivered by hand; otherwise they could run
        // after the phones are gone.
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // The road a user walks: scan request, loading strip, first type,
    // status lines, search, tiles.
    void scanOfTheDemoPhone()
    {
        // The 100 ms read delay keeps the scan going long enough for the loading strip to be seen
        // before the records are complete.
        QVERIFY(plugDemo(100));
        MainWindow window(nullptr);
        window.resize(1000, 700);
        window.show();
        auto *stack = window.findChild<QStackedWidget *>("stackedWidget");
        auto *page = window.findChild<frmRecoverReview *>();
        QVERIFY(stack && page);
        // Calls the slot by name, so the Q_ARG types must match its signature exactly. A mismatch
        // is not a build error; the slot is then simply not run.
        QMetaObject::invokeMethod(&window, "startReview", Q_ARG(QSet<int>, kAllTypes), Q_ARG(bool, false),
                                  Q_ARG(bool, false), Q_ARG(QString, QString()));
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageRecoverReview"));
        Ui::frmRecoverReview *ui = page->form();
        QTRY_COMPARE(ui->lblTopLoadingProgressText->text(), QStringLiteral("Scanning device, please wait..."));
        QCOMPARE(ui->stackedTop->currentWidget(), ui->pageTopLoading);
        // The prefix accepts 0 to 9 elapsed seconds, so a slow machine does not fail the check as
        // long as the clock has started.
        QTRY_VERIFY(ui->lblTopLoadingProgressTime->text().startsWith(QStringLiteral("Elapsed time: 00:00:0")));
        QVERIFY(!ui->btnRecover->isEnabled());

        QVERIFY(waitLoaded(*page));
        QVERIFY(ui->frmTop->isHidden());
        QCOMPARE(ui->stackedTop->currentWidget(), ui->pageTopRecover);
        QCOMPARE(page->shownType(), 0);
        QCOMPARE(ui->stackedData->currentWidget(), ui->pageTableData);
        QCOMPARE(ui->stackedDataList->currentWidget(), ui->pageDataTable);
        QCOMPARE(ui->stackedDetail->currentWidget(), ui->pageDetailContact2);
        // Only the fixed start of both labels is compared, so the demo phone's contents can grow
        // without changing this test.
        QVERIFY2(ui->lblInfo->text().startsWith(QStringLiteral("Total: ")), qPrintable(ui->lblInfo->text()));
        QVERIFY(ui->lblInfo_2->text().startsWith(QStringLiteral("selected: ")));
        QVERIFY(ui->btnRecover->isEnabled());
        QVERIFY(ui->btnDeepScan->isVisible());
        // Records arrive checked: tree, header and records agree.
        QCOMPARE(page->scanResult()->dataCount(0, true), page->scanResult()->dataCount(0, false));
        QCOMPARE(treeRow(*page, 0)->checkState(0), Qt::Checked);
        QCOMPARE(page->tableHeader()->checkState(), int(Qt::Checked));

        // Keys are sent one by one, so the filter runs for "A", "An", "Ann" and "Anna". The result
        // label is read without waiting, which requires filtering to be done within the key event.
        QTest::keyClicks(ui->editSearch, QStringLiteral("Anna"));
        QCOMPARE(ui->lblSearchResult->text(), QStringLiteral("Files filtered: 1 item(s)"));
        QVERIFY(ui->btnSearchClear->isEnabled());
        QCOMPARE(page->tableSortModel()->rowCount(), 1);
        QTest::mouseClick(ui->btnSearchClear, Qt::LeftButton);
        QVERIFY(ui->editSearch->text().isEmpty());
        QVERIFY(!ui->btnSearchClear->isEnabled());

        selectType(*page, 6);
        QCOMPARE(ui->stackedDataList->currentWidget(), ui->pageDataList);
        // Tiles stand for all records of the type, checked or not, hence the count with false as
        // second argument.
        QCOMPARE(ui->lstData->count(), page->scanResult()->dataCount(6, false));
        selectType(*page, 0);
        QCOMPARE(ui->editSearch->text(), QString());
    }

    void treePerMode_data()
    {
        // rows counts all children of the root, headings included, and secondGroup is the position
        // of the second heading. With 13 and 7, rows 1 to 6 belong to the first heading and rows 8
        // to 12 follow the second; with 9 and 4, they are rows 1 to 3 and 5 to 8.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("secondGroup");
        QTest::addColumn<QString>("rootText");
        // An empty rootText makes the test ask only for some text, because here the name comes
        // from the phone and not from an argument.
        QTest::newRow("phone scan") << 0 << 13 << 7 << QString();
        // The scan is given "abc*x" as the model: the part before the star appears in capitals,
        // the part after it does not appear.
        QTest::newRow("broken phone") << 1 << 13 << 7 << QStringLiteral("SAMSUNG ABC");
        QTest::newRow("backup") << 2 << 9 << 4 << QStringLiteral("Phone_20240501_093000");
    }
    // A backup's name is plain text in the tree's tool tip and the name
    // label, whatever markup it looks like.
    void backupNameAsPlainText()
    {
        // No phone is plugged in, since a backup is opened from its path alone. The last part of
        // that path becomes the displayed name.
        frmRecoverReview page;
        QTemporaryDir dir;
        const QString name = "<b>Bk<br><img src=x>"; // no "/": one folder
        page.startReviewBackup(dir.filePath(name), "Phone", QString(), {0});
        QVERIFY(waitLoaded(page));
        QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
        QCOMPARE(root->text(0), name);
        // Qt guesses from the text whether a tool tip is rich text. So either the text must not
        // look like markup, or its angle brackets must be written as entities.
        QVERIFY(!Qt::mightBeRichText(root->toolTip(0)) || root->toolTip(0).contains("&lt;b&gt;"));
        QLabel *label = page.form()->lblBackupFileName;
        // A label can be told to take its text literally, so its text keeps the raw brackets. A
        // tool tip has no such switch, which is why the one checked below must carry the name in
        // escaped form.
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QVERIFY(label->text().contains("<b>Bk<br>"));
        QVERIFY(label->toolTip().contains("&lt;b&gt;Bk&lt;br&gt;"));
    }

    void treePerMode()
    {
        QFETCH(int, mode);
        QFETCH(int, rows);
        QFETCH(int, secondGroup);
        QFETCH(QString, rootText);
        QVERIFY(plugDemo());
        frmRecoverReview page;
        QTemporaryDir dir;
        if (mode == 2)
            page.startReviewBackup(dir.filePath("Phone_20240501_093000"), "Phone", QString(), {0, 6});
        else
            page.startScan({0, 6}, false, mode == 1, QStringLiteral("abc*x"));
        QVERIFY(waitLoaded(page));
        QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
        QCOMPARE(root->childCount(), rows);
        // -2 in the type role marks a heading; it is no record type, and the loop below skips it
        // as a negative number.
        QCOMPARE(root->child(0)->data(0, Qt::UserRole).toInt(), -2);
        QCOMPARE(root->child(secondGroup)->data(0, Qt::UserRole).toInt(), -2);
        // Without any flags a heading can be neither selected nor checked, so it cannot become the
        // shown type.
        QCOMPARE(root->child(0)->flags(), Qt::NoItemFlags);
        if (!rootText.isEmpty())
            QCOMPARE(root->text(0), rootText);
        else
            QVERIFY(!root->text(0).isEmpty());
        for (int i = 0; i < root->childCount(); ++i) {
            QTreeWidgetItem *row = root->child(i);
            const int t = row->data(0, Qt::UserRole).toInt();
            // Leaves out headings and the two types the scan asked for. What remains was not
            // scanned and must show a zero count, be disabled and stay unchecked, so that checking
            // the root cannot reach it.
            if (t < 0 || t == 0 || t == 6)
                continue;
            QVERIFY(row->text(2).endsWith(QStringLiteral(" (0)")));
            QVERIFY(!(row->flags() & Qt::ItemIsEnabled));
            QCOMPARE(row->checkState(0), Qt::Unchecked);
        }
        if (mode == 2) {
            // The tree of a backup lists fewer types than that of a phone: it has no row for type
            // 4 at all, not just a disabled one.
            QVERIFY(!treeRow(page, 4));
            QVERIFY(!page.form()->btnDeepScan->isVisible());
        } else {
            QCOMPARE(page.shownType(), 0); // the first chosen type with records
            QVERIFY(treeRow(page, 0)->flags() & Qt::ItemIsEnabled);
        }
    }

    // One page goes through all the stages, and each stage starts from the checks, the shown type
    // and the search the previous one left. A stage that is moved or removed changes what the
    // later ones start from.
    void checksPropagate()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan(kAllTypes, false, false, QString());
        QVERIFY(waitLoaded(page));
        PRBackup *result = page.scanResult();
        QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
        QCOMPARE(root->checkState(0), Qt::Checked);

        // A type row unchecked from the tree unchecks its records.
        treeRow(page, 3)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(result->dataCount(3, true), 0);
        // Type 3 is now empty of checks while the other types keep theirs, so the root can be
        // neither checked nor unchecked.
        QCOMPARE(root->checkState(0), Qt::PartiallyChecked);
        // This label is there as long as anything is checked; further down, with every type
        // unchecked, it must be hidden.
        QVERIFY(page.form()->lblInfo_2->isVisible());

        // One record of the shown type: its row, the header and the root follow.
        selectType(page, 1);
        QCOMPARE(page.shownType(), 1);
        PRTableSortModel *proxy = page.tableSortModel();
        // Writing the check role through the proxy takes the same way as a click on the box in the
        // table. A false result would mean that the model refused the change.
        QVERIFY(proxy->setData(proxy->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
        QCOMPARE(treeRow(page, 1)->checkState(0), Qt::PartiallyChecked);
        QCOMPARE(page.tableHeader()->checkState(), int(Qt::PartiallyChecked));

        // The header's box: partly checked becomes checked, then unchecked.
        page.tableHeader()->setCheckState(Qt::Checked);
        // Comparing the checked count with the full count proves that the header changed the
        // records themselves, not only the boxes drawn for them.
        QCOMPARE(result->dataCount(1, true), result->dataCount(1, false));
        QCOMPARE(treeRow(page, 1)->checkState(0), Qt::Checked);
        page.tableHeader()->setCheckState(Qt::Unchecked);
        QCOMPARE(result->dataCount(1, true), 0);
        QCOMPARE(proxy->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));

        // The root reaches every enabled type.
        root->setCheckState(0, Qt::Checked);
        // A type without records passes too, as 0 equals 0, so the loop needs no list of the types
        // the demo phone fills.
        for (int t : kAllTypes)
            QCOMPARE(result->dataCount(t, true), result->dataCount(t, false));
        root->setCheckState(0, Qt::Unchecked);
        for (int t : kAllTypes)
            QCOMPARE(result->dataCount(t, true), 0);
        QVERIFY(!page.form()->lblInfo_2->isVisible());
        QVERIFY(page.form()->lblInfo->text().startsWith(QStringLiteral("Files Found: ")));

        // A type checked from the tree loses its filters and lists everything.
        PRData *messages = result->getPRData(1);
        page.form()->editSearch->setText(QStringLiteral("Anna"));
        // countCur is the number of records that pass the filter and allCount the number without
        // it. The smaller first value proves that the search is on before the tree check is
        // expected to remove it.
        QVERIFY(messages->countCur() < messages->allCount());
        treeRow(page, 1)->setCheckState(0, Qt::Checked);
        QVERIFY(messages->filterTextCur().isEmpty());
        QCOMPARE(messages->countCur(), messages->allCount());
        // All records are checked, not just those the search had left, so the filter must be gone
        // before the checks are set.
        QCOMPARE(messages->checkedCount(), messages->allCount());

        // Unchecked from the tree, it gets its search back.
        page.form()->editSearch->setText(QStringLiteral("Anna"));
        treeRow(page, 1)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(messages->filterTextCur(), QStringLiteral("Anna"));
        QCOMPARE(messages->checkedCount(), 0);
        page.form()->editSearch->clear();

        // With a search on, the header's box acts on the listed records
        // only; the others keep their checks.
        selectType(page, 0);
        PRData *contacts = result->getPRData(0);
        treeRow(page, 0)->setCheckState(0, Qt::Checked);
        page.form()->editSearch->setText(QStringLiteral("Anna"));
        // Taken while the search is on. On the demo phone "Anna" matches 1 contact, so unchecking
        // through the header must leave allCount - 1 checked.
        const int listed = contacts->countCur();
        QVERIFY(listed > 0 && listed < contacts->allCount());
        page.tableHeader()->setCheckState(Qt::Unchecked);
        QCOMPARE(contacts->checkedCount(), contacts->allCount() - listed);
        // The header speaks for the listed rows and the tree row for the whole type. With the only
        // listed contact unchecked, the header is unchecked while the tree row is partly checked.
        QCOMPARE(page.tableHeader()->checkState(), int(Qt::Unchecked));
        QCOMPARE(treeRow(page, 0)->checkState(0), Qt::PartiallyChecked);
        page.tableHeader()->setCheckState(Qt::Checked);
        QCOMPARE(contacts->checkedCount(), contacts->allCount());
        page.form()->editSearch->clear();
        page.tableHeader()->setCheckState(Qt::Unchecked);
        QCOMPARE(contacts->checkedCount(), 0);
    }

    // "Check Highlighted" on tiles ticks their records, not only the boxes.
    void checkHighlightedTiles()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan({6}, false, false, QString());
        QVERIFY(waitLoaded(page));
        selectType(page, 6);
        Ui::frmRecoverReview *ui = page.form();
        PRData *photos = page.scanResult()->getPRData(6);
        QVERIFY(ui->lstData->count() >= 2);
        // Records arrive checked, so they are all unchecked first; the 2 counted later can then
        // come only from the action.
        treeRow(page, 6)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(photos->checkedCount(), 0);
        ui->lstData->clearSelection();
        ui->lstData->item(0)->setSelected(true);
        ui->lstData->item(1)->setSelected(true);
        QMetaObject::invokeMethod(&page, "onCMCheckHighlighted");
        QCOMPARE(photos->checkedCount(), 2);
        QCOMPARE(ui->lstData->item(0)->checkState(), Qt::Checked);
        // Partly checked, because the demo phone has more photos than the two highlighted here.
        QCOMPARE(treeRow(page, 6)->checkState(0), Qt::PartiallyChecked);
        QMetaObject::invokeMethod(&page, "onCMUncheckHighlighted");
        QCOMPARE(photos->checkedCount(), 0);
    }

    void contextMenuEntries()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan(kAllTypes, false, false, QString());
        QVERIFY(waitLoaded(page));
        selectType(page, 3);
        QStringList entries;
        QMap<QString, bool> enabled;
        // The hook is handed the finished menu and notes its entries, so no menu has to be opened
        // and closed. Both containers are emptied on each call, so a check always sees the latest
        // menu only.
        page.setContextMenuRunnerForTest([&](QMenu *menu) {
            entries.clear();
            enabled.clear();
            for (QAction *a : menu->actions()) {
                if (a->isSeparator())
                    continue;
                entries << a->text();
                enabled[a->text()] = a->isEnabled();
            }
        });
        Ui::frmRecoverReview *ui = page.form();
        PRTableSortModel *proxy = page.tableSortModel();
        QVERIFY(proxy->rowCount() >= 2);
        // Of the two rows highlighted next, one is now checked and one is not. Only such a mix
        // lets both "Check Highlighted" and "Uncheck Highlighted" have something to do.
        proxy->setData(proxy->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
        ui->tblData->selectionModel()->clearSelection();
        // Select without Clear adds to the selection, so the second call keeps the first row; Rows
        // extends each index to its whole row.
        ui->tblData->selectionModel()->select(proxy->index(0, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        ui->tblData->selectionModel()->select(proxy->index(1, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QMetaObject::invokeMethod(&page, "onRecordContextMenu", Q_ARG(QPoint, QPoint()));
        QCOMPARE(entries,
                 (QStringList{"Recover Checked", "Recover Highlighted", "Check Highlighted", "Uncheck Highlighted",
                              "Check All", "Uncheck All"}));
        QVERIFY(enabled["Check Highlighted"] && enabled["Uncheck Highlighted"]);
        QVERIFY(enabled["Recover Highlighted"] && enabled["Recover Checked"]);
        QVERIFY(enabled["Check All"] && enabled["Uncheck All"]);

        // Row 1 was the only unchecked record. Checking it leaves nothing to check among the
        // highlighted rows or in the whole type, so both check entries go off.
        QMetaObject::invokeMethod(&page, "onCMCheckHighlighted");
        QMetaObject::invokeMethod(&page, "onRecordContextMenu", Q_ARG(QPoint, QPoint()));
        QVERIFY(!enabled["Check Highlighted"] && enabled["Uncheck Highlighted"]);
        QVERIFY(!enabled["Check All"]);

        ui->tblData->selectionModel()->clearSelection();
        ui->btnRecover->setEnabled(false);
        QMetaObject::invokeMethod(&page, "onRecordContextMenu", Q_ARG(QPoint, QPoint()));
        QVERIFY(!enabled["Check Highlighted"] && !enabled["Uncheck Highlighted"]);
        QVERIFY(!enabled["Recover Highlighted"] && !enabled["Recover Checked"]);
    }

    // After a sort the view rows still lead to the records they show.
    void sortedRowsShowTheirRecords()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan(kAllTypes, false, false, QString());
        QVERIFY(waitLoaded(page));
        selectType(page, 3);
        Ui::frmRecoverReview *ui = page.form();
        PRData *calls = page.scanResult()->getPRData(3);
        PRTableSortModel *proxy = page.tableSortModel();
        // One click sorts once: the proxy ranks the rows, the data only
        // keeps the choice.
        const int rankings = proxy->rankingsDone();
        const int dataSorts = calls->sortsDone();
        // Setting the indicator sends the same signal as a click on the header, without needing
        // the position of a column on the screen.
        ui->tblData->horizontalHeader()->setSortIndicator(0, Qt::DescendingOrder);
        QCOMPARE(calls->sortColumn(), 0);
        QCOMPARE(proxy->rankingsDone() - rankings, 1);
        QCOMPARE(calls->sortsDone(), dataSorts);
        QVERIFY(proxy->rowCount() >= 3);
        // Row 2 is the third row as displayed after the sort, which need not be the third record
        // in the data.
        ui->tblData->selectRow(2);
        const QString shown = proxy->index(2, 0).data().toString();
        QVERIFY(calls->selectedItem());
        // Both sides are column 0 of the selection, once from the record and once from the view.
        // They differ if the view row is used as a record number without being mapped back through
        // the proxy.
        QCOMPARE(calls->selectedItem()->value(0), shown);
        calls->setCheckAll(false);
        proxy->setData(proxy->index(2, 0), Qt::Checked, Qt::CheckStateRole);
        // Starting from none checked, a count of 1 together with the check on the selected record
        // shows that the check went to the displayed record and to no other.
        QCOMPARE(calls->checkedCount(), 1);
        QCOMPARE(calls->selectedItem()->checkState(), Qt::Checked);
        // Coming back selects the same record again.
        selectType(page, 1);
        selectType(page, 3);
        // The row is compared by its text and not by its number, since the number depends on the
        // order in force when the type is shown again.
        const QModelIndexList rows = ui->tblData->selectionModel()->selectedRows();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().data().toString(), shown);
    }

    void loadingPauseStop()
    {
        // With 150 ms per read the scan outlasts the pauses and questions below, so the worker is
        // still there for each of them.
        QVERIFY(plugDemo(150));
        frmRecoverReview page;
        page.startScan(kAllTypes, false, false, QString());
        Ui::frmRecoverReview *ui = page.form();
        QTRY_VERIFY(page.scanWorker() && page.scanWorker()->isRunning());
        QTRY_COMPARE(ui->stackedTop->currentWidget(), ui->pageTopLoading);

        // Checks do not change while records arrive.
        QTRY_VERIFY(treeRow(page, 0) && (treeRow(page, 0)->flags() & Qt::ItemIsEnabled));
        treeRow(page, 0)->setCheckState(0, Qt::Unchecked);
        // The page puts the check back itself, and before setCheckState returns, because the state
        // is compared without waiting.
        QCOMPARE(treeRow(page, 0)->checkState(0), Qt::Checked);

        QTest::mouseClick(ui->btnTopLoadingPause, Qt::LeftButton);
        // The page is never shown in this test, so isVisible would be false for all its children.
        // isVisibleTo tells whether the button would appear if the page were shown.
        QVERIFY(ui->btnTopLoadingResume->isVisibleTo(&page));
        // The elapsed time is counted from this moment. A pause is left out of it by moving the
        // origin later by the length of the pause.
        const QTime origin = page.elapsedOrigin();
        QTest::qWait(1200);
        QTest::mouseClick(ui->btnTopLoadingResume, Qt::LeftButton);
        QVERIFY(page.elapsedOrigin().msecsTo(origin) <= -1100); // paused time does not count
        QCOMPARE(page.scanWorker()->pauseCount(), 0);

        // Stop, then No, after a pause: the pause stays.
        QTest::mouseClick(ui->btnTopLoadingPause, Qt::LeftButton);
        {
            // The answer must exist before the click, since the click does not return until the
            // question is closed. The block ends its life before the next question, which gets its
            // own answer.
            MessageBoxAnswer answer({QDialogButtonBox::No});
            QTest::mouseClick(ui->btnTopLoadingStop, Qt::LeftButton);
            QCOMPARE(answer.answered(), 1);
        }
        // Exactly 1 remains, the user's own pause: answering No must neither lift it nor leave a
        // second one that a single Resume could not undo.
        QCOMPARE(page.scanWorker()->pauseCount(), 1);
        QVERIFY(ui->btnTopLoadingResume->isVisibleTo(&page));
        QTest::mouseClick(ui->btnTopLoadingResume, Qt::LeftButton);

        // Stop, then No, while running: the question's time does not count.
        {
            const QTime before = page.elapsedOrigin();
            std::unique_ptr<MessageBoxAnswer> answer;
            // The answer is created only after 1 s, so the question stays open that long. The
            // timer fires inside the click, while the question's own event loop runs, so the
            // captured locals are still alive.
            QTimer::singleShot(
                1000, [&] { answer = std::make_unique<MessageBoxAnswer>(QVector<int>{QDialogButtonBox::No}); });
            QTest::mouseClick(ui->btnTopLoadingStop, Qt::LeftButton);
            QVERIFY(answer && answer->answered() == 1);
            // About 1000 ms of question time must have moved the origin; 900 leaves 100 ms for
            // timer inaccuracy.
            QVERIFY(before.msecsTo(page.elapsedOrigin()) >= 900);
            QCOMPARE(page.scanWorker()->pauseCount(), 0);
        }

        // Stop, then Yes: the scan ends with what it has.
        {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            QTest::mouseClick(ui->btnTopLoadingStop, Qt::LeftButton);
            QCOMPARE(answer.answered(), 1);
        }
        QVERIFY(waitLoaded(page, 10000));
        // How far the scan got before Stop is not fixed, so only the total over all types is
        // checked, not which type has records.
        int found = 0;
        for (int t : kAllTypes)
            found += page.scanResult()->dataCount(t, false);
        QVERIFY(found > 0);
        QVERIFY(ui->btnRecover->isEnabled());
    }

    void cacheFolder()
    {
        QVERIFY(plugDemo());
        const QString root = AppOptions::tmpRootUnderTmpPath();
        // Starts from an empty root, so the one folder created next is the only name already
        // taken.
        QDir(root).removeRecursively();
        QDir().mkpath(root + "/ aff 0ab"); // taken: drawn again
        // Four bytes make one name, each as hex padded with a space to two places: 10, 255, 0, 171
        // give " a", "ff", " 0", "ab", which is the folder made above. The name is taken, so the
        // next four are drawn and give " 1 2 3 4".
        QList<int> bytes{10, 255, 0, 171, 1, 2, 3, 4};
        frmRecoverReview page;
        page.setCacheNameBytesForTest([&] { return bytes.takeFirst(); });
        page.startScan({0}, false, false, QString());
        QCOMPARE(page.cacheDir(), QDir::toNativeSeparators(root + "/ 1 2 3 4"));
        QVERIFY(QFileInfo(page.cacheDir()).isDir());
        // The folder receives data read from the phone, so neither the group nor other users may
        // read it.
        QCOMPARE(QFile::permissions(page.cacheDir()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
        QVERIFY(waitLoaded(page));
        // A second scan on the same page keeps its folder. The list of bytes is used up by now, so
        // drawing a new name would stop at takeFirst on an empty list.
        page.startScan({0}, false, false, QString());
        QCOMPARE(page.cacheDir(), QDir::toNativeSeparators(root + "/ 1 2 3 4"));
        QVERIFY(waitLoaded(page));
    }

    // A scan that ran out of disk space says so at its end, naming the
    // volume of the cache folder; a scan with room says nothing.
    void diskFullAtTheEnd_data()
    {
        // free only selects the case: 0 reports no free space, 1 is turned into the largest qint32
        // value by the test.
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("box");
        QTest::newRow("full") << qint64(0) << true;
        QTest::newRow("room") << qint64(1) << false;
    }
    void diskFullAtTheEnd()
    {
        QFETCH(qint64, free);
        QFETCH(bool, box);
        // The no-root tip stays away from this scan.
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
        QVERIFY(plugDemo());
        frmRecoverReview page;
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        Utils::setFreeSpaceForTests(free == 0 ? 0 : std::numeric_limits<qint32>::max());
        page.startScan({6}, false, false, QString());
        const bool loaded = waitLoaded(page);
        // A box opened shortly after the end of the scan gets time to appear; without this wait
        // the count of 0 in the "room" row would prove little.
        QTest::qWait(100);
        // The override is process-wide, so it is taken back before the first check that can leave
        // the function; a failure would otherwise pass it on to later tests.
        Utils::setFreeSpaceForTests(-1);
        QVERIFY(loaded);
        if (!box) {
            QCOMPARE(answer.answered(), 0);
            return;
        }
        QTRY_COMPARE(answer.answered(), 1);
        // The placeholder takes the root path of the volume: for a cache folder on "/" the message
        // names the disk as "/:".
        QCOMPARE(answer.texts.first(),
                 QStringLiteral("Opps! \"%1:\" disk has not enough space, which will cause "
                                "scanning uncompleted. Please clean up the disk first.")
                     .arg(QStorageInfo(page.cacheDir()).rootPath()));
    }

    void scanWithoutPhoneStartsNothing()
    {
        frmRecoverReview page;
        DialogAnswer answer({"DlgDisconnect"}, [](QDialog *d) { d->done(0); });
        page.startScan({0}, false, false, QString());
        // Read right after startScan, which therefore has to show the notice and wait for it
        // before it returns.
        QCOMPARE(answer.seen, QStringList{"DlgDisconnect"});
        QVERIFY(!page.scanWorker());
        // The tree is built even though no scan follows, so the page is not left blank behind the
        // notice.
        QVERIFY(page.form()->treeList->topLevelItem(0));
        // No loading strip with Pause and Stop that would do nothing.
        QVERIFY(page.form()->frmTop->isHidden());
    }
};

// The test class is declared in a .cpp, so the moc output has to be included at the end of it;
// without that the meta-object is missing at link time.
APP_TEST_MAIN(TestRecoverReview)
#include "tst_recoverreview.moc"
