/*
 * Lets a child program crash in a prepared environment and judges the handler by what remains
 * after the process is gone. crashChild gives the signal that ended the child; events and eventIds
 * decode the statistics file, crashLines picks the handler's lines out of the log, and a local
 * server counts uploads. Each test makes its own ShellChildRun, whose product settings must be in
 * place before the child starts. The server is shared, so tests that count requests clear it
 * first.
 */
#include "common/ShellChildRun.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <csignal>

// The crash handler in a child process that crashes on purpose: the usage
// events, log lines and upload it leaves behind.
class TestCrashHandler : public QObject
{
    Q_OBJECT

    TestHttpServer m_server;

    // Runs the child to its crash; the signal it ended with.
    static int crashChild(ShellChildRun &run, const QString &mode, const QString &when)
    {
        QProcess child;
        child.setProcessEnvironment(run.environment());
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationDirPath() + "/crash_child", {mode, when});
        // False on a failed start as well as after 30 seconds. The results -1, and -2 for a normal
        // exit, match no signal number, so they fail the caller's comparison.
        if (!child.waitForFinished(30000))
            return -1;
        // On Unix, QProcess reports the signal number as the exit code of a crashed process.
        return child.exitStatus() == QProcess::CrashExit ? child.exitCode() : -2;
    }

    static QList<QJsonObject> events(const QStringList &lines)
    {
        QList<QJsonObject> out;
        for (const QString &l : lines)
            out << QJsonDocument::fromJson(l.toUtf8()).object();
        return out;
    }

    static QList<int> eventIds(const QList<QJsonObject> &list)
    {
        QList<int> ids;
        // A line that doesn't parse yields an empty object and so the id 0, the same as the start
        // event; anywhere after the first line it shows up as a stray 0.
        for (const QJsonObject &o : list)
            ids << o.value("e").toInt();
        return ids;
    }

    static QStringList crashLines(const ShellChildRun &run)
    {
        QStringList out;
        for (const QString &l : run.logLines()) {
            const int at = l.indexOf("[Crash] ");
            // 8 is the length of "[Crash] ", so "... [Crash] 2 working set 5" becomes "2 working
            // set 5".
            if (at >= 0)
                out << l.mid(at + 8);
        }
        return out;
    }

    void checkMemoryLines(const QStringList &lines)
    {
        for (const char *prefix : {"2 working set ", "2 pagefile ", "2 memory load ", "2 physical memory ",
                                   "2 page file ", "2 virtual memory "})
            QVERIFY2(!lines.filter(QRegularExpression("^" + QRegularExpression::escape(prefix) + "\\d")).isEmpty(),
                     prefix);
        const QString physical = lines.filter(QRegularExpression("^2 physical memory ")).value(0);
        // The prefix "2 physical memory " is 18 characters long. If no line matched, value(0) is
        // empty and splits into a single part, so the size check fails before at(1) is reached.
        const QStringList parts = physical.mid(18).split(" / ");
        QCOMPARE(parts.size(), 2);
        // The second figure must exceed half the first: "16000 / 9000" passes because 9000 > 8000.
        // Text that isn't a number converts to 0 and fails the next check.
        QVERIFY(parts.at(1).toULongLong() > parts.at(0).toULongLong() / 2);
        QVERIFY(parts.at(1).toULongLong() > 1000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_server.isListening());
        TestHttpServer::Response refused;
        // Refusing the upload keeps the data file in place, so faults can still compare it after
        // the request has arrived.
        refused.status = 500;
        m_server.route("/ceip", refused);
    }

    void faults_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("flags");
        // The cast makes codes above the int range negative: 0xC0000005 becomes -1073741819. The
        // event and the log line are both expected to carry that signed value.
        QTest::newRow("access violation") << "segv" << int(SIGSEGV) << int(0xC0000005) << 0;
        QTest::newRow("abort") << "abort" << int(SIGABRT) << int(0x40000015) << 1;
        QTest::newRow("divide by zero") << "fpe" << int(SIGFPE) << int(0xC0000094) << 0;
        // Same signal and code as the plain access violation: a crash outside the main thread must
        // leave the same record.
        QTest::newRow("worker thread") << "thread" << int(SIGSEGV) << int(0xC0000005) << 0;
    }
    void faults()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        QFETCH(int, code);
        QFETCH(int, flags);
        m_server.clearRequests();
        ShellChildRun run;
        run.useProduct({{"urlCEIPSubmit", m_server.url("/ceip")}});
        QCOMPARE(crashChild(run, mode, "started"), signal);

        // The events, as the statistics library wrote them.
        const QList<QJsonObject> list = events(run.ceipLines());
        const QList<int> ids = eventIds(list);
        QVERIFY2(ids.size() >= 5, qPrintable(run.ceipLines().join('\n')));
        QCOMPARE(ids.mid(0, 3), (QList<int>{0, 0x10, 0x12}));
        QCOMPARE(ids.last(), 0x11);
        for (int i = 3; i < ids.size() - 1; ++i)
            QCOMPARE(ids.at(i), 0x13);
        const QJsonObject fault = list.at(1).value("d").toObject();
        QCOMPARE(fault.keys(), (QStringList{"a", "c", "f"}));
        QCOMPARE(fault.value("c").toInt(), code);
        QCOMPARE(fault.value("f").toInt(), flags);
        // Read as a double because an address can exceed the int range, where toInt would fall
        // back to 0.
        QVERIFY(fault.value("a").toDouble() != 0);
        QCOMPARE(list.at(2).value("d").toObject(), (QJsonObject{{"s", true}}));
        QVERIFY(list.at(3).value("d").toObject().value("s").toString().contains("0x"));

        // Each trace line is also a log line; then the memory figures and the fault.
        const QStringList lines = crashLines(run);
        QVERIFY(lines.contains("2 " + list.at(3).value("d").toObject().value("s").toString()));
        checkMemoryLines(lines);
        QVERIFY2(!lines.filter(QRegularExpression(QString("^1 code %1 flag %2 addr 0x[0-9a-f]+$").arg(code).arg(flags)))
                      .isEmpty(),
                 qPrintable(lines.join('\n')));

        // The uploader was started with the data folder's files; the server
        // refused them, so they stay.
        QTRY_VERIFY_WITH_TIMEOUT(m_server.requests("/ceip").size() == 1, 20000);
        // 17 is 0x11, the closing event. Finding it in the body shows that the file was complete
        // before the uploader read it.
        QVERIFY(m_server.requests("/ceip").first().body.contains("\"e\":17,"));
        QCOMPARE(run.ceipLines().size(), list.size());
    }

    void missingStackTraceLibrary()
    {
        // An application folder without the stack-trace library.
        QTemporaryDir folder;
        // Only the statistics library and the resources are linked in, so events can still be
        // written while the stack-trace library can't be found.
        QVERIFY(QFile::link(ShellChildRun::appFolder() + "/CEIP", folder.filePath("CEIP")));
        QVERIFY(QFile::link(ShellChildRun::appFolder() + "/resources", folder.filePath("resources")));
        ShellChildRun run;
        run.useProduct({});
        run.set("APP_FOLDER", folder.path());
        QCOMPARE(crashChild(run, "segv", "started"), int(SIGSEGV));
        const QList<QJsonObject> list = events(run.ceipLines());
        // Without the library there are no 0x13 lines, but the closing event still follows, and
        // the memory figures are still logged.
        QCOMPARE(eventIds(list), (QList<int>{0, 0x10, 0x12, 0x11}));
        const QJsonObject loaded = list.at(2).value("d").toObject();
        // Comparing with QJsonValue(false) also rejects a missing "s", which toBool would turn
        // into false.
        QCOMPARE(loaded.value("s"), QJsonValue(false));
        QVERIFY(loaded.value("e").toString().contains("StackTrace"));
        checkMemoryLines(crashLines(run));
    }

    void heapFaultStillEndsTheProcess()
    {
        // The allocator aborts while it holds its lock, so the handler's
        // first allocation can never return; the watchdog ends the process
        // with the original signal all the same.
        ShellChildRun run;
        run.useProduct({});
        // A child that hung would come back as -1 after crashChild's 30 seconds, so the watchdog
        // has to act within that time.
        QCOMPARE(crashChild(run, "doublefree", "started"), int(SIGABRT));
    }

    void crashBeforeTheGuardUploadsNothing()
    {
        m_server.clearRequests();
        ShellChildRun run;
        run.useProduct({{"urlCEIPSubmit", m_server.url("/ceip")}});
        QCOMPARE(crashChild(run, "segv", "early"), int(SIGSEGV));
        // The handler still runs to its closing event in an early crash; only the upload is held
        // back.
        QCOMPARE(eventIds(events(run.ceipLines())).last(), 0x11);
        // An upload that doesn't happen gives nothing to poll for, so this allows time for one to
        // arrive before the count is checked.
        QTest::qWait(1500);
        QCOMPARE(m_server.requests("/ceip").size(), 0);
    }
};

APP_TEST_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
