#include "common/TestEnvironment.h"
#include "common/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// scripts/check-includes.sh over a small source tree made for each case,
// and over this checkout.
class TestCheckIncludes : public QObject
{
    Q_OBJECT

    static QString script() { return QStringLiteral(APP_SOURCE_DIR "/scripts/check-includes.sh"); }

    // Returns the script's exit code, -1 when it did not start or finish within 60 seconds, and -2
    // when it crashed. Neither negative value can match the 0 or 1 a case expects, so both fail
    // the comparison.
    static int check(const QString &root, QByteArray *output = nullptr)
    {
        // Standard error is merged into the output, so a complaint on either channel reaches the
        // caller.
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("bash"), {script(), root});
        if (!p.waitForFinished(60000))
            return -1;
        if (output)
            *output = p.readAll();
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    }

private slots:
    void rules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("include");
        QTest::addColumn<bool>("refused");
        QTest::newRow("worker includes the frame")
            << "device/DeviceManger.cpp" << QByteArray("#include \"app/MainWindowBase.h\"") << true;
        QTest::newRow("engine includes the start frame")
            << "backup/AndroidDataRestore.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << true;
        QTest::newRow("thread includes a page")
            << "review/ThreadLoadData.h" << QByteArray("#include \"review/frmRecoverReview.h\"") << true;
        // The preprocessor allows blanks before and after the #, so this spelling has to be
        // recognised as an include too.
        QTest::newRow("service includes a dialog")
            << "broken/BrokenDownloadInfo.cpp" << QByteArray("  # include \"broken/DlgFlash.h\"") << true;
        // Seen from net/, the path leads to app/MainWindow.h, though the text does not begin with
        // app/.
        QTest::newRow("relative way up") << "net/DownloadToFile.cpp" << QByteArray("#include \"../app/MainWindow.h\"")
                                         << true;
        QTest::newRow("ui helper includes app")
            << "ui/UICommonUtils.cpp" << QByteArray("#include \"app/MainWindowBase.h\"") << true;
        QTest::newRow("ui helper includes a page")
            << "ui/UsageEventLog.cpp" << QByteArray("#include \"ui/FrmMoreTools.h\"") << true;
        QTest::newRow("worker includes the platform")
            << "device/DeviceManger.cpp" << QByteArray("#include \"tessaron/YvMainWindowBase.h\"") << false;
        QTest::newRow("engine includes a ui helper")
            << "backup/AndroidDataRestore.cpp" << QByteArray("#include \"ui/UICommonUtils.h\"") << false;
        QTest::newRow("page includes the start frame")
            << "backup/FrmBackupAndRestore.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << false;
        // The next row refuses app/ to the same file, so the delegate is free to open this viewer
        // but is not exempt as a whole.
        QTest::newRow("a page's delegate opens its viewer")
            << "review/PRFileItemDelegate.cpp" << QByteArray("#include \"review/dlgPreviewImage.h\"") << false;
        QTest::newRow("a page's delegate includes app")
            << "review/PRFileItemDelegate.cpp" << QByteArray("#include \"app/MainWindow.h\"") << true;
        QTest::newRow("a comment naming app/")
            << "net/DownloadToFile.cpp" << QByteArray("// see #include \"app/MainWindow.h\"") << false;
    }
    void rules()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, include);
        QFETCH(bool, refused);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
        QVERIFY(TestFiles::write(root.filePath(file), "#pragma once\n#include <QString>\n" + include + "\n"));
        QByteArray output;
        QCOMPARE(check(root.path(), &output), refused ? 1 : 0);
        // Holds in both directions: a refused row must name the place, as in
        // "net/DownloadToFile.cpp:3:", and an allowed row must not.
        QCOMPARE(output.contains(file.toUtf8() + ":3:"), refused);
    }

    // In a tree whose main window holds the four pages.
    void pageRules_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("include");
        QTest::addColumn<bool>("refused");
        // In rules() a page may include the start frame, because that tree has no main window to
        // tell which headers are pages.
        QTest::newRow("page source includes another page")
            << "backup/FrmBackupAndRestoreConnection.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << true;
        QTest::newRow("page header includes another page")
            << "review/frmRecoverReview.h" << QByteArray("#include \"../backup/FrmBackupAndRestore.h\"") << true;
        // FrmStartupScan.cpp carries on the name of FrmStartup.h and counts as that page's source;
        // StartupReports.cpp in the next row lies in the same folder but does not.
        QTest::newRow("page source includes its own header")
            << "startup/FrmStartupScan.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << false;
        QTest::newRow("page helper beside it includes the page")
            << "startup/StartupReports.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << true;
        QTest::newRow("page includes a shared dialog")
            << "backup/FrmBackupAndRestoreConnection.cpp" << QByteArray("#include \"device/DlgPermission.h\"") << false;
        QTest::newRow("start frame asks through the backup dialog")
            << "startup/FrmStartupBroken.cpp" << QByteArray("#include \"backup/DlgSelectBackupPath.h\"") << false;
        QTest::newRow("ui helper includes a review piece")
            << "ui/CustomListWidget.cpp" << QByteArray("#include \"review/PRFileItemDelegate.h\"") << true;
        QTest::newRow("ui page includes backup")
            << "ui/FrmMoreTools.cpp" << QByteArray("#include \"backup/BackupFolder.h\"") << true;
        QTest::newRow("ui page includes its tile")
            << "ui/FrmMoreTools.cpp" << QByteArray("#include \"ui/frmButtonWithProgress.h\"") << false;
        QTest::newRow("platform includes the device manager")
            << "platform/sarnet/CPhoneBackup.cpp" << QByteArray("#include \"device/DeviceManger.h\"") << true;
        QTest::newRow("platform includes platform")
            << "platform/sarnet/CPhoneBackup.cpp" << QByteArray("#include \"tessaron/YvSettings.h\"") << false;
    }
    void pageRules()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, include);
        QFETCH(bool, refused);
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath(QStringLiteral("app")));
        // Besides the pages it includes a dialog, and in the allowed rows the script must exit
        // with 0 although this file includes all of them.
        QVERIFY(TestFiles::write(root.filePath(QStringLiteral("app/MainWindow.cpp")),
                                 "#include \"app/MainWindow.h\"\n#include \"startup/FrmStartup.h\"\n"
                                 "#include \"backup/FrmBackupAndRestore.h\"\n#include \"review/frmRecoverReview.h\"\n"
                                 "#include \"review/DlgDetailInfo.h\"\n#include \"ui/FrmMoreTools.h\"\n"));
        QVERIFY(QDir(root.path()).mkpath(QFileInfo(file).path()));
        QVERIFY(TestFiles::write(root.filePath(file), "#pragma once\n#include <QString>\n" + include + "\n"));
        QByteArray output;
        QCOMPARE(check(root.path(), &output), refused ? 1 : 0);
        QCOMPARE(output.contains(file.toUtf8() + ":3:"), refused);
    }

    void thisCheckoutKeepsTheRules()
    {
        QByteArray output;
        // An exit code of 0 is not enough: any printed line fails the case and is shown as its
        // message.
        QCOMPARE(check(QStringLiteral(APP_SOURCE_DIR), &output), 0);
        QVERIFY2(output.isEmpty(), output.constData());
    }
};

// The class is declared in this source file, so the code moc makes for it is included after the
// class.
APP_TEST_MAIN(TestCheckIncludes)
#include "tst_checkincludes.moc"
