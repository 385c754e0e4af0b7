#include "backup/BackupFileCipher.h"
#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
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

    // Enciphering in place keeps the original until the new form is whole.
    void encipherInPlace()
    {
        const QString folder = m_dir.filePath("cipher");
        QDir().mkpath(folder);
        const QString path = folder + "/data.info";
        const QByteArray plain(3 * 1024 * 1024 + 17, 'p');
        auto write = [&]() {
            QFile f(path);
            return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(plain) == plain.size();
        };
        auto content = [&]() {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray key = BackupKeys::backupKey("k");

        QVERIFY(write());
        std::atomic<bool> cancelled{true};
        QCOMPARE(BackupFileCipher::encipherInPlace(path, key, &cancelled), BackupFileCipher::Cancelled);
        QCOMPARE(content(), plain);

        QCOMPARE(BackupFileCipher::encipherInPlace(folder + "/missing", key), BackupFileCipher::Failed);
        QCOMPARE(BackupFileCipher::encipherInPlace(folder, key), BackupFileCipher::Failed); // unreadable

        QCOMPARE(BackupFileCipher::encipherInPlace(path, key), BackupFileCipher::Done);
        QVERIFY(EncryptedFile::looksEnciphered(path));
        QCOMPARE(BackupKeys::readFile(path, key), plain);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{"data.info"}); // nothing left beside it
    }

    void weights_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<double>>("expected"); // for 0, 1, 3, 6, 8, 9, 10
        QTest::newRow("all") << QList<int>{0, 1, 3, 6, 8, 9, 10}
                             << QList<double>{9.5, 9.5, 9.5, 14.25, 19.0, 19.0, 14.25};
        QTest::newRow("photos and videos") << QList<int>{6, 8}
                                           << QList<double>{0, 0, 0, 95 * 0.15 / 0.35, 95 * 0.2 / 0.35, 0, 0};
        QTest::newRow("call logs") << QList<int>{3} << QList<double>{0, 0, 95, 0, 0, 0, 0};
    }
    void weights()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<double>, expected);
        const QSet<int> set(types.begin(), types.end());
        const QMap<int, double> w = BackupProgressWeights::weights(set, 100);
        const QList<int> order = BackupProgressWeights::backupOrder();
        for (int i = 0; i < order.size(); ++i)
            QVERIFY2(qAbs(w.value(order.at(i)) - expected.at(i)) < 1e-9, qPrintable(QString::number(order.at(i))));
    }

    void keys()
    {
        const QByteArray def = BackupKeys::defaultKey();
        QCOMPARE(def.size(), 64);
        QCOMPARE(def, def.toLower());
        QCOMPARE(BackupKeys::backupKey(QString()), def);
        QCOMPARE(BackupKeys::backupKey(QStringLiteral("pä")), QByteArray("p\xc3\xa4") + def);
        QCOMPARE(BackupKeys::checkMarker().size(), 32);
        QVERIFY(!BackupKeys::checkMarker().contains('\0'));
    }
};

APP_TEST_MAIN(TestBackupFolder)
#include "tst_backupfolder.moc"
