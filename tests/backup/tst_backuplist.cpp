/*
 * Tests the page that lists backups and the dialogs for the backup password and folder, against
 * backup folders the engine wrote. initTestCase() plugs in a virtual phone with a single call;
 * backUp() has the engine write a backup under a chosen root, and setInfo() then alters its
 * description so that times and sizes are known. Widgets are driven directly, while
 * MessageBoxAnswer, the folder answer of FileChooser and a handler for file URLs take the part of
 * the user and the system. The tests share the application's settings and one temporary root, so
 * init() resets the settings and both backup roots before a test.
 */
#include "backup/AndroidDataBackup.h"
#include "backup/BackupFileCipher.h"
#include "backup/BackupKeys.h"
#include "backup/DelegateBackup.h"
#include "backup/DlgEnterPassword.h"
#include "backup/DlgSelectBackupPath.h"
#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/CustomLineEdit.h"
#include "ui/FileChooser.h"
#include "tambrel/AdDevice.h"
#include "ui_frmBackupAndRestore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDomDocument>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include <memory>

namespace {
QJsonObject call(const QString &address, qint64 date)
{
    // QJsonObject keeps the date as a double, which is exact for whole numbers up to 2^53; the
    // 1700000000000 used by the tests is far below that.
    return QJsonObject{{"address", address},  {"date", double(date)}, {"duration", 5},
                       {"type", 1},           {"name", "Ann"},        {"contactId", 0},
                       {"countryCode", "DE"}, {"isNew", 1},           {"deleted", false}};
}

// Rewrites fields of a backup's backup.info as its engine writes it.
void setInfo(const QString &folder, const QMap<QString, QString> &fields)
{
    const QString path = folder + "/backup.info";
    QDomDocument doc;
    // A failed QVERIFY returns from this helper alone: the test is marked as failed, but its
    // caller runs on with the file unchanged. No password is needed to read the description, so
    // this works on a locked backup too.
    QVERIFY(doc.setContent(BackupKeys::readFile(path, BackupKeys::defaultKey())));
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        QDomElement e = doc.documentElement().firstChildElement(it.key());
        // A field has to exist already. A missing one stops the helper before the write, so none
        // of the fields are changed then.
        QVERIFY(!e.isNull());
        // The old text goes first, otherwise the new value would be appended to it. Taking
        // firstChild() again in every pass is needed because the list of children shrinks.
        while (e.hasChildNodes())
            e.removeChild(e.firstChild());
        e.appendChild(doc.createTextNode(it.value()));
    }
    // Reading took the default key itself; writing takes the key that folderKey() makes from the
    // folder and the default key.
    QVERIFY(
        BackupFileCipher::writeBytes(path, BackupKeys::folderKey(folder, BackupKeys::defaultKey()), doc.toByteArray()));
}

// Records the folders the page asks the system to open.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Local paths in the order they were opened; init() empties the list, so a test sees just its
    // own.
    QStringList opened;
public slots:
    // QDesktopServices calls this by its name, given as the string "open" in initTestCase(). It
    // must stay a slot taking a QUrl: a rename would still compile but no longer be called.
    void open(const QUrl &url) { opened << url.toLocalFile(); }
};
} // namespace

// The list of backups (backups written by the engine) and the password and
// folder dialogs.
class TestBackupList : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Lives as long as the test object. init() clears just the two backup roots in it, so other
    // folders a test creates here stay until the end of the run.
    QTemporaryDir m_root;
    // Registered as the handler of file URLs between initTestCase() and cleanupTestCase(), so it
    // has to outlive that registration.
    UrlCatcher m_urls;

    QString backupRoot() const { return m_root.path() + "/backups"; }
    // A second root beside the default one: backups here are listed only once this folder is
    // recorded in the settings.
    QString otherRoot() const { return m_root.path() + "/elsewhere"; }

    // A backup of the phone's call logs written by the engine under `root`
    // (of the current phone unless `phone` is given).
    QString backUp(const QString &password, const QString &root, UniDevice *phone = nullptr)
    {
        // The engine gets its destination through this setting, not as an argument. After the run
        // it is set to backupRoot(), so a test that backs up to otherRoot() still has the usual
        // default folder.
        AppOptions::setDefaultBackupFolder(root);
        ThreadBackupAndRestore callback;
        AndroidDataBackup engine;
        PRBackup data;
        engine.setDevice(phone ? phone : DeviceManger::instance()->currentDevice());
        engine.setPassword(password);
        // Call logs alone, the one kind of data the test phones are given. listing() expects the
        // same number back from readBackupTypes().
        engine.setTypes({3});
        // Blocks until the run is over, so the local callback and data live long enough and the
        // folder can be read right after it.
        engine.startBackup(&data, &callback);
        AppOptions::setDefaultBackupFolder(backupRoot());
        return engine.backupFolder();
    }

    static QStringList rowNames(const FrmBackupAndRestore &page)
    {
        // Names come in the table's present row order, so comparing this list checks the sorting
        // as well as the content.
        QStringList names;
        for (int r = 0; r < page.ui->tableBackupList->rowCount(); ++r)
            names << page.ui->tableBackupList->item(r, 0)->text();
        return names;
    }

    static QString plain(const QString &toolTip)
    {
        // Renders the tool tip as a user would see it. An escaped "&lt;b&gt;" comes back as "<b>",
        // whereas an unescaped "<b>" would be taken as markup and vanish, which makes the
        // comparison in listing() fail.
        QTextDocument doc;
        doc.setHtml(toolTip);
        return doc.toPlainText();
    }

    // A release of `button` at `pos` (relative to the cell) in the size cell of `row`.
    static bool releaseInSizeCell(FrmBackupAndRestore &page, int row, Qt::MouseButton button, bool onButton)
    {
        QTableWidget *table = page.ui->tableBackupList;
        auto *delegate = qobject_cast<DelegateBackup *>(table->itemDelegateForColumn(4));
        const QModelIndex index = table->model()->index(row, 4);
        QStyleOptionViewItem option;
        option.rect = table->visualRect(index);
        // Either the middle of the delete button or a point two pixels inside the cell's corner,
        // which has to lie off the button.
        const QPoint at = onButton ? delegate->buttonRect(option.rect).center() : option.rect.topLeft() + QPoint(2, 2);
        // On a release the button is named as the cause but no longer counts as held, hence
        // NoButton for the held ones.
        QMouseEvent release(QEvent::MouseButtonRelease, at, button, Qt::NoButton, Qt::NoModifier);
        // The event goes straight to the delegate, past the view, so no mouse press has selected
        // the row. Deleting works on the selected row, so it is selected by hand.
        table->selectRow(row);
        // The result tells whether the delegate took the release; deleting() expects true for a
        // left release on the button and false for the other two cases.
        return delegate->editorEvent(&release, table->model(), option, index);
    }

private slots:
    void initTestCase()
    {
        // The tests compare English message texts, so the language is fixed before a widget is
        // built.
        YvResourceMgr::setCurrentLanguage("en");
        YvResourceMgr::setCurrentSkin("default");
        // Without this, opening a folder would start the system's file manager instead of being
        // recorded.
        QDesktopServices::setUrlHandler("file", &m_urls, "open");
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
        const QString folder = m_phones->createPhone("source", VirtualPhoneFixture::description("LIST-1"));
        // The data is written before the phone is plugged in, so it is there from the moment the
        // phone appears.
        QVERIFY(VirtualPhoneFixture::writeData(folder, "calllogs.json", QJsonArray{call("+4930123", 1700000000000)}));
        QVERIFY(VirtualPhoneFixture::plug(folder));
        // The phone becomes current some time after plugging. backUp() takes currentDevice() by
        // default, so no test may start before there is one.
        QTRY_VERIFY_WITH_TIMEOUT(DeviceManger::instance()->currentDevice(), 5000);
    }

    void cleanupTestCase()
    {
        // The handler must be unregistered before m_urls is destroyed, or QDesktopServices would
        // keep a pointer to a dead object.
        QDesktopServices::unsetUrlHandler("file");
        DeviceManger::release();
        // No event loop runs after this to carry out deleteLater() calls, so those still pending
        // are delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void init()
    {
        QDir(backupRoot()).removeRecursively();
        QDir(otherRoot()).removeRecursively();
        QSettings().remove(QString()); // no stored folders or flags
        // Has to follow the clearing of the settings, which would otherwise wipe this folder
        // again.
        AppOptions::setDefaultBackupFolder(backupRoot());
        m_urls.opened.clear();
        // Drops the answer a previous test installed: such a lambda refers to local variables of
        // that test, which are gone by now.
        FileChooser::setFolderAnswer(nullptr);
    }

    // Open and locked backups, what is not listed (also a forged
    // description), newest first, size sort,
    // texts of the description shown as plain text.
    void listing()
    {
        // Five backups are written but two are expected in the list: the others lose their check
        // file, get a description nested too deeply, or have an empty device name.
        const QString open = backUp(QString(), backupRoot());
        const QString locked = backUp("secret", backupRoot());
        const QString noCheck = backUp(QString(), backupRoot());
        const QString noName = backUp(QString(), backupRoot());
        const QString deep = backUp(QString(), backupRoot());
        QVERIFY(!open.isEmpty() && !locked.isEmpty() && !noCheck.isEmpty() && !noName.isEmpty() && !deep.isEmpty());
        QVERIFY(QFile::remove(noCheck + "/check.file"));
        // Anyone can write backup.info (the default key opens it): one
        // nested past any stack is not listed.
        QVERIFY(BackupFileCipher::writeBytes(deep + "/backup.info",
                                             BackupKeys::folderKey(deep, BackupKeys::defaultKey()),
                                             TestFiles::nestedXml("BackupInfo", 200000)));
        setInfo(noName, {{"DeviceName", ""}});
        // The size is written in bytes, 921600 here and 2097152 for the locked one. The model
        // holds markup and an ampersand to see whether it is shown literally.
        setInfo(open,
                {{"CreateTime", "2024-01-02 10-00-00"},
                 {"BackupSize", QString::number(900 * 1024)},
                 {"DeviceModel", "<b>SM</b> & co"}});
        setInfo(locked, {{"CreateTime", "2024-03-01 08-00-00"}, {"BackupSize", QString::number(2 * 1024 * 1024)}});
        // A plain folder among the backups, with no description in it, must be passed over.
        QDir().mkpath(backupRoot() + "/not-a-backup");

        FrmBackupAndRestore page;
        // The page is never shown in this test, so its style has to be applied explicitly.
        page.ensurePolished();
        page.setInWork(true);
        page.showPageBackupList(QString());
        // The locked backup dates from March and the open one from January, so newest first puts
        // the locked one on top.
        QCOMPARE(rowNames(page), (QStringList{QFileInfo(locked).fileName(), QFileInfo(open).fileName()}));
        QTableWidget *table = page.ui->tableBackupList;
        QCOMPARE(table->currentRow(), 0);
        // isVisibleTo() asks whether the button would be visible if the page were; isVisible()
        // would be false for everything on a page that is not shown.
        QVERIFY(page.ui->btnStartRestore->isVisibleTo(&page));
        QVERIFY(!page.ui->btnBackupNow->isVisibleTo(&page));
        // Lock icons by the check file.
        const auto entryOf
            = [&](int row) { return page.backupEntries().at(table->item(row, 0)->data(Qt::UserRole).toInt()); };
        // A row finds its entry through the index kept in column 0 under UserRole, not through its
        // row number, because sorting the table moves the rows.
        QVERIFY(entryOf(0).encrypted);
        QVERIFY(!entryOf(1).encrypted);
        QVERIFY(!table->item(0, 0)->icon().isNull());
        QCOMPARE(entryOf(1).folder, QDir::toNativeSeparators(open));
        QCOMPARE(entryOf(1).serialNumber, QStringLiteral("LIST-1"));
        // Outside texts are plain in the tool tips.
        QCOMPARE(table->item(1, 1)->text(), QStringLiteral("<b>SM</b> & co"));
        QCOMPARE(plain(table->item(1, 1)->toolTip()), QStringLiteral("<b>SM</b> & co"));
        QCOMPARE(table->item(1, 4)->data(Qt::UserRole).toString(), table->item(1, 4)->toolTip());
        // By bytes: 900 KB before 2 MB.
        table->sortItems(4, Qt::AscendingOrder);
        // As text, 2097152 would come before 921600, since "2" is less than "9"; the expected
        // order holds only if the sizes are compared as numbers.
        QCOMPARE(rowNames(page), (QStringList{QFileInfo(open).fileName(), QFileInfo(locked).fileName()}));
        // The types of a backup with its password.
        QCOMPARE(FrmBackupAndRestore::readBackupTypes(locked, "secret"), QSet<int>{3});
        // A wrong password gives an empty set, not a failure of its own kind.
        QCOMPARE(FrmBackupAndRestore::readBackupTypes(locked, "wrong"), QSet<int>());
    }

    // A long backup name is shown whole at the page's opening size: its
    // column grows into the stretched size column, the other columns keep
    // their set widths.
    void longNameShownWhole()
    {
        // Maker and model are chosen to make the backup's name long, as the name is built from
        // them in capitals.
        QJsonObject description = VirtualPhoneFixture::description("LIST-LONG");
        description["maker"] = "Google";
        description["model"] = "Pixel 7 Pro";
        const QString folder = m_phones->createPhone("long", description);
        QVERIFY(VirtualPhoneFixture::writeData(folder, "calllogs.json", QJsonArray{call("+4930123", 1700000000000)}));
        AdDevice *phone = VirtualPhoneFixture::plug(folder);
        QVERIFY(phone);
        // The phone is passed explicitly, since the one plugged in by initTestCase() may still be
        // the current one.
        const QString backup = backUp(QString(), backupRoot(), phone);
        // Pulled right after its backup, so that later tests, which back up the current phone, are
        // left with the first one.
        QVERIFY(VirtualPhoneFixture::pull(folder));
        QVERIFY(QFileInfo(backup).fileName().startsWith("GOOGLE (PIXEL 7 PRO)_"));

        FrmBackupAndRestore page;
        page.resize(1240, 600);
        page.show();
        // Column widths depend on the real size of the table, so the page has to be on screen
        // before they are measured.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        page.setInWork(true);
        page.showPageBackupList(QString());
        // Lets pending layout and resize events take effect before the widths are read.
        QCoreApplication::processEvents();
        QTableWidget *table = page.ui->tableBackupList;
        QCOMPARE(table->rowCount(), 1);
        // No cell of the first four columns is cut, none is below its set
        // width, and the model column, which has room, keeps its own.
        const QAbstractItemView *view = table;
        const double zoom = YvResourceMgr::getZoomDPI();
        // Widths at a zoom of 1. The products are cut to whole pixels by int(), for example 130 at
        // a zoom of 1.25 gives 162.5 and so 162.
        const int set[4] = {130, 120, 175, 140};
        for (int column = 0; column < 4; ++column) {
            // Called through the base class because sizeHintForColumn() is public in
            // QAbstractItemView but protected in QTableView.
            QVERIFY2(table->columnWidth(column) >= view->sizeHintForColumn(column),
                     qPrintable(QString::number(column)));
            QVERIFY(table->columnWidth(column) >= int(set[column] * zoom));
        }
        // Strictly more than the set width: this proves that the name really did need the column
        // to grow, so the test would fail if the name became short.
        QVERIFY(table->columnWidth(0) > int(130 * zoom));
        QCOMPARE(table->columnWidth(1), int(120 * zoom));
        QVERIFY(table->columnWidth(4) >= table->horizontalHeader()->minimumSectionSize());
        // All five fit the table: nothing is pushed out of sight.
        int total = 0;
        for (int column = 0; column < 5; ++column)
            total += table->columnWidth(column);
        // The viewport is the part of the table that shows cells, without header or scroll bars,
        // so a sum within it needs no sideways scrolling.
        QVERIFY(total <= table->viewport()->width());
    }

    void sizeOrder_data()
    {
        QTest::addColumn<quint64>("a");
        QTest::addColumn<quint64>("b");
        QTest::addColumn<bool>("less");
        QTest::newRow("bytes") << quint64(900 * 1024) << quint64(2 * 1024 * 1024) << true;
        // Cut to 32 bits, 5000000000 would become 705032704 and compare as less than 4000000000,
        // so false is right only for a full 64-bit comparison.
        QTest::newRow("bytes beyond 32 bits") << quint64(5000000000ull) << quint64(4000000000ull) << false;
        QTest::newRow("zero: by text") << quint64(0) << quint64(5) << true; // "a" < "b"
    }
    void sizeOrder()
    {
        QFETCH(quint64, a);
        QFETCH(quint64, b);
        QFETCH(bool, less);
        TableBackupListItem x("a"), y("b");
        // The byte count sits under UserRole + 1 as a quint64, beside the text. The items are
        // compared directly, without a table.
        x.setData(Qt::UserRole + 1, QVariant::fromValue(a));
        y.setData(Qt::UserRole + 1, QVariant::fromValue(b));
        QCOMPARE(x < y, less);
    }

    // Two backups of one creation time: deleting one row removes only its
    // folder; the last row gives the empty state. The button deletes only on
    // a left release on it.
    void deleting()
    {
        const QString first = backUp(QString(), backupRoot());
        const QString second = backUp(QString(), backupRoot());
        // With equal times neither the creation time nor the order of the rows can tell the two
        // backups apart.
        setInfo(first, {{"CreateTime", "2024-05-05 05-05-05"}});
        setInfo(second, {{"CreateTime", "2024-05-05 05-05-05"}});
        FrmBackupAndRestore page;
        page.setInWork(true);
        page.showPageBackupList(QString());
        QCOMPARE(page.ui->tableBackupList->rowCount(), 2);
        {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            QVERIFY(!releaseInSizeCell(page, 1, Qt::RightButton, true));
            QVERIFY(!releaseInSizeCell(page, 1, Qt::LeftButton, false));
            // Gives a question that was opened through the event loop time to appear before
            // checking that there was none.
            QTest::qWait(50);
            QCOMPARE(answer.answered(), 0);
        }
        // Which backup is in which row is read from the table, as equal times leave the order
        // open. It must be read before the deletion changes the rows.
        const QString victim = page.ui->tableBackupList->item(1, 0)->text();
        const QString survivor = page.ui->tableBackupList->item(0, 0)->text();
        {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            QVERIFY(releaseInSizeCell(page, 1, Qt::LeftButton, true));
            QCOMPARE(answer.texts, QStringList{"Are you sure to delete this backup file from your computer?"});
        }
        QVERIFY(!QFileInfo::exists(backupRoot() + "/" + victim));
        QVERIFY(QFileInfo::exists(backupRoot() + "/" + survivor));
        QCOMPARE(rowNames(page), QStringList{survivor});
        {
            MessageBoxAnswer answer({QDialogButtonBox::No});
            page.ui->tableBackupList->selectRow(0);
            // The question is asked, answered with No, and the folder has to stay.
            page.slDeleteSelectedFile();
            QCOMPARE(answer.answered(), 1);
        }
        QVERIFY(QFileInfo::exists(backupRoot() + "/" + survivor));
        {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            page.ui->tableBackupList->selectRow(0);
            page.slDeleteSelectedFile();
        }
        QVERIFY(!QFileInfo::exists(backupRoot() + "/" + survivor));
        // With the last backup gone, the table and its heading give way to the empty text and the
        // button for a new backup.
        QCOMPARE(page.ui->tableBackupList->rowCount(), 0);
        QVERIFY(page.ui->lblNoBackupFileText->isVisibleTo(&page));
        QVERIFY(page.ui->btnBackupNow->isVisibleTo(&page));
        QVERIFY(!page.ui->lblBackupListTop->isVisibleTo(&page));
    }

    // "Open Flolder Location" opens the row's own place, also when another
    // backup has the same creation time.
    void openLocation()
    {
        const QString here = backUp(QString(), backupRoot());
        const QString there = backUp(QString(), otherRoot());
        setInfo(here, {{"CreateTime", "2024-06-06 06-06-06"}});
        setInfo(there, {{"CreateTime", "2024-06-06 06-06-06"}});
        // Recording the second root makes the page list its backups along with those of the
        // default folder.
        AppOptions::setBackupFolder(otherRoot());
        FrmBackupAndRestore page;
        page.setInWork(true);
        page.showPageBackupList(QString());
        QCOMPARE(page.ui->tableBackupList->rowCount(), 2);
        QStringList expected;
        for (int row = 0; row < 2; ++row) {
            page.ui->tableBackupList->selectRow(row);
            page.slOpenSelectedFile();
            const int entry = page.ui->tableBackupList->item(row, 0)->data(Qt::UserRole).toInt();
            // What gets opened is the folder that contains the backup, not the backup itself.
            expected << QFileInfo(page.backupEntries().at(entry).folder).absolutePath();
        }
        QCOMPARE(m_urls.opened, expected);
        // Both roots must turn up, in either order: if the rows were matched by creation time,
        // both could lead to the same folder.
        QCOMPARE(QSet<QString>(expected.begin(), expected.end()), (QSet<QString>{backupRoot(), otherRoot()}));
    }

    // A manual choice is recorded only outside the default folder, and its
    // folder's backups are listed from then on; an invalid one is refused.
    void manualChoice()
    {
        const QString inDefault = backUp(QString(), backupRoot());
        const QString elsewhere = backUp(QString(), otherRoot());
        FrmBackupAndRestore page;
        page.setInWork(true);
        QString chosen;
        QString caption;
        // The answer reads `chosen` by reference at the time of the click, so the test steers the
        // next choice by assigning to it beforehand.
        FileChooser::setFolderAnswer([&](QWidget *, const QString &c, const QString &) {
            caption = c;
            return chosen;
        });
        chosen = inDefault;
        page.ui->btnSelectManually->click();
        QCOMPARE(caption, QStringLiteral("Select a backup file"));
        QCOMPARE(AppOptions::backupFolder(), QStringList());
        // The backup elsewhere exists already but is not listed, since its folder has not been
        // recorded yet.
        QCOMPARE(page.ui->tableBackupList->rowCount(), 1);
        chosen = elsewhere;
        page.ui->btnSelectManually->click();
        // The parent folder of the chosen backup is recorded, which is why other backups beside it
        // would be found as well.
        QCOMPARE(AppOptions::backupFolder(), QStringList{QDir::toNativeSeparators(otherRoot())});
        QCOMPARE(page.ui->tableBackupList->rowCount(), 2);
        // The chosen backup is also the selected row after the list was filled again.
        const int selected = page.ui->tableBackupList->selectedItems().first()->row();
        QCOMPARE(page.ui->tableBackupList->item(selected, 0)->text(), QFileInfo(elsewhere).fileName());
        // Chosen again: recorded once.
        page.ui->btnSelectManually->click();
        QCOMPARE(AppOptions::backupFolder().size(), 1);
        // Not a backup: the warning, nothing changes.
        chosen = m_root.path();
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        page.ui->btnSelectManually->click();
        QCOMPARE(answer.texts, QStringList{"The backup is invalid. Please select another one."});
        QCOMPARE(AppOptions::backupFolder().size(), 1);
        // Nothing chosen: nothing at all.
        chosen.clear();
        // An empty path is what a cancelled folder dialog gives. The count stays at 1 from the
        // warning before, so no second box came.
        page.ui->btnSelectManually->click();
        QCOMPARE(answer.answered(), 1);
    }

    // The password dialog: set (mode 1) and enter (mode 2).
    void setPassword_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("again");
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<QString>("error"); // empty: accepted
        QTest::newRow("equal") << "pw1"
                               << "pw1" << true << "";
        QTest::newRow("different") << "pw1"
                                   << "pw2" << true << "pageDifferentPassword";
        // OK stays disabled, so nothing is clicked and the error area keeps its initial page,
        // pageNoText.
        QTest::newRow("one empty") << "pw1"
                                   << "" << false << "pageNoText";
        // Fifty characters is the longest text the fields take, as fieldsStopAtFifty() shows, and
        // must still be accepted whole.
        QTest::newRow("fifty") << QString(50, 'x') << QString(50, 'x') << true << "";
    }
    void setPassword()
    {
        QFETCH(QString, first);
        QFETCH(QString, again);
        QFETCH(bool, okEnabled);
        QFETCH(QString, error);
        DlgEnterPassword dialog;
        dialog.setMode(1);
        dialog.show();
        auto *one = dialog.findChild<CustomLineEdit *>("linePassword");
        auto *two = dialog.findChild<CustomLineEdit *>("linePasswordAgain");
        auto *ok = dialog.findChild<QPushButton *>("btnOk");
        QVERIFY(one && two && ok && two->isVisible());
        QCOMPARE(dialog.findChild<QStackedWidget *>("stackedTip")->currentWidget()->objectName(),
                 QStringLiteral("pageBeforeBackup"));
        one->setText(first);
        // The second field is filled by key presses, as a user would, so the state of OK is
        // checked after real typing.
        QTest::keyClicks(two, again);
        QCOMPARE(ok->isEnabled(), okEnabled);
        if (okEnabled)
            ok->click();
        QCOMPARE(dialog.findChild<QStackedWidget *>("stackedPasswordErr")->currentWidget()->objectName(),
                 error.isEmpty() ? QStringLiteral("pageNoText") : error);
        // The dialog closes only on acceptance: for "equal" both conditions are false, so it must
        // be hidden, while "different" and "one empty" leave it open.
        QCOMPARE(dialog.isVisible(), !error.isEmpty() || !okEnabled);
        // The text typed becomes the dialog's password only when accepted; until then password()
        // is empty.
        QCOMPARE(dialog.password(), error.isEmpty() && okEnabled ? first : QString());
    }

    void fieldsStopAtFifty()
    {
        DlgEnterPassword dialog;
        dialog.setMode(1);
        auto *one = dialog.findChild<CustomLineEdit *>("linePassword");
        QTest::keyClicks(one, QString(51, 'a'));
        QCOMPARE(one->text().size(), 50);
        one->clear();
        // Unlike the keys, this arrives in one piece: it has to be cut to fifty, not refused as a
        // whole.
        one->insert(QString(60, 'b')); // as a paste
        QCOMPARE(one->text().size(), 50);
    }

    void enterPassword()
    {
        const QString locked = backUp("right", backupRoot());
        const QString open = backUp(QString(), backupRoot());
        const QString broken = backUp(QString(), backupRoot());
        QVERIFY(QFile::remove(broken + "/check.file"));
        // Runs one attempt in a fresh dialog and gives its outcome as text: the error page if the
        // dialog stayed open, otherwise "accepted:" and the password.
        const auto attempt = [](const QString &folder, const QString &text) {
            DlgEnterPassword dialog;
            dialog.setMode(2);
            dialog.setBackupDir(folder);
            dialog.show();
            auto *one = dialog.findChild<CustomLineEdit *>("linePassword");
            auto *ok = dialog.findChild<QPushButton *>("btnOk");
            if (dialog.findChild<CustomLineEdit *>("linePasswordAgain")->isVisible())
                return QStringLiteral("second field shown");
            if (ok->isEnabled())
                return QStringLiteral("OK enabled while empty");
            one->setText(text);
            ok->click();
            return dialog.isVisible()
                ? dialog.findChild<QStackedWidget *>("stackedPasswordErr")->currentWidget()->objectName()
                : "accepted:" + dialog.password();
        };
        QCOMPARE(attempt(locked, "right"), QStringLiteral("accepted:right"));
        QCOMPARE(attempt(locked, "wrong"), QStringLiteral("pageWrongPassword"));
        // A backup made without a password has none that fits, so any text is refused.
        QCOMPARE(attempt(open, "anything"), QStringLiteral("pageWrongPassword"));
        // Without its check file a backup has nothing to confirm a password against, which counts
        // as a wrong one.
        QCOMPARE(attempt(broken, "right"), QStringLiteral("pageWrongPassword"));
        // Cancel ends it as accepted, with no password.
        DlgEnterPassword dialog;
        dialog.setMode(2);
        dialog.setBackupDir(locked);
        // exec() blocks, so the typing and the click are scheduled to run inside its event loop.
        QTimer::singleShot(100, [&dialog] {
            dialog.findChild<CustomLineEdit *>("linePassword")->setText("right");
            dialog.findChild<QPushButton *>("btnCancel")->click();
        });
        // The result is 1 for Cancel as well, so a caller cannot tell it from OK by that. It has
        // to look at password(), which is empty even though the right one was typed.
        QCOMPARE(dialog.exec(), 1);
        QCOMPARE(dialog.password(), QString());
    }

    // The folder dialog's Cancel and its save question.
    void folderDialogCancel_data()
    {
        QTest::addColumn<bool>("stored");
        QTest::addColumn<bool>("tick");
        QTest::addColumn<int>("answer"); // 0: no question expected
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("remindAfter");
        QTest::newRow("nothing changed") << true << false << 0 << 0 << true;
        // Yes saves and ends with 1, as OK would; the tick then turns the reminder off. With No
        // the result is 0 and the tick is forgotten.
        QTest::newRow("ticked, yes") << true << true << int(QDialogButtonBox::Yes) << 1 << false;
        QTest::newRow("ticked, no") << true << true << int(QDialogButtonBox::No) << 0 << true;
        // The question comes even without a tick here: the field shows a default path that has not
        // been stored.
        QTest::newRow("no folder stored, no") << false << false << int(QDialogButtonBox::No) << 0 << true;
    }
    void folderDialogCancel()
    {
        QFETCH(bool, stored);
        QFETCH(bool, tick);
        QFETCH(int, answer);
        QFETCH(int, result);
        QFETCH(bool, remindAfter);
        // init() has stored a default folder, so it has to be removed again for this case.
        if (!stored)
            QSettings().remove(QString());
        DlgSelectBackupPath dialog;
        auto *remind = dialog.findChild<QCheckBox *>("chkRemind");
        auto *path = dialog.findChild<QLineEdit *>("linePath");
        QCOMPARE(path->text(), stored ? backupRoot() : DlgSelectBackupPath::defaultBackupRoot());
        QVERIFY(!remind->isChecked());
        MessageBoxAnswer boxes(answer ? QVector<int>{answer} : QVector<int>{});
        // Ticking waits until the dialog runs, so it counts as a change made by the user after
        // opening.
        QTimer::singleShot(100, [&] {
            if (tick)
                remind->setChecked(true);
            dialog.findChild<QToolButton *>("btnCancel")->click();
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(boxes.answered(), answer ? 1 : 0);
        if (answer)
            QCOMPARE(boxes.texts.first(),
                     QStringLiteral("You have changed some settings. Do you want to save the changes before exiting?"));
        QCOMPARE(AppOptions::autoRemind(), remindAfter);
        if (result == 1)
            QCOMPARE(AppOptions::defaultBackupFolder(), path->text());
    }

    void folderDialogBrowseAndOpen()
    {
        DlgSelectBackupPath dialog;
        auto *path = dialog.findChild<QLineEdit *>("linePath");
        const QString target = m_root.path() + "/target";
        QDir().mkpath(target);
        QString chosen = target;
        QString caption;
        FileChooser::setFolderAnswer([&](QWidget *, const QString &c, const QString &) {
            caption = c;
            return chosen;
        });
        dialog.findChild<QToolButton *>("btnBrowser")->click();
        QCOMPARE(caption, QStringLiteral("Choose a destination folder to save the backup file."));
        QCOMPARE(path->text(), QDir::toNativeSeparators(target));
        // Not a folder one can write into: the warning, the field unchanged.
        QFile file(m_root.path() + "/a-file");
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // A path that exists but is a file can never be a destination folder, whatever rights the
        // user has.
        chosen = file.fileName();
        {
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            dialog.findChild<QToolButton *>("btnBrowser")->click();
            QCOMPARE(answer.texts,
                     QStringList{"You do not have the write permission for this destination folder. "
                                 "Please select another path."});
        }
        QCOMPARE(path->text(), QDir::toNativeSeparators(target));
        // Open creates a missing folder and opens it.
        const QString missing = m_root.path() + "/new/deeper";
        path->setText(missing);
        dialog.findChild<QToolButton *>("btnOpen")->click();
        QVERIFY(QFileInfo(missing).isDir());
        // A single entry also shows that browsing before it opened nothing.
        QCOMPARE(m_urls.opened, QStringList{missing});
        // The insufficient-space tip hides the box; OK still saves it.
        dialog.showInsufficientTip("Not enough space");
        // isHidden() is true only for a widget hidden explicitly. The dialog was never shown, so
        // isVisible() would be false in either case and prove nothing.
        QVERIFY(dialog.findChild<QCheckBox *>("chkRemind")->isHidden());
        QCOMPARE(dialog.findChild<QStackedWidget *>("stackedTip")->currentWidget()->objectName(),
                 QStringLiteral("pageInsufficientTip"));
        dialog.findChild<QToolButton *>("btnOk")->click();
        QCOMPARE(AppOptions::defaultBackupFolder(), missing);
        // The box was never ticked, so saving through OK leaves the reminder on.
        QVERIFY(AppOptions::autoRemind());
    }
};

// The .moc file has to be included below, because the classes with Q_OBJECT are defined in this
// source file and not in a header.
APP_TEST_MAIN(TestBackupList)
#include "tst_backuplist.moc"
