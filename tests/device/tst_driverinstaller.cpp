/*
 * Checks the command line chosen for each maker and then runs real processes to see how an
 * installation ends. While the process runs, progress steps count up from 1, at most to 98; after
 * a success the driver settles and the steps go on to 100. The result is 0, the program's own exit
 * code, -1 for a cancel, -2 when it cannot be started or -3 when it never ends. Shell scripts play
 * the installer for the timing cases, and test packages in the temporary folder serve the makers'
 * own commands. The time scale is shared by all installers, so it is set before a run and put back
 * afterwards.
 */
#include "common/DriverPackages.h"
#include "common/TestEnvironment.h"

#include "device/DriverInstaller.h"
#include "tessaron/YvResourceMgr.h"
#include "win/InstalledDrivers.h"
#include "win/PlatformNames.h"
#include "win/WindowsProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// Driver installers per maker, run time-scaled: every wait of the
// installation is a thousandth of its real length.
class TestDriverInstaller : public QObject
{
    Q_OBJECT

    static QString temp(const QString &relative)
    {
        // The relative part has to begin with a slash, since none is added here.
        return QDir::toNativeSeparators(YvResourceMgr::productTempDir() + relative);
    }

    // What one installation reported. The result stays -1000 unless sgFinished arrives exactly
    // once within the wait, and the steps are kept in the order they came.
    struct Run
    {
        int result = -1000;
        QList<int> steps;
    };

    // Runs an installation to its end; `cancelAtStep` cancels it once that
    // step has been reported.
    static Run run(DriverInstaller *installer, int cancelAtStep = 0)
    {
        Run r;
        QSignalSpy finished(installer, &DriverInstaller::sgFinished);
        // The connection lasts as long as the installer while r is local to this call, so an
        // installer goes through run() only once. A cancelAtStep of 0 never cancels, because steps
        // begin at 1.
        QObject::connect(installer, &DriverInstaller::sgProgress, installer, [&r, installer, cancelAtStep](int step) {
            r.steps << step;
            if (step == cancelAtStep)
                installer->cancel();
        });
        installer->start();
        // The wait sees only signals sent after it began, so even a failed start has to be
        // reported from the event loop and not from inside start().
        if (finished.wait(60000) && finished.size() == 1)
            r.result = finished.first().at(0).toInt();
        return r;
    }

    // Both ends are included: counting(1, 3) is 1, 2, 3. If from is greater than to, the list is
    // empty.
    static QList<int> counting(int from, int to)
    {
        QList<int> list;
        for (int i = from; i <= to; ++i)
            list << i;
        return list;
    }

private slots:
    void init()
    {
        // The scale is static and applies to installers created later in the same process too;
        // cleanup() returns it to 1.0 even when a test stops early.
        DriverInstaller::setTimeScale(0.001);
        driverpackages::reset();
    }

    void cleanup() { DriverInstaller::setTimeScale(1.0); }

    // An empty className means that create() has to return null. unpacked names the archive that
    // must lie in the temporary folder before the factory is called; it is empty for makers whose
    // package is used as it is.
    void factory_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("unpacked");
        QTest::newRow("Samsung") << "04e8"
                                 << "6860"
                                 << "DriverInstallerSAMSUNG" << temp("/SAMSUNG_USB_Driver_for_Mobile_Phones.exe")
                                 << QStringList{"-quiet", "-fastinstall"} << "";
        // The second argument is one text with a blank inside, "/v/quiet /norestart". Splitting it
        // changes the outcome, as refused() shows.
        QTest::newRow("HTC") << "0bb4"
                             << "0c02"
                             << "DriverInstallerHTC" << temp("/HTCDriver_4.5.0.001_20130819.exe")
                             << QStringList{"/s", "/v/quiet /norestart"} << "";
        // Sony packages are not programs. SDInst.exe from the application folder gets the .inf
        // file and the product id. The id also picks the archive, so 51aa leads to
        // so0106/so0106adb.inf.
        QTest::newRow("Sony so0106") << "0fce"
                                     << "51aa"
                                     << "DriverInstallerSony"
                                     << QDir::toNativeSeparators(applicationFolder() + "/SDInst.exe")
                                     << QStringList{temp("/so0106/so0106adb.inf"), "51aa"} << "so0106.zip";
        QTest::newRow("Sony sa0111") << "0fce"
                                     << "d1b2"
                                     << "DriverInstallerSony"
                                     << QDir::toNativeSeparators(applicationFolder() + "/SDInst.exe")
                                     << QStringList{temp("/sa0111/sa0111adb.inf"), "d1b2"} << "sa0111.zip";
        QTest::newRow("Sony in no list") << "0fce"
                                         << "0000"
                                         << ""
                                         << "" << QStringList() << "";
        QTest::newRow("LG") << "1004"
                            << "631c"
                            << "DriverInstallerLG" << temp("/LGMobileDriver_WHQL_Ver_4.0.4.exe")
                            << QStringList{"/s", "/v/quiet /norestart"} << "";
        // The program lies inside the archive, so its path exists only after unpacking, and it
        // takes no arguments.
        QTest::newRow("Huawei") << "12d1"
                                << "1038"
                                << "DriverInstallerHuawei" << temp("/huawei/DriverSetup.exe") << QStringList()
                                << "huawei.4.0.5.300.zip";
        // Here the package is an argument and the program is the plain name msiexec, without a
        // folder.
        QTest::newRow("Motorola") << "22b8"
                                  << "2e76"
                                  << "DriverInstallerMotorola"
                                  << "msiexec"
                                  << QStringList{"/q", "/i", temp("/Motorola_Mobile_Drivers.msi"), "/norestart"} << "";
        // As with the downloads, vendor ids are matched in lower case only: "12D1" finds no
        // installer.
        QTest::newRow("capital letters") << "12D1"
                                         << "1038"
                                         << ""
                                         << "" << QStringList() << "";
        QTest::newRow("another maker") << "18d1"
                                       << "4ee7"
                                       << ""
                                       << "" << QStringList() << "";
    }
    void factory()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, className);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, unpacked);
        // This has to come before create(), which is where the archive is unpacked.
        if (!unpacked.isEmpty())
            QVERIFY(driverpackages::putIntoTemp(unpacked));
        std::unique_ptr<DriverInstaller> installer(DriverInstaller::create(vid, pid));
        if (className.isEmpty()) {
            QVERIFY(!installer);
            return;
        }
        QVERIFY(installer);
        // The pointer is of the base type, so the meta-object is asked for the subclass.
        QCOMPARE(QString(installer->metaObject()->className()), className);
        QCOMPARE(installer->program(), program);
        QCOMPARE(installer->arguments(), arguments);
        // The factory unpacked the archive: the file the command names is there.
        if (!unpacked.isEmpty())
            QVERIFY(QFile::exists(vid == "0fce" ? arguments.first() : program));
    }

    void processes_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("cancelAtStep");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("lastStep"); // 0: not checked
        QTest::newRow("exit 0") << "exit 0" << 0 << 0 << 100;
        // The program's exit code is passed on as the result, unchanged.
        QTest::newRow("exit code") << "exit 3" << 0 << 3 << 0;
        // exec replaces the shell with sleep, so killing the process ends sleep itself and leaves
        // no child running. The installer gives up after step 98 with -3.
        QTest::newRow("never ends") << "exec sleep 100" << 0 << -3 << 98;
        // $$ is the shell's own process id. For a crash the result is the signal number, and
        // SIGSEGV is 11.
        QTest::newRow("crash") << "kill -SEGV $$" << 0 << 11 << 0;
        // Cancelled at step 5, long before the limit of 98 steps, so the result is -1 and not the
        // -3 of the row above.
        QTest::newRow("cancel while running") << "exec sleep 100" << 5 << -1 << 0;
    }
    void processes()
    {
        QFETCH(QString, script);
        QFETCH(int, cancelAtStep);
        QFETCH(int, result);
        QFETCH(int, lastStep);
        // Slices long enough (about 3 s up to step 98) that a shell which
        // ends at once is never killed first on a loaded machine.
        DriverInstaller::setTimeScale(0.01);
        // Built directly from a program and its arguments, so the timing is tested without any
        // maker's command line.
        DriverInstaller installer("/bin/sh", {"-c", script});
        const Run r = run(&installer, cancelAtStep);
        QCOMPARE(r.result, result);
        // last() must not be called on an empty list, so this check guards the lines below.
        QVERIFY(!r.steps.isEmpty());
        // Steps begin at 1 and rise by one, with no gap and no repeat, however the run ends.
        QCOMPARE(r.steps, counting(1, r.steps.last()));
        if (lastStep)
            QCOMPARE(r.steps.last(), lastStep);
        if (result != 0)
            QVERIFY(r.steps.last() <= 98); // no settle after a failure
        // At least, not exactly: the test allows further steps between the cancel and the end of
        // the process.
        if (cancelAtStep)
            QVERIFY(r.steps.last() >= cancelAtStep);
    }

    // The installer succeeded, the cancel came while the driver settled.
    void cancelWhileSettling()
    {
        DriverInstaller::setTimeScale(0.01); // 600 ms of settling
        DriverInstaller installer("/bin/sh", {"-c", "exit 0"});
        // The shell ends at once, so step 40 is reported during settling. A cancel at that point
        // still turns the finished installation into -1.
        const Run r = run(&installer, 40);
        QCOMPARE(r.result, -1);
        QVERIFY(r.steps.last() >= 40);
        QVERIFY(r.steps.last() < 100);
    }

    // Huawei without its archive: DriverSetup.exe is missing, so the start
    // fails ten times, as it would on Windows.
    void programMissing()
    {
        // create() returns an installer even though the archive is not there; the failure shows up
        // only when it is started.
        std::unique_ptr<DriverInstaller> installer(DriverInstaller::create("12d1", "1038"));
        const Run r = run(installer.get());
        QCOMPARE(r.result, -2);
        // One step for each attempt: ten failed starts give the steps 1 to 10, and then -2.
        QCOMPARE(r.steps, counting(1, 10));
    }

    // The makers' command lines reach driver-setup unchanged; it takes each
    // stand-in package and records the vendor id.
    void makers_data()
    {
        // An empty localName keeps the package's own name. Motorola needs another one because its
        // command line asks for Motorola_Mobile_Drivers.msi whatever the package was called.
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<QString>("package");
        QTest::addColumn<QString>("localName");
        QTest::newRow("Samsung") << "04e8"
                                 << "6860"
                                 << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"
                                 << "";
        QTest::newRow("HTC") << "0bb4"
                             << "0c02"
                             << "HTCDriver_4.5.0.001_20130819.exe"
                             << "";
        QTest::newRow("Sony") << "0fce"
                              << "618d"
                              << "sa0107.zip"
                              << "";
        QTest::newRow("LG") << "1004"
                            << "631c"
                            << "LGMobileDriver_WHQL_Ver_4.0.4.exe"
                            << "";
        QTest::newRow("Huawei") << "12d1"
                                << "1038"
                                << "huawei.4.0.5.300.zip"
                                << "";
        QTest::newRow("Motorola") << "22b8"
                                  << "2e76"
                                  << "Motorola_Mobile_Drivers_64bit.msi"
                                  << "Motorola_Mobile_Drivers.msi";
    }
    void makers()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(QString, package);
        QFETCH(QString, localName);
        // The package has to be in place before create(), since for Sony and Huawei the factory
        // unpacks it.
        QVERIFY(driverpackages::putIntoTemp(package, localName));
        std::unique_ptr<DriverInstaller> installer(DriverInstaller::create(vid, pid));
        QVERIFY(installer);
        const Run r = run(installer.get());
        QCOMPARE(r.result, 0);
        QCOMPARE(r.steps.last(), 100);
        // The list must hold this vendor id and nothing else, so an entry left over from an
        // earlier row would fail the test.
        QCOMPARE(readInstalledDrivers(installedDriversPath()), QStringList{vid});
    }

    void refused_data()
    {
        QTest::addColumn<QString>("package");   // put into the temporary folder as ...
        QTest::addColumn<QString>("localName"); // ... this name
        QTest::addColumn<QString>("program");   // relative to the temporary folder, or a plain name
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("result");
        // Name and arguments are right for Samsung but the content is LG's, so the check has to
        // look into the package and not at its file name.
        QTest::newRow("another maker's package")
            << "LGMobileDriver_WHQL_Ver_4.0.4.exe"
            << "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"
            << "/SAMSUNG_USB_Driver_for_Mobile_Phones.exe" << QStringList{"-quiet", "-fastinstall"} << 1603;
        // The arguments factory_data() expects for HTC, but with the second one cut at its blank.
        // The package itself is the right one, so 1639 comes from the arguments alone.
        QTest::newRow("argument split in two")
            << "HTCDriver_4.5.0.001_20130819.exe"
            << ""
            << "/HTCDriver_4.5.0.001_20130819.exe" << QStringList{"/s", "/v/quiet", "/norestart"} << 1639;
        // Nothing is put into the temporary folder, so msiexec is asked for a file that does not
        // exist.
        QTest::newRow("msiexec without the package")
            << ""
            << ""
            << "msiexec" << QStringList{"/q", "/i", temp("/none.msi"), "/norestart"} << 1603;
    }
    void refused()
    {
        QFETCH(QString, package);
        QFETCH(QString, localName);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, result);
        if (!package.isEmpty())
            QVERIFY(driverpackages::putIntoTemp(package, localName));
        // A leading slash marks a path inside the temporary folder; a plain name such as msiexec
        // is passed on as it is.
        DriverInstaller installer(program.startsWith('/') ? temp(program) : program, arguments);
        const Run r = run(&installer);
        QCOMPARE(r.result, result);
        // Step 100 belongs to a finished installation, so a refused one has to stop before it.
        QVERIFY(r.steps.last() < 100);
        // A refusal must not even create the record of installed drivers; an empty one would fail
        // too.
        QVERIFY(!QFile::exists(installedDriversPath()));
    }
};

APP_TEST_MAIN(TestDriverInstaller)
#include "tst_driverinstaller.moc"
