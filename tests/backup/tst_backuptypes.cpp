// Contacts, messages, photos, videos, audio files and documents through the
// backup and restore worker: back up a virtual phone, load the backup,
// restore it into an empty phone and compare.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"
#include "backup/BackupFileCipher.h"
#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupXml.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvProductInfo.h"
#include "vantor/AbMsgSession.h"
#include "vantor/EncryptedFile.h"
#include "vantor/SmsDefaultAppRecord.h"
#include "vantor/VirtualPhone.h"

#include <QBuffer>
#include <QDirIterator>
#include <QDomDocument>
#include <QImage>
#include <QRegularExpression>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// The type ids used throughout: 0 contacts, 1 messages, 3 call logs, 6 photos, 8 videos, 9 audio
// and 10 documents.
const QSet<int> kAllTypes{0, 1, 3, 6, 8, 9, 10};

// A null device, or one that is no AdDevice, gives an empty serial. makeCurrent can therefore poll
// it while no phone is connected.
QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

// A file that cannot be opened reads as empty, the same as an empty file. Comparisons that use
// this also compare the lists of file names, or compare with known content.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A missing file or one that holds no array gives an empty array, so a size check of 0 does not
// prove that the file is there.
QJsonArray jsonArray(const QString &path) { return QJsonDocument::fromJson(fileBytes(path)).array(); }

// PNG keeps colours exactly, which lets roundTrip compare a single pixel of the loaded thumbnail
// with plain red.
QByteArray pngBytes(const QColor &colour)
{
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Every file below `folder` by its path relative to it, with its bytes.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    // The map sorts by path, so two key lists can be compared whatever order the disk returns.
    // Hidden files are not listed, since the filter does not ask for them.
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), fileBytes(path));
    }
    return files;
}

// The folder a restore wrote below the phone's storage.
QString restoreFolder(const QString &phone)
{
    // Takes the first match, so it fits a phone that was restored into once. Without a restore
    // folder the result is empty.
    QDirIterator it(phone + "/storage", {"restore_*"}, QDir::Dirs, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

// Only direct children, in document order and with repeats, so a comparison with a literal list
// also fails on a swapped or doubled element.
QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}

QJsonObject message(qint64 id, quint64 thread, const QString &address, const QString &received, const QString &sent,
                    int type, const QString &body)
{
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so the ids survive.
    // The dates are texts in milliseconds, and an empty one means that the phone has none.
    return QJsonObject{
        {"id", double(id)}, {"threadId", double(thread)}, {"address", address}, {"dateReceived", received},
        {"dateSent", sent}, {"subject", "S" + body},      {"body", body},       {"type", type},
        {"deleted", false}};
}

QByteArray someBytes(int size, char seed)
{
    // The step 7 is odd, so each run of 256 bytes takes every value once, zero included: with seed
    // 1, byte 73 is 1 + 511 = 512, which wraps to 0. Code that stops at a zero byte would cut
    // these files. A different seed and size per file also shows up contents that were swapped.
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char(seed + i * 7); // zero bytes included
    return bytes;
}

// A phone with a bit of everything the formats carry.
QString fixturePhone(VirtualPhoneFixture &phones, const QString &name)
{
    QJsonObject d = VirtualPhoneFixture::description(name.toUpper());
    d["defaultSmsApp"] = "com.android.mms";
    const QString folder = phones.createPhone(name, d);
    // Chosen for what formats tend to lose: an id above 32 bits (5000000000 against a limit of
    // 4294967295), a line break in the notes, a photo with a zero byte, a birthday at midnight and
    // an anniversary without its year. The photo is built with an explicit length of 5, because a
    // plain C string would end at the zero.
    const QJsonObject zed{
        {"id", 5000000000.0},
        {"displayName", "Zed Zero"},
        {"firstName", "Zed"},
        {"jobTitle", "Keeper"},
        {"birthdayHaveYear", true},
        {"birthday", "2001-03-07T00:00:00"},
        {"notes", "line one\nline two"},
        {"photo", QString::fromLatin1(QByteArray("ph\0to", 5).toBase64())},
        {"phones", QJsonArray{QJsonObject{{"id", 11}, {"type", "mobile"}, {"label", ""}, {"value", "+4930555"}}}},
        {"emails", QJsonArray{QJsonObject{{"id", 12}, {"type", "home"}, {"value", "zed@example.org"}}}},
        {"addresses",
         QJsonArray{QJsonObject{{"id", 13},
                                {"type", "work"},
                                {"city", "Berlin"},
                                {"street", "Allee 1"},
                                {"postalCode", "10115"},
                                {"country", "DE"},
                                {"address", "Allee 1, Berlin"}}}},
        {"dates",
         QJsonArray{
             QJsonObject{{"id", 14}, {"type", "anniversary"}, {"haveYear", false}, {"date", "2000-03-07T00:00:00"}}}},
        {"ims", QJsonArray{QJsonObject{{"id", 15}, {"service", 3}, {"serviceName", "Chat"}, {"user", "zed"}}}},
        {"urls", QJsonArray{QJsonObject{{"id", 16}, {"value", "https://example.org"}}}},
        {"relateds", QJsonArray{QJsonObject{{"id", 17}, {"type", "brother"}, {"value", "Ned"}}}},
    };
    // The second contact has no name at all; roundTrip expects it to be listed as "No Name".
    VirtualPhoneFixture::writeData(folder, "contacts.json",
                                   QJsonArray{zed, QJsonObject{{"id", 2}, {"notes", "nameless"}}});
    // Six messages with the types 1 to 6 and only two addresses. The first two share an address
    // but not a thread, and the second has only a sent date, so roundTrip can check both the
    // grouping by address and the fallback for the date.
    VirtualPhoneFixture::writeData(folder, "messages.json",
                                   QJsonArray{message(1, 1, "+4930555", "1700000000000", "1699999990000", 1, "hello"),
                                              message(2, 7, "+4930555", "", "1700000100000", 2, "answer"),
                                              message(3, 2, "+4930666", "1700000200000", "", 3, "draft"),
                                              message(4, 2, "+4930666", "1700000300000", "", 4, "outbox"),
                                              message(5, 2, "+4930666", "1700000400000", "", 5, "failed"),
                                              message(6, 2, "+4930666", "1700000500000", "", 6, "queued")});
    // No calls, which is the 0 in the sum that roundTrip expects.
    VirtualPhoneFixture::writeData(folder, "calllogs.json", QJsonArray());
    // Two different a.jpg lie in folders both named Camera. A restore keeps only that last folder
    // name, so they meet there and one has to be renamed. The .thumbnails picture belongs to the
    // clip and is not counted as a photo.
    const QList<QPair<QString, QByteArray>> files{
        {"DCIM/Camera/a.jpg", someBytes(3000, 1)},  {"Pictures/Camera/a.jpg", someBytes(2000, 2)},
        {"Download/c.png", someBytes(1000, 3)},     {"DCIM/Trip/d.jpg", someBytes(1500, 4)},
        {"Movies/clip.mp4", someBytes(300000, 5)},  {"Movies/.thumbnails/clip.png", pngBytes(Qt::red)},
        {"Music/song.mp3", someBytes(4000, 6)},     {"Documents/read.txt", QByteArray("plain text\n")},
        {"Documents/book.pdf", someBytes(5000, 7)}, {"Documents/scan.jfif", someBytes(2500, 8)},
    };
    for (const auto &f : files)
        VirtualPhoneFixture::writeStorageFile(folder, f.first, f.second);
    // Sets what the files alone do not say: c.png is in no album, d.jpg is in two, the clip has a
    // thumbnail, and scan.jfif is a document by kind with the format code of a picture. The token
    // has seven decimals, one more than the data file keeps.
    VirtualPhoneFixture::writeData(
        folder, "media.json",
        QJsonArray{QJsonObject{{"path", "Download/c.png"}, {"albums", QJsonArray()}, {"burstSortToken", 0.1234567}},
                   QJsonObject{{"path", "DCIM/Trip/d.jpg"}, {"albums", QJsonArray{"Trip", "Best"}}, {"date", ""}},
                   QJsonObject{{"path", "Movies/clip.mp4"}, {"thumb", "Movies/.thumbnails/clip.png"}},
                   QJsonObject{{"path", "Documents/scan.jfif"}, {"kind", 16}, {"formatCode", 0x3808}}});
    return folder;
}
} // namespace

// Each test follows the same road: plug a source phone, back it up, load the backup into a
// PRBackup, plug an empty phone and restore into it. The connected phone and the default backup
// folder are global, so every step acts on the phone that makeCurrent plugged last. The worker
// that loaded a backup also has to restore it, because restoreAll gives it no folder, password or
// data again.
class TestBackupTypes : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;

    QString backupRoot() const { return m_root.path() + QStringLiteral("/backups"); }

    // Makes the given phone the only connected one. Called with the phone that is already
    // connected, it still forces a new connection, which the tests of the default SMS app depend
    // on.
    void makeCurrent(const QString &folder)
    {
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        // Without this wait, plugging the same phone again could be taken as done while the old
        // connection is still listed, since both have the same serial.
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
        const QString serial = VirtualPhone(folder).serialNumber();
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_COMPARE_WITH_TIMEOUT(serialOf(DeviceManger::instance()->currentDevice()), serial, 5000);
    }

    // The three stores are written as empty arrays, so whatever a test finds in them afterwards
    // came from the restore.
    QString emptyPhone(const QString &name)
    {
        QJsonObject d = VirtualPhoneFixture::description(name.toUpper());
        d["defaultSmsApp"] = "com.android.mms";
        const QString folder = m_phones->createPhone(name, d);
        for (const char *store : {"contacts.json", "messages.json", "calllogs.json"})
            VirtualPhoneFixture::writeData(folder, store, QJsonArray());
        return folder;
    }

    // Backs up the current phone through the worker; the new folder.
    QString backUp(const QString &password, const QSet<int> &types = kAllTypes, QList<QVariant> *finished = nullptr)
    {
        // Gives an empty path on a timeout as well as when no folder was made, so callers check
        // the path or what lies in it.
        ThreadBackupAndRestore worker;
        QSignalSpy done(&worker, &ThreadBackupAndRestore::sgBackupFinished);
        // Mode 1 backs up, 2 loads a backup and 3 restores it.
        worker.setMode(1);
        worker.setTypes(types);
        worker.setPassword(password);
        worker.start();
        if (!worker.wait(60000))
            return QString();
        // wait() blocks this thread without running its events. A finish signal that arrives as a
        // queued event is therefore delivered only here, after the thread has ended.
        if (!QTest::qWaitFor([&]() { return done.size() == 1; }, 5000))
            return QString();
        if (finished)
            *finished = done.first();
        // Sorted by time, newest first. init empties the root before each row, so in a test with
        // one backup this is that backup.
        const QStringList folders = QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Time);
        return folders.isEmpty() ? QString() : backupRoot() + "/" + folders.first();
    }

    void load(ThreadBackupAndRestore &worker, PRBackup &data, const QString &folder, const QString &password,
              const QSet<int> &types = kAllTypes)
    {
        worker.setMode(2);
        worker.setTypes(types);
        worker.setPassword(password);
        worker.setBackupPath(folder);
        // The worker works on the caller's PRBackup through this pointer, and restoreAll uses the
        // pair again, so both have to live until the restore is over.
        worker.setBackupData(&data);
        worker.start();
        QVERIFY(worker.wait(60000));
    }

    // Backs up `types` of the fixture phone `source` and loads the backup
    // into `data`; the backup folder.
    QString backUpAndLoad(ThreadBackupAndRestore &worker, PRBackup &data, const QString &source,
                          const QString &password, const QSet<int> &types)
    {
        // The source phone stays connected after the load; a test that restores has to make its
        // target current first.
        makeCurrent(fixturePhone(*m_phones, source));
        const QString folder = backUp(password, types);
        load(worker, data, folder, password, types);
        return folder;
    }

    // Restores every loaded record into the current phone; the signal's
    // arguments.
    QList<QVariant> restoreAll(ThreadBackupAndRestore &worker, PRBackup &data, const QSet<int> &types = kAllTypes)
    {
        // Only marked records are restored, so each loaded one is marked, type by type.
        for (int type : types)
            for (PRAbstractItem *item : data.getPRData(type)->allFilesList())
                data.getPRData(type)->setRecover(item, true);
        // Documents with a picture format are loaded into the gallery and not among the documents.
        // Type 10 therefore has to mark the gallery too, or scan.jfif would be left out when
        // photos are not selected.
        if (types.contains(10))
            for (PRAbstractItem *item : data.getGallery()->allFilesList())
                data.getGallery()->setRecover(item, true);
        // The spy is attached before the start, so a very quick finish is not missed.
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3);
        worker.setTypes(types);
        worker.start();
        // The page's answers arrive as events while the restore runs.
        if (!QTest::qWaitFor([&]() { return worker.isFinished(); }, 60000))
            return {};
        // An empty list on a timeout makes value(n) of the callers an invalid QVariant, which
        // reads as 0 or false. Otherwise argument 1 is the number tried, 2 the number restored and
        // 3 whether all went well.
        if (!QTest::qWaitFor([&]() { return restored.size() == 1; }, 5000))
            return {};
        return restored.first();
    }

private slots:
    void initTestCase()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        AppOptions::setDefaultBackupFolder(backupRoot());
        DeviceManger::instance()->init();
    }

    // The root is removed but not made again, so a backup has to create it itself. encodings()
    // runs no backup and makes it by hand.
    void init() { QDir(backupRoot()).removeRecursively(); }

    // A copy of the demo phone with all seven types, backed up through the
    // worker, loaded and restored into an empty phone.
    void demoPhoneRoad_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("without password") << QString();
        QTest::newRow("with password") << QStringLiteral("geheim");
    }
    void demoPhoneRoad()
    {
        QFETCH(QString, password);
        const QString source = m_phones->copyDemoPhone("demo-source");
        makeCurrent(source);
        QList<QVariant> finished;
        const QString folder = backUp(password, kAllTypes, &finished);
        QVERIFY(!folder.isEmpty());
        // The arguments are the size text, the number of records found and the number backed up;
        // equal numbers mean that nothing failed.
        QCOMPARE(finished.size(), 3);
        QVERIFY(!finished.at(0).toString().isEmpty());
        QCOMPARE(finished.at(1), finished.at(2));
        // Checked in both rows: a backup without a password is enciphered as well, then with a key
        // that does not depend on the user.
        for (const char *name :
             {"contact.info", "contact_image/1", "sms.info", "calllog.info", "photo.info", "video.info", "audio.info",
              "document.info", "Photo/Path/DCIM/Camera/IMG_20240501_093012.jpg",
              "Photo/Path/Pictures/Screenshots/Screenshot_20240710.png", "Video/Path/Movies/Demo clip.avi",
              "Audio/Path/Music/Demo tune.wav", "Document/Path/Documents/Welcome.pdf",
              "Document/Path/Documents/notes.txt"})
            QVERIFY2(EncryptedFile::looksEnciphered(folder + "/" + name), name);
        // The password gives one key, and the folder turns it into its own. Reading the tune with
        // it and comparing the bytes with the phone's file shows that the enciphered copy is
        // complete.
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey(password));
        QCOMPARE(BackupKeys::readFile(folder + "/Audio/Path/Music/Demo tune.wav", key),
                 fileBytes(source + "/storage/Music/Demo tune.wav"));
        const QString types
            = QString::fromUtf8(BackupKeys::readFile(folder + "/types.info", BackupKeys::backupKey(password)));
        QCOMPARE(types.count("<BackupType>"), 7);

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, folder, password);
        // Messages are counted as conversations here, 3 of them, while the result of the restore
        // counts the 6 single messages in them.
        QCOMPARE(data.getContacts()->allCount(), 4);
        QCOMPARE(data.getMessaging()->allCount(), 3);
        QCOMPARE(data.getCallHistory()->allCount(), 4);
        QCOMPARE(data.getGallery()->allCount(), 5);
        QCOMPARE(data.getVideos()->allCount(), 1);
        QCOMPARE(data.getAudio()->allCount(), 2);
        QCOMPARE(data.getDocuments()->allCount(), 2);
        const auto *anna = dynamic_cast<PRContactItem *>(data.getContacts()->allFilesList().first());
        QVERIFY(anna);
        QVERIFY(!anna->detailContent().photo.isEmpty());

        const QString target = emptyPhone("demo-target");
        makeCurrent(target);
        const QList<QVariant> restored = restoreAll(worker, data);
        QCOMPARE(restored.size(), 4);
        const qlonglong messages = 6; // the demo phone's messages that are not deleted
        // Contacts, messages, calls, photos, videos, audio and documents: 4 + 6 + 4 + 5 + 1 + 2 +
        // 2 = 24.
        QCOMPARE(restored.at(1).toLongLong(), 4 + messages + 4 + 5 + 1 + 2 + 2);
        QCOMPARE(restored.at(2), restored.at(1));
        QCOMPARE(restored.at(3).toBool(), true);
        QCOMPARE(jsonArray(target + "/contacts.json").size(), 4);
        QCOMPARE(jsonArray(target + "/messages.json").size(), int(messages));
        QCOMPARE(jsonArray(target + "/calllogs.json").size(), 4);
        // The restore makes the companion app the default SMS app for a while; afterwards the
        // phone's own has to be back.
        QCOMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), QString("com.android.mms"));

        const QString into = restoreFolder(target);
        QVERIFY(!into.isEmpty());
        const QMap<QString, QByteArray> files = filesBelow(into);
        // Where each file lands and which file it came from. Pictures keep their last folder name,
        // so DCIM/Camera/x.jpg becomes Camera/x.jpg, while videos, audio and documents go straight
        // into the restore folder.
        const QMap<QString, QString> expected{
            {"Camera/IMG_20240501_093012.jpg", "DCIM/Camera/IMG_20240501_093012.jpg"},
            {"Camera/IMG_20240612_181544.jpg", "DCIM/Camera/IMG_20240612_181544.jpg"},
            {"Camera/IMG_20240703_120001.jpg", "DCIM/Camera/IMG_20240703_120001.jpg"},
            {"Screenshots/Screenshot_20240710.png", "Pictures/Screenshots/Screenshot_20240710.png"},
            {"WhatsApp Images/IMG-20240520-WA0001.jpg", "WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg"},
            {"Demo clip.avi", "Movies/Demo clip.avi"},
            {"Demo tune.wav", "Music/Demo tune.wav"},
            {"AUD-20240520-WA0002.wav", "WhatsApp/Media/WhatsApp Audio/AUD-20240520-WA0002.wav"},
            {"Welcome.pdf", "Documents/Welcome.pdf"},
            {"notes.txt", "Documents/notes.txt"},
        };
        // The names are compared first, so a missing or an extra file fails here before the
        // contents are looked at.
        QCOMPARE(files.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(files.value(it.key()) == fileBytes(source + "/storage/" + it.value()), qPrintable(it.key()));
    }

    // Every record of a phone with a bit of everything goes through a
    // backup, its load and a restore into an empty phone unchanged.
    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        // The second password has a letter outside ASCII, so a key made from differently encoded
        // text would show up.
        QTest::newRow("without password") << QString();
        QTest::newRow("with password") << QStringLiteral("pä55");
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        const QString source = fixturePhone(*m_phones, "fixture");
        makeCurrent(source);
        QList<QVariant> finished;
        const QString folder = backUp(password, kAllTypes, &finished);
        QVERIFY(!folder.isEmpty());
        // 2 contacts, 6 messages, no calls, 4 photos, 1 video, 1 audio file and 3 documents make
        // 17. scan.jfif still counts as a document here.
        QCOMPARE(finished.at(1).toLongLong(), 2 + 6 + 0 + 4 + 1 + 1 + 3);
        QCOMPARE(finished.at(2), finished.at(1));
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey(password));
        // Contact photos are separate files named after the contact's id, so the long id has to
        // survive in the file name too.
        QCOMPARE(BackupKeys::readFile(folder + "/contact_image/5000000000", key), QByteArray("ph\0to", 5));

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, folder, password);
        // Contacts: the long id, the photo with its zero byte, midnight
        // birthdays with and without their year, each list's category.
        QCOMPARE(data.getContacts()->allCount(), 2);
        const auto *zed = dynamic_cast<PRContactItem *>(data.getContacts()->allFilesList().at(0));
        const ContactItem &c = zed->detailContent();
        QCOMPARE(c.id, Q_INT64_C(5000000000));
        QCOMPARE(c.photo, QByteArray("ph\0to", 5));
        QCOMPARE(c.birthday, QDateTime(QDate(2001, 3, 7), QTime(0, 0)));
        QVERIFY(c.birthdayHaveYear);
        QCOMPARE(c.jobTitle, QString("Keeper"));
        QCOMPARE(c.notes, QString("line one\nline two"));
        QCOMPARE(c.dates.value(0).dtValue, QDateTime(QDate(2000, 3, 7), QTime(0, 0)));
        QVERIFY(!c.dates.value(0).haveYear);
        // The phone's data holds only the words "mobile" and "brother"; the numbers 3 and 23 are
        // the categories derived from them.
        QCOMPARE(c.phones.value(0).category, 3);
        QCOMPARE(c.relateds.value(0).category, 23);
        QCOMPARE(c.addresses.value(0).city, QString("Berlin"));
        QCOMPARE(c.ims.value(0).nService, 3);
        QCOMPARE(zed->value(0), QString("Zed Zero"));
        QCOMPARE(data.getContacts()->allFilesList().at(1)->value(0), QString("No Name"));
        // Messages: one conversation per address, whatever the thread.
        QCOMPARE(data.getMessaging()->allCount(), 2);
        const auto *first = dynamic_cast<PRSMSItem *>(data.getMessaging()->allFilesList().at(0));
        const AbMsgSession &s1 = first->detailContent();
        QCOMPARE(s1.identifiers.value(1).address, QString("+4930555"));
        // The two messages to this address have the threads 1 and 7, and the joined conversation
        // carries the 7 of the later one.
        QCOMPARE(s1.threadId, quint64(7));
        QCOMPARE(s1.contents.size(), 2);
        // This message has no received date, so its sent date counts: 1700000100000 milliseconds
        // become 1700000100 seconds. It is the latest of the two and so also dates the
        // conversation.
        QCOMPARE(s1.contents.at(1).date, QDateTime::fromSecsSinceEpoch(1700000100)); // from "DateSent"
        QCOMPARE(s1.date, qint64(1700000100));
        QCOMPARE(s1.identifiers.value(1).name, QString("Zed Zero")); // from the loaded contacts
        const AbMsgSession &s2 = dynamic_cast<PRSMSItem *>(data.getMessaging()->allFilesList().at(1))->detailContent();
        QList<int> flags;
        // Five flags packed as decimal digits, so a mismatch prints readably: outgoing, read,
        // sent, pending, draft. The draft gives 10000 + 1000 + 1 = 11001; outbox, failed and
        // queued each give 10000 + 1000 + 10 = 11010.
        for (const AbMsgContent &m : s2.contents)
            flags << (m.outgoing * 10000 + m.read * 1000 + m.sent * 100 + m.pending * 10 + m.draft);
        QCOMPARE(flags, QList<int>({11001, 11010, 11010, 11010}));
        // The received "hello" must not be outgoing, which gives 0, and the "answer" must be
        // marked as sent, which gives 1.
        QCOMPARE(s1.contents.at(0).outgoing + s1.contents.at(1).sent, 0 + 1);
        // Photos, the video with its thumbnail, audio, two documents and
        // the picture-format document among the pictures.
        QCOMPARE(data.getGallery()->allCount(), 5);
        QCOMPARE(data.getVideos()->allCount(), 1);
        const auto *clip = dynamic_cast<PRFileItem *>(data.getVideos()->allFilesList().first());
        QVERIFY(clip->thumbnailLoaded());
        QCOMPARE(clip->thumbnail()->pixelColor(0, 0), QColor(Qt::red));
        QCOMPARE(data.getAudio()->allCount(), 1);
        QCOMPARE(data.getDocuments()->allCount(), 2);
        QStringList documents;
        // Name and format joined in one text and sorted, so the check does not depend on the order
        // of loading.
        for (PRAbstractItem *d : data.getDocuments()->allFilesList())
            documents << d->value(0) + "|" + d->value(2);
        documents.sort();
        QCOMPARE(documents, QStringList({"book.pdf|PDF", "read.txt|TXT"}));

        const QString target = emptyPhone("fixture-target");
        makeCurrent(target);
        const QList<QVariant> restored = restoreAll(worker, data);
        // Again 17, split differently: scan.jfif has moved from the documents to the pictures, so
        // it is 5 and 2 where the backup had 4 and 3.
        QCOMPARE(restored.value(1).toLongLong(), 2 + 6 + 5 + 1 + 1 + 2);
        QCOMPARE(restored.value(2), restored.value(1));

        const QList<ContactItem> contacts = VirtualPhone(target).contacts(false);
        QCOMPARE(contacts.size(), 2);
        QCOMPARE(contacts.at(0).id, Q_INT64_C(5000000000));
        QCOMPARE(contacts.at(0).photo, QByteArray("ph\0to", 5));
        QCOMPARE(contacts.at(0).birthday, c.birthday);
        QCOMPARE(contacts.at(0).phones.value(0).value, QString("+4930555"));
        QStringList messages;
        // The first arg() fills %1 to %4 in one pass, so a percent sign in a message would not be
        // replaced again; the type then fills the %5 that is left.
        for (const ARawMessage &m : VirtualPhone(target).rawMessages(false))
            messages << QStringLiteral("%1|%2|%3|%4|%5").arg(m.address, m.dateReceived, m.dateSent, m.body).arg(m.type);
        // Types and empty dates come back as they were: the answer still has no received date,
        // although the loaded conversation showed its sent date in that place.
        QCOMPARE(messages,
                 QStringList({"+4930555|1700000000000|1699999990000|hello|1", "+4930555||1700000100000|answer|2",
                              "+4930666|1700000200000||draft|3", "+4930666|1700000300000||outbox|4",
                              "+4930666|1700000400000||failed|5", "+4930666|1700000500000||queued|6"}));
        // The second Camera/a.jpg is renamed to "a (2).jpg" and does not overwrite the first.
        // d.jpg is in the albums Trip and Best but is written once, under Trip. c.png has no album
        // and lies at the top, like scan.jfif.
        const QMap<QString, QString> expected{
            {"Camera/a.jpg", "DCIM/Camera/a.jpg"}, {"Camera/a (2).jpg", "Pictures/Camera/a.jpg"},
            {"c.png", "Download/c.png"},           {"Trip/d.jpg", "DCIM/Trip/d.jpg"},
            {"clip.mp4", "Movies/clip.mp4"},       {"song.mp3", "Music/song.mp3"},
            {"read.txt", "Documents/read.txt"},    {"book.pdf", "Documents/book.pdf"},
            {"scan.jfif", "Documents/scan.jfif"},
        };
        const QMap<QString, QByteArray> files = filesBelow(restoreFolder(target));
        QCOMPARE(files.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(files.value(it.key()) == fileBytes(source + "/storage/" + it.value()), qPrintable(it.key()));
    }

    // The elements of each data file, in their order.
    void dataFileShapes()
    {
        makeCurrent(fixturePhone(*m_phones, "shapes"));
        const QString folder = backUp(QString());
        // Text that does not decipher or parse leaves a null element with an empty tag name, so
        // the check of the root's name fails first.
        auto document = [&](const char *name) {
            QDomDocument doc;
            doc.setContent(BackupKeys::readFile(folder + "/" + name, BackupKeys::defaultKey()));
            return doc.documentElement();
        };
        const QDomElement contacts = document("contact.info");
        QCOMPARE(contacts.tagName(), QString("Contact"));
        QCOMPARE(contacts.firstChildElement().tagName(), QString("Size"));
        const QDomElement zed = contacts.firstChildElement("Dict");
        // The names are the format itself and are compared letter by letter. Odd ones such as
        // JboTitle, or DateModeified and CovrHash further down, have to stay, because existing
        // backups are read by them.
        QCOMPARE(childNames(zed),
                 QStringList({"Id",
                              "DisplayName",
                              "Prefix",
                              "FirstName",
                              "FirstNameYomi",
                              "MiddleName",
                              "MiddleNameYomi",
                              "LastName",
                              "LastNameYomi",
                              "Suffix",
                              "NickName",
                              "Company",
                              "Department",
                              "JboTitle",
                              "BirthdayHaveYear",
                              "Birthday",
                              "Notes",
                              "Phones",
                              "Emails",
                              "Addresses",
                              "Dates",
                              "IMs",
                              "URLs",
                              "Relateds"}));
        QCOMPARE(zed.firstChildElement("Id").text(), QString("5000000000"));
        // The date is written with a space between day and time, where the phone's data has a T.
        QCOMPARE(zed.firstChildElement("Birthday").text(), QString("2001-03-07 00:00:00"));
        QCOMPARE(zed.firstChildElement("BirthdayHaveYear").text(), QString("true"));
        QCOMPARE(childNames(zed.firstChildElement("Phones").firstChildElement()),
                 QStringList({"Id", "Type", "Label", "Cate", "Value"}));
        QCOMPARE(childNames(zed.firstChildElement("Addresses").firstChildElement("AddressDict")),
                 QStringList({"Id", "Type", "Label", "Cate", "Country", "CountryCode", "State", "City", "Street",
                              "PostalCode", "Address"}));
        QCOMPARE(childNames(zed.firstChildElement("Dates").firstChildElement("DateDict")),
                 QStringList({"Id", "Type", "Label", "Cate", "HaveYear", "dtValue"}));
        QCOMPARE(childNames(zed.firstChildElement("IMs").firstChildElement("IMDict")),
                 QStringList({"Id", "Type", "Label", "Cate", "nService", "strService", "User"}));
        QCOMPARE(zed.firstChildElement("Phones").firstChildElement().firstChildElement("Cate").text(), QString("3"));

        const QDomElement sms = document("sms.info");
        QCOMPARE(sms.tagName(), QString("Sms"));
        // The phone's record also has a "deleted" field; the data file carries no element for it.
        QCOMPARE(childNames(sms.firstChildElement("Dict")),
                 QStringList({"Id", "ThreadId", "Address", "DateReceived", "DateSent", "Subject", "Body", "Type"}));

        const QDomElement photos = document("photo.info");
        QCOMPARE(photos.tagName(), QString("Photo"));
        QCOMPARE(photos.firstChildElement("Size").text(), QString("4"));
        QCOMPARE(childNames(photos.firstChildElement("PhotoDict")),
                 QStringList({"Id", "Uuid", "Title", "Type", "Path", "ThumbPath", "Orientation", "Height", "Width",
                              "Duration", "FileSize", "CreateDate", "ModificationDate", "TrashedDate", "BurstId",
                              "BurstSortToken"}));
        QCOMPARE(childNames(photos.firstChildElement("AlbumDict")),
                 QStringList({"Id", "Uuid", "Title", "Type", "Photos"}));
        // Collected over all photos, because the checks below only need one photo with the value
        // and the order of the photos is not promised.
        QStringList tokens, created;
        for (QDomElement p = photos.firstChildElement("PhotoDict"); !p.isNull();
             p = p.nextSiblingElement("PhotoDict")) {
            tokens << p.firstChildElement("BurstSortToken").text();
            created << p.firstChildElement("CreateDate").text();
            QVERIFY(p.firstChildElement("Path").text().startsWith("/Photo/Path/"));
        }
        // 0.1234567 is written with six digits after the point, rounded up to 0.123457.
        QVERIFY(tokens.contains("0.123457"));
        // 4294967295 is the largest unsigned 32-bit number and stands for a missing date:
        // encodings() reads it back as an invalid one.
        QVERIFY(created.contains("4294967295"));
        // Album ids are 64-bit, and so are the photo ids they list.
        const QString listed
            = photos.firstChildElement("AlbumDict").firstChildElement("Photos").firstChildElement().text();
        // An id cut to 32 bits could not be larger than 4294967295, so this shows that the album
        // lists the full photo id.
        QVERIFY(listed.toULongLong() > 4294967295ull);

        // Videos, audio and documents share one record layout, including fields that mean nothing
        // for a document, and even the root name Photo.
        for (const char *name : {"video.info", "audio.info", "document.info"}) {
            const QDomElement media = document(name);
            QCOMPARE(media.tagName(), QString("Photo"));
            QCOMPARE(childNames(media.firstChildElement("Dict")),
                     QStringList(
                         {"Type",      "Path",        "Title",         "Size",           "Duration",      "Width",
                          "Height",    "DateCreated", "DateModeified", "Resolution",     "Album",         "Artist",
                          "Composer",  "Track",       "Year",          "Description",    "Tags",          "Latitude",
                          "Longitude", "Mime",        "ThumbPath",     "CovrHash",       "CovrPath",      "Protected",
                          "Kind",      "PackHash",    "FormatV",       "Stars",          "Playcnt",       "Bitrate",
                          "Season",    "Pregap",      "Postgap",       "GaplessTrkFlag", "GaplessData",   "SampleRate",
                          "TotalTrks", "DiscNum",     "TotalDiscs",    "HasArtwork",     "ArtworkId",     "AlbumId",
                          "ArtistId",  "AlbumDbId",   "ArtistDbId",    "ReleaseDate",    "RecordingTime", "SyncId",
                          "DbId"}));
        }
        // Paths in the data files start at the backup folder and repeat the phone's path below the
        // type's own folder.
        QCOMPARE(document("video.info").firstChildElement("Dict").firstChildElement("ThumbPath").text(),
                 QString("/Video/Thumb/Movies/.thumbnails/clip.png"));
    }

    // The switch of the default SMS app over the phone's scripted answers
    // and the user's answers on the computer.
    void smsAppSwitch_data()
    {
        // The phone's scripted answers: 0 accepts the switch, 1 refuses it, and -2 switches at
        // once but leaves the engine waiting for the phone's user. A user answer of true gives up
        // on the messages, false asks the phone again.
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<QString>("oldDefault");
        QTest::addColumn<QList<bool>>("userSkips"); // answers to each refusal
        QTest::addColumn<bool>("dropOff");          // the phone goes and comes back during the switch
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("refusedInserts");
        QTest::addColumn<qlonglong>("restored");
        QTest::addColumn<QString>("defaultAfter");
        QTest::addColumn<int>("attempts");
        const QString mms = "com.android.mms";
        QTest::newRow("accepted") << QJsonArray{0} << mms << QList<bool>() << false << "" << 0 << 6ll << mms << 1;
        QTest::newRow("refused, then OK skips")
            << QJsonArray{1} << mms << QList<bool>{true} << false << "" << 0 << 0ll << mms << 1;
        // The first 1 is refused and the user wants another try, which takes the 0, so there are
        // two attempts and all six messages arrive.
        QTest::newRow("refused, Cancel, accepted")
            << QJsonArray{1, 0} << mms << QList<bool>{false} << false << "" << 0 << 6ll << mms << 2;
        // Nobody confirms on the phone and it never drops off, so the switch counts as refused and
        // the user skips. The phone had already switched, and the companion app is still its
        // default at the end.
        QTest::newRow("-2 without drop-off")
            << QJsonArray{-2, 0} << mms << QList<bool>{true} << false << "" << 0 << 0ll << "com.tavo.kestro" << 1;
        // The drop-off and return are what tell the engine that the switch was answered. The run
        // goes on in the same attempt and never asks the user on the computer.
        QTest::newRow("-2 with drop-off")
            << QJsonArray{-2, 0} << mms << QList<bool>() << true << "" << 0 << 6ll << mms << 1;
        // With no earlier default there is nothing to set back, so the companion app stays.
        QTest::newRow("no old default") << QJsonArray{0} << "" << QList<bool>() << false << "" << 0 << 6ll
                                        << "com.tavo.kestro" << 1;
        // The brand in the product file decides which companion app is expected to be the default,
        // hence the different name.
        QTest::newRow("Velmira after a drop-off")
            << QJsonArray{-2} << "" << QList<bool>() << true << "Velmira" << 0 << 6ll << "com.velmira.app" << 1;
        // One insert is refused and still all 6 arrive, so a refused message is tried again.
        QTest::newRow("a message refused once")
            << QJsonArray{0} << mms << QList<bool>() << false << "" << 1 << 6ll << mms << 1;
    }
    void smsAppSwitch()
    {
        QFETCH(QJsonArray, answers);
        QFETCH(QString, oldDefault);
        QFETCH(QList<bool>, userSkips);
        QFETCH(bool, dropOff);
        QFETCH(QString, brand);
        QFETCH(int, refusedInserts);
        QFETCH(qlonglong, restored);
        QFETCH(QString, defaultAfter);
        QFETCH(int, attempts);
        ThreadBackupAndRestore worker;
        PRBackup data;
        backUpAndLoad(worker, data, "sms-source", QString(), {1});

        const QString target = emptyPhone("sms-target");
        VirtualPhoneFixture::changeDescription(target,
                                               {{"defaultSmsApp", oldDefault},
                                                {"defaultSmsAppAnswers", answers},
                                                {"failInserts", QJsonObject{{"messages", refusedInserts}}}});
        makeCurrent(target);
        // Declared outside the block because the environment variable points to a file in this
        // folder, and the file has to exist until the restore is over.
        std::unique_ptr<QTemporaryDir> product;
        if (!brand.isEmpty()) {
            product = std::make_unique<QTemporaryDir>();
            QFile shipped(YvProductInfo::productFilePath());
            QVERIFY(shipped.open(QIODevice::ReadOnly));
            // The shipped file is the base and only the brand changes, so every other product
            // value stays as delivered.
            QJsonObject p = QJsonDocument::fromJson(shipped.readAll()).object();
            p["brand"] = brand;
            QFile out(product->filePath("product.json"));
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(QJsonDocument(p).toJson());
            // Closed before the reload, so that all of the JSON is on disk when it is read.
            out.close();
            qputenv("APP_PRODUCT_FILE", QFile::encodeName(out.fileName()));
            YvProductInfo::reload();
        }
        int started = 0;
        QList<bool> results;
        int resets = 0;
        // The test object is the context, so the slots run in the test's thread while restoreAll
        // handles events. started, results and userSkips therefore need no lock.
        connect(&worker, &ThreadBackupAndRestore::sgStartRestore, this, [&](int type) {
            if (type != 1)
                return;
            ++started;
            // Only the first attempt drops off. The worker is paused for 1.5 seconds and then
            // released, as the page does when the phone comes back.
            if (dropOff && started == 1) {
                // The page pauses a restore whose phone went away; it comes back.
                worker.pause(true);
                QTimer::singleShot(1500, &worker, [&worker]() { worker.pause(false); });
            }
        });
        connect(&worker, &ThreadBackupAndRestore::sgSetDefaultAppResult, this, [&](bool ok) {
            // Each refusal uses up one planned answer. When the list is empty nothing is sent, and
            // a refusal the row did not plan would leave the run waiting until the timeout.
            results << ok;
            if (!ok && !userSkips.isEmpty())
                worker.setDefaultAppResult(userSkips.takeFirst());
        });
        connect(&worker, &ThreadBackupAndRestore::sgResetDefaultApp, this, [&]() { ++resets; });
        const QList<QVariant> finished = restoreAll(worker, data, {1});
        // Undone before the first check, because a failing QCOMPARE leaves the function and would
        // pass the brand on to the later tests.
        if (product) {
            qunsetenv("APP_PRODUCT_FILE");
            YvProductInfo::reload();
        }
        QCOMPARE(finished.value(2).toLongLong(), restored);
        QCOMPARE(started, attempts);
        QCOMPARE(VirtualPhone(target).rawMessages(false).size(), int(restored));
        QCOMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), defaultAfter);
        // The user is told about the old app once, and only if messages were restored and there
        // was an old app to return to.
        QCOMPARE(resets, restored > 0 && !oldDefault.isEmpty() ? 1 : 0);
        // An answer left over would mean that the phone refused less often than the row expects.
        QVERIFY(userSkips.isEmpty());
        if (dropOff)
            QVERIFY(!results.contains(false));
    }

    // A record refused by a phone without free space ends its type at
    // once; with space left the next records are still tried.
    void fullPhoneEndsTheType_data()
    {
        QTest::addColumn<QString>("freeMb");
        QTest::addColumn<qlonglong>("restored");
        // Both rows refuse one contact insert. With 0 MB free the type ends there and nothing
        // arrives; with 100 MB the second of the two contacts is still tried, which gives 1.
        QTest::newRow("full") << "0" << 0ll;
        QTest::newRow("space left") << "100" << 1ll;
    }
    void fullPhoneEndsTheType()
    {
        QFETCH(QString, freeMb);
        QFETCH(qlonglong, restored);
        ThreadBackupAndRestore worker;
        PRBackup data;
        backUpAndLoad(worker, data, "full-source", QString(), {0});
        const QString target = emptyPhone("full-target");
        // The properties are read as a whole and written back with one key changed, so the phone
        // keeps the others.
        QJsonObject properties = VirtualPhone(target).description().value("properties").toObject();
        properties["4"] = freeMb;
        VirtualPhoneFixture::changeDescription(
            target, {{"properties", properties}, {"failInserts", QJsonObject{{"contacts", 1}}}});
        makeCurrent(target);
        const QList<QVariant> finished = restoreAll(worker, data, {0});
        QCOMPARE(finished.value(2).toLongLong(), restored);
        QCOMPARE(VirtualPhone(target).contacts(false).size(), int(restored));
    }

    // A contact photo that does not decipher, or a plain file put in its
    // place in a backup with a password, never reaches the phone, and the
    // contact counts as failed; a plain photo of a backup without password
    // (older versions wrote them) is restored.
    void contactPhotoTampered_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("tamper");
        QTest::addColumn<qlonglong>("restored");
        QTest::addColumn<QByteArray>("photoOnPhone");
        // One of the two contacts has a photo, so a bad photo leaves 1 of 2 as restored.
        QTest::newRow("altered byte") << "pw"
                                      << "flip" << 1ll << QByteArray();
        QTest::newRow("plain, with password") << "pw"
                                              << "plain" << 1ll << QByteArray();
        QTest::newRow("plain, without password") << ""
                                                 << "plain" << 2ll << QByteArray("PLAIN");
    }
    void contactPhotoTampered()
    {
        QFETCH(QString, password);
        QFETCH(QString, tamper);
        QFETCH(qlonglong, restored);
        QFETCH(QByteArray, photoOnPhone);
        makeCurrent(fixturePhone(*m_phones, "photo-source"));
        const QString folder = backUp(password, {0});
        const QString photo = folder + "/contact_image/5000000000";
        QByteArray bytes = TestFiles::read(photo);
        QVERIFY(!bytes.isEmpty());
        // One flipped bit in the middle keeps the length, so only a check of the content can
        // notice it. The other case replaces the file with text that was never enciphered.
        if (tamper == "flip")
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x01);
        else
            bytes = "PLAIN";
        QVERIFY(TestFiles::write(photo, bytes));
        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, folder, password, {0});
        const QString target = emptyPhone("photo-target");
        makeCurrent(target);
        const QList<QVariant> finished = restoreAll(worker, data, {0});
        QCOMPARE(finished.value(2).toLongLong(), restored);
        // The last argument is true only if nothing failed, here if both contacts count as
        // restored.
        QCOMPARE(finished.value(3).toBool(), restored == 2);
        const QList<ContactItem> contacts = VirtualPhone(target).contacts(false);
        // Both contacts are on the phone in every row: the one with the bad photo is written
        // without it and only counted as failed.
        QCOMPARE(contacts.size(), 2);
        for (const ContactItem &c : contacts)
            if (!c.photo.isEmpty())
                QCOMPARE(c.photo, photoOnPhone);
        // The loop above also passes if no contact has a photo. This line demands that one has
        // arrived in the row that expects it.
        QCOMPARE(contacts.at(0).photo.isEmpty() && contacts.at(1).photo.isEmpty(), photoOnPhone.isEmpty());
    }

    // A cancelled message restore sets the old default SMS app back; one
    // the phone did not take then is set back at its next connection.
    void smsAppSetBackAfterACancel_data()
    {
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<QString>("afterRun");
        // -2: the phone switches and asks its user; the engine waits, so the
        // cancel arrives before anything is inserted.
        QTest::newRow("set back at once") << QJsonArray{-2} << "com.android.mms";
        // The answers are used in order: -2 for the switch to the companion app, 1 refuses the way
        // back after the cancel, and 0 accepts it at the next connection.
        QTest::newRow("refused, set back at the next connection") << QJsonArray{-2, 1, 0} << "com.tavo.kestro";
    }
    void smsAppSetBackAfterACancel()
    {
        QFETCH(QJsonArray, answers);
        QFETCH(QString, afterRun);
        ThreadBackupAndRestore worker;
        PRBackup data;
        backUpAndLoad(worker, data, "sms-source", QString(), {1});
        const QString target = emptyPhone("sms-cancel");
        VirtualPhoneFixture::changeDescription(target, {{"defaultSmsAppAnswers", answers}});
        makeCurrent(target);
        // Cancels as soon as the restore announces a type, while the engine still waits for the
        // phone's user.
        connect(&worker, &ThreadBackupAndRestore::sgStartRestore, this, [&worker](int) { worker.cancel(); });
        restoreAll(worker, data, {1});
        QCOMPARE(VirtualPhone(target).rawMessages(false).size(), 0);
        QCOMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), afterRun);
        // Pulls and plugs the same phone. In the first row the old app is already back and has to
        // stay.
        makeCurrent(target);
        QTRY_COMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), QString("com.android.mms"));
    }

    // A message restore cut by a lost phone, or a run killed while the
    // companion app is the default SMS app: the old default stays on disk
    // and the phone's next connection sets it back. A kill is what it
    // leaves behind: the record and the phone's description as they were
    // in the run, put back after it.
    void smsAppSetBackAtTheNextConnection_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("lost phone") << false;
        QTest::newRow("killed run") << true;
    }
    void smsAppSetBackAtTheNextConnection()
    {
        QFETCH(bool, killed);
        ThreadBackupAndRestore worker;
        PRBackup data;
        backUpAndLoad(worker, data, "sms-source", QString(), {1});
        // Each row has its own phone, so neither the description nor the record kept for the first
        // can reach the second.
        const QString target = emptyPhone(killed ? "sms-killed" : "sms-lost");
        const QString serial = VirtualPhone(target).serialNumber();
        // -2: the phone switches and asks its user; the engine waits for it.
        VirtualPhoneFixture::changeDescription(target, {{"defaultSmsAppAnswers", QJsonArray{-2}}});
        makeCurrent(target);
        // Marked and started by hand and not through restoreAll, since the test has to act in the
        // middle of the run.
        for (PRAbstractItem *item : data.getPRData(1)->allFilesList())
            data.getPRData(1)->setRecover(item, true);
        worker.setMode(3);
        worker.setTypes({1});
        worker.start();
        // From here on the companion app is the default and nothing has been inserted, which is
        // the moment both rows need.
        QTRY_COMPARE_WITH_TIMEOUT(VirtualPhone(target).description().value("defaultSmsApp").toString(),
                                  QString("com.tavo.kestro"), 20000);
        // The old app has to be on record before the switch is over; after a kill there is no
        // later chance to write it.
        const QString kept = SmsDefaultAppRecord::recorded(serial);
        QCOMPARE(kept, QString("com.android.mms"));
        QByteArray description;
        if (killed) {
            // The description is copied while the companion app is the default, before the cancel
            // gives the engine a chance to tidy up.
            QFile f(target + "/device.json");
            QVERIFY(f.open(QIODevice::ReadOnly));
            description = f.readAll();
            worker.cancel();
        } else {
            // What the page does when the phone goes, then the user gives up.
            for (UniDevice *d : DeviceCenter::getInstance()->devices())
                DeviceCenter::getInstance()->pullPhone(d);
            // Pause first and cancel after the phone is gone, so the engine has no phone on which
            // it could set the old app back.
            worker.pause(true);
            QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
            worker.cancel();
        }
        QVERIFY(QTest::qWaitFor([&]() { return worker.isFinished(); }, 60000));
        QCOMPARE(VirtualPhone(target).rawMessages(false).size(), 0);
        // The cancelled run still had its phone and could clean up, which a killed one cannot. The
        // phone is unplugged first and then gets its old description and record back, so that no
        // live connection acts on them halfway.
        if (killed) {
            for (UniDevice *d : DeviceCenter::getInstance()->devices())
                DeviceCenter::getInstance()->pullPhone(d);
            QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
            QFile f(target + "/device.json");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(description), qint64(description.size()));
            f.close();
            SmsDefaultAppRecord::remember(serial, kept);
        }
        // Both rows meet in the same state: the companion app is the default on the phone, and the
        // old one is on record.
        QCOMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), QString("com.tavo.kestro"));
        QCOMPARE(SmsDefaultAppRecord::recorded(serial), QString("com.android.mms"));
        makeCurrent(target);
        QTRY_COMPARE_WITH_TIMEOUT(VirtualPhone(target).description().value("defaultSmsApp").toString(),
                                  QString("com.android.mms"), 10000);
        // The record has to go once the old app is back, or later connections would change the
        // default again.
        QTRY_VERIFY_WITH_TIMEOUT(SmsDefaultAppRecord::recorded(serial).isEmpty(), 10000);
    }

    // Paths of a data file that lead out of the backup read and restore
    // nothing: absolute, "..", a link out.
    void forgedPaths()
    {
        makeCurrent(fixturePhone(*m_phones, "forged"));
        const QString folder = backUp(QString(), {8});
        QTemporaryDir outside;
        QFile secret(outside.filePath("secret.mp4"));
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("outside the backup");
        secret.close();
        // The link lies inside the backup, so its path looks harmless as text; only following it
        // shows that it leads out.
        QVERIFY(QFile::link(secret.fileName(), folder + "/Video/Path/link.mp4"));
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::defaultKey());
        const QString xml = QString::fromUtf8(BackupKeys::readFile(folder + "/video.info", key));
        QString forged = xml;
        // "</Dict>" has 7 characters, so the length from the first "<Dict>" to that position plus
        // 7 takes in the closing tag.
        const QString dict = xml.mid(xml.indexOf("<Dict>"), xml.indexOf("</Dict>") + 7 - xml.indexOf("<Dict>"));
        for (const QString &path : {secret.fileName(), QString("/../../" + QFileInfo(secret.fileName()).fileName()),
                                    QString("/Video/Path/link.mp4")}) {
            // Each forged record is a copy of the real one with both paths replaced, so it can
            // only be turned down because of its path.
            QString copy = dict;
            copy.replace(QRegularExpression("<Path>[^<]*</Path>"), "<Path>" + path + "</Path>");
            copy.replace(QRegularExpression("<ThumbPath>[^<]*</ThumbPath>"), "<ThumbPath>" + path + "</ThumbPath>");
            forged.replace("</Photo>", "    " + copy + "\n</Photo>");
        }
        // Written with the folder's own key, so the file deciphers properly and the test reaches
        // the handling of the paths.
        QVERIFY(BackupFileCipher::writeBytes(folder + "/video.info", key, forged.toUtf8()));

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, folder, QString(), {8});
        // The real record and the three forged ones are all listed. A bad path does not drop the
        // record, it only leaves it without a file.
        QCOMPARE(data.getVideos()->allCount(), 4);
        int withPath = 0;
        for (PRAbstractItem *item : data.getVideos()->allFilesList()) {
            withPath += dynamic_cast<PRFileItem *>(item)->filePath().isEmpty() ? 0 : 1;
            QVERIFY(dynamic_cast<PRFileItem *>(item)->filePath() != "/Video/Path/link.mp4");
        }
        QCOMPARE(withPath, 2); // the real one; the absolute path is taken inside the backup
        const QString target = emptyPhone("forged-target");
        makeCurrent(target);
        const QList<QVariant> restored = restoreAll(worker, data, {8});
        // Only the real clip is restored. The absolute path is looked up below the backup folder,
        // where no such file exists.
        QCOMPARE(restored.value(2).toLongLong(), 1ll);
        for (const QByteArray &bytes : filesBelow(target + "/storage"))
            QVERIFY(bytes != "outside the backup");
    }

    // A pull that fails halfway leaves no partial file and counts as failed.
    void failedPullCountsAsFailed()
    {
        const QString phone = fixturePhone(*m_phones, "pulls");
        QJsonArray media = jsonArray(phone + "/media.json");
        // A second entry for song.mp3 tells the virtual phone to break off when that file is
        // pulled.
        media.append(QJsonObject{{"path", "Music/song.mp3"}, {"pullFails", true}});
        QVERIFY(VirtualPhoneFixture::writeData(phone, "media.json", media));
        makeCurrent(phone);
        QList<QVariant> finished;
        const QString folder = backUp(QString(), {9, 10}, &finished);
        // 1 audio file and 3 documents are found, 4 in all, and 3 of them are backed up.
        QCOMPARE(finished.value(1).toLongLong(), 1 + 3);
        QCOMPARE(finished.value(2).toLongLong(), 3);
        QVERIFY(!QFileInfo::exists(folder + "/Audio/Path/Music/song.mp3"));
        const QString xml = QString::fromUtf8(BackupKeys::readFile(folder + "/audio.info", BackupKeys::defaultKey()));
        // The size counts the files found on the phone, while a record is written only for one
        // that was pulled. A failed pull therefore leaves a size of 1 and no Dict.
        QVERIFY(xml.contains("<Size>1</Size>"));
        QVERIFY(!xml.contains("<Dict>"));
    }

    void membership_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("type");
        QTest::addColumn<qulonglong>("size");
        QTest::addColumn<bool>("member");
        // The kinds in these rows are 1 for music, 5 for a ringtone, 2 for a video and 16 for a
        // document.
        QTest::newRow("music") << "/m/a.mp3" << 1 << 9 << 10ull << true;
        QTest::newRow("ringtone") << "/m/a.ogg" << 5 << 9 << 10ull << true;
        // Kind and extension have to agree. An mp3 that calls itself a video is taken neither as a
        // video nor, in the next row, as audio.
        QTest::newRow("audio extension, video kind") << "/m/a.mp3" << 2 << 8 << 10ull << false;
        QTest::newRow("audio extension, video kind, as audio") << "/m/a.mp3" << 2 << 9 << 10ull << false;
        QTest::newRow("video") << "/m/a.mp4" << 2 << 8 << 10ull << true;
        QTest::newRow("video as audio") << "/m/a.mp4" << 2 << 9 << 10ull << false;
        QTest::newRow("document") << "/d/a.pdf" << 16 << 10 << 10ull << true;
        // A document needs no extension. Its kind is enough, unless the extension belongs to
        // pictures or audio as in the two rows below.
        QTest::newRow("document without extension") << "/d/README" << 16 << 10 << 10ull << true;
        QTest::newRow("document kind, picture extension") << "/d/a.jpg" << 16 << 10 << 10ull << false;
        QTest::newRow("document kind, audio extension") << "/d/a.wav" << 16 << 10 << 10ull << false;
        QTest::newRow("other kind") << "/d/a.pdf" << 7 << 10 << 10ull << false;
        // Empty files are left out, even if kind and extension fit.
        QTest::newRow("size 0") << "/d/a.pdf" << 16 << 10 << 0ull << false;
        QTest::newRow("photos have no kinds") << "/d/a.pdf" << 16 << 6 << 10ull << false;
    }
    void membership()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, type);
        QFETCH(qulonglong, size);
        QFETCH(bool, member);
        AbMediaTrack track;
        track.path = path;
        track.kind = kind;
        track.size = size;
        QCOMPARE(AndroidDataBackup::isBackedUpAs(track, type), member);
    }

    void formatCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        // The codes are texts holding decimal numbers. In these rows 6 is a document with a format
        // name, 0 a picture and 3 anything else; the last two have no name.
        QTest::newRow("text") << "12292" << 6 << "TXT";
        QTest::newRow("excel") << QString::number(0xBA85) << 6 << "EXCEL";
        QTest::newRow("0xBA84") << QString::number(0xBA84) << 3 << "";
        QTest::newRow("EXIF/JPEG") << "14337" << 0 << "";
        QTest::newRow("TIFF") << QString::number(0x380D) << 0 << "";
        // Text that is no number is not an error; it ends up as kind 3 like an unknown code.
        QTest::newRow("no number") << "abc" << 3 << "";
    }
    void formatCodes()
    {
        QFETCH(QString, code);
        QFETCH(int, kind);
        QFETCH(QString, name);
        AndroidDataRestore engine; // fills the tables
        QCOMPARE(AndroidDataRestore::classifyFileKind(code), kind);
        QCOMPARE(AndroidDataRestore::documentFormatName(code), name);
    }

    // Hand-written data files: how their texts read back.
    void encodings()
    {
        QDir().mkpath(backupRoot());
        const QString folder = BackupFolder::create(backupRoot(), "Encodings", "20240307_000000");
        // The salt has to be in the folder before folderKey is called, because the key of a folder
        // depends on it.
        QVERIFY(BackupKeys::createFolderSalt(folder));
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::defaultKey());
        // A failing QVERIFY leaves only this lambda. The test goes on and then fails again when
        // the data is loaded.
        auto write = [&](const char *name, const QString &body) {
            QVERIFY(
                BackupFileCipher::writeBytes(folder + "/" + name, key, ("<?xml version=\"1.0\"?>\n" + body).toUtf8()));
        };
        // Only the lower-case "true" counts as true: "True" and "1" read as false. The id "x"
        // reads as 0, and the Cate of 7 is not taken over, the phone number gets category 3.
        write("contact.info",
              "<Contact><Dict><Id>5000000000</Id><BirthdayHaveYear>True</BirthdayHaveYear>"
              "<Birthday>2024-03-07 00:00:00</Birthday><Phones><PhoneDict><Id>1</Id><Cate>7</Cate>"
              "<Value>+1</Value></PhoneDict></Phones><Dates><DateDict><HaveYear>1</HaveYear>"
              "</DateDict></Dates></Dict>"
              "<Dict><Id>x</Id><BirthdayHaveYear>true</BirthdayHaveYear></Dict></Contact>");
        // One date is the marker for none and the other a real one in seconds. The album refers to
        // its photo by the long id.
        write("photo.info",
              "<Photo><PhotoDict><Id>5000000000</Id><Path>/Photo/Path/a.jpg</Path>"
              "<CreateDate>4294967295</CreateDate><ModificationDate>1700000000</ModificationDate>"
              "<BurstSortToken>0.123457</BurstSortToken></PhotoDict>"
              "<AlbumDict><Title>T</Title><Photos><Photo>5000000000</Photo></Photos></AlbumDict></Photo>");
        // Ids beyond 32 bits, one of them negative, a latitude that is no number and reads as 0.0,
        // and a second record without a path, which still becomes a track.
        write("video.info",
              "<Photo><Dict><Path>/Video/Path/a.mp4</Path><Protected>TRUE</Protected>"
              "<SyncId>-5000000001</SyncId><DbId>9000000000</DbId><Latitude>abc</Latitude>"
              "<Longitude>13.4</Longitude></Dict><Dict><Protected>true</Protected></Dict></Photo>");
        // The engine is called directly in the test's thread. The ThreadBackupAndRestore is never
        // started and serves only as its callback.
        AndroidDataRestore engine;
        ThreadBackupAndRestore callback;
        PRBackup data;
        engine.setBackupPath(folder);
        engine.setTypes({0, 6, 8});
        // Only contacts, photos and videos are asked for, since the folder holds just these three
        // data files.
        QVERIFY(engine.startRestoreReview(&data, &callback));
        QCOMPARE(data.getContacts()->allCount(), 2);
        const ContactItem &c = dynamic_cast<PRContactItem *>(data.getContacts()->allFilesList().at(0))->detailContent();
        QCOMPARE(c.id, Q_INT64_C(5000000000));
        QVERIFY(!c.birthdayHaveYear);
        QCOMPARE(c.phones.value(0).category, 3);
        QVERIFY(!c.dates.value(0).haveYear);
        const ContactItem &d = dynamic_cast<PRContactItem *>(data.getContacts()->allFilesList().at(1))->detailContent();
        QCOMPARE(d.id, Q_INT64_C(0));
        QVERIFY(d.birthdayHaveYear);
        QCOMPARE(engine.loadedPhotos().size(), 1);
        QVERIFY(!engine.loadedPhotos().first()->createDate.isValid());
        QCOMPARE(engine.loadedPhotos().first()->modificationDate, QDateTime::fromSecsSinceEpoch(1700000000));
        QCOMPARE(engine.loadedPhotos().first()->burstSortToken, 0.123457);
        QCOMPARE(engine.loadedAlbums().first()->photoIds, QList<qint64>{Q_INT64_C(5000000000)});
        const QList<AbMediaTrack *> tracks = engine.mediaTracks(8);
        QCOMPARE(tracks.size(), 2);
        QVERIFY(!tracks.at(0)->isProtected);
        QVERIFY(tracks.at(1)->isProtected);
        QCOMPARE(tracks.at(0)->syncId, Q_INT64_C(-5000000001));
        QCOMPARE(tracks.at(0)->dbId, Q_INT64_C(9000000000));
        QCOMPARE(tracks.at(0)->latitude, 0.0);
        QCOMPARE(tracks.at(0)->longitude, 13.4);
    }

    // A pause in a record writes it once; a count changed meanwhile leaves
    // the type without a data file, and the backup goes on.
    void pauseInARecord_data()
    {
        QTest::addColumn<bool>("changeCount");
        QTest::newRow("same phone") << false;
        QTest::newRow("one message more") << true;
    }
    void pauseInARecord()
    {
        QFETCH(bool, changeCount);
        const QString phone = fixturePhone(*m_phones, "pausing");
        makeCurrent(phone);
        ThreadBackupAndRestore callback;
        AndroidDataBackup engine;
        PRBackup data;
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.setTypes({1, 9});
        // Set in the engine's thread and read in the test's, hence atomic.
        std::atomic<bool> held{false};
        // The direct connection runs the lambda in the thread that emits the signal. The pause is
        // therefore in force before the engine takes its next step; a queued call would come too
        // late.
        connect(
            &engine, &AndroidDataBackup::sgStartBackup, &engine,
            [&](int type) {
                if (type != 1)
                    return;
                // Both the callback and the engine hold a pause state, and both are released again
                // below.
                callback.pause(true);
                engine.setPause(true);
                held = true;
            },
            Qt::DirectConnection);
        // The lambda captures the locals by reference, so the thread has to be finished before the
        // function returns; the wait below sees to that.
        std::unique_ptr<QThread> thread(QThread::create([&]() { engine.startBackup(&data, &callback); }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(held.load(), 10000);
        // Gives the engine time to settle in the pause before the phone's data changes under it.
        QTest::qWait(300);
        if (changeCount) {
            QJsonArray messages = jsonArray(phone + "/messages.json");
            // A seventh message: the count no longer matches the six that the backup began with.
            messages.append(message(9, 9, "+1", "1", "", 1, "new"));
            QVERIFY(VirtualPhoneFixture::writeData(phone, "messages.json", messages));
        }
        engine.setPause(false);
        callback.pause(false);
        QVERIFY(thread->wait(20000));
        const QString xml
            = QString::fromUtf8(BackupKeys::readFile(engine.backupFolder() + "/sms.info", BackupKeys::defaultKey()));
        if (changeCount) {
            QVERIFY(!QFileInfo::exists(engine.backupFolder() + "/sms.info"));
        } else {
            // Six messages on the phone, six records. A record written again after the pause would
            // make it seven, and "hello" would show up twice.
            QCOMPARE(xml.count("<Dict>"), 6);
            QCOMPARE(xml.count("<Body>hello</Body>"), 1);
        }
        // The audio type comes after the messages, so its file shows that the run went on after
        // the pause and after the abandoned type.
        QVERIFY(QFileInfo::exists(engine.backupFolder() + "/audio.info"));
        // Progress counted twice for the paused record would push the value above 100.
        QVERIFY(callback.progressValue() <= 100.0);
    }
};

APP_TEST_MAIN(TestBackupTypes)
#include "tst_backuptypes.moc"
