/*
 * Runs whole exports into temporary folders and reads the written files back. Records come either
 * from a scan of a fixture phone or from items built by hand; they are checked, then marked for
 * recovery, and the exporter writes the marked ones. A RecordingCallback gathers progress and the
 * error code, and its onProgress hook lets a test change the surroundings in the middle of a run.
 * In the calls here, function 0 or no function info goes with scanned records, and function 2 with
 * a key and folder goes with records of a stored backup.
 */
#include "common/TestFiles.h"
#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "sarnet/SqliteRecover.h"
#include "vantor/AbCallLog.h"
#include "morvit/PRDocumentItem.h"
#include "morvit/PRFileItem.h"
#include "quenta/CBackupExporter.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScopeGuard>
#include <QtTest>

#include <sys/stat.h>

namespace {

// Compares canonical paths, so a link that leads out of root counts as outside even though its own
// name lies below it. An empty root passes, which is why callers also compare the list of files.
bool allInside(const QString &root)
{
    // The closing slash keeps a sibling folder with the same beginning from matching: "/t/out/" is
    // no prefix of "/t/outer/x".
    const QString canon = QFileInfo(root).canonicalFilePath() + '/';
    QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (!QFileInfo(it.next()).canonicalFilePath().startsWith(canon))
            return false;
    return true;
}

// Rows for both ways of writing a file: unnamed files, and temporary names
// as on file systems without them.
void fileModes()
{
    // The tests that use these rows fetch the column by this name and hand it to
    // setUnnamedFilesForTests.
    QTest::addColumn<bool>("unnamed");
    QTest::newRow("unnamed files") << true;
    QTest::newRow("temporary names") << false;
}

// Marks every checked record of the current list of a type.
void markChecked(PRBackup &b, int type) { b.getPRData(type)->setFilteredItemRecoverCur(true); }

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
        // The numbers are data types: 0 contacts, 1 messages, 2 message attachments, 3 call logs,
        // 4 WhatsApp, 6 photos, 8 videos and 10 documents.
        QVERIFY(collector.collectDatas(&scan, {0, 1, 2, 3, 4, 6, 8, 10}, &scanCb, nullptr, false));

        // contacts: all; messages: the deleted ones; call logs: all; WhatsApp:
        // the live chat; photos: the camera's; documents and videos: none
        scan.getContacts()->setCheckAll(true);
        scan.getMessaging()->setCheckAll(true);
        // setCheckAll has checked every message record whatever the filter. The filter set here
        // stays on, so markChecked later marks just the deleted conversation, which gives the
        // recoverCount of 1 below.
        scan.getMessaging()->setFilterODDCur(true);
        scan.getCallHistory()->setCheckAll(true);
        // Here the filter comes first, because setCheckAllFilterCur checks the listed records
        // alone. It also stays on for the marking.
        scan.getPRData(4)->setFilterTextCur(QStringLiteral("Alice"));
        scan.getPRData(4)->setCheckAllFilterCur(true);
        scan.getGallery()->setFilterTextCur(QStringLiteral("DCIM"));
        // Clears the checks of the whole type, listed or not, so that the loop below starts from
        // nothing checked.
        scan.getGallery()->setCheckAll(false);
        scan.getGallery()->setFilterTextCur(QString());
        // The choice is made by the file path, with the text filter cleared again so that the
        // later marking sees every photo.
        for (PRAbstractItem *i : scan.getGallery()->allFilesList())
            i->setFlag(static_cast<PRFileItem *>(i)->filePath().contains("/DCIM/"), PRAbstractItem::FlagChecked);
        scan.getDocuments()->setCheckAll(true); // checked, never marked
        // Marking is a separate step from checking. Type 10 is left out, so the checked documents
        // must not appear among the exported files.
        for (int t : {0, 1, 3, 4, 6})
            markChecked(scan, t);
        QCOMPARE(scan.getMessaging()->recoverCount(), 1);
        QCOMPARE(scan.getGallery()->recoverCount(), 2);

        // The folder does not exist yet, nor does its parent "out"; the export has to create both.
        const QString out = dir.filePath("out/Acme 2026-01-01 10-00-00");
        CBackupExporter exporter;
        exporter.setFunctionInfo(0, QByteArray(), QString());
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb, fx.device()));
        QCOMPARE(cb.errorCode(), 0);
        QVERIFY(cb.finished);
        // Contacts, deleted conversation, call logs, chat and photos make 9 steps. Attachments are
        // written along with their conversation and do not add to the total.
        QCOMPARE(cb.totalValue, 3 + 1 + 2 + 1 + 2);

        const QStringList files = TestFiles::filesBelow(out);
        // The attachment is called evil:\x01name?.png on the phone. The colon, the control
        // character and the question mark each become an underscore, giving evil__name_.png.
        QCOMPARE(files,
                 (QStringList{"CallLogs/CallLogs.csv", "CallLogs/CallLogs.html", "Contacts/Contacts.vcf",
                              "Messages/Attachments/evil__name_.png", "Messages/Messages.csv", "Messages/Messages.html",
                              "Photos/a.jpg", "Photos/b.png", "WhatsApp/Media/IMG-0001.jpg", "WhatsApp/WhatsApp.csv",
                              "WhatsApp/WhatsApp.html"}));
        QVERIFY(allInside(out));

        const QString vcf = QString::fromUtf8(TestFiles::read(out + "/Contacts/Contacts.vcf"));
        QCOMPARE(vcf.count("BEGIN:VCARD"), 3);
        QCOMPARE(vcf.count("END:VCARD"), 3);
        QVERIFY(vcf.contains("FN:Alice Smith\r\n"));
        QVERIFY(vcf.contains("TEL;TYPE=CELL:+49 30 1111111\r\n"));
        QVERIFY(vcf.contains("EMAIL;TYPE=HOME:alice@example.com\r\n"));
        QVERIFY(vcf.contains("N:Jones;Bob;;;\r\n"));

        // only the deleted conversation, its picture linked
        const QString msgs = QString::fromUtf8(TestFiles::read(out + "/Messages/Messages.html"));
        QVERIFY(msgs.contains("deleted text"));
        QVERIFY(!msgs.contains("Hi Alice"));
        // The link has to carry the cleaned name that was written to disk, not the name on the
        // phone, and be relative to the page.
        QVERIFY(msgs.contains("src=\"Attachments/evil__name_.png\""));
        QCOMPARE(TestFiles::read(out + "/Messages/Attachments/evil__name_.png"),
                 TestFiles::read(fx.folder() + "/storage/Pictures/mms/evil:\x01name?.png"));
        const QString csv = QString::fromUtf8(TestFiles::read(out + "/Messages/Messages.csv"));
        // One line end for the heading row and one for the single deleted message.
        QCOMPARE(csv.count("\r\n"), 2);

        const QString calls = QString::fromUtf8(TestFiles::read(out + "/CallLogs/CallLogs.csv"));
        // A heading row and two calls.
        QCOMPARE(calls.count("\r\n"), 3);
        // The apostrophe before the plus sign keeps a spreadsheet from reading the number as a
        // formula.
        QVERIFY(calls.contains("Alice Smith,'+49 30 1111111,"));

        const QString chats = QString::fromUtf8(TestFiles::read(out + "/WhatsApp/WhatsApp.html"));
        QVERIFY(chats.contains("hello"));
        QVERIFY(!chats.contains("bye"));
        QVERIFY(chats.contains("src=\"Media/IMG-0001.jpg\""));
        QCOMPARE(TestFiles::read(out + "/Photos/a.jpg"), TestFiles::read(fx.folder() + "/storage/DCIM/Camera/a.jpg"));

        // a second export into the same folder never overwrites
        RecordingCallback cb2;
        // The marks survive an export, so the same records are written again. Each file whose name
        // is taken gets a number before its suffix, as in "a (1).jpg".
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
        // No device is passed: message texts were already collected by the scan, so this export
        // works without the phone.
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("out")), &cb, nullptr));
        const QString html = QString::fromUtf8(TestFiles::read(dir.filePath("out/Messages/Messages.html")));
        QVERIFY(html.contains("Hi Alice &lt;b&gt;&amp;&lt;/b&gt;"));
        QVERIFY(!html.contains("<b>&</b>"));
        const QString csv = QString::fromUtf8(TestFiles::read(dir.filePath("out/Messages/Messages.csv")));
        // The field holds commas and quotes, so it is wrapped in quotes and each inner quote is
        // doubled: "quoted" turns into ""quoted"".
        QVERIFY(csv.contains("\"Hi back, \"\"quoted\"\", comma\""));
    }

    // Each row pairs a record name with the one file expected below the output folder. The name is
    // treated as a single path component, so no part of it may act as a folder.
    void hostileNamesStayInside_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // Both slashes turn into underscores while the dots stay, since dots inside a longer name
        // do not lead anywhere.
        QTest::newRow("parent folders") << "../../escape.jpg"
                                        << "Photos/.._.._escape.jpg";
        QTest::newRow("separators") << "a/b\\c.jpg"
                                    << "Photos/a_b_c.jpg";
        QTest::newRow("absolute") << "/etc/passwd"
                                  << "Photos/_etc_passwd";
        QTest::newRow("control characters") << QString("ev\x01il\x1f\x7f.png") << "Photos/ev_il__.png";
        // The colon and the opening bracket give two underscores before the x, and the five
        // characters after it give five more.
        QTest::newRow("windows characters") << "c:<x>|?*\".pdf"
                                            << "Photos/c__x_____.pdf";
        // A name made of dots alone would still mean the parent folder after the separators are
        // replaced, so it is replaced as a whole.
        QTest::newRow("dots only") << ".."
                                   << "Photos/_";
        // With no name to use, the file name of the source, src.jpg, takes its place.
        QTest::newRow("empty") << ""
                               << "Photos/src.jpg";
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
        // The second argument says the file is not on the phone, so it is read from this computer
        // and the export needs no device.
        item->setFilePath(src, false);
        item->setFlag(true, PRAbstractItem::FlagChecked);
        scan.getGallery()->addItem(item);
        markChecked(scan, 6);
        // The extra level gives an escaping file a place inside the temporary folder: from
        // out/inner/Photos, "../../escape.jpg" would land in out, where the last comparison of
        // this test would find it.
        const QString out = dir.filePath("out/inner");
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb, nullptr));
        QCOMPARE(TestFiles::filesBelow(out), QStringList{written});
        QCOMPARE(TestFiles::read(out + "/" + written), QByteArray("bytes"));
        QVERIFY(allInside(out));
        QCOMPARE(TestFiles::filesBelow(dir.filePath("out")), QStringList{"inner/" + written});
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
        // With EncipherOnly, reading the plain file through this object yields the enciphered
        // bytes, which are then stored the way a backup holds them. The password has to be set
        // before the file is opened.
        EncryptedFile encipher(plain.fileName());
        encipher.setPassword(key, EncryptedFile::EncipherOnly);
        QVERIFY(encipher.open(QIODevice::ReadOnly));
        QFile stored(backup + "/Photo/Path/DCIM/p.jpg");
        QVERIFY(stored.open(QIODevice::WriteOnly));
        stored.write(encipher.readAll());
        stored.close();
        // This file exists and is readable, so the record that points at it can fail only because
        // of where it lies, not because it is missing.
        QFile outside(dir.filePath("outside.jpg"));
        QVERIFY(outside.open(QIODevice::WriteOnly));
        outside.write("not part of the backup");
        outside.close();

        PRBackup loaded;
        // Paths of backup records are relative to the backup folder in spite of the leading slash:
        // the second one leads from backup up to outside.jpg beside it.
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
        // The two records without a file in the backup count as failed.
        QVERIFY(!exporter.exportBackup(&loaded, QDir(dir.filePath("out")), &cb, nullptr));
        QCOMPARE(exporter.failedCount(), 2);
        // Code 4 goes with an export that ran to its end but lost some files; the good picture is
        // still written.
        QCOMPARE(cb.errorCode(), 4);
        QCOMPARE(TestFiles::filesBelow(dir.filePath("out")), QStringList{"Photos/p.jpg"});
        QCOMPARE(TestFiles::read(dir.filePath("out/Photos/p.jpg")), QByteArray("the picture's plain bytes"));

        // the wrong key writes nothing
        CBackupExporter wrong;
        wrong.setFunctionInfo(2, "another key", backup);
        RecordingCallback cb2;
        QVERIFY(!wrong.exportBackup(&loaded, QDir(dir.filePath("out2")), &cb2, nullptr));
        // The marks are still set, so the same three records are tried again. The picture that
        // worked before now fails too, for its bytes do not decipher with this key.
        QCOMPARE(wrong.failedCount(), 3);
        QVERIFY(TestFiles::filesBelow(dir.filePath("out2")).isEmpty());
    }

    // Files of a backup that are not what they should be are not exported
    // as recovered: a damaged last chunk, a plain file, a link out of the
    // backup.
    void unsoundBackupFilesFail_data()
    {
        // The kinds steer the branches below by their text: "damaged" alters the cipher, "plain"
        // stores the bytes unenciphered, and "link" puts the file outside and links to it.
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged last chunk") << "damaged";
        QTest::newRow("plain file") << "plain";
        QTest::newRow("link out of the backup") << "link";
    }
    void unsoundBackupFilesFail()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QByteArray key("secret-password-and-default-key");
        const QString backup = dir.filePath("backup");
        QDir().mkpath(backup + "/Photo/Path");
        const QString stored = backup + "/Photo/Path/p.jpg";
        // That is 307200 bytes, large enough that damage close to the end comes after a long run
        // of sound data.
        const QByteArray plain(300 * 1024, 'q');
        QFile f(dir.filePath("source"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(plain);
        f.close();
        EncryptedFile enc(f.fileName());
        enc.setPassword(key, EncryptedFile::EncipherOnly);
        QVERIFY(enc.open(QIODevice::ReadOnly));
        QByteArray cipher = enc.readAll();
        enc.close();
        // Flipping a single bit with XOR guarantees that the byte changes, whatever value it had.
        // It is the third byte from the end, so everything before it is intact.
        if (kind == "damaged")
            cipher[cipher.size() - 3] = char(cipher.at(cipher.size() - 3) ^ 0x40);
        // The link's target holds a correctly enciphered file, so its location outside the backup
        // is the sole reason to refuse it.
        if (kind == "link") {
            QFile out(dir.filePath("outside.jpg"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(cipher);
            out.close();
            QVERIFY(QFile::link(out.fileName(), stored));
        } else {
            // The file object closes at the end of this block, which flushes the bytes before the
            // exporter reads them.
            QFile out(stored);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(kind == "plain" ? plain : cipher);
        }
        PRBackup loaded;
        PRFileItem *item = PRFileItem::createItem(0);
        item->setValue("p.jpg", 0);
        item->setFilePath("/Photo/Path/p.jpg", false);
        item->setFlag(true, PRAbstractItem::FlagChecked);
        loaded.getGallery()->addItem(item);
        markChecked(loaded, 6);
        CBackupExporter exporter;
        exporter.setFunctionInfo(2, key, backup);
        RecordingCallback cb;
        QVERIFY(!exporter.exportBackup(&loaded, QDir(dir.filePath("out")), &cb, nullptr));
        QCOMPARE(exporter.failedCount(), 1);
        // Counting the failure is not enough: no partly written picture may stay behind, even
        // where most of the data deciphered.
        QCOMPARE(TestFiles::filesBelow(dir.filePath("out")), QStringList());
    }

    // Names are limited in bytes with their suffix kept; a dangling link in
    // the output folder takes its name and is never written through; the
    // files get their final mode and leave no temporary entries, written
    // as unnamed files or, where a file system has none, renamed.
    void namesAndLinksInTheOutput_data() { fileModes(); }

    void namesAndLinksInTheOutput()
    {
        QFETCH(bool, unnamed);
        CBackupExporter::setUnnamedFilesForTests(unnamed);
        // The switch is static and outlives this test. A failing QVERIFY returns early, so a scope
        // guard puts it back for the tests that follow.
        const auto restore = qScopeGuard([] { CBackupExporter::setUnnamedFilesForTests(true); });
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("cache"));
        QFile src(dir.filePath("cache/src.jpg"));
        QVERIFY(src.open(QIODevice::WriteOnly));
        src.write("bytes");
        src.close();
        const QString longName = QString(249, 'n') + ".jpeg";         // 254 bytes
        // The character takes three bytes in UTF-8, so 100 of them and ".png" make 304 bytes,
        // though the name has just 104 characters. A limit counted in characters would let it
        // through.
        const QString cjkName = QString(100, QChar(0x4E2D)) + ".png"; // 304 bytes
        PRBackup scan;
        // The long name appears twice on purpose. It fits once with 254 bytes, but " (1)" would
        // bring the second to 258, so the stem must be shortened to make room for the number while
        // ".jpeg" stays.
        for (const QString &name : {longName, longName, cjkName, QString("linked.jpg")}) {
            PRFileItem *item = PRFileItem::createItem(0);
            item->setValue(name, 0);
            item->setFilePath(src.fileName(), false);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            scan.getGallery()->addItem(item);
        }
        markChecked(scan, 6);
        const QString out = dir.filePath("out");
        QDir().mkpath(out + "/Photos");
        // The link's target does not exist, so a plain existence check, which follows links, would
        // report the name as free.
        QVERIFY(QFile::link(dir.filePath("nowhere/victim.jpg"), out + "/Photos/linked.jpg"));
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(out), &cb, nullptr));
        // Qt lists broken links only with QDir::System; without it the dangling link would be
        // missing from the count.
        const QStringList files = QDir(out + "/Photos").entryList(QDir::Files | QDir::System, QDir::Name);
        // Four exported pictures and the link that was there before.
        QCOMPARE(files.size(), 5);
        for (const QString &name : files) {
            QVERIFY2(name.toUtf8().size() <= 255, qPrintable(name));
            QVERIFY(name.endsWith(".jpeg") || name.endsWith(".png") || name.endsWith(".jpg"));
        }
        QCOMPARE(files.filter(".jpeg").size(), 2);
        QVERIFY(files.contains("linked (1).jpg"));
        QCOMPARE(TestFiles::read(out + "/Photos/linked (1).jpg"), QByteArray("bytes"));
        QVERIFY(!QFileInfo::exists(dir.filePath("nowhere/victim.jpg")));
        QVERIFY(QFileInfo(out + "/Photos/linked.jpg").isSymLink());
        struct stat st;
        QCOMPARE(::stat(QFile::encodeName(out + "/Photos/linked (1).jpg").constData(), &st), 0);
        // The mask drops the file type bits and keeps the permission bits with setuid, setgid and
        // sticky, so a stray special bit would fail the comparison too.
        QCOMPARE(int(st.st_mode & 07777), 0644);
        // Temporary names contain ".export-" and begin with a dot, so the listing has to include
        // hidden files to find leftovers.
        QCOMPARE(QDir(out + "/Photos").entryList(QDir::Hidden | QDir::Files).filter(".export-"), QStringList());
    }

    // Cells a spreadsheet would run as formulas are written as text.
    void formulaCellsAreQuoted()
    {
        QTemporaryDir dir;
        PRBackup scan;
        QMap<int, QString> names;
        // Names are trimmed by the data model: tab and CR come in the number.
        const QStringList hostile{"=HYPERLINK(\"x\")", "+1+1", "-2", "@SUM(A1)", "\tx", "\ry", "plain"};
        for (const QString &text : hostile) {
            AbCallLog entry;
            // These two texts would lose their first character as a name, so they go into the
            // number and the name becomes a harmless "N".
            const bool spaced = text.startsWith('\t') || text.startsWith('\r');
            entry.address = spaced ? text : QStringLiteral("112");
            entry.name = spaced ? QStringLiteral("N") : text;
            PRCallHistoryItem *item = SqliteRecover::toCallLogItem(&scan, entry, names);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            scan.getCallHistory()->addItem(item);
        }
        markChecked(scan, 3);
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("out")), &cb, nullptr));
        const QString csv = QString::fromUtf8(TestFiles::read(dir.filePath("out/CallLogs/CallLogs.csv")));
        // The apostrophe goes in front of the text before the CSV quoting is applied. The first
        // cell therefore shows doubled inner quotes, and the one with a carriage return is wrapped
        // in quotes with the apostrophe inside them; a tab alone needs no wrapping.
        for (const QString &cell : {QString("'=HYPERLINK(\"\"x\"\")"), QString("'+1+1"), QString("'-2"),
                                    QString("'@SUM(A1)"), QString("'\tx"), QString("\"'\ry\"")})
            QVERIFY2(csv.contains(cell), qPrintable(cell));
        // An ordinary text gets no apostrophe, so the rule must look at the first character and
        // not simply prefix each cell.
        QVERIFY(csv.contains("plain,") && !csv.contains("'plain"));
        QVERIFY(!csv.contains(",=") && !csv.contains(",+1") && !csv.contains(",@"));
    }

    // A picture that many message parts name is cached and exported once.
    void sharedAttachmentOnce()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        QDir().mkpath(fx.folder() + "/storage/Pictures");
        QFile pic(fx.folder() + "/storage/Pictures/shared.jpg");
        QVERIFY(pic.open(QIODevice::WriteOnly));
        pic.write(QByteArray(10000, 'p'));
        pic.close();
        QJsonArray parts;
        // All 300 parts belong to one message and name the same file on the phone.
        for (int i = 0; i < 300; ++i)
            parts.append(QJsonObject{{"mime", "image/jpeg"}, {"file", "Pictures/shared.jpg"}});
        QJsonArray messages{QJsonObject{{"id", 1},
                                        {"threadId", 1},
                                        {"address", "+1"},
                                        {"type", 1},
                                        {"dateReceived", "1718211000000"},
                                        {"parts", parts}}};
        QFile store(fx.folder() + "/messages.json");
        // Replaces the fixture's own messages, so the one built here is the only message the scan
        // finds. This has to happen before collectDatas reads the store.
        QVERIFY(store.open(QIODevice::WriteOnly | QIODevice::Truncate));
        store.write(QJsonDocument(messages).toJson());
        store.close();
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup scan;
        RecordingCallback scanCb;
        QVERIFY(collector.collectDatas(&scan, {1, 2}, &scanCb, nullptr, false));
        // The 300 parts give one attachment record and, as the next line checks, one file in the
        // cache.
        QCOMPARE(scan.getPRData(2)->allCount(), 1);
        QCOMPARE(TestFiles::filesBelow(dir.filePath("cache")).size(), 1);
        scan.getMessaging()->setCheckAll(true);
        markChecked(scan, 1);
        CBackupExporter exporter;
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("out")), &cb, nullptr));
        // Had each part been exported by itself, the folder would also hold "shared (1).jpg" and
        // so on.
        QCOMPARE(TestFiles::filesBelow(dir.filePath("out/Messages/Attachments")), QStringList{"shared.jpg"});
        const QString html = QString::fromUtf8(TestFiles::read(dir.filePath("out/Messages/Messages.html")));
        // Sharing the file must not drop any reference: each part still has its own image tag,
        // pointing at the one copy.
        QCOMPARE(html.count("src=\"Attachments/shared.jpg\""), 300);
    }

    // Files of this computer are copied several at a time: a name taken
    // while its file is in flight still gives the next free name, an
    // unreadable one fails alone, and a cancel leaves only the files named
    // before it, whole, and nothing that is written later.
    void filesInFlight_data() { fileModes(); }

    void filesInFlight()
    {
        QFETCH(bool, unnamed);
        CBackupExporter::setUnnamedFilesForTests(unnamed);
        const auto restore = qScopeGuard([] { CBackupExporter::setUnnamedFilesForTests(true); });
        QTemporaryDir dir;
        QDir().mkpath(dir.filePath("cache"));
        PRBackup scan;
        const int count = 60;
        for (int i = 0; i < count; ++i) {
            const QString source = dir.filePath(QStringLiteral("cache/%1.jpg").arg(i));
            // File 7 is never created although its record is added below, which makes it the
            // single failure.
            if (i != 7)
                TestFiles::write(source, QByteArray(20000 + i, char('a' + i % 26)));
            PRFileItem *item = PRFileItem::createItem(0);
            item->setValue(QStringLiteral("p%1.jpg").arg(i), 0);
            item->setSize(20000 + i);
            item->setFilePath(source, false);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            scan.getGallery()->addItem(item);
        }
        markChecked(scan, 6);
        CBackupExporter exporter;

        const QString out = dir.filePath("out");
        RecordingCallback taking;
        // The first progress report arrives while later files are still being copied. Creating
        // p5.jpg at that moment takes the name after the export has begun, so a check made only at
        // the start would miss it.
        taking.onProgress = [&](int calls) {
            if (calls == 1)
                TestFiles::write(out + "/Photos/p5.jpg", "taken");
        };
        QVERIFY(!exporter.exportBackup(&scan, QDir(out), &taking, nullptr));
        QCOMPARE(taking.errorCode(), 4);
        QCOMPARE(exporter.failedCount(), 1);
        // The file that fails is reported as well, so the progress still reaches the full count.
        QCOMPARE(taking.calls, count);
        QCOMPARE(TestFiles::read(out + "/Photos/p5.jpg"), QByteArray("taken"));
        // Record 5 has 20000 + 5 bytes of 'a' + 5, which is 'f'; the length and letter differ from
        // its neighbours, so mixed-up contents would show.
        QCOMPARE(TestFiles::read(out + "/Photos/p5 (1).jpg"), QByteArray(20005, 'f'));
        QVERIFY(!QFileInfo::exists(out + "/Photos/p7.jpg"));
        // 59 exported files and the "taken" one make 60 again. Hidden files are included, so a
        // leftover temporary file would raise the number.
        QCOMPARE(QDir(out + "/Photos").entryList(QDir::Files | QDir::Hidden).size(), count);

        const QString cancelOut = dir.filePath("cancel");
        RecordingCallback cancel;
        cancel.onProgress = [&](int calls) {
            if (calls == 3)
                cancel.cancelled = true;
        };
        QVERIFY(!exporter.exportBackup(&scan, QDir(cancelOut), &cancel, nullptr));
        // A cancel makes the export return false but is not an error, so the code stays 0.
        QCOMPARE(cancel.errorCode(), 0);
        const QStringList left = QDir(cancelOut + "/Photos").entryList(QDir::Files | QDir::Hidden, QDir::Name);
        // Three files had been reported when the cancel came. Copies in flight at that time must
        // not turn up under their names, nor as hidden files.
        QCOMPARE(left, QStringList({"p0.jpg", "p1.jpg", "p2.jpg"}));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(TestFiles::read(cancelOut + QStringLiteral("/Photos/p%1.jpg").arg(i)),
                     QByteArray(20000 + i, char('a' + i)));
    }

    void lostPhoneAndCancel()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        PRBackup scan;
        // All three records name the same picture on the phone but have different names, so one
        // fixture file gives three separate pulls.
        for (int i = 0; i < 3; ++i) {
            PRFileItem *item = PRFileItem::createItem(0);
            item->setValue(QStringLiteral("a%1.jpg").arg(i), 0);
            // The true marks the path as one on the phone, so each export below depends on the
            // device it is given.
            item->setFilePath(QStringLiteral("/storage/emulated/0/DCIM/Camera/a.jpg"), true);
            item->setFlag(true, PRAbstractItem::FlagChecked);
            scan.getGallery()->addItem(item);
        }
        markChecked(scan, 6);
        CBackupExporter exporter;

        // files still on the phone are pulled from it
        RecordingCallback ok;
        QVERIFY(exporter.exportBackup(&scan, QDir(dir.filePath("ok")), &ok, fx.device()));
        QCOMPARE(TestFiles::filesBelow(dir.filePath("ok")).size(), 3);

        // the phone goes away after the first file
        RecordingCallback lost;
        // The device is detached from within the first progress report, when a0.jpg is already
        // written; the next pull then finds no phone.
        lost.onProgress = [&](int calls) {
            if (calls == 1)
                fx.device()->detach();
        };
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("lost")), &lost, fx.device()));
        QCOMPARE(lost.errorCode(), 1);
        // The finished file is kept, and nothing is left of the two that could not be pulled.
        QCOMPARE(TestFiles::filesBelow(dir.filePath("lost")), QStringList{"Photos/a0.jpg"});
        RecordingCallback none;
        // Passing no device at all gives the same code 1 as losing it on the way.
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("none")), &none, nullptr));
        QCOMPARE(none.errorCode(), 1);

        // a cancel stops after the file in hand
        ScanPhoneFixture fx2(dir.filePath("phone2"));
        // A second phone is needed because the first was detached above and would end the export
        // with code 1 instead of a cancel.
        RecordingCallback cancel;
        cancel.onProgress = [&](int) { cancel.cancelled = true; };
        QVERIFY(!exporter.exportBackup(&scan, QDir(dir.filePath("cancel")), &cancel, fx2.device()));
        QCOMPARE(cancel.errorCode(), 0);
        QCOMPARE(TestFiles::filesBelow(dir.filePath("cancel")).size(), 1);
    }
};

APP_TEST_MAIN(TestBackupExporter)
#include "tst_backupexporter.moc"
