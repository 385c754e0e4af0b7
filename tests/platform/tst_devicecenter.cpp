/*
 * Drives a device centre against phones described by JSON files in a temporary fixture and checks
 * what it reports, in which order. Four of the centre's signals are turned into short text lines
 * in one shared list, so a test compares a whole sequence such as "P1 msg 1 status 1" followed by
 * "P1 msg 13 status 3". The setup before each test builds the fixture first, then connects the
 * recorders, then initialises the pool, so that early reports are caught. Changes reach the centre
 * by its own poll, by an explicit rescan, by a plugged phone's script or by calls on the pool.
 */
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tambrel/AndroidDevicePool.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QtTest>

#include <memory>

// The device centre over the phones folder, its scripts and the device
// pool's operations.
class TestDeviceCenter : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QStringList m_events;
    DeviceCenter *m_center = nullptr;
    AndroidDevicePool *m_pool = nullptr;

    // Gives the serial number used as the prefix of the recorded lines; a device that is not an
    // AdDevice gives "?" and so fails the comparison visibly.
    static QString name(UniDevice *d)
    {
        auto *ad = dynamic_cast<AdDevice *>(d);
        return ad ? ad->getSerialNum() : QStringLiteral("?");
    }

private slots:
    // Runs before each test function and each data row, so every one starts with an empty event
    // list and a freshly initialised pool.
    void init()
    {
        // The phones must exist as a fixture before the centre's pool is initialised below,
        // because the pool looks at their folder.
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_events.clear();
        m_center = DeviceCenter::getInstance();
        connect(m_center, &DeviceCenter::deviceStatusChanged, this, [this](UniDevice *d, int m) {
            // The status is read from the device while the signal is handled, so the line shows
            // the state at the moment of the report, not a later one.
            m_events << QStringLiteral("%1 msg %2 status %3").arg(name(d)).arg(m).arg(d->status());
        });
        connect(m_center, &DeviceCenter::deviceConnected, this,
                [this](UniDevice *d) { m_events << name(d) + " connected"; });
        connect(m_center, &DeviceCenter::deviceDisconnected, this, [this](UniDevice *d) {
            // Still a whole phone while its disconnection is handled.
            m_events << name(d) + " disconnected";
        });
        connect(m_center, &DeviceCenter::devicePermissionUpdated, this, [this](UniDevice *d, int t, bool g) {
            m_events << QStringLiteral("%1 permission %2 %3").arg(name(d)).arg(t).arg(g);
        });
        m_pool = dynamic_cast<AndroidDevicePool *>(m_center->init("Tambrel", QString()));
        QVERIFY(m_pool);
        QCoreApplication::processEvents(); // the first look at the phones folder
    }
    void cleanup()
    {
        // The centre goes before the fixture, so nothing is still watching the phones when their
        // folder is taken away.
        DeviceCenter::releaseInstance();
        m_phones.reset();
    }

    // A pool name the centre does not know yields null, even though the setup has already
    // initialised a known pool on it.
    void unknownPool() { QVERIFY(!m_center->init("Other", QString())); }

    // Follows one phone through appearing, changing, connecting and vanishing. Only the first step
    // waits for the poll; the later ones call rescan and compare at once, which holds only if the
    // reports are delivered before rescan returns.
    void folderComesChangesAndGoes()
    {
        const QString folder = m_phones->createPhone("p1", VirtualPhoneFixture::description("P1"), true);
        QTRY_COMPARE(m_events, QStringList({"P1 msg 1 status 1", "P1 msg 13 status 3"})); // by the poll
        AdDevice *device = m_center->deviceBySerial("P1");
        QVERIFY(device);
        QVERIFY(VirtualPhoneFixture::changeDescription(folder, {{"status", 2}, {"message", 14}}));
        VirtualPhoneFixture::rescan();
        QCOMPARE(m_events.last(), QStringLiteral("P1 msg 14 status 2"));
        QVERIFY(VirtualPhoneFixture::changeDescription(folder, {{"connected", true}}));
        VirtualPhoneFixture::rescan();
        QCOMPARE(m_events.last(), QStringLiteral("P1 connected"));
        QVERIFY(VirtualPhoneFixture::removePhone(folder));
        VirtualPhoneFixture::rescan();
        QCOMPARE(m_events.last(), QStringLiteral("P1 disconnected"));
        // The AdDevice outlives its phone: after removal the old pointer still answers with its
        // serial number, but its status has dropped to 0 and the centre no longer counts it as
        // connected.
        QVERIFY(!m_center->isConnected(device));
        QCOMPARE(device->status(), 0);
        QCOMPARE(device->getSerialNum(), QStringLiteral("P1"));
    }

    // A receiver that waits in a nested event loop on a report of the poll
    // (a page opening a guide with exec) does not stop the poll: the phone's
    // change while it waits is reported into that loop.
    void pollGoesOnWhileAReportWaits()
    {
        const QString folder = m_phones->createPhone("p3", VirtualPhoneFixture::description("P3", 2, 12), true);
        bool changeSeen = false;
        bool waited = false;
        bool seenWhileWaiting = false;
        // This receiver is connected after the recorder from the setup, and Qt calls slots in
        // connection order, so message 12 is already in the list when the nested loop starts. It
        // captures locals by reference and is therefore disconnected before the test ends.
        QMetaObject::Connection guide
            = connect(m_center, &DeviceCenter::deviceStatusChanged, this, [&](UniDevice *, int message) {
                  if (message == 13) {
                      changeSeen = true;
                      return;
                  }
                  // Message 1 passes through here untouched; only the first message 12 opens the
                  // waiting loop, so a repeat could not nest a second one.
                  if (message != 12 || waited)
                      return;
                  waited = true;
                  QVERIFY(VirtualPhoneFixture::changeDescription(folder, {{"status", 3}, {"message", 13}}));
                  QEventLoop loop;
                  QTimer check;
                  connect(&check, &QTimer::timeout, &loop, [&] {
                      if (changeSeen)
                          loop.quit();
                  });
                  check.start(20);
                  // Upper limit of five seconds: if the poll stood still during the wait, the loop
                  // would end here with changeSeen still false.
                  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
                  loop.exec();
                  // Copied right after the loop, because changeSeen alone may also become true
                  // later, once the receiver has returned, and would then prove nothing about the
                  // wait.
                  seenWhileWaiting = changeSeen;
              });
        QTRY_VERIFY(waited);
        QTRY_VERIFY(changeSeen);
        QVERIFY(seenWhileWaiting);
        disconnect(guide);
        QCOMPARE(m_events, QStringList({"P3 msg 1 status 1", "P3 msg 12 status 2", "P3 msg 13 status 3"}));
    }

    // A description cut off in the middle of its JSON gives no report at all. Once the file is
    // complete, the next rescan reports the phone as new, with message 1 first and then the
    // described state.
    void halfWrittenFolderWaits()
    {
        const QString folder = m_phones->phonesFolder() + "/p2";
        QDir().mkpath(folder);
        QFile f(folder + "/device.json");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"serial\": \"P2\", ");
        f.close();
        VirtualPhoneFixture::rescan();
        QVERIFY(m_events.isEmpty());
        QVERIFY(VirtualPhoneFixture::writeDescription(folder, VirtualPhoneFixture::description("P2", 2, 14)));
        VirtualPhoneFixture::rescan();
        QCOMPARE(m_events, QStringList({"P2 msg 1 status 1", "P2 msg 14 status 2"}));
    }

    // Plays a script in which each step runs a delay after the one before: 50 ms to message 14, 50
    // to message 13, 10 to connected, 10 to unplugged, and 50 more until the phone is back. With
    // the initial message 1 that makes six events.
    void scriptedConnection()
    {
        QJsonObject d = VirtualPhoneFixture::description("P3", 1, 1);
        d["script"]
            = QJsonArray{QJsonObject{{"afterMs", 50}, {"message", 14}, {"status", 2}},
                         QJsonObject{{"afterMs", 50}, {"message", 13}, {"status", 3}, {"adbInterfaceReady", true}},
                         QJsonObject{{"afterMs", 10}, {"connected", true}},
                         QJsonObject{{"afterMs", 10}, {"unplug", true}, {"replugAfterMs", 50}}};
        AdDevice *first = VirtualPhoneFixture::plug(m_phones->createPhone("p3", d));
        QVERIFY(first);
        QTRY_COMPARE(m_events.size(), 6);
        QCOMPARE(m_events,
                 QStringList({"P3 msg 1 status 1", "P3 msg 14 status 2", "P3 msg 13 status 3", "P3 connected",
                              "P3 disconnected", "P3 msg 1 status 1"}));
        // The first script step comes after 50 ms, so 200 ms of silence shows that the replugged
        // phone does not play its script again.
        QTest::qWait(200);
        QCOMPARE(m_events.size(), 6);
        AdDevice *second = m_center->deviceBySerial("P3");
        // Plugging in again creates another AdDevice under the same serial number; a pointer kept
        // from before does not stand for the new connection.
        QVERIFY(second && second != first);
    }

    void poolOperations()
    {
        QJsonObject d = VirtualPhoneFixture::description("P4", 2, 14);
        d["permissions"] = QJsonObject{{"0", true}, {"1", false}};
        d["permissionRequest"] = QJsonObject{{"answer", "deny"}, {"delayMs", 10}};
        d["reactions"] = QJsonObject{{"refreshDriverOrAuthorization", QJsonArray{QJsonObject{{"message", 15}}}}};
        AdDevice *device = VirtualPhoneFixture::plug(m_phones->createPhone("p4", d));
        // Drops the reports from plugging in, so that the exact comparison below sees only what
        // the pool call causes.
        m_events.clear();

        m_pool->refreshDriverOrAuthorization(device->id());
        // The reaction names a message but no status, so the status stays at the 2 from the
        // description.
        QTRY_COMPARE(m_events, QStringList({"P4 msg 15 status 2"}));
        m_pool->prepareConnecting(device);
        QTRY_COMPARE(m_events.last(), QStringLiteral("P4 connected"));
        QCOMPARE(device->status(), 3);

        QMap<int, bool> answer;
        // The query runs on a worker while this thread blocks in wait without handling events. It
        // must therefore finish without help from the main event loop, or the wait would time out
        // after 2000 ms.
        std::unique_ptr<QThread> worker(QThread::create([&]() {
            answer = m_pool->queryPermissions(device, {0, 1, 2});
        }));
        worker->start();
        QVERIFY(worker->wait(2000));
        // Permission 2 is missing from the description and counts as granted.
        QCOMPARE(answer, (QMap<int, bool>{{0, true}, {1, false}, {2, true}}));
        m_pool->requestPermission(device, 0);
        QTRY_COMPARE(m_events.last(), QStringLiteral("P4 permission 0 0"));
        // The denied request has overwritten the granted state of permission 0. The fallback of
        // true makes a missing entry fail as well.
        QCOMPARE(m_pool->queryPermissions(device, {0}).value(0, true), false);

        VirtualPhoneFixture::sendMessage(device, 26);
        m_pool->rescanDevices();
        // A rescan of the pool reports the described state again, message 14 with status 2,
        // although the phone had meanwhile connected and sent message 26.
        QTRY_COMPARE(m_events.last(), QStringLiteral("P4 msg 14 status 2"));
        QCOMPARE(m_pool->getDeviceAdbInterfaceState(device->getDeviceID()), AndroidDevicePool::AdbIntfNotReady);
        QCOMPARE(m_pool->getDeviceAdbInterfaceState("nobody"), AndroidDevicePool::AdbIntfUnknown);
    }

    void demoPhone_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void demoPhone()
    {
        QFETCH(bool, enabled);
        // The setup has already initialised a centre, so it is released and the setting written
        // before a new one is made. The new centre has no recorders attached, which is why this
        // test looks the phone up by serial number instead of reading events.
        DeviceCenter::releaseInstance();
        YvSettings::setApplicationParam("Device/demoPhone", enabled);
        m_center = DeviceCenter::getInstance();
        QVERIFY(m_center->init("Tambrel", QString()));
        QTest::qWait(50);
        AdDevice *demo = m_center->deviceBySerial("DEMO0123456789");
        QCOMPARE(demo != nullptr, enabled);
        if (demo)
            QVERIFY(demo->virtualPhone()->folder().startsWith(YvResourceMgr::productDataDir()));
    }
};

APP_TEST_MAIN(TestDeviceCenter)
#include "tst_devicecenter.moc"
