/*
 * Drives the start frame's connection handling with virtual phones and checks which page it shows,
 * which dialogs it opens and what it asks of the device pool. A test plugs a phone, builds a frame
 * in a known state and then calls the frame's slots directly, mostly without waiting for real
 * events. What the pool was asked is read back from a log in the phone's folder, so that log is
 * emptied once the setup is done. Dialog answerers must exist before the call that opens a dialog,
 * because the dialog opens and closes inside that call.
 */
#include "common/DialogAnswer.h"
#include "common/FrameEventCapture.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "device/frmConnectTips.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QLabel>
#include <QtTest>

#include <memory>
#include <unistd.h>

namespace {
// Handed to the frame in initTestCase as its check and retry delays. Waits in the tests are built
// from these values plus a margin, so changing one keeps both sides in step.
const int kCheckMs = 300;
const int kRetryMs = 100;

// A driver worker as the frame sees one.
class FakeDriverWorker : public QObject
{
    Q_OBJECT
public:
    // Counts the calls, so a test can tell one cancel from none or from a repeated one.
    int cancels = 0;
    // Invokable, so it can be reached by name through the meta-object without the caller knowing
    // this type.
    Q_INVOKABLE void cancel() { ++cancels; }
    Q_INVOKABLE void start() { }
signals:
    // Declared so that connections to these signals can be made; the tests here do not emit them.
    void sgProgress(int);
    void sgFinished(int);
};
} // namespace

// The connection flow of the start frame with virtual phones.
class TestStartupConnection : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Folder of the phone plugged last. poolLog and frameOnRecovery read it, so plug must run
    // before them.
    QString m_folder;

    // Creates a phone, plugs it in and waits until the device manager has a current device.
    // Returns null when plugging fails or no device turns up, so callers verify the result before
    // using it.
    UniDevice *plug(const QString &serial, int status, int message, const QJsonObject &extra = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, status, message);
        d["maker"] = "Samsung";
        d["model"] = "SM-N900";
        d["vid"] = "04e8";
        d["pid"] = "6860";
        // Extras go in last and replace defaults with the same key: {"vid", "18d1"} overrides the
        // "04e8" set above, while "reactions" adds a new entry.
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        m_folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(m_folder))
            return nullptr;
        // Waits about 3 seconds at most (300 rounds of 10 ms) and keeps the event loop running
        // meanwhile, so the arrival can be handled.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        // A little more time for requests that the arrival itself causes. They are then dropped
        // with the log, so that poolLog reports only what the test provokes.
        QTest::qWait(20);
        QFile::remove(m_folder + "/pool.log");
        return DeviceManger::instance()->currentDevice();
    }

    // What the frame asked of the device pool for the phone.
    QStringList poolLog(int waitMs = 50)
    {
        // Requests may reach the log after the call that caused them, so the event loop runs for a
        // moment before reading.
        QTest::qWait(waitMs);
        QFile f(m_folder + "/pool.log");
        // No file means that nothing was asked since the last removal, and the empty list compares
        // equal to an expected "none".
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        // One request per line, in the order asked. Skipping empty parts keeps the final line
        // break from adding an empty entry.
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // The recover function opened; its replay of the phone's state is
    // left out, so each test drives the dispatcher itself.
    void frameOnRecovery(FrmStartup &frame)
    {
        // Has to be false while showFunction runs, as that is what leaves the replay out. Both
        // flags are then set to the state in which the frame acts on messages.
        frame.m_bInWork = false;
        frame.showFunction(0);
        QTest::qWait(50);
        frame.m_bInWork = true;
        frame.m_bPaused = false;
        // Drops whatever opening the function asked of the pool, so later counts start at zero.
        QFile::remove(m_folder + "/pool.log");
    }

private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        YvResourceMgr::setCurrentLanguage("en");
        // A process root that does not exist hides any adb running on the test machine, which
        // could otherwise turn a socket error into an adb conflict. anotherAdb swaps in its own
        // root for a while.
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
        // Shortens the frame's delays before a frame is built; with the 10 s check the timeout
        // tests would take far too long.
        FrmStartup::setConnectionDelays(kCheckMs, kRetryMs);
    }

    void init()
    {
        // The phones' environment comes first, then the device manager that looks for phones in
        // it. cleanup takes them down in the opposite order.
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        // Worker threads stop before the manager is released, and the phones' folders go last, so
        // nothing still running loses what it works on.
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        // deleteLater is normally carried out by the event loop. Sending these events by hand
        // destroys the objects now, before the next test sets up its own.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // Every message the dispatcher acts on: the page it leads to, what it
    // asks of the pool and the dialog it opens (closed with OK at once).
    void dispatcher_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("pool");
        QTest::addColumn<QString>("dialog");
        const QStringList none;
        QTest::newRow("1 arriving") << 1 << false << "pageConnecting" << none << QString();
        QTest::newRow("12 debugging off")
            << 12 << false << "pageConnecting" << QStringList{"rescanDevices"} << "DlgUSBDebugging";
        // The same message as the row above, but with driver work going on: no page change, no
        // request and no guide.
        QTest::newRow("12 while busy") << 12 << true << "pageNoDevice" << none << QString();
        QTest::newRow("14 not authorised")
            << 14 << false << "pageConnecting" << QStringList{"restartAdb", "refreshAdbState"} << "DlgAdbInvalid";
        QTest::newRow("15 first: adb restarted")
            << 15 << false << "pageConnecting" << QStringList{"restartAdb", "refreshAdbState"} << QString();
        QTest::newRow("24 file transfer") << 24 << false << "pageNoDevice" << none << "dlgUSBTransferFiles";
        QTest::newRow("25 storage") << 25 << false << "pageNoDevice" << none << "YvMessageBox";
        QTest::newRow("27 reconnect") << 27 << false << "pageNoDevice" << QStringList{"restartAdb", "refreshAdbState"}
                                      << QString();
        QTest::newRow("27 while busy") << 27 << true << "pageNoDevice" << none << QString();
        // The busy flag does not hold back message 30: the preparation is still requested, though
        // the page stays.
        QTest::newRow("30 while busy") << 30 << true << "pageNoDevice" << QStringList{"prepareConnecting"} << QString();
    }
    void dispatcher()
    {
        QFETCH(int, message);
        QFETCH(bool, busy);
        QFETCH(QString, page);
        QFETCH(QStringList, pool);
        QFETCH(QString, dialog);
        // "rescanDevices" and "restartAdb" do not change this phone.
        UniDevice *phone = plug(
            "DISP", 2, 1,
            QJsonObject{{"reactions", QJsonObject{{"restartAdb", QJsonArray()}, {"prepareConnecting", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        // Every row starts from the no-device page. A row expecting pageConnecting therefore
        // proves a page change, and one expecting pageNoDevice proves that the connecting page was
        // not left showing.
        frame.onShowNoDevice();
        frame.m_bPaused = false;
        frame.m_bDriverBusy = busy;
        phone->setCurMessage(message);
        // A message box is closed through its OK button, other dialogs through accept. Without
        // this answer a modal dialog would hold up onUpdateDevice.
        DialogAnswer answer({}, [](QDialog *d) {
            if (auto *box = qobject_cast<YvMessageBox *>(d))
                box->button(QDialogButtonBox::Ok)->click();
            else
                d->accept();
        });
        frame.onUpdateDevice(message);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget()->objectName(), page);
        // Compares the whole list, so an extra request or a different order fails too.
        QCOMPARE(poolLog(), pool);
        // An empty name in the row means that no dialog at all may open; otherwise exactly one
        // must.
        QCOMPARE(answer.seen, dialog.isEmpty() ? QStringList() : QStringList{dialog});
    }

    void readyPhoneShowsItsName()
    {
        UniDevice *phone = plug("READY", 3, 13);
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        frame.onUpdateDevice(13);
        QCOMPARE(frame.ui->lblDeviceName->text(), DeviceManger::deviceDisplayName(phone));
        QVERIFY(!frame.ui->lblDeviceImage->pixmap(Qt::ReturnByValue).isNull());
    }

    void otherMessageOnTheScanStepLocksNavigation()
    {
        QVERIFY(plug("OTHER", 3, 13));
        FrmStartup frame;
        frameOnRecovery(frame);
        // The scan step has to be the current page, since the lock tested here belongs to it. 99
        // is a message that the dispatcher table does not list.
        frame.ui->stackedRecovery->setCurrentWidget(frame.ui->pageStepScanDevice);
        frame.onUpdateDevice(99);
        QVERIFY(!frame.ui->btnBack->isEnabled());
        QVERIFY(!frame.ui->btnHome->isEnabled());
    }

    // 15 twice: the first restarts adb, the second opens the authorisation
    // dialog, the next 15 restarts adb again.
    void message15TwiceThenThird()
    {
        UniDevice *phone = plug("AUTH", 2, 15, QJsonObject{{"reactions", QJsonObject{{"restartAdb", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        QFile::remove(m_folder + "/pool.log");
        DialogAnswer answer({"DlgAdbInvalid"}, [](QDialog *d) { d->close(); });
        frame.onUpdateDevice(15);
        QCOMPARE(answer.seen.size(), 0);
        frame.onUpdateDevice(15);
        QCOMPARE(answer.seen, QStringList{"DlgAdbInvalid"});
        // Closed (answer 1) with the phone still at 15: the check runs and adb restarts.
        QVERIFY(frame.m_pTimerAdbInvalid);
        frame.onUpdateDevice(15);
        QCOMPARE(answer.seen.size(), 1);
        // One restart for each of the three messages; the second one comes with its dialog.
        QCOMPARE(poolLog().count("restartAdb"), 3);
    }

    // The USB-debugging check 10 s (here less) after the guide closed.
    void usbDebuggingCheck_data()
    {
        QTest::addColumn<int>("laterMessage");
        QTest::addColumn<bool>("disconnect");
        QTest::addColumn<QString>("page");
        QTest::newRow("still at 12: connect failed") << 12 << false << "pageConnectFailed";
        QTest::newRow("at 13: page left alone") << 13 << false << "pageConnecting";
        QTest::newRow("disconnect during the check") << 12 << true << "pageConnecting";
    }
    void usbDebuggingCheck()
    {
        QFETCH(int, laterMessage);
        QFETCH(bool, disconnect);
        QFETCH(QString, page);
        UniDevice *phone = plug("USB12", 2, 12);
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        DialogAnswer answer({"DlgUSBDebugging"});
        frame.onUpdateDevice(12);
        QCOMPARE(answer.seen, QStringList{"DlgUSBDebugging"});
        QVERIFY(frame.m_pTimerNoAdb);
        // The check remembers which phone it was started for.
        QCOMPARE(frame.m_strNoAdbSerial, QString("USB12"));
        // Set after the guide has closed but before the timer fires, so the check finds this
        // value: 12 means no progress, 13 means that the phone moved on.
        phone->setCurMessage(laterMessage);
        if (disconnect) {
            // The disconnect must stop the timer at once. Otherwise the check would later show the
            // failed page for a phone that is gone.
            frame.onDeviceDisconnect("USB12");
            QVERIFY(!frame.m_pTimerNoAdb);
        }
        // 300 + 200 = 500 ms, enough for the check to have run if its timer was still active.
        QTest::qWait(kCheckMs + 200);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget()->objectName(), page);
        QVERIFY(!frame.m_pTimerNoAdb);
        QVERIFY(frame.m_strNoAdbSerial.isEmpty());
        if (page == "pageConnectFailed") {
            // Retry asks the pool again and opens the guide once more.
            frame.onBtnRetryClicked();
            QCOMPARE(answer.seen.size(), 2);
            QVERIFY(poolLog().contains("refreshDriverOrAuthorization"));
        }
    }

    // Each check keeps its own timer and serial.
    void checksOfTwoKindsApart()
    {
        UniDevice *phone = plug("TWO", 2, 25);
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        // Puts a second kind of check under way for a different serial, as a witness that the
        // storage check leaves it alone.
        frame.m_strUsbModeSerial = "ANOTHER";
        frame.startCheck(frame.m_pTimerUsbMode, SLOT(onCheckUSBModelTimeOut()));
        QTimer *usbMode = frame.m_pTimerUsbMode;
        MessageBoxAnswer ok({QDialogButtonBox::Ok});
        frame.onUpdateDevice(25);
        QCOMPARE(ok.texts.size(), 1);
        QVERIFY(ok.texts.first().startsWith("Opps! As there is not enough space on device"));
        QVERIFY(frame.m_pTimerStorage);
        // Called directly instead of waiting, because during a wait the other check's timer would
        // run out as well.
        frame.onCheckStorageTimeOut();
        QVERIFY(!frame.m_pTimerStorage);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        // Still the same timer object and the same serial: ending one check did not reset the
        // other.
        QCOMPARE(frame.m_pTimerUsbMode, usbMode);
        QCOMPARE(frame.m_strUsbModeSerial, QString("ANOTHER"));
    }

    // Socket errors while preparing: three retries, then the box; in the
    // permission stage no limit and no box.
    void socketErrors_data()
    {
        QTest::addColumn<bool>("permissionStage");
        QTest::addColumn<int>("errors");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("boxes");
        // Four errors: the first three each lead to a retry, the fourth to the box. In the
        // permission stage all five lead to a retry.
        QTest::newRow("preparation") << false << 4 << 3 << 1;
        QTest::newRow("permission stage") << true << 5 << 5 << 0;
    }
    void socketErrors()
    {
        QFETCH(bool, permissionStage);
        QFETCH(int, errors);
        QFETCH(int, retries);
        QFETCH(int, boxes);
        UniDevice *phone
            = plug("SOCK", 2, 26,
                   QJsonObject{{"reactions",
                                QJsonObject{{"rescanDevices", QJsonArray()}, {"prepareConnecting", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        frame.m_bPermissionStage = permissionStage;
        // One answer more than expected, so an unwanted second box is closed too and shows up in
        // the count.
        MessageBoxAnswer ok({QDialogButtonBox::Ok, QDialogButtonBox::Ok});
        for (int i = 0; i < errors; ++i) {
            // Set again for each round, so that every error arrives during a preparation.
            frame.m_bPreparing = true;
            frame.onUpdateDevice(26);
            // Longer than the retry delay (200 ms against 100 ms), so each retry reaches the pool
            // before the next error comes.
            QTest::qWait(kRetryMs + 100);
        }
        QCOMPARE(poolLog().count("prepareConnecting"), retries);
        QCOMPARE(ok.texts.size(), boxes);
        if (boxes) {
            QCOMPARE(ok.texts.first(),
                     QString("Unknown error occurred. Please disconnect the current device and then reconnect it."));
            QVERIFY(frame.ui->btnBack->isEnabled());
        }
    }

    void socketErrorOfAnotherPhoneIsIgnored()
    {
        QVERIFY(plug("SOCK2", 2, 26,
                     QJsonObject{{"reactions",
                                  QJsonObject{{"rescanDevices", QJsonArray()}, {"prepareConnecting", QJsonArray()}}}}));
        FrmStartup frame;
        frameOnRecovery(frame);
        frame.m_bPreparing = true;
        frame.onUpdateDevice(26);
        // Changed between the error and its delayed retry. When the delay ends, the remembered
        // serial no longer matches the phone and nothing is requested.
        frame.m_strSocketSerial = "SOMEONE-ELSE";
        QCOMPARE(poolLog(kRetryMs + 150).count("prepareConnecting"), 0);
    }

    // The companion app's installation: three silent retries, then the dialog.
    void apkInstallFailed_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("disconnect");
        QTest::addColumn<int>("preparations");
        QTest::addColumn<bool>("choicePage");
        QTest::newRow("Cancel") << 0 << false << 3 << true;
        // Three silent retries and one more after OK make four preparations. The other rows stay
        // at three.
        QTest::newRow("OK: installed again") << 1 << false << 4 << false;
        QTest::newRow("closed by a disconnect") << -1 << true << 3 << false;
    }
    void apkInstallFailed()
    {
        QFETCH(int, answer);
        QFETCH(bool, disconnect);
        QFETCH(int, preparations);
        QFETCH(bool, choicePage);
        UniDevice *phone
            = plug("APK", 2, 30, QJsonObject{{"reactions", QJsonObject{{"prepareConnecting", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        // Locks the buttons first, so that an enabled Back button at the end can only come from
        // the way the dialog ended.
        frame.disableNavigation();
        DialogAnswer dialogs({"DlgApkInstallFailed"}, [&](QDialog *d) {
            // The callback does not close the dialog here; the disconnect has to do it, and that
            // must not count as OK or Cancel.
            if (disconnect)
                frame.onDeviceDisconnect("APK");
            else
                d->done(answer);
        });
        // Each of the first three failures starts a new preparation without opening the dialog.
        for (int i = 0; i < 3; ++i) {
            frame.onUpdateDevice(30);
            QVERIFY(frame.m_bPreparing);
        }
        QCOMPARE(dialogs.seen.size(), 0);
        frame.onUpdateDevice(30);
        QCOMPARE(dialogs.seen, QStringList{"DlgApkInstallFailed"});
        QVERIFY(!frame.m_pDlgApkInstallFailed);
        QCOMPARE(poolLog().count("prepareConnecting"), preparations);
        QCOMPARE(frame.ui->btnBack->isEnabled(), choicePage);
        // Cancel also resets the counter, so a later attempt has its three silent retries again.
        if (choicePage)
            QCOMPARE(frame.m_nApkRetries, 0);
        if (disconnect)
            QVERIFY(!frame.m_bPreparing);
    }

    // Another program's adb: the first socket error restarts adb silently,
    // the next opens the conflict dialog.
    void anotherAdb()
    {
        QTemporaryDir proc;
        const QString dir = proc.filePath("4242");
        QDir().mkpath(dir);
        // The target need not exist, as symlink stores the path without checking it.
        QVERIFY(::symlink("/opt/other-suite/adb", QFile::encodeName(dir + "/exe").constData()) == 0);
        QFile cmd(dir + "/cmdline");
        QVERIFY(cmd.open(QIODevice::WriteOnly));
        cmd.close();
        UniDevice *phone = plug(
            "SEIZE", 2, 26,
            QJsonObject{{"reactions", QJsonObject{{"rescanDevices", QJsonArray()}, {"restartAdb", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frame.onShowNoDevice();
        // Switched only after the phone and the frame are set up, so the foreign adb is first
        // found while handling the socket error.
        setAdbProcessRoot(proc.path());
        // Forgets events from the setup, so the id looked for below belongs to this error.
        FrameEventCapture::clear();
        DialogAnswer answer({"dlgAdbConflict"});
        frame.onUpdateDevice(26);
        QCOMPARE(answer.seen.size(), 0);
        // Also makes sure that the loop below has at least one event to check; without it the loop
        // could pass on an empty list.
        QVERIFY(FrameEventCapture::eventIds().contains(0x1105));
        const QList<QJsonObject> events = FrameEventCapture::events();
        for (const QJsonObject &e : events) {
            if (e.value("e").toInt() == 0x1105)
                QCOMPARE(e.value("d").toObject().value("p").toArray(), QJsonArray{"/opt/other-suite/adb"});
        }
        QVERIFY(poolLog().contains("restartAdb"));
        frame.onUpdateDevice(26);
        // Hides the fake process again, before its temporary folder is removed and the next test
        // starts.
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        QCOMPARE(answer.seen, QStringList{"dlgAdbConflict"});
        QVERIFY(!frame.m_pDlgAdbConflict);
    }

    void cancelWithAPhoneReports()
    {
        QVERIFY(plug("CANCEL1", 2, 1));
        FrmStartup frame;
        frameOnRecovery(frame);
        QDir data(YvResourceMgr::productDataDir());
        // Reports left by earlier runs are removed, so that the single file found afterwards is
        // the one this cancel wrote.
        for (const QString &f : data.entryList({"*.report"}))
            data.remove(f);
        frame.onBtnConnectingCancelClicked();
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        const QStringList reports = data.entryList({"*.report"});
        QCOMPARE(reports.size(), 1);
        // chopped(7) cuts off ".report"; what remains of the file name must be a valid UUID.
        QVERIFY(QUuid::fromString(reports.first().chopped(7)).isNull() == false);
        QFile f(data.filePath(reports.first()));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QJsonObject r = QJsonDocument::fromJson(f.readAll()).object();
        QCOMPARE(r.value("type").toString(), QString("CANCEL"));
        QCOMPARE(r.value("brand").toString(), QString("Samsung"));
        QCOMPARE(r.value("model").toString(), QString("SM-N900"));
        QCOMPARE(r.value("version").toString(), DeviceManger::instance()->currentDevice()->androidVersion());
        // The date is a string of seconds since the epoch and must lie within a minute of now.
        // Text that is not a number converts to 0 and fails.
        QVERIFY(qAbs(r.value("date_create").toString().toLongLong() - QDateTime::currentSecsSinceEpoch()) < 60);
        // The values depend on the product and the machine, so only the presence of these keys is
        // checked.
        for (const char *key : {"product_id", "product_version", "os_info"})
            QVERIFY2(r.contains(key), key);
    }

    void cancelDuringDriverWork()
    {
        QVERIFY(plug("CANCEL2", 2, 19));
        FrmStartup frame;
        frameOnRecovery(frame);
        FakeDriverWorker downloader, installer;
        frame.m_pDriverDownloader = &downloader;
        frame.m_pDriverInstaller = &installer;
        frame.m_bDriverBusy = true;
        const QWidget *before = frame.ui->stackedStepConnect->currentWidget();
        frame.onBtnConnectingCancelClicked();
        QCOMPARE(downloader.cancels, 1);
        QCOMPARE(installer.cancels, 1);
        // With driver work going on, Cancel passes the request to the workers and does not change
        // the page itself.
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), before);
        // The workers are declared after the frame and so are destroyed before it. Clearing the
        // pointers keeps the frame's destructor from meeting dead objects.
        frame.m_pDriverDownloader = frame.m_pDriverInstaller = nullptr;
    }

    void cancelWithoutPhoneShowsNoDevice()
    {
        FrmStartup frame;
        frame.showFunction(0);
        // Moves off the no-device page first, so the final check proves that Cancel brought it
        // back.
        frame.ui->stackedStepConnect->setCurrentWidget(frame.ui->pageConnecting);
        frame.onBtnConnectingCancelClicked();
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice);
    }

    void retryOnlyFor12To15_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("asked");
        QTest::newRow("12") << 12 << true;
        QTest::newRow("14") << 14 << true;
        QTest::newRow("15") << 15 << true;
        // 13 lies between the accepted numbers but does not count: Retry goes by single messages,
        // not by a range.
        QTest::newRow("13") << 13 << false;
        QTest::newRow("24") << 24 << false;
    }
    void retryOnlyFor12To15()
    {
        QFETCH(int, message);
        QFETCH(bool, asked);
        UniDevice *phone = plug("RETRY", 2, 1, QJsonObject{{"reactions", QJsonObject{{"restartAdb", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        // The frame is not told of the change; Retry reads the message from the phone when
        // pressed.
        phone->setCurMessage(message);
        // Closes any guide that Retry opens, which would otherwise block the call. Which one it
        // was does not matter here.
        DialogAnswer answer;
        frame.onBtnRetryClicked();
        QCOMPARE(poolLog().contains("refreshDriverOrAuthorization"), asked);
    }

    // A phone that waits for its driver since before the recover function
    // opened: the entry and Retry take the driver road as an arrival does
    // (19: the pool is asked first; 20: a download, none for this maker).
    void driverRoadOfAPhonePluggedBefore_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("retry");
        QTest::newRow("19 at the entry") << 19 << false;
        QTest::newRow("20 at the entry") << 20 << false;
        QTest::newRow("19 on Retry") << 19 << true;
        QTest::newRow("20 on Retry") << 20 << true;
    }
    void driverRoadOfAPhonePluggedBefore()
    {
        QFETCH(int, message);
        QFETCH(bool, retry);
        UniDevice *phone = plug("DRVBEFORE", 2, message, QJsonObject{{"vid", "18d1"}});
        QVERIFY(phone);
        FrmStartup frame;
        // Retry starts from a function opened without the replay. The entry case sets the flags
        // before showFunction, so the replay itself has to take the driver road.
        if (retry) {
            frameOnRecovery(frame);
            frame.onBtnRetryClicked();
        } else {
            frame.m_bInWork = true;
            frame.m_bPaused = false;
            frame.showFunction(0);
        }
        if (message == 19) {
            // Polls without an extra wait in poolLog. The list must hold exactly this one request,
            // so asking the pool twice fails.
            QTRY_COMPARE(poolLog(0), QStringList{"refreshDriverOrAuthorization"});
            QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnecting);
        } else {
            QTRY_COMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        }
    }

    // Driver state 19 twice: the first asks the pool, the second downloads;
    // with no downloader for the maker the connect-failed page follows.
    void driverMissingTwice()
    {
        // Plugged with message 1, so the driver state comes only from the two direct calls below.
        QVERIFY(plug("DRV", 2, 1, QJsonObject{{"vid", "18d1"}}));
        FrmStartup frame;
        frameOnRecovery(frame);
        frame.onDriverChange(19);
        QCOMPARE(poolLog(), QStringList{"refreshDriverOrAuthorization"});
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnecting);
        frame.onDriverChange(19);
        // Checked right after the call: with no download to wait for, the frame must not stay
        // busy.
        QVERIFY(!frame.m_bDriverBusy);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
    }

    // The connection-tips popup exists, hidden, and its links open the guides.
    void connectTipsOpenGuides()
    {
        FrmStartup frame;
        auto *tips = qobject_cast<frmConnectTips *>(frame.m_pConnectTips);
        QVERIFY(tips);
        QCOMPARE(tips->parentWidget(), frame.ui->frmNoDeviceTips2);
        QVERIFY(!tips->isVisible());
        DialogAnswer answer;
        // Emitting the popup's signals takes the place of clicks on its links.
        emit tips->sgGuideFileTransfer();
        emit tips->sgGuideUSBDebugging();
        // The inner parentheses keep the macro from splitting its argument at the comma inside the
        // braces.
        QCOMPARE(answer.seen, (QStringList{"dlgUSBTransferFiles", "DlgUSBDebugging"}));
        QVERIFY(!frame.m_pDlgUsbTransfer && !frame.m_pDlgUsbDebugging);
    }

    // A phone connected while the installation-failure dialog is open closes it.
    void connectedClosesTheApkDialog()
    {
        UniDevice *phone
            = plug("APK2", 2, 30, QJsonObject{{"reactions", QJsonObject{{"prepareConnecting", QJsonArray()}}}});
        QVERIFY(phone);
        FrmStartup frame;
        frameOnRecovery(frame);
        // As after three silent retries, so the first message 30 opens the dialog at once.
        frame.m_nApkRetries = 3;
        DialogAnswer answer({"DlgApkInstallFailed"}, [&](QDialog *) {
            // The phone gets its connected status before the frame is told, so both agree when
            // onDeviceConnected runs.
            phone->setStatus(3);
            frame.onDeviceConnected(phone);
        });
        frame.onUpdateDevice(30);
        QCOMPARE(answer.seen.size(), 1);
        // Being closed by the connection must not pass for OK, which would have requested another
        // preparation.
        QCOMPARE(poolLog().count("prepareConnecting"), 0);
    }
};

// The .moc include that follows is needed because the Q_OBJECT classes are defined in a source
// file and not in a header.
APP_TEST_MAIN(TestStartupConnection)
#include "tst_startupconnection.moc"
