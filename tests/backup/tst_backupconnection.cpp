/*
 * Drives the backup page with virtual phones and checks the page it shows, the dialogs it opens
 * and the pool calls it makes for a device message. The usual path is plug() for a phone with a
 * given status and message, inUse() to make the page accept messages, then a direct call such as
 * onUpdateDevice() or startDevice(). The results are read from the page's own fields, from the
 * phone folder's pool.log and from the names DialogAnswer collects. The phone fixture and the
 * device manager are built up and torn down around each test row, while the shortened delays are
 * set once for the whole run.
 */
#include "backup/FrmBackupAndRestore.h"
#include "common/DialogAnswer.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "device/ThreadCheckPermission.h"
#include "device/frmConnectTips.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmBackupAndRestore.h"
#include "vantor/UniDevice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Delay before the page looks again at a phone whose help dialog was closed. Waits that must
// outlast the check are derived from it, for example 200 + 200 = 400 ms in
// checkFindsThePhoneChanged.
const int kCheckMs = 200;
// Delay after which a companion app preparation without progress opens its dialog;
// companionAppWait allows it up to 3 s.
const int kApkWaitMs = 300;

// Closes every dialog as its user would with OK.
void acceptAny(QDialog *d)
{
    // A message box is answered through its Ok button, so it must have one: the pointer is used
    // unchecked. Other dialogs end with the accepted result.
    if (auto *box = qobject_cast<YvMessageBox *>(d))
        box->button(QDialogButtonBox::Ok)->click();
    else
        d->accept();
}

// The pool operations that do nothing for these phones, so the page's own
// steps are what the log shows.
QJsonObject quietPool()
{
    // An empty list is still an entry: the call lands in pool.log, but no reaction changes the
    // phone behind the test's back.
    return QJsonObject{{"reactions",
                        QJsonObject{{"restartAdb", QJsonArray()},
                                    {"rescanDevices", QJsonArray()},
                                    {"prepareConnecting", QJsonArray()},
                                    {"refreshAdbState", QJsonArray()}}}};
}
} // namespace

// The backup page's phone connection with virtual phones.
class TestBackupConnection : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Folder of the phone plugged last. poolLog() and the pulls work on it, so a second plug() in
    // one test would redirect them to the newer phone.
    QString m_folder;

    // Returns the current phone with an empty pool log, or null if plugging fails or no phone
    // becomes current in time. A caller's own `extra` takes the place of quietPool(), so the
    // reactions are then no longer silenced unless `extra` contains them too.
    UniDevice *plug(const QString &serial, int status, int message, const QJsonObject &extra = quietPool())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, status, message);
        d["maker"] = "Samsung";
        d["model"] = "SM-N900";
        d["vid"] = "04e8";
        // Replaces whole top-level keys; nested objects are not merged.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        m_folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(m_folder))
            return nullptr;
        // Gives the manager up to 300 × 10 ms = 3 s, with events processed in between. Any current
        // phone ends the wait, which is enough because init() starts each test without one.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        // Calls caused by the arrival itself get time to reach the log before it is deleted.
        // Without this pause they could turn up later among the calls a test compares.
        QTest::qWait(50);
        QFile::remove(m_folder + "/pool.log");
        return DeviceManger::instance()->currentDevice();
    }

    // Reads without clearing, so calls add up until a test removes the file. A missing file counts
    // as no calls, and the empty piece after the last newline is dropped.
    QStringList poolLog(int waitMs = 50)
    {
        // The calls may be written after the page's method has returned, so the read waits first,
        // with events running.
        QTest::qWait(waitMs);
        QFile f(m_folder + "/pool.log");
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Names the page on the right and, for the connection step, its inner page too: "pageBackup"
    // stands alone, while the connection step gives "pageStepConnect/pageNoDevice".
    static QString shown(const FrmBackupAndRestore &page)
    {
        QString name = page.ui->stackedRight->currentWidget()->objectName();
        if (page.ui->stackedRight->currentWidget() == page.ui->pageStepConnect)
            name += "/" + page.ui->stackedStepConnect->currentWidget()->objectName();
        return name;
    }

    // The page in use for `kind`, on the no-phone page.
    static void inUse(FrmBackupAndRestore &page, int kind)
    {
        // Without this the page ignores device messages, which nothingWhileInactive relies on. The
        // kind is then written straight into its field, so no page change comes with it.
        page.setInWork(true);
        page.m_kind = kind;
    }

    // Collects the type of each report file in the product data folder. Files that cannot be
    // opened are skipped; one without a type adds an empty string. cleanup() deletes the folder,
    // so a test does not count reports of the one before.
    static QStringList reports()
    {
        QStringList types;
        const QDir dir(YvResourceMgr::productDataDir());
        for (const QString &name : dir.entryList({"*.report"}, QDir::Files)) {
            QFile f(dir.filePath(name));
            if (f.open(QIODevice::ReadOnly))
                types << QJsonDocument::fromJson(f.readAll()).object().value("type").toString();
        }
        return types;
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        // The delays are static and hold for each page created afterwards. They bring the waits of
        // 10 s and 15 s down to fractions of a second.
        FrmBackupAndRestore::setConnectionDelays(kCheckMs, kApkWaitMs);
    }

    // Qt Test runs this before each data row as well, so a row never meets the phone or the adb
    // state of the previous one.
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    // Tears down in the reverse order of init(): the manager goes first, then objects waiting for
    // deferred deletion, and the phone fixture they may still refer to last.
    void cleanup()
    {
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
        QDir(YvResourceMgr::productDataDir()).removeRecursively();
    }

    // Every message of the dispatcher by driver work, prepared restore and
    // kind: the page it leads to, the pool calls and the dialog it opens.
    void messages_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("driverWork");
        QTest::addColumn<bool>("prepared");
        QTest::addColumn<int>("kind");
        // Object name of the page to start from; empty leaves the page a new frame shows, the
        // no-phone page.
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("dialog");
        // Expected m_deviceStarted, which tells a start of the phone apart from a mere change of
        // page.
        QTest::addColumn<bool>("started");
        const QStringList none;
        // The order counts, since the log is compared as a list: adb is restarted first and the
        // phone's state refreshed after it.
        const QStringList restart{"restartAdb", "refreshAdbState"};
        const QString noPhone = "pageStepConnect/pageNoDevice";
        const QString connecting = "pageStepConnect/pageConnecting";
        QTest::newRow("1") << 1 << 2 << false << false << 1 << "" << connecting << none << "" << false;
        // Driver work holds the page back: the same message that leads to the connecting page in
        // the row above changes nothing here.
        QTest::newRow("1, driver work") << 1 << 2 << true << false << 1 << "" << noPhone << none << "" << false;
        // A user already choosing types is not thrown back to the connecting page.
        QTest::newRow("1, on the type page") << 1 << 2 << false << false << 1 << "pageStepChooseFile"
                                             << "pageStepChooseFile" << none << "" << false;
        QTest::newRow("12") << 12 << 2 << false << false << 1 << "" << connecting << QStringList{"rescanDevices"}
                            << "DlgUSBDebugging" << false;
        // On the backup list the missing USB debugging is ignored altogether: no rescan, no dialog
        // and no change of page.
        QTest::newRow("12, on the list") << 12 << 2 << false << false << 3 << "pageBackupList"
                                         << "pageBackupList" << none << "" << false;
        QTest::newRow("12, driver work") << 12 << 2 << true << false << 1 << "" << noPhone << none << "" << false;
        QTest::newRow("13, kind 1") << 13 << 3 << false << false << 1 << ""
                                    << "pageStepChooseFile" << none << "" << false;
        QTest::newRow("31, kind 1") << 31 << 3 << false << false << 1 << ""
                                    << "pageStepChooseFile" << none << "" << false;
        // A ready phone opens the type page for kind 1; kinds 3 and 0 stay where they are.
        QTest::newRow("13, kind 3") << 13 << 3 << false << false << 3 << "" << noPhone << none << "" << false;
        QTest::newRow("13, no kind") << 13 << 3 << false << false << 0 << "" << noPhone << none << "" << false;
        // With a restore prepared, 13 starts the phone at once and leaves the page alone, whereas
        // 31 in the next row shows the connected page and starts nothing.
        QTest::newRow("13, prepared") << 13 << 3 << false << true << 4 << "" << noPhone << none << "" << true;
        QTest::newRow("31, prepared") << 31 << 3 << false << true << 4 << ""
                                      << "pageStepConnect/pageConnectSucceed" << none << "" << false;
        QTest::newRow("13, driver work") << 13 << 3 << true << false << 1 << "" << noPhone << none << "" << false;
        QTest::newRow("14") << 14 << 2 << false << false << 1 << "" << connecting << restart << "DlgAdbInvalid"
                            << false;
        // Unlike 14, the first 15 restarts adb without opening the help; message15Twice covers the
        // second.
        QTest::newRow("15 first") << 15 << 2 << false << false << 1 << "" << connecting << restart << "" << false;
        QTest::newRow("24") << 24 << 2 << false << false << 1 << "" << noPhone << none << "dlgUSBTransferFiles"
                            << false;
        QTest::newRow("25") << 25 << 2 << false << false << 1 << "" << noPhone << none << "YvMessageBox" << false;
        QTest::newRow("25, driver work") << 25 << 2 << true << false << 1 << "" << noPhone << none << "" << false;
        // Only the application's own adb: restarted and the phone refreshed.
        QTest::newRow("26") << 26 << 2 << false << false << 1 << "" << noPhone << restart << "" << false;
        QTest::newRow("27") << 27 << 2 << false << false << 1 << "" << noPhone << restart << "" << false;
        QTest::newRow("27, driver work") << 27 << 2 << true << false << 1 << "" << noPhone << none << "" << false;
        QTest::newRow("30") << 30 << 2 << false << false << 1 << "" << noPhone << QStringList{"prepareConnecting"} << ""
                            << false;
        // Driver work does not stop message 30: the preparation is requested just as in the row
        // above.
        QTest::newRow("30, driver work") << 30 << 2 << true << false << 1 << "" << noPhone
                                         << QStringList{"prepareConnecting"} << "" << false;
        QTest::newRow("16") << 16 << 2 << false << false << 1 << "" << noPhone << none << "" << false;
        // A number the page has no handling for must leave everything untouched.
        QTest::newRow("99") << 99 << 2 << false << false << 1 << "" << noPhone << none << "" << false;
    }
    void messages()
    {
        QFETCH(int, message);
        QFETCH(int, status);
        QFETCH(bool, driverWork);
        QFETCH(bool, prepared);
        QFETCH(int, kind);
        QFETCH(QString, start);
        QFETCH(QString, page);
        QFETCH(QStringList, pool);
        QFETCH(QString, dialog);
        QFETCH(bool, started);
        UniDevice *phone = plug("MSG", status, message);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, kind);
        frame.m_driverWork = driverWork;
        frame.m_restorePrepared = prepared;
        if (!start.isEmpty())
            frame.ui->stackedRight->setCurrentWidget(frame.findChild<QWidget *>(start));
        // The empty name list takes whatever dialog appears. It has to exist before the message is
        // sent, because a help dialog can hold onUpdateDevice() until it is closed.
        DialogAnswer answer({}, acceptAny);
        frame.onUpdateDevice(message);
        QCOMPARE(shown(frame), page);
        QCOMPARE(poolLog(), pool);
        // Compares the full list, so a second dialog fails the row just as a missing one does.
        QCOMPARE(answer.seen, dialog.isEmpty() ? QStringList() : QStringList{dialog});
        QCOMPARE(frame.m_deviceStarted, started);
        // The phone's name is shown as it stands, never as markup.
        if (page.endsWith("pageConnectSucceed"))
            QCOMPARE(frame.ui->lblConnectSucceedDevice->textFormat(), Qt::PlainText);
    }

    void nothingWhileInactive()
    {
        UniDevice *phone = plug("IDLE", 2, 12);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        // The kind is set but setInWork() is left out, so the silence below comes from the page
        // being inactive and not from a missing kind.
        frame.m_kind = 1;
        DialogAnswer answer({}, acceptAny);
        frame.onUpdateDevice(12);
        frame.onShowNoDevice();
        QCOMPARE(poolLog(), QStringList());
        QVERIFY(answer.seen.isEmpty());
    }

    // With a run going on, a phone back and ready restarts through
    // startDevice instead of the table.
    void readyPhoneDuringARunIsStartedAgain()
    {
        UniDevice *phone = plug("RUN", 3, 13);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        // Mode and backup page together stand for the run; no worker is started for it.
        frame.m_mode = 1;
        frame.ui->stackedRight->setCurrentWidget(frame.ui->pageBackup);
        // The table would answer 1 with the connecting page. Here the phone's own state, status 3
        // and message 13, leads to a start while the page stays.
        frame.onUpdateDevice(1);
        QCOMPARE(shown(frame), QStringLiteral("pageBackup"));
        QVERIFY(frame.m_startingDevice);
        QVERIFY(frame.m_deviceStarted);
    }

    // 15 twice: the first restarts adb, the second opens the help; 14
    // re-arms the restart for the next 15.
    void message15Twice()
    {
        UniDevice *phone = plug("AUTH", 2, 15);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        DialogAnswer answer({}, acceptAny);
        frame.onUpdateDevice(15);
        QCOMPARE(poolLog(), (QStringList{"restartAdb", "refreshAdbState"}));
        QVERIFY(answer.seen.isEmpty());
        // Clears the first restart, so the next comparison can hold only the calls of the second
        // 15.
        QFile::remove(m_folder + "/pool.log");
        frame.onUpdateDevice(15);
        QCOMPARE(answer.seen, QStringList{"DlgAdbInvalid"});
        // Still unauthorised after the help: adb restarted once more.
        QCOMPARE(poolLog(), (QStringList{"restartAdb", "refreshAdbState"}));
        QFile::remove(m_folder + "/pool.log");
        // The phone's own message is kept in step with the one handed to the page.
        phone->setCurMessage(14);
        frame.onUpdateDevice(14);
        QCOMPARE(answer.seen.size(), 2);
        // The result is dropped on purpose: the wait inside lets the calls for 14 reach the log
        // before it is removed below.
        poolLog();
        phone->setCurMessage(15);
        QFile::remove(m_folder + "/pool.log");
        frame.onUpdateDevice(15);
        // Still the two dialogs from before, so this 15 was treated as a first one again.
        QCOMPARE(answer.seen.size(), 2);
        QCOMPARE(poolLog(), (QStringList{"restartAdb", "refreshAdbState"}));
    }

    // Message 34 clears the starting flag even during driver work.
    void message34ClearsTheStart()
    {
        QVERIFY(plug("SOCK", 2, 34));
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        frame.m_startingDevice = true;
        // Driver work silences other messages, as the rows of messages() show, which makes it the
        // hard case for this one.
        frame.m_driverWork = true;
        frame.onUpdateDevice(34);
        QVERIFY(!frame.m_startingDevice);
    }

    // 30: one automatic installation per message, three in all, then the
    // dialog; its Cancel gives up and goes on with the type page, its Retry
    // asks again.
    void companionAppNotInstalled_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("installs");
        // Three messages install three times and the fourth opens the dialog. Result 0 resets the
        // count to 0 without another install, so 3 installs remain.
        QTest::newRow("give up") << 0 << "pageStepChooseFile" << 0 << 3;
        // Result 1 installs once more after the same three, so the count and the logged calls both
        // reach 4 and the page does not move.
        QTest::newRow("retry") << 1 << "pageStepConnect/pageNoDevice" << 4 << 4;
    }
    void companionAppNotInstalled()
    {
        QFETCH(int, result);
        QFETCH(QString, page);
        QFETCH(int, retries);
        QFETCH(int, installs);
        UniDevice *phone = plug("APK", 2, 30);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        DialogAnswer answer({"DlgApkInstallFailed"}, [result](QDialog *d) { d->done(result); });
        for (int i = 0; i < 3; ++i)
            frame.onUpdateDevice(30);
        QVERIFY(answer.seen.isEmpty());
        QCOMPARE(frame.m_apkRetries, 3);
        frame.onUpdateDevice(30);
        QCOMPARE(answer.seen, QStringList{"DlgApkInstallFailed"});
        QCOMPARE(shown(frame), page);
        QCOMPARE(frame.m_apkRetries, retries);
        QCOMPARE(poolLog().count("prepareConnecting"), installs);
        // The page must not keep a pointer to the closed dialog.
        QVERIFY(!frame.m_pDlgApkInstallFailed);
    }

    // A phone not usable at the start is prepared; 15 s later with no
    // progress the dialog opens by itself, and at the third attempt a new
    // series of attempts begins.
    void companionAppWait()
    {
        UniDevice *phone = plug("WAIT", 2, 13);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        // Puts the count at the end of a series. The retry then has to begin a new one, which is
        // why the count is 1 afterwards and not 4.
        frame.m_apkRetries = 3;
        DialogAnswer answer({"DlgApkInstallFailed"}, [](QDialog *d) { d->done(1); });
        frame.startDevice();
        // Message 13 is enough to begin although the status is still 2; the phone then takes the
        // preparation path.
        QVERIFY(frame.m_deviceStarted && frame.m_reinstalling);
        QTRY_COMPARE_WITH_TIMEOUT(answer.seen, QStringList{"DlgApkInstallFailed"}, 3000);
        QCOMPARE(frame.m_apkRetries, 1);
        // One call comes from startDevice() and one from the retry in the dialog.
        QCOMPARE(poolLog(), (QStringList{"prepareConnecting", "prepareConnecting"}));
    }

    // startDevice retries every second while the phone is not ready, and a
    // start under way refuses a second one.
    void startDeviceRetries()
    {
        UniDevice *phone = plug("SLOW", 2, 12);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        frame.startDevice();
        // Longer than one retry interval of a second, so at least one retry has found the phone
        // still not ready.
        QTest::qWait(1200);
        QVERIFY(!frame.m_deviceStarted);
        // Message first, then status, the reverse of the order plug() takes. startDevice() is not
        // called again: the pending retry has to notice the change.
        VirtualPhoneFixture::sendMessage(phone, 13, 3);
        QTRY_VERIFY_WITH_TIMEOUT(frame.m_deviceStarted, 3000);
        QVERIFY(frame.m_startingDevice);
        // Clears the result but leaves m_startingDevice set. If the second call were not refused,
        // m_deviceStarted would be true again.
        frame.m_deviceStarted = false;
        frame.startDevice();
        QVERIFY(!frame.m_deviceStarted);
        // The connection ends the start under way and frees the page for another.
        frame.onDeviceConnected(phone);
        QVERIFY(!frame.m_startingDevice);
    }

    // The permission loop over the dialogs' answers.
    void permissionLoop_data()
    {
        QTest::addColumn<QList<int>>("answers"); // in the order the dialogs open
        QTest::addColumn<QStringList>("dialogs");
        QTest::addColumn<QString>("page");
        QTest::newRow("all granted in the dialog") << QList<int>{1} << QStringList{"DlgPermission"} << "pageBackup";
        // Traced: 2 opens the not-granted dialog, its 0 goes back to the first dialog, 3 there
        // opens the warning, and 1 accepts it.
        QTest::newRow("missing, go back, then warning accepted")
            << QList<int>{2, 0, 3, 1}
            << QStringList{"DlgPermission", "DlgPermissionNotGrant", "DlgPermission", "DlgPermissionWarning"}
            << "pageBackup";
        QTest::newRow("missing, continue with authorised files")
            << QList<int>{2, 1} << QStringList{"DlgPermission", "DlgPermissionNotGrant"} << "pageBackup";
        // Refusing the warning returns to the permission dialog; closing that with 0 gives up,
        // which is the one row that leaves the backup page.
        QTest::newRow("warning refused, then closed")
            << QList<int>{3, 0, 0} << QStringList{"DlgPermission", "DlgPermissionWarning", "DlgPermission"}
            << "pageStepChooseFile";
    }
    void permissionLoop()
    {
        QFETCH(QList<int>, answers);
        QFETCH(QStringList, dialogs);
        QFETCH(QString, page);
        // One permission starts out missing, so the check cannot pass without asking. This object
        // replaces quietPool().
        UniDevice *phone = plug("PERM", 3, 13,
                                QJsonObject{{"permissions", QJsonObject{{"2", false}}},
                                            {"permissionRequest", QJsonObject{{"answer", "none"}}}});
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        // Starting on the backup page makes the outcome visible: confirmed rows stay here, the
        // closed one moves to the type page.
        frame.ui->stackedRight->setCurrentWidget(frame.ui->pageBackup);
        int next = 0;
        // Past the end of the list value() yields 0, so an unexpected dialog is closed instead of
        // hanging the test, and the comparison of names reports it.
        DialogAnswer answer({"DlgPermission", "DlgPermissionNotGrant", "DlgPermissionWarning"},
                            [&](QDialog *d) { d->done(answers.value(next++, 0)); });
        frame.startDevice();
        QTRY_COMPARE_WITH_TIMEOUT(answer.seen, dialogs, 5000);
        // The comparison above succeeds as soon as the names match. Waiting and comparing again
        // catches a dialog that comes too late and should not come at all.
        QTest::qWait(100);
        QCOMPARE(answer.seen, dialogs);
        QVERIFY(frame.m_lstOpenPermissionDlgs.isEmpty());
        // Closed: the phone's own message is handled again (13: the type page).
        QCOMPARE(shown(frame), page);
        // The request is finished on the phone whichever way the loop ended.
        QVERIFY(poolLog().contains("finishPermissionRequest"));
        // The finished check thread is gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // (a confirmed phone starts the backup's own worker, also a thread).
        QVERIFY(frame.findChildren<ThreadCheckPermission *>().isEmpty());
    }

    // A check whose phone is no longer current does nothing.
    void permissionCheckOfAPhoneGone()
    {
        UniDevice *phone = plug("GONE", 3, 13, QJsonObject{{"permissions", QJsonObject{{"1", false}}}});
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        DialogAnswer answer;
        frame.startPermissionCheck(phone);
        QVERIFY(VirtualPhoneFixture::pull(m_folder));
        // Waits out the manager's reconnect grace and half a second more, so that a dialog from
        // the check would have had time to show.
        QTest::qWait(DeviceManger::kReconnectGraceMs + 500);
        QVERIFY(answer.seen.isEmpty());
    }

    // Cancel on the connecting page: the failed page and one CANCEL report;
    // without a phone the no-phone page and no report.
    void cancel()
    {
        {
            // This page lives in its own block and is gone before the phone arrives, so the report
            // counted later belongs to the second page.
            FrmBackupAndRestore frame;
            inUse(frame, 1);
            frame.ui->stackedStepConnect->setCurrentWidget(frame.ui->pageConnecting);
            frame.ui->btnConnectingCancel->click();
            QCOMPARE(shown(frame), QStringLiteral("pageStepConnect/pageNoDevice"));
            QCOMPARE(reports(), QStringList());
        }
        UniDevice *phone = plug("CANCEL", 2, 1);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        frame.onUpdateDevice(1);
        QCOMPARE(shown(frame), QStringLiteral("pageStepConnect/pageConnecting"));
        // The way home is closed while connecting and opens again once Cancel has led to the
        // failed page.
        QVERIFY(!frame.ui->btnHome->isEnabled());
        frame.ui->btnConnectingCancel->click();
        QCOMPARE(shown(frame), QStringLiteral("pageStepConnect/pageConnectFailed"));
        QVERIFY(frame.ui->btnHome->isEnabled());
        QCOMPARE(reports(), QStringList{"CANCEL"});
        const QMap<QString, QString> params = FrmBackupAndRestore::deviceReportParams();
        // QMap returns its keys sorted, so the order here is alphabetical and not that of
        // insertion.
        QCOMPARE(params.keys(), (QStringList{"os_info", "product_id", "product_version"}));
    }

    // A help dialog closed while the phone still reports its problem: the
    // check 10 s later shows the failed page; Retry then hands the message
    // on again, and does nothing for a phone reporting 25.
    void checkExpiresAfterItsDialog_data()
    {
        QTest::addColumn<int>("message");
        QTest::newRow("12") << 12;
        QTest::newRow("14") << 14;
        QTest::newRow("24") << 24;
        QTest::newRow("25") << 25;
    }
    void checkExpiresAfterItsDialog()
    {
        QFETCH(int, message);
        UniDevice *phone = plug("CHECK", 2, message);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        // Messages 24 and 25 do not lead to the connecting page by themselves, so the test puts
        // the page there for all four.
        frame.onShowDeviceConnecting();
        DialogAnswer answer({}, acceptAny);
        frame.onUpdateDevice(message);
        QCOMPARE(answer.seen.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(shown(frame), QStringLiteral("pageStepConnect/pageConnectFailed"), 2000);
        // Whichever of the four checks ran, no timer may be left that could fire into a later
        // connection.
        QVERIFY(!frame.m_pTimerNoAdb && !frame.m_pTimerAdbInvalid && !frame.m_pTimerUsbMode && !frame.m_pTimerStorage);
        QFile::remove(m_folder + "/pool.log");
        frame.ui->btnRetry->click();
        const QStringList pool = poolLog();
        // Looks for one call among possibly several, since handling 12 or 14 again can log others.
        // For 24 and 25 the log must stay empty.
        if (message == 12 || message == 14)
            QVERIFY(pool.contains("refreshDriverOrAuthorization"));
        else
            QCOMPARE(pool, QStringList());
    }

    // The phone moved on before the check: nothing is shown.
    void checkFindsThePhoneChanged()
    {
        UniDevice *phone = plug("FIXED", 2, 12);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        frame.onShowDeviceConnecting();
        DialogAnswer answer({}, acceptAny);
        frame.onUpdateDevice(12);
        QVERIFY(frame.m_pTimerNoAdb);
        // Changes the phone without telling the page, so the check has to read the phone's present
        // message instead of relying on the one it was started for.
        phone->setCurMessage(1);
        QTest::qWait(kCheckMs + 200);
        QCOMPARE(shown(frame), QStringLiteral("pageStepConnect/pageConnecting"));
        // The remembered serial is cleared even when nothing is shown, which proves that the check
        // ran.
        QVERIFY(frame.m_strNoAdbSerial.isEmpty());
    }

    // A new message closes the open help dialog.
    void newMessageClosesHelp()
    {
        UniDevice *phone = plug("CLOSE", 2, 12);
        QVERIFY(phone);
        FrmBackupAndRestore frame;
        inUse(frame, 1);
        frame.onShowDeviceConnecting();
        bool closedByPage = false;
        // onUpdateDevice(12) below does not return while the help is open, so the new message is
        // sent from a timer that fires inside the dialog's event loop.
        QTimer::singleShot(300, [&] {
            // Records that the help was really open at that moment; without this the test would
            // also pass if no dialog had appeared.
            closedByPage = frame.m_pDlgUsbDebugging != nullptr;
            phone->setCurMessage(1);
            frame.onUpdateDevice(1);
        });
        // No DialogAnswer exists here, so it is up to the page to close the dialog. If it did not,
        // this call would not return.
        frame.onUpdateDevice(12);
        QVERIFY(closedByPage);
        QVERIFY(!frame.m_pDlgUsbDebugging);
    }

    void guides()
    {
        FrmBackupAndRestore frame;
        QSignalSpy broken(&frame, &FrmBackupAndRestore::sgShowBrokenStart);
        {
            // Limited to this block, so the collector further down records the dialogs of the
            // links alone.
            DialogAnswer answer;
            emit frame.m_pConnectTips->sgGuideFileTransfer();
            emit frame.m_pConnectTips->sgGuideUSBDebugging();
            QCOMPARE(answer.seen, (QStringList{"dlgUSBTransferFiles", "DlgUSBDebugging"}));
            QVERIFY(!frame.m_pDlgUsbTransfer && !frame.m_pDlgUsbDebugging);
        }
        // Opening a guide must not be mistaken for a request to show the broken-phone start.
        QCOMPARE(broken.count(), 0);
        DialogAnswer links;
        // Emits the label's signal directly, as a click on its link would; the links on the failed
        // page lead to the same two guides.
        emit frame.ui->lblConnectFailedOptions2->linkActivated("#");
        emit frame.ui->lblConnectFailedOptions3->linkActivated("#");
        QCOMPARE(links.seen, (QStringList{"dlgUSBTransferFiles", "DlgUSBDebugging"}));
    }
};

APP_TEST_MAIN(TestBackupConnection)
#include "tst_backupconnection.moc"
