/*
 * Exercises how a backup is laid out and stored on disk: names made fit for folders, paths kept
 * within a backup folder, enciphered data files, XML written as a stream, progress shares and key
 * building. Table-driven cases pair a _data slot, which fills named columns, with the slot of the
 * same name, which fetches them one row at a time. Storage cases depend on order: make the folder,
 * create its salt, derive the folder key from that salt, then write and read back. Disk work stays
 * under one shared temporary directory, where the cases use different names.
 */
#include "backup/BackupFileCipher.h"
#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "common/TestEnvironment.h"
#include "gendra/XmlDocument.h"
#include "vantor/EncryptedFile.h"

#include <QApplication>
#include <QXmlStreamWriter>
#include <QtTest>

// Qt Test finds the private slots through the meta-object, so the moc include at the end has to
// stay while this class lives in a .cpp file. A QFETCH must name a column of the matching _data
// slot and use exactly its type.
class TestBackupFolder : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void safeComponent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("safe");
        QTest::newRow("plain") << "Pixel 7 (GP4BC)"
                               << "Pixel 7 (GP4BC)";
        QTest::newRow("slashes") << "a/b\\c"
                                 << "a_b_c";
        // A pair of dots becomes one underscore and so does each separator: "..", "/", "..", "/"
        // give the four underscores before "etc".
        QTest::newRow("parent") << "../../etc"
                                << "____etc";
        QTest::newRow("dot dot only") << ".."
                                      << "_";
        QTest::newRow("control") << QString("x\ny\tz") << "x_y_z";
        QTest::newRow("empty") << ""
                               << "Android device";
        // A lone dot would name the current folder, so it gets the same fallback name as an empty
        // string.
        QTest::newRow("dot") << "."
                             << "Android device";
        // Long names are cut to 200 bytes of UTF-8, whole characters only.
        QTest::newRow("300 letters") << QString(300, 'M') << QString(200, 'M');
        // Each of these characters takes 3 bytes in UTF-8: 66 make 198 bytes, and a 67th would
        // reach 201.
        QTest::newRow("90 CJK") << QString(90, QChar(0x4E2D)) << QString(66, QChar(0x4E2D));
        // The "x" takes 1 byte and each emoji 4, so 49 emoji end at 197 bytes and a 50th would
        // reach 201. An emoji is two QChars, so a cut counted in QChars could split one.
        QTest::newRow("pairs stay whole") << QString("x") + QString::fromUcs4(U"\U0001F600").repeated(60)
                                          << QString("x") + QString::fromUcs4(U"\U0001F600").repeated(49);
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
        // The same root, name and time stamp collide on purpose: the second call must get a folder
        // of its own with a numbered suffix, not the existing one.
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
        // One step down and two up would end beside the backup folder.
        QTest::newRow("parent") << "/Photo/../../x" << false;
        QTest::newRow("parent backslash") << "..\\x" << false;
        // The text of this path has no dots to object to. It is refused because "link" points out
        // of the folder, so the check has to look at the file system as well.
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
        // Runs for every row, but only the first can create the link; later calls fail because it
        // exists, and the result is not needed. An empty string from resolveInside means the path
        // was refused.
        QFile::link(m_dir.filePath("outside"), folder + "/link");
        QCOMPARE(!BackupFolder::resolveInside(folder, relative).isEmpty(), inside);
    }

    // Files are enciphered as they are written; one that cannot be written
    // whole is not left behind.
    void writeEnciphered()
    {
        const QString folder = m_dir.filePath("cipher");
        QDir().mkpath(folder);
        const QString path = folder + "/data.info";
        // The length is odd, so no even block or chunk size divides it and the last piece is
        // always a partial one.
        const QByteArray plain(3 * 1024 * 1024 + 17, 'p');
        QVERIFY(BackupKeys::createFolderSalt(folder));
        QVERIFY(!BackupKeys::createFolderSalt(folder)); // never over a salt
        // The salt must exist before this call, since the folder key is stretched from it.
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey("k"));
        QVERIFY(!key.isEmpty());

        // All the bytes are written before the callback reports failure, so its return value alone
        // decides that the file is dropped.
        QVERIFY(!BackupFileCipher::write(path, key, [&](QIODevice *d) {
            d->write(plain);
            return false;
        }));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!BackupFileCipher::writeBytes(folder + "/no/such/folder", key, plain));

        QVERIFY(BackupFileCipher::writeBytes(path, key, plain));
        QVERIFY(EncryptedFile::looksEnciphered(path));
        QCOMPARE(BackupKeys::readFile(path, key), plain);
        // A key not stretched yet is stretched with the folder's salt.
        QCOMPARE(BackupKeys::readFile(path, BackupKeys::backupKey("k")), plain);
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList({"data.info", "key.salt"})); // nothing beside it

        // Another folder has another salt: the same password does not open
        // its files with this folder's key, and a folder without a salt is
        // damaged.
        const QString other = m_dir.filePath("cipher-other");
        QDir().mkpath(other);
        QVERIFY(BackupKeys::createFolderSalt(other));
        QVERIFY(BackupKeys::folderSalt(other) != BackupKeys::folderSalt(folder));
        QVERIFY(BackupKeys::folderKey(other, BackupKeys::backupKey("k")) != key);
        // The copied bytes are still enciphered under the first folder's salt. Reading them here
        // stretches the password with the other salt, which gives a different key, and readFile
        // reports the failure as an empty array.
        QVERIFY(QFile::copy(path, other + "/data.info"));
        QCOMPARE(BackupKeys::readFile(other + "/data.info", BackupKeys::backupKey("k")), QByteArray());
        // The data file itself is untouched; losing the salt is enough to make the password
        // useless for it.
        QVERIFY(QFile::remove(folder + "/key.salt"));
        QVERIFY(!BackupKeys::hasFolderSalt(folder));
        QCOMPARE(BackupKeys::readFile(path, BackupKeys::backupKey("k")), QByteArray());
        QFile shortSalt(folder + "/key.salt");
        QVERIFY(shortSalt.open(QIODevice::WriteOnly));
        shortSalt.write(QByteArray(16, 's'));
        // Closing flushes the 16 bytes, so the next check sees a salt that is present but too
        // short, not an empty file.
        shortSalt.close();
        QVERIFY(!BackupKeys::hasFolderSalt(folder));
    }

    // A data file written as a stream reads as the document would, so every
    // reader of backups reads it; a cut stream leaves nothing.
    void streamedDataFileAsTheDocument()
    {
        const QString folder = m_dir.filePath("stream");
        QDir().mkpath(folder);
        QVERIFY(BackupKeys::createFolderSalt(folder));
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey("k"));
        const QStringList bodies{"plain", "", "a < b & c > \"d\" 'e'", QString::fromUtf8("Grüße 😀"), "two\nlines"};

        QDomDocument doc = BackupXml::newDocument("Sms");
        // Size is added by hand only to the DOM version. The callback below writes just the Dict
        // elements, so saveDataStream has to supply the root and the Size element from the count
        // it is given.
        doc.documentElement().appendChild(createTextElement(doc, "Size", QString::number(bodies.size())));
        for (const QString &body : bodies) {
            QDomElement dict = doc.createElement("Dict");
            dict.appendChild(createTextElement(doc, "Body", body));
            QDomElement parts = doc.createElement("Parts");
            parts.appendChild(createTextElement(doc, "Data", "QUJD"));
            dict.appendChild(parts);
            doc.documentElement().appendChild(dict);
        }
        QVERIFY(BackupXml::save(doc, folder + "/dom.info", key));
        QVERIFY(
            BackupXml::saveDataStream(folder + "/stream.info", key, "Sms", bodies.size(), [&](QXmlStreamWriter &xml) {
                for (const QString &body : bodies) {
                    xml.writeStartElement("Dict");
                    xml.writeTextElement("Body", body);
                    xml.writeStartElement("Parts");
                    xml.writeTextElement("Data", "QUJD");
                    xml.writeEndElement();
                    xml.writeEndElement();
                }
                return true;
            }));
        const QByteArray streamed = BackupKeys::readFile(folder + "/stream.info", key);
        QVERIFY(!streamed.isEmpty());
        // The same document to the readers (the stream escapes ">" and
        // quotes in texts too).
        QDomDocument fromStream, fromDom;
        QVERIFY(XmlDocument::parse(streamed, &fromStream));
        QVERIFY(XmlDocument::parse(BackupKeys::readFile(folder + "/dom.info", key), &fromDom));
        // Both files went through the same parser and are printed with the same indent, so
        // differences in escaping vanish while those in structure, order or text remain.
        QCOMPARE(fromStream.toString(4), fromDom.toString(4));
        // Checks the markup text against its source as well, since the comparison above would also
        // hold if both writers damaged it alike.
        QCOMPARE(fromStream.documentElement().elementsByTagName("Body").at(2).toElement().text(), bodies.at(2));

        QVERIFY(
            !BackupXml::saveDataStream(folder + "/cut.info", key, "Sms", 1, [](QXmlStreamWriter &) { return false; }));
        QVERIFY(!QFileInfo::exists(folder + "/cut.info"));
    }

    // A field reads back as the phone gave it; a character XML cannot hold
    // costs only itself, not the whole file.
    void fieldTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("read");
        QTest::newRow("plain") << "plain"
                               << "plain";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("spaces only") << "  "
                                     << "  ";
        // XML parsers turn a raw carriage return, alone or before a line feed, into a line feed,
        // so it survives only if it is written escaped.
        QTest::newRow("carriage return") << "one\r\ntwo\rthree"
                                         << "one\r\ntwo\rthree";
        QTest::newRow("markup") << "a < b & c > \"d\""
                                << "a < b & c > \"d\"";
        // XML 1.0 allows tab, line feed and carriage return but no other characters below 0x20, so
        // 0x01 and 0x1b go and the tab stays.
        QTest::newRow("control characters") << QString("be\x01ll\x1b!\t") << QString("bell!\t");
        QTest::newRow("surrogate pair") << QString::fromUtf8("\xf0\x9f\x98\x80")
                                        << QString::fromUtf8("\xf0\x9f\x98\x80");
        QTest::newRow("lone surrogate") << QString("a") + QChar(0xd800) + "b"
                                        << "ab";
    }
    void fieldTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, read);
        const QString folder = m_dir.filePath("fields");
        QDir().mkpath(folder);
        // The folder is shared by the rows and createFolderSalt refuses to replace a salt, so the
        // first row creates it and later rows take the left side.
        QVERIFY(BackupKeys::hasFolderSalt(folder) || BackupKeys::createFolderSalt(folder));
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey("k"));
        QVERIFY(BackupXml::saveDataStream(folder + "/f.info", key, "Sms", 1, [&](QXmlStreamWriter &xml) {
            xml.writeStartElement("Dict");
            BackupXml::writeField(xml, "Body", text);
            // A second field after the tested one shows that a dropped character does not harm
            // what follows it.
            BackupXml::writeField(xml, "Id", "7");
            xml.writeEndElement();
            return true;
        }));
        XmlDocument::Element root;
        QVERIFY(XmlDocument::readTree(BackupKeys::readFile(folder + "/f.info", key), &root));
        // Child 0 is the Size element and child 1 the Dict. The count is checked first because
        // at(1) relies on it.
        QCOMPARE(root.children.size(), size_t(2));
        QCOMPARE(root.children.at(1).childText("Body"), read);
        QCOMPARE(root.children.at(1).childText("Id"), QString("7"));
    }

    // Where a backup keeps a phone file: the root comes off only as a
    // leading prefix at a component boundary.
    void phoneFileInBackup_data()
    {
        QTest::addColumn<QString>("phonePath");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("written");
        QTest::newRow("below the root") << "/storage/emulated/0/DCIM/Camera/a.jpg"
                                        << "/storage/emulated/0"
                                        << "/Photo/Path/DCIM/Camera/a.jpg" << true;
        QTest::newRow("outside the root") << "/storage/sdcard1/x.jpg"
                                          << "/storage/emulated/0"
                                          << "/Photo/Path/storage/sdcard1/x.jpg" << true;
        QTest::newRow("root text again inside") << "/sdcard/a/sdcard/b.jpg"
                                                << "/sdcard"
                                                << "/Photo/Path/a/sdcard/b.jpg" << true;
        // "/sdcard" is a textual prefix of "/sdcard2" but not a whole component, so nothing is
        // removed.
        QTest::newRow("longer first component") << "/sdcard2/x.jpg"
                                                << "/sdcard"
                                                << "/Photo/Path/sdcard2/x.jpg" << true;
        QTest::newRow("backslashes") << "\\sdcard\\DCIM\\b.jpg"
                                     << "/sdcard"
                                     << "/Photo/Path/DCIM/b.jpg" << true;
        QTest::newRow("root with a slash") << "/sdcard/c.jpg"
                                           << "/sdcard/"
                                           << "/Photo/Path/c.jpg" << true;
        // The mapping leaves the dots in place and resolveInside refuses them. Two steps down and
        // two up would land on etc/passwd within the backup folder, so the ".." parts are refused
        // even where the sum stays inside.
        QTest::newRow("dot dot") << "/sdcard/../../etc/passwd"
                                 << "/sdcard"
                                 << "/Photo/Path/../../etc/passwd" << false;
        QTest::newRow("empty root") << "/sdcard/d.jpg"
                                    << ""
                                    << "/Photo/Path/sdcard/d.jpg" << true;
        QTest::newRow("empty path") << ""
                                    << "/sdcard"
                                    << "" << false;
    }
    void phoneFileInBackup()
    {
        QFETCH(QString, phonePath);
        QFETCH(QString, root);
        QFETCH(QString, relative);
        QFETCH(bool, written);
        QCOMPARE(BackupFolder::phoneFileInBackup("/Photo/Path", phonePath, root), relative);
        const QString folder = m_dir.filePath("mapping");
        QDir().mkpath(folder);
        // By now relative is known to equal the mapped path, so this tests the real output of one
        // function as the input of the other.
        QCOMPARE(!BackupFolder::resolveInside(folder, relative).isEmpty(), written);
    }

    // A folder stays marked from its creation until it is complete; the
    // incomplete ones go, links are not followed.
    void incompleteFolders()
    {
        const QString root = m_dir.filePath("marks");
        const QString cut = BackupFolder::create(root, "Cut", "20240103_090507");
        const QString whole = BackupFolder::create(root, "Whole", "20240103_090507");
        QVERIFY(BackupFolder::isIncomplete(cut) && BackupFolder::isIncomplete(whole));
        QVERIFY(BackupFolder::markComplete(whole));
        QVERIFY(!BackupFolder::isIncomplete(whole));
        const QString outside = BackupFolder::create(m_dir.filePath("elsewhere"), "Out", "20240103_090507");
        // The target is itself still marked incomplete. Following the link would remove it and
        // raise the count below to 2.
        QVERIFY(QFile::link(outside, root + "/linked"));
        QCOMPARE(BackupFolder::removeIncomplete(root), 1);
        QVERIFY(!QFileInfo::exists(cut));
        QVERIFY(QFileInfo(whole).isDir());
        QVERIFY(QFileInfo(outside).isDir());
    }

    // A root that is a file cannot hold folders and says so.
    void rootThatIsAFile()
    {
        const QString root = m_dir.filePath("plainfile");
        QFile f(root);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        BackupFolder::CreateError error = BackupFolder::NoError;
        QCOMPARE(BackupFolder::create(root, "Phone", "20240103_090507", &error), QString());
        QCOMPARE(error, BackupFolder::RootUnusable);
        // Here the root does not exist yet and cannot be made, because its parent is a plain file.
        QCOMPARE(BackupFolder::create(root + "/below", "Phone", "20240103_090507", &error), QString());
        QCOMPARE(error, BackupFolder::RootUnusable);
    }

    void weights_data()
    {
        QTest::addColumn<QList<int>>("types");
        QTest::addColumn<QList<double>>("expected"); // for 0, 1, 3, 6, 8, 9, 10
        // With 100 passed in, the shares add up to 95: three of 9.5, two of 14.25 and two of 19.
        QTest::newRow("all") << QList<int>{0, 1, 3, 6, 8, 9, 10}
                             << QList<double>{9.5, 9.5, 9.5, 14.25, 19.0, 19.0, 14.25};
        // The 95 is divided again among the chosen types in proportion to their base weights: 0.15
        // and 0.2 of 0.35 give about 40.7 and 54.3.
        QTest::newRow("photos and videos")
            << QList<int>{6, 8} << QList<double>{0, 0, 0, 95 * 0.15 / 0.35, 95 * 0.2 / 0.35, 0, 0};
        QTest::newRow("call logs") << QList<int>{3} << QList<double>{0, 0, 95, 0, 0, 0, 0};
    }
    void weights()
    {
        QFETCH(QList<int>, types);
        QFETCH(QList<double>, expected);
        const QSet<int> set(types.begin(), types.end());
        const QMap<int, double> w = BackupProgressWeights::weights(set, 100);
        // The expected values are matched by position, so a type added to or moved in backupOrder
        // needs the same change in every row. Types not chosen may be absent from the map, as
        // value() then yields 0.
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
        // The password goes in front as UTF-8, so "pä" gives 3 bytes and the whole key 67. Another
        // encoding or order would yield other folder keys, and existing backups would no longer
        // open.
        QCOMPARE(BackupKeys::backupKey(QStringLiteral("pä")), QByteArray("p\xc3\xa4") + def);
        QCOMPARE(BackupKeys::checkMarker().size(), 32);
        QVERIFY(!BackupKeys::checkMarker().contains('\0'));
    }
};

APP_TEST_MAIN(TestBackupFolder)
#include "tst_backupfolder.moc"
