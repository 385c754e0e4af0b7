/*
 * Runs FlashSO with the real flashing tool, unpacked once for all tests, against phones that exist
 * as folders with a description. The tool reports percentages, states and a log through FlashSO,
 * while the phones' restarts are seen through the signals of DeviceManger and gathered in
 * m_events. A phone must be plugged in before the run starts, and the event loop must turn for
 * signals and restarts to arrive. Fixture and device manager are built anew for each test. Two
 * further groups test the restart alone: the library's reboot call and the request that is written
 * into a phone's description.
 */
#include "common/DownloadServer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "brisel/FlashSO.h"
#include "device/DeviceManger.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/PhoneRestart.h"
#include "vantor/VirtualPhone.h"

#include <JlCompress.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The flashing library over the flashing tool of the build's tool archive
// and virtual phones in download mode; the restarts they ask for.
class TestFlashSO : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Unpacked by initTestCase and then only read, so the tests can share it.
    QTemporaryDir m_tool;
    // Restart signals in order of arrival. The tests compare the whole list, so an additional or
    // misplaced signal fails them.
    QStringList m_events;

    QString kestroPackage() const { return DownloadServer::flashFolder() + "/kestro/SM-G900F.tar.md5"; }

    // A phone in download mode, plugged in; `flash` steers the tool.
    AdDevice *plugDownloadModePhone(const QString &serial, const QJsonObject &flash, const QString &model = "SM-G900F")
    {
        // 33 is the message of download mode in these tests; 13 is the normal state and 32 Kestro
        // mode.
        QJsonObject d = VirtualPhoneFixture::description(serial, 9, 33);
        d["arrival"] = false;
        d["model"] = model;
        d["flash"] = flash;
        return VirtualPhoneFixture::plug(m_phones->createPhone(serial, d));
    }

    // What a run has signalled so far, in order, to be examined after the wait.
    struct Run
    {
        QList<quint32> progress;
        QList<int> states;
    };
    // Runs the tool on `package` and waits for its end.
    bool flash(FlashSO &run, Run &seen, const QString &package, int ms = 20000)
    {
        // Connected before the run is started, so that Starting is not missed. The handlers go on
        // filling `seen` after this method returns; hangingRunIsKilled waits for Finished that
        // way.
        connect(&run, &FlashSO::sgProgressChanged, this, [&seen](quint32 p) { seen.progress << p; });
        connect(&run, &FlashSO::sgProcessStateChanged, this, [&seen](FlashSO::ProcessState s) { seen.states << s; });
        // The library is given the Windows name of the tool, while initTestCase checks for an
        // executable called dino.
        run.setExec(m_tool.path() + "/dino.exe");
        run.setWorkingDir(m_tool.path());
        run.flash(package, false);
        // The wait turns the event loop, which delivers the signals. True means only that the run
        // has ended, be it well or badly; false means that the time ran out.
        return QTest::qWaitFor([&] { return seen.states.contains(FlashSO::Finished); }, ms);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tool.isValid());
        QVERIFY(!JlCompress::extractDir(DownloadServer::flashFolder() + "/tools/dino.zip", m_tool.path()).isEmpty());
        // The archive must keep the executable permission, or no run could start.
        QVERIFY(QFileInfo(m_tool.filePath("dino")).isExecutable());
    }

    void init()
    {
        // The phones' fixture must exist before the device manager is initialised, and cleanup
        // takes the two down in reverse order.
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_events.clear();
        DeviceManger *dm = DeviceManger::instance();
        dm->init();
        // The connections are made again for each test, because cleanup releases the manager they
        // belong to.
        connect(dm, &DeviceManger::sgLeaveDownloadMode, this, [this] { m_events << "leave download mode"; });
        connect(dm, &DeviceManger::sgEnterRecoveryMode, this, [this] { m_events << "enter Kestro mode"; });
        connect(dm, &DeviceManger::updateDevice, this, [this](int m) { m_events << QString("message %1").arg(m); });
    }

    void cleanup()
    {
        DeviceManger::release();
        // Objects given to deleteLater are deleted now, while the phones they may refer to still
        // exist, instead of during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // A good run reports every percent, ends without error with the line of
    // success, and the phone restarts into Kestro mode: pulled at 33, back
    // with 1 and then 32.
    void flashedPhoneRestartsInKestroMode()
    {
        AdDevice *phone = plugDownloadModePhone("F1", {{"stepMs", 2}, {"restartMs", 300}});
        QVERIFY(phone);
        // The phone comes back as a new AdDevice, so the folder is kept as the one thing that
        // identifies it across the restart.
        const QString folder = phone->virtualPhone()->folder();
        FlashSO run;
        Run seen;
        QVERIFY(flash(run, seen, kestroPackage()));
        QCOMPARE(seen.states.first(), int(FlashSO::Starting));
        QCOMPARE(seen.states.last(), int(FlashSO::Finished));
        QCOMPARE(seen.states.count(FlashSO::Finished), 1);
        // 0 to 100 inclusive makes 101 reports.
        QCOMPARE(seen.progress.size(), 101);
        QCOMPARE(seen.progress.last(), 100u);
        QCOMPARE(run.error(), 0);
        QVERIFY(run.log().contains("All threads completed. (succeed 1 / failed 0)"));
        QVERIFY(run.log().contains("SM-G900F.tar.md5"));

        // The restart happens after the run has ended, so the list is polled. The order counts:
        // first leaving download mode, then the message 1, then Kestro mode.
        QTRY_COMPARE_WITH_TIMEOUT(m_events, (QStringList{"leave download mode", "message 1", "enter Kestro mode"}),
                                  5000);
        AdDevice *back = DeviceCenter::getInstance()->deviceByFolder(folder);
        // The same folder must now be served by another object. Code that kept the old pointer
        // would not be talking to the returned phone.
        QVERIFY(back && back != phone);
        QCOMPARE(back->curMessage(), 32);
        QCOMPARE(back->status(), 3);
        QCOMPARE(DeviceManger::instance()->currentDevice(), back);
    }

    // The tool sees the phone as the program does: one that reached
    // download mode through a script step (its description still says 13)
    // is flashed.
    void phoneScriptedIntoDownloadModeIsFlashed()
    {
        QJsonObject d = VirtualPhoneFixture::description("S1", 9, 13);
        d["arrival"] = false;
        d["model"] = "SM-G900F";
        d["flash"] = QJsonObject{{"stepMs", 1}, {"restartMs", 300}};
        d["script"] = QJsonArray{QJsonObject{{"afterMs", 50}, {"message", 33}}};
        AdDevice *phone = VirtualPhoneFixture::plug(m_phones->createPhone("S1", d));
        QVERIFY(phone);
        // The script step comes 50 ms after its start, so flashing waits until the program sees
        // 33.
        QTRY_COMPARE(phone->curMessage(), 33);
        // Proves the premise: a tool that read only the description would find 13 and take the
        // phone for one in its normal state.
        QCOMPARE(phone->virtualPhone()->description().value("message").toInt(), 13);
        FlashSO run;
        Run seen;
        QVERIFY(flash(run, seen, kestroPackage()));
        QVERIFY2(run.log().contains("All threads completed. (succeed 1 / failed 0)"), qPrintable(run.log()));
    }

    // Runs that fail: the tool says so and ends with an error.
    void failedRuns_data()
    {
        QTest::addColumn<QJsonObject>("steer");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("package"); // "" the Kestro package, "broken" a damaged copy
        QTest::addColumn<bool>("phone");
        QTest::addColumn<int>("lastPercent"); // -1: no progress at all
        QTest::addColumn<QString>("line");
        // The tool is told to give up at 40, so 40 is the last percentage reported. In the other
        // rows the run ends before any progress.
        const QJsonObject fail{{"result", "fail"}, {"failAtPercent", 40}, {"stepMs", 1}};
        QTest::newRow("fails at 40 %") << fail << "SM-G900F"
                                       << "" << true << 40 << "FAIL!";
        QTest::newRow("other model") << QJsonObject() << "SM-N9005"
                                     << "" << true << -1 << "The package is for SM-G900F, the phone is SM-N9005.";
        QTest::newRow("broken trailer") << QJsonObject() << "SM-G900F"
                                        << "broken" << true << -1 << "MD5 hash value is invalid.";
        QTest::newRow("no phone") << QJsonObject() << "SM-G900F"
                                  << "" << false << -1 << "No download-mode phone answered.";
        QTest::newRow("no package") << QJsonObject() << "SM-G900F"
                                    << "missing" << true << -1 << "Package not found.";
    }
    void failedRuns()
    {
        QFETCH(QJsonObject, steer);
        QFETCH(QString, model);
        QFETCH(QString, package);
        QFETCH(bool, phone);
        QFETCH(int, lastPercent);
        QFETCH(QString, line);
        if (phone)
            QVERIFY(plugDownloadModePhone("F2", steer, model));
        QString file = kestroPackage();
        QTemporaryDir copies;
        if (package == "broken") {
            QByteArray bytes = TestFiles::read(file);
            // XOR with a value other than 0 is sure to change the byte, so the contents no longer
            // agree with the MD5 sum in the trailer.
            bytes[200] = char(bytes[200] ^ 0x5a);
            file = copies.filePath("SM-G900F.tar.md5");
            QVERIFY(TestFiles::write(file, bytes));
        } else if (package == "missing") {
            // The temporary folder is empty, so this path names no file.
            file = copies.filePath("SM-G900F.tar.md5");
        }
        FlashSO run;
        Run seen;
        QVERIFY(flash(run, seen, file));
        QVERIFY(run.error() != 0);
        // The tool's message must carry the prefix of the phone's slot, also when no phone
        // answered.
        QVERIFY2(run.log().contains("<ID:0/001> " + line), qPrintable(run.log()));
        QVERIFY(run.log().contains("All threads completed. (succeed 0 / failed 1)"));
        // An empty progress list is mapped to -1, which keeps "nothing reported" apart from a
        // report of 0.
        QCOMPARE(seen.progress.isEmpty() ? -1 : int(seen.progress.last()), lastPercent);
        QTest::qWait(700); // a look at the phones folder: nothing restarts
        // A phone whose flashing failed must stay in download mode.
        QVERIFY(!m_events.contains("leave download mode"));
    }

    // A package over 2 GiB (sparse) is checked in pieces and flashed.
    void packageOver2GiBFlashes()
    {
        QVERIFY(plugDownloadModePhone("F3", {{"stepMs", 1}, {"restartMs", 300}}));
        QTemporaryDir copies;
        const QString file = copies.filePath("SM-G900F.tar.md5");
        const QByteArray header = "kind: kestro\nseries: Galaxy S\nmodel: SM-G900F\n\n";
        // 2147483648 + 4096 = 2147487744 bytes, just beyond what a signed 32-bit length can hold.
        const qint64 bodyLength = (qint64(1) << 31) + 4096;
        QCryptographicHash md5(QCryptographicHash::Md5);
        md5.addData(header);
        const QByteArray zeros(1 << 20, '\0');
        // The sum is built in pieces of 1 MiB, as the body would not fit one int length. After the
        // 47 bytes of the header, 2048 full pieces and a last one of 4049 bytes are added.
        for (qint64 left = bodyLength - header.size(); left > 0; left -= zeros.size())
            md5.addData(zeros.constData(), int(qMin<qint64>(left, zeros.size())));
        {
            // The block closes the file, so that all of it is written before its size is read and
            // the tool opens it.
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QVERIFY(f.write(header) == header.size());
            // Seeking past the end leaves a gap that reads as zeros, the very bytes hashed above,
            // without writing 2 GiB to the disk.
            QVERIFY(f.seek(bodyLength));
            // The trailer follows the form of md5sum: the sum in hex, two spaces and the file
            // name.
            QVERIFY(f.write(md5.result().toHex() + "  SM-G900F.tar\n") > 0);
        }
        QVERIFY(QFileInfo(file).size() > (qint64(1) << 31));
        FlashSO run;
        Run seen;
        // Reading and hashing 2 GiB takes longer than the usual 20 seconds may allow.
        QVERIFY(flash(run, seen, file, 120000));
        QVERIFY2(run.log().contains("All threads completed. (succeed 1 / failed 0)"), qPrintable(run.log()));
    }

    void hangingRunIsKilled()
    {
        QVERIFY(plugDownloadModePhone("F3", {{"result", "hang"}, {"failAtPercent", 10}, {"stepMs", 1}}));
        FlashSO run;
        Run seen;
        // The time limit is meant to run out here: the tool stops at 10 percent and does not end
        // by itself.
        QVERIFY(!flash(run, seen, kestroPackage(), 1000));
        QCOMPARE(seen.progress.last(), 10u);
        run.kill();
        // Killing must also end in Finished, otherwise whoever waits for that state would wait
        // forever.
        QTRY_VERIFY(seen.states.contains(FlashSO::Finished));
        QCOMPARE(run.error(), int(FlashSO::Killed));
        QVERIFY(!run.log().contains("All threads completed"));
    }

    void missingToolEndsTheRun()
    {
        FlashSO run;
        Run seen;
        // Connected by hand, because the flash helper would set the path of the tool that exists.
        connect(&run, &FlashSO::sgProcessStateChanged, this, [&seen](FlashSO::ProcessState s) { seen.states << s; });
        run.setExec(m_tool.path() + "/nothing/dino.exe");
        run.flash(kestroPackage(), false);
        // A tool that cannot start still ends the run, and only once. error() then tells this case
        // from a killed run.
        QTRY_COMPARE(seen.states.count(FlashSO::Finished), 1);
        QCOMPARE(run.error(), int(FlashSO::NotStarted));
    }

    // The reboot out of download mode: into the normal state, or refused.
    void reboot_data()
    {
        QTest::addColumn<QString>("phone"); // "" none, "fails" refuses
        QTest::addColumn<bool>("result");
        QTest::newRow("phone restarts") << "yes" << true;
        QTest::newRow("phone refuses") << "fails" << false;
        QTest::newRow("no phone in download mode") << "" << false;
    }
    void reboot()
    {
        QFETCH(QString, phone);
        QFETCH(bool, result);
        if (phone == "fails") {
            QJsonObject d = VirtualPhoneFixture::description("R2", 9, 33);
            d["reboot"] = "fails";
            QVERIFY(VirtualPhoneFixture::plug(m_phones->createPhone("R2", d)));
        } else if (phone == "yes") {
            QVERIFY(plugDownloadModePhone("R1", {{"restartMs", 200}}));
        } else {
            // A phone is attached in this row too, but not in download mode, so it is its mode
            // that makes the reboot fail.
            QVERIFY(VirtualPhoneFixture::plug(m_phones->createPhone("R3", VirtualPhoneFixture::description("R3"))));
        }
        // Starts as the opposite of the expected result, so a call that never sets it fails the
        // comparison.
        bool answer = !result;
        // The library is called from the restart thread.
        std::unique_ptr<QThread> thread(QThread::create([&answer] { answer = FlashSO::reboot(10000, 0); }));
        thread->start();
        // wait() blocks this thread without turning its event loop. The reboot therefore has to
        // answer without help from anything delivered here.
        QVERIFY(thread->wait(5000));
        QCOMPARE(answer, result);
        if (!result)
            return;
        // The request alone gives the answer above; the restart itself shows up only now, once the
        // event loop turns again. It ends with 13 and not in Kestro mode.
        QTRY_COMPARE_WITH_TIMEOUT(m_events, (QStringList{"leave download mode", "message 1", "message 13"}), 5000);
    }

    // Who else restarts a phone writes the same request; names the phone
    // does not know, and descriptions it cannot read, are refused.
    void restartRequests_data()
    {
        QTest::addColumn<QString>("into");
        QTest::addColumn<QJsonObject>("restartInto");
        QTest::addColumn<int>("message"); // 0: refused
        QTest::newRow("kestro") << "kestro" << QJsonObject() << 32;
        QTest::newRow("normal") << "normal" << QJsonObject() << 13;
        // The phone's own restartInto entry takes the place of the default, so normal leads to 12
        // instead of 13.
        QTest::newRow("normal, as described")
            << "normal" << QJsonObject{{"normal", QJsonObject{{"message", 12}}}} << 12;
        QTest::newRow("unknown") << "recovery" << QJsonObject() << 0;
    }
    void restartRequests()
    {
        QFETCH(QString, into);
        QFETCH(QJsonObject, restartInto);
        QFETCH(int, message);
        QJsonObject d = VirtualPhoneFixture::description("Q1", 3, 32);
        d["restartInto"] = restartInto;
        // Built straight on the folder, without plugging the phone in: a request needs only the
        // description.
        VirtualPhone phone(m_phones->createPhone("Q1", d));
        QCOMPARE(PhoneRestart::request(phone, into, 50), message != 0);
        const QJsonObject after = phone.description();
        if (message == 0) {
            // A refused request must leave no restart id behind, as that would look like a restart
            // asked for.
            QVERIFY(PhoneRestart::restartId(after).isEmpty());
            return;
        }
        // In the Kestro row the message was 32 beforehand too, so there it is the arrival flag,
        // the delay and the target that show the request was written.
        QCOMPARE(after.value("message").toInt(), message);
        QCOMPARE(after.value("status").toInt(), 3);
        QVERIFY(after.value("arrival").toBool());
        QCOMPARE(PhoneRestart::restartDelay(after), 50);
        QCOMPARE(after.value("restart").toObject().value("into").toString(), into);
        // A second request is a new restart.
        const QString first = PhoneRestart::restartId(after);
        QVERIFY(PhoneRestart::request(phone, into, 50));
        // The id must differ even if target and delay are the same, or a repeated request could
        // not be told from the first.
        QVERIFY(PhoneRestart::restartId(phone.description()) != first);
        VirtualPhone missing(m_phones->spareFolder() + "/none");
        QVERIFY(!PhoneRestart::request(missing, into, 50));
    }
};

APP_TEST_MAIN(TestFlashSO)
#include "tst_flashso.moc"
