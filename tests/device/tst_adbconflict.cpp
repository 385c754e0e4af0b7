#include "common/TestEnvironment.h"

#include "nolvex/AdbProcesses.h"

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
    void listerFindsAdbProgramsInPidOrder()
    {
        FakeProcTree proc;
        proc.add(300, "/opt/suite/adb");
        proc.add(20, "/usr/bin/bash");
        proc.add(100, "/home/u/.wine/drive_c/Tool/ADB.EXE");
        proc.add(150, "/usr/lib/android-sdk/platform-tools/adb (deleted)");
        // Another user's process: no readable link, the command line names it.
        proc.add(200, QString(), QByteArray("/srv/other/adb\0fork-server\0server\0", 34));
        proc.add(250, "/opt/suite/adbd");
        QDir().mkpath(proc.path() + "/self");
        QCOMPARE(adbProcesses(), (QStringList{"/home/u/.wine/drive_c/Tool/ADB.EXE",
                                               "/usr/lib/android-sdk/platform-tools/adb", "/srv/other/adb",
                                               "/opt/suite/adb"}));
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
