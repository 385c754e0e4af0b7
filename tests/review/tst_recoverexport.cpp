/*
 * Runs recovery to the PC against simulated phones and checks the dialogs, the written files, the
 * marked records and the worker's progress, pause and stop. Full-page tests load a
 * frmRecoverReview from a scan or a backup, wait for it, and then trigger a recover action. The
 * dialogs opened by such an action are modal, so the DialogAnswer and MessageBoxAnswer objects
 * that answer them must exist before the click. Device manager, output folder and ".dinfo" records
 * are shared by the whole process, and init() resets them before each test. Smaller tests drive
 * the start dialog, the progress dialog or the worker directly.
 */
#include "common/BackupFixture.h"
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "review/DlgStartRecover.h"
#include "review/PRTableSortModel.h"
#include "review/ThreadRecoverData.h"
#include "review/dlgRecoverProgress.h"
#include "review/frmRecoverReview.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/CheckBoxHeaderView.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui_DlgStartRecover.h"
#include "ui_frmRecoverReview.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

namespace {

// These numbers select what startScan() looks for. The same numbers index getPRData() and sit
// under Qt::UserRole in the rows of the type tree.
const QSet<int> kAllTypes{0, 1, 3, 4, 6, 8, 9, 10};

void selectType(frmRecoverReview &page, int type)
{
    // The root is null while the tree is empty, and the loop then does nothing. If no child has
    // the type, the current item stays as it was.
    QTreeWidgetItem *root = page.form()->treeList->topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (root->child(i)->data(0, Qt::UserRole).toInt() == type)
            page.form()->treeList->setCurrentItem(root->child(i), 0);
    }
}

bool waitLoaded(frmRecoverReview &page)
{
    // Both conditions are needed: the scan worker must be gone and the top frame hidden again. The
    // result is false if that takes longer than 30 seconds, so callers wrap the call in QVERIFY.
    return QTest::qWaitFor([&] { return !page.scanWorker() && page.form()->frmTop->isHidden(); }, 30000);
}

int marked(frmRecoverReview &page)
{
    // Sums the records marked for recovery over every type, not just the current one, so a stray
    // mark in another type shows up in the total. Being checked and being marked are separate
    // states with separate counts.
    int n = 0;
    for (int t = 0; t < PRBackup::DataTypeCount; ++t)
        n += page.scanResult()->getPRData(t)->recoverCount();
    return n;
}

// The ".dinfo" records in the product data folder.
QList<QJsonObject> dinfoRecords()
{
    QList<QJsonObject> records;
    QDir dir(YvResourceMgr::productDataDir());
    for (const QString &name : dir.entryList({"*.dinfo"}, QDir::Files)) {
        // A file that cannot be opened is skipped, while one with invalid JSON still adds an empty
        // object and so counts as a record.
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadOnly))
            records << QJsonDocument::fromJson(f.readAll()).object();
    }
    return records;
}

void removeDinfo()
{
    // Called from init(), so that a test can compare the number of records with an exact count.
    QDir dir(YvResourceMgr::productDataDir());
    for (const QString &name : dir.entryList({"*.dinfo"}, QDir::Files))
        dir.remove(name);
}

PRFileItem *fileRecord(PRBackup &scan, const QString &path, bool onDevice)
{
    // Builds a checked gallery record by hand, without a scan. The size is taken from the local
    // file system, so a path that exists only on the phone gives 0. Callers still have to mark the
    // record through setFilteredItemRecoverCur() before the export.
    PRFileItem *item = PRFileItem::createItem(0);
    item->setValue(QFileInfo(path).fileName(), 0);
    item->setSize(QFileInfo(path).size());
    item->setFilePath(path, onDevice);
    item->setFlag(true, PRAbstractItem::FlagChecked);
    scan.getGallery()->addItem(item);
    return item;
}

} // namespace

class TestRecoverExport : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    bool plugDemo(int delayMs = 0)
    {
        // The delay is part of the folder name, so phones with different delays get separate
        // copies. The description is changed before the phone is plugged in, so the delay is in
        // place when reading starts.
        const QString folder = m_phones->copyDemoPhone(QStringLiteral("demo%1").arg(delayMs));
        if (delayMs > 0)
            VirtualPhoneFixture::changeDescription(folder, {{"readDelayMs", delayMs}});
        // Plugging alone is not enough: the device manager notices the phone while events run, so
        // this waits up to 5 seconds for a current device. The result is false if either step
        // fails.
        return VirtualPhoneFixture::plug(folder)
            && QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000);
    }

private slots:
    void initTestCase()
    {
        // The tests compare message texts word for word, so the language has to be fixed.
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        // Keeps the exports from opening a folder at the end. restoreOfABackupToPC() switches this
        // on for its own click.
        AppOptions::setAutoOpen(false);
        // The no-root tip stays away from these scans.
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
    }
    void init()
    {
        // The phone fixture is created before the device manager starts, and cleanup() takes them
        // down in the opposite order.
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
        AppOptions::setOutputFolder(AppOptions::defaultOutputFolder());
        removeDinfo();
    }
    void cleanup()
    {
        // The answers set by startDialogBrowse() capture its local variables by reference, so they
        // must not stay installed once that test has returned.
        FileChooser::setFolderAnswer(nullptr);
        DeviceManger::release();
        // Objects released with deleteLater() would otherwise wait for a later event loop. They
        // are deleted here, while the phone folders of the fixture still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    void outputFolder_data()
    {
        // The row names show the meaning of mode: 0 is a scan, 1 a broken phone and 2 a backup.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("ownRoot");
        QTest::addColumn<QString>("expected"); // below the root; empty: refused
        const QString when = "/2026-03-01 09-05-07";
        // Characters that a folder name may not contain are dropped, not replaced: "A/B:C" becomes
        // "ABC". If nothing usable is left, the name becomes "Unknown", as in the rows below.
        QTest::newRow("separators removed") << "A/B:C" << 0 << "" << false << "ABC" + when;
        QTest::newRow("only forbidden") << "???" << 0 << "" << false << "Unknown" + when;
        QTest::newRow("empty") << "" << 0 << "" << false << "Unknown" + when;
        // Used as it is, ".." would lead out of the output folder.
        QTest::newRow("dots") << ".." << 0 << "" << false << "Unknown" + when;
        QTest::newRow("blanks and dots") << " . " << 0 << "" << false << "Unknown" + when;
        // In mode 1 the device name "x" is ignored. The part of the key before "*" is put in upper
        // case behind "SAMSUNG", and the part after it does not appear in the folder.
        QTest::newRow("broken phone") << "x" << 1 << "Galaxy S5*SM-G900F" << false << "SAMSUNG GALAXY S5" + when;
        // The slashes go and the dots stay: "x/../.." turns into "X....", which is one plain
        // folder name and climbs nowhere.
        QTest::newRow("broken key climbs") << "x" << 1 << "x/../..*m" << false << "SAMSUNG X...." + when;
        QTest::newRow("backup") << "Phone" << 2 << "" << false << "Phone" + when;
        // A root other than the default gets an extra level with the product name, between the
        // root and the device folder.
        QTest::newRow("own root adds the product")
            << "Galaxy S5" << 0 << "" << true << UICommonUtils::instance()->productNativeName() + "/Galaxy S5" + when;
    }
    void outputFolder()
    {
        QFETCH(QString, name);
        QFETCH(int, mode);
        QFETCH(QString, key);
        QFETCH(bool, ownRoot);
        QFETCH(QString, expected);
        QTemporaryDir own;
        const QString root = ownRoot ? own.path() : AppOptions::defaultOutputFolder();
        AppOptions::setOutputFolder(root);
        PRBackup scan;
        scan.setBackupProperty(name, PRBackup::PropDeviceName);
        const QDateTime now(QDate(2026, 3, 1), QTime(9, 5, 7));
        // The time is passed in, so the dated folder can be compared exactly.
        const QString folder = frmRecoverReview::outputFolderFor(&scan, mode, key, now);
        QCOMPARE(QDir::fromNativeSeparators(folder), QDir::cleanPath(root) + "/" + expected);
    }

    // Recover on the demo phone: the dialogs, the dated folder and what is
    // in it, and one "kRecover" record of four keys.
    void exportOfAScan()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.startScan(kAllTypes, false, false, QString());
        QVERIFY(waitLoaded(page));
        Ui::frmRecoverReview *ui = page.form();
        QString sizeLine, shownFolder;
        // The callback reads what the dialog shows while it is open. The click is queued so that
        // it runs after the callback has returned, not in the middle of it.
        DialogAnswer answer({"DlgStartRecover"}, [&](QDialog *d) {
            auto *start = static_cast<DlgStartRecover *>(d);
            sizeLine = start->findChild<QLabel *>("lblSizeInfo")->text();
            shownFolder = start->outputFolder();
            QMetaObject::invokeMethod(start->findChild<QPushButton *>("btnDlgRecover"), "click", Qt::QueuedConnection);
        });
        const QDateTime before = QDateTime::currentDateTime();
        MessageBoxAnswer result({QDialogButtonBox::Ok});
        // The recovery, including the result message, runs inside this click. That is why the
        // files and texts can be checked below without waiting.
        QTest::mouseClick(ui->btnRecover, Qt::LeftButton);
        QCOMPARE(answer.seen, QStringList{"DlgStartRecover"});
        QVERIFY2(sizeLine.startsWith("Required space: "), qPrintable(sizeLine));
        QCOMPARE(shownFolder, QDir::toNativeSeparators(AppOptions::defaultOutputFolder()));
        QVERIFY(page.hasRecoveryStarted());

        // The default root is in use, so the device folder lies directly below it without the
        // product level.
        QDir device(AppOptions::defaultOutputFolder() + "/NOTE 3");
        const QStringList dated = device.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(dated.size(), 1);
        const QDateTime stamp = QDateTime::fromString(dated.first(), "yyyy-MM-dd hh-mm-ss");
        // The folder name holds whole seconds. A start at 10:00:00.700 gives the stamp
        // 10:00:00.000, which is earlier than "before", so one second of slack is allowed.
        QVERIFY(stamp.isValid() && stamp >= before.addSecs(-1));
        QDir out(device.filePath(dated.first()));
        // The end is said, with the count and the folder.
        int all = 0;
        for (int t = 0; t < PRBackup::DataTypeCount; ++t)
            all += page.scanResult()->getPRData(t)->recoverCount();
        QCOMPARE(result.texts,
                 QStringList{QStringLiteral("Recovery completed. %1 item(s) have been recovered to:\n%2")
                                 .arg(all)
                                 .arg(QDir::toNativeSeparators(out.path()))});
        QVERIFY(TestFiles::read(out.filePath("Contacts/Contacts.vcf")).contains("BEGIN:VCARD"));
        for (const char *f :
             {"Messages/Messages.html", "Messages/Messages.csv", "CallLogs/CallLogs.csv", "WhatsApp/WhatsApp.html"})
            QVERIFY2(QFileInfo(out.filePath(f)).size() > 0, f);
        QVERIFY(!QDir(out.filePath("Photos")).entryList(QDir::Files).isEmpty());
        // Nothing half-written stays beside the files.
        QDirIterator it(out.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        // The iterator asks for hidden files as well, because on Unix a name that begins with a
        // dot would otherwise be left out and the check would pass without looking.
        while (it.hasNext())
            QVERIFY2(!it.next().contains("/.export-"), qPrintable(it.filePath()));

        const QList<QJsonObject> records = dinfoRecords();
        QCOMPARE(records.size(), 1);
        // QJsonObject::keys() returns the names sorted, so the order in which they were written
        // does not matter.
        QCOMPARE(records.first().keys(), (QStringList{"data", "id", "ts", "type"}));
        QCOMPARE(records.first().value("type").toString(), QStringLiteral("kRecover"));
        // The scan above was started with its second argument, rooted, set to false, and the text
        // follows from that.
        QCOMPARE(records.first().value("data").toString(), QStringLiteral("recover without root"));
        QCOMPARE(records.first().value("id").toString(),
                 dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice())->getSerialNum());
    }

    // A backup of the demo phone made on the backup worker, reviewed: the
    // device strip names the phone, its pictures and the picture of its
    // message are there, and "Restore to PC" writes into the phone's folder
    // and says where, also that the folder could not be opened (no file
    // manager here).
    void restoreOfABackupToPC()
    {
        const QSet<int> types{0, 1, 3, 6};
        QTemporaryDir backups;
        const QString folder
            = BackupFixture::makeBackup(m_phones->copyDemoPhone("demo-backup"), types, "pw", backups.path());
        QVERIFY(!folder.isEmpty());
        frmRecoverReview page;
        // The password and the types must match those the backup was made with a few lines above.
        page.startReviewBackup(folder, QFileInfo(folder).fileName(), "pw", types);
        QVERIFY(waitLoaded(page));
        Ui::frmRecoverReview *ui = page.form();
        QCOMPARE(ui->lblDeviceName->text(), QStringLiteral("Device Name: NOTE 3"));
        QCOMPARE(page.scanResult()->getPRData(6)->allCount(), 5);
        bool picture = false;
        for (PRAbstractItem *item : page.scanResult()->getMessaging()->allFilesList()) {
            for (const AbMsgContent &m : static_cast<PRSMSItem *>(item)->detailContent().contents) {
                // A JPEG begins with the bytes FF D8, so this proves that the content of the
                // picture was read and not just its type. One such piece in one message is enough.
                for (const AbMsgPiece &piece : m.pieces)
                    picture = picture || (piece.mimeType == "image/jpeg" && piece.data.startsWith("\xff\xd8"));
            }
        }
        QVERIFY(picture);

        QTemporaryDir output;
        // The temporary folder is not the default root, so the export is expected one level
        // deeper, below the product name.
        AppOptions::setOutputFolder(output.path());
        AppOptions::setAutoOpen(true);
        DialogAnswer start({"DlgStartRecover"}, [](QDialog *d) {
            QMetaObject::invokeMethod(d->findChild<QPushButton *>("btnDlgRecover"), "click", Qt::QueuedConnection);
        });
        MessageBoxAnswer result({QDialogButtonBox::Ok});
        QTest::mouseClick(ui->btnToPC, Qt::LeftButton);
        // Switched off directly after the click and before the next check: a failing QCOMPARE
        // leaves the function at once and would leave the option on for later tests.
        AppOptions::setAutoOpen(false);
        QCOMPARE(start.seen.size(), 1);
        QDir device(output.path() + "/" + UICommonUtils::instance()->productNativeName() + "/NOTE 3");
        const QStringList dated = device.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(dated.size(), 1);
        const QString out = QDir::toNativeSeparators(device.filePath(dated.first()));
        QVERIFY(!QDir(out + "/Photos").entryList(QDir::Files).isEmpty());
        QCOMPARE(result.texts.size(), 1);
        QVERIFY2(result.texts.first().startsWith("Recovery completed. "), qPrintable(result.texts.first()));
        // The text about the folder that could not be opened follows the path after an empty line,
        // in the same message, so the user gets one box and not two.
        QVERIFY(result.texts.first().contains(out + "\n\n" + UICommonUtils::folderNotOpenedText(out)));
    }

    // Nothing checked: the message, and still the record of an unrooted
    // scan; a rooted scan writes none.
    void nothingCheckedAndTheRecord_data()
    {
        QTest::addColumn<bool>("rooted");
        QTest::newRow("unrooted") << false;
        QTest::newRow("rooted") << true;
    }
    void nothingCheckedAndTheRecord()
    {
        QFETCH(bool, rooted);
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.startScan({0, 3}, rooted, false, QString());
        QVERIFY(waitLoaded(page));
        // Unchecking the root takes the checks off the types below it, which leaves nothing to
        // recover.
        page.form()->treeList->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        // No dialog is expected here. The object is present to prove, through its empty list, that
        // the start dialog was not opened.
        DialogAnswer start({"DlgStartRecover"});
        QTest::mouseClick(page.form()->btnRecover, Qt::LeftButton);
        QCOMPARE(answer.texts, QStringList{"Please check item(s) to recover."});
        QVERIFY(start.seen.isEmpty());
        // The record is written even though nothing was recovered, but only for the unrooted scan.
        QCOMPARE(dinfoRecords().size(), rooted ? 0 : 1);
    }

    void marking()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan(kAllTypes, false, false, QString());
        QVERIFY(waitLoaded(page));
        Ui::frmRecoverReview *ui = page.form();
        // Closing the start dialog with 0 cancels the recovery after the records have been marked,
        // so the marks can be counted without an export. The caller owns the returned object. Each
        // use sits in a block of its own, so one answer is gone before the next is set up.
        auto cancelStart = [] { return new DialogAnswer({"DlgStartRecover"}, [](QDialog *d) { d->done(0); }); };

        // A filter hides checked records: they are not marked.
        selectType(page, 0);
        PRData *contacts = page.scanResult()->getPRData(0);
        ui->editSearch->setText(QStringLiteral("Anna"));
        const int listed = contacts->countCur(PRData::CountListed);
        // The filter must hide some checked contacts and leave others, or the count below would
        // not tell marked records from checked ones.
        QVERIFY(listed > 0 && listed < contacts->checkedCount());
        {
            std::unique_ptr<DialogAnswer> answer(cancelStart());
            // The slot is called by name and runs directly in this thread, so the dialog has
            // already been answered when the call returns.
            QMetaObject::invokeMethod(&page, "onCMRecoverChecked");
            QCOMPARE(answer->seen.size(), 1);
        }
        // The sum covers the other types too. As it equals the listed contacts, neither hidden
        // contacts nor checked records of other types were marked.
        QCOMPARE(marked(page), listed);
        ui->editSearch->clear();

        // Checks only in other types: the message.
        ui->tblData->selectAll();
        page.tableHeader()->setCheckState(Qt::Unchecked);
        QCOMPARE(contacts->checkedCount(), 0);
        {
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            QMetaObject::invokeMethod(&page, "onCMRecoverChecked");
            // Other types still have checked records, but this action looks at the current type,
            // so the result is the message and no dialog.
            QCOMPARE(answer.texts, QStringList{"Please check item(s) to recover."});
        }

        // Highlighted tiles are marked though unchecked.
        selectType(page, 6);
        QVERIFY(ui->lstData->count() >= 2);
        // Checks are removed first, so the two marks at the end can come only from the selection.
        page.tableHeader()->setCheckState(Qt::Unchecked);
        ui->lstData->clearSelection();
        ui->lstData->item(0)->setSelected(true);
        ui->lstData->item(1)->setSelected(true);
        {
            std::unique_ptr<DialogAnswer> answer(cancelStart());
            QMetaObject::invokeMethod(&page, "onCMRecoverHighlighted");
            QCOMPARE(answer->seen.size(), 1);
        }
        // Marking highlighted tiles must not check them as a side effect.
        QCOMPARE(page.scanResult()->getPRData(6)->checkedCount(), 0);
        QCOMPARE(marked(page), 2);
    }

    void startDialogSpace_data()
    {
        QTest::addColumn<quint64>("required");
        QTest::addColumn<int>("result");
        // The free space is set to 5000 bytes. A need of exactly 5000 is accepted, and 5001 is
        // refused.
        QTest::newRow("equal to the free space") << quint64(5000) << 1;
        QTest::newRow("one byte more") << quint64(5001) << -1;
    }
    void startDialogSpace()
    {
        QFETCH(quint64, required);
        QFETCH(int, result);
        DlgStartRecover dialog;
        dialog.setSpaceForTest(required, 5000);
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        // exec() blocks, so the click is put on a timer and fires as soon as the dialog's own
        // event loop runs.
        QTimer::singleShot(0, dialog.findChild<QPushButton *>("btnDlgRecover"), &QPushButton::click);
        // A refusal shows the message and leaves the dialog open, so it is closed here with -1.
        // With enough space exec() has already returned 1 by itself.
        QTimer::singleShot(500, &dialog, [&] { dialog.done(-1); });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(answer.answered(), result == 1 ? 0 : 1);
        if (result != 1)
            QVERIFY(answer.texts.first().startsWith("Opps! \"/"));
    }

    void startDialogBrowse()
    {
        QTemporaryDir dir;
        const QString before = AppOptions::outputFolder();
        DlgStartRecover dialog;
        const QString file = dir.filePath("plain-file");
        QVERIFY(TestFiles::write(file, "x"));
        // The chooser answers with a plain file instead of a folder, which cannot serve as an
        // output folder.
        FileChooser::setFolderAnswer([&](QWidget *, const QString &, const QString &) { return file; });
        {
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            QMetaObject::invokeMethod(&dialog, "onOutputFolderBrowse");
            QCOMPARE(answer.texts,
                     QStringList{QString("\"%1\" is not writable. Please select another one.").arg(file)});
        }
        // A refused choice changes neither the dialog nor the stored option. An accepted one,
        // below, changes both at once, before the recovery is started.
        QCOMPARE(dialog.outputFolder(), QDir::toNativeSeparators(before));
        QCOMPARE(AppOptions::outputFolder(), before);

        FileChooser::setFolderAnswer([&](QWidget *, const QString &, const QString &) { return dir.path(); });
        QMetaObject::invokeMethod(&dialog, "onOutputFolderBrowse");
        QCOMPARE(dialog.outputFolder(), dir.path());
        QCOMPARE(AppOptions::outputFolder(), dir.path());
        QVERIFY(dialog.findChild<QLabel *>("lblSpaceInfo")->text().startsWith("Free Disk Space: "));
        QVERIFY(dialog.freeSpace() > 0);
    }

    void progressSignals_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("emitted");
        QTest::addColumn<double>("first");
        // An advance of 1 is too small for a signal, so every second step sends one: 100 steps
        // give 50 signals and the first carries 2.0. An advance of 1.5 is enough each time, so 66
        // steps give 66 signals.
        QTest::newRow("steps of 1") << 100 << 1.0 << 100 << 50 << 2.0;
        QTest::newRow("steps of 1.5") << 100 << 1.5 << 66 << 66 << 1.5;
        // Without a total there is no share to report. No progress signal goes out, but
        // addProgress() still returns true and the work goes on.
        QTest::newRow("no total") << 0 << 1.0 << 100 << 0 << 0.0;
    }
    void progressSignals()
    {
        QFETCH(int, total);
        QFETCH(double, step);
        QFETCH(int, steps);
        QFETCH(int, emitted);
        QFETCH(double, first);
        ThreadRecoverData worker;
        QSignalSpy progress(&worker, &ThreadRecoverData::signalProgressChanged);
        QSignalSpy range(&worker, &ThreadRecoverData::signalRangeChanged);
        worker.setTotal(total);
        // The range is announced once, also for a total of 0.
        QCOMPARE(range.size(), 1);
        for (int i = 0; i < steps; ++i)
            QVERIFY(worker.addProgress(step));
        QCOMPARE(progress.size(), emitted);
        if (emitted > 0)
            QCOMPARE(progress.first().first().toDouble(), first);
        worker.cancel();
        // A false result tells the calling loop to stop. State 2 means cancelled, while 1 means
        // paused.
        QVERIFY(!worker.addProgress(step));
        QCOMPARE(worker.state(), 2);
    }

    void pauseHoldsTheWorker()
    {
        ThreadRecoverData worker;
        worker.setTotal(0);
        worker.pause();
        QCOMPARE(worker.state(), 1);
        // Written by the second thread and read by this one, so it has to be atomic.
        std::atomic<bool> returned{false};
        // addProgress() is where a paused worker waits. It blocks its caller, so it is called from
        // a separate thread while this one keeps processing events.
        std::thread t([&] {
            worker.addProgress(1);
            returned = true;
        });
        QTest::qWait(1300);
        QVERIFY(!returned);
        worker.resume();
        QTRY_VERIFY_WITH_TIMEOUT(returned.load(), 3000);
        // The thread refers to the worker and the flag on this stack, so it must have ended before
        // they go out of scope.
        t.join();
    }

    // The progress dialog: a lost phone connection, the stop question and
    // the phone in status 5.
    void progressDialog_data()
    {
        QTest::addColumn<int>("status");
        QTest::newRow("asks") << 3;
        QTest::newRow("status 5 stops at once") << 5;
    }
    void progressDialog()
    {
        QFETCH(int, status);
        QJsonObject d = VirtualPhoneFixture::description("SLOW1", status, 13);
        // Slow reads keep the worker busy with the 20 pictures when the dialog is rejected after
        // 200 ms.
        d["readDelayMs"] = 400;
        const QString folder = m_phones->createPhone("slow", d);
        PRBackup scan;
        for (int i = 0; i < 20; ++i) {
            // The same picture has two paths: the file is written relative to the phone's storage,
            // and the record holds the full path as the phone sees it.
            QVERIFY(VirtualPhoneFixture::writeStorageFile(folder, QString("DCIM/p%1.jpg").arg(i), "jpeg"));
            fileRecord(scan, QString("/storage/emulated/0/DCIM/p%1.jpg").arg(i), true);
        }
        scan.getGallery()->setFilteredItemRecoverCur(true);
        AdDevice *phone = VirtualPhoneFixture::plug(folder);
        QVERIFY(phone);
        QTemporaryDir out;
        // Declared after the scan and the output folder, so it is destroyed before them, and its
        // destructor can wait for a worker that still uses both.
        dlgRecoverProgress dialog;
        dialog.setRecoverInfo(&scan, out.filePath("x"), phone, 0, QByteArray(), QString());
        dialog.show();
        dialog.startRecover();
        QTRY_VERIFY(dialog.worker()->isRunning());
        if (status == 5) {
            // With the phone in status 5, reject() ends the dialog with 0 and asks nothing. This
            // stop is not reported as a lost connection.
            QTimer::singleShot(200, &dialog, &dlgRecoverProgress::reject);
            QCOMPARE(dialog.exec(), 0);
            QVERIFY(!dialog.connectionLost());
            return; // the destructor waits for the worker
        }
        {
            // The answers are used in order. The reject at 200 ms gets Cancel and the recovery
            // goes on; the close at 600 ms asks again and gets Yes.
            MessageBoxAnswer answer({QDialogButtonBox::Cancel, QDialogButtonBox::Yes});
            QTimer::singleShot(200, &dialog, &dlgRecoverProgress::reject);
            QTimer::singleShot(600, &dialog, [&] { dialog.close(); });
            QCOMPARE(dialog.exec(), 1); // the worker ends after the Yes
            QCOMPARE(answer.answered(), 2);
            QVERIFY(answer.texts.first().startsWith("Are you sure you want to stop recovery?\n"));
        }
        QVERIFY(dialog.worker()->isCancelled());
        // Fewer than 20 files shows that the worker really stopped early and did not just finish
        // its list.
        QVERIFY(QDir(out.filePath("x/Photos")).entryList(QDir::Files).size() < 20);
    }

    void lostConnectionIsReported()
    {
        PRBackup scan;
        fileRecord(scan, "/storage/emulated/0/DCIM/a.jpg", true);
        scan.getGallery()->setFilteredItemRecoverCur(true);
        QTemporaryDir out;
        dlgRecoverProgress dialog;
        // The record lies on the device, but no phone is given, so its file cannot be read.
        dialog.setRecoverInfo(&scan, out.path(), nullptr, 0, QByteArray(), QString());
        dialog.show();
        dialog.startRecover();
        // The result is 1 here as well: it says that the worker came to its end, not that the
        // export succeeded. A caller has to ask connectionLost() and exportErrorCode() to learn
        // that.
        QCOMPARE(dialog.exec(), 1);
        QVERIFY(dialog.connectionLost());
        QCOMPARE(dialog.exportErrorCode(), 1);
    }
};

APP_TEST_MAIN(TestRecoverExport)
#include "tst_recoverexport.moc"
