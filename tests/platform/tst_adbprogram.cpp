/*
 * Drives the application's adb program and the device pool against virtual phones, which are
 * folders holding a JSON description. adb() runs the program as a process of its own, so it and
 * the device centre meet only through files: the phone folders and a command log. The pool's
 * operations run in this process, and their effects are read from each phone's pool.log and from
 * the messages the centre signals. Those messages arrive through the event loop, so tests wait
 * before they clear or compare them.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "druvel/AdbCommand.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tambrel/AndroidDevicePool.h"
#include "vantor/VirtualPhone.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QtTest>

#include <memory>

// The application's adb program over the device centre's phones, and the
// virtual phone's pool reactions and log.
class TestAdbProgram : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Singleton obtained in init() and given back through releaseInstance(), never deleted here.
    DeviceCenter *m_center = nullptr;
    AndroidDevicePool *m_pool = nullptr;
    // Message numbers from deviceStatusChanged in order of arrival, whichever phone they come
    // from.
    QList<int> m_messages;

    struct Result
    {
        int code;
        QString output;
    };

    // Waits up to 10 s. A program still running then yields the exit code -1, which matches none
    // of the expected codes.
    static Result adb(const QStringList &args)
    {
        AdbCommand command(nullptr, platformAppFile("/adb/adb.exe"), args);
        command.start(QString());
        command.checkFinished(10000);
        return {command.exitCode(), command.getOutput()};
    }

    // Keys in extra replace those of the default description as a whole; nested objects are not
    // merged. The result is written to a new phone folder and that folder is plugged in.
    AdDevice *plug(const QString &serial, const QJsonObject &extra = QJsonObject())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        return VirtualPhoneFixture::plug(m_phones->createPhone(serial, d));
    }

    // One entry per logged operation. A log that can't be opened gives an empty list, the same as
    // a phone on which nothing was called.
    static QStringList poolLog(AdDevice *phone)
    {
        QFile f(phone->virtualPhone()->folder() + "/pool.log");
        if (!f.open(QIODevice::ReadOnly))
            return QStringList();
        return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private slots:
    void init()
    {
        // The fixture has to exist before the centre starts, and cleanup() goes the other way
        // round, so the centre never outlives the phone folders.
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_center = DeviceCenter::getInstance();
        // init() returns a more general type; the cast gives null if it is some other pool, and
        // the check below then stops the test.
        m_pool = dynamic_cast<AndroidDevicePool *>(m_center->init("Tambrel", QString()));
        QVERIFY(m_pool);
        m_messages.clear();
        connect(m_center, &DeviceCenter::deviceStatusChanged, this, [this](UniDevice *, int m) { m_messages << m; });
        // Delivers what the start has queued, so it doesn't mix with the messages of the test.
        QCoreApplication::processEvents();
    }
    void cleanup()
    {
        DeviceCenter::releaseInstance();
        m_phones.reset();
    }

    void commandLines_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("output");
        // Tab-separated and closed by an empty line, in the format of a real adb.
        QTest::newRow("devices") << QStringList{"devices"} << 0
                                 << "List of devices attached\nA1\tdevice\nB2\tdevice\n\n";
        QTest::newRow("start-server") << QStringList{"start-server"} << 0 << "";
        QTest::newRow("kill-server") << QStringList{"kill-server"} << 0 << "";
        QTest::newRow("shell table") << QStringList{"-s", "A1", "shell", "getprop", "ro.product.model"} << 0
                                     << "NOTE 3\n";
        // The error text is expected in the same output as normal text, together with the exit
        // code from the phone's table.
        QTest::newRow("exit code and error")
            << QStringList{"-s", "A1", "shell", "cat", "/proc/x"} << 1 << "cat: /proc/x: No such file\n";
        // The whole argument is one key of the shell table, so the part behind the semicolon is
        // never a command of its own.
        QTest::newRow("';' is data") << QStringList{"-s", "A1", "shell", "echo a; rm -rf /"} << 0 << "only data\n";
        // No table entry fits "echo $(reboot)", so the phone answers like a shell that doesn't
        // know the command, with 127.
        QTest::newRow("'$(...)' is data") << QStringList{"-s", "A1", "shell", "echo", "$(reboot)"} << 127
                                          << "/system/bin/sh: echo: inaccessible or not found";
        // B2 is plugged in without a shell table, so this answer is produced by the virtual phone
        // itself.
        QTest::newRow("id by root state")
            << QStringList{"-s", "B2", "shell", "id"} << 0 << "uid=2000(shell) gid=2000(shell) groups=2000(shell)";
        QTest::newRow("unknown serial") << QStringList{"-s", "ZZ", "shell", "id"} << 1
                                        << "error: device 'ZZ' not found\n";
        // Works as a case because commandLines() always plugs in two phones.
        QTest::newRow("two phones, no serial")
            << QStringList{"shell", "id"} << 1 << "error: more than one device/emulator\n";
    }
    void commandLines()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, output);
        // The keys are the shell words joined by single spaces: "getprop" and "ro.product.model"
        // are looked up as "getprop ro.product.model". An entry may give output, error text and an
        // exit code.
        QJsonObject shell{{"getprop ro.product.model", QJsonObject{{"output", "NOTE 3\n"}}},
                          {"cat /proc/x", QJsonObject{{"error", "cat: /proc/x: No such file\n"}, {"code", 1}}},
                          {"echo a; rm -rf /", QJsonObject{{"output", "only data\n"}}}};
        QVERIFY(plug("A1", QJsonObject{{"shell", shell}}));
        QVERIFY(plug("B2"));
        const Result r = adb(args);
        QCOMPARE(r.output, output);
        QCOMPARE(r.code, code);
    }

    // Every command line lands in the log; the centre runs the phones'
    // kill-server and start-server reactions at its next look.
    void serverCommandsReachThePhones()
    {
        AdDevice *phone = plug(
            "K1", QJsonObject{{"reactions", QJsonObject{{"killServer", QJsonArray{QJsonObject{{"message", 27}}}}}}});
        QVERIFY(phone);
        QVERIFY(plug("K2"));
        // Drops the messages of the two arrivals, so that only the reaction is left to count.
        m_messages.clear();
        QCOMPARE(adb({"kill-server"}).code, 0);
        QCOMPARE(adb({"-s", "K1", "shell", "id"}).code, 0);
        // The log lies next to the centre's device list, where a separate process can find it.
        QFile log(QFileInfo(DeviceCenter::adbDevicesFile()).path() + "/commands.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        // One line per call with the arguments joined by spaces, in the order of the calls.
        QCOMPARE(log.readAll(), QByteArray("kill-server\n-s K1 shell id\n"));
        m_center->rescanPhonesFolder();
        QTRY_COMPARE(m_messages, QList<int>{27});
        // Only the server command reaches the pool log; the shell call in between leaves no entry
        // there.
        QCOMPARE(poolLog(phone), QStringList{"killServer"});
        // Read once only.
        m_center->rescanPhonesFolder();
        // Gives a repeated reaction time to show up; a log line handled twice would make it two
        // messages.
        QTest::qWait(50);
        QCOMPARE(m_messages.size(), 1);
    }

    // A reaction given as a list of step lists: the n-th call runs the n-th
    // list, later calls the last.
    void reactionPerCall()
    {
        // Three lists for four calls: the calls give 30, 26 and 13, and the fourth repeats the
        // last list with 13.
        const QJsonArray lists{QJsonArray{QJsonObject{{"message", 30}}}, QJsonArray{QJsonObject{{"message", 26}}},
                               QJsonArray{QJsonObject{{"message", 13}, {"status", 3}}}};
        AdDevice *phone = plug("R1", QJsonObject{{"reactions", QJsonObject{{"prepareConnecting", lists}}}});
        QVERIFY(phone);
        QTest::qWait(20);
        m_messages.clear();
        for (int i = 0; i < 4; ++i) {
            m_pool->prepareConnecting(phone);
            // Lets the steps of one call finish before the next, which keeps the order of the
            // messages fixed.
            QTest::qWait(30);
        }
        QCOMPARE(m_messages, (QList<int>{30, 26, 13, 13}));
        QCOMPARE(poolLog(phone),
                 (QStringList{"prepareConnecting", "prepareConnecting", "prepareConnecting", "prepareConnecting"}));
    }

    // The pool's adb restart has every phone seen over adb report its state
    // again 300 ms later; a phone in download mode stays silent.
    void restartAdbReportsAgain()
    {
        AdDevice *authorising = plug("S15", QJsonObject{{"status", 2}, {"message", 15}});
        // With arrival off this phone sends no message when plugged in.
        AdDevice *download = plug("S33", QJsonObject{{"status", 1}, {"message", 33}, {"arrival", false}});
        QVERIFY(authorising && download);
        QTest::qWait(20);
        m_messages.clear();
        m_pool->restartADB();
        // Well inside the 300 ms delay, so a report at this point would have come too early.
        QTest::qWait(100);
        QVERIFY(m_messages.isEmpty());
        QTRY_COMPARE(m_messages, QList<int>{15});
        // Both phones log the restart although only one reports again: the silence of the second
        // is its reaction, not a missed call.
        QCOMPARE(poolLog(authorising), QStringList{"restartAdb"});
        QCOMPARE(poolLog(download), QStringList{"restartAdb"});
    }

    // Two phones answering to one serial: a real adb refuses the serial.
    void duplicateSerialRefused()
    {
        // If the program simply took the first match, "first" would appear in the output instead
        // of the error.
        QJsonObject shell{{"id", QJsonObject{{"output", "first\n"}}}};
        QVERIFY(plug("D1", QJsonObject{{"shell", shell}}));
        // The folder name differs, but the description carries the serial D1 again; the serial
        // comes from the description.
        QVERIFY(VirtualPhoneFixture::plug(m_phones->createPhone("D1-twin", VirtualPhoneFixture::description("D1"))));
        const Result r = adb({"-s", "D1", "shell", "id"});
        QCOMPARE(r.code, 1);
        QCOMPARE(r.output, QString("error: more than one device with serial 'D1'\n"));
    }

    // The phone's logs are appended to, never through a link to a file
    // outside the phone folder.
    void logsRefuseLinks()
    {
        QTemporaryDir outside;
        const QString target = outside.filePath("victim.txt");
        QVERIFY(TestFiles::write(target, "kept\n"));
        QJsonObject d = VirtualPhoneFixture::description("N1", 3, 32);
        const QString folder = m_phones->createPhone("N1", d);
        // The links are in place before the phone is plugged in, so the very first write to either
        // log already meets one.
        QVERIFY(QFile::link(target, folder + "/adb.log"));
        QVERIFY(QFile::link(target, folder + "/pool.log"));
        AdDevice *phone = VirtualPhoneFixture::plug(folder);
        QVERIFY(phone);
        // This call would write to pool.log and the adb call after it to adb.log, so both links
        // are put to the test.
        m_pool->rescanDevices();
        // The command still has to succeed: refusing to write the log must not make the call fail.
        QCOMPARE(adb({"-s", "N1", "shell", "kestro", "exec", "'/sbin/draw", "/sbin/logo/en.png", "0", "0'"}).code, 0);
        QTest::qWait(50);
        QCOMPARE(TestFiles::read(target), QByteArray("kept\n"));
    }

    void poolLogNamesEveryOperation()
    {
        // An empty list of steps: the operation does nothing more, yet it must be logged.
        AdDevice *phone = plug("L1", QJsonObject{{"reactions", QJsonObject{{"prepareConnecting", QJsonArray()}}}});
        QVERIFY(phone);
        m_pool->refreshAdbState(phone);
        // Takes the phone's id where the other calls take the device, and still has to reach the
        // same log.
        m_pool->refreshDriverOrAuthorization(phone->id());
        m_pool->requestPermission(phone, 2);
        m_pool->prepareConnecting(phone);
        m_pool->rescanDevices();
        // Entries follow the order of the calls, and requestPermission also records its argument,
        // the 2 passed above.
        QTRY_COMPARE(poolLog(phone),
                     (QStringList{"refreshAdbState", "refreshDriverOrAuthorization", "requestPermission 2",
                                  "prepareConnecting", "rescanDevices"}));
    }
};

APP_TEST_MAIN(TestAdbProgram)
#include "tst_adbprogram.moc"
