#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "common/TestEnvironment.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QtTest>

class TestBackupFolder : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void safeComponent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Pixel 7 (GP4BC)" << "Pixel 7 (GP4BC)";
        QTest::newRow("slashes") << "a/b\\c" << "a_b_c";
        QTest::newRow("parent") << "../../etc" << "____etc";
        QTest::newRow("dot dot only") << ".." << "_";
        QTest::newRow("control") << QString("x\ny\tz") << "x_y_z";
        QTest::newRow("empty") << "" << "Android device";
        QTest::newRow("dot") << "." << "Android device";
    }
    void safeComponent()
    {
        QFETCH(QString, name);
        QFETCH(QString, safe);
        QCOMPARE(BackupFolder::safeComponent(name), safe);
    }

    void createNeverSharesAFolder()
    {
        const QString root = m_dir.filePath("root");
        const QString a = BackupFolder::create(root, "../Phone/x", "20240103_090507");
        QCOMPARE(a, root + "/__Phone_x_20240103_090507");
        const QString b = BackupFolder::create(root, "../Phone/x", "20240103_090507");
        QCOMPARE(b, a + "_2");
        QVERIFY(QFileInfo(a).isDir() && QFileInfo(b).isDir());
    }

    void resolveInside_data()
    {
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("inside");
        QTest::newRow("media path") << "/Photo/Path/DCIM/a.jpg" << true;
        QTest::newRow("backslashes") << "\\Photo\\Thumb\\a.jpg" << true;
        QTest::newRow("parent") << "/Photo/../../x" << false;
        QTest::newRow("parent backslash") << "..\\x" << false;
        QTest::newRow("through a link") << "/link/passwd" << false;
        QTest::newRow("empty") << "" << false;
    }
    void resolveInside()
    {
        QFETCH(QString, relative);
        QFETCH(bool, inside);
        const QString folder = m_dir.filePath("bk");
        QDir().mkpath(folder);
        QDir().mkpath(m_dir.filePath("outside"));
        QFile::link(m_dir.filePath("outside"), folder + "/link");
        QCOMPARE(!BackupFolder::resolveInside(folder, relative).isEmpty(), inside);
    }

    void keys()
    {
        const QByteArray def = BackupKeys::defaultKey();
        QCOMPARE(def.size(), 64);
        QCOMPARE(def, def.toLower());
        QCOMPARE(BackupKeys::backupKey(QString()), def);
        QCOMPARE(BackupKeys::backupKey(QStringLiteral("pä")), QByteArray("p\xc3\xa4") + def);
        QVERIFY(!BackupKeys::checkMarker().isEmpty());
        QVERIFY(!BackupKeys::checkMarker().contains('\0'));
    }
};

APP_TEST_MAIN(TestBackupFolder)
#include "tst_backupfolder.moc"
