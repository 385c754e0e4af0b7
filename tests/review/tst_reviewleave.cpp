/*
 * Drives the recovery page through the ways of leaving it and checks that each one sends the right
 * signal and leaves the page idle, then checks what outlives the page: a backup worker handed to a
 * receiver, and a temporary folder left to a separate cleaner process. Every test runs against a
 * fresh phone fixture and device manager, set up and torn down around it. The page tests that
 * review something wait for loading to end first, and dialogs are answered by helper objects that
 * must exist before the action that opens the dialog.
 */
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRData.h"
#include "review/frmRecoverReview.h"
#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui_frmRecoverReview.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The two workers are judged differently: the scan worker must be gone, while a backup worker may
// stay as long as it no longer runs, since restoreHandOver() still needs it afterwards. Gives
// false if that takes more than 30 seconds.
bool waitLoaded(frmRecoverReview &page)
{
    return QTest::qWaitFor(
        [&] { return !page.scanWorker() && !(page.backupWorker() && page.backupWorker()->isRunning()); }, 30000);
}

// Which of the page's six leave signals came, by name.
class LeaveSignals
{
public:
    // The connections have no context object and capture this, so they last as long as the page
    // does; the recorder must stay in place while the page can still emit.
    explicit LeaveSignals(frmRecoverReview &page)
    {
        QObject::connect(&page, &frmRecoverReview::sgBackHome, [this] { seen << "sgBackHome"; });
        QObject::connect(&page, &frmRecoverReview::sgBackRescan, [this] { seen << "sgBackRescan"; });
        QObject::connect(&page, &frmRecoverReview::sgRootRescan, [this] { seen << "sgRootRescan"; });
        // The key is joined to the name, so one string comparison checks both the signal and its
        // argument.
        QObject::connect(&page, &frmRecoverReview::sgBrokenRescan,
                         [this](QString key) { seen << "sgBrokenRescan " + key; });
        QObject::connect(&page, &frmRecoverReview::sgLostAdb, [this] { seen << "sgLostAdb"; });
        QObject::connect(&page, &frmRecoverReview::sgRestoreReviewBackup, [this] { seen << "sgRestoreReviewBackup"; });
    }
    // Kept in order of arrival with repeats, so comparing with a one-entry list also fails on a
    // second signal that has already come.
    QStringList seen;
};

} // namespace

class TestReviewLeave : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // Waits up to 5 seconds for the manager to take up a current device, because the pages are
    // started on that device. Gives nullptr on timeout, so callers verify the result before going
    // on.
    AdDevice *plugDemo()
    {
        AdDevice *phone = VirtualPhoneFixture::plug(m_phones->copyDemoPhone("demo"));
        if (!QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000))
            return nullptr;
        return phone;
    }

private slots:
    void initTestCase()
    {
        // The tests compare message texts literally in English, so the language is fixed before
        // any page is built.
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
    }
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }
    void cleanup()
    {
        DeviceManger::release();
        // Objects given to deleteLater() would otherwise wait for an event loop; they are deleted
        // here while the fixture still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // "mode" picks how the review starts: 2 opens a backup, 1 passes true as the third argument of
    // startScan(), 0 passes false. "how" picks the way out, and "expected" is the single entry
    // LeaveSignals must hold.
    void goBackSignals_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("phone scan, Back") << 0 << "back"
                                          << "sgBackHome";
        QTest::newRow("broken phone") << 1 << "back"
                                      << "sgBrokenRescan Galaxy S5*SM-G900F";
        QTest::newRow("backup review") << 2 << "back"
                                       << "sgRestoreReviewBackup";
        QTest::newRow("deep scan accepted") << 0 << "deep scan"
                                            << "sgRootRescan";
        // The dialog gets the same answer as in the row above, yet with the phone gone the page
        // must go home instead of asking for a new scan.
        QTest::newRow("deep scan after the phone went") << 0 << "deep scan, lost"
                                                        << "sgBackHome";
        QTest::newRow("socket error, Re-scan") << 0 << "rescan"
                                               << "sgBackRescan";
    }
    void goBackSignals()
    {
        QFETCH(int, mode);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        AdDevice *phone = plugDemo();
        QVERIFY(phone);
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        QTemporaryDir dir;
        if (mode == 2)
            page.startReviewBackup(dir.filePath("Phone_20240501_093000"), "Phone", QString(), {0});
        else
            page.startScan({0, 3}, false, mode == 1, "Galaxy S5*SM-G900F");
        QVERIFY(waitLoaded(page));
        // Connected only after loading, so that nothing sent during the load is counted as
        // leaving.
        LeaveSignals signals_(page);
        if (how == "back") {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            // Invoked by name, and directly since the page lives in this thread: the question is
            // asked and answered before the call returns, so its text can be compared at once.
            QMetaObject::invokeMethod(&page, "onBackHome");
            QCOMPARE(answer.texts,
                     QStringList{"Are you sure you want to go back? \nIf yes, the current scanned files "
                                 "will not be saved."});
        } else if (how.startsWith("deep scan")) {
            if (how.endsWith("lost")) {
                // This helper lives only in this block, so the loss notice is dealt with and
                // counted before the deep scan dialog is expected.
                DialogAnswer notice({"DlgDisconnect"}, [](QDialog *d) { d->done(0); });
                VirtualPhoneFixture::pull(phone->virtualPhone()->folder());
                QTRY_VERIFY(page.isPhoneLost());
                QTRY_COMPARE(notice.seen.size(), 1);
            }
            // 10 is the result the page takes as acceptance; with the phone present it leads to
            // sgRootRescan.
            DialogAnswer offer({"DlgDeepScan"}, [](QDialog *d) { d->done(10); });
            QTest::mouseClick(page.form()->btnDeepScan, Qt::LeftButton);
            QCOMPARE(offer.seen.size(), 1);
        } else {
            DialogAnswer failed({"dlgScanFailed"}, [](QDialog *d) { d->accept(); });
            QMetaObject::invokeMethod(&page, "dealwithSocketError");
            QCOMPARE(failed.seen.size(), 1);
        }
        QTRY_COMPARE(signals_.seen, QStringList{expected});
        // The page is idle: no workers, no records, mode 0.
        QCOMPARE(page.reviewMode(), 0);
        QVERIFY(!page.scanWorker() && !page.backupWorker());
        QCOMPARE(page.scanResult()->dataCount(0, false), 0);
        QCOMPARE(page.form()->treeList->topLevelItemCount(), 0);
        // The device signals went with the review: a new loss does nothing.
        emit DeviceManger::instance()->curDeviceDisconnect(phone->getSerialNum());
        // In the lost row the flag is already set by the earlier pull, so only the other rows can
        // show that the emit had no effect.
        QVERIFY(!page.isPhoneLost() || how.endsWith("lost"));
    }

    // Back answered No; the home question with false asks nothing.
    void questions()
    {
        QVERIFY(plugDemo());
        frmRecoverReview page;
        page.startScan({0}, false, true, "Galaxy S5*SM-G900F");
        QVERIFY(waitLoaded(page));
        LeaveSignals signals_(page);
        {
            MessageBoxAnswer answer({QDialogButtonBox::No});
            QMetaObject::invokeMethod(&page, "onBackHome");
            QCOMPARE(answer.answered(), 1);
        }
        // Absence can't be polled for, so a signal still on its way gets 200 ms to arrive before
        // the list is checked.
        QTest::qWait(200);
        QVERIFY(signals_.seen.isEmpty());
        QVERIFY(page.scanResult()->dataCount(0, false) > 0);
        {
            // One answer for each of the two questions; both refusals must return false and leave
            // the review in mode 1.
            MessageBoxAnswer answer({QDialogButtonBox::No, QDialogButtonBox::No});
            QVERIFY(!page.confirmBackHome(true));
            QVERIFY(!page.confirmExit());
            QCOMPARE(answer.answered(), 2);
        }
        QCOMPARE(page.reviewMode(), 1);
        // With no answers to give, the count must stay 0. The call still clears the records and
        // the mode, but sends no leave signal: that part belongs to onBackHome().
        MessageBoxAnswer none({});
        QVERIFY(page.confirmBackHome(false));
        QCOMPARE(none.answered(), 0);
        QCOMPARE(page.reviewMode(), 0);
        QCOMPARE(page.scanResult()->dataCount(0, false), 0);
        QVERIFY(signals_.seen.isEmpty());
    }

    // "Restore to Device": nothing checked keeps the worker; checked
    // records go to the receiver, and the result it reads outlives the next
    // review.
    void restoreHandOver()
    {
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        QTemporaryDir dir;
        page.startReviewBackup(dir.filePath("Phone_1"), "Phone", QString(), {0});
        QVERIFY(waitLoaded(page));
        ThreadBackupAndRestore *received = nullptr;
        connect(&page, &frmRecoverReview::sgStartRestore, this, [&](ThreadBackupAndRestore *w) { received = w; });
        ThreadBackupAndRestore *worker = page.backupWorker();
        QVERIFY(worker);
        {
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            QTest::mouseClick(page.form()->btnToDevice, Qt::LeftButton);
            QCOMPARE(answer.texts, QStringList{"Please check item(s) to recover."});
        }
        QCOMPARE(page.backupWorker(), worker);
        QVERIFY(!received);

        // The first click was turned away for want of a checked item. This record is checked
        // before it is added, so the second click goes through and recoverCount() is 1.
        PRContactItem *contact = PRContactItem::createItem();
        contact->detailContent().displayName = "Anna";
        contact->updateValues();
        contact->setFlag(true, PRAbstractItem::FlagChecked);
        page.scanResult()->getContacts()->addItem(contact);
        // Remembered now because leaving gives the page a different result object, and the old one
        // is what the worker goes on reading.
        PRBackup *result = page.scanResult();
        QTest::mouseClick(page.form()->btnToDevice, Qt::LeftButton);
        QCOMPARE(received, worker);
        // The page lets go of its pointer while sending the signal, so the worker now belongs to
        // the receiver; here the test deletes it at the end.
        QVERIFY(!page.backupWorker());
        QCOMPARE(worker->backupData(), result);
        QCOMPARE(result->getContacts()->recoverCount(), 1);
        QCOMPARE(page.resultKeptForRestore(), result);

        // Leaving the review does not touch the handed-over worker.
        LeaveSignals signals_(page);
        {
            MessageBoxAnswer answer({QDialogButtonBox::Yes});
            QMetaObject::invokeMethod(&page, "onBackHome");
        }
        QTRY_COMPARE(signals_.seen, QStringList{"sgRestoreReviewBackup"});
        QVERIFY(page.scanResult() != result);
        QCOMPARE(result->getContacts()->allCount(), 1); // still there for the restore
        QVERIFY(!page.resultKeptForRestore());
        // The restore run ends: the result goes.
        bool gone = false;
        // The probe lives in the test's thread, so its deletion shows that finished() has been
        // delivered there and the worker's run is over.
        auto *probe = new QObject;
        connect(probe, &QObject::destroyed, [&] { gone = true; });
        worker->setMode(99); // no such job: the run ends at once
        connect(worker, &QThread::finished, probe, &QObject::deleteLater);
        worker->start();
        QTRY_VERIFY(gone);
        // Carries out deletions queued by the end of the run before the worker itself goes. A
        // QThread must not be deleted while running, hence the wait above.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete worker;
    }

    // The destructor names the temporary root in "cmd.cfg" and starts the
    // cleaner, which removes it.
    void cacheHandOff()
    {
        const QString root = AppOptions::tmpRootUnderTmpPath();
        // The folder name begins with a blank and contains more, so removal has to take names
        // whole.
        QDir().mkpath(root + "/ a b c d");
        QVERIFY(TestFiles::write(root + "/ a b c d/cache.db", "x"));
        {
            frmRecoverReview page;
        }
        QCOMPARE(QString::fromUtf8(TestFiles::read(AppOptions::appDataPath() + "/cmd.cfg")), root);
        // Polled, unlike the file content above: the destructor writes "cmd.cfg" itself, but the
        // removal happens in another process.
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(root), 10000);
    }

    // Gives the cleaner four lines, of which only the last, "/work", may be removed. The others
    // are a folder outside, a link inside the root that points outside, and a path that climbs out
    // through "..".
    void cleanerRefusesOutsideItsRoot()
    {
        QTemporaryDir outside;
        QDir().mkpath(outside.filePath("keep"));
        QVERIFY(TestFiles::write(outside.filePath("keep/file"), "x"));
        const QString temp = YvResourceMgr::productTempDir();
        QDir().mkpath(temp + "/work/a");
        QVERIFY(TestFiles::write(temp + "/work/a/file", "x"));
        QDir().mkpath(temp + "/links");
        QVERIFY(::symlink(QFile::encodeName(outside.filePath("keep")).constData(),
                          QFile::encodeName(temp + "/links/keep").constData())
                == 0);
        // Lies inside the folder that does get removed: the link must go without being followed,
        // or "keep/file" would be lost.
        QVERIFY(::symlink(QFile::encodeName(outside.filePath("keep")).constData(),
                          QFile::encodeName(temp + "/work/a/inner").constData())
                == 0);
        const QString config = outside.filePath("cmd.cfg");
        // The third line starts inside the root but ends above it: "work/a" followed by three ".."
        // steps goes to "work", then to the root, then to its parent.
        QVERIFY(TestFiles::write(config,
                                 (outside.filePath("keep") + "\n" + temp + "/links/keep\n" + temp + "/../"
                                  + QFileInfo(temp).fileName() + "/work/a/../../..\n" + temp + "/work")
                                     .toUtf8()));
        QProcess cleaner;
        cleaner.start(QString(APP_TEST_APP_FOLDER) + "/CleanCache", {config});
        QVERIFY(cleaner.waitForFinished(10000));
        QCOMPARE(cleaner.exitCode(), 1); // something was refused
        // The valid line comes last, so its removal shows that refused lines don't stop the run,
        // though the exit code still reports them.
        QVERIFY(!QFileInfo::exists(temp + "/work"));
        QVERIFY(QFileInfo::exists(outside.filePath("keep/file")));
        QVERIFY(QFileInfo(temp + "/links/keep").isSymLink());
        QVERIFY(QFileInfo::exists(temp));
        const QByteArray log = TestFiles::read(AppOptions::logFilePath());
        QVERIFY(log.contains("refused " + outside.filePath("keep").toUtf8() + ": outside the temporary folder"));
        QVERIFY(log.contains("a symbolic link"));
    }

    // Names are the exact bytes of a line: a trailing blank is part of the
    // name, a name in no encoding is removed too, a NUL line is refused
    // alone.
    void cleanerReadsNamesAsBytes()
    {
        QDir().mkpath(YvResourceMgr::productTempDir());
        // canonicalFilePath() is empty for a path that doesn't exist, so the folder is made first.
        const QByteArray temp = QFile::encodeName(QFileInfo(YvResourceMgr::productTempDir()).canonicalFilePath());
        QVERIFY(!temp.isEmpty());
        const QByteArray spaced = temp + "/sp ";
        // Differs from the name above only by the trailing blank. A cleaner that trimmed its lines
        // would remove this folder and leave the other.
        const QByteArray plain = temp + "/sp";
        // A lone 0xE9 byte is not valid UTF-8, so the name stays a byte array and goes straight to
        // mkdir() and lstat() without passing through QString.
        const QByteArray latin = temp + "/caf\xe9";
        for (const QByteArray &folder : {spaced, plain, latin})
            QVERIFY(::mkdir(folder.constData(), 0755) == 0);
        QTemporaryDir outside;
        const QString config = outside.filePath("cmd.cfg");
        // The length is given because a plain C string would end at the NUL and leave an empty
        // line instead. The last line has no newline and must still be read.
        QVERIFY(TestFiles::write(config, QByteArray("\0", 1) + "\n" + spaced + "\n" + latin));
        QProcess cleaner;
        cleaner.start(QString(APP_TEST_APP_FOLDER) + "/CleanCache", {config});
        QVERIFY(cleaner.waitForFinished(10000));
        QCOMPARE(cleaner.exitCode(), 1); // the NUL line was refused
        struct stat st;
        QVERIFY(::lstat(spaced.constData(), &st) != 0);
        QVERIFY(::lstat(latin.constData(), &st) != 0);
        QVERIFY(::lstat(plain.constData(), &st) == 0);
    }
};

APP_TEST_MAIN(TestReviewLeave)
#include "tst_reviewleave.moc"
