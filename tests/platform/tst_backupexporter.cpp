#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "morvit/PRBackup.h"
#include "morvit/PRDocumentItem.h"
#include "morvit/PRFileItem.h"
#include "quenta/CBackupExporter.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QDirIterator>
#include <QtTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList filesBelow(const QString &root)
{
    QStringList out;
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        out << QDir(root).relativeFilePath(it.next());
    out.sort();
    return out;
}

bool allInside(const QString &root)
{
    const QString canon = QFileInfo(root).canonicalFilePath() + '/';
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!QFileInfo(it.next()).canonicalFilePath().startsWith(canon))
            return false;
    return true;
}

// Marks every checked record of the current list of a type.
void markChecked(PRBackup &b, int type)
{
    b.getPRData(type)->setFilteredItemRecoverCur(true);
}

} // namespace

class TestBackupExporter : public QObject
{
    Q_OBJECT
private slots:
    // A rooted scan of the test phone; some records checked and marked,
    // exported and read back.
    void exportsTheMarkedRecords()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        collector.setGotRootPrivilege(true);
        PRBackup scan;
        RecordingCallback scanCb;
        QVERIFY(collector.collectDatas(&scan, {0, 1, 2, 3, 4, 6, 8, 10}, &scanCb, nullptr, false));

        // contacts: all; messages: the deleted ones; call logs: all; WhatsApp:
        // the live chat; photos: the camera's; documents and videos: none
        scan.getContacts()->setCheckAll(true);
        scan.getMessaging()->setCheckAll(true);
        scan.getMessaging()->setFilterODDCur(true);
        scan.getCallHistory()->setCheckAll(true);
        scan.getPRData(4)->setFilterTextCur(QStringLiteral("Alice"));
        scan.getPRData(4)->setCheckAllFilterCur(true);
        scan.getGallery()->setFilterTextCur(QStringLiteral("DCIM"));
        scan.getGallery()->setCheckAll(false);
        scan.getGallery()->setFilterTextCur(QString());
        for (PRAbstractItem *i : scan.getGallery()->allFilesList())
            i->setFlag(static_cast<PRFileItem *>(i)->filePath().contains("/DCIM/"), PRAbstractItem::FlagChecked);
        scan.getDocuments()->setCheckAll(true); // checked, never marked
        for (int t : {0, 1, 3, 4, 6})
            markChecked(scan, t);
        QCOMPARE(scan.getMessaging()->recoverCount(), 1);
        QCOMPARE(scan.getGallery()->recoverCount(), 2);

        const QString out = dir.filePath("out/Acme 2026-01-01 10-00-00");
        CBackupExporter exporter;
        exporter.setFunctionInfo(0, QByteArray(), QString());
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb, fx.device()));
        QCOMPARE(cb.errorCode(), 0);
        QVERIFY(cb.finished);
        QCOMPARE(cb.totalValue, 3 + 1 + 2 + 1 + 2);

        const QStringList files = filesBelow(out);
        QCOMPARE(files,
                 (QStringList{"CallLogs/CallLogs.csv", "CallLogs/CallLogs.html", "Contacts/Contacts.vcf",
                              "Messages/Attachments/evil__name_.png", "Messages/Messages.csv",
                              "Messages/Messages.html", "Photos/a.jpg", "Photos/b.png", "WhatsApp/Media/IMG-0001.jpg",
                              "WhatsApp/WhatsApp.csv", "WhatsApp/WhatsApp.html"}));
        QVERIFY(allInside(out));

        const QString vcf = QString::fromUtf8(readAll(out + "/Contacts/Contacts.vcf"));
        QCOMPARE(vcf.count("BEGIN:VCARD"), 3);
        QCOMPARE(vcf.count("END:VCARD"), 3);
        QVERIFY(vcf.contains("FN:Alice Smith\r\n"));
        QVERIFY(vcf.contains("TEL;TYPE=MOBILE:+49 30 1111111\r\n"));
        QVERIFY(vcf.contains("EMAIL;TYPE=HOME:alice@example.com\r\n"));
        QVERIFY(vcf.contains("N:Jones;Bob;;;\r\n"));

        // only the deleted conversation, its picture linked
        const QString msgs = QString::fromUtf8(readAll(out + "/Messages/Messages.html"));
        QVERIFY(msgs.contains("deleted text"));
        QVERIFY(!msgs.contains("Hi Alice"));
        QVERIFY(msgs.contains("src=\"Attachments/evil__name_.png\""));
        QCOMPARE(readAll(out + "/Messages/Attachments/evil__name_.png"),
                 readAll(fx.folder() + "/storage/Pictures/mms/evil:\x01name?.png"));
        const QString csv = QString::fromUtf8(readAll(out + "/Messages/Messages.csv"));
        QCOMPARE(csv.count("\r\n"), 2);

        const QString calls = QString::fromUtf8(readAll(out + "/CallLogs/CallLogs.csv"));
        QCOMPARE(calls.count("\r\n"), 3);
        QVERIFY(calls.contains("Alice Smith,+49 30 1111111,"));

        const QString chats = QString::fromUtf8(readAll(out + "/WhatsApp/WhatsApp.html"));
        QVERIFY(chats.contains("hello"));
        QVERIFY(!chats.contains("bye"));
        QVERIFY(chats.contains("src=\"Media/IMG-0001.jpg\""));
        QCOMPARE(readAll(out + "/Photos/a.jpg"), readAll(fx.folder() + "/storage/DCIM/Camera/a.jpg"));

        // a second export into the same folder never overwrites
        RecordingCallback cb2;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb2, fx.device()));
        QVERIFY(QFile::exists(out + "/Photos/a (1).jpg"));
        QVERIFY(QFile::exists(out + "/Contacts/Contacts (1).vcf"));
    }

    void textsAreEscaped()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup scan;
        RecordingCallback scanCb;
        QVERIFY(collector.collectDatas(&scan, {1}, &scanCb, nullptr, false));
        scan.getMessaging()->setCheckAll(true);
        markChecked(scan, 1);
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("out")), &cb, nullptr));
        const QString html = QString::fromUtf8(readAll(dir.filePath("out/Messages/Messages.html")));
        QVERIFY(html.contains("Hi Alice &lt;b&gt;&amp;&lt;/b&gt;"));
        QVERIFY(!html.contains("<b>&</b>"));
        const QString csv = QString::fromUtf8(readAll(dir.filePath("out/Messages/Messages.csv")));
        QVERIFY(csv.contains("\"Hi back, \"\"quoted\"\", comma\""));
    }

    void hostileNamesStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        QTest::newRow("parent folders") << "../../escape.jpg" << "Photos/.._.._escape.jpg";
        QTest::newRow("separators") << "a/b\\c.jpg" << "Photos/a_b_c.jpg";
        QTest::newRow("absolute") << "/etc/passwd" << "Photos/_etc_passwd";
        QTest::newRow("control characters") << QString("ev\x01il\x1f\x7f.png") << "Photos/ev_il__.png";
        QTest::newRow("windows characters") << "c:<x>|?*\".pdf" << "Photos/c__x_____.pdf";
        QTest::newRow("dots only") << ".." << "Photos/_";
        QTest::newRow("empty") << "" << "Photos/src.jpg";
    }
    void hostileNamesStayInside()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString src = dir.filePath("cache/src.jpg");
        QDir().mkpath(dir.filePath("cache"));
        QFile f(src);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("bytes");
        f.close();
        PRBackup scan;
        PRFileItem *item = PRFileItem::createItem(0);
        item->setValue(name, 0);
        item->setFilePath(src, false);
        item->setFlag(true, PRAbstractItem::FlagChecked);
        scan.getGallery()->addItem(item);
        markChecked(scan, 6);
        const QString out = dir.filePath("out/inner");
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb, nullptr));
        QCOMPARE(filesBelow(out), QStringList{written});
        QCOMPARE(readAll(out + "/" + written), QByteArray("bytes"));
        QVERIFY(allInside(out));
        QCOMPARE(filesBelow(dir.filePath("out")), QStringList{"inner/" + written});
    }

    // A backup under review: files are deciphered with the backup's key;
    // a record naming a path outside the backup folder is skipped.
    void backupFilesAreDeciphered()
    {
        QTemporaryDir dir;
        const QByteArray key("secret-password-and-default-key");
        const QString backup = dir.filePath("backup");
        QDir().mkpath(backup + "/Photo/Path/DCIM");
        QFile plain(dir.filePath("plain.jpg"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("the picture's plain bytes");
        plain.close();
        EncryptedFile encipher(plain.fileName());
        encipher.setPassword(key, EncryptedFile::EncipherOnly);
        QVERIFY(encipher.open(QIODevice::ReadOnly));
        QFile stored(backup + "/Photo/Path/DCIM/p.jpg");
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(encipher.readAll());
        stored.close();
        QFile outside(dir.filePath("outside.jpg"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("not part of the backup");
        outside.close();

        PRBackup loaded;
        for (const char *path : {"/Photo/Path/DCIM/p.jpg", "/../outside.jpg", "/Photo/Path/missing.jpg"}) {
            PRFileItem *item = PRFileItem::createItem(0);
            item->setValue(QFileInfo(path).fileName(), 0);
            item->setFilePath(QString::fromLatin1(path), false);
            item->setFlag(true, PRAbstractItem::FlagFromBackup);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            loaded.getGallery()->addItem(item);
        }
        markChecked(loaded, 6);
        CBackupExporter exporter;
        exporter.setFunctionInfo(2, key, backup);
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&loaded, QDir(dir.filePath("out")), &cb, nullptr));
        QCOMPARE(filesBelow(dir.filePath("out")), QStringList{"Photos/p.jpg"});
        QCOMPARE(readAll(dir.filePath("out/Photos/p.jpg")), QByteArray("the picture's plain bytes"));

        // the wrong key writes nothing
        CBackupExporter wrong;
        wrong.setFunctionInfo(2, "another key", backup);
        RecordingCallback cb2;
        QVERIFY(wrong.exportBackup(&loaded, QDir(dir.filePath("out2")), &cb2, nullptr));
        QVERIFY(filesBelow(dir.filePath("out2")).isEmpty());
    }

    void lostPhoneAndCancel()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        PRBackup scan;
        for (int i = 0; i < 3; ++i) {
            PRFileItem *item = PRFileItem::createItem(0);
            item->setValue(QStringLiteral("a%1.jpg").arg(i), 0);
            item->setFilePath(QStringLiteral("/storage/emulated/0/DCIM/Camera/a.jpg"), true);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            scan.getGallery()->addItem(item);
        }
        markChecked(scan, 6);
        CBackupExporter exporter;

        // files still on the phone are pulled from it
        RecordingCallback ok;
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("ok")), &ok, fx.device()));
        QCOMPARE(filesBelow(dir.filePath("ok")).size(), 3);

        // the phone goes away after the first file
        RecordingCallback lost;
        lost.onProgress = [&](int calls) {
            if (calls == 1)
                fx.device()->detach();
        };
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("lost")), &lost, fx.device()));
        QCOMPARE(lost.errorCode(), 1);
        QCOMPARE(filesBelow(dir.filePath("lost")), QStringList{"Photos/a0.jpg"});
        RecordingCallback none;
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("none")), &none, nullptr));
        QCOMPARE(none.errorCode(), 1);

        // a cancel stops after the file in hand
        ScanPhoneFixture fx2(dir.filePath("phone2"));
        RecordingCallback cancel;
        cancel.onProgress = [&](int) { cancel.cancelled = true; };
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("cancel")), &cancel, fx2.device()));
        QCOMPARE(cancel.errorCode(), 0);
        QCOMPARE(filesBelow(dir.filePath("cancel")).size(), 1);
    }
};

APP_TEST_MAIN(TestBackupExporter)
#include "tst_backupexporter.moc"
