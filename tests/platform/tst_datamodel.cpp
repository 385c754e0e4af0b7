/*
 * Exercises the in-memory lists of records that a PRBackup holds, one PRData for each data type.
 * Most tests fill a list with the same five records, change filters, sorting, checks, marks or
 * sizes, and compare the list and its totals afterwards. Each PRData offers a full list in
 * insertion order and a current one that is filtered and sorted, and its counts have to follow
 * changes made directly on a record. Checks, which the user sets, and recovery marks, which an
 * export uses, are kept apart. The last test reads a list while another thread fills it.
 */
#include "common/TestEnvironment.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRData.h"
#include "morvit/PRDocumentItem.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRWhatsAppItem.h"

#include <QApplication>
#include <QThread>
#include <QtTest>

namespace {

// name, size, deleted, checked, sort value of column 1
struct Rec
{
    // Goes into column 0, which names() reads back, so it identifies the record in the
    // comparisons.
    const char *name;
    qint64 size;
    bool deleted;
    bool checked;
    // Used twice by fill: its text becomes the shown value of column 1, and a valid value is also
    // set as the sort key.
    QVariant sort1;
};

// Appends the records in the given order and returns the list, which belongs to b and is valid
// only as long as b is. Document items are used for every type, since the list functions tested
// here do not depend on the kind of item.
PRData *fill(PRBackup &b, int type, const QList<Rec> &recs)
{
    PRData *d = b.getPRData(type);
    for (const Rec &r : recs) {
        auto *item = PRDocumentItem::createItem();
        item->setValue(QString::fromUtf8(r.name), 0);
        item->setValue(r.sort1.toString(), 1);
        if (r.sort1.isValid())
            item->setSortValue(r.sort1, 1);
        item->setSize(r.size);
        // The flags and the size are set before the item joins the list, so addItem has to take
        // them into its counts; later changes are covered by separate tests.
        item->setFlag(r.deleted, PRAbstractItem::FlagDeleted);
        item->setFlag(r.checked, PRAbstractItem::FlagChecked);
        d->addItem(item);
    }
    return d;
}

// Reads the current list: passing true to itemCur applies filter and sort order, while false would
// index the full list by insertion.
QStringList names(const PRData *d)
{
    QStringList out;
    for (int i = 0; i < d->countCur(PRData::CountListed); ++i)
        out << d->itemCur(i, true)->value(0);
    return out;
}

// Three records are deleted, three are checked, and gamma.txt and Alphabet.pdf are both. All sizes
// add up to 1500, the checked ones to 900, and those two to 800. Beta.pdf and delta.xls share the
// sort value 10 to test ties. Many expected numbers below rest on these values.
const QList<Rec> kFixture = {
    {"alpha.doc", 100, false, true, 30},  {"Beta.pdf", 200, true, false, 10},   {"gamma.txt", 300, true, true, 20},
    {"delta.xls", 400, false, false, 10}, {"Alphabet.pdf", 500, true, true, 5},
};

} // namespace

class TestDataModel : public QObject
{
    Q_OBJECT
private slots:
    void filters_data()
    {
        QTest::addColumn<bool>("onlyDeleted");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("none") << false << QString()
                              << QStringList{"alpha.doc", "Beta.pdf", "gamma.txt", "delta.xls", "Alphabet.pdf"};
        QTest::newRow("only deleted") << true << QString() << QStringList{"Beta.pdf", "gamma.txt", "Alphabet.pdf"};
        QTest::newRow("text, any case") << false << "ALPHA" << QStringList{"alpha.doc", "Alphabet.pdf"};
        // The text matches column 1 of alpha.doc. The size 300 of gamma.txt does not count as a
        // match, as it is set with setSize and is not a column text.
        QTest::newRow("text in another column") << false << "30" << QStringList{"alpha.doc"};
        // Both filters must hold: alpha.doc is neither deleted nor a pdf, and gamma.txt is deleted
        // but has another suffix.
        QTest::newRow("both") << true << "pdf" << QStringList{"Beta.pdf", "Alphabet.pdf"};
        QTest::newRow("nothing matches") << true << "delta" << QStringList{};
    }
    void filters()
    {
        QFETCH(bool, onlyDeleted);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        PRBackup b;
        PRData *d = fill(b, 10, kFixture);
        d->setFilterODDCur(onlyDeleted);
        d->setFilterTextCur(text);
        QCOMPARE(d->filterODDCur(), onlyDeleted);
        QCOMPARE(d->filterTextCur(), text);
        QCOMPARE(names(d), expected);
        QCOMPARE(d->countCur(PRData::CountListed), expected.size());
        // A row just past the end gives null rather than an invalid access, also when the list is
        // empty and that row is 0.
        QVERIFY(!d->itemCur(expected.size(), true));
        // the full list is not affected by the filters
        QCOMPARE(d->allCount(0), kFixture.size());
        // With false the index refers to the full list, so row 4 is still the fifth record added
        // while a filter is on.
        QCOMPARE(d->itemCur(4, false)->value(0), QStringLiteral("Alphabet.pdf"));
        d->setFilterODDCur(false);
        d->setFilterTextCur(QString());
        QCOMPARE(d->countCur(PRData::CountListed), kFixture.size());
    }

    void sort_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("order");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("unsorted keeps insertion order")
            << -1 << int(Qt::AscendingOrder)
            << QStringList{"alpha.doc", "Beta.pdf", "gamma.txt", "delta.xls", "Alphabet.pdf"};
        // Ignoring case puts Alphabet.pdf right after alpha.doc, for they differ first at the
        // sixth character, where '.' sorts before 'b'. Comparing by character code would put both
        // capitalised names first.
        QTest::newRow("name, case-insensitive")
            << 0 << int(Qt::AscendingOrder)
            << QStringList{"alpha.doc", "Alphabet.pdf", "Beta.pdf", "delta.xls", "gamma.txt"};
        QTest::newRow("name descending") << 0 << int(Qt::DescendingOrder)
                                         << QStringList{"gamma.txt", "delta.xls", "Beta.pdf", "Alphabet.pdf",
                                                        "alpha.doc"};
        // numbers, not texts ("5" < "10"); equal keys keep insertion order
        QTest::newRow("numeric, stable") << 1 << int(Qt::AscendingOrder)
                                         << QStringList{"Alphabet.pdf", "Beta.pdf", "delta.xls", "gamma.txt",
                                                        "alpha.doc"};
        // The tie at 10 keeps Beta.pdf before delta.xls here too. Reversing the ascending result
        // would swap them, so the order must be applied in the comparison itself.
        QTest::newRow("numeric descending")
            << 1 << int(Qt::DescendingOrder)
            << QStringList{"alpha.doc", "gamma.txt", "Beta.pdf", "delta.xls", "Alphabet.pdf"};
    }
    void sort()
    {
        QFETCH(int, column);
        QFETCH(int, order);
        QFETCH(QStringList, expected);
        PRBackup b;
        PRData *d = fill(b, 10, kFixture);
        d->saveSort(column, Qt::SortOrder(order));
        QCOMPARE(d->sortColumn(), column);
        QCOMPARE(int(d->sortOrder()), order);
        QCOMPARE(names(d), expected);
        // sorting and filtering together
        d->setFilterODDCur(true);
        QStringList deletedOnly;
        // Taking the deleted names out of the expected order shows that the filter removes rows
        // without disturbing the sort.
        for (const QString &n : expected)
            if (n == "Beta.pdf" || n == "gamma.txt" || n == "Alphabet.pdf")
                deletedOnly << n;
        QCOMPARE(names(d), deletedOnly);
    }

    void sortKindsAndMissingValues()
    {
        PRBackup b;
        PRData *d = b.getCallHistory();
        const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1700000000000LL);
        // Writes the name into column 0, for names() to read, and into column 2, the sorted one,
        // where it serves as the fallback when no valid sort value is given.
        auto add = [&](const char *name, const QVariant &v) {
            auto *it = PRCallHistoryItem::createItem();
            it->setValue(QString::fromLatin1(name), 0);
            it->setValue(QString::fromLatin1(name), 2);
            it->setSortValue(v, 2);
            d->addItem(it);
        };
        add("late", t0.addDays(1));
        add("text-b", QVariant()); // falls back to its text
        add("early", t0);
        add("text-a", QStringLiteral("a"));
        // Dates come before texts, and early sorts before late although it was added after it. The
        // record text-a has the sort value "a", which comes before the fallback text "text-b".
        d->saveSort(2, Qt::AscendingOrder);
        QCOMPARE(names(d), (QStringList{"early", "late", "text-a", "text-b"}));
    }

    void checksAndRecoveryMarksAreSeparate()
    {
        PRBackup b;
        PRData *d = fill(b, 10, kFixture);
        QCOMPARE(d->checkedCount(), 3);
        QCOMPARE(d->recoverCount(), 0);

        // marks the checked records of the current (deleted only) list
        d->setFilterODDCur(true);
        // Beta.pdf is listed but not checked and alpha.doc is checked but not listed, so only
        // gamma.txt and Alphabet.pdf are marked: 300 + 500 = 800.
        d->setFilteredItemRecoverCur(true);
        QCOMPARE(d->recoverCount(), 2);
        QStringList marked;
        for (PRAbstractItem *i : d->recoverList())
            marked << i->value(0);
        QCOMPARE(marked, (QStringList{"gamma.txt", "Alphabet.pdf"}));
        QCOMPARE(d->recoverSize(), qint64(800));
        QCOMPARE(b.recoverItemSize(), qint64(800));

        // unchecking a marked record leaves its mark; marks leave checks alone
        d->itemCur(1, true)->setFlag(false, PRAbstractItem::FlagChecked);
        // Row 1 of the deleted-only list is gamma.txt. It keeps its mark, while the number of
        // checks drops from 3 to 2.
        QCOMPARE(d->recoverCount(), 2);
        QCOMPARE(d->checkedCount(), 2);

        PRAbstractItem *delta = d->itemCur(3, false);
        // setRecover marks one record directly, without it being checked or even listed; delta.xls
        // is neither.
        d->setRecover(delta, true);
        QCOMPARE(d->recoverCount(), 3);
        QVERIFY(!delta->flag(PRAbstractItem::FlagChecked));
        // a record of another data is not marked here
        PRData *other = fill(b, 9, {{"x.mp3", 7, false, true, 1}});
        // A list ignores records that it does not hold: neither its own count nor that of the
        // other list changes.
        d->setRecover(other->itemCur(0, false), true);
        QCOMPARE(d->recoverCount(), 3);
        QCOMPARE(other->recoverCount(), 0);

        d->resetRecover();
        QCOMPARE(d->recoverCount(), 0);
        QVERIFY(d->recoverList().isEmpty());
        QCOMPARE(d->checkedCount(), 2);

        // The deleted-only filter is still on and gamma.txt is no longer checked, so Alphabet.pdf
        // alone is marked again with its 500 bytes. The other list adds 7.
        d->setFilteredItemRecoverCur(true);
        other->setFilteredItemRecoverCur(true);
        QCOMPARE(b.recoverItemSize(), qint64(500 + 7));
        // Clears the marks of both lists at once, where resetRecover above worked on one.
        b.resetRecoverStat();
        QCOMPARE(b.recoverItemSize(), qint64(0));
    }

    void curFollowsEveryChange()
    {
        PRBackup b;
        PRData *d = fill(b, 10, kFixture);
        d->setFilterTextCur(QStringLiteral("pdf"));
        // The filter lists Beta.pdf and Alphabet.pdf, of which only the second is checked. That
        // makes the state of the listed records partial.
        QCOMPARE(d->countCur(PRData::CountListed | PRData::CountChecked), 1);
        QCOMPARE(d->allFilteredCheckStateCur(), Qt::PartiallyChecked);

        // check all listed: only those two change
        d->setCheckAllFilterCur(true);
        QCOMPARE(d->countCur(0x11), 2);
        QCOMPARE(d->allFilteredCheckStateCur(), Qt::Checked);
        // The listed records are all checked now, but delta.xls, hidden by the filter, is not, so
        // the state over the whole type remains partial. The checks went from 3 to 4 through
        // Beta.pdf.
        QCOMPARE(d->allCheckStateConsiderFiltered(), Qt::PartiallyChecked);
        QCOMPARE(d->checkedCount(), 4);

        // Works on Beta.pdf, the first listed row while no sorting is set, and has the same effect
        // on the counts as changing its checked flag.
        d->itemCur(0, true)->setFilterCheckState(false);
        QCOMPARE(d->countCur(0x11), 1);
        QCOMPARE(d->itemCur(0, true)->filterCheckState(), Qt::Unchecked);

        // a new record that passes the filter is listed at once, in sort order
        d->saveSort(0, Qt::AscendingOrder);
        auto *n = PRDocumentItem::createItem();
        n->setValue(QStringLiteral("aardvark.pdf"), 0);
        // The filter and the sort order were set before this record existed, so adding it must
        // place it in the current list without a new call to either.
        d->addItem(n);
        QCOMPARE(names(d), (QStringList{"aardvark.pdf", "Alphabet.pdf", "Beta.pdf"}));
        QCOMPARE(d->rowOfCur(n), 0);
        QCOMPARE(d->rowOfCur(d->itemCur(0, false)), -1); // alpha.doc is filtered out
        // a record that becomes deleted enters the deleted-only list
        d->setFilterTextCur(QString());
        d->setFilterODDCur(true);
        QCOMPARE(d->countCur(PRData::CountListed), 3);
        // The flag is changed on the record itself after it was added; the list has to notice this
        // and let it in, taking the count from 3 to 4.
        n->setFlag(true, PRAbstractItem::FlagDeleted);
        QCOMPARE(d->countCur(PRData::CountListed), 4);
        QCOMPARE(d->countCur(PRData::CountListed | PRData::CountDeleted), 4);

        // check all records of the type, filters or not
        d->setCheckAll(false);
        QCOMPARE(d->allCheckStateConsiderFiltered(), Qt::Unchecked);
        QCOMPARE(d->allFilteredCheckStateCur(), Qt::Unchecked);
        // The deleted-only filter is on, yet all 6 records are checked: the original five and the
        // one added above.
        d->setCheckAll(true);
        QCOMPARE(d->allCheckStateConsiderFiltered(), Qt::Checked);
        QCOMPARE(d->checkedCount(), 6);

        // selection belongs to the data
        d->setSelectedItem(n);
        QCOMPARE(d->selectedItem(), static_cast<PRAbstractItem *>(n));
        PRBackup other;
        PRData *od = fill(other, 10, {{"z", 1, false, false, 1}});
        // Offering a record of another backup clears the selection instead of leaving the earlier
        // one in place.
        d->setSelectedItem(od->itemCur(0, false));
        QVERIFY(!d->selectedItem());
    }

    // The count of records both deleted and checked follows every way a
    // check or a deleted flag changes, counted against the records.
    void deletedAndCheckedCountFollowsChanges_data()
    {
        // The row name is also what selects the change in the test. A name altered in one place
        // alone would match no branch, and the untouched fixture would pass unnoticed.
        QTest::addColumn<QString>("change");
        for (const char *c :
             {"uncheck a deleted record", "check a deleted record", "check a kept record", "delete a checked record",
              "undelete a checked record", "check all", "uncheck all", "check the listed deleted",
              "uncheck the listed deleted", "tile check off", "check twice"})
            QTest::newRow(c) << QString::fromLatin1(c);
    }
    void deletedAndCheckedCountFollowsChanges()
    {
        QFETCH(QString, change);
        PRBackup b;
        PRData *d = fill(b, 10, kFixture);
        PRAbstractItem *beta = d->itemCur(1, false);  // deleted, not checked
        PRAbstractItem *gamma = d->itemCur(2, false); // deleted, checked
        PRAbstractItem *alpha = d->itemCur(0, false); // kept, checked
        if (change == "uncheck a deleted record")
            gamma->setFlag(false, PRAbstractItem::FlagChecked);
        else if (change == "check a deleted record")
            beta->setFlag(true, PRAbstractItem::FlagChecked);
        else if (change == "check a kept record")
            d->itemCur(3, false)->setFlag(true, PRAbstractItem::FlagChecked);
        else if (change == "delete a checked record")
            alpha->setFlag(true, PRAbstractItem::FlagDeleted);
        else if (change == "undelete a checked record")
            gamma->setFlag(false, PRAbstractItem::FlagDeleted);
        else if (change == "check all")
            d->setCheckAll(true);
        else if (change == "uncheck all")
            d->setCheckAll(false);
        else if (change.endsWith("the listed deleted")) {
            // With the filter on, the change reaches the three deleted records. Checking them
            // gives 3 that are both and 4 checked in total; unchecking them leaves 0 and 1, the
            // latter being alpha.doc. "uncheck" does not start with "check", so startsWith tells
            // the two rows apart.
            d->setFilterODDCur(true);
            d->setCheckAllFilterCur(change.startsWith("check"));
        } else if (change == "tile check off")
            gamma->setFilterCheckState(false);
        else if (change == "check twice") {
            // Setting a flag that is already set must not count again: after both calls 4 records
            // are checked, not 5.
            beta->setFlag(true, PRAbstractItem::FlagChecked);
            beta->setFlag(true, PRAbstractItem::FlagChecked);
        }
        // The expected numbers are recounted from the flags of the records, so the test compares
        // the kept totals with the actual state and needs no fixed result for each row.
        int both = 0, checked = 0;
        for (PRAbstractItem *item : d->allFilesList()) {
            checked += item->flag(PRAbstractItem::FlagChecked);
            both += item->flag(PRAbstractItem::FlagChecked) && item->flag(PRAbstractItem::FlagDeleted);
        }
        QCOMPARE(d->allCount(PRData::CountDeleted | PRData::CountChecked), both);
        QCOMPARE(d->checkedCount(), checked);
        QCOMPARE(b.dataCount(10, true), checked);
    }

    void countsAndSizes()
    {
        PRBackup b;
        PRData *d = fill(b, 6, kFixture);
        QCOMPARE(b.dataCount(6, false), 5);
        QCOMPARE(b.dataCount(6, true), 3);
        QCOMPARE(b.dataSize(6, false), qint64(1500));
        QCOMPARE(b.dataSize(6, true), qint64(900));
        QCOMPARE(d->allDeletedCount(), 3);
        QCOMPARE(d->allCount(PRData::CountDeleted | PRData::CountChecked), 2);
        // Marks alpha.doc, gamma.txt and Alphabet.pdf, so the change of size below has to reach
        // three sums: all, checked and marked.
        d->setFilteredItemRecoverCur(true);
        // a size that changes later keeps every sum right
        d->itemCur(0, false)->setSize(1100);
        QCOMPARE(b.dataSize(6, false), qint64(2500));
        QCOMPARE(b.dataSize(6, true), qint64(1900));
        QCOMPARE(b.recoverItemSize(), qint64(1900));
        // A negative size is stored as 0, so it cannot pull the sums below the real total.
        d->itemCur(0, false)->setSize(-5);
        QCOMPARE(d->itemCur(0, false)->size(), qint64(0));
        // Types run from 0 to 10; a number on either side of that range counts as empty.
        QCOMPARE(b.dataCount(11, false), 0);
        QCOMPARE(b.dataCount(-1, true), 0);
        QCOMPARE(b.dateDescribleName(6), PRBackup::dataTypeName(6) + " (5)");
    }

    void rulesPerType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("icon");
        QTest::addColumn<bool>("detail");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<int>("columns");
        QTest::newRow("contacts") << 0 << false << true << true << 3;
        QTest::newRow("messages") << 1 << false << true << true << 2;
        QTest::newRow("message attachments") << 2 << true << false << false << 3;
        QTest::newRow("call logs") << 3 << false << false << true << 5;
        QTest::newRow("whatsapp") << 4 << false << true << true << 3;
        QTest::newRow("whatsapp attachments") << 5 << true << false << false << 3;
        QTest::newRow("photos") << 6 << true << false << false << 3;
        QTest::newRow("app pictures") << 7 << true << false << false << 3;
        QTest::newRow("videos") << 8 << true << false << false << 3;
        QTest::newRow("audio") << 9 << true << false << false << 3;
        QTest::newRow("documents") << 10 << false << false << false << 3;
        // The first number past the valid types. It has no list, no names and no columns, and the
        // rule functions answer false for it.
        QTest::newRow("outside") << 11 << false << false << false << 0;
    }
    void rulesPerType()
    {
        QFETCH(int, type);
        QFETCH(bool, icon);
        QFETCH(bool, detail);
        QFETCH(bool, overwrite);
        QFETCH(int, columns);
        QCOMPARE(PRBackup::isDataDisplayIcon(type), icon);
        QCOMPARE(PRBackup::isDataDisplayDetail(type), detail);
        QCOMPARE(PRBackup::isDataDisplayOverwritePrompt(type), overwrite);
        QCOMPARE(PRData::columnCount(type), columns);
        for (int c = 0; c < columns; ++c)
            QVERIFY(!PRData::columnName(type, c).isEmpty());
        // The column just after the last one has an empty name, which for type 11 is already
        // column 0.
        QVERIFY(PRData::columnName(type, columns).isEmpty());
        PRBackup b;
        const bool valid = type <= 10;
        QCOMPARE(b.getPRData(type) != nullptr, valid);
        QCOMPARE(PRBackup::dataTypeName(type).isEmpty(), !valid);
        QCOMPARE(PRBackup::dataTypeToolTip(type).isEmpty(), !valid);
        if (valid) {
            QCOMPARE(b.getPRData(type)->dataType(), type);
            QCOMPARE(b.getPRData(type)->columnCount(), columns);
            QVERIFY(!PRBackup::dataTypeConfigNames().value(type).isEmpty());
        }
    }

    void typeAccessorsAndTexts()
    {
        PRBackup b;
        QCOMPARE(b.getContacts(), b.getPRData(0));
        QCOMPARE(b.getMessaging(), b.getPRData(1));
        QCOMPARE(b.getCallHistory(), b.getPRData(3));
        QCOMPARE(b.getGallery(), b.getPRData(6));
        QCOMPARE(b.getVideos(), b.getPRData(8));
        QCOMPARE(b.getAudio(), b.getPRData(9));
        QCOMPARE(b.getDocuments(), b.getPRData(10));
        QCOMPARE(PRBackup::dataTypeConfigNames().size(), 11);
        QVERIFY(PRBackup::dataGroupName(1).contains('&'));
        QVERIFY(!PRBackup::dataGroupName(0).isEmpty());
        // Groups 0 and 1 have names; the next number gives an empty text.
        QVERIFY(PRBackup::dataGroupName(2).isEmpty());
        b.setBackupProperty(QStringLiteral("  My\n Phone "), PRBackup::PropDeviceName);
        // The stored text is kept as it was given. The other getter trims it and reduces the line
        // break and blanks inside to one blank, giving "My Phone".
        QCOMPARE(b.backupPropertyOriginal(0), QStringLiteral("  My\n Phone "));
        QCOMPARE(b.backupProperty(0), QStringLiteral("My Phone"));
        QVERIFY(b.backupPropertyOriginal(4).isEmpty());
        b.addPhotos(QStringLiteral("photo/a.jpg"));
        QCOMPARE(b.photos(), QStringList{"photo/a.jpg"});
    }

    void itemsOfEachKind_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("image");
        QTest::addColumn<bool>("video");
        QTest::addColumn<bool>("audio");
        // The kind follows from the suffix in any case, for a full path as well as a bare file
        // name.
        QTest::newRow("jpg") << "/sdcard/DCIM/a.JPG" << true << false << false;
        QTest::newRow("mp4") << "b.mp4" << false << true << false;
        QTest::newRow("mp3") << "c.Mp3" << false << false << true;
        QTest::newRow("pdf") << "d.pdf" << false << false << false;
        QTest::newRow("no suffix") << "README" << false << false << false;
    }
    void itemsOfEachKind()
    {
        QFETCH(QString, path);
        QFETCH(bool, image);
        QFETCH(bool, video);
        QFETCH(bool, audio);
        QCOMPARE(PRFileItem::isImageExt(path), image);
        QCOMPARE(PRFileItem::isVideoExt(path), video);
        QCOMPARE(PRFileItem::isAudioExt(path), audio);
    }

    void fileItemBehaviour()
    {
        // This item is not added to a list, so the test has to free it itself.
        QScopedPointer<PRFileItem> p(PRFileItem::createItem(0));
        QCOMPARE(p->fileType(), int(PRFileItem::Photo));
        QVERIFY(p->isImage());
        QCOMPARE(QScopedPointer<PRFileItem>(PRFileItem::createItem(1))->fileType(), int(PRFileItem::Video));
        QCOMPARE(QScopedPointer<PRFileItem>(PRFileItem::createItem(2))->fileType(), int(PRFileItem::Audio));
        QCOMPARE(QScopedPointer<PRFileItem>(PRDocumentItem::createItem())->fileType(), int(PRFileItem::Document));
        QImage def(4, 4, QImage::Format_RGB32);
        // The default picture lives on the stack here, so the item may only point to it and must
        // not delete it. A thumbnail passed to setThumbnail is on the heap, belongs to the item
        // and is preferred over the default.
        p->setThumbnailDefault(&def);
        QCOMPARE(p->thumbnail(), &def);
        p->setThumbnail(new QImage(2, 2, QImage::Format_RGB32));
        QCOMPARE(p->thumbnail()->width(), 2);
        p->setThumbnail(new QImage(3, 3, QImage::Format_RGB32)); // the first is freed
        QCOMPARE(p->thumbnail()->width(), 3);
        p->setFilePath(QStringLiteral("photo/1.jpg"), false);
        QVERIFY(!p->isFileOnDevice());
        p->detailInfoToUpdate().rotation = 90;
        QCOMPARE(p->detailInfo().rotation, 90);
        // flags unrelated to counts
        p->setFlag(true, PRAbstractItem::FlagFromBackup);
        QVERIFY(p->flag(PRAbstractItem::FlagFromBackup));
        QVERIFY(!p->flag(PRAbstractItem::FlagChecked));
        // A flag number that was not set on the item reads as false.
        QVERIFY(!p->flag(9));

        PRWhatsAppItem w;
        PRWhatsappMsg m;
        m.setContent(QStringLiteral("see you at noon"));
        m.setDeleted(true);
        m.setMsgDate(QDateTime::fromSecsSinceEpoch(1700000000));
        w.detailContent()->setSubject(QStringLiteral("Family"));
        w.detailContent()->addMessage(m);
        // Derives the columns and flags from the conversation, so it is called after the subject
        // and message are in place: column 0 takes the subject, column 1 the number of messages,
        // and the deleted message marks the whole item as deleted.
        w.updateValues();
        QCOMPARE(w.value(0), QStringLiteral("Family"));
        QCOMPARE(w.value(1), QStringLiteral("1"));
        QVERIFY(w.flag(PRAbstractItem::FlagDeleted));
        // The search reaches into the message texts, not just the columns, and ignores case.
        QVERIFY(w.matchesText(QStringLiteral("NOON")));
        QVERIFY(!w.matchesText(QStringLiteral("midnight")));
    }

    // A worker adds records while this thread reads counts and the list.
    void workerFillsWhileGuiReads()
    {
        PRBackup b;
        PRData *d = b.getMessaging();
        // Sorting is on from the start, so new records have to be placed by their name during the
        // reading instead of simply being appended.
        d->saveSort(0, Qt::DescendingOrder);
        const int n = 20000;
        QThread *worker = QThread::create([d, n] {
            for (int i = 0; i < n; ++i) {
                // Each record is completed before addItem hands it over, so the reading thread
                // does not meet one that is half filled.
                auto *it = PRDocumentItem::createItem();
                it->setValue(QString::number(i), 0);
                it->setSize(1);
                it->setFlag(i % 2 == 0, PRAbstractItem::FlagDeleted);
                it->setFlag(true, PRAbstractItem::FlagChecked);
                d->addItem(it);
            }
        });
        worker->start();
        int last = 0;
        while (!worker->isFinished()) {
            // Records are only added here, so a count smaller than the previous one would mean a
            // torn or stale read.
            const int c = b.dataCount(1, false);
            QVERIFY(c >= last);
            last = c;
            // The listed number is read first and the total afterwards. The worker may add records
            // in between, which can only raise the total; in the opposite order the comparison
            // could fail without any error.
            const int listed = d->countCur(PRData::CountListed);
            QVERIFY(listed <= b.dataCount(1, false));
            if (listed > 0)
                QVERIFY(d->itemCur(0, true));
        }
        // After the wait nothing changes any more and exact numbers can be compared: 20000 records
        // of size 1, and 10000 deleted ones from the even values of i.
        worker->wait();
        delete worker;
        QCOMPARE(b.dataCount(1, false), n);
        QCOMPARE(b.dataCount(1, true), n);
        QCOMPARE(b.dataSize(1, true), qint64(n));
        QCOMPARE(d->allDeletedCount(), n / 2);
        QCOMPARE(d->countCur(PRData::CountListed), n);
    }
};

APP_TEST_MAIN(TestDataModel)
#include "tst_datamodel.moc"
