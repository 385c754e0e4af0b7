/*
 * Checks a thread with two kinds of job, finding out whether a phone is rooted and rooting it,
 * against virtual phones whose root object scripts state, steps and outcome. A serial and a
 * progress maximum are handed over first and taken up by the next job that starts. The job then
 * reports through signals, which the tests collect in the event loop. Pause, resume and stop act
 * on the running job from the test's thread, and a stop has to work at any moment: while paused,
 * while running or before the job has begun.
 */
#include "common/QueuedSignalSpy.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/ThreadRoot.h"
#include "ostrel/DeviceCenter.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QtTest>

#include <memory>

class TestThreadRoot : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // Replaces the whole root object of the standard description. The folder is returned because
    // rooting changes the description stored there, and tests read it again afterwards.
    QString plug(const QString &serial, const QJsonObject &root)
    {
        QJsonObject d = VirtualPhoneFixture::description(serial);
        d["root"] = root;
        const QString folder = m_phones->createPhone(serial, d);
        VirtualPhoneFixture::plug(folder);
        return folder;
    }

private slots:
    void init() { m_phones = std::make_unique<VirtualPhoneFixture>(); }
    // Devices are released before the phones they stand for are removed.
    void cleanup()
    {
        DeviceCenter::releaseInstance();
        m_phones.reset();
    }

    void check_data()
    {
        QTest::addColumn<QJsonObject>("root");
        QTest::addColumn<QString>("serial");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("superuser");
        QTest::newRow("rooted") << QJsonObject{{"rooted", true}, {"superuserType", 3}} << "P1" << 7 << 3;
        // A superuser type is present, but without root it is not reported: both values are 0.
        QTest::newRow("not rooted") << QJsonObject{{"superuserType", 3}} << "P1" << 0 << 0;
        // State 3 is binary 011 and lacks the bit of value 4 that the rooted state 7 has. Without
        // that bit the superuser type 5 is reported as 0.
        QTest::newRow("no superuser bit") << QJsonObject{{"stateBits", 3}, {"superuserType", 5}} << "P1" << 3 << 0;
        // The phone plugged in is P1. A check of an unknown serial still sends its signal, with
        // zeros.
        QTest::newRow("unknown phone") << QJsonObject{{"rooted", true}} << "OTHER" << 0 << 0;
    }
    void check()
    {
        QFETCH(QJsonObject, root);
        QFETCH(QString, serial);
        QFETCH(int, state);
        QFETCH(int, superuser);
        plug("P1", root);
        ThreadRoot thread;
        QueuedSignalSpy checked(&thread, &ThreadRoot::rootChecked);
        QVERIFY(thread.setSerial(serial));
        thread.startCheck();
        // The thread's end does not mean that its signal has arrived; the next line runs the event
        // loop until it has.
        QVERIFY(thread.wait(5000));
        QTRY_COMPARE(checked.count(), 1);
        QCOMPARE(checked.at(0).at(0).toInt(), state);
        QCOMPARE(checked.at(0).at(1).toInt(), superuser);
    }

    void emptySerialEndsSilently()
    {
        ThreadRoot thread;
        QueuedSignalSpy checked(&thread, &ThreadRoot::rootChecked);
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        // An empty serial is refused at once. Both jobs may still be started but end without their
        // signal, unlike a job for a serial that is not plugged in.
        QVERIFY(!thread.setSerial(QString()));
        thread.startCheck();
        QVERIFY(thread.wait(5000));
        thread.startRoot();
        QVERIFY(thread.wait(5000));
        QCoreApplication::processEvents();
        QCOMPARE(checked.count() + finished.count(), 0);
    }

    // Results 1 and 0 both leave the phone rooted, negative ones do not. The failing rows run
    // through all four steps too, so the same progress is expected in every row.
    void rooting_data()
    {
        QTest::addColumn<QJsonObject>("root");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("rooted");
        QTest::newRow("succeeds") << QJsonObject{{"steps", 4}, {"stepMs", 10}} << 1 << true;
        QTest::newRow("already rooted") << QJsonObject{{"steps", 4}, {"stepMs", 10}, {"result", 0}} << 0 << true;
        QTest::newRow("fails") << QJsonObject{{"steps", 4}, {"stepMs", 10}, {"succeeds", false}} << -1 << false;
        QTest::newRow("fails while preparing")
            << QJsonObject{{"steps", 4}, {"stepMs", 10}, {"succeeds", false}, {"failResult", -2}} << -2 << false;
    }
    void rooting()
    {
        QFETCH(QJsonObject, root);
        QFETCH(int, result);
        QFETCH(bool, rooted);
        const QString folder = plug("P1", root);
        ThreadRoot thread;
        QueuedSignalSpy progress(&thread, &ThreadRoot::progressVal);
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        thread.setSerial("P1");
        thread.setProgressMax(50.0);
        thread.startRoot();
        // The progress signals are queued ahead of the finishing one, so once that has arrived the
        // list of values is complete.
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), result);
        QList<double> values;
        for (const QList<QVariant> &args : progress)
            values << args.at(0).toDouble();
        // The maximum of 50 is shared out over 4 steps: 50 * 1 / 4 = 12.5, then 25, 37.5 and 50.
        // These values are exact in binary, so comparing doubles for equality is sound here.
        QCOMPARE(values, QList<double>({12.5, 25.0, 37.5, 50.0}));
        // Reads the description afresh from the folder, so it checks what the rooting left on the
        // phone and not just the reported result.
        QCOMPARE(VirtualPhone(folder).description().value("root").toObject().value("rooted").toBool(), rooted);
    }

    // The frame's codes: a phone that is not there fails, a stop cancels.
    void codesOfNoPhoneAndStop()
    {
        // The signal carries a plain int, so the numbers behind the names are fixed here as well.
        QCOMPARE(int(AndroidRoot::RootFailed), -1);
        QCOMPARE(int(AndroidRoot::RootCancelled), -4);
        ThreadRoot thread;
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        thread.setSerial("GONE");
        thread.startRoot();
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), -1);
    }

    void pauseTwiceResumeTwice()
    {
        // 200 steps of 10 ms take at least 2 s, long enough to pause in the middle.
        plug("P1", QJsonObject{{"steps", 200}, {"stepMs", 10}});
        ThreadRoot thread;
        QueuedSignalSpy progress(&thread, &ThreadRoot::progressVal);
        thread.setSerial("P1");
        thread.startRoot();
        QTRY_VERIFY(progress.count() >= 2);
        // Pauses are counted: after two of them the job goes on only after two calls of resume().
        thread.pause();
        thread.pause();
        // A step already under way may still report, so the count is taken after 300 ms and must
        // then stay the same.
        QTest::qWait(300);
        const int paused = progress.count();
        QTest::qWait(1200);
        QCOMPARE(progress.count(), paused);
        // Returns false because one pause is left; true comes with the call that lifts the last
        // one.
        QVERIFY(!thread.resume());
        QTest::qWait(1200);
        QCOMPARE(progress.count(), paused);
        QVERIFY(thread.resume());
        QTRY_VERIFY_WITH_TIMEOUT(progress.count() > paused, 1500);
        QVERIFY(!thread.resume()); // never below 0
        thread.stop();
        QVERIFY(thread.wait(5000));
    }

    void pauseThenStop()
    {
        plug("P1", QJsonObject{{"steps", 200}, {"stepMs", 10}});
        ThreadRoot thread;
        QueuedSignalSpy progress(&thread, &ThreadRoot::progressVal);
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        thread.setSerial("P1");
        thread.startRoot();
        QTRY_VERIFY(progress.count() >= 1);
        thread.pause();
        QTest::qWait(200);
        const int paused = progress.count();
        thread.stop();
        // A paused job waits for a resume, so stop() has to wake it; otherwise this wait would run
        // out.
        QVERIFY(thread.wait(1500));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(AndroidRoot::RootCancelled));
        QCOMPARE(progress.count(), paused);
        // The next job does not start paused.
        thread.startRoot();
        // New progress shows that neither the old pause nor the old stop carried over into this
        // job.
        QTRY_VERIFY_WITH_TIMEOUT(progress.count() > paused, 1000);
        thread.stop();
        QVERIFY(thread.wait(2000));
    }

    void stopRightAfterTheStart()
    {
        // A stop asked for before the job has begun to run still ends it.
        plug("P1", QJsonObject{{"steps", 200}, {"stepMs", 20}});
        ThreadRoot thread;
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        thread.setSerial("P1");
        thread.startRoot();
        thread.stop();
        // The full job would take 200 * 20 ms = 4 s, so ending within 1.5 s shows that the stop
        // was not lost when the job began.
        QVERIFY(thread.wait(1500));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(AndroidRoot::RootCancelled));
    }

    void stopWhileNotPausedStillReports()
    {
        ThreadRoot thread;
        QueuedSignalSpy progress(&thread, &ThreadRoot::progressVal);
        thread.stop();
        // Calls the progress handler directly, with no job running. After a stop it returns false
        // to end the rooting, but the value is still sent on.
        QVERIFY(!thread.onProgress(5.0));
        QTRY_COMPARE(progress.count(), 1);
        QCOMPARE(progress.at(0).at(0).toDouble(), 5.0);
    }

    void rootingAfterACheck()
    {
        plug("P1", QJsonObject{{"rooted", false}, {"steps", 2}, {"stepMs", 10}});
        ThreadRoot thread;
        QStringList order;
        connect(&thread, &ThreadRoot::rootChecked, this, [&order]() { order << "checked"; });
        connect(&thread, &ThreadRoot::rootFinished, this, [&order](int r) { order << QString("finished %1").arg(r); });
        thread.setSerial("P1");
        thread.startCheck();
        // Started without waiting for the check. The second job must neither replace the check nor
        // get lost: it runs after it, and both report in that order.
        thread.startRoot();
        QTRY_COMPARE(order, QStringList({"checked", "finished 1"}));
    }

    void valuesForTheNextJobWaitForIt()
    {
        // A serial and maximum handed over while a job runs belong to the
        // next job; the running job keeps its own.
        const QString first = plug("P1", QJsonObject{{"steps", 10}, {"stepMs", 30}});
        const QString second = plug("P2", QJsonObject{{"steps", 2}, {"stepMs", 10}});
        ThreadRoot thread;
        QueuedSignalSpy progress(&thread, &ThreadRoot::progressVal);
        QueuedSignalSpy finished(&thread, &ThreadRoot::rootFinished);
        thread.setSerial("P1");
        thread.setProgressMax(100.0);
        thread.startRoot();
        // The first progress proves that the job has taken its serial and maximum; values changed
        // earlier might still have reached it.
        QTRY_VERIFY(progress.count() >= 1);
        thread.setSerial("P2");
        thread.setProgressMax(10.0);
        QTRY_COMPARE(finished.count(), 1);
        // The first job ends at its own maximum of 100, not at the 10 set meanwhile, and the first
        // phone alone is rooted so far.
        QCOMPARE(progress.last().at(0).toDouble(), 100.0);
        QVERIFY(VirtualPhone(first).description().value("root").toObject().value("rooted").toBool());
        QVERIFY(!VirtualPhone(second).description().value("root").toObject().value("rooted").toBool());
        // Emptied so that the last value below can only come from the second job.
        progress.clear();
        thread.startRoot();
        QTRY_COMPARE(finished.count(), 2);
        QCOMPARE(progress.last().at(0).toDouble(), 10.0);
        QVERIFY(VirtualPhone(second).description().value("root").toObject().value("rooted").toBool());
    }
};

APP_TEST_MAIN(TestThreadRoot)
#include "tst_threadroot.moc"
