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

    static int check(const QString &root, QByteArray *output = nullptr)
    {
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
        QTest::newRow("worker includes the frame") << "device/DeviceManger.cpp" << QByteArray("#include \"app/MainWindowBase.h\"") << true;
        QTest::newRow("engine includes the start frame") << "backup/AndroidDataRestore.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << true;
        QTest::newRow("thread includes a page") << "review/ThreadLoadData.h" << QByteArray("#include \"review/frmRecoverReview.h\"") << true;
        QTest::newRow("service includes a dialog") << "broken/BrokenDownloadInfo.cpp" << QByteArray("  # include \"broken/DlgFlash.h\"") << true;
        QTest::newRow("relative way up") << "net/DownloadToFile.cpp" << QByteArray("#include \"../app/MainWindow.h\"") << true;
        QTest::newRow("ui helper includes app") << "ui/UICommonUtils.cpp" << QByteArray("#include \"app/MainWindowBase.h\"") << true;
        QTest::newRow("ui helper includes a page") << "ui/UsageEventLog.cpp" << QByteArray("#include \"ui/FrmMoreTools.h\"") << true;
        QTest::newRow("worker includes the platform") << "device/DeviceManger.cpp" << QByteArray("#include \"tessaron/YvMainWindowBase.h\"") << false;
        QTest::newRow("engine includes a ui helper") << "backup/AndroidDataRestore.cpp" << QByteArray("#include \"ui/UICommonUtils.h\"") << false;
        QTest::newRow("page includes the start frame") << "backup/FrmBackupAndRestore.cpp" << QByteArray("#include \"startup/FrmStartup.h\"") << false;
        QTest::newRow("a page's delegate opens its viewer") << "review/PRFileItemDelegate.cpp" << QByteArray("#include \"review/dlgPreviewImage.h\"") << false;
        QTest::newRow("a page's delegate includes app") << "review/PRFileItemDelegate.cpp" << QByteArray("#include \"app/MainWindow.h\"") << true;
        QTest::newRow("a comment naming app/") << "net/DownloadToFile.cpp" << QByteArray("// see #include \"app/MainWindow.h\"") << false;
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
        QCOMPARE(output.contains(file.toUtf8() + ":3:"), refused);
    }

    void thisCheckoutKeepsTheRules()
    {
        QByteArray output;
        QCOMPARE(check(QStringLiteral(APP_SOURCE_DIR), &output), 0);
        QVERIFY2(output.isEmpty(), output.constData());
    }
};

APP_TEST_MAIN(TestCheckIncludes)
#include "tst_checkincludes.moc"
