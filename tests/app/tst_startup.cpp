/*
 * Starts the phone-recover program as a child process and judges it from outside, by its exit
 * code, log lines, statistics files and the requests it sends. Each case has its own
 * ShellChildRun, whose environment and files are shared by the instances started from it, so they
 * meet the same instance guard and write to the same log. Environment switches make the host leave
 * at a chosen point of its start; otherwise a signal ends it.
 */
#include "common/ShellChildRun.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QProcess>
#include <QtTest>
#include <csignal>

// The start-up and shut-down of the real host, run as child processes.
class TestStartup : public QObject
{
    Q_OBJECT

    static QString host() { return ShellChildRun::appFolder() + "/phone-recover"; }

    static void start(QProcess &p, ShellChildRun &run)
    {
        // Forwarded channels send the host's output to the test's own, so nothing can be read from
        // p afterwards. A failed check in here leaves only this helper, and the calling case goes
        // on.
        p.setProcessEnvironment(run.environment());
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(host(), QStringList());
        QVERIFY(p.waitForStarted(10000));
    }

    // Runs the host to its end; its exit code.
    static int runToEnd(ShellChildRun &run, int timeoutMs = 30000)
    {
        QProcess p;
        p.setProcessEnvironment(run.environment());
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(host(), QStringList());
        // A host that hangs or can't be started gives -1000 and one that crashes gives -2000. Both
        // lie outside the exit codes 0 to 255, so a failed comparison with 0 tells which of these
        // happened.
        if (!p.waitForFinished(timeoutMs)) {
            p.kill();
            p.waitForFinished();
            return -1000;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2000;
    }

    // The search includes the line at from. Callers pass the previous hit to prove an order: with
    // a hit at 4, the next text is looked for from 4 on, and the caller's ">" then demands a later
    // line.
    static int indexOf(const QStringList &lines, const QString &text, int from = 0)
    {
        for (int i = from; i < lines.size(); ++i)
            if (lines.at(i).contains(text))
                return i;
        return -1;
    }

    static const QString startedLine()
    {
        return "[Selvarin] 1 ***************Application started version 1.0.0**************";
    }
    static const QString endLine() { return "[Selvarin] 1 ***************Application end**************"; }

private slots:
    void popUrlStartEndsAtOnce()
    {
        ShellChildRun run;
        run.useProduct({{"splashTime", "1"}});
        run.set("APP_FW_POP_URL", "1");
        QCOMPARE(runToEnd(run), 0);
        // Nothing after the framework ran: no log, no statistics.
        QVERIFY(!QFile::exists(run.logFile()));
        QVERIFY(run.ceipLines().isEmpty());
        // QDir::System makes the listing include sockets and pipes, which QDir::Files alone would
        // leave out.
        QVERIFY(QDir(run.root() + "/runtime").entryList(QDir::Files | QDir::System | QDir::NoDotAndDotDot).isEmpty());
    }

    void secondInstanceEndsAtOnceAndRaisesTheFirst()
    {
        ShellChildRun run;
        run.useProduct({{"splashTime", "1"}});
        QProcess first;
        start(first, run);
        // The second start must wait for this line, or it could meet a first instance that is
        // still starting up.
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(run.logLines(), "framework service started") >= 0, 20000);

        QElapsedTimer t;
        t.start();
        QCOMPARE(runToEnd(run, 15000), 0);
        QVERIFY2(t.elapsed() < 10000, "the second instance must not wait");
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(run.logLines(), "another instance was started") >= 0, 10000);
        QCOMPARE(first.state(), QProcess::Running);

        // A termination request shuts the first one down in order.
        ::kill(pid_t(first.processId()), SIGTERM);
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(first.exitStatus(), QProcess::NormalExit);
        QCOMPARE(first.exitCode(), 0);
        const QStringList lines = run.logLines();
        const int started = indexOf(lines, startedLine());
        const int quit = indexOf(lines, "[Selvarin] 1 app eventloop quite", started);
        const int end = indexOf(lines, endLine(), quit);
        QVERIFY2(started >= 0 && quit > started && end > quit, qPrintable(lines.join('\n')));
        // Both instances write to one log, so a second instance that got too far would make this
        // 2.
        QCOMPARE(lines.filter("Application started").size(), 1);
    }

    // A running instance that hangs (stopped here) does not answer: a new
    // start says so in a message box instead of leaving without a word.
    void unansweredInstanceIsReported()
    {
        ShellChildRun run;
        run.useProduct({{"splashTime", "1"}});
        QProcess first;
        start(first, run);
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(run.logLines(), "framework service started") >= 0, 20000);
        ::kill(pid_t(first.processId()), SIGSTOP);

        QProcess second;
        // A copy, so that logging to stderr is switched on for the second instance alone. It is
        // started without forwarded channels, because its stderr is read below.
        QProcessEnvironment env = run.environment();
        env.insert("APP_LOG_STDERR", "1");
        second.setProcessEnvironment(env);
        second.start(host(), QStringList());
        QVERIFY(second.waitForStarted(10000));
        QByteArray errors;
        // Each read returns only the new bytes. They are collected in errors, since the message
        // may arrive in pieces.
        QTRY_VERIFY_WITH_TIMEOUT(
            (errors += second.readAllStandardError()).contains("[MAIN] 1 the running instance does not answer"), 30000);
        // The box waits for the user; a termination request closes it.
        QTest::qWait(300);
        QCOMPARE(second.state(), QProcess::Running);
        ::kill(pid_t(second.processId()), SIGTERM);
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitCode(), 0);

        ::kill(pid_t(first.processId()), SIGCONT);
        ::kill(pid_t(first.processId()), SIGTERM);
        // A stopped process acts on SIGTERM only once it is continued, hence SIGCONT as well
        // before this wait.
        QVERIFY(first.waitForFinished(20000));
        QCOMPARE(run.logLines().filter("Application started").size(), 1);
    }

    void guardOfAKilledInstanceIsTakenOver()
    {
        ShellChildRun run;
        run.useProduct({{"splashTime", "1"}});
        QProcess first;
        start(first, run);
        QTRY_VERIFY_WITH_TIMEOUT(indexOf(run.logLines(), "framework service started") >= 0, 20000);
        first.kill();
        QVERIFY(first.waitForFinished(10000));
        // The lock file is left behind, but its process is gone.
        run.set("APP_FW_SHOULD_QUIT", "1");
        QCOMPARE(runToEnd(run), 0);
        QCOMPARE(run.logLines().filter("Application started").size(), 2);
        // The killed instance could not write this line, so it comes from the second run.
        QVERIFY(indexOf(run.logLines(), endLine()) >= 0);
    }

    void refusedUpdateEndsAndReleasesTheGuard()
    {
        ShellChildRun run;
        run.useProduct({{"splashTime", "1"}});
        run.set("APP_FW_REFUSE_UPDATE", "1");
        QCOMPARE(runToEnd(run), 0);
        // The statistics were opened (start event written) but the log was
        // never started.
        QVERIFY(indexOf(run.logLines(), "Application started") < 0);
        const QStringList events = run.ceipLines();
        QCOMPARE(events.size(), 1);
        QVERIFY(events.first().contains("\"e\":0,"));

        // The guard was given back: the next start runs.
        run.environment().remove("APP_FW_REFUSE_UPDATE");
        // Without the removal above, the environment kept in run would refuse this start too. The
        // started line then proves the guard was free, as a start that finds it held ends before
        // logging one.
        run.set("APP_FW_SHOULD_QUIT", "1");
        QCOMPARE(runToEnd(run), 0);
        QVERIFY(indexOf(run.logLines(), startedLine()) >= 0);
    }

    void quitBeforeLoopRunsTheFullShutDown()
    {
        TestHttpServer server;
        QVERIFY(server.isListening());
        // The route has to exist before the host runs, as the upload begins during its shut-down.
        server.route("/ceip", TestHttpServer::Response());
        ShellChildRun run;
        run.useProduct(
            {{"splashTime", "1"}, {"fontFamily", "No Such Font Family"}, {"urlCEIPSubmit", server.url("/ceip")}});
        run.set("APP_FW_SHOULD_QUIT", "1");
        QCOMPARE(runToEnd(run), 0);
        const QStringList lines = run.logLines();
        const int started = indexOf(lines, startedLine());
        // The configured family is one that is not installed, which makes the host fall back to
        // the system font and log it.
        const int font = indexOf(lines, "[MAIN] 1 config font not exit, use sys font!!!", started);
        const int service = indexOf(lines, "[Framework] 1 framework service started", font);
        const int skipped = indexOf(lines, "[Selvarin] 1 app should quit before exec", service);
        const int quit = indexOf(lines, "[Selvarin] 1 app eventloop quite", skipped);
        const int end = indexOf(lines, endLine(), quit);
        QVERIFY2(started >= 0 && font > started && service > font && skipped > service && quit > skipped && end > quit,
                 qPrintable(lines.join('\n')));

        // The uploader started at shut-down sends the statistics and the
        // accepted file is removed.
        QTRY_VERIFY_WITH_TIMEOUT(server.requests("/ceip").size() == 1, 20000);
        const TestHttpServer::Request request = server.requests("/ceip").first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.path, QByteArray("/ceip?p=trivane-reclaim-desk"));
        QVERIFY(request.body.startsWith("{\"d\":{\"o\":{"));
        QVERIFY(request.body.contains("\"p\":\"trivane-reclaim-desk\""));
        // The file goes only after the server's reply, so seeing the request is not enough and
        // this needs a wait of its own.
        QTRY_VERIFY_WITH_TIMEOUT(run.ceipLines().isEmpty(), 10000);
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it for the
// slots to be found.
APP_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
