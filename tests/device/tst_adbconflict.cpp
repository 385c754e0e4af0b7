/*
 * Runs the adb process lister and the conflict watcher against made-up process tables in a
 * temporary folder. FakeProcTree redirects the lister's root, and the watcher's work is seen
 * through the ids that FrameEventCapture collects. Root and captured events are shared by the
 * whole program, so a watcher test sets up its table, clears the events and only then starts the
 * watcher, and it waits for the watcher's end before the table goes.
 */
#include "common/TestEnvironment.h"

#include "common/FrameEventCapture.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "win/PlatformNames.h"

#include <QJsonArray>

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

// A process table of our own: one folder per process id with an "exe" link
// and a "cmdline" file, as the kernel shows them.
class FakeProcTree
{
public:
    FakeProcTree() { setAdbProcessRoot(m_dir.path()); }
    ~FakeProcTree() { setAdbProcessRoot(QString()); }

    // A failed QVERIFY leaves only this method, not the test that called it. The link's target
    // need not exist, since symlink stores just the text. Without `exe` there is no link, and
    // `cmdline` is the only source of the name.
    void add(int pid, const QString &exe, const QByteArray &cmdline = QByteArray())
    {
        const QString dir = m_dir.filePath(QString::number(pid));
        QDir().mkpath(dir);
        if (!exe.isEmpty())
            QVERIFY(::symlink(QFile::encodeName(exe).constData(), QFile::encodeName(dir + "/exe").constData()) == 0);
        QFile f(dir + "/cmdline");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(cmdline);
    }
    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

class TestAdbConflict : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        DeviceManger::instance();
        ThreadAdbConflict::setPollInterval(20);
    }

    void listerFindsAdbProgramsInPidOrder()
    {
        FakeProcTree proc;
        // Added out of order: the result must follow the ids 100, 150, 200, 300.
        proc.add(300, "/opt/suite/adb");
        proc.add(20, "/usr/bin/bash");
        proc.add(100, "/home/u/.wine/drive_c/Tool/ADB.EXE");
        proc.add(150, "/usr/lib/android-sdk/platform-tools/adb (deleted)");
        // Another user's process: no readable link, the command line names it.
        proc.add(200, QString(), QByteArray("/srv/other/adb\0fork-server\0server\0", 34));
        proc.add(250, "/opt/suite/adbd");
        QDir().mkpath(proc.path() + "/self");
        // Capitals in the name do not matter and the " (deleted)" suffix is cut off, while bash
        // and adbd do not match. Id 200 yields the part of its command line before the first NUL.
        QCOMPARE(adbProcesses(),
                 (QStringList{"/home/u/.wine/drive_c/Tool/ADB.EXE", "/usr/lib/android-sdk/platform-tools/adb",
                              "/srv/other/adb", "/opt/suite/adb"}));
    }

    void otherProcessesLeaveOutTheOwnAdbAndDuplicates()
    {
        FakeProcTree proc;
        const QString own = platformAppFile("/adb/adb.exe");
        QString ownOtherCase = own;
        ownOtherCase.replace("PhoneRecover", "phonerecover");
        // Makes sure the replacement hit; otherwise both strings would be equal and id 13 would
        // prove nothing.
        QVERIFY(ownOtherCase != own);
        proc.add(10, own);
        proc.add(11, "/opt/suite/adb");
        proc.add(12, "/opt/suite/adb");
        proc.add(13, ownOtherCase);
        // Ids 11 and 12 collapse into one entry, and id 13 stays because the own path is compared
        // by exact case.
        QCOMPARE(ThreadAdbConflict::otherAdbProcesses(), (QStringList{"/opt/suite/adb", ownOtherCase}));
    }

    // Another program's adb already running: reported at once, the own adb
    // restarted, and the watcher gone.
    void watcherReactsOnce()
    {
        FakeProcTree proc;
        proc.add(42, "/opt/suite/adb");
        FrameEventCapture::clear();
        ThreadAdbConflict::startMonitoring();
        // 0x1102 is the last id expected, so once it is there the whole sequence can be compared.
        QTRY_VERIFY(FrameEventCapture::eventIds().contains(0x1102));
        QCOMPARE(FrameEventCapture::eventIds(), (QList<qint64>{0x1101, 0x1103, 0x1102}));
        const QJsonObject found = FrameEventCapture::events().at(1);
        QCOMPARE(found.value("d").toObject().value("p").toArray(), QJsonArray{"/opt/suite/adb"});
        ThreadAdbConflict::stopAllAndWait();
    }

    void watcherKeepsPollingUntilStopped()
    {
        FakeProcTree proc;
        proc.add(7, platformAppFile("/adb/adb.exe"));
        FrameEventCapture::clear();
        ThreadAdbConflict::startMonitoring();
        ThreadAdbConflict::startMonitoring();
        QTest::qWait(200);
        // The second start adds no 0x1101, and the own adb raises no 0x1103.
        QCOMPARE(FrameEventCapture::eventIds(), QList<qint64>{0x1101});
        ThreadAdbConflict::stopMonitoring();
        ThreadAdbConflict::stopMonitoring();
        QTRY_COMPARE(FrameEventCapture::eventIds(), (QList<qint64>{0x1101, 0x1102}));
    }

    // Shut-down ends a running watcher and one that is still stopping.
    void shutDownWaitsForEveryWatcher()
    {
        FakeProcTree proc;
        FrameEventCapture::clear();
        ThreadAdbConflict::startMonitoring();
        QTRY_COMPARE(FrameEventCapture::eventIds().size(), 1);
        ThreadAdbConflict::stopMonitoring();
        // A start after a stop gives a new watcher, even if the first has not ended yet.
        ThreadAdbConflict::startMonitoring();
        QTRY_COMPARE(FrameEventCapture::eventIds().count(0x1101), 2);
        ThreadAdbConflict::stopAllAndWait();
        // No retry here: stopAllAndWait returns only after both watchers have reported their end.
        QCOMPARE(FrameEventCapture::eventIds().count(0x1102), 2);
    }

    void listerOfMissingTableIsEmpty()
    {
        setAdbProcessRoot("/nonexistent/proc");
        QVERIFY(adbProcesses().isEmpty());
        setAdbProcessRoot(QString());
        QCOMPARE(adbProcessRoot(), QString("/proc"));
    }
};

APP_TEST_MAIN(TestAdbConflict)
#include "tst_adbconflict.moc"
