/*
 * Runs small system programs through AdbCommand to pin down its contract: arguments are passed
 * unchanged, the text given to start() becomes standard input, and waiting has a limit. The exit
 * code is -1 as long as no program has ended normally. Each test builds its own command, starts
 * it, waits with checkFinished() and then reads output and code.
 */
#include "common/TestEnvironment.h"
#include "druvel/AdbCommand.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QtTest>

class TestAdbCommand : public QObject
{
    Q_OBJECT
private slots:
    // Arguments reach the program as they are: nothing is run by a shell.
    void argumentsAreNeverInterpretedByAShell_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::newRow("command separator") << "shell; touch pwned";
        QTest::newRow("substitution") << "$(touch pwned)";
        QTest::newRow("backticks and pipe") << "`id` | cat > pwned";
        QTest::newRow("quotes") << "it's \"quoted\"";
    }
    void argumentsAreNeverInterpretedByAShell()
    {
        QFETCH(QString, argument);
        QTemporaryDir dir;
        // A shell acting on one of these arguments would create "pwned" in the current folder, so
        // that folder is made a fresh, empty one.
        QDir::setCurrent(dir.path());
        // With -n, echo adds no line break and the output can be compared with the argument
        // directly.
        AdbCommand cmd(nullptr, QStringLiteral("/bin/echo"), {QStringLiteral("-n"), argument});
        cmd.start(QString());
        QVERIFY(cmd.checkFinished(5000));
        QCOMPARE(cmd.getOutput(), argument);
        QCOMPARE(cmd.exitCode(), 0);
        QVERIFY(!QFile::exists(dir.filePath("pwned")));
    }

    void inputGoesToStandardInput()
    {
        AdbCommand cmd(nullptr, QStringLiteral("/bin/cat"), {});
        cmd.start(QStringLiteral("getprop ro.product.model\n"));
        // cat ends only at the end of its input, so finishing in time also shows that the input is
        // closed after the text.
        QVERIFY(cmd.checkFinished(5000));
        QCOMPARE(cmd.getOutput(), QStringLiteral("getprop ro.product.model\n"));
    }

    void waitIsBoundedAndARunningCommandIsKilled()
    {
        QElapsedTimer t;
        t.start();
        {
            // The inner scope destroys the command while sleep still has most of its 20 s to go;
            // the time check after it fails if the destructor waits for the program.
            AdbCommand cmd(nullptr, QStringLiteral("/bin/sleep"), {QStringLiteral("20")});
            cmd.start(QString());
            QVERIFY(!cmd.checkFinished(200));
            QCOMPARE(cmd.exitCode(), -1);
        }
        QVERIFY(t.elapsed() < 5000);
    }

    void missingProgramEndsAtOnce()
    {
        AdbCommand cmd(nullptr, QStringLiteral("/nonexistent/adb"), {QStringLiteral("devices")});
        cmd.start(QString());
        // A program that can't be started counts as finished, so callers don't sit out the whole
        // wait; the -1 tells it from a real exit.
        QVERIFY(cmd.checkFinished(1000));
        QVERIFY(cmd.getOutput().isEmpty());
        QCOMPARE(cmd.exitCode(), -1);
        // not started at all
        AdbCommand idle(nullptr, QStringLiteral("/bin/true"), {});
        QVERIFY(idle.checkFinished(10));
        QCOMPARE(idle.exitCode(), -1);
    }
};

APP_TEST_MAIN(TestAdbCommand)
#include "tst_adbcommand.moc"
