#include "common/TestEnvironment.h"
#include "common/TestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#ifndef APP_SOURCE_DIR
#define APP_SOURCE_DIR "."
#endif

// The checks CI runs over the tree (scripts/check-resources.py and
// scripts/check-translations.py), each on a small source tree and
// application folder of its own: complete, it passes; with one file or text
// taken away, it fails and names what is missing.
class TestCheckScripts : public QObject
{
    Q_OBJECT

    struct Run
    {
        int code;
        QString output;
    };

    static Run runScript(const QString &script, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable("python3"),
                QStringList{QStringLiteral(APP_SOURCE_DIR "/scripts/") + script} + args);
        if (!p.waitForFinished(60000))
            return {-1, "timed out"};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    static void write(const QString &path, const QByteArray &text = QByteArray("x"))
    {
        QDir().mkpath(QFileInfo(path).path());
        TestFiles::write(path, text);
    }

    static QByteArray ts(const QByteArray &language, const QByteArray &hello, const QByteArray &world,
                         const QByteArray &helloType = QByteArray())
    {
        QByteArray t = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"" +
                       language + "\">\n<context>\n    <name>Hello</name>\n";
        if (!hello.isNull())
            t += "    <message>\n        <source>Hello</source>\n        <translation" +
                 (helloType.isEmpty() ? QByteArray() : " type=\"" + helloType + "\"") + ">" + hello +
                 "</translation>\n    </message>\n";
        t += "</context>\n<context>\n    <name>w</name>\n    <message>\n        <source>World</source>\n"
             "        <translation>" + world + "</translation>\n    </message>\n</context>\n</TS>\n";
        return t;
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QFAIL("python3 is needed for the checks");
    }

    void resources_data()
    {
        QTest::addColumn<QString>("removed"); // under the application's resources/; empty: none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reported"); // the name the check gives
        QTest::newRow("complete") << QString() << 0 << QString();
        QTest::newRow("sheet picture") << "images/pic.png" << 1 << "images/pic.png";
        QTest::newRow("its @2x twin") << "images/pic@2x.png" << 1 << "images/pic@2x.png";
        QTest::newRow("the only file of a pattern") << "images/step_1.gif" << 1 << "images/step_%1.gif";
        QTest::newRow("a prefix's only file") << "images/perm_0.png" << 1 << "images/perm";
        QTest::newRow("form pixmap") << "images/form.png" << 1 << "images/form.png";
        QTest::newRow("code lookup") << "data/list.xml" << 1 << "data/list.xml";
        QTest::newRow("code literal's twin") << "images/code@2x.png" << 1 << "images/code@2x.png";
    }
    void resources()
    {
        QFETCH(QString, removed);
        QFETCH(int, code);
        QFETCH(QString, reported);
        QTemporaryDir dir;
        const QString src = dir.filePath("src"), res = dir.filePath("app/resources");
        write(src + "/resources/skins/default/a.qss",
              "/* url($RES/images/commented.png) */\n"
              "QLabel#x { image: url($RES/images/pic.png); }\n"
              "FrmX { qproperty-anim: \"$RES/images/step_%1.gif\"; qproperty-folder: \"$RES/images\";\n"
              "       qproperty-prefix: \"$RES/images/perm\"; qproperty-colour: \"#ffffff\"; }\n");
        write(src + "/resources/forms/f.ui", "<ui><widget><property name=\"pixmap\"><pixmap>../images/form.png"
                                             "</pixmap></property></widget></ui>\n");
        write(src + "/app/a.cpp", "QString a() { return YvResourceMgr::resourcesPath() + QStringLiteral(\"/data/list.xml\"); }\n"
                                  "QString b() { return QStringLiteral(\"images/code.png\"); }\n"
                                  "QString c() { return YvResourceMgr::resourcesPath() + QStringLiteral(\"/folder\"); }\n");
        for (const char *f : {"images/pic.png", "images/pic@2x.png", "images/step_1.gif", "images/step_1@2x.gif",
                              "images/perm_0.png", "images/perm_0@2x.png", "images/form.png", "images/form@2x.png",
                              "data/list.xml", "images/code.png", "images/code@2x.png"})
            write(res + "/" + f);
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(res + "/" + removed));
        const Run run = runScript("check-resources.py", {"--root", src, "--app", dir.filePath("app")});
        QVERIFY2(run.code == code, qPrintable(run.output));
        if (!reported.isEmpty())
            QVERIFY2(run.output.contains("missing: " + reported + " (named by "), qPrintable(run.output));
        QVERIFY2(!run.output.contains("commented"), qPrintable(run.output));
    }

    void translations_data()
    {
        QTest::addColumn<QByteArray>("german");
        QTest::addColumn<QByteArray>("english");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("problem");
        QTest::newRow("complete") << ts("de", "Hallo", "Welt") << ts("en", "Hello", "World") << 0 << QString();
        QTest::newRow("German unfinished") << ts("de", "Hallo", "Welt", "unfinished") << ts("en", "Hello", "World") << 1
                                           << "x_de.ts: unfinished: Hello: 'Hello'";
        QTest::newRow("German empty") << ts("de", "", "Welt") << ts("en", "Hello", "World") << 1
                                      << "missing de: Hello: 'Hello'";
        QTest::newRow("German missing") << ts("de", QByteArray(), "Welt") << ts("en", "Hello", "World") << 1
                                        << "missing de: Hello: 'Hello'";
        QTest::newRow("English missing") << ts("de", "Hallo", "Welt") << ts("en", QByteArray(), "World") << 1
                                         << "missing en: Hello: 'Hello'";
    }
    void translations()
    {
        QFETCH(QByteArray, german);
        QFETCH(QByteArray, english);
        QFETCH(int, code);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        write(dir.filePath("app/Hello.cpp"), "#include <QCoreApplication>\n"
                                             "QString hello() { return QCoreApplication::translate(\"Hello\", \"Hello\"); }\n");
        write(dir.filePath("resources/forms/w.ui"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>w</class>"
              "<widget class=\"QLabel\" name=\"w\"><property name=\"text\"><string>World</string></property>"
              "</widget></ui>\n");
        write(dir.filePath("resources/translations/x_de.ts"), german);
        write(dir.filePath("resources/translations/x_en.ts"), english);
        const QByteArray before = TestFiles::read(dir.filePath("resources/translations/x_de.ts"));
        const Run run = runScript("check-translations.py", {"--root", dir.path()});
        QVERIFY2(run.code == code, qPrintable(run.output));
        if (!problem.isEmpty())
            QVERIFY2(run.output.contains(problem), qPrintable(run.output));
        // The shipped files are read, never rewritten.
        QCOMPARE(TestFiles::read(dir.filePath("resources/translations/x_de.ts")), before);
    }
};

APP_TEST_MAIN(TestCheckScripts)
#include "tst_checkscripts.moc"
