/*
 * Runs a virtual phone that lacks a working driver through DeviceManger and checks which messages
 * come out, and in which order. init() turns two manager signals into strings such as "driver 19"
 * in m_events, and the tests compare that list with the one in their data row. states() covers
 * arrival and one refresh. road() puts a download from a local HTTP server and an installation
 * between two refreshes. Each row begins with a new phone fixture and a newly initialised manager,
 * which cleanup() releases again.
 */
#include "common/DriverPackages.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/DriverDownloader.h"
#include "device/DriverInstaller.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "win/InstalledDrivers.h"
#include "win/WindowsProcess.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Virtual phones without a driver ("driver": "missing" or "failing") as the
// pages see them through DeviceManger, and the whole road of such a phone:
// refresh, download, installation through driver-setup, refresh.
class TestDriverRoad : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Messages in the order they were emitted, "update N" or "driver N". Tests clear it between
    // phases, so a comparison covers only what came since the last clear.
    QStringList m_events;

    DeviceManger *manager() { return DeviceManger::instance(); }

    // The serial is fixed, so a test has one phone at a time. The default ids are those of the
    // Samsung row in road_data(), and states() relies on the vendor default when it records "04e8"
    // as installed.
    AdDevice *plug(const QString &driver, const QString &vid = "04e8", const QString &pid = "6860")
    {
        QJsonObject d = VirtualPhoneFixture::description("SER1");
        d["vid"] = vid;
        d["pid"] = pid;
        d["driver"] = driver;
        const QString folder = m_phones->createPhone("SER1", d);
        return VirtualPhoneFixture::plug(folder);
    }

    void refresh() { manager()->refreshDriverOrAuthorization(manager()->currentDevice()); }

    // Spins the event loop for up to 500 rounds of 10 ms, about five seconds, so that signals can
    // arrive. The count runs from the last clear: a second "driver 19" is awaited with 2, not 1.
    bool waitFor(const QString &event, int count = 1)
    {
        for (int i = 0; i < 500 && m_events.count(event) < count; ++i)
            QTest::qWait(10);
        return m_events.count(event) >= count;
    }

    // One driver step: a downloader or installer run to its end, reached
    // the way the start frame holds it, as a plain QObject.
    static int finish(QObject *worker)
    {
        // The spy is attached before the start, so it is listening when the worker reports.
        // Calling start by name needs no concrete type. The result is the signal's first argument,
        // -1001 if start can't be invoked, or -1000 after 30 seconds without a signal; both differ
        // from the 0 that road() expects.
        QSignalSpy finished(worker, SIGNAL(sgFinished(int)));
        if (!QMetaObject::invokeMethod(worker, "start"))
            return -1001;
        return finished.wait(30000) ? finished.first().at(0).toInt() : -1000;
    }

private slots:
    void init()
    {
        driverpackages::reset();
        // A static setting that outlives the row, which is why cleanup() puts 1.0 back.
        DriverInstaller::setTimeScale(0.001);
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_events.clear();
        manager()->init();
        // Connected before any phone is plugged in, so the first arrival message is recorded too.
        connect(manager(), &DeviceManger::updateDevice, this,
                [this](int m) { m_events << QString("update %1").arg(m); });
        connect(manager(), &DeviceManger::driverState, this,
                [this](int m) { m_events << QString("driver %1").arg(m); });
    }

    void cleanup()
    {
        DeviceManger::release();
        // Runs pending deleteLater() calls now, while the phone fixture still exists, instead of
        // in the event loop of the next row.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
        DriverInstaller::setTimeScale(1.0);
    }

    // "listed" means the vendor was recorded as installed before the phone arrives. For a missing
    // driver that changes "driver 19" to "update 13" and leaves the refresh silent; for a failing
    // one it changes 19 to 20, at arrival and on refresh.
    void states_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QStringList>("arrival");
        QTest::addColumn<QStringList>("afterRefresh");
        QTest::newRow("missing") << "missing" << false << QStringList{"update 1", "driver 19"}
                                 << QStringList{"driver 19"};
        QTest::newRow("missing, installed before")
            << "missing" << true << QStringList{"update 1", "update 13"} << QStringList{};
        QTest::newRow("failing") << "failing" << false << QStringList{"update 1", "driver 19"}
                                 << QStringList{"driver 19"};
        QTest::newRow("failing, installed before")
            << "failing" << true << QStringList{"update 1", "driver 20"} << QStringList{"driver 20"};
        QTest::newRow("no driver key") << "" << false << QStringList{"update 1", "update 13"} << QStringList{};
    }
    // What a phone reports at its arrival and after a refresh while nothing
    // is installed in between.
    void states()
    {
        QFETCH(QString, driver);
        QFETCH(bool, listed);
        QFETCH(QStringList, arrival);
        QFETCH(QStringList, afterRefresh);
        // Must come before plug(), because the arrival messages depend on this record.
        if (listed)
            QVERIFY(recordInstalledDriver(installedDriversPath(), "04e8"));
        QVERIFY(plug(driver));
        QTRY_COMPARE(m_events, arrival);
        m_events.clear();
        refresh();
        // A fixed wait, since an expected empty list would match at once; a late, unwanted message
        // gets half a second to show up.
        QTest::qWait(500);
        QCOMPARE(m_events, afterRefresh);
    }

    // The installation lists the vendor: a refresh then reports installing,
    // installed and the phone's own message; a failing driver reports 20.
    void road_data()
    {
        QTest::addColumn<QString>("driver");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QStringList>("afterInstall");
        QTest::newRow("Samsung") << "missing"
                                 << "04e8"
                                 << "6860"
                                 << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"
                                 << QStringList{"driver 21", "driver 23", "update 13"};
        QTest::newRow("Sony") << "missing"
                              << "0fce"
                              << "51aa"
                              << "so0106.zip" << QStringList{"driver 21", "driver 23", "update 13"};
        QTest::newRow("failing driver") << "failing"
                                        << "04e8"
                                        << "6860"
                                        << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe" << QStringList{"driver 20"};
    }
    void road()
    {
        QFETCH(QString, driver);
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, package);
        QFETCH(QStringList, afterInstall);
        TestHttpServer server;
        // The package is served under the exact name from the data row, and the product file
        // points the download address at this server.
        server.serve("/drivers/" + package, driverpackages::bytes(package));
        TestProductFile product({{"urlDriverDownload", server.url("/drivers/")}});

        AdDevice *phone = plug(driver, vid, pid);
        QVERIFY(phone);
        QVERIFY(waitFor("driver 19"));
        refresh();
        // The list was not cleared after the arrival, so the refresh has to bring the second
        // "driver 19".
        QVERIFY(waitFor("driver 19", 2));
        // Cleared before the download, so a message emitted during download or installation would
        // also break the final comparison.
        m_events.clear();

        std::unique_ptr<DriverDownloader> downloader(
            DriverDownloader::create(phone->getVID().toLower(), phone->getPID().toLower()));
        QVERIFY(downloader);
        QCOMPARE(finish(downloader.get()), 0);
        std::unique_ptr<DriverInstaller> installer(
            DriverInstaller::create(phone->getVID().toLower(), phone->getPID().toLower()));
        QVERIFY(installer);
        QCOMPARE(finish(installer.get()), 0);
        // Holds for the failing driver as well: its installation ends with 0 and is recorded, and
        // only the next refresh tells the two cases apart.
        QCOMPARE(readInstalledDrivers(installedDriversPath()), QStringList{vid});

        refresh();
        // Waiting for the last expected message and then a little longer lets surplus messages
        // arrive before the exact comparison.
        QVERIFY(waitFor(afterInstall.last()));
        QTest::qWait(300);
        QCOMPARE(m_events, afterInstall);
        if (driver == "missing")
            QCOMPARE(phone->status(), 3);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file.
APP_TEST_MAIN(TestDriverRoad)
#include "tst_driverroad.moc"
