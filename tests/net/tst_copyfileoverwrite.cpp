/*
 * Checks a file copy that replaces its target as a whole: after a success the target holds exactly
 * the source's bytes, after a failure it is what it was before. The new content is made in a
 * temporary file beside the target, so the tests also look for files left in the folder. The
 * failures range from a missing or empty source to one that opens but cannot be read.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "net/CopyFileOverwrite.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

class TestCopyFileOverwrite : public QObject
{
    Q_OBJECT
private slots:
    void copies_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("targetReadOnly");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QByteArray>("targetAfter");
        // 307205 bytes, not a multiple of 1024, so a copy made in blocks has to handle a shorter
        // last one.
        const QByteArray big(300 * 1024 + 5, 'b');
        QTest::newRow("new target") << QByteArray("new") << false << false << true << QByteArray("new");
        // The target is longer than the source. Writing over it in place without cutting it would
        // leave "new content".
        QTest::newRow("over a longer target") << QByteArray("new") << true << false << true << QByteArray("new");
        // Replacing a file needs write permission on its folder, not on the file, so a read-only
        // target is no obstacle.
        QTest::newRow("over a read-only target") << QByteArray("new") << true << true << true << QByteArray("new");
        QTest::newRow("large source") << big << true << false << true << big;
        // An empty source counts as a failure and does not empty the target.
        QTest::newRow("empty source keeps target")
            << QByteArray() << true << false << false << QByteArray("old content");
    }
    void copies()
    {
        QFETCH(QByteArray, source);
        QFETCH(bool, targetExists);
        QFETCH(bool, targetReadOnly);
        QFETCH(bool, result);
        QFETCH(QByteArray, targetAfter);
        QTemporaryDir dir;
        const QString src = dir.filePath("src");
        const QString dst = dir.filePath("dst");
        QVERIFY(TestFiles::write(src, source));
        if (targetExists) {
            QVERIFY(TestFiles::write(dst, "old content"));
            if (targetReadOnly)
                QFile::setPermissions(dst, QFileDevice::ReadOwner);
        }
        QCOMPARE(copyFileOverwrite(src, dst), result);
        QCOMPARE(TestFiles::read(dst), targetAfter);
        // Source and target make 2 files; a temporary file left under a visible name would make 3.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), targetExists || result ? 2 : 1);
    }

    void failuresKeepTheOldTarget()
    {
        QTemporaryDir dir;
        const QString dst = dir.filePath("dst");
        QVERIFY(TestFiles::write(dst, "old content"));
        // Source missing.
        QVERIFY(!copyFileOverwrite(dir.filePath("missing"), dst));
        QCOMPARE(TestFiles::read(dst), QByteArray("old content"));
        // Source unreadable: a folder.
        QVERIFY(!copyFileOverwrite(dir.path(), dst));
        QCOMPARE(TestFiles::read(dst), QByteArray("old content"));
        // Target folder not writable: no temporary file can be made beside it.
        if (::geteuid() != 0) {
            // Skipped for root, whom permission bits do not keep from writing.
            QVERIFY(TestFiles::write(dir.filePath("src"), "new"));
            // The execute bit stays set, as files inside the folder could not be reached without
            // it.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            QVERIFY(!copyFileOverwrite(dir.filePath("src"), dst));
            // Write permission is needed again so that QTemporaryDir can remove the folder's
            // content at the end.
            QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QCOMPARE(TestFiles::read(dst), QByteArray("old content"));
        }
    }

    // A source that opens but cannot be read leaves the target as it was
    // (reading /proc/self/mem at offset 0 fails).
    void failedReadKeepsTheOldTarget()
    {
        QTemporaryDir dir;
        const QString dst = dir.filePath("dst");
        QVERIFY(TestFiles::write(dst, "old content"));
        QVERIFY(!copyFileOverwrite(QStringLiteral("/proc/self/mem"), dst));
        QCOMPARE(TestFiles::read(dst), QByteArray("old content"));
        // The read fails after the file was opened, so this checks that an abandoned temporary
        // file is removed as well.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"dst"});
    }
};

APP_TEST_MAIN(TestCopyFileOverwrite)
#include "tst_copyfileoverwrite.moc"
