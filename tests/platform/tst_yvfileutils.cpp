/*
 * Checks the folder test against real folders in a temporary directory, and the program lookup
 * against names that are registered in the settings or not.
 */
#include "common/TestEnvironment.h"
#include "tessaron/YvFileUtils.h"
#include "tessaron/YvInstallInfo.h"

#include <QApplication>
#include <QSettings>
#include <QtTest>
#include <unistd.h>

class TestYvFileUtils : public QObject
{
    Q_OBJECT
private slots:
    void writableFolders()
    {
        QTemporaryDir dir;
        QVERIFY(YvFileUtils::isFolderPathWritable(dir.path()));
        QVERIFY(YvFileUtils::isFolderPathWritable(QDir::toNativeSeparators(dir.path())));
        QVERIFY(!YvFileUtils::isFolderPathWritable(dir.filePath("missing")));
        QVERIFY(!YvFileUtils::isFolderPathWritable(""));
        // A file that can itself be written to is still no folder, so the answer must be false.
        QFile file(dir.filePath("plain"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!YvFileUtils::isFolderPathWritable(file.fileName()));
        // No probe file is left behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
        // Root may write regardless of permission bits, so the read-only folder proves something
        // just for other users.
        if (geteuid() != 0) {
            QDir().mkpath(dir.filePath("ro"));
            QFile::setPermissions(dir.filePath("ro"), QFile::ReadOwner | QFile::ExeOwner);
            QVERIFY(!YvFileUtils::isFolderPathWritable(dir.filePath("ro")));
        }
    }

    void installedPrograms()
    {
        QCOMPARE(YvInstallInfo::latestVersion("sh"), QString()); // on the search path, not registered
        QCOMPARE(YvInstallInfo::latestVersion("no-such-program-4711"), QString());
        QCOMPARE(YvInstallInfo::latestVersion("../sh"), QString());
        // Registering a program means storing a value under "installed/" plus its name; the lookup
        // hands that value back as it stands.
        QSettings().setValue("installed/OtherTool", "/opt/other/tool");
        QCOMPARE(YvInstallInfo::latestVersion("OtherTool"), QString("/opt/other/tool"));
    }
};

APP_TEST_MAIN(TestYvFileUtils)
#include "tst_yvfileutils.moc"
