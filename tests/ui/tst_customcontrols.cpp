/*
 * Shows the custom widgets in real windows, drives them with simulated mouse and key events or
 * direct calls, and compares the state they report. Each test builds its own widgets and models,
 * so nothing is carried from one test to the next. The usual path is to configure the widget, show
 * it, wait until the window is exposed or active, act, and then read the result. Where a result
 * depends on painting, the test calls repaint first, because that paints at once instead of
 * waiting for the event loop. Results that come through the event loop are polled with the QTRY
 * macros.
 */
#include "common/TestEnvironment.h"
#include "ui/CAutoScaleTextLabel.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui/CustomCombox.h"
#include "ui/CustomLabel.h"
#include "ui/CustomLineEdit.h"
#include "ui/CustomListWidget.h"
#include "ui/CustomTableView.h"
#include "ui/CustomTableWidget.h"
#include "ui/CustomTextEdit.h"
#include "ui/GridWdg.h"
#include "ui/PrivateListWidget.h"
#include "ui/PrivateListWidgetDelegate.h"
#include "ui/TextWidget.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

namespace {

// The x of the middle of the header's check box, in header coordinates.
QPoint boxCentre(CheckBoxHeaderView *header)
{
    // setLeft moves the left edge and leaves the right one, so setWidth has to come after it; the
    // other way round the width just set would change again. The full viewport rectangle supplies
    // the top and the height.
    QRect section = header->viewport()->rect();
    section.setLeft(header->sectionViewportPosition(header->checkColumn()));
    section.setWidth(header->sectionSize(header->checkColumn()));
    return header->checkBoxRect(section).center();
}

} // namespace

class TestCustomControls : public QObject
{
    Q_OBJECT

private slots:
    // The numbers are Qt::CheckState values: 0 unchecked, 1 partly checked, 2 checked. A click on
    // a partly checked box gives 2, not 0.
    void headerClickTogglesTheBox_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("unchecked") << 0 << 2;
        QTest::newRow("partly") << 1 << 2;
        QTest::newRow("checked") << 2 << 0;
    }
    void headerClickTogglesTheBox()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        // QSignalSpy records the arguments of sortIndicatorChanged by meta type, so Qt::SortOrder
        // has to be registered before that spy is used.
        qRegisterMetaType<Qt::SortOrder>();
        QStandardItemModel model(3, 2);
        QTableView table;
        auto *header = new CheckBoxHeaderView(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.setModel(&model);
        table.setSortingEnabled(true);
        // A QHeaderView built by hand starts with sections that take no clicks, unlike the header
        // QTableView makes for itself. Without this call the sorting part of the test would see no
        // sort.
        header->setSectionsClickable(true);
        header->setCheckColumn(0);
        // The indicator starts on column 1, so a sort caused by clicking section 0 shows as a move
        // from 1 to 0, and an unwanted one cannot pass unnoticed.
        header->setSortIndicator(1, Qt::AscendingOrder);
        table.resize(400, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The starting state is set before the spies exist, so that its own signal is not counted
        // below.
        header->setCheckState(before);
        QSignalSpy states(header, &CheckBoxHeaderView::checkStateChanged);
        QSignalSpy sorts(header, &QHeaderView::sortIndicatorChanged);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, boxCentre(header));
        QCOMPARE(header->checkState(), after);
        // One click gives one signal carrying the new state, and the header does not sort by the
        // section under the box.
        QCOMPARE(states.count(), 1);
        QCOMPARE(states.at(0).at(0).toInt(), after);
        QCOMPARE(sorts.count(), 0);
        QCOMPARE(header->sortIndicatorSection(), 1);

        // Pressed inside, released outside: nothing changes, nothing sorts.
        states.clear();
        // The middle of section 0 serves as a point in the same section but off the box, so
        // section 0 gets both the press and the release.
        const QPoint outside(header->sectionViewportPosition(0) + header->sectionSize(0) / 2, header->height() / 2);
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, boxCentre(header));
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, outside);
        QCOMPARE(header->checkState(), after);
        QCOMPARE(states.count(), 0);
        QCOMPARE(sorts.count(), 0);

        // Outside the box the section sorts as any other.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, outside);
        // The indicator moves from section 1 to section 0 while the check state stays as the first
        // click left it.
        QCOMPARE(sorts.count(), 1);
        QCOMPARE(header->sortIndicatorSection(), 0);
        QCOMPARE(header->checkState(), after);

        // A disabled box takes no clicks; setting the same state says nothing.
        header->setCheckBoxEnabled(false);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, boxCentre(header));
        QCOMPARE(header->checkState(), after);
        header->setCheckState(after);
        // The spy was cleared after the first click, so this count covers the dragged release, the
        // sorting click, the click on the disabled box and the repeated setCheckState together.
        QCOMPARE(states.count(), 0);
    }

    void headerSectionMakesRoomForTheBox()
    {
        // Both columns have the same label, so the box is what can make their size hints differ.
        // The plain width is measured on column 1 before the check column is set.
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"Name", "Name"});
        QTableView table;
        auto *header = new CheckBoxHeaderView(Qt::Horizontal, &table);
        table.setHorizontalHeader(header);
        table.setModel(&model);
        const int plain = header->sectionSizeHint(1);
        header->setCheckColumn(0);
        QVERIFY(header->sectionSizeHint(0) > plain);
    }

    // A row with changed set to false expects the label to show the text exactly as given. One
    // character outside Latin-1 is enough for that, even though the path before it is as long as
    // in the first row.
    void breakLongWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("changed");
        const QString path = QStringLiteral("/storage/emulated/0/DCIM/Camera/IMG_20240101_123456_verylongname.jpg");
        QTest::newRow("long path") << path << 200 << true;
        QTest::newRow("long path after words")
            << QStringLiteral("File: ") + path + QStringLiteral(" ok") << 200 << true;
        QTest::newRow("short words") << QStringLiteral("all of these words fit") << 200 << false;
        QTest::newRow("not latin-1") << path + QStringLiteral("\u4e2d") << 200 << false;
        // Pieces have to stay below width - 20, and a width of 20 leaves 20 - 20 = 0 pixels for
        // them, so the text is expected back unbroken.
        QTest::newRow("too narrow") << path << 20 << false;
        QTest::newRow("empty") << QString() << 200 << false;
    }
    void breakLongWords()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(bool, changed);
        CustomLabel label;
        label.setWrappedText(width, text);
        const QString shown = label.text();
        QCOMPARE(shown != text, changed);
        // Line feeds are the one thing that may be added: with them removed the original text must
        // come back, with no character lost, replaced or reordered.
        QCOMPARE(QString(shown).remove(QLatin1Char('\n')), text);
        if (!changed)
            return;
        const QFontMetrics metrics(label.font());
        // Spaces split the text too, since a label can wrap there by itself. At width 200 every
        // unbroken piece has to be narrower than 180 pixels.
        for (const QString &piece : shown.split(QRegularExpression(QStringLiteral("[\\n ]"))))
            QVERIFY2(metrics.horizontalAdvance(piece) < width - 20, qPrintable(piece));
    }

    // text() is what the label shows and fullText() what it was given. Narrowing to 60 pixels
    // shortens the shown text to end in an ellipsis (U+2026), and widening to 400 again does not
    // bring it back; setting the full text anew does.
    void autoScaleLabelElidesUntilSetAgain()
    {
        CAutoScaleTextLabel label;
        label.resize(400, 20);
        label.setText(QStringLiteral("A rather long text for a label"));
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        label.repaint();
        QCOMPARE(label.text(), label.fullText());
        label.resize(60, 20);
        label.repaint();
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        label.resize(400, 20);
        label.repaint();
        QVERIFY(label.text().endsWith(QChar(0x2026)));
        label.setText(label.fullText());
        QCOMPARE(label.text(), label.fullText());
    }

    // Follows a deletion from the press on a row's icon to the shorter list, then a deletion
    // called off, then the removal of the remaining rows. The marked row is held in rowToDelete,
    // where -1 means none.
    void comboDeletesRowsFromItsPopup()
    {
        QWidget window;
        auto *combo = new CustomCombox(&window);
        QTemporaryDir dir;
        QImage icon(12, 12, QImage::Format_ARGB32);
        icon.fill(Qt::red);
        // The delete picture is a file made here, so the test needs no resource of the program.
        QVERIFY(icon.save(dir.filePath("del.png")));
        combo->popupList()->setDeletedPicture(dir.filePath("del.png"));
        window.resize(300, 100);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An empty combo box stays hidden even when its window is shown; adding items brings it
        // up.
        QVERIFY(!combo->isVisible());
        combo->addItem("a.log", QStringLiteral("/tmp/a.log"));
        combo->addItem("b.log", QStringLiteral("/tmp/b.log"));
        combo->addItem("c.log", QStringLiteral("/tmp/c.log"));
        QVERIFY(combo->isVisible());
        combo->repaint();
        QVERIFY(combo->textLeft() >= 0);
        QCOMPARE(combo->count(), 3);

        combo->showPopup();
        PrivateListWidget *list = combo->popupList();
        QTRY_VERIFY(list->isVisible());
        auto *delegate = static_cast<PrivateListWidgetDelegate *>(list->itemDelegate());
        const QRect row1 = list->visualRect(list->model()->index(1, 0));
        // The delegate is asked where the icon lies in the row, so the press hits it whatever the
        // style and font.
        const QPoint onIcon = delegate->deleteIconRect(row1).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onIcon);
        // The press marks the row at once, but the removal follows through the event loop, which
        // is why the next check polls.
        QCOMPARE(combo->rowToDelete(), 1);
        QTRY_COMPARE(combo->itemTexts(), QStringList({"a.log", "c.log"}));
        // The data must go with the text: losing just one of the two would pair c.log with the
        // path of b.log.
        QCOMPARE(combo->itemDatas(), QVariantList({QStringLiteral("/tmp/a.log"), QStringLiteral("/tmp/c.log")}));
        QCOMPARE(combo->count(), 2);
        // The release of the deleting click keeps the popup open.
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, onIcon);
        QCOMPARE(combo->rowToDelete(), -1);
        QVERIFY(list->isVisible());

        // A release within 10 ms of the press deletes nothing.
        const QPoint onIcon0 = delegate->deleteIconRect(list->visualRect(list->model()->index(0, 0))).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, onIcon0);
        // The popup is told to hide straight after the press, with no mouse release. The wait of
        // 40 ms gives a deletion still pending time to happen, so a count of 2 shows that it was
        // called off.
        combo->hidePopup();
        QTest::qWait(40);
        QCOMPARE(combo->count(), 2);

        // Deleting the rows one by one hides the box with the last one.
        combo->setRowToDelete(0);
        // Row 0 is removed twice because the second item moves up to row 0 after the first
        // removal.
        combo->removeItem();
        combo->setRowToDelete(0);
        combo->removeItem();
        QVERIFY(combo->itemTexts().isEmpty());
        QVERIFY(!combo->isVisible());
        // With no row marked for deletion, hidePopup really closes the list.
        combo->setRowToDelete(-1);
        combo->hidePopup();
        QTRY_VERIFY(!list->isVisible());
    }

    // The hint needs an empty text. With focus it also needs alwaysVisible; without focus that
    // flag makes no difference.
    void lineEditHint_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("alwaysVisible");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("no focus") << false << false << QString() << true;
        QTest::newRow("focus, always") << true << true << QString() << true;
        QTest::newRow("focus, not while focused") << true << false << QString() << false;
        QTest::newRow("typed text") << false << true << QStringLiteral("abc") << false;
    }
    void lineEditHint()
    {
        QFETCH(bool, focused);
        QFETCH(bool, alwaysVisible);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        QWidget window;
        // The second field takes the focus in the rows where the tested one must not have it.
        auto *other = new QLineEdit(&window);
        auto *edit = new CustomLineEdit(&window);
        edit->move(0, 40);
        edit->setTipText(QStringLiteral("Search"));
        edit->setTipAlwaysVisible(alwaysVisible);
        edit->setText(text);
        window.show();
        // hasFocus is true only in the active window, so being exposed would not be enough here.
        QApplication::setActiveWindow(&window);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        (focused ? static_cast<QWidget *>(edit) : other)->setFocus();
        QTRY_COMPARE(edit->hasFocus(), focused);
        edit->repaint();
        QCOMPARE(edit->isTipShown(), shown);
    }

    void textEditHint()
    {
        CustomTextEdit edit;
        edit.resize(200, 100);
        edit.setTipText(QStringLiteral("Describe the problem"));
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QTRY_VERIFY(edit.tipWidget()->isVisible());
        QCOMPARE(edit.tipWidget()->text(), QStringLiteral("Describe the problem"));
        // The hint sits 6 pixels in and 4 down from the corner of its parent, where it lines up
        // with typed text.
        QCOMPARE(edit.tipWidget()->geometry().topLeft(), QPoint(6, 4));
        edit.setPlainText(QStringLiteral("typed"));
        QTRY_VERIFY(!edit.tipWidget()->isVisible());
    }

    void listArrowKeysWrap()
    {
        CustomListWidget list;
        list.setViewMode(QListView::IconMode);
        list.setResizeMode(QListView::Adjust);
        list.setMovement(QListView::Static);
        list.setGridSize(QSize(100, 60));
        for (int i = 0; i < 7; ++i)
            list.addItem(QString::number(i));
        list.resize(330, 300); // three icons a line
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        list.setCurrentRow(2);
        QTest::keyClick(&list, Qt::Key_Right);
        QCOMPARE(list.currentRow(), 3);
        QTest::keyClick(&list, Qt::Key_Left);
        QCOMPARE(list.currentRow(), 2);
        list.setCurrentRow(3);
        QTest::keyClick(&list, Qt::Key_Left);
        QCOMPARE(list.currentRow(), 2);
        list.setCurrentRow(5);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentRow(), 6);
        QTest::keyClick(&list, Qt::Key_Down);
        QCOMPARE(list.currentRow(), 6);
        QTest::keyClick(&list, Qt::Key_Right);
        QCOMPARE(list.currentRow(), 6);
    }

    // The grid rules the empty viewport every default row height, and the
    // hint covers an empty table.
    void emptyTableShowsHintAndGrid()
    {
        CustomTableWidget table;
        table.setColumnCount(2);
        table.verticalHeader()->setDefaultSectionSize(20);
        table.gridWdg()->setColorGridLine(QColor(0, 0, 255));
        table.setShowGrid(false);
        table.setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
        table.resize(300, 200);
        table.show();
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        // The grid widget itself stays hidden here; the lines are looked for in the viewport's
        // picture further down.
        QVERIFY(!table.gridWdg()->isVisible());
        table.repaint();
        QVERIFY(!table.tipLabel()->isVisible()); // no hint text yet
        table.setTipText(QStringLiteral("Nothing here"));
        table.repaint();
        QVERIFY(table.tipLabel()->isVisible());
        QCOMPARE(table.tipLabel()->objectName(), QStringLiteral("lblTableWidgetTip"));
        // The hint covers the whole table, headers included, not just the viewport.
        QCOMPARE(table.tipLabel()->geometry(), table.rect());
        QCOMPARE(table.tipLabel()->text(), QStringLiteral("Nothing here"));
        table.setTipEnabled(false);
        table.repaint();
        QVERIFY(!table.tipLabel()->isVisible());
        table.setTipEnabled(true);

        // Keeps the label from filling its background, which could hide the lines in the picture.
        table.tipLabel()->setAttribute(Qt::WA_NoSystemBackground);
        const QImage shot = table.viewport()->grab().toImage();
        // Walks down one column of pixels a quarter of the way across and counts the blue ones,
        // one for each line crossed. A viewport 170 pixels high with rows of 20 needs at least 170
        // / 20 - 2 = 6; the 2 spare allow for the edges.
        int ruled = 0;
        for (int y = 0; y < shot.height(); ++y)
            ruled += shot.pixelColor(shot.width() / 4, y) == QColor(0, 0, 255) ? 1 : 0;
        QVERIFY2(ruled >= shot.height() / 20 - 2, qPrintable(QString::number(ruled)));

        // Rows alone are enough to hide the hint, although it is still enabled and the cells are
        // empty.
        table.setRowCount(3);
        table.repaint();
        QVERIFY(!table.tipLabel()->isVisible());
    }

    void tableViewKeepsItsGridCarrierVisible()
    {
        CustomTableView view;
        QStandardItemModel model(0, 2);
        view.setModel(&model);
        view.setTipText(QStringLiteral("Empty"));
        view.resize(200, 100);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.gridWdg()->objectName(), QStringLiteral("frmGridWdg"));
        // Unlike the table widget above, the table view has its grid widget visible from the
        // start.
        QVERIFY(view.gridWdg()->isVisible());
        QCOMPARE(view.gridWdg()->view(), static_cast<QTableView *>(&view));
        view.viewport()->repaint();
        QVERIFY(view.tipLabel()->isVisible());
        // The model has no rows until here, so the same repaint first shows the hint and then
        // hides it.
        model.appendRow({new QStandardItem("a"), new QStandardItem("b")});
        view.viewport()->repaint();
        QVERIFY(!view.tipLabel()->isVisible());
    }
};

APP_TEST_MAIN(TestCustomControls)
#include "tst_customcontrols.moc"
