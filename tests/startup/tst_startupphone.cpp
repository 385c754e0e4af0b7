/*
 * Runs the start frame against a virtual phone and checks the device state helpers, the replay of
 * a phone's state when the recover function opens, and how driver download and installation end.
 * Each test gets a new fixture and an initialised device manager. plug() describes a phone, plugs
 * it in and waits until the manager has a current device, so the frame is built with the phone
 * already there. The driver tests set the frame's members and call its slots directly instead of
 * downloading. On the way out the threads stop before the manager is released, and the fixture
 * goes last.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The start frame with a virtual phone plugged in.
class TestStartupPhone : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // Returns null when the phone could not be plugged in or did not appear in time. Callers
    // verify the result, so a failed setup ends the test here and not at a later access.
    UniDevice *plug(const QString &serial, int status = 3, int message = 13, const QString &android = "5.0",
                    const QString &vid = QString())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, status, message);
        d["androidVersion"] = android;
        if (!vid.isEmpty())
            d["vid"] = vid;
        const QString folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(folder))
            return nullptr;
        // At most 300 rounds of 10 ms, about three seconds. qWait() keeps the event loop running,
        // so queued signals are delivered while the test waits.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        return DeviceManger::instance()->currentDevice();
    }

private slots:
    void initTestCase()
    {
        // The language is fixed because the message box texts are compared word for word.
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        // deleteLater() only posts an event. Sending these events by hand destroys such objects
        // before the fixture with its phones goes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    void helpersOfTheCurrentPhone_data()
    {
        QTest::addColumn<QString>("android");
        QTest::addColumn<int>("versionClass");
        QTest::newRow("6.0.1") << "6.0.1" << 1;
        QTest::newRow("7") << "7" << 2;
        // As text, "10.0" would sort before "7"; class 2 shows that the leading number is compared
        // as a number.
        QTest::newRow("10.0") << "10.0" << 2;
        QTest::newRow("no number") << "beta" << 1;
    }
    void helpersOfTheCurrentPhone()
    {
        QFETCH(QString, android);
        QFETCH(int, versionClass);
        QVERIFY(plug("SER1", 3, 13, android));
        QCOMPARE(currentDeviceSerial(), QString("SER1"));
        QVERIFY(isCurrentDeviceMessage("SER1", 13));
        QVERIFY(!isCurrentDeviceMessage("ser1", 13));
        QVERIFY(!isCurrentDeviceMessage("SER1", 14));
        QCOMPARE(androidVersionClass(), versionClass);
    }

    void socketErrorStates_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("message");
        QTest::addColumn<bool>("socketError");
        // Status and message count as a pair: 34 is a socket error with status 2 or 9, while 26 is
        // one with status 2 but not with 9 or 3.
        QTest::newRow("2/26") << 2 << 26 << true;
        QTest::newRow("2/34") << 2 << 34 << true;
        QTest::newRow("9/34") << 9 << 34 << true;
        QTest::newRow("9/26") << 9 << 26 << false;
        QTest::newRow("3/26") << 3 << 26 << false;
    }
    void socketErrorStates()
    {
        QFETCH(int, status);
        QFETCH(int, message);
        QFETCH(bool, socketError);
        UniDevice *phone = plug("SER2");
        QVERIFY(phone);
        phone->setStatus(status);
        phone->setCurMessage(message);
        QCOMPARE(isSocketErrorState(phone), socketError);
    }

    // The recover function opens on the connecting page with a phone and
    // replays its state 10 ms later; a download-mode phone is announced again.
    void recoverStartWithPhone_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<int>("announced");
        QTest::newRow("ready phone") << 13 << 0;
        QTest::newRow("download mode") << 33 << 1;
        QTest::newRow("not authorised: adb restarted, no replay") << 15 << 0;
    }
    void recoverStartWithPhone()
    {
        QFETCH(int, message);
        QFETCH(int, announced);
        UniDevice *phone = plug("SER3");
        QVERIFY(phone);
        phone->setCurMessage(message);
        FrmStartup frame;
        // The spy exists before the frame is shown, so an announcement made inside showFunction()
        // would be counted. The count of 0 below shows that it comes later, from the event loop.
        QSignalSpy downloadMode(DeviceManger::instance(), &DeviceManger::sgEnterDownloadMode);
        frame.showFunction(0);
        QCOMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageRecovery);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnecting);
        QVERIFY(frame.m_mapRotating.contains(frame.ui->lblConnectingPrompt1Icon));
        QCOMPARE(downloadMode.count(), 0);
        QTest::qWait(100);
        QCOMPARE(downloadMode.count(), announced);
    }

    void driverDownloadOutcome_data()
    {
        QTest::addColumn<bool>("withPhone");
        QTest::addColumn<int>("result");
        // An empty text means that no message box may appear.
        QTest::addColumn<QString>("text");
        QTest::newRow("cancelled") << true << -1 << "Download has been canceled";
        QTest::newRow("time-out") << true << 28
                                  << "Driver download failed, please check your internet connection.\nError: 28";
        QTest::newRow("no installer for the maker") << true << 0 << QString();
        QTest::newRow("phone gone") << false << 28 << QString();
    }
    void driverDownloadOutcome()
    {
        QFETCH(bool, withPhone);
        QFETCH(int, result);
        QFETCH(QString, text);
        if (withPhone)
            QVERIFY(plug("SER4", 3, 19, "5.0", "18d1")); // a maker without a driver package
        FrmStartup frame;
        frame.showFunction(0);
        // A plain QObject takes the downloader's place. The QPointer turns null once it is
        // destroyed, which shows the release.
        QPointer<QObject> downloader = new QObject;
        frame.m_pDriverDownloader = downloader;
        frame.m_bDriverBusy = true;
        frame.slDriverDownloadProgress(100);
        // The download fills the first half of the bar, so 100 becomes 50; installation progress
        // of 100 gives the full 100 in the next test.
        QCOMPARE(frame.ui->pgsConnecting->value(), 50);

        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        frame.slDriverDownloadFinished(result);
        QCOMPARE(answer.texts, text.isEmpty() ? QStringList() : QStringList{text});
        // The downloader is released however it ended.
        QVERIFY(!frame.m_pDriverDownloader);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(downloader.isNull());
        QVERIFY(!frame.m_bDriverBusy);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        // Result 0 is left out because there the download itself succeeded and the installer is
        // what is lacking.
        if (withPhone && result != 0)
            QVERIFY(!frame.ui->lblConnectingPrompt2IconFailed->isHidden());
        // Progress of an installer that is gone is ignored.
        frame.slDriverInstallProgress(100);
        QCOMPARE(frame.ui->pgsConnecting->value(), 0);
    }

    void driverInstallFailureText()
    {
        QVERIFY(plug("SER5", 3, 20));
        FrmStartup frame;
        frame.showFunction(0);
        // With an installer set, the progress call that was ignored in the test above moves the
        // bar.
        frame.m_pDriverInstaller = new QObject(&frame);
        frame.slDriverInstallProgress(100);
        QCOMPARE(frame.ui->pgsConnecting->value(), 100);
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        frame.slDriverInstallFinished(3);
        QCOMPARE(answer.texts, QStringList{"Driver installation failed, please try again later.\nError: 3"});
        QVERIFY(!frame.m_pDriverInstaller);
        QVERIFY(!frame.ui->lblConnectingPrompt3IconFailed->isHidden());
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
    }
};

APP_TEST_MAIN(TestStartupPhone)
#include "tst_startupphone.moc"
