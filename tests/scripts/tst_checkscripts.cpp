/*
 * Runs the project's Python and bash scripts as child processes and judges them by exit code,
 * output and what they leave on disk. The resource and translation checks get a temporary tree per
 * row, built complete and then spoiled in one place. The phone and parameter scripts share the
 * settings file with this process, so a value set here has to be synced before a script starts,
 * and the settings are cleared when a case ends. The download cases start a wrapper script around
 * a small shell program and follow it until it ends.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"
#include "net/DownloadToFile.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvSettings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QtTest>

#include <curl/curl.h>
#include <signal.h>

#ifndef APP_SOURCE_DIR
// Used when the build gives no source folder; the scripts are then looked for relative to the
// working directory.
#define APP_SOURCE_DIR "."
#endif

// The checks CI runs over the tree (scripts/check-resources.py and
// scripts/check-translations.py), each on a small source tree and
// application folder of its own: complete, it passes; with one file or text
// taken away, it fails and names what is missing. Then the scripts of a
// user's session: the phone and parameter commands against the settings and
// device centre of this process, and the download server of the start
// command fetched through libcurl.
class TestCheckScripts : public QObject
{
    Q_OBJECT

    struct Run
    {
        // The exit code of the script, or -1 when it crashed, did not start or ran out of time, so
        // -1 matches no expected code.
        int code;
        QString output;
    };

    // Puts the script's full path in front of the arguments and hands both to python3, waiting up
    // to 60 seconds.
    static Run runScript(const QString &script, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStandardPaths::findExecutable("python3"),
                QStringList{QStringLiteral(APP_SOURCE_DIR "/scripts/") + script} + args);
        // The wait also fails when the program could not be started, so "timed out" covers both. A
        // script still running is killed when p goes out of scope.
        if (!p.waitForFinished(60000))
            return {-1, "timed out"};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    // The same contract as runScript(), with bash as the interpreter.
    static Run runShell(const QString &script, const QStringList &args)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), QStringList{QStringLiteral(APP_SOURCE_DIR "/scripts/") + script} + args);
        if (!p.waitForFinished(60000))
            return {-1, "timed out"};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
    }

    // Whether something accepts connections on 127.0.0.1:port.
    static bool listening(quint16 port)
    {
        // Gives up after two seconds; when nobody listens on the port, the refusal normally comes
        // back much sooner.
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(2000);
    }

    // Makes the missing parent folders first. The default text serves files of which just the name
    // matters, as in resources().
    static void write(const QString &path, const QByteArray &text = QByteArray("x"))
    {
        QDir().mkpath(QFileInfo(path).path());
        TestFiles::write(path, text);
    }

    // Builds a translation file with the source text Hello in context Hello and World in context
    // w, the two texts translations() puts into its small source tree.
    static QByteArray ts(const QByteArray &language, const QByteArray &hello, const QByteArray &world,
                         const QByteArray &helloType = QByteArray())
    {
        QByteArray t = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\""
            + language + "\">\n<context>\n    <name>Hello</name>\n";
        // Null and empty differ here: ts("de", QByteArray(), "Welt") leaves the message out, while
        // ts("de", "", "Welt") keeps it with an empty translation.
        if (!hello.isNull())
            t += "    <message>\n        <source>Hello</source>\n        <translation"
                + (helloType.isEmpty() ? QByteArray() : " type=\"" + helloType + "\"") + ">" + hello
                + "</translation>\n    </message>\n";
        // World gets no type attribute, so a row can only spoil the Hello message.
        t += "</context>\n<context>\n    <name>w</name>\n    <message>\n        <source>World</source>\n"
             "        <translation>"
            + world + "</translation>\n    </message>\n</context>\n</TS>\n";
        return t;
    }

private slots:
    // A failure here makes Qt Test skip the test functions. libcurl is set up once, before
    // downloadServer() needs it.
    void initTestCase()
    {
        if (QStandardPaths::findExecutable("python3").isEmpty())
            QFAIL("python3 is needed for the checks");
        QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK);
    }

    // The parameter command and the phone command read and write the
    // settings file the program itself uses, in its own encoding.
    void appParams_data()
    {
        QTest::addColumn<QString>("folder"); // empty: the default
        QTest::addColumn<bool>("byScript");  // set by app-param.sh, else by the program
        QTest::newRow("default folder") << QString() << false;
        QTest::newRow("plain, set by the program") << "/tmp/phones" << false;
        // Quotes, commas, semicolons and equals signs have a meaning in settings files, so they
        // show whether both sides escape alike. The literal is split because a1 directly after
        // \xa4 would be read as part of the hex escape.
        QTest::newRow("blanks, quotes, commas and umlauts, by the program")
            << QString::fromUtf8("/tmp/my \"phones\", \xc3\xa4"
                                 "a1;=x")
            << false;
        QTest::newRow("the same, by the command") << QString::fromUtf8("/tmp/my \"phones\", \xc3\xa4"
                                                                       "a1;=x")
                                                  << true;
        QTest::newRow("plain, by the command") << "/tmp/phones" << true;
    }
    // Stores a folder from one side, reads it back from both, then changes a second key by script
    // and looks at the folder again.
    void appParams()
    {
        QFETCH(QString, folder);
        QFETCH(bool, byScript);
        // An empty key removes every setting, so the row starts without values left by another
        // one.
        QSettings().remove(QString());
        if (!folder.isEmpty()) {
            if (byScript) {
                const Run set = runShell("app-param.sh", {"set", "Device/phonesFolder", folder});
                QVERIFY2(set.code == 0, qPrintable(set.output));
            } else {
                // The value is synced to disk at once, because phone.sh runs in another process
                // and can see just what is in the file.
                YvSettings::setApplicationParam(QStringLiteral("Device/phonesFolder"), folder);
                QSettings().sync();
            }
        }
        QCOMPARE(DeviceCenter::phonesFolder(), folder.isEmpty() ? DeviceCenter::phonesFolder() : folder);
        // The command prints the folder with a line end, which trimmed() takes off before the two
        // answers are compared.
        const Run shown = runShell("phone.sh", {"folder"});
        QVERIFY2(shown.code == 0, qPrintable(shown.output));
        QCOMPARE(shown.output.trimmed(), DeviceCenter::phonesFolder());

        // Writing a second key must leave the first intact: the program has to see the phone
        // switched off and still read the same folder, with its quotes and umlauts.
        const Run off = runShell("app-param.sh", {"set", "Device/demoPhone", "false"});
        QVERIFY2(off.code == 0, qPrintable(off.output));
        QVERIFY(!DeviceCenter::demoPhoneEnabled());
        QCOMPARE(DeviceCenter::phonesFolder(), folder.isEmpty() ? DeviceCenter::phonesFolder() : folder);
        QSettings().remove(QString());
    }

    // A phone of each kind plugged by the command is seen by the device
    // centre with its kind's state, and is gone once pulled.
    void plugAndPull_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("status");
        QTest::newRow("ready") << "ready"
                               << "SM-N9005" << 3;
        QTest::newRow("broken (download mode)") << "broken"
                                                << "SM-G900F" << 9;
        // Status alone does not tell the kinds apart: this one shares 2 with unauthorised, and
        // ready shares 3 with refuses-permissions.
        QTest::newRow("no-debugging") << "no-debugging"
                                      << "SM-N9005" << 2;
        QTest::newRow("unauthorised") << "unauthorised"
                                      << "SM-N9005" << 2;
        QTest::newRow("needs-driver") << "needs-driver"
                                      << "SM-N9005" << 1;
        QTest::newRow("refuses-permissions") << "refuses-permissions"
                                             << "SM-N9005" << 3;
    }
    // Plugs two phones of one kind, marks the first as rooted, pulls both and checks the folder
    // and the device centre on the way.
    void plugAndPull()
    {
        QFETCH(QString, kind);
        QFETCH(QString, model);
        QFETCH(int, status);
        VirtualPhoneFixture phones;
        // Writes out settings still held in this process, since phone.sh reads the file and not
        // our memory.
        QSettings().sync();
        DeviceCenter *centre = DeviceCenter::getInstance();
        // The serial follows from the kind: "no-debugging" gives NODEBUGGING, and the second phone
        // has NODEBUGGING2.
        const QString serial = kind.toUpper().remove('-');
        // No name is passed, so the second round has to find a free one: plugging "ready" twice
        // gives the folders ready and ready-2.
        for (int n = 1; n <= 2; ++n) {
            const Run plugged = runShell("phone.sh", {"plug", kind});
            QVERIFY2(plugged.code == 0, qPrintable(plugged.output));
            const QString name = n == 1 ? kind : kind + "-2";
            QVERIFY2(QFileInfo(phones.phonesFolder() + "/" + name + "/device.json").isFile(),
                     qPrintable(plugged.output));
            // The script has only changed files, so the centre is made to look again before it is
            // asked for the serial.
            VirtualPhoneFixture::rescan();
            AdDevice *device = centre->deviceBySerial(n == 1 ? serial : serial + "2");
            QVERIFY(device);
            QCOMPARE(device->model(), model);
            // The model must be right at once, while the status may need a moment to settle and is
            // polled.
            QTRY_COMPARE(device->status(), status);
        }
        // Rooted as by the user's root tools: the description says so, the
        // rest of it unchanged.
        const QString description = phones.phonesFolder() + "/" + kind + "/device.json";
        // Read before the root command runs, as the state to compare with afterwards.
        const QJsonObject before = QJsonDocument::fromJson(TestFiles::read(description)).object();
        const Run rooted = runShell("phone.sh", {"root", kind});
        QVERIFY2(rooted.code == 0, qPrintable(rooted.output));
        QJsonObject after = QJsonDocument::fromJson(TestFiles::read(description)).object();
        QVERIFY(after.value("root").toObject().value("rooted").toBool());
        // The root entry is taken out of both objects, so it does not matter whether it existed
        // before; every other value must be equal.
        after.remove("root");
        QJsonObject expected = before;
        expected.remove("root");
        QCOMPARE(after, expected);
        // Hidden entries are listed too, so a temporary file left behind by rewriting the
        // description would show up here.
        QCOMPARE(QDir(phones.phonesFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList({kind, kind + "-2"}));

        for (const QString &name : {kind, kind + "-2"}) {
            const Run pulled = runShell("phone.sh", {"pull", name});
            QVERIFY2(pulled.code == 0, qPrintable(pulled.output));
        }
        QVERIFY(
            QDir(phones.phonesFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
        // Until this rescan the centre may still know the pulled phones.
        VirtualPhoneFixture::rescan();
        QVERIFY(!centre->deviceBySerial(serial));
        QVERIFY(!centre->deviceBySerial(serial + "2"));
        // The pointer in centre is not used after this. The release comes while the fixture is
        // still alive, since that is destroyed at the end of the function.
        DeviceCenter::releaseInstance();
        QSettings().remove(QString());
    }

    // Names that would leave the phones folder, unknown kinds and phones
    // that are not there are refused, and nothing is written or removed.
    void phoneRefusals_data()
    {
        // The arguments are passed to phone.sh unchanged; the second column is a part of the
        // message it must print.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reported");
        QTest::newRow("parent") << QStringList{"plug", "ready", ".."} << "a phone name is";
        QTest::newRow("path out") << QStringList{"plug", "ready", "../out"} << "a phone name is";
        QTest::newRow("absolute") << QStringList{"plug", "ready", "/tmp/out"} << "a phone name is";
        QTest::newRow("hidden") << QStringList{"plug", "ready", ".hidden"} << "a phone name is";
        QTest::newRow("unknown kind") << QStringList{"plug", "flying"} << "unknown kind";
        // phoneRefusals() puts a phone named kept into the folder beforehand, so the name is valid
        // but taken.
        QTest::newRow("plugged already") << QStringList{"plug", "ready", "kept"} << "plugged in already";
        QTest::newRow("pull out of the folder") << QStringList{"pull", "../spare"} << "a phone name is";
        // The folder plain has no device.json, so it is no phone; the message names kept as what
        // is plugged in.
        QTest::newRow("pull a folder that is no phone") << QStringList{"pull", "plain"} << "plugged: kept";
        // The link leads to the real phone kept, yet it must be treated as no phone, so that
        // pulling it touches neither the link nor its target.
        QTest::newRow("pull a link") << QStringList{"pull", "link"} << "no phone 'link'";
        QTest::newRow("root out of the folder") << QStringList{"root", "../spare"} << "a phone name is";
    }
    // Sets up a phone, a plain folder, a link and a spare phone, runs one refused command and
    // compares the tree before and after.
    void phoneRefusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reported);
        VirtualPhoneFixture phones;
        QSettings().sync();
        const QString kept = phones.copyDemoPhone("kept", true);
        QVERIFY(QDir().mkpath(phones.phonesFolder() + "/plain"));
        QVERIFY(QFile::link(kept, phones.phonesFolder() + "/link"));
        const QString spare = phones.spareFolder();
        QVERIFY(QDir().mkpath(spare + "/x"));
        // With a description and a subfolder the spare folder looks like a phone, so a command
        // that got past the name check would have something to change.
        TestFiles::write(spare + "/device.json", "{\"serial\": \"S\"}");
        // Starts one level above the phones folder, so that files written beside it are noticed as
        // well. The list is sorted because the iterator promises no order.
        const auto tree = [&] {
            QStringList all;
            QDirIterator it(QFileInfo(phones.phonesFolder()).path(),
                            QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
            while (it.hasNext())
                all << it.next();
            all.sort();
            return all;
        };
        const QStringList before = tree();
        const Run run = runShell("phone.sh", args);
        // The code must be exactly 1, so a crash or a timeout does not pass as a refusal.
        QVERIFY2(run.code == 1, qPrintable(run.output));
        QVERIFY2(run.output.contains(reported), qPrintable(run.output));
        QCOMPARE(tree(), before);
        // This target of the "absolute" row lies outside the tree compared above and needs a look
        // of its own.
        QVERIFY(!QFileInfo::exists("/tmp/out"));
        QSettings().remove(QString());
    }

    // The start command's server: the handed product file points both
    // addresses at the served folder on 127.0.0.1, the files come through
    // libcurl, and the server is gone when the program ends, however it
    // ends; a product file of the user's own is handed as it is.
    void downloadServer_data()
    {
        QTest::addColumn<QString>("end"); // "exit", "interrupt" (Ctrl+C), "terminate"
        QTest::addColumn<int>("code");
        // The 3 is the program's own exit code handed through. The other two follow the shell's
        // rule of 128 plus the signal number: 128 + 2 for SIGINT and 128 + 15 for SIGTERM.
        QTest::newRow("program ends") << "exit" << 3;
        QTest::newRow("Ctrl+C") << "interrupt" << 130;
        QTest::newRow("terminated") << "terminate" << 143;
    }
    // Starts the script, waits for the product file it hands over, downloads from the addresses in
    // it, ends the program and checks that the port is closed.
    void downloadServer()
    {
        QFETCH(QString, end);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString served = dir.filePath("served"), product = dir.filePath("product.json");
        write(served + "/flash/flash.xml", "<flash/>\n");
        write(served + "/drivers/sa0107.zip", QByteArray(70000, 'z'));
        // The two addresses are empty for the script to fill in, while productID and
        // flashToolSha256 have to come through unchanged.
        write(product,
              QJsonDocument(QJsonObject{{"productID", "p"},
                                        {"extendParams",
                                         QJsonObject{{"*",
                                                      QJsonObject{{"urlFlashPackage", ""},
                                                                  {"urlDriverDownload", ""},
                                                                  {"flashToolSha256", "abc"}}}}}})
                  .toJson());
        // The "program": copies what it was handed, then waits to be told
        // to end (exit code 3) or is ended by a signal.
        const QString program = "cp \"$APP_PRODUCT_FILE\" \"$1/h.tmp\" && mv \"$1/h.tmp\" \"$1/handed.json\"; "
                                "while [ ! -e \"$1/done\" ]; do sleep 0.05; done; exit 3";
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With this variable set the script would hand on that file and start no server, as
        // userProductFile() shows.
        env.remove("APP_PRODUCT_FILE");
        p.setProcessEnvironment(env);
        // In a process group of its own, as a terminal would start it.
        p.start("setsid",
                {"bash", APP_SOURCE_DIR "/scripts/with-download-server.sh", served, product, "sh", "-c", program, "sh",
                 dir.path()});
        QVERIFY(p.waitForStarted());
        // The program moves its copy into place under the final name, so the file is whole as soon
        // as it is seen. The wait also stops when the process has ended, and the next line then
        // reports that instead of a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(dir.filePath("handed.json")).size() > 0 || p.state() == QProcess::NotRunning,
                                 60000);
        QVERIFY2(p.state() == QProcess::Running, "the server did not start");

        const QJsonObject handed = QJsonDocument::fromJson(TestFiles::read(dir.filePath("handed.json"))).object();
        QCOMPARE(handed.value("productID").toString(), QString("p"));
        const QJsonObject params = handed.value("extendParams").toObject().value("*").toObject();
        QCOMPARE(params.value("flashToolSha256").toString(), QString("abc"));
        // The port is not known in advance and is taken from the handed address; both addresses
        // must have the same one, as one server serves both folders.
        const QUrl flash(params.value("urlFlashPackage").toString());
        const QUrl drivers(params.value("urlDriverDownload").toString());
        QCOMPARE(flash.host(), QString("127.0.0.1"));
        QCOMPARE(flash.path(), QString("/flash/"));
        QCOMPARE(drivers.port(), flash.port());
        QCOMPARE(drivers.path(), QString("/drivers/"));
        // A result of 0 means success. The address ends in a slash, so the file name can simply be
        // appended.
        QCOMPARE(downloadToFile(flash.toString() + "flash.xml", dir.filePath("got.xml"), DownloadWriteMode::Replace,
                                DownloadProfile::Document, nullptr, "test"),
                 0);
        QCOMPARE(TestFiles::read(dir.filePath("got.xml")), TestFiles::read(served + "/flash/flash.xml"));
        QCOMPARE(downloadToFile(drivers.toString() + "sa0107.zip", dir.filePath("got.zip"), DownloadWriteMode::Resume,
                                DownloadProfile::Package, nullptr, "test"),
                 0);
        QCOMPARE(TestFiles::read(dir.filePath("got.zip")), TestFiles::read(served + "/drivers/sa0107.zip"));
        // The file product.json exists one level above the served folder. The address steps up
        // from drivers/ to reach it and must be answered with 404, which downloadToFile() returns
        // as its result.
        QCOMPARE(downloadToFile(drivers.toString() + "../../product.json", dir.filePath("out"),
                                DownloadWriteMode::Replace, DownloadProfile::Document, nullptr, "test"),
                 404);

        // The file "done" ends the program's loop. Otherwise the negative id sends the signal to
        // the whole process group, as a terminal does; setsid made the id of p that of the group.
        if (end == "exit")
            write(dir.filePath("done"));
        else
            QCOMPARE(::kill(-static_cast<pid_t>(p.processId()), end == "interrupt" ? SIGINT : SIGTERM), 0);
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitCode(), code);
        // The port was noted while the server ran; by now the script has ended, so nothing may
        // accept a connection there.
        QVERIFY(!listening(static_cast<quint16>(flash.port())));
    }

    // The variable names a file that is not created: the script has to pass the name on and say
    // that the server was not started, although the served folder is there.
    void userProductFile()
    {
        QTemporaryDir dir;
        write(dir.filePath("served/flash/flash.xml"), "<flash/>\n");
        write(dir.filePath("product.json"), "{}");
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("APP_PRODUCT_FILE", dir.filePath("mine.json"));
        p.setProcessEnvironment(env);
        p.start("bash",
                {APP_SOURCE_DIR "/scripts/with-download-server.sh", dir.filePath("served"),
                 dir.filePath("product.json"), "sh", "-c", "echo \"handed: $APP_PRODUCT_FILE\""});
        QVERIFY(p.waitForFinished(20000));
        const QString output = QString::fromUtf8(p.readAll());
        // The echo succeeds, so the script has to return its 0.
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(output.contains("handed: " + dir.filePath("mine.json") + "\n"), qPrintable(output));
        QVERIFY2(output.contains("not started"), qPrintable(output));
    }

    void resources_data()
    {
        QTest::addColumn<QString>("removed"); // under the application's resources/; empty: none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("reported"); // the name the check gives
        QTest::newRow("complete") << QString() << 0 << QString();
        QTest::newRow("sheet picture") << "images/pic.png" << 1 << "images/pic.png";
        // No source names the @2x file; the check has to derive it from images/pic.png.
        QTest::newRow("its @2x twin") << "images/pic@2x.png" << 1 << "images/pic@2x.png";
        QTest::newRow("the only file of a pattern") << "images/step_1.gif" << 1 << "images/step_%1.gif";
        QTest::newRow("a prefix's only file") << "images/perm_0.png" << 1 << "images/perm";
        QTest::newRow("form pixmap") << "images/form.png" << 1 << "images/form.png";
        QTest::newRow("code lookup") << "data/list.xml" << 1 << "data/list.xml";
        QTest::newRow("code literal's twin") << "images/code@2x.png" << 1 << "images/code@2x.png";
    }
    // Builds sources that name files in several ways and an application folder that holds them,
    // takes one file away and runs the check.
    void resources()
    {
        QFETCH(QString, removed);
        QFETCH(int, code);
        QFETCH(QString, reported);
        QTemporaryDir dir;
        const QString src = dir.filePath("src"), res = dir.filePath("app/resources");
        // A name in a comment must not be demanded. The folder "images" and the colour are
        // property values as well, but not files that could be missing.
        write(src + "/resources/skins/default/a.qss",
              "/* url($RES/images/commented.png) */\n"
              "QLabel#x { image: url($RES/images/pic.png); }\n"
              "FrmX { qproperty-anim: \"$RES/images/step_%1.gif\"; qproperty-folder: \"$RES/images\";\n"
              "       qproperty-prefix: \"$RES/images/perm\"; qproperty-colour: \"#ffffff\"; }\n");
        // The pixmap path is relative to the form's own folder, so it means images/form.png under
        // resources/.
        write(src + "/resources/forms/f.ui",
              "<ui><widget><property name=\"pixmap\"><pixmap>../images/form.png"
              "</pixmap></property></widget></ui>\n");
        // The three functions cover a path appended to resourcesPath(), a bare literal and a
        // folder. Nothing named "folder" is created, yet the complete row passes.
        write(src + "/app/a.cpp",
              "QString a() { return YvResourceMgr::resourcesPath() + QStringLiteral(\"/data/list.xml\"); }\n"
              "QString b() { return QStringLiteral(\"images/code.png\"); }\n"
              "QString c() { return YvResourceMgr::resourcesPath() + QStringLiteral(\"/folder\"); }\n");
        for (const char *f : {"images/pic.png", "images/pic@2x.png", "images/step_1.gif", "images/step_1@2x.gif",
                              "images/perm_0.png", "images/perm_0@2x.png", "images/form.png", "images/form@2x.png",
                              "data/list.xml", "images/code.png", "images/code@2x.png"})
            write(res + "/" + f);
        // A removal that fails ends the row here, so a mistyped name is not mistaken for a fault
        // of the check.
        if (!removed.isEmpty())
            QVERIFY(QFile::remove(res + "/" + removed));
        const Run run = runScript("check-resources.py", {"--root", src, "--app", dir.filePath("app")});
        QVERIFY2(run.code == code, qPrintable(run.output));
        // The text after the name marks where it ends: "images/perm" must be reported as the
        // prefix itself, not as the start of a longer file name.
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
        // The German text is there, but the unfinished mark alone must fail the check, with a
        // message that names the file.
        QTest::newRow("German unfinished") << ts("de", "Hallo", "Welt", "unfinished") << ts("en", "Hello", "World") << 1
                                           << "x_de.ts: unfinished: Hello: 'Hello'";
        // An empty translation and, in the next row, an absent message are reported with the same
        // words.
        QTest::newRow("German empty") << ts("de", "", "Welt") << ts("en", "Hello", "World") << 1
                                      << "missing de: Hello: 'Hello'";
        QTest::newRow("German missing") << ts("de", QByteArray(), "Welt") << ts("en", "Hello", "World") << 1
                                        << "missing de: Hello: 'Hello'";
        QTest::newRow("English missing") << ts("de", "Hallo", "Welt") << ts("en", QByteArray(), "World") << 1
                                         << "missing en: Hello: 'Hello'";
    }
    // Writes one text in code and one in a form, adds the two translation files of the row and
    // runs the check over the folder.
    void translations()
    {
        QFETCH(QByteArray, german);
        QFETCH(QByteArray, english);
        QFETCH(int, code);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // The first argument of translate() is the context and the second the text, which makes
        // the message "Hello: 'Hello'" in the reports.
        write(dir.filePath("app/Hello.cpp"),
              "#include <QCoreApplication>\n"
              "QString hello() { return QCoreApplication::translate(\"Hello\", \"Hello\"); }\n");
        // The class name w in the form is the context of World, matching the second context that
        // ts() writes.
        write(dir.filePath("resources/forms/w.ui"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<ui version=\"4.0\"><class>w</class>"
              "<widget class=\"QLabel\" name=\"w\"><property name=\"text\"><string>World</string></property>"
              "</widget></ui>\n");
        write(dir.filePath("resources/translations/x_de.ts"), german);
        write(dir.filePath("resources/translations/x_en.ts"), english);
        // Kept to compare with the file after the run, whether the check passed or failed.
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
