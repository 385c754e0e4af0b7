/*
 * Checks a thread that runs the id command on a phone and reports exit code, output and error text
 * in one signal. The first flag of restart() makes it pause before the command, the second makes
 * it ask for a permission dialog first. The tests plug in a virtual phone whose description
 * scripts the answer to id, start the thread and count the signals that arrive through the event
 * loop. A later restart() replaces a pass that is still pausing, stop() ends it silently, and a
 * phone that vanishes is reported as an error code.
 */
#include "common/QueuedSignalSpy.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/ThreadPermission.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {
// A phone the device pool does not know as an adb phone.
class PlainDevice : public UniDevice
{
public:
    // The type says Android although the object is no AdDevice, so a check of the type alone would
    // not be enough to turn it away.
    PlainDevice()
        : UniDevice(99, TypeAndroid, nullptr)
    {
    }
};
} // namespace

class TestThreadPermission : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // Changes replace whole top-level values and are not merged deeper: a change with the key
    // shell takes the place of the complete shell object of the standard description.
    AdDevice *plug(const QJsonObject &changes = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description("P1");
        for (auto it = changes.begin(); it != changes.end(); ++it)
            d[it.key()] = it.value();
        return VirtualPhoneFixture::plug(m_phones->createPhone("P1", d));
    }

private slots:
    void init() { m_phones = std::make_unique<VirtualPhoneFixture>(); }
    // The device center goes first, so that its devices are dropped while the virtual phones
    // behind them still exist. The threads under test are locals of the test functions and have
    // ended by then.
    void cleanup()
    {
        DeviceCenter::releaseInstance();
        m_phones.reset();
    }

    void result_data()
    {
        QTest::addColumn<QJsonObject>("description");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("shell") << QJsonObject() << 0 << "uid=2000(shell) gid=2000(shell) groups=2000(shell)"
                               << "";
        // The rooted flag alone changes what id prints, with no scripted answer; the thread passes
        // the text on unchanged.
        QTest::newRow("rooted") << QJsonObject{{"root", QJsonObject{{"rooted", true}}}} << 0
                                << "uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0"
                                << "";
        // A scripted answer for id: its code and error reach the signal as they are, and the
        // output stays empty.
        QTest::newRow("refused")
            << QJsonObject{{"shell", QJsonObject{{"id", QJsonObject{{"code", 3}, {"error", "Permission denied"}}}}}}
            << 3 << ""
            << "Permission denied";
    }
    void result()
    {
        QFETCH(QJsonObject, description);
        QFETCH(int, code);
        QFETCH(QString, output);
        QFETCH(QString, error);
        AdDevice *device = plug(description);
        ThreadPermission thread;
        // The spies are connected before the thread starts, so that a fast answer cannot be
        // missed.
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        QueuedSignalSpy dialog(&thread, &ThreadPermission::showPermissionDlg);
        thread.restart(device, false, false);
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toInt(), code);
        QCOMPARE(results.at(0).at(1).toString(), output);
        QCOMPARE(results.at(0).at(2).toString(), error);
        QCOMPARE(dialog.count(), 0);
    }

    void notifyComesFirst()
    {
        AdDevice *device = plug();
        ThreadPermission thread;
        QStringList order;
        // Passing this as context makes both lambdas run in the test's thread, in the order the
        // signals were sent, so the shared list needs no lock.
        connect(&thread, &ThreadPermission::showPermissionDlg, this, [&order]() { order << "dialog"; });
        connect(&thread, &ThreadPermission::permissionResult, this, [&order]() { order << "result"; });
        thread.restart(device, false, true);
        QTRY_COMPARE(order, QStringList({"dialog", "result"}));
    }

    void restartDuringThePause()
    {
        AdDevice *device = plug();
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        QueuedSignalSpy dialog(&thread, &ThreadPermission::showPermissionDlg);
        QElapsedTimer clock;
        clock.start();
        // Starts a pass with both flags set, which would pause for the usual 3000 ms and then ask
        // for the dialog.
        thread.restart(device, true, true);
        QTest::qWait(200);
        thread.restart(device, false, false);
        QTRY_COMPARE(results.count(), 1);
        // The second pass has no pause. A result before 2500 ms shows that the first pause was cut
        // short and not waited out.
        QVERIFY(clock.elapsed() < 2500);
        // Leaves time for a second result to arrive. There must be none, and no dialog either,
        // since the first pass was dropped before it got that far.
        QTest::qWait(100);
        QCOMPARE(results.count(), 1);
        QCOMPARE(dialog.count(), 0);
    }

    // A list of answers answers run by run; its last answer repeats.
    void answersRunByRun()
    {
        const QJsonObject refuse{{"code", 3}, {"error", "denied"}};
        const QJsonObject grant{{"output", "uid=0(root)"}};
        AdDevice *device = plug(QJsonObject{{"shell", QJsonObject{{"id", QJsonArray{refuse, refuse, refuse, grant}}}}});
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        // Each result is awaited before the next restart, because a restart can replace a pass and
        // would then use up fewer answers. Five runs on four answers give 3, 3, 3, 0 and again 0.
        for (int run = 1; run <= 5; ++run) {
            thread.restart(device, false, false);
            QTRY_COMPARE(results.count(), run);
        }
        QList<int> codes;
        for (const QList<QVariant> &r : results)
            codes << r.at(0).toInt();
        QCOMPARE(codes, QList<int>({3, 3, 3, 0, 0}));
        QCOMPARE(results.last().at(1).toString(), QString("uid=0(root)"));
    }

    void shortenedPause()
    {
        AdDevice *device = plug();
        // The wait time is static and holds for all threads, so it is put back to 3000 once the
        // result is in.
        ThreadPermission::setWaitMs(100);
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        QElapsedTimer clock;
        clock.start();
        thread.restart(device, true, false);
        QTRY_COMPARE(results.count(), 1);
        ThreadPermission::setWaitMs(3000);
        // At least 100 ms shows that the pause was made; less than 2000 ms shows that it was not
        // the usual one.
        QVERIFY(clock.elapsed() >= 100);
        QVERIFY(clock.elapsed() < 2000);
    }

    void nullPhoneLetsThePassGoOn()
    {
        // The answer takes 300 ms, so the second restart() comes while the first pass is still
        // under way. A null phone neither ends nor replaces that pass, and its one result still
        // arrives.
        AdDevice *device
            = plug(QJsonObject{{"shell", QJsonObject{{"id", QJsonObject{{"output", "uid=0"}, {"delayMs", 300}}}}}});
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        thread.restart(device, false, false);
        thread.restart(nullptr, false, false);
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(1).toString(), QStringLiteral("uid=0"));
    }

    void phoneGoneDuringThePass()
    {
        AdDevice *device
            = plug(QJsonObject{{"shell", QJsonObject{{"id", QJsonObject{{"output", "uid=0"}, {"delayMs", 300}}}}}});
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        thread.restart(device, false, false);
        // Gives the pass 50 ms to get into the command, which needs 300, so the phone is pulled in
        // the middle of it.
        QTest::qWait(50);
        QVERIFY(DeviceCenter::getInstance()->pullPhone(device));
        QTRY_COMPARE(results.count(), 1);
        QCOMPARE(results.at(0).at(0).toInt(), int(AdDevice::ERR_DISCONNECTED));
    }

    // The dialog flag is set, yet such a phone gives neither dialog nor result; the thread just
    // ends.
    void notAnAdbPhone()
    {
        PlainDevice device;
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        QueuedSignalSpy dialog(&thread, &ThreadPermission::showPermissionDlg);
        thread.restart(&device, false, true);
        QVERIFY(thread.wait(2000));
        // Signals from the thread wait in the event queue. Without this call the count would be 0
        // even if some had been sent.
        QCoreApplication::processEvents();
        QCOMPARE(results.count() + dialog.count(), 0);
    }

    void stopEndsWithoutSignal()
    {
        AdDevice *device = plug();
        ThreadPermission thread;
        QueuedSignalSpy results(&thread, &ThreadPermission::permissionResult);
        thread.restart(device, true, true);
        QTest::qWait(100);
        thread.stop();
        // Asked directly after stop(), so stop() has to wait for the thread itself and cut the
        // 3000 ms pause short.
        QVERIFY(thread.isFinished());
        QCoreApplication::processEvents();
        QCOMPARE(results.count(), 0);
    }
};

APP_TEST_MAIN(TestThreadPermission)
#include "tst_threadpermission.moc"
