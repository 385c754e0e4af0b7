/*
 * Checks how records held in a PRData appear through the table model, the sorting proxy above it
 * and the two item delegates. A typical test fills a PRData with records, hands its address to
 * PRTableModel::setPRData() and reads the outcome back through model indexes. Sorting tests put
 * PRTableSortModel on top and compare the texts of column 0 with an expected order. The PRData
 * comes first in those tests, so it outlives the model and proxy that read from it. The delegate
 * tests paint into an image or ask for a size hint, so no window has to be shown.
 */
#include "common/TestEnvironment.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRData.h"
#include "review/PRTableDelegate.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ReviewRoles.h"
#include "review/TreeItemDelegate.h"

#include <QAbstractItemModelTester>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <QTreeWidget>
#include <QtTest>

namespace {

// A record of a two-column type (messages: contact, date).
PRAbstractItem *record(const QString &name, const QVariant &sort, bool deleted, const QString &second = QString())
{
    // The sort value goes to column 0 alone, so tests that sort use that column. An invalid
    // QVariant as sort value stands for a record without one. The item is created on the heap and
    // passed straight to PRData::addItem() by the callers.
    auto *item = new PRAbstractItem;
    item->setValue(name, 0);
    item->setValue(second, 1);
    item->setSortValue(sort, 0);
    item->setFlag(deleted, PRAbstractItem::FlagDeleted);
    return item;
}

QStringList column0(const QAbstractItemModel &model)
{
    // Reads the display role in row order, so one list comparison checks both which rows are
    // visible and how they are sorted.
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        out << model.index(r, 0).data().toString();
    return out;
}

} // namespace

class TestPRTableModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyModel()
    {
        // Without a PRData there are no rows, so index(0, 0) comes back invalid. The model has to
        // answer that index with an empty value or a refusal instead of looking up a record.
        PRTableModel model;
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(!model.data(model.index(0, 0)).isValid());
        QVERIFY(!model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(model.headerData(0, Qt::Horizontal).toInt(), 1); // the base class numbers sections
    }

    void roles_data()
    {
        QTest::addColumn<int>("role");
        QTest::addColumn<int>("column");
        QTest::addColumn<bool>("deleted");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("display joins lines") << int(Qt::DisplayRole) << 0 << false << QVariant("Ann Lee x");
        QTest::newRow("edit keeps lines") << int(Qt::EditRole) << 0 << false << QVariant("Ann\nLee\nx");
        // Column 0 must answer a valid 0, which is Qt::Unchecked, for a view to draw an empty box.
        // The next row expects an invalid value for column 1, which draws no box.
        QTest::newRow("check, unchecked") << int(Qt::CheckStateRole) << 0 << false << QVariant(0);
        QTest::newRow("check, column 1") << int(Qt::CheckStateRole) << 1 << false << QVariant();
        QTest::newRow("foreground live") << int(Qt::ForegroundRole) << 1 << false << QVariant();
        QTest::newRow("foreground deleted") << int(Qt::ForegroundRole) << 1 << true << QVariant(QColor(Qt::red));
        QTest::newRow("decoration live") << int(Qt::DecorationRole) << 0 << false << QVariant();
        // The record is deleted here, yet column 1 stays without decoration: the icon belongs to
        // column 0, while the red foreground above also reaches column 1.
        QTest::newRow("decoration column 1") << int(Qt::DecorationRole) << 1 << true << QVariant();
        QTest::newRow("sort value") << int(SortValueRole) << 0 << false << QVariant(7);
        QTest::newRow("deleted role") << int(DeletedRole) << 1 << true << QVariant(true);
        // A role the model does not serve gives an invalid value, even for a deleted record.
        QTest::newRow("other role") << int(Qt::ToolTipRole) << 0 << true << QVariant();
    }
    void roles()
    {
        QFETCH(int, role);
        QFETCH(int, column);
        QFETCH(bool, deleted);
        QFETCH(QVariant, expected);
        PRData data(1);
        data.addItem(record("Ann\nLee\nx", 7, deleted, "2024"));
        PRTableModel model;
        model.setPRData(&data);
        QCOMPARE(model.data(model.index(0, column), role), expected);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), data.columnName(1));
        // Both sides are cast to int so that QCOMPARE gets two values of the same type.
        QCOMPARE(int(model.flags(model.index(0, 0)) & Qt::ItemIsUserCheckable), int(Qt::ItemIsUserCheckable));
        QCOMPARE(int(model.flags(model.index(0, 1)) & Qt::ItemIsUserCheckable), 0);
    }

    void deletedRecordsCarryTheIcon()
    {
        PRData data(1);
        data.addItem(record("gone", 1, true));
        PRTableModel model;
        model.setPRData(&data);
        // QVariants holding a QIcon have no useful equality, so the type of the value is compared
        // instead of the icon.
        QCOMPARE(model.data(model.index(0, 0), Qt::DecorationRole).userType(), int(QMetaType::QIcon));
    }

    void setDataChecks()
    {
        PRData data(1);
        data.addItem(record("a", 1, false));
        PRTableModel model;
        model.setPRData(&data);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.setCheckable(false);
        // With checking switched off, setData() still returns true, but the record stays unchecked
        // and no dataChanged goes out. The return value alone therefore does not prove a change.
        QVERIFY(model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(data.checkedCount(), 0);
        QCOMPARE(changed.count(), 0);
        model.setCheckable(true);
        QVERIFY(!model.setData(model.index(0, 0), "x", Qt::EditRole));
        // The index lies in column 1 and the state is PartiallyChecked: the check belongs to the
        // whole record, and the partial state counts as checked.
        QVERIFY(model.setData(model.index(0, 1), int(Qt::PartiallyChecked), Qt::CheckStateRole));
        QCOMPARE(data.checkedCount(), 1);
        QCOMPARE(changed.count(), 1);
        QVERIFY(model.setData(model.index(0, 0), int(Qt::Unchecked), Qt::CheckStateRole));
        QCOMPARE(data.checkedCount(), 0);
        model.refreshAll();
        // Three signals in total: one for the check, one for the uncheck and one for refreshAll().
        // The refused edit added none.
        QCOMPARE(changed.count(), 3);
    }

    void proxyKeepsDeletedOnTop_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ascending") << int(Qt::AscendingOrder) << QStringList{"d1", "d2", "a", "b1", "b2", "c"};
        // Descending order turns the values round within both groups, but deleted records stay in
        // front: 9 before 0, then 3, 2, 2, 1. The tie b1, b2 is not reversed.
        QTest::newRow("descending") << int(Qt::DescendingOrder) << QStringList{"d2", "d1", "c", "b1", "b2", "a"};
    }
    void proxyKeepsDeletedOnTop()
    {
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        PRData data(1);
        data.addItem(record("c", 3, false));
        data.addItem(record("d2", 9, true));
        data.addItem(record("b1", 2, false)); // b1 and b2 tie: source order stays
        data.addItem(record("a", 1, false));
        data.addItem(record("b2", 2, false));
        data.addItem(record("d1", 0, true));
        PRTableModel model;
        model.setPRData(&data);
        PRTableSortModel proxy;
        proxy.setSourceModel(&model);
        // Attached before the first sort, so the tester also watches the layout change of sort()
        // and the later reset, and reports broken model rules as test failures.
        QAbstractItemModelTester tester(&proxy, QAbstractItemModelTester::FailureReportingMode::QtTest);
        proxy.sort(0, Qt::SortOrder(order));
        QCOMPARE(column0(proxy), expected);
        // A reset (the page's fill) sorts again over the new rows.
        data.addItem(record("b0", 2, false));
        model.setPRData(&data);
        QVERIFY(column0(proxy).contains("b0"));
        // b0 ties with b1 and b2 on the value 2 and is last in the source, so it lands right
        // behind b2 in both directions.
        QCOMPARE(column0(proxy).indexOf("b0"), column0(proxy).indexOf("b2") + 1);
    }

    void proxyFallsBackToLowerCasedText()
    {
        PRData data(1);
        for (const char *name : {"beta", "Alpha", "gamma", "ALPHA"})
            data.addItem(record(name, QVariant(), false));
        PRTableModel model;
        model.setPRData(&data);
        PRTableSortModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        // Without sort values the lower-cased texts are compared. "Alpha" and "ALPHA" are then
        // equal and keep their source order.
        QCOMPARE(column0(proxy), (QStringList{"Alpha", "ALPHA", "beta", "gamma"}));
        proxy.sort(-1);
        // Sorting by column -1 drops the sorting and brings back the order in which the records
        // were added.
        QCOMPARE(column0(proxy), (QStringList{"beta", "Alpha", "gamma", "ALPHA"}));
    }

    // The model keeps its count between changes of the data; every change
    // of the list (a record added by a worker, a filter) shows at once.
    void rowCountFollowsTheData()
    {
        PRData data(1);
        data.addItem(record("a", 1, false));
        data.addItem(record("b", 2, true));
        PRTableModel model;
        model.setPRData(&data);
        QCOMPARE(model.rowCount(), 2);
        data.addItem(record("c", 3, false));
        QCOMPARE(model.rowCount(), 3);
        data.setFilterODDCur(true);
        // Only "b" was created as deleted, so one row is left. This filter is switched off before
        // the text filter is set, so the next count depends on the text alone.
        QCOMPARE(model.rowCount(), 1);
        data.setFilterODDCur(false);
        data.setFilterTextCur("c");
        QCOMPARE(model.rowCount(), 1);
        PRData other(1);
        model.setPRData(&other);
        // The count kept from the old data was 1, so a model that did not drop it on the switch
        // would show here.
        QCOMPARE(model.rowCount(), 0);
    }

    // A column of one kind of value sorts by the values themselves.
    void proxySortsOneKindColumns_data()
    {
        // A record is named after its place in the list, so the expected names are source
        // positions. For 5, -1.5, 3, -1.5 the order is 1, 3, 2, 0: the tied -1.5 values stay in
        // source order, and int mixes with double.
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("expected");
        const QDateTime base(QDate(2024, 5, 1), QTime(9, 0));
        QTest::newRow("dates") << QVariantList{base.addDays(2), base, base.addSecs(1)} << QStringList{"1", "2", "0"};
        QTest::newRow("numbers") << QVariantList{5, -1.5, 3, -1.5} << QStringList{"1", "3", "2", "0"};
        // The second time is one millisecond earlier and must come first, so a comparison by whole
        // seconds would not do.
        QTest::newRow("utc times") << QVariantList{base.toUTC(), base.toUTC().addMSecs(-1)} << QStringList{"1", "0"};
    }
    void proxySortsOneKindColumns()
    {
        QFETCH(QVariantList, values);
        QFETCH(QStringList, expected);
        PRData data(1);
        for (int i = 0; i < values.size(); ++i)
            data.addItem(record(QString::number(i), values.at(i), false));
        PRTableModel model;
        model.setPRData(&data);
        PRTableSortModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        QCOMPARE(column0(proxy), expected);
    }

    void proxySortsDatesAndNumbers()
    {
        PRData data(1);
        const QDateTime base(QDate(2024, 5, 1), QTime(9, 0));
        data.addItem(record("late", base.addDays(2), false));
        data.addItem(record("early", base, false));
        data.addItem(record("none", QVariant(), false));
        PRTableModel model;
        model.setPRData(&data);
        PRTableSortModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0, Qt::AscendingOrder);
        // A text "none" against dates compares as the utilities do.
        QCOMPARE(column0(proxy).indexOf("early") < column0(proxy).indexOf("late"), true);
    }

    void delegateLearnsTheTextStart()
    {
        PRData data(1);
        data.addItem(record("live one", 1, false));
        data.addItem(record("gone one", 2, true));
        PRTableModel model;
        model.setPRData(&data);
        QTableView view;
        view.setModel(&model);
        // The view is the parent because setItemDelegate() does not take ownership.
        auto *delegate = new PRTableDelegate(&view);
        view.setItemDelegate(delegate);
        view.resize(300, 200);
        QImage canvas(300, 40, QImage::Format_ARGB32);
        QPainter painter(&canvas);
        QStyleOptionViewItem option;
        option.initFrom(&view);
        option.rect = QRect(0, 0, 150, 20);
        // paint() is called directly, row by row, to control which record is seen first. The live
        // record in row 0 must leave the learnt position at 0; the deleted one in row 1 sets it.
        delegate->paint(&painter, option, model.index(0, 0));
        QCOMPARE(delegate->deletedTextLeft(), 0); // no deleted record painted yet
        delegate->paint(&painter, option, model.index(1, 0));
        const int learnt = delegate->deletedTextLeft();
        QVERIFY(learnt > 0);
        option.rect = QRect(0, 20, 150, 20);
        delegate->paint(&painter, option, model.index(1, 0));
        QCOMPARE(delegate->deletedTextLeft(), learnt); // kept for the rest of the fill
        delegate->resetDeletedTextLeft();
        QCOMPARE(delegate->deletedTextLeft(), 0);
    }

    void treeDelegateGroupRowsAreTaller()
    {
        QTreeWidget tree;
        tree.setColumnCount(3);
        auto *group = new QTreeWidgetItem(&tree, {"Group"});
        // The value -2 under Qt::UserRole makes this a group row, while the other row carries 1.
        // The heights are compared with each other, so the test does not depend on the font.
        group->setData(0, Qt::UserRole, -2);
        auto *row = new QTreeWidgetItem(&tree, {"Row"});
        row->setData(0, Qt::UserRole, 1);
        TreeItemDelegate delegate;
        QStyleOptionViewItem option;
        option.initFrom(&tree);
        const QModelIndex g = tree.model()->index(0, 0);
        const QModelIndex r = tree.model()->index(1, 0);
        QCOMPARE(delegate.sizeHint(option, g).height(), delegate.sizeHint(option, r).height() + 10);
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a .cpp file.
APP_TEST_MAIN(TestPRTableModel)
#include "tst_prtablemodel.moc"
