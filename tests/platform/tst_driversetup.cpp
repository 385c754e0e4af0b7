/*
 * Runs the driver-setup program as a real process against packages copied into a temporary folder,
 * and compares its exit code and the vendor ids it writes to a record file. The record is removed
 * before each test row, while the copied packages stay, so rows that need a file missing must see
 * to that themselves. Further tests call windowsProcessCommand without starting anything, to see
 * which command lines are sent to driver-setup. The last one overrides the machine name and reads
 * back the architecture number.
 */
#include "common/DriverPackages.h"
#include "common/TestEnvironment.h"

#include "programs/driver-setup/DriverSetup.h"
#include "win/InstalledDrivers.h"
#include "win/PlatformNames.h"
#include "win/SystemInfo.h"
#include "win/WindowsProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <JlCompress.h>

// driver-setup, which stands in for the makers' installers, the mapping that
// starts it in place of Windows programs, and the machine's architecture.
class TestDriverSetup : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    // The record lies in the temporary folder and is passed with --record, so the runs here do not
    // write to installedDriversPath().
    QString record() const { return path("installed-drivers.json"); }

    // Runs driver-setup for an installer command line; its exit code as the
    // installer's.
    int setup(const QString &program, const QStringList &arguments)
    {
        // Everything after "--" belongs to the installer's command line, so its switches are not
        // taken for those of driver-setup.
        QProcess p;
        p.start(platformAppFile("driver-setup"), QStringList{"--record", record(), "--", program} + arguments);
        // -1000 is expected by no row, so a hang or a crash fails the comparison of codes instead
        // of passing for an installer's refusal.
        if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
            return -1000;
        // A POSIX exit status keeps only eight bits: 1603 would arrive as 67. The code therefore
        // has to be translated back before it can be compared.
        return driversetup::exitCodeOf(p.exitCode());
    }

    bool put(const QString &package, const QString &name)
    {
        // QFile::copy does not overwrite, and an earlier row may have left a file of this name, so
        // it is removed first. The result is ignored because there may be nothing to remove.
        QFile::remove(path(name));
        return QFile::copy(driverpackages::folder() + "/" + package, path(name));
    }

private slots:
    // Runs before each data row too, so a vendor id recorded by one row cannot satisfy the next.
    void init()
    {
        QVERIFY(m_dir.isValid());
        QFile::remove(record());
    }

    // In these rows 0 goes with a recorded vendor id, 1639 with switches that do not fit the
    // installer, and 1603 with a package that is missing or does not fit its name. Both failures
    // must leave the record empty.
    void packages_data()
    {
        QTest::addColumn<QString>("package"); // copied as `name`; empty: none
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("program"); // "@" is the copied file
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("recorded");
        const QString samsung = "SAMSUNG_USB_Driver_for_Mobile_Phones.exe";
        const QString htc = "HTCDriver_4.5.0.001_20130819.exe";
        const QString moto = "Motorola_Mobile_Drivers_32bit.msi";
        QTest::newRow("maker's installer")
            << samsung << samsung << "@" << QStringList{"-quiet", "-fastinstall"} << 0 << "04e8";
        // "/v/quiet /norestart" has to arrive as one argument. The next row passes the same words
        // as two and is refused, so a caller that splits at spaces is noticed.
        QTest::newRow("one argument with a space")
            << htc << htc << "@" << QStringList{"/s", "/v/quiet /norestart"} << 0 << "0bb4";
        QTest::newRow("the same split") << htc << htc << "@" << QStringList{"/s", "/v/quiet", "/norestart"} << 1639
                                        << "";
        QTest::newRow("no switches") << samsung << samsung << "@" << QStringList{} << 1639 << "";
        // The file name is known but the content belongs to another maker. Name and content must
        // agree for an installation.
        QTest::newRow("another maker's package")
            << htc << samsung << "@" << QStringList{"-quiet", "-fastinstall"} << 1603 << "";
        QTest::newRow("msiexec") << moto << "Motorola_Mobile_Drivers.msi"
                                 << "msiexec" << QStringList{"/q", "/i", "@", "/norestart"} << 0 << "22b8";
        QTest::newRow("msiexec, not an msi") << samsung << "drivers.msi"
                                             << "msiexec" << QStringList{"/q", "/i", "@", "/norestart"} << 1603 << "";
        QTest::newRow("msiexec, package missing")
            << ""
            << "none.msi"
            << "msiexec" << QStringList{"/q", "/i", "@", "/norestart"} << 1603 << "";
        // Here the content is a good package, but the name is not that of a known installer.
        QTest::newRow("unknown installer") << samsung << "setup.exe"
                                           << "@" << QStringList{"-quiet", "-fastinstall"} << 1603 << "";
    }
    void packages()
    {
        QFETCH(QString, package);
        QFETCH(QString, name);
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, code);
        QFETCH(QString, recorded);
        if (!package.isEmpty())
            QVERIFY(put(package, name));
        // The placeholder can be replaced only now, as the temporary folder's path is not known
        // when the rows are written.
        const QString file = QDir::toNativeSeparators(path(name));
        if (program == "@")
            program = file;
        // The pattern matches an argument that is "@" and nothing else, so an "@" within a longer
        // argument would stay.
        arguments.replaceInStrings(QRegularExpression("^@$"), file);
        QCOMPARE(setup(program, arguments), code);
        // Compares the whole list, so an additional or repeated id fails as well as a missing one.
        QCOMPARE(readInstalledDrivers(record()), recorded.isEmpty() ? QStringList() : QStringList{recorded});
    }

    void files_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The length is given because the bytes hold a NUL after the third one, where a plain C
        // string would end.
        QTest::newRow("not a stand-in package") << QByteArray("MZ\x90\x00 a real program", 20);
        // The opening line is that of a package, but without a vendor id there is nothing to
        // record, so it is refused.
        QTest::newRow("no vendor id") << QByteArray("stand-in driver package 1\nmaker: Samsung\n");
        QTest::newRow("empty") << QByteArray();
    }
    void files()
    {
        QFETCH(QByteArray, bytes);
        QFile f(path("SAMSUNG_USB_Driver_for_Mobile_Phones.exe"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        // Closing writes out the buffered bytes before the other process opens the file.
        f.close();
        QCOMPARE(setup(f.fileName(), {"-quiet", "-fastinstall"}), 1603);
        // Stronger than an empty list: a refused package must not even create the record.
        QVERIFY(!QFile::exists(record()));
    }

    // The .inf must name the phone's product id.
    void sonyProducts_data()
    {
        QTest::addColumn<QString>("pid");
        QTest::addColumn<int>("code");
        QTest::newRow("listed") << "81ab" << 0;
        // The product id is compared without regard to case.
        QTest::newRow("listed, capitals") << "81AB" << 0;
        QTest::newRow("another list's") << "5189" << 1603;
    }
    void sonyProducts()
    {
        QFETCH(QString, pid);
        QFETCH(int, code);
        QTemporaryDir unpacked;
        // extractDir returns the files it unpacked; an empty list means that it failed.
        QVERIFY(!JlCompress::extractDir(driverpackages::folder() + "/so0106.zip", unpacked.path()).isEmpty());
        const QString inf = QDir::toNativeSeparators(unpacked.filePath("so0106adb.inf"));
        QCOMPARE(setup(applicationFolder() + "/SDInst.exe", {inf, pid}), code);
        // The vendor id is recorded, not the product id that was passed.
        QCOMPARE(readInstalledDrivers(record()), code == 0 ? QStringList{"0fce"} : QStringList());
    }

    // A new vendor joins the list; one listed already is not added twice.
    void recordKeepsOthers()
    {
        // Seeds the record with an id from elsewhere. It must come first in the final list, as new
        // ids are appended.
        QVERIFY(recordInstalledDriver(record(), "1004"));
        QVERIFY(put("SAMSUNG_USB_Driver_for_Mobile_Phones.exe", "SAMSUNG_USB_Driver_for_Mobile_Phones.exe"));
        const QString exe = path("SAMSUNG_USB_Driver_for_Mobile_Phones.exe");
        QCOMPARE(setup(exe, {"-quiet", "-fastinstall"}), 0);
        // The repeated installation succeeds too; only the record stays unchanged.
        QCOMPARE(setup(exe, {"-quiet", "-fastinstall"}), 0);
        QCOMPARE(readInstalledDrivers(record()), (QStringList{"1004", "04e8"}));
    }

    // Installers and packages under /drv/ are looked for on disk, so a missing one yields no
    // command. msiexec and SDInst.exe are known by name and go to driver-setup though no file is
    // created for them.
    void mapping_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QString>("runs"); // "setup", "none" or "itself"
        QTest::newRow("a POSIX program") << "/bin/sh" << true << "itself";
        QTest::newRow("an installer") << "/drv/Setup.exe" << true << "setup";
        QTest::newRow("an installer in capitals") << "/drv/SETUP.EXE" << true << "setup";
        QTest::newRow("a Windows package") << "/drv/Drivers.MSI" << true << "setup";
        QTest::newRow("a missing installer") << "/drv/Setup.exe" << false << "none";
        QTest::newRow("msiexec") << "msiexec" << false << "setup";
        QTest::newRow("msiexec.exe") << "C:\\Windows\\System32\\msiexec.exe" << false << "setup";
        QTest::newRow("SDInst.exe") << "/app/SDInst.exe" << false << "setup";
    }
    void mapping()
    {
        QFETCH(QString, program);
        QFETCH(bool, fileExists);
        QFETCH(QString, runs);
        // "/drv/Setup.exe" becomes Setup.exe in the temporary folder, as the five characters of
        // the prefix are cut off. Other programs stay as written.
        if (program.startsWith("/drv/")) {
            program = path(program.mid(5));
            // The rows share the folder: without this, the row for the missing installer would
            // find the Setup.exe of the earlier row.
            QFile::remove(program);
            if (fileExists) {
                // An empty file is enough, since the mapping is expected to depend on name and
                // existence.
                QFile f(program);
                QVERIFY(f.open(QIODevice::WriteOnly));
            }
        }
        const QStringList arguments{"/s", "/v/quiet /norestart"};
        const ProcessCommand c = windowsProcessCommand(program, arguments);
        if (runs == "itself") {
            QCOMPARE(c.program, program);
            QCOMPARE(c.arguments, arguments);
        } else if (runs == "none") {
            // An empty program tells the caller that there is nothing to start.
            QVERIFY(c.program.isEmpty());
        } else {
            QCOMPARE(c.program, applicationFolder() + "/driver-setup");
            // The original program and its arguments follow "--" unchanged, so the argument with a
            // space stays a single one.
            QCOMPARE(c.arguments, QStringList({"--record", installedDriversPath(), "--", program}) + arguments);
        }
        QCOMPARE(c.standIn, runs == "setup");
        // An exit code of 1 is translated to 1603 only for a command that goes to driver-setup.
        // The code of other programs passes through as it is.
        QCOMPARE(windowsExitCode(c, 1), runs == "setup" ? 1603 : 1);
    }

    void architecture_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<int>("architecture");
        for (const char *m : {"i386", "i486", "i586", "i686"})
            QTest::newRow(m) << m << int(PROCESSOR_ARCHITECTURE_INTEL);
        QTest::newRow("x86_64") << "x86_64" << int(PROCESSOR_ARCHITECTURE_AMD64);
        QTest::newRow("aarch64") << "aarch64" << int(PROCESSOR_ARCHITECTURE_ARM64);
        QTest::newRow("armv7l") << "armv7l" << int(PROCESSOR_ARCHITECTURE_ARM);
        // The names are matched as listed and not by the pattern "i?86", so i786 stays unknown.
        QTest::newRow("i786") << "i786" << int(PROCESSOR_ARCHITECTURE_UNKNOWN);
    }
    void architecture()
    {
        QFETCH(QString, machine);
        QFETCH(int, architecture);
        setNativeMachine(machine);
        NativeSystemInfo info;
        GetNativeSystemInfo(&info);
        // The override is global. It is taken back before the comparison, because a failing
        // QCOMPARE leaves the method at once.
        setNativeMachine(QString());
        QCOMPARE(int(info.processorArchitecture), architecture);
    }
};

APP_TEST_MAIN(TestDriverSetup)
#include "tst_driversetup.moc"
