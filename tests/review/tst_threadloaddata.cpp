/*
 * Runs the scan worker thread against virtual phones and checks its result, signals, error code
 * and its handling of pause and cancel. A test gives the worker a PRBackup to fill and a
 * CPhoneBackup to collect with, starts it and blocks in wait(). Both objects are borrowed, so they
 * have to outlive the worker. Pausing is counted, and a cancel clears the count and stays in
 * force, even when it comes before start().
 */
#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "device/DeviceManger.h"
#include "morvit/PRBackup.h"
#include "morvit/PRDocumentItem.h"
#include "review/ThreadLoadData.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

namespace {

const QSet<int> kTypes{0, 1, 3, 4, 6, 8, 9, 10};

// A collector that names the phone itself.
class NamingCollector : public CPhoneBackup
{
public:
    using CPhoneBackup::CPhoneBackup;
    // Sets its name after the base class has filled in the phone's data, so it is the last value
    // the collector leaves.
    bool collectInfos(PRBackup *result) override
    {
        CPhoneBackup::collectInfos(result);
        result->setBackupProperty(QStringLiteral("Named by the collector"), PRBackup::PropDeviceName);
        return true;
    }
};

// The member order matters. The collector needs the fixture's device, and the worker comes last so
// that it is destroyed first, ending its thread while the collector and the result still exist.
struct Scan
{
    explicit Scan(const QString &root)
        : fx(root + "/phone")
        , collector(fx.device(), root + "/cache")
    {
        // A short interval lets a waiting worker notice a resume or cancel quickly.
        worker.setPollInterval(20);
        worker.setPRBackup(&result);
        worker.setPhoneBackup(&collector, kTypes);
    }
    // Blocks without running the event loop. False means the worker is still running, which the
    // pause tests use as their proof.
    bool waitEnd(int ms = 10000) { return worker.wait(ulong(ms)); }

    ScanPhoneFixture fx;
    CPhoneBackup collector;
    PRBackup result;
    ThreadLoadData worker;
};

} // namespace

class TestThreadLoadData : public QObject
{
    Q_OBJECT
private slots:
    void scansThePhone_data()
    {
        QTest::addColumn<bool>("root");
        QTest::newRow("standard") << false;
        QTest::newRow("rooted") << true;
    }
    void scansThePhone()
    {
        QFETCH(bool, root);
        QTemporaryDir dir;
        Scan s(dir.path());
        s.collector.setGotRootPrivilege(root);
        // QSignalSpy connects directly, so the signals are recorded on the worker's thread and can
        // be counted after wait() without an event loop.
        QSignalSpy range(&s.worker, &ThreadLoadData::signalRangeChanged);
        QSignalSpy finished(&s.worker, &ThreadLoadData::signalFinished);
        QSignalSpy info(&s.worker, &ThreadLoadData::deviceInfoUpdate);
        s.worker.start();
        QVERIFY(s.waitEnd());
        QCOMPARE(s.worker.errorCode(), 0);
        QCOMPARE(range.count(), 1);
        QCOMPARE(finished.count(), 1);
        QCOMPARE(info.count(), 1);
        // The progress must end exactly at the maximum announced by signalRangeChanged.
        QCOMPARE(s.worker.progressValue(), double(range.first().first().toInt()));
        QCOMPARE(s.result.backupPropertyOriginal(PRBackup::PropDeviceName),
                 DeviceManger::deviceDisplayName(s.fx.device()));
        // Rules out that the comparison above passed with two empty names.
        QVERIFY(!s.result.backupPropertyOriginal(PRBackup::PropDeviceName).isEmpty());
        for (int t : kTypes)
            QVERIFY2(s.result.dataCount(t, false) > 0, qPrintable(QString::number(t)));
        int deleted = 0;
        // Adds up types 0 to 10, including those outside kTypes. Deleted records must turn up
        // exactly when root was granted.
        for (int t = 0; t <= 10; ++t)
            deleted += s.result.getPRData(t)->allDeletedCount();
        QCOMPARE(deleted > 0, root);
        QVERIFY(s.worker.lastNoSpacePath().isEmpty());
    }

    // The demo phone that ships with the program, scanned like a real one.
    void scansTheDemoPhone()
    {
        const QString demo = YvResourceMgr::resourcesPath() + QStringLiteral("/phones/demo");
        QVERIFY2(QFileInfo(demo + "/device.json").isFile(), qPrintable(demo));
        QTemporaryDir dir;
        AdDevice phone(1, std::make_shared<VirtualPhone>(demo));
        phone.setStatus(3);
        QMap<bool, int> records, deleted;
        for (bool root : {false, true}) {
            // A folder of its own for each pass, so the rooted scan cannot pick up files from the
            // standard one.
            CPhoneBackup collector(&phone, dir.filePath(root ? "rooted" : "standard"));
            collector.setGotRootPrivilege(root);
            PRBackup result;
            ThreadLoadData worker;
            worker.setPRBackup(&result);
            worker.setPhoneBackup(&collector, kTypes);
            worker.start();
            QVERIFY(worker.wait(20000));
            QCOMPARE(worker.errorCode(), 0);
            for (int t : kTypes) {
                QVERIFY2(result.dataCount(t, false) > 0, qPrintable(QString::number(t)));
                records[root] += result.dataCount(t, false);
                deleted[root] += result.getPRData(t)->allDeletedCount();
            }
        }
        QCOMPARE(deleted[false], 0);
        QVERIFY(deleted[true] > 0);
        // Root adds records to the same phone's total; it does not just mark some as deleted.
        QVERIFY(records[true] > records[false]);
    }

    void cancelledBeforeStartCollectsNothing()
    {
        QTemporaryDir dir;
        Scan s(dir.path());
        // A document marked for recovery, with size 10, gives the statistics something to lose.
        // The worker resets them even when cancelled, but collects nothing.
        auto *old = PRDocumentItem::createItem();
        old->setSize(10);
        s.result.getDocuments()->addItem(old);
        s.result.getDocuments()->setRecover(old, true);
        QSignalSpy info(&s.worker, &ThreadLoadData::deviceInfoUpdate);
        s.worker.cancel();
        QCOMPARE(s.worker.state(), 2);
        s.worker.start();
        QVERIFY(s.waitEnd());
        QCOMPARE(s.result.recoverItemSize(), qint64(0)); // recovery statistics were reset
        QCOMPARE(info.count(), 0);
        QCOMPARE(s.result.dataCount(0, false), 0);
        QVERIFY(s.result.backupPropertyOriginal(PRBackup::PropModel).isEmpty());
    }

    // The worker must not replace a device name the collector has set. The name is stored as
    // PropDeviceName and read back here as property 0.
    void collectorsDeviceNameStays()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        NamingCollector collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        ThreadLoadData worker;
        worker.setPRBackup(&result);
        worker.setPhoneBackup(&collector, {0});
        worker.start();
        QVERIFY(worker.wait(10000));
        QCOMPARE(result.backupPropertyOriginal(0), QStringLiteral("Named by the collector"));
    }

    // The count never goes below 0, whatever order the page calls in.
    void pauseCount()
    {
        // resume() answers true just when it takes the count from 1 to 0. After two pauses the
        // first resume leaves 1 and gives false, the second gives true, and a third finds 0 and
        // gives false.
        ThreadLoadData w;
        QVERIFY(!w.resume());
        QCOMPARE(w.pauseCount(), 0);
        w.pause();
        w.pause();
        QVERIFY(!w.resume());
        QCOMPARE(w.pauseCount(), 1);
        QVERIFY(w.resume());
        QVERIFY(!w.resume());
        QCOMPARE(w.pauseCount(), 0);
        // pause, cancel, then the Resume still on screen
        w.pause();
        w.cancel();
        QCOMPARE(w.pauseCount(), 0);
        QVERIFY(!w.resume());
        QCOMPARE(w.pauseCount(), 0);
    }

    // Two pauses before the start need two resumes. The waits of 200 ms show that the worker
    // neither ends nor reports device data before the second one.
    void pausedWorkerWaitsUntilResumed()
    {
        QTemporaryDir dir;
        Scan s(dir.path());
        QSignalSpy info(&s.worker, &ThreadLoadData::deviceInfoUpdate);
        s.worker.pause();
        s.worker.pause();
        s.worker.start();
        QVERIFY(!s.waitEnd(200));
        QCOMPARE(info.count(), 0);
        QCOMPARE(s.worker.state(), 0); // a pause is not answered as a state
        QVERIFY(!s.worker.resume());
        QVERIFY(!s.waitEnd(200));
        QCOMPARE(info.count(), 0);
        QVERIFY(s.worker.resume());
        QVERIFY(s.waitEnd());
        QCOMPARE(s.result.dataCount(0, false), ScanPhoneFixture::kContactsLive);
    }

    void cancelEndsAPausedWorker()
    {
        QTemporaryDir dir;
        Scan s(dir.path());
        // paused inside addProgress, while collecting
        s.worker.setPollInterval(1000);
        int pausedAt = -1;
        // The direct connection runs the lambda on the worker's thread, so the pause is in force
        // before the worker goes on from the signal. A queued one would come too late to stop it
        // at a known place.
        QObject::connect(
            &s.worker, &ThreadLoadData::deviceInfoUpdate, &s.worker, [&] { s.worker.pause(); }, Qt::DirectConnection);
        s.worker.start();
        QTRY_VERIFY(s.worker.pauseCount() == 1);
        // Gives the worker time to reach the point where it waits.
        QTest::qWait(100);
        pausedAt = s.result.dataCount(0, false);
        QVERIFY(!s.worker.isFinished());
        QElapsedTimer t;
        t.start();
        s.worker.cancel();
        QVERIFY(s.waitEnd(3000));
        // With a poll interval of 1000 ms, the limit leaves room for one full interval before the
        // cancel is noticed.
        QVERIFY(t.elapsed() < 2000);
        QCOMPARE(s.worker.state(), 2);
        QVERIFY(!s.worker.addProgress(1));
        // nothing after the cancel
        QCOMPARE(s.result.dataCount(1, false), 0);
        QVERIFY(pausedAt <= ScanPhoneFixture::kContactsLive);
        QVERIFY(!s.worker.resume());
        QCOMPARE(s.worker.pauseCount(), 0);
    }

    // Destroying a running, paused worker cancels it and waits for it
    // instead of taking the process down.
    void destructionEndsARunningWorker()
    {
        QTemporaryDir dir;
        auto s = std::make_unique<Scan>(dir.path());
        ThreadLoadData &worker = s->worker;
        QObject::connect(
            &worker, &ThreadLoadData::deviceInfoUpdate, &worker, [&worker] { worker.pause(); }, Qt::DirectConnection);
        worker.start();
        QTRY_VERIFY(worker.pauseCount() == 1);
        QVERIFY(worker.isRunning());
        // Destroys the worker before the collector and result it uses. The test passes if this
        // returns.
        s.reset();
    }

    void lostPhoneLeavesCode1()
    {
        QTemporaryDir dir;
        Scan s(dir.path());
        // Holding the worker from the start ensures that the phone is detached before collecting
        // begins.
        s.worker.pause();
        s.worker.start();
        s.fx.device()->detach();
        QVERIFY(s.worker.resume());
        QVERIFY(s.waitEnd());
        QCOMPARE(s.worker.errorCode(), 1);
    }

    void diskCheckRemembersTheFirstPath()
    {
        QTemporaryDir dir;
        ThreadLoadData w;
        QVERIFY(w.checkDiskSize(dir.path(), 1));
        QVERIFY(w.lastNoSpacePath().isEmpty());
        // No disk has this much room, so both checks fail; the second must not overwrite the path
        // kept by the first.
        const quint64 huge = std::numeric_limits<quint64>::max();
        QVERIFY(!w.checkDiskSize(dir.filePath("a"), huge));
        QVERIFY(!w.checkDiskSize(dir.filePath("b"), huge));
        QCOMPARE(w.lastNoSpacePath(), dir.filePath("a"));
    }
};

APP_TEST_MAIN(TestThreadLoadData)
#include "tst_threadloaddata.moc"
