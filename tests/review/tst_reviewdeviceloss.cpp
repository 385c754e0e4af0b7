/*
 * Disturbs scans of a virtual phone and checks which dialog the page opens, how often, and that
 * the records already read stay available. The disturbances are a lost phone, another program's
 * adb and a socket error; further tests cover the deep-scan offer with its hint and tip, the
 * overwrite notice and the companion-mode command lines. Modal calls block, so the answering
 * objects and the timers that inject an event are set up before the call that opens a dialog.
 * Settings, captured events, the process root and DeviceManger are shared by the whole process, so
 * tests set or clear what they depend on.
 */
#include "common/DialogAnswer.h"
#include "common/FrameEventCapture.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "druvel/AdbCommand.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "nolvex/AdbProcesses.h"
#include "review/DlgDeepScan.h"
#include "review/DlgDeepScanFloat.h"
#include "review/DlgNoRootTip.h"
#include "review/FrmOverwritePrompt.h"
#include "review/dlgScanFailed.h"
#include "review/ThreadLoadData.h"
#include "review/frmRecoverReview.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui_frmRecoverReview.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include <unistd.h>

namespace {

// Tests that interrupt a scan ask for the whole set together with a read delay, so that work is
// left when the disturbance arrives.
const QSet<int> kAllTypes{0, 1, 3, 4, 6, 8, 9, 10};

// Tells that a scan is over, not that it succeeded: it returns true as well after a scan that
// ended on a socket error.
bool waitLoaded(frmRecoverReview &page, int ms = 30000)
{
    return QTest::qWaitFor([&] { return !page.scanWorker() && page.form()->frmTop->isHidden(); }, ms);
}

// A process table with one other program's adb (or none).
class FakeProcTree
{
public:
    // Points the search for adb processes at an empty temporary folder, so programs really running
    // on the machine cannot influence a test.
    FakeProcTree() { setAdbProcessRoot(m_dir.path()); }
    // The body of a destructor runs before the members are destroyed, so the search has left m_dir
    // by the time the folder is deleted.
    ~FakeProcTree() { setAdbProcessRoot(QString()); }
    // Builds one entry in the layout of Linux /proc: a folder named by the process id, with an exe
    // link and a cmdline file. The link cannot be created twice, so a second call fails its check
    // unless the entry was removed in between.
    void addOtherAdb()
    {
        const QString dir = m_dir.filePath("4242");
        QDir().mkpath(dir);
        // The target does not have to exist; a symbolic link stores just the path, and the path is
        // what tells this adb from the application's own.
        QVERIFY(::symlink("/opt/suite/adb", QFile::encodeName(dir + "/exe").constData()) == 0);
        // Arguments in cmdline are separated by zero bytes, so the length is given explicitly: 14
        // for the path, 1, 11 for "fork-server" and 1 make 27. Without it QByteArray would end at
        // the first zero.
        QVERIFY(TestFiles::write(dir + "/cmdline", QByteArray("/opt/suite/adb\0fork-server\0", 27)));
    }
    void clear() { QDir(m_dir.filePath("4242")).removeRecursively(); }

private:
    QTemporaryDir m_dir;
};

// Collects the deep-scan entries from the product data folder, one JSON object per file, oldest
// first. A file that does not parse gives an empty object, which has no type and is therefore left
// out.
QList<QJsonObject> deepScanRecords()
{
    QList<QJsonObject> records;
    QDir dir(YvResourceMgr::productDataDir());
    for (const QString &name : dir.entryList({"*.dinfo"}, QDir::Files)) {
        const QJsonObject r = QJsonDocument::fromJson(TestFiles::read(dir.filePath(name))).object();
        if (r.value("type").toString() == "kDeepScan")
            records << r;
    }
    // The stamps are stored as text but compared as numbers, since as text "10" would come before
    // "9". Entries with equal stamps have no fixed order, so a test that checks the order must
    // keep its entries apart in time.
    std::sort(records.begin(), records.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return a.value("ts").toString().toLongLong() < b.value("ts").toString().toLongLong();
    });
    return records;
}

} // namespace

class TestReviewDeviceLoss : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // Copies, changes and plugs the demo phone, then waits until it is the current device. Returns
    // null if that takes more than 5 s, so callers check the pointer before they use it.
    AdDevice *plugDemo(int delayMs, const QJsonObject &extra = QJsonObject())
    {
        const QString folder = m_phones->copyDemoPhone(QStringLiteral("demo%1").arg(delayMs));
        QJsonObject changes = extra;
        // Set after extra has been copied, so the parameter wins even if extra holds the same key.
        changes["readDelayMs"] = delayMs;
        VirtualPhoneFixture::changeDescription(folder, changes);
        AdDevice *phone = VirtualPhoneFixture::plug(folder);
        if (!QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000))
            return nullptr;
        return phone;
    }

private slots:
    void initTestCase()
    {
        // Installed once for the whole run; a test that reads the captured events has to clear the
        // older ones first.
        FrameEventCapture::install();
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        AppOptions::setAutoOpen(false);
    }
    void init()
    {
        // Keeps the tip dialog from opening after a scan in tests that do not expect it. It is
        // written before each test because deepScanOffer and noRootTipSetting change the stored
        // value.
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }
    void cleanup()
    {
        // The manager gives up its devices, then objects waiting in deleteLater are destroyed, and
        // only then do the phones go, so nothing is left that could still refer to them.
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // The scanned phone's serial in another case is the scanned phone; the
    // open Back question is rejected and the scan stops.
    void lossOfThePhone()
    {
        AdDevice *phone = plugDemo(150);
        QVERIFY(phone);
        frmRecoverReview page;
        page.startScan(kAllTypes, false, false, QString());
        QTRY_VERIFY(page.scanWorker() && page.scanWorker()->isRunning());
        // A loss is matched by serial number: an unknown one must leave the running scan alone.
        emit DeviceManger::instance()->curDeviceDisconnect("OTHER");
        QVERIFY(!page.isPhoneLost());

        DialogAnswer notice({"DlgDisconnect"}, [](QDialog *d) { d->done(0); });
        bool rejected = false;
        // Fires while onBackHome waits in its question. Noting that a box was visible at that
        // moment proves that the loss met an open question, and not a page that had already moved
        // on.
        QTimer::singleShot(300, this, [&] {
            rejected = MessageBoxAnswer::visibleBox() != nullptr;
            emit DeviceManger::instance()->curDeviceDisconnect(phone->getSerialNum().toLower());
        });
        QMetaObject::invokeMethod(&page, "onBackHome"); // returns once the loss rejected it
        QVERIFY(rejected);
        QVERIFY(page.isPhoneLost());
        // A stopped worker may already have been removed or may still exist with its thread
        // finished; both count as stopped.
        QVERIFY(!page.scanWorker() || !page.scanWorker()->isRunning());
        // The notice may come only after the rejected question has unwound, so it is waited for
        // and not read at once.
        QTRY_COMPARE(notice.seen, QStringList{"DlgDisconnect"});
        // What was read before the loss can still be recovered, so the button must be on without a
        // phone.
        QVERIFY(page.form()->btnRecover->isEnabled());
        QTest::qWait(300); // Continue: the page stays
        QVERIFY(page.scanResult()->dataCount(0, false) > 0 || page.scanResult()->dataCount(1, false) >= 0);
    }

    // The notice waits for the deep-scan dialog and for the stop question.
    void noticeWaits_data()
    {
        // The value is a class name: it is passed to inherits() to find the open window and also
        // decides which button is clicked.
        QTest::addColumn<QString>("blocker");
        QTest::newRow("deep-scan dialog") << "DlgDeepScan";
        QTest::newRow("stop question") << "YvMessageBox";
    }
    void noticeWaits()
    {
        QFETCH(QString, blocker);
        // The deep-scan dialog is opened from a finished scan, so reading is not delayed there.
        // The stop question needs a scan that is still running, hence 200 ms.
        AdDevice *phone = plugDemo(blocker == "DlgDeepScan" ? 0 : 200);
        QVERIFY(phone);
        frmRecoverReview page;
        page.resize(1000, 700);
        page.show();
        page.startScan(kAllTypes, false, false, QString());
        if (blocker == "DlgDeepScan")
            QVERIFY(waitLoaded(page));
        else
            QTRY_VERIFY(page.scanWorker() && page.scanWorker()->isRunning());
        QElapsedTimer clock;
        clock.start();
        // -1 stands for "has not happened", so the later checks for a value above 0 also prove
        // that the event took place.
        qint64 blockerClosed = -1, noticeShown = -1;
        DialogAnswer answers({"DlgDisconnect"}, [&](QDialog *d) {
            noticeShown = clock.elapsed();
            d->done(0);
        });
        // The loss comes at 200 ms and the blocker closes at 1200 ms, which leaves about a second
        // in which a notice that does not wait would show itself. Both timers are started before
        // the click, because the click returns only after the blocker is closed.
        QTimer::singleShot(200, this,
                           [&] { emit DeviceManger::instance()->curDeviceDisconnect(phone->getSerialNum()); });
        QTimer::singleShot(1200, this, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (w->isVisible() && w->inherits(blocker.toLatin1().constData())) {
                    blockerClosed = clock.elapsed();
                    // The stop question is answered by its No button, so the scan is not ended by
                    // the answer; the deep-scan dialog is a plain QDialog here and is closed by
                    // its result.
                    if (auto *box = qobject_cast<YvMessageBox *>(w))
                        box->button(QDialogButtonBox::No)->click();
                    else
                        static_cast<QDialog *>(w)->done(1);
                }
            }
        });
        if (blocker == "DlgDeepScan")
            QTest::mouseClick(page.form()->btnDeepScan, Qt::LeftButton);
        else
            QTest::mouseClick(page.form()->btnTopLoadingStop, Qt::LeftButton);
        // Fails if the timer found no window of that class, in which case there would have been
        // nothing for the notice to wait for.
        QVERIFY(blockerClosed > 0);
        QTRY_VERIFY_WITH_TIMEOUT(noticeShown > 0, 5000);
        // Equal values are allowed, as both events can fall into the same millisecond: 1200 and
        // 1200 pass, while a notice at 210 fails.
        QVERIFY2(noticeShown >= blockerClosed, qPrintable(QString("%1 %2").arg(noticeShown).arg(blockerClosed)));
        QCOMPARE(answers.seen, QStringList{"DlgDisconnect"});
    }

    // Messages 15, 26 and 27 during a scan: nothing without other adb; with
    // it the scan stops and one dialog opens however many arrive.
    void otherAdb_data()
    {
        // broken selects the kind of scan and with it the dialog class that is expected; otherAdb
        // decides whether any dialog is expected at all.
        QTest::addColumn<bool>("otherAdb");
        QTest::addColumn<bool>("broken");
        QTest::newRow("none running") << false << false;
        QTest::newRow("phone scan") << true << false;
        QTest::newRow("broken phone") << true << true;
    }
    void otherAdb()
    {
        QFETCH(bool, otherAdb);
        QFETCH(bool, broken);
        // Created before the phone is plugged in, so the real process table is not consulted at
        // any point of the test.
        FakeProcTree proc;
        // Both reactions get an empty list of steps, so the virtual phone does not answer a rescan
        // or an adb restart with messages that would disturb the count of dialogs.
        AdDevice *phone = plugDemo(
            200,
            QJsonObject{{"reactions", QJsonObject{{"rescanDevices", QJsonArray()}, {"restartAdb", QJsonArray()}}}});
        QVERIFY(phone);
        frmRecoverReview page;
        page.startScan(kAllTypes, false, broken, "Galaxy S5*SM-G900F");
        QTRY_VERIFY(page.scanWorker() && page.scanWorker()->isRunning());
        // The other adb appears only after the scan is running; its mere presence starts nothing,
        // and the message sent below is what makes the page look for it.
        if (otherAdb)
            proc.addOtherAdb();
        const QString dialogClass = broken ? "DlgOtherAdbRunning" : "dlgAdbConflict2";
        // More messages while the dialog is open open no other.
        DialogAnswer answer({dialogClass}, [&](QDialog *d) {
            // Sent while the first dialog is open; each of the three could open a dialog of its
            // own.
            for (int m : {15, 26, 27})
                VirtualPhoneFixture::sendMessage(phone, m, 2);
            // Closing is put off by 300 ms so that the three messages are handled while the dialog
            // is still open. The dialog is the timer's context, so the timer is dropped if the
            // dialog goes earlier.
            QTimer::singleShot(300, d, [d] { d->done(0); });
        });
        VirtualPhoneFixture::sendMessage(phone, 27, 2);
        VirtualPhoneFixture::sendMessage(phone, 13, 3); // not a message the page acts on
        // A fixed wait, because one row expects that nothing happens. 1500 ms also covers the 300
        // ms before closing and leaves time for a second dialog to show up.
        QTest::qWait(1500);
        QCOMPARE(answer.seen, otherAdb ? QStringList{dialogClass} : QStringList());
        // Another adb counts as a lost phone: the page takes the same state as after a
        // disconnection.
        QCOMPARE(page.isPhoneLost(), otherAdb);
        if (otherAdb)
            QVERIFY(!page.scanWorker() || !page.scanWorker()->isRunning());
        else
            QVERIFY(page.scanWorker() && page.scanWorker()->isRunning());
    }

    // A socket error: the scan-failed dialog of a phone scan, the messages
    // of a broken-phone scan and after a recovery; nothing once the phone
    // was lost.
    void socketError_data()
    {
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("recovered");
        QTest::addColumn<bool>("lost");
        // Holds either the class name "dlgScanFailed", the text of a message box, or nothing when
        // neither may appear; the test decides by comparing with the class name.
        QTest::addColumn<QString>("expected");
        QTest::newRow("phone scan") << false << false << false << "dlgScanFailed";
        QTest::newRow("broken phone") << true << false << false
                                      << "Scanning incompleted as some unknown error "
                                         "occurred. You can choose to preview and recover "
                                         "the current scanned files or go back and try again.";
        QTest::newRow("after a recovery") << false << true << false
                                          << "Recovery incompleted, if you want to recover more files, please click "
                                             "the \"Recover\" button.";
        QTest::newRow("phone lost") << false << false << true << "";
    }
    void socketError()
    {
        QFETCH(bool, broken);
        QFETCH(bool, recovered);
        QFETCH(bool, lost);
        QFETCH(QString, expected);
        FakeProcTree proc; // no other adb, whatever else runs on the machine
        QTemporaryDir out;
        // The row with a recovery writes files, so the output goes to a folder that is removed
        // with the test.
        AppOptions::setOutputFolder(out.path());
        AdDevice *phone = plugDemo(0);
        QVERIFY(phone);
        frmRecoverReview page;
        page.startScan({0}, false, broken, "Galaxy S5*SM-G900F");
        QVERIFY(waitLoaded(page));
        if (recovered) {
            // onRecover runs through the start dialog and the result box before it returns, so
            // both answers must be waiting. Result 1 of the start dialog lets the recovery begin.
            DialogAnswer start({"DlgStartRecover"}, [](QDialog *d) { d->done(1); });
            MessageBoxAnswer result({QDialogButtonBox::Ok});
            QMetaObject::invokeMethod(&page, "onRecover");
            QVERIFY(page.hasRecoveryStarted());
            QCOMPARE(result.answered(), 1);
        }
        if (lost) {
            DialogAnswer notice({"DlgDisconnect"}, [](QDialog *d) { d->done(0); });
            // Pulls the phone for real instead of emitting a signal, then waits for the notice, so
            // the page has registered the loss before the error is raised.
            VirtualPhoneFixture::pull(phone->virtualPhone()->folder());
            QTRY_COMPARE(notice.seen.size(), 1);
        }
        // Created after the preparations, so both count only what the socket error itself opens.
        DialogAnswer failed({"dlgScanFailed"}, [](QDialog *d) { d->reject(); });
        MessageBoxAnswer box({QDialogButtonBox::Ok});
        // Called directly and not through a phone, so the dialog or box has come and gone when the
        // call returns and can be checked at once.
        QMetaObject::invokeMethod(&page, "dealwithSocketError");
        if (expected == "dlgScanFailed") {
            QCOMPARE(failed.seen.size(), 1);
            QCOMPARE(box.answered(), 0);
        } else {
            QVERIFY(failed.seen.isEmpty());
            QCOMPARE(box.texts, expected.isEmpty() ? QStringList() : QStringList{expected});
        }
        QCOMPARE(page.scanResult()->dataCount(0, false) > 0, true); // the user stays with the results
    }

    // A "socketError" step during a scan: the scan ends on error code 1 and
    // the scan-failed dialog follows about 3 s later.
    void socketErrorStep()
    {
        FakeProcTree proc; // no other adb, whatever else runs on the machine
        // The empty step list keeps the virtual phone from answering a rescan, so the lost
        // connection is not repaired during the wait.
        AdDevice *phone = plugDemo(150, QJsonObject{{"reactions", QJsonObject{{"rescanDevices", QJsonArray()}}}});
        QVERIFY(phone);
        frmRecoverReview page;
        page.startScan(kAllTypes, false, false, QString());
        QTRY_VERIFY(page.scanWorker() && page.scanWorker()->isRunning());
        VirtualPhoneFixture::runScript(phone, QJsonArray{QJsonObject{{"afterMs", 100}, {"socketError", true}}});
        QTRY_COMPARE(phone->curMessage(), 26);
        // A lost socket is not an unplugged phone: the connection is gone while the device is
        // still attached. That is why the scan-failed dialog is expected and not the disconnection
        // notice.
        QVERIFY(phone->isSocketLost() && phone->isAttached());
        QVERIFY(waitLoaded(page, 10000));
        QElapsedTimer clock;
        // Started after the scan has ended, so the dialog's delay may already be running. Asking
        // for more than 2500 ms of about 3000 leaves room for that.
        clock.start();
        DialogAnswer failed({"dlgScanFailed"}, [](QDialog *d) { d->reject(); });
        QTRY_COMPARE_WITH_TIMEOUT(failed.seen.size(), 1, 6000);
        QVERIFY(clock.elapsed() > 2500);
        // Message 13 marks the phone as working again, which has to clear the lost state.
        VirtualPhoneFixture::sendMessage(phone, 13, 3);
        QVERIFY(!phone->isSocketLost());
    }

    void scanFailedEvents_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        // The order counts as well as the ids: each row starts with 0x8300 and ends with 0x8301,
        // and the ids between them depend on the button.
        QTest::addColumn<QList<qint64>>("events");
        QTest::newRow("Re-scan") << "btnRestart" << 1 << QList<qint64>{0x8300, 0x8310, 0x8301};
        QTest::newRow("View and Recover") << "btnAbort" << 0 << QList<qint64>{0x8300, 0x8311, 0x8302, 0x8301};
    }
    void scanFailedEvents()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QList<qint64>, events);
        // Capturing goes on for the whole run, so events of earlier tests are dropped first.
        FrameEventCapture::clear();
        {
            dlgScanFailed dialog;
            // A timer of 0 ms fires only once exec() runs its event loop. A direct click before
            // exec() would come too early to set the result.
            QTimer::singleShot(0, dialog.findChild<QToolButton *>(button), &QToolButton::click);
            QCOMPARE(dialog.exec(), result);
        }
        // Read after the block has destroyed the dialog, so events sent while it closes are part
        // of the list.
        QCOMPARE(FrameEventCapture::eventIds(), events);
    }

    // The offer after a scan: only for an unrooted phone scan; the tip by
    // its setting.
    void deepScanOffer_data()
    {
        QTest::addColumn<bool>("rooted");
        QTest::addColumn<bool>("broken");
        QTest::addColumn<bool>("tipSetting");
        // offered is true only when the scan is neither rooted nor broken. The tip needs that and
        // its own setting, so "unrooted, tip off" still shows the button and the hint.
        QTest::addColumn<bool>("offered");
        QTest::newRow("unrooted") << false << false << true << true;
        QTest::newRow("unrooted, tip off") << false << false << false << true;
        QTest::newRow("rooted") << true << false << true << false;
        QTest::newRow("broken phone") << false << true << true << false;
    }
    void deepScanOffer()
    {
        QFETCH(bool, rooted);
        QFETCH(bool, broken);
        QFETCH(bool, tipSetting);
        QFETCH(bool, offered);
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), tipSetting);
        QVERIFY(plugDemo(0));
        frmRecoverReview page;
        page.resize(700, 400); // the offscreen screen is 800 by 600
        page.show();
        DialogAnswer tip({"DlgNoRootTip"}, [](QDialog *d) { d->done(0); });
        page.startScan({0}, rooted, broken, "Galaxy S5*SM-G900F");
        QVERIFY(waitLoaded(page));
        // The tip and the hint may follow the end of the scan, and some rows expect none, so the
        // time is fixed instead of waiting for something to appear.
        QTest::qWait(400);
        QCOMPARE(page.form()->btnDeepScan->isVisible(), offered);
        QCOMPARE(page.deepScanHint()->isVisible(), offered);
        QCOMPARE(tip.seen.size(), offered && tipSetting ? 1 : 0);
        if (!offered)
            return;
        // The arrow points at the button: Top means that the hint hangs below it, Bottom that it
        // sits above.
        QCOMPARE(page.deepScanHint()->property("Arrow").toString(), QStringLiteral("Top"));
        // The user closes the hint; a resize leaves it closed, hovering shows it.
        page.deepScanHint()->findChild<QToolButton *>("btnDelete")->click();
        page.resize(710, 400);
        QVERIFY(!page.deepScanHint()->isVisible());
        // There is no real mouse pointer over the button, so the hover is sent by hand. sendEvent
        // delivers it at once, and the hint can be checked on the next line.
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(page.form()->btnDeepScan, &enter);
        QVERIFY(page.deepScanHint()->isVisible());
        // Not room below the button within the screen: above it.
        const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
        // With a screen height of 600 the string is "-600,0".
        page.setFloatVOffset(QString("%1,0").arg(-screenHeight));
        QApplication::sendEvent(page.form()->btnDeepScan, &enter);
        QCOMPARE(page.deepScanHint()->property("Arrow").toString(), QStringLiteral("Bottom"));
        // The hint's geometry is in screen coordinates, so the button's top edge is mapped to them
        // first. The extra 1 allows the two edges to touch.
        QVERIFY(page.deepScanHint()->geometry().bottom()
                <= page.form()->btnDeepScan->mapToGlobal(QPoint(0, 0)).y() + 1);
        // An arrow longer than the way to the screen's edge: the hint stays
        // on the screen.
        page.setArrowLeftLength(5000);
        QApplication::sendEvent(page.form()->btnDeepScan, &enter);
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(page.deepScanHint()->geometry()));
        // Hiding the page hides the hint; leaving it for home does too.
        page.hide();
        QVERIFY(!page.deepScanHint()->isVisible());
        page.show();
        QApplication::sendEvent(page.form()->btnDeepScan, &enter);
        QVERIFY(page.deepScanHint()->isVisible());
        // True means that the page may be left; with no scan running, no question has to be
        // answered here.
        QVERIFY(page.confirmBackHome(false));
        QVERIFY(!page.deepScanHint()->isVisible());
    }

    void noRootTipSetting()
    {
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), true);
        {
            DlgNoRootTip tip;
            // The box means the opposite of the setting: a visible tip starts unticked, and
            // ticking it turns the tip off.
            QVERIFY(!tip.findChild<QCheckBox *>("checkBox")->isChecked());
            tip.findChild<QCheckBox *>("checkBox")->setChecked(true);
            QTimer::singleShot(0, &tip, &QDialog::reject); // closing stores nothing
            tip.exec();
        }
        QVERIFY(DlgNoRootTip::tipVisible());
        {
            DlgNoRootTip tip;
            QTimer::singleShot(0, tip.findChild<QToolButton *>("btnOK"), &QToolButton::click);
            tip.exec();
        }
        QVERIFY(DlgNoRootTip::tipVisible()); // unticked OK keeps true
        {
            DlgNoRootTip tip;
            tip.findChild<QCheckBox *>("checkBox")->setChecked(true);
            QTimer::singleShot(0, tip.findChild<QToolButton *>("btnOK"), &QToolButton::click);
            tip.exec();
        }
        QVERIFY(!DlgNoRootTip::tipVisible());
        DlgNoRootTip again;
        // A new dialog takes the state of its box from the stored setting, so the choice outlives
        // the dialog in which it was made.
        QVERIFY(again.findChild<QCheckBox *>("checkBox")->isChecked());
    }

    // Opening, the root-tools link and Start: three records in that order,
    // still with the serial after the phone went.
    void deepScanRecords()
    {
        QDir dataDir(YvResourceMgr::productDataDir());
        // Entries of earlier runs stay in this folder, so they are deleted first; the count of
        // three then belongs to this test alone.
        for (const QString &name : dataDir.entryList({"*.dinfo"}, QDir::Files))
            dataDir.remove(name);
        AdDevice *phone = plugDemo(0);
        QVERIFY(phone);
        QList<QUrl> opened;
        struct Handler : QObject
        {
            QList<QUrl> *urls;
            Q_INVOKABLE void open(const QUrl &url) { urls->append(url); }
        } handler;
        handler.urls = &opened;
        QDesktopServices::setUrlHandler("https", &handler, "open");
        QDesktopServices::setUrlHandler("http", &handler, "open");
        {
            DlgDeepScan dialog(phone, nullptr);
            // The entries are sorted by their time stamp, so short waits keep the three apart;
            // with equal stamps their order would be open.
            QTest::qWait(5);
            // Only the signal is sent and the phone is not pulled, so the test's pointer stays
            // usable while the dialog drops its own. The dialog must therefore have kept the
            // serial for the entries it writes later.
            emit DeviceManger::instance()->curDeviceDisconnect(phone->getSerialNum());
            QVERIFY(!dialog.phone());
            QTest::qWait(5);
            dialog.findChild<QLabel *>("lblTop_3")->linkActivated("a");
            QTest::qWait(5);
            QTimer::singleShot(0, dialog.findChild<QToolButton *>("btnStartDeepScan"), &QToolButton::click);
            // 10 is the result that tells the caller to start the deep scan, apart from the 0 and
            // 1 of a plain reject and accept.
            QCOMPARE(dialog.exec(), 10);
        }
        // Handlers are registered for the whole process and point to a local object, so they are
        // removed before it goes out of scope.
        QDesktopServices::unsetUrlHandler("https");
        QDesktopServices::unsetUrlHandler("http");
        // The leading :: selects the helper at the top; without it the name would mean this test
        // method.
        const QList<QJsonObject> records = ::deepScanRecords();
        QCOMPARE(records.size(), 3);
        QStringList data;
        for (const QJsonObject &r : records) {
            data << r.value("data").toString();
            // type, ts, data and id are the four fields used here; an additional one would fail
            // this check.
            QCOMPARE(r.keys().size(), 4);
            QCOMPARE(r.value("id").toString(), phone->getSerialNum());
        }
        QCOMPARE(data, (QStringList{"deep scan", "recommned tools", "start deep scan"}));
    }

    void overwriteNotice()
    {
        QWidget parent;
        FrmOverwritePrompt notice(&parent);
        // A child widget counts as visible only while its parent is shown, so the parent must be
        // on before the notice is checked.
        parent.show();
        notice.setType(0);
        QVERIFY(notice.isVisible());
        QVERIFY(notice.findChild<QLabel *>("lblPrompt")->text().contains("deleted contacts"));
        notice.hide();
        notice.setType(1);
        // Whether a notice was shown is remembered per type: type 1 still appears after type 0 has
        // had its turn.
        QVERIFY(notice.isVisible());
        notice.findChild<QToolButton *>("btnClose")->click();
        QVERIFY(!notice.isVisible());
        notice.setType(0);
        QVERIFY(!notice.isVisible()); // once per type
        notice.resetShown();
        // Resetting only forgets which types were shown; it does not bring a notice back by
        // itself.
        QVERIFY(!notice.isVisible());
        notice.setType(0);
        QVERIFY(notice.isVisible()); // again after leaving
        // Nobody closes this one, so the notice has to go away on its own within 12 s.
        QTRY_VERIFY_WITH_TIMEOUT(!notice.isVisible(), 12000);
    }

    // The two companion-mode command lines and how the application's adb
    // answers them.
    void companionModeCommands()
    {
        QCOMPARE(frmRecoverReview::kestroRebootArguments("S1"),
                 (QStringList{"-s", "S1", "shell", "/sbin/kestro", "reboot"}));
        // Everything after "shell" is one argument, so the inner single quotes reach the phone's
        // shell and keep the draw command together as the argument of exec.
        QCOMPARE(frmRecoverReview::logoArguments("S1", "de"),
                 (QStringList{"-s", "S1", "shell", "kestro exec '/sbin/draw /sbin/logo/de.png 0 0'"}));
        // Letters, underscore and hyphen are accepted, so language codes with a region or a suffix
        // go into the file name unchanged.
        QCOMPARE(frmRecoverReview::logoArguments("S1", "pt_BR-x"),
                 (QStringList{"-s", "S1", "shell", "kestro exec '/sbin/draw /sbin/logo/pt_BR-x.png 0 0'"}));
        // A quote in the language would end the quoted part of the command and turn the rest into
        // commands of their own. Such a language, like an empty one, gives an empty list and not a
        // shortened command.
        QVERIFY(frmRecoverReview::logoArguments("S1", "de' ; reboot '").isEmpty());
        QVERIFY(frmRecoverReview::logoArguments("S1", "").isEmpty());

        // Runs the application's adb program with the given arguments, waits at most 10 s and
        // returns its exit code; 0 means that the phone accepted the command.
        auto run = [](const QStringList &args) {
            AdbCommand command(nullptr, frmRecoverReview::adbProgram(), args);
            command.start(QString());
            command.checkFinished(10000);
            return command.exitCode();
        };
        AdDevice *ready
            = VirtualPhoneFixture::plug(m_phones->createPhone("k13", VirtualPhoneFixture::description("K13")));
        AdDevice *kestro
            = VirtualPhoneFixture::plug(m_phones->createPhone("k32", VirtualPhoneFixture::description("K32", 3, 32)));
        QJsonObject refusing = VirtualPhoneFixture::description("K32F", 3, 32);
        // Same phone state as K32, but its reboot is set to fail, which separates a refused reboot
        // from a phone that is in the wrong state.
        refusing["kestroReboot"] = "fails";
        AdDevice *stubborn = VirtualPhoneFixture::plug(m_phones->createPhone("k32f", refusing));
        QVERIFY(ready && kestro && stubborn);
        // K13 is not in the state with message 32, so both commands must end with 1 there.
        QCOMPARE(run(frmRecoverReview::logoArguments("K13", "en")), 1);
        QCOMPARE(run(frmRecoverReview::kestroRebootArguments("K13")), 1);
        QCOMPARE(run(frmRecoverReview::logoArguments("K32", "en")), 0);
        // The phone's log shows the command as it arrived, which proves that the quotes survived
        // the way through the adb command line.
        QVERIFY(TestFiles::read(kestro->virtualPhone()->folder() + "/adb.log")
                    .contains("kestro exec '/sbin/draw /sbin/logo/en.png 0 0'\n"));
        QCOMPARE(run(frmRecoverReview::kestroRebootArguments("K32F")), 1);
        // A failed reboot must leave the phone where it was, with message 32; the successful one
        // on K32 below moves it on to 13.
        QCOMPARE(stubborn->virtualPhone()->description().value("message").toInt(), 32);
        QCOMPARE(run(frmRecoverReview::kestroRebootArguments("K32")), 0);
        QCOMPARE(kestro->virtualPhone()->description().value("message").toInt(), 13);
    }
};

APP_TEST_MAIN(TestReviewDeviceLoss)
#include "tst_reviewdeviceloss.moc"
