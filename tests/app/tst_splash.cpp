/*
 * Looks at the splash program from two sides. The list from buildSplashArguments is examined as
 * raw switch and value pairs and then given to SplashArguments::parse, which must return the
 * language, texts, colours and font that went in; hand-written lists show how parse treats odd
 * input. The built splashScreen is also run as a child process, which must stay up by itself and
 * end with its parent. The cases share no state.
 */
#include "app/MainEntry.h"
#include "common/ShellChildRun.h"
#include "common/TestEnvironment.h"
#include "programs/splash/SplashArguments.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvSplashScreen.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

// The splash program's command line, as the application builds it and as
// the splash program reads it.
class TestSplash : public QObject
{
    Q_OBJECT
    // True while the process runs (a zombie waiting to be reaped has ended).
    static bool isRunning(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        // The process name stands in parentheses and may itself hold spaces or a ')', so the last
        // ')' is the one to count from. In "4711 (splashScreen) S 1" it is at index 18 and the
        // state letter follows at 20.
        const QByteArray line = stat.readAll();
        const int close = line.lastIndexOf(')');
        return close > 0 && line.mid(close + 2, 1) != "Z" && line.mid(close + 2, 1) != "X";
    }

private slots:
    // A parent killed without a chance to end the splash (SIGKILL, a crash)
    // takes the splash with it.
    void splashEndsWithItsParent()
    {
        QProcess parent;
        const QString splash = ShellChildRun::appFolder() + QStringLiteral("/splashScreen");
        QVERIFY(QFile::exists(splash));
        // With -c the shell takes the next argument as $0, which brings the path in without
        // pasting it into the script. The splash runs in the background, $! is its process id, and
        // wait keeps the shell alive as its parent.
        parent.start(QStringLiteral("/bin/sh"),
                     {QStringLiteral("-c"), QStringLiteral("\"$0\" -l ZW4= & echo $!; wait"), splash});
        QVERIFY(parent.waitForStarted(5000));
        QVERIFY(parent.waitForReadyRead(5000));
        const qint64 pid = parent.readLine().trimmed().toLongLong();
        QVERIFY(pid > 0);
        // A splash that fails at start gets time to end here, so the next check shows it was alive
        // before its parent was killed.
        QTest::qWait(500);
        QVERIFY(isRunning(pid));
        parent.kill();
        QVERIFY(parent.waitForFinished(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!isRunning(pid), 10000);
    }

    void commandLine_data()
    {
        // passFont decides whether -f is sent, not the font text: an empty family with passFont
        // true still gives the switch.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("font");
        QTest::addColumn<bool>("passFont");
        QTest::addColumn<bool>("expectFont");
        QTest::newRow("font passed") << "en"
                                     << "DejaVu Sans" << true << true;
        QTest::newRow("no family configured: empty -f") << "de"
                                                        << "" << true << true;
        QTest::newRow("family not installed: no -f") << "fr"
                                                     << "Missing" << false << false;
        QTest::newRow("non-ASCII values") << "zh_CN" << QString::fromUtf8("文泉驿") << true << true;
    }
    void commandLine()
    {
        QFETCH(QString, language);
        QFETCH(QString, font);
        QFETCH(bool, passFont);
        QFETCH(bool, expectFont);
        YvSplashScreen colors;
        colors.setMessageColor("#010203");
        colors.setVersionColor("#0a0b0c");
        colors.setCopyRightColor("#999999");
        const QStringList args = buildSplashArguments(language, font, passFont, colors);

        // Switches stand at even indexes and their values at odd ones: 14 entries for the seven
        // fixed switches, 16 with -f.
        QStringList switches;
        for (int i = 0; i < args.size(); i += 2)
            switches << args.at(i);
        QStringList expected{"-l", "-m1", "-c", "-v", "-m2", "-m3", "-m4"};
        if (expectFont)
            expected << "-f";
        QCOMPARE(switches, expected);
        // Values are standard Base64 of the UTF-8 text, padded with "=".
        for (int i = 1; i < args.size(); i += 2) {
            // Without the abort flag, characters outside the alphabet would be skipped and a bad
            // value could still decode.
            const auto decoded
                = QByteArray::fromBase64Encoding(args.at(i).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            QVERIFY(decoded);
            // Encoding again catches what decoding tolerates, such as missing padding. An empty
            // font passes, as its value has length 0.
            QCOMPARE(args.at(i), QString::fromLatin1(decoded.decoded.toBase64()));
            QCOMPARE(args.at(i).size() % 4, 0);
        }

        SplashArguments parsed;
        QVERIFY(parsed.parse(args));
        QCOMPARE(parsed.language, language);
        QCOMPARE(parsed.messages.at(0), QString("<font color = #010203>Loading language...</font>"));
        QCOMPARE(parsed.messages.at(1), QString("<font color = #010203>Framework initializing...</font>"));
        QCOMPARE(parsed.messages.at(2), QString("<font color = #010203>Loading skin...</font>"));
        QCOMPARE(parsed.messages.at(3), QString("<font color = #010203>Preparing main window...</font>"));
        QCOMPARE(parsed.version, "<b><font color = #0a0b0c>Version: " + YvProductInfo::productVersion() + "</font>");
        QVERIFY(parsed.copyright.startsWith("<font color = #999999>"));
        QVERIFY(parsed.copyright.contains("All rights reserved."));
        // An absent -f and an empty one both leave fontFamily empty; hasFontFamily tells them
        // apart.
        QCOMPARE(parsed.hasFontFamily, expectFont);
        QCOMPARE(parsed.fontFamily, expectFont ? font : QString());
    }

    void parserRules_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("hasFont");
        QTest::addColumn<QString>("font");
        const QString en = QString::fromLatin1(QByteArray("en").toBase64());
        const QString arial = QString::fromLatin1(QByteArray("Arial").toBase64());
        QTest::newRow("plain") << QStringList{"-l", en, "-f", arial} << true << "en" << true << "Arial";
        QTest::newRow("no -f") << QStringList{"-l", en} << true << "en" << false << "";
        QTest::newRow("empty -f") << QStringList{"-f", ""} << true << "" << true << "";
        // parse returns false here, yet the language read before stays, and the switch alone is
        // enough to set hasFontFamily.
        QTest::newRow("-f without value") << QStringList{"-l", en, "-f"} << false << "en" << true << "";
        QTest::newRow("unknown switch skipped with its value")
            << QStringList{"-x", arial, "-l", en} << true << "en" << false << "";
        // A bad value costs only its own field: parse still returns true and goes on to read -f.
        QTest::newRow("not Base64 counts as empty")
            << QStringList{"-l", "??*", "-f", arial} << true << "" << true << "Arial";
    }
    void parserRules()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, complete);
        QFETCH(QString, language);
        QFETCH(bool, hasFont);
        QFETCH(QString, font);
        SplashArguments parsed;
        QCOMPARE(parsed.parse(args), complete);
        QCOMPARE(parsed.language, language);
        QCOMPARE(parsed.hasFontFamily, hasFont);
        QCOMPARE(parsed.fontFamily, font);
    }

    void programStaysUntilKilled()
    {
        ShellChildRun run;
        YvSplashScreen colors;
        QProcess splash;
        splash.setProcessEnvironment(run.environment());
        splash.start(ShellChildRun::appFolder() + "/splashScreen", buildSplashArguments("en", "", true, colors));
        QVERIFY(splash.waitForStarted(10000));
        QVERIFY(!splash.waitForFinished(1500));
        QCOMPARE(splash.state(), QProcess::Running);
        splash.kill();
        QVERIFY(splash.waitForFinished(10000));
        // QProcess reports death by a signal as CrashExit, so this shows that kill ended the
        // program and not an exit of its own.
        QCOMPARE(splash.exitStatus(), QProcess::CrashExit);
    }
};

APP_TEST_MAIN(TestSplash)
#include "tst_splash.moc"
