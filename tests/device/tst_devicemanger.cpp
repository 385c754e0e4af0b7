/*
 * Drives the DeviceManger singleton with simulated phones and checks what it reports. Most tests
 * are tables of short text actions such as "plug A" or "wait deviceEmpty"; act() carries out one
 * of them, and run() works through a list and then compares the signals seen with the expected
 * ones. Recorder turns the signals into text lines in the order they arrive, so order, repetition
 * and silence can be checked together. The manager, the phones and the recorder are built anew
 * around each test row, because the manager remembers serials and rooting state that would leak
 * into the next one.
 */
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tambrel/AndroidDevicePool.h"
#include "gendra/DataCollect.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UsageEventLog.h"

#include <QApplication>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

// Usage events decoded by captureEvent(). The list grows through the whole run, so a test that
// reads it has to clear it first.
QList<QJsonObject> g_events;

// Receives the raw usage log lines. It is a free function because initTestCase() hands over its
// plain address, which a lambda with captures or a member function could not provide.
void captureEvent(const char *bytes, int32_t length)
{
    // The lines arrive with their bytes substituted; the inverse table turns each byte back before
    // the text can be parsed as JSON.
    static constexpr auto inverse = ceip::inverseByteTable();
    QByteArray line(bytes, length);
    // The loop stops one short, so the last byte stays as it came. Writing the bound as i + 1 <
    // size also makes an empty line run no iteration. The uint8_t cast below keeps bytes above 127
    // from becoming negative indexes where char is signed.
    for (int i = 0; i + 1 < line.size(); ++i)
        line[i] = char(inverse[uint8_t(line[i])]);
    // Text that does not parse gives an empty object, which is still appended. A broken line
    // therefore shows up as an extra entry in the sequence check instead of vanishing.
    g_events << QJsonDocument::fromJson(line).object();
}

// Gives "?" for a null pointer as well as for a device that is not an AdDevice, since dynamic_cast
// yields null for both. A signal with an unexpected device thus becomes a readable mismatch, not a
// crash.
QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QStringLiteral("?");
}

// Every signal of the manager as a line, in order.
class Recorder : public QObject
{
    Q_OBJECT
public:
    // Passing this as context ends the connections with the recorder, and makes a signal emitted
    // in another thread arrive through the event loop. Such a signal is recorded only while the
    // test waits, not at the moment it is emitted.
    explicit Recorder(DeviceManger *m)
    {
        connect(m, &DeviceManger::updateDevice, this,
                [this](int v) { add(QStringLiteral("updateDevice(%1)").arg(v)); });
        connect(m, &DeviceManger::sgEnterDownloadMode, this, [this]() { add("enterDownload"); });
        connect(m, &DeviceManger::sgLeaveDownloadMode, this, [this]() { add("leaveDownload"); });
        connect(m, &DeviceManger::sgEnterRecoveryMode, this, [this]() { add("enterRecovery"); });
        connect(m, &DeviceManger::sgLeaveRecoveryMode, this, [this]() { add("leaveRecovery"); });
        connect(m, &DeviceManger::deviceConnected, this,
                [this](UniDevice *d) { add(QStringLiteral("deviceConnected(%1)").arg(serialOf(d))); });
        connect(m, &DeviceManger::curDeviceDisconnect, this,
                [this](const QString &s) { add(QStringLiteral("curDeviceDisconnect(%1)").arg(s)); });
        // The flag goes through arg() as an integer, so a granted permission reads
        // "permission(A,2,1)" and a refused one ends in 0.
        connect(m, &DeviceManger::devicePermissionUpdated, this, [this](UniDevice *d, int t, bool g) {
            add(QStringLiteral("permission(%1,%2,%3)").arg(serialOf(d)).arg(t).arg(g));
        });
        connect(m, &DeviceManger::deviceEmpty, this, [this]() { add("deviceEmpty"); });
        connect(m, &DeviceManger::driverState, this, [this](int v) { add(QStringLiteral("driverState(%1)").arg(v)); });
        connect(m, &DeviceManger::rootResult, this, [this](int v) { add(QStringLiteral("rootResult(%1)").arg(v)); });
    }
    void add(const QString &line) { events << line; }
    QStringList events;
};

} // namespace

class TestDeviceManger : public QObject
{
    Q_OBJECT
private:
    // Has to outlive the manager: init() creates it before the manager starts, and cleanup()
    // destroys it after the manager is released.
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    std::unique_ptr<Recorder> m_recorder;
    // Entries stay after a pull, which is what lets "replug" bring back the same folder. The key
    // is the name used in the row, which may differ from the serial: "plug A serial=abc" is stored
    // under A but reported as abc.
    QMap<QString, QString> m_folders; // phone name -> folder

    DeviceManger *manager() { return DeviceManger::instance(); }

    // Looked up afresh on each call instead of being cached, because a phone that is pulled and
    // plugged again is represented by a new object.
    UniDevice *phone(const QString &name) { return DeviceCenter::getInstance()->deviceByFolder(m_folders.value(name)); }

    // "-" stands for no current device, so rows can write "current -".
    QString currentSerial()
    {
        UniDevice *d = manager()->currentDevice();
        return d ? serialOf(d) : QStringLiteral("-");
    }

    // Runs one action of a row; see run().
    void act(const QString &line)
    {
        // The first word is the verb and the second its argument, which is a phone name, an event
        // line or a number of milliseconds. Later words count as options only if they contain "=";
        // in "msg A 26" the 26 is read by position. Words are split at spaces, so an event line to
        // wait for must not contain one.
        const QStringList t = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        const QString verb = t.value(0);
        const QString name = t.value(1);
        QMap<QString, QString> opt;
        for (const QString &o : t.mid(2))
            if (o.contains(QLatin1Char('=')))
                opt.insert(o.section(QLatin1Char('='), 0, 0), o.section(QLatin1Char('='), 1));
        // A bare "plug A" means serial A, status 3 and message 13 with the adb interface not
        // ready. That is why a first phone yields updateDevice(1) followed by updateDevice(13),
        // while "status=2 msg=1" yields only the first.
        if (verb == QLatin1String("plug")) {
            QJsonObject d = VirtualPhoneFixture::description(
                opt.value("serial", name), opt.value("status", "3").toInt(), opt.value("msg", "13").toInt());
            // Readiness decides what a later pull does: a ready phone is given time to come back,
            // whereas one that is not ready is reported lost at once unless its last message was
            // 15.
            d["adbInterfaceReady"] = opt.value("adb", "0") == QLatin1String("1");
            // Written only when the row asks for it, so that otherwise the value from
            // description() stands; the same goes for the type.
            if (opt.contains("arrival"))
                d["arrival"] = opt.value("arrival") == QLatin1String("1");
            if (opt.contains("type"))
                d["type"] = opt.value("type").toInt();
            // 100 steps of 50 ms make a rooting run of about five seconds, long enough to be still
            // going after "idle 200" when a row pulls the phone.
            d["root"] = QJsonObject{{"steps", 100}, {"stepMs", 50}};
            const QString folder = m_phones->createPhone(name, d);
            QVERIFY(!folder.isEmpty());
            m_folders.insert(name, folder);
            QVERIFY(VirtualPhoneFixture::plug(folder));
        } else if (verb == QLatin1String("replug")) {
            QVERIFY(VirtualPhoneFixture::plug(m_folders.value(name)));
        } else if (verb == QLatin1String("pull")) {
            QVERIFY(VirtualPhoneFixture::pull(m_folders.value(name)));
        } else if (verb == QLatin1String("msg")) {
            QVERIFY(phone(name));
            VirtualPhoneFixture::sendMessage(phone(name), t.value(2).toInt(), opt.value("status", "-1").toInt());
        } else if (verb == QLatin1String("connect")) {
            VirtualPhoneFixture::reportConnected(phone(name));
        } else if (verb == QLatin1String("root")) {
            manager()->startRoot(phone(name), 100.0);
        } else if (verb == QLatin1String("wait")) {
            // Searches everything recorded since the last "clear", so a line that is already there
            // ends the wait immediately. Rows that wait for a repeated signal must clear first.
            QTRY_VERIFY2_WITH_TIMEOUT(m_recorder->events.contains(name), qPrintable(m_recorder->events.join(", ")),
                                      5000);
        } else if (verb == QLatin1String("idle")) {
            QTest::qWait(name.toInt());
        } else if (verb == QLatin1String("current")) {
            // Checks at once, without running the event loop. "pull A" followed by "current -"
            // therefore tests the state right after the loss, before any timer can fire.
            QCOMPARE(currentSerial(), name);
        } else if (verb == QLatin1String("clear")) {
            m_recorder->events.clear();
        } else {
            QFAIL(qPrintable("unknown action " + line));
        }
    }

    // The comparison covers all lines since the last "clear", including those from before this
    // call. A test that calls it twice without clearing must repeat the earlier lines in the
    // second expectation.
    void run(const QStringList &actions, const QStringList &expected)
    {
        for (const QString &a : actions) {
            act(a);
            // A failed check inside act() returns from act() alone; without this test the
            // remaining actions would run on a broken state and bury the first failure.
            if (QTest::currentTestFailed())
                return;
        }
        // QCOMPARE names only the first difference between two lists, so the whole sequence is
        // printed beforehand.
        if (m_recorder->events != expected)
            qWarning() << m_recorder->events;
        QCOMPARE(m_recorder->events, expected);
    }

    static void addColumns()
    {
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("expected");
    }

private slots:
    // The address travels as a plain number in an application property, which loses its type. The
    // signature of captureEvent() must therefore match what the caller of the property expects;
    // the compiler cannot check it.
    void initTestCase() { qApp->setProperty("CEIPLog", QVariant::fromValue<qulonglong>(quintptr(&captureEvent))); }

    // The phones come first so that the manager starts on an empty fixture, and the recorder last
    // so that signals from start-up are not recorded.
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_folders.clear();
        manager()->init();
        m_recorder = std::make_unique<Recorder>(manager());
    }

    // Takes things down in the reverse order of use. The recorder goes first so that it is not
    // called during the release, then pending deleteLater() calls are carried out at once, as
    // objects left waiting could otherwise outlive the phones they belong to.
    void cleanup()
    {
        m_recorder.reset();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    void arrival_data()
    {
        addColumns();
        QTest::newRow("first phone becomes current")
            << QStringList{"plug A", "current A"} << QStringList{"updateDevice(1)", "updateDevice(13)"};
        QTest::newRow("first phone still connecting")
            << QStringList{"plug A status=2 msg=1", "current A"} << QStringList{"updateDevice(1)"};
        // Messages 14 and 13 would each be passed on for the current phone; for B they must leave
        // no trace.
        QTest::newRow("second phone only listed")
            << QStringList{"plug A", "clear", "plug B", "msg B 14", "msg B 13", "current A"} << QStringList{};
        QTest::newRow("connection report of the current phone")
            << QStringList{"plug A", "clear", "connect A"} << QStringList{"deviceConnected(A)"};
        QTest::newRow("connection report of another phone")
            << QStringList{"plug A", "plug B", "clear", "connect B"} << QStringList{};
        // A was ready, so its serial is remembered after the pull and B is held back. Once the
        // time is up, A is reported lost and B takes over; deviceEmpty is absent because a phone
        // is still there.
        QTest::newRow("remembered serial blocks a new phone")
            << QStringList{"plug A adb=1", "pull A", "clear", "plug B", "current -", "wait deviceConnected(B)",
                           "current B"}
            << QStringList{"curDeviceDisconnect(A)", "deviceConnected(B)"};
        QTest::newRow("not an android phone") << QStringList{"plug X type=1", "current -"} << QStringList{};
        // The updateDevice(1) of a first arrival must not be repeated when message 1 comes again
        // for the phone that is already current.
        QTest::newRow("arrival replayed for the current phone")
            << QStringList{"plug A", "clear", "msg A 1", "current A"} << QStringList{};
    }
    void arrival()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        run(actions, expected);
    }

    // Sorts the message numbers by their effect on the current phone and on a listed one. Messages
    // 1, 26 and 34 are left to arrival_data() and socketErrors_data(), since they depend on state
    // or trigger a second signal.
    void messages_data()
    {
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("current");    // expected for the current phone
        QTest::addColumn<QString>("notCurrent"); // expected for a listed phone that is not current
        for (int m : {12, 13, 14, 15, 24, 25, 27, 30})
            QTest::addRow("passed on %d", m) << m << QStringLiteral("updateDevice(%1)").arg(m) << QString();
        for (int m : {19, 20, 21, 23})
            QTest::addRow("driver state %d", m) << m << QStringLiteral("driverState(%1)").arg(m) << QString();
        for (int m : {0, 2, 11, 16, 17, 18, 22, 28, 29, 31, 35})
            QTest::addRow("ignored %d", m) << m << QString() << QString();
        // The two mode messages are the exception in this table: they are reported for a phone
        // that is not current as well.
        QTest::newRow("companion mode") << 32 << QStringLiteral("enterRecovery") << QStringLiteral("enterRecovery");
        QTest::newRow("download mode") << 33 << QStringLiteral("enterDownload") << QStringLiteral("enterDownload");
    }
    // Sends the same message to both phones in turn, clearing in between so each answer is seen
    // alone. The last check makes sure that no message, not even a mode change from B, moves the
    // current phone.
    void messages()
    {
        QFETCH(int, message);
        QFETCH(QString, current);
        QFETCH(QString, notCurrent);
        act("plug A");
        act("plug B");
        act("clear");
        act(QStringLiteral("msg A %1").arg(message));
        QCOMPARE(m_recorder->events, current.isEmpty() ? QStringList() : QStringList{current});
        act("clear");
        act(QStringLiteral("msg B %1").arg(message));
        QCOMPARE(m_recorder->events, notCurrent.isEmpty() ? QStringList() : QStringList{notCurrent});
        QCOMPARE(currentSerial(), QStringLiteral("A"));
    }

    void modes_data()
    {
        addColumns();
        // With arrival=0 the phone never announces itself, yet message 33 alone makes it current.
        // When it goes, leaving the mode is reported before the disconnect.
        QTest::newRow("download mode phone becomes current unlisted")
            << QStringList{"plug A msg=1 status=9",
                           "pull A",
                           "clear",
                           "plug D msg=33 status=9 arrival=0",
                           "current D",
                           "pull D",
                           "current -"}
            << QStringList{"enterDownload", "leaveDownload", "curDeviceDisconnect(D)", "deviceEmpty"};
        QTest::newRow("companion mode phone becomes current unlisted")
            << QStringList{"plug A msg=1 status=9",
                           "pull A",
                           "clear",
                           "plug K msg=32 status=9 arrival=0",
                           "current K",
                           "pull K"}
            << QStringList{"enterRecovery", "leaveRecovery", "curDeviceDisconnect(K)", "deviceEmpty"};
        // Here D is not current, so its departure ends the mode but produces neither
        // curDeviceDisconnect nor deviceEmpty.
        QTest::newRow("download mode of a second phone")
            << QStringList{"plug A", "clear", "plug D msg=33 status=9", "current A", "pull D", "current A"}
            << QStringList{"enterDownload", "leaveDownload"};
    }
    void modes()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        run(actions, expected);
    }

    // A socket error is passed on and then followed by updateDevice(13) without any further action
    // on the phone. That second signal comes later, hence the wait.
    void socketErrors_data()
    {
        addColumns();
        for (int m : {26, 34})
            QTest::addRow("socket error %d", m)
                << QStringList{"plug A", "clear", QStringLiteral("msg A %1").arg(m), "wait updateDevice(13)"}
                << QStringList{QStringLiteral("updateDevice(%1)").arg(m), "updateDevice(13)"};
        // The 400 ms give a late follow-up signal time to appear; comparing straight away would
        // pass even if one were on its way.
        QTest::newRow("socket error of another phone")
            << QStringList{"plug A", "plug B", "clear", "msg B 26", "idle 400"} << QStringList{};
    }
    void socketErrors()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        run(actions, expected);
    }

    // A current phone that was ready, or whose last message was 15, gets a grace period after a
    // pull. During it there is no current phone and nothing is signalled. A return in time gives a
    // single signal, and running out of time gives the ordinary loss.
    void lost_data()
    {
        addColumns();
        QTest::newRow("back within the grace, ready") << QStringList{
            "plug A adb=1", "clear", "pull A", "current -", "replug A", "current -", "wait deviceConnected(A)",
            "current A"} << QStringList{"deviceConnected(A)"};
        // The return is reported as updateDevice(15), not deviceConnected, because the phone is
        // still not ready.
        QTest::newRow("back within the grace after 15, not ready")
            << QStringList{"plug A status=2 msg=15", "clear",    "pull A", "replug A", "current -",
                           "wait updateDevice(15)",  "current A"}
            << QStringList{"updateDevice(15)"};
        // After the grace has run out the same phone counts as a new arrival, with the full
        // updateDevice(1), updateDevice(13) sequence.
        QTest::newRow("back after the grace")
            << QStringList{"plug A adb=1", "clear", "pull A", "wait deviceEmpty", "current -", "replug A", "current A"}
            << QStringList{"curDeviceDisconnect(A)", "deviceEmpty", "updateDevice(1)", "updateDevice(13)"};
        QTest::newRow("no grace without ready or 15") << QStringList{"plug A", "clear", "pull A", "current -"}
                                                      << QStringList{"curDeviceDisconnect(A)", "deviceEmpty"};
        QTest::newRow("two phones: the second takes over")
            << QStringList{"plug A", "plug B", "clear", "pull A", "current B"}
            << QStringList{"curDeviceDisconnect(A)", "deviceConnected(B)"};
        // The signal for the successor depends on its state: a phone still connecting is announced
        // by its last message, here 14, and a connected one by deviceConnected.
        QTest::newRow("two phones: the second still connecting")
            << QStringList{"plug A", "plug B status=2 msg=14", "clear", "pull A", "current B"}
            << QStringList{"curDeviceDisconnect(A)", "updateDevice(14)"};
        // B is available throughout but must not take over while A is awaited; compare the row
        // without adb=1, where it does so at once.
        QTest::newRow("two phones: the first is back within the grace")
            << QStringList{"plug A adb=1", "plug B", "clear", "pull A", "replug A", "wait deviceConnected(A)",
                           "current A"}
            << QStringList{"deviceConnected(A)"};
        // While rooting, the manager waits for the same serial and ignores other phones, so B does
        // not become current. "ABC" is accepted for "abc", and the whole exchange is silent, even
        // though C arrives with message 1.
        QTest::newRow("lost while rooting, back in other letter case")
            << QStringList{"plug A serial=abc adb=1",
                           "root A",
                           "idle 200",
                           "clear",
                           "pull A",
                           "current -",
                           "plug B",
                           "current -",
                           "plug C serial=ABC status=2 msg=1",
                           "current ABC",
                           "idle 300"}
            << QStringList{};
    }
    void lost()
    {
        QFETCH(QStringList, actions);
        QFETCH(QStringList, expected);
        run(actions, expected);
    }

    void recreateThreadsEndsRooting()
    {
        // A rooting run stopped by recreating the threads must not leave the
        // manager believing it still roots: the next phone becomes current.
        run({"plug A adb=1", "root A", "idle 200", "pull A", "clear"}, {});
        // The loss of A was held back because of the rooting; ending the run here releases it, and
        // both signals are expected by the time the call returns.
        manager()->recreateThreads();
        QCOMPARE(m_recorder->events, QStringList({"curDeviceDisconnect(A)", "deviceEmpty"}));
        // The list was not cleared after recreateThreads(), so its two lines lead the expectation.
        run({"plug B", "current B"}, {"curDeviceDisconnect(A)", "deviceEmpty", "updateDevice(1)", "updateDevice(13)"});
    }

    void cancelRootReportsTheEnd()
    {
        act("plug A");
        // Progress is not among the signals Recorder listens to, so it is counted separately.
        QSignalSpy progress(manager(), &DeviceManger::processChange);
        act("root A");
        QTRY_VERIFY(progress.count() >= 1);
        // A step already under way may still report after the pause. Waiting 200 ms, four steps'
        // worth, lets it settle before the count is taken, so that any later increase would come
        // from the cancel.
        manager()->pauseRoot();
        QTest::qWait(200);
        const int paused = progress.count();
        act("clear");
        manager()->cancelRoot(); // waits for the paused job to end
        QCOMPARE(progress.count(), paused);
        act("wait rootResult(-4)");
        QCOMPARE(m_recorder->events, QStringList{"rootResult(-4)"});
        // Rooting is over: a lost phone now goes through the ordinary switch.
        run({"pull A"}, {"rootResult(-4)", "curDeviceDisconnect(A)", "deviceEmpty"});
    }

    void rootResultForCurrentPhone()
    {
        act("plug A");
        QJsonObject d = VirtualPhoneFixture::description("A");
        // Replaces the five-second run set by "plug" with two steps of 10 ms that end in result 0.
        // The rescan below has to follow the write for the change to be picked up.
        d["root"] = QJsonObject{{"steps", 2}, {"stepMs", 10}, {"result", 0}};
        VirtualPhoneFixture::writeDescription(m_folders.value("A"), d);
        VirtualPhoneFixture::rescan();
        act("clear");
        QSignalSpy progress(manager(), &DeviceManger::processChange);
        manager()->startRoot(manager()->currentDevice(), 50.0);
        act("wait rootResult(0)");
        // Two steps give two progress signals, and the last one equals the 50.0 passed to
        // startRoot(): progress is scaled to that value, not to 100.
        QCOMPARE(progress.count(), 2);
        QCOMPARE(progress.last().at(0).toDouble(), 50.0);
    }

    void usageEventsAndStatistics()
    {
        g_events.clear();
        // These counters are not reset between tests, so only the difference from this snapshot is
        // meaningful. A text missing from either map counts as 0.
        const QMap<QString, qint64> before = DataCollect::pending();
        act("plug A");
        act("connect A");
        act("msg A 17");
        manager()->startRoot(phone("A"), 100.0);
        act("pull A");
        QStringList seen;
        for (const QJsonObject &e : qAsConst(g_events)) {
            const QJsonObject d = e.value("d").toObject();
            // The event number is written in hexadecimal, and QJsonObject returns its keys sorted,
            // so the resulting text does not depend on the order in which fields were added.
            seen << QStringLiteral("%1 %2").arg(e.value("e").toInt(), 0, 16).arg(QStringList(d.keys()).join(","));
            QVERIFY(d.value("d").toDouble() != 0);
            if (d.contains("i"))
                QCOMPARE(d.value("i").toString(), QStringLiteral("A"));
        }
        // The last event carries no serial, which is why the check above looks at "i" only where
        // it exists.
        QCOMPARE(seen, QStringList({"1000 d,i,t", "1003 d,i,t", "1001 d,i,t", "1002 d"}));
        const QMap<QString, qint64> after = DataCollect::pending();
        auto added = [&](const QString &text) { return after.value(text) - before.value(text); };
        QCOMPARE(added("Crash place{device connect}"), qint64(3));
        QCOMPARE(added("Detect{succeed}"), qint64(1));
        QCOMPARE(added("Connect{succeed}"), qint64(1));
        // The same phone is counted once with "is new" 0 and once with 1, so the two texts are
        // separate counters and each must grow by exactly one.
        QCOMPARE(added("Device Info{vid{04E8}pid{6860}desc{Test phone A}count{1}is new{0}}"), qint64(1));
        QCOMPARE(added("Device Info{vid{04E8}pid{6860}desc{Test phone A}count{1}is new{1}}"), qint64(1));
        QCOMPARE(added("Crash place{device root}"), qint64(1));
        QCOMPARE(added("Root{Try to root}"), qint64(1));
    }

    // Each Android phone's arrival asks the main window to come forward.
    void arrivalRaisesTheMainWindow_data()
    {
        // Counts arrivals, not changes of the current phone: a second phone raises the window
        // although A stays current, while D becomes active without an arrival and does not.
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<int>("raised");
        QTest::newRow("a phone") << QStringList{"plug A"} << 1;
        QTest::newRow("a second phone too") << QStringList{"plug A", "plug B"} << 2;
        QTest::newRow("not an android phone") << QStringList{"plug X type=1"} << 0;
        QTest::newRow("in download mode, no arrival") << QStringList{"plug D msg=33 status=9 arrival=0"} << 0;
    }
    void arrivalRaisesTheMainWindow()
    {
        QFETCH(QStringList, actions);
        QFETCH(int, raised);
        QSignalSpy spy(manager(), &DeviceManger::sgRaiseMainWindow);
        for (const QString &a : actions)
            act(a);
        QTest::qWait(50);
        QCOMPARE(spy.size(), raised);
    }

    void logcatOncePerPhoneObject()
    {
        act("plug A");
        AndroidDevicePool *pool = manager()->devicePool();
        QVERIFY(pool);
        act("connect A");
        const QString path = pool->logcatFile(phone("A"));
        QVERIFY(path.endsWith("A_logcat.log"));
        QTRY_VERIFY(QFileInfo::exists(path));
        // Deleting the file makes a second creation visible. If "connect A" set up logcat again
        // for the same object, the file would come back.
        QFile::remove(path);
        act("connect A");
        QTest::qWait(50);
        QVERIFY(!QFileInfo::exists(path));
        // A new object for the same phone gets its file again: the entry of
        // the one that went is dropped, so an object later given the same
        // address is not taken for it.
        UniDevice *departed = phone("A");
        // After the pull this pointer may no longer refer to a live object. It is used purely as a
        // key for the lookup and must not be dereferenced.
        QVERIFY(manager()->isLogcatFileSet(departed));
        act("pull A");
        QVERIFY(!manager()->isLogcatFileSet(departed));
        act("replug A");
        act("connect A");
        QTRY_VERIFY(QFileInfo::exists(path));
    }

    void permissionReportsOfTheCurrentPhone()
    {
        act("plug A");
        act("plug B");
        act("clear");
        // B is asked first, so that a report for it, if answered in order, would already be in the
        // list when the one for A arrives.
        manager()->requestPermission(phone("B"), 1);
        manager()->requestPermission(phone("A"), 2);
        act("wait permission(A,2,1)");
        QCOMPARE(m_recorder->events, QStringList{"permission(A,2,1)"});
    }

    // The brand is compared with its exact letter case: the lower-case spelling of the first brand
    // gets the same fallback pair as an unrelated one.
    void companionIdsByBrand_data()
    {
        QTest::addColumn<QString>("brand");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("Velmira") << "Velmira" << QStringList{"com.velmira.app", "com.velmira.kestro"};
        QTest::newRow("velmira") << "velmira" << QStringList{"com.tavo.kestro", "com.tavo.kestro"};
        QTest::newRow("Nordav") << "Nordav" << QStringList{"com.tavo.kestro", "com.tavo.kestro"};
    }
    void companionIdsByBrand()
    {
        QFETCH(QString, brand);
        QFETCH(QStringList, ids);
        QTemporaryDir dir;
        QFile product(dir.path() + "/product.json");
        QVERIFY(product.open(QIODevice::WriteOnly));
        product.write(
            QJsonDocument(QJsonObject{{"brand", brand},
                                      {"extendParams", QJsonObject{{"*", QJsonObject{{"forceVids", "04E8,,18D1"}}}}}})
                .toJson());
        product.close();
        // The order matters: the variable is set, the product data is read again, and only then is
        // a new manager started. The one made by init() had already been set up with the previous
        // product.
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(product.fileName()));
        YvProductInfo::reload();
        DeviceManger::release();
        manager()->init();
        QCOMPARE(manager()->devicePool()->apkIds(), ids);
        // The empty entry between the two commas is kept, so "04E8,,18D1" gives three items, not
        // two.
        QCOMPARE(manager()->devicePool()->forceVids(), QStringList({"04E8", "", "18D1"}));
        // Puts the normal product back for later tests. The manager still holds the ids of this
        // row until cleanup() releases it.
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }
};

APP_TEST_MAIN(TestDeviceManger)
#include "tst_devicemanger.moc"
