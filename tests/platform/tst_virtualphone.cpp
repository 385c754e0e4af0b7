/*
 * Runs the phone services against a disposable copy of the demo phone, a folder of JSON stores
 * plus a storage tree. Before each test or data row, init copies the folder and plugs it in, and
 * cleanup takes it down, so a test may damage its copy freely. The tests go in through the
 * services of the device, then look at the folder directly or through a second VirtualPhone to see
 * what really reached the disk. Besides plain reading and writing they cover damaged stores,
 * links, paths that climb out of the storage, held inserts, cached listings and a phone that goes
 * away midway.
 */
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/AbCallLogService.h"
#include "vantor/AbContactService.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/AbPhotoService.h"
#include "vantor/AbSmsService.h"
#include "vantor/AbWhatsAppService.h"
#include "vantor/EncryptedFile.h"
#include "vantor/VirtualPhone.h"
#include "common/ScanPhoneFixture.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "sarnet/CPhoneBackup.h"

#include <QApplication>
#include <QBuffer>
#include <QtTest>

#include <cstdio>
#include <memory>

// The virtual phone's reader and writer and the phone's services, on a copy
// of the demo phone.
class TestVirtualPhone : public QObject
{
    Q_OBJECT
private:
    // Replaced for each test or data row, so changes made to one copy do not reach the next.
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    // Borrowed from plug and not deleted by this class. It is set anew by each init.
    AdDevice *m_device = nullptr;
    // Folder of the copied phone on disk. Tests change files here behind the services' back to
    // imitate damage or another writer.
    QString m_folder;

private slots:
    // A failed check here makes Qt Test skip the test function, so the tests use m_device without
    // a null check.
    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_folder = m_phones->copyDemoPhone("demo");
        QVERIFY(!m_folder.isEmpty());
        m_device = VirtualPhoneFixture::plug(m_folder);
        QVERIFY(m_device);
    }
    // Goes in the reverse order of init: the device center, which serves the plugged phone, is
    // released before the fixture that made the folder.
    void cleanup()
    {
        DeviceCenter::releaseInstance();
        m_phones.reset();
    }

    void facts()
    {
        QCOMPARE(m_device->getSerialNum(), QStringLiteral("DEMO0123456789"));
        QCOMPARE(m_device->vendor(), QStringLiteral("SAMSUNG"));
        QCOMPARE(m_device->model(), QStringLiteral("SM-N9005"));
        QCOMPARE(m_device->type(), int(UniDevice::TypeAndroid));
        // A plugged phone reports status 3; departedPhone expects 0 once the phone has been
        // pulled.
        QCOMPARE(m_device->status(), 3);
        QCOMPARE(m_device->curMessage(), 13);
        QCOMPARE(m_device->deviceProperty(PropInternalTotal), QStringLiteral("32768"));
        QCOMPARE(m_device->deviceProperty(PropStorageRoot), QStringLiteral("/storage/emulated/0"));
        QCOMPARE(m_device->getVID(), QStringLiteral("04E8"));
    }

    // The last column counts the listed entries plus the deleted ones, so the difference is the
    // number of deleted records: one contact (5 - 4), two messages (8 - 6), two call logs (6 - 4).
    // A change to the demo phone's stores has to be matched here.
    void records_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("listed");
        QTest::addColumn<int>("withDeleted");
        QTest::newRow("contacts") << "contacts" << 4 << 5;
        QTest::newRow("conversations") << "sessions" << 3 << 4;
        QTest::newRow("messages") << "messages" << 6 << 8;
        QTest::newRow("call logs") << "calllogs" << 4 << 6;
        QTest::newRow("whatsapp chats") << "chats" << 2 << 3;
        QTest::newRow("photos") << "photos" << 5 << 6;
        QTest::newRow("media tracks") << "tracks" << 5 << 7;
    }
    void records()
    {
        QFETCH(QString, kind);
        QFETCH(int, listed);
        QFETCH(int, withDeleted);
        // Picks the service by the row's kind; a kind with no branch of its own falls through to
        // the media tracks, so a misspelt kind would be counted as tracks. Messages are counted on
        // the virtual phone itself, the other kinds through their service.
        auto count = [&](bool deleted) -> int {
            if (kind == "contacts")
                return m_device->contactService()->getContacts(deleted).size();
            if (kind == "sessions")
                return m_device->smsService()->getSessions(deleted).size();
            if (kind == "messages")
                return m_device->virtualPhone()->rawMessages(deleted).size();
            if (kind == "calllogs")
                return m_device->callLogService()->getCallLogs(deleted).size();
            if (kind == "chats")
                return m_device->whatsAppService()->getChats(deleted).size();
            if (kind == "photos")
                return m_device->photoService()->getPhotos(deleted).size();
            return m_device->mediaService()->getTracks(deleted).size();
        };
        QCOMPARE(count(false), listed);
        QCOMPARE(count(true), withDeleted);
    }

    void recordDetails()
    {
        const QList<ContactItem> contacts = m_device->contactService()->getContacts(false);
        const ContactItem &anna = contacts.first();
        QCOMPARE(anna.displayName, QStringLiteral("Anna Berg"));
        QVERIFY(!anna.photo.isEmpty());
        QCOMPARE(anna.phones.first().category, int(ContactProperty::CatPhone));
        QCOMPARE(anna.addresses.first().city, QStringLiteral("Uppsala"));
        QCOMPARE(anna.birthday.date(), QDate(1990, 3, 14));

        // Deleted entries are asked for here because the fourth message checked below is a deleted
        // one.
        const QList<AbMsgSession> sessions = m_device->smsService()->getSessions(true);
        const AbMsgSession &first = sessions.first();
        QCOMPARE(first.contents.size(), 4);
        QCOMPARE(first.identifiers.value(1).address, QStringLiteral("+15550100"));
        QCOMPARE(first.contents.at(1).outgoing, 1);
        QCOMPARE(first.contents.at(2).pieces.size(), 2);
        QCOMPARE(first.contents.at(2).pieces.at(1).mimeType, QStringLiteral("image/jpeg"));
        // FF D8 is the marker that opens a JPEG, so this shows that the picture's raw bytes arrive
        // and not some text form of them.
        QVERIFY(first.contents.at(2).pieces.at(1).data.startsWith("\xff\xd8"));
        QCOMPARE(first.contents.at(3).deleted, 1);

        // Two chats are listed normally and three with the deleted ones, so index 2 exists only
        // when true is passed.
        const QList<AbWhatsAppChat> chats = m_device->whatsAppService()->getChats(true);
        QCOMPARE(chats.at(0).messages.at(1).mediaPath,
                 QStringLiteral("/storage/emulated/0/WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg"));
        QVERIFY(chats.at(2).deleted);

        AbMediaTrack track;
        const QList<qint64> ids = m_device->mediaService()->getTrackIds();
        // Tracks and photos report differently: getTrackInfo gives 0 on success and -1 for an
        // unknown id, while getPhotoInfo gives a bool. Reading the 0 as false would turn the
        // meaning round.
        QCOMPARE(m_device->mediaService()->getTrackInfo(ids.first(), track), 0);
        QCOMPARE(m_device->mediaService()->getTrackInfo(-5, track), -1);
        AbPhotoItem photo;
        QVERIFY(m_device->photoService()->getPhotoInfo(m_device->photoService()->getPhotoIds().first(), photo));
        QVERIFY(photo.path.startsWith("/storage/emulated/0/"));
        QVERIFY(!m_device->photoService()->getAlbumIds().isEmpty());
    }

    // Drafts are the owner's like sent messages; each kind is dated by its
    // own date and takes the other one when it has none.
    void messageDirectionAndDate_data()
    {
        // Both dates are texts in milliseconds since the epoch, and an empty text means the
        // message has no such date. A received message with 1000000 and 2000000 is dated 1000000,
        // a sent one with the same pair 2000000; with one of them empty, the other is taken.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("received");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<int>("outgoing");
        QTest::addColumn<QString>("date");
        QTest::newRow("received") << 1 << "1000000"
                                  << "2000000" << 0 << "1000000";
        QTest::newRow("received, sent date only") << 1 << ""
                                                  << "2000000" << 0 << "2000000";
        QTest::newRow("sent") << 2 << "1000000"
                              << "2000000" << 1 << "2000000";
        QTest::newRow("sent, received date only") << 2 << "1000000"
                                                  << "" << 1 << "1000000";
        QTest::newRow("draft") << 3 << ""
                               << "2000000" << 1 << "2000000";
        QTest::newRow("queued") << 6 << "1000000"
                                << "" << 1 << "1000000";
    }
    // Writes one message and finds it again through the session list, so the direction and date
    // rules are checked on the way out of the store and not on the record passed in.
    void messageDirectionAndDate()
    {
        QFETCH(int, type);
        QFETCH(QString, received);
        QFETCH(QString, sent);
        QFETCH(int, outgoing);
        QFETCH(QString, date);
        ARawMessage m;
        // Because the thread is new, it must hold exactly one message; with an address already on
        // the demo phone, the size check below would count older messages too.
        m.address = QStringLiteral("+1555"); // a new address: a thread of its own
        m.type = type;
        m.dateReceived = received;
        m.dateSent = sent;
        m.body = QStringLiteral("text");
        QVERIFY(m_device->virtualPhone()->insertMessage(m) > 0);
        for (const AbMsgSession &s : m_device->smsService()->getSessions(false)) {
            if (s.identifiers.value(1).address != m.address)
                continue;
            QCOMPARE(s.contents.size(), 1);
            QCOMPARE(s.contents.first().outgoing, outgoing);
            // Type 3 alone sets the draft flag, although the sent, draft and queued rows are alike
            // in being outgoing.
            QCOMPARE(s.contents.first().draft, type == 3 ? 1 : 0);
            QCOMPARE(s.contents.first().date.toMSecsSinceEpoch(), date.toLongLong());
            // Leaves as soon as the thread has been checked, so the failure below is reached when
            // no session has the address.
            return;
        }
        QFAIL("the message is not read back");
    }

    void writeBack()
    {
        ContactItem c;
        c.displayName = "New Person";
        c.id = 1; // taken: the store gives another
        const qint64 id = m_device->contactService()->insertContact(c);
        // The demo phone holds five contacts counting the deleted one, and the new contact gets 6.
        // The id to keep is the returned one, not the one set in the item.
        QCOMPARE(id, qint64(6));
        QCOMPARE(m_device->contactService()->getContacts(false).last().displayName, QStringLiteral("New Person"));

        ARawMessage m;
        // This address already has a thread on the demo phone and the message names none, so the
        // store has to find thread 2 from the address.
        m.address = "+15550101";
        m.body = "restored";
        m.type = ARawMessage::Received;
        m.dateReceived = "1718211000000";
        QVERIFY(m_device->smsService()->insertMessage(&m) > 0);
        const QList<ARawMessage *> messages = m_device->smsService()->getMessages();
        QCOMPARE(messages.last()->threadId, quint64(2)); // filed under the address's thread
        QCOMPARE(messages.last()->body, QStringLiteral("restored"));

        AbCallLogService *calls = m_device->callLogService();
        // The count also takes the snapshot that getCallLog reads from. With four entries, index 4
        // stays out of range after the insert until the count is asked for again and gives 5. Code
        // that walks the log by index has to call getCallLogCount first.
        QCOMPARE(calls->getCallLogCount(), 4);
        AbCallLog entry;
        entry.address = "+15550123";
        entry.date = 1718211000000;
        QCOMPARE(calls->insertCallLog(&entry), 1);
        AbCallLog read;
        QVERIFY(!calls->getCallLog(4, read)); // the snapshot of the last count
        QCOMPARE(calls->getCallLogCount(), 5);
        QVERIFY(calls->getCallLog(4, read));
        QCOMPARE(read.address, QStringLiteral("+15550123"));

        QCOMPARE(m_device->smsService()->setDefaultSmsApp("com.tavo.kestro"), qint64(0));
        QCOMPARE(m_device->smsService()->getDefaultSmsApp(), QStringLiteral("com.tavo.kestro"));
    }

    // A store that cannot be read keeps every entry it holds: inserts fail
    // and nothing is written; a store that is a link is never written
    // through.
    void unreadableStoresRefuseInserts_data()
    {
        QTest::addColumn<QString>("store");
        QTest::addColumn<QString>("damage");
        // Three stores with three kinds of damage give nine rows, named like "contacts.json,
        // link".
        for (const char *store : {"calllogs.json", "contacts.json", "messages.json"})
            for (const char *damage : {"stray byte", "not an array", "link"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(store, damage))) << store << damage;
    }
    void unreadableStoresRefuseInserts()
    {
        QFETCH(QString, store);
        QFETCH(QString, damage);
        const QString path = m_folder + "/" + store;
        // Holds a sound copy of the store outside the phone. In the link case the phone's store
        // points at it, so a refusal there comes from the link and not from the content.
        const QString outside = m_phones->spareFolder() + "/outside.json";
        // QFile::copy does not overwrite, so a leftover file would make the copy below fail.
        QFile::remove(outside);
        QVERIFY(QFile::copy(path, outside));
        if (damage == "stray byte") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::Append));
            // One byte after the closing bracket is enough: the entries before it are intact, yet
            // the file as a whole is no longer valid JSON.
            f.write("x");
        } else if (damage == "not an array") {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            // This is valid JSON, but its top level is an object where the store needs an array,
            // so parsing alone would not catch it.
            f.write("{\"entries\": []}");
        } else {
            QVERIFY(QFile::remove(path));
            QVERIFY(QFile::link(outside, path));
        }
        auto bytes = [](const QString &file) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes(path);
        const QByteArray outsideBefore = bytes(outside);
        bool inserted = false;
        // The services signal success in their own ways: a call log insert returns 1, a contact
        // insert an id other than -1, a message insert a positive number.
        if (store == "calllogs.json") {
            AbCallLog entry;
            entry.address = "+15550123";
            inserted = m_device->callLogService()->insertCallLog(&entry) == 1;
        } else if (store == "contacts.json") {
            ContactItem c;
            c.displayName = "New Person";
            inserted = m_device->contactService()->insertContact(c) != -1;
        } else {
            ARawMessage m;
            m.address = "+15550101";
            inserted = m_device->smsService()->insertMessage(&m) > 0;
        }
        QVERIFY(!inserted);
        // flushInserts returns how many held records could not be written, so 0 means that no
        // record was taken in and then lost.
        QCOMPARE(m_device->callLogService()->flushInserts(), 0);
        QCOMPARE(bytes(path), before);
        // In the link case a write through the link would show up here, in the file outside the
        // phone.
        QCOMPARE(bytes(outside), outsideBefore);
        // A save that replaced the link by a regular file would leave the outside copy alone, but
        // it would fail here.
        QCOMPARE(QFileInfo(path).isSymLink(), damage == "link");
    }

    // The message store is read one record at a time: a record ends only
    // at a comma or bracket outside its strings and nested values, and the
    // file as a whole must still be one array (else nothing is listed and
    // inserts are refused).
    void storeReadRecordByRecord_data()
    {
        QTest::addColumn<QByteArray>("store");
        QTest::addColumn<int>("count"); // -1: the store cannot be read
        QTest::addColumn<QString>("lastBody");
        // About 140000 bytes with an escaped quote, a bracket, a comma and a brace in the middle.
        // A reader that forgets between two reads that it is inside a string would end the record
        // there.
        const QByteArray longBody = QByteArray(70000, 'a') + "\\\"],{" + QByteArray(70000, 'b');
        QTest::newRow("empty array") << QByteArray(" \n[ \n ]\n") << 0 << QString();
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF[{\"id\":1,\"body\":\"x\"}]") << 1 << "x";
        // The first body ends in an escaped backslash right before its closing quote. A reader
        // that takes any quote after a backslash as escaped would miss the end of the string and
        // run into the second record. The last body decodes to a backslash, a quote and a bracket.
        QTest::newRow("escaped quotes and brackets")
            << QByteArray("[{\"id\":1,\"body\":\"a \\\"b\\\" ], [c} {d, e\\\\\"}, {\"id\":2,\"body\":\"\\\\\\\"]\"}]") << 2
            << QStringLiteral("\\\"]");
        // The bracket and brace inside the inner string must not count towards the depth, while
        // the real nested ones must, or the first record ends too early.
        QTest::newRow("nested objects")
            << QByteArray("[{\"id\":1,\"x\":{\"a\":[1,{\"b\":\"]}\"}],\"c\":{}},\"body\":\"one\"},{\"id\":2,\"body\":\"two\",\"y\":[[]]}]")
            << 2 << "two";
        QTest::newRow("record longer than the read buffer")
            << QByteArray("[{\"id\":1,\"body\":\"x\"},\n{\"id\":2,\"body\":\"" + longBody + "\"}]") << 2
            << QString::fromLatin1(QByteArray(70000, 'a') + "\"],{" + QByteArray(70000, 'b'));
        // From here on the first record is complete in each row, and still the expected count is
        // -1: a partly good file must not yield a partial list, since a later save could then drop
        // the rest.
        QTest::newRow("truncated in a record") << QByteArray("[{\"id\":1,\"body\":\"x\"},{\"id\":2,\"bo") << -1
                                               << QString();
        QTest::newRow("truncated after a record") << QByteArray("[{\"id\":1,\"body\":\"x\"},") << -1 << QString();
        QTest::newRow("trailing comma") << QByteArray("[{\"id\":1,\"body\":\"x\"},]") << -1 << QString();
        QTest::newRow("unbalanced record") << QByteArray("[{\"id\":1,\"body\":\"x\"}}, {\"id\":2}]") << -1 << QString();
        QTest::newRow("bytes after the array") << QByteArray("[{\"id\":1,\"body\":\"x\"}] x") << -1 << QString();
    }
    void storeReadRecordByRecord()
    {
        QFETCH(QByteArray, store);
        QFETCH(int, count);
        QFETCH(QString, lastBody);
        const QString path = m_folder + "/messages.json";
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(f.write(store), qint64(store.size()));
        }
        // A phone object of its own, separate from the plugged device, reads the file just
        // written.
        VirtualPhone phone(m_folder);
        const QList<ARawMessage> messages = phone.rawMessages(true);
        QCOMPARE(phone.messageCount(true), count);
        // An unreadable store lists nothing, just like an empty one. To tell them apart, ask
        // messageCount, which gives -1 for the unreadable store and 0 for the empty one.
        QCOMPARE(messages.size(), qMax(0, count));
        QCOMPARE(phone.messageSessions(true).isEmpty(), count <= 0);
        if (count > 0)
            QCOMPARE(messages.last().body, lastBody);
        ARawMessage m;
        m.address = "+15550101";
        m.body = "new";
        // An empty array takes inserts; a count of -1 refuses them.
        QCOMPARE(phone.insertMessage(m) > 0, count >= 0);
        // The flush puts the held message on disk, where the new VirtualPhone below can count it.
        // After a refused insert there is nothing to write, so the result is 0 as well.
        QCOMPARE(phone.flushInserts(), 0);
        if (count < 0) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), store); // never written over
        } else {
            QCOMPARE(VirtualPhone(m_folder).messageCount(true), count + 1);
        }
    }

    // Inserts are held and written in batches; reads see them at once, a
    // change made on disk meanwhile is kept, and records that could not be
    // written are counted.
    void insertsAreWrittenInBatches()
    {
        AbCallLogService *calls = m_device->callLogService();
        const QString path = m_folder + "/calllogs.json";
        const QByteArray before = [&] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // Stops at the first refused insert. Numbering restarts at 0 on each call, so the same
        // addresses come up again, and such repeats are stored as separate entries.
        auto insert = [&](int n) {
            for (int i = 0; i < n; ++i) {
                AbCallLog entry;
                entry.address = QStringLiteral("+49%1").arg(i);
                if (calls->insertCallLog(&entry) != 1)
                    return false;
            }
            return true;
        };
        // A new VirtualPhone for each call sees the file alone, without the entries still held by
        // the device's own phone.
        auto onDisk = [&]() { return VirtualPhone(m_folder).callLogs(false).size(); };
        const int start = onDisk();
        // Ten has to stay below kInsertBatch, or the entries would be written at once and the
        // check for held entries would fail.
        QVERIFY(insert(10));
        QCOMPARE(calls->getCallLogCount(), start + 10);
        QCOMPARE(onDisk(), start); // still held
        // Another writer changes the file meanwhile: its entry stays.
        {
            // The inner scope matters: no flush is called on this phone, and its entry is expected
            // on disk once the object is gone.
            VirtualPhone other(m_folder);
            AbCallLog entry;
            entry.address = "+1 other";
            QVERIFY(other.insertCallLog(entry));
        }
        QCOMPARE(onDisk(), start + 1);
        QCOMPARE(calls->flushInserts(), 0);
        // Ten held entries plus the one from the other writer make eleven. Saving a list read
        // before that writer came would have lost its entry and given ten.
        QCOMPARE(onDisk(), start + 11);
        QVERIFY(insert(VirtualPhone::kInsertBatch));
        // A full batch is written without a call to flushInserts.
        QCOMPARE(onDisk(), start + 11 + VirtualPhone::kInsertBatch);
        // Appended batches keep their order behind what was there.
        const QList<AbCallLog> stored = VirtualPhone(m_folder).callLogs(false);
        // The other writer's entry reached the file before the ten held ones, so it comes first
        // behind the original entries, at index start.
        QCOMPARE(stored.at(start).address, QStringLiteral("+1 other"));
        QCOMPARE(stored.last().address, QStringLiteral("+49%1").arg(VirtualPhone::kInsertBatch - 1));

        // Held records that can no longer be written are counted as lost.
        QVERIFY(insert(5));
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("x");
        f.close();
        // The inserts were accepted while the store was still readable, so this count is the one
        // sign that they did not reach the disk. Callers have to look at it after a run of
        // inserts.
        QCOMPARE(calls->flushInserts(), 5);
        QVERIFY(before.size() > 0);
    }

    void files_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("readable");
        QTest::newRow("document") << "/storage/emulated/0/Documents/notes.txt" << true;
        QTest::newRow("backslashes") << "\\storage\\emulated\\0\\Documents\\notes.txt" << true;
        // device.json does exist in the phone folder, so the refusal must come from the climb out
        // of the storage and not from a missing file.
        QTest::newRow("leaves the storage") << "/storage/emulated/0/../../../device.json" << false;
        QTest::newRow("outside the storage root") << "/data/data/x.db" << false;
        QTest::newRow("missing") << "/storage/emulated/0/none.txt" << false;
    }
    void files()
    {
        QFETCH(QString, path);
        QFETCH(bool, readable);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // The last two arguments are the offset and the length. A length of 0 does not mean an
        // empty read: the text still comes back from its start.
        QCOMPARE(m_device->fileService()->pullFile(path, &out, 0, 0) == 0, readable);
        if (readable)
            QVERIFY(out.data().startsWith("Shopping"));
    }

    // Links in storage/ are resolved: one that leads out of the phone folder
    // is neither listed nor read (a file or a folder); one inside is.
    void linksInTheStorage()
    {
        // The spare folder lies outside the phone, so reading or listing anything of it would mean
        // a link was followed out of the storage.
        const QString outside = m_phones->spareFolder() + "/secret";
        QDir().mkpath(outside);
        QFile secret(outside + "/passwd.jpg");
        QVERIFY(secret.open(QIODevice::WriteOnly));
        secret.write("outside bytes");
        secret.close();
        const QString storage = m_folder + "/storage";
        QVERIFY(QFile::link(secret.fileName(), storage + "/DCIM/out.jpg"));
        QVERIFY(QFile::link(outside, storage + "/DCIM/outdir"));
        QVERIFY(QFile::link(storage + "/DCIM/Camera", storage + "/camera-link"));
        const QStringList listed = m_device->fileService()->listFiles("/storage/emulated/0", true);
        QVERIFY(!listed.filter("out.jpg").size());
        QVERIFY(!listed.filter("passwd").size());
        QVERIFY(!listed.filter("camera-link").size()); // folders through links are not entered
        // The check looks for the letters "out" anywhere in the path, so no photo of the demo
        // phone may contain them.
        for (const AbPhotoItem &p : m_device->photoService()->getPhotos(true))
            QVERIFY2(!p.path.contains("out") && !p.path.contains("passwd"), qPrintable(p.path));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        QCOMPARE(m_device->fileService()->pullFile("/storage/emulated/0/DCIM/out.jpg", &out), -1);
        QCOMPARE(m_device->fileService()->pullFile("/storage/emulated/0/DCIM/outdir/passwd.jpg", &out), -1);
        QCOMPARE(m_device->fileService()->fileSize("/storage/emulated/0/DCIM/out.jpg"), qint64(-1));
        // One buffer served both refused pulls; it must still be empty, since an error code alone
        // would not show that bytes had already been passed on.
        QVERIFY(out.data().isEmpty());
        QBuffer in;
        in.setData("x");
        in.open(QIODevice::ReadOnly);
        // Writing has to resolve the parent folder too: the target file does not exist yet, but
        // its folder is a link that leads out.
        QCOMPARE(m_device->fileService()->pushFile(&in, "/storage/emulated/0/DCIM/outdir/new.jpg"), -1);
        QVERIFY(!QFileInfo::exists(outside + "/new.jpg"));
        // A link to a file inside the phone works like the file.
        const QString camera = listed.filter("/DCIM/Camera/").value(0);
        QVERIFY(!camera.isEmpty());
        const QString inner = storage + "/inner.jpg";
        // Turns the phone's path into one on disk by swapping the storage root for the copy's
        // storage folder, which gives the link a real target.
        QVERIFY(QFile::link(QDir::cleanPath(storage + camera.mid(QString("/storage/emulated/0").size())), inner));
        // The listing is not recursive here, so the link must show up directly under the root.
        QVERIFY(
            m_device->fileService()->listFiles("/storage/emulated/0", false).contains("/storage/emulated/0/inner.jpg"));
        QCOMPARE(m_device->fileService()->pullFile("/storage/emulated/0/inner.jpg", &out), 0);
    }

    // The phone keeps its last walk of the storage while its folders are
    // unchanged: a photo added, removed, grown in place or put in a new
    // folder shows in the next listing all the same.
    void listingFollowsTheStorage()
    {
        // Maps each photo to its size, with the storage root cut off so that the keys match the
        // relative paths given to write below.
        auto sizes = [this]() {
            QMap<QString, quint64> bySize;
            for (const AbPhotoItem &p : m_device->photoService()->getPhotos(false))
                bySize.insert(p.path.mid(QString("/storage/emulated/0").size()), p.fileSize);
            return bySize;
        };
        const QString storage = m_folder + "/storage";
        auto write = [&](const QString &relative, const QByteArray &bytes) {
            QDir().mkpath(QFileInfo(storage + relative).path());
            QFile f(storage + relative);
            return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write("/DCIM/Camera/kept.jpg", "1234"));
        QVERIFY(write("/DCIM/Camera/gone.jpg", "12"));
        // The constant is in nanoseconds and qWait takes milliseconds, hence the division; the
        // extra 50 ms keep the wait clear of the limit.
        QTest::qWait(int(VirtualPhone::kListingSettleNs / 1000000) + 50); // the folders settle: the walk is kept
        const QMap<QString, quint64> before = sizes();
        QCOMPARE(before.value("/DCIM/Camera/kept.jpg"), quint64(4));
        QVERIFY(before.contains("/DCIM/Camera/gone.jpg"));
        QCOMPARE(sizes(), before);
        QVERIFY(write("/DCIM/Camera/kept.jpg", "123456789")); // its folder does not change
        // Overwriting a file leaves the folder's modification time alone. If sizes were kept along
        // with the walk, this would still say 4 instead of 9.
        QCOMPARE(sizes().value("/DCIM/Camera/kept.jpg"), quint64(9));
        QVERIFY(QFile::remove(storage + "/DCIM/Camera/gone.jpg"));
        QVERIFY(write("/DCIM/Camera/new.jpg", "1"));
        QVERIFY(write("/DCIM/Camera/Burst/deep.jpg", "12"));
        const QMap<QString, quint64> after = sizes();
        QCOMPARE(after.value("/DCIM/Camera/kept.jpg"), quint64(9));
        QVERIFY(!after.contains("/DCIM/Camera/gone.jpg"));
        QCOMPARE(after.value("/DCIM/Camera/new.jpg"), quint64(1));
        QCOMPARE(after.value("/DCIM/Camera/Burst/deep.jpg"), quint64(2));
        // One photo went and two came, so the total grows by one; a file listed twice or left over
        // would show here.
        QCOMPARE(after.size(), before.size() + 1);
    }

    // A folder of the storage swapped for a link between two pulls, while
    // the kept walk still lists its file: a link out of the storage is
    // refused at once, one inside it reads like the folder.
    void folderSwappedForALink_data()
    {
        QTest::addColumn<bool>("outside");
        QTest::newRow("link out of the storage") << true;
        QTest::newRow("link inside the storage") << false;
    }
    void folderSwappedForALink()
    {
        QFETCH(bool, outside);
        const QString storage = m_folder + "/storage";
        QVERIFY(QDir().mkpath(storage + "/DCIM/Swap"));
        QFile photo(storage + "/DCIM/Swap/a.jpg");
        QVERIFY(photo.open(QIODevice::WriteOnly));
        photo.write("phone bytes");
        photo.close();
        // Without the wait the walk might not be kept, and the test would miss the case of a
        // cached listing that still names the file.
        QTest::qWait(int(VirtualPhone::kListingSettleNs / 1000000) + 50); // the walk is kept
        const QString path = "/storage/emulated/0/DCIM/Swap/a.jpg";
        AbFileService *files = m_device->fileService();
        auto pull = [&]() {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            // A marker text stands for failure, so that a refused pull cannot be mistaken for an
            // empty file.
            return files->pullFile(path, &out) == 0 ? out.data() : QByteArray("failed");
        };
        QCOMPARE(pull(), QByteArray("phone bytes"));
        // The outside target is still within the phone folder, but not under storage. The limit
        // that counts is therefore the storage folder and not the phone folder as a whole.
        const QString moved = outside ? m_folder + "/elsewhere" : storage + "/Moved";
        QVERIFY(QDir().rename(storage + "/DCIM/Swap", moved));
        QVERIFY(QFile::link(moved, storage + "/DCIM/Swap"));
        QCOMPARE(pull(), outside ? QByteArray("failed") : QByteArray("phone bytes"));
        // "phone bytes" is 11 bytes long. Size, existence and date must follow the same rule as
        // the pull, or a caller could learn about a file it may not read.
        QCOMPARE(files->fileSize(path), outside ? qint64(-1) : qint64(11));
        QCOMPARE(files->exists(path), !outside);
        QCOMPARE(files->fileModified(path).isValid(), !outside);
    }

    // A phone pulled between two requests fails the second one, whatever the
    // first one read of it.
    void pulledBetweenRequests_data()
    {
        QTest::addColumn<bool>("wholeFolder");
        QTest::newRow("description removed") << false;
        QTest::newRow("folder removed") << true;
    }
    void pulledBetweenRequests()
    {
        QFETCH(bool, wholeFolder);
        AbFileService *files = m_device->fileService();
        AbPhotoService *photos = m_device->photoService();
        const QList<qint64> ids = photos->getPhotoIds();
        QVERIFY(!ids.isEmpty());
        AbPhotoItem photo;
        QVERIFY(photos->getPhotoInfo(ids.first(), photo));
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // This pull succeeds, so the failures after the removal cannot be blamed on the path or on
        // the photo.
        QCOMPARE(files->pullFile(photo.path, &out), 0);
        if (wholeFolder)
            QVERIFY(QDir(m_folder).removeRecursively());
        else
            QVERIFY(QFile::remove(m_folder + "/device.json"));
        // In the first row the photo itself is still on disk. Losing device.json alone is enough
        // for the phone to count as gone, so its presence has to be checked on each request and
        // not taken from an earlier read.
        QVERIFY(!photos->getPhotoInfo(ids.first(), photo));
        QBuffer again;
        again.open(QIODevice::WriteOnly);
        QCOMPARE(files->pullFile(photo.path, &again), -1);
        QVERIFY(again.data().isEmpty());
        QCOMPARE(files->fileSize(photo.path), qint64(-1));
        QVERIFY(!files->exists(photo.path));
        QVERIFY(photos->getPhotos(true).isEmpty());
    }

    // Names that are not UTF-8 are listed, read with their own bytes and
    // shown with replacement characters.
    void namesThatAreNotUtf8()
    {
        // Paths are built as bytes here, because a QString would have to be encoded again and
        // might not give back these exact names.
        const QByteArray folder = QFile::encodeName(m_folder) + "/storage/DCIM/Raw";
        QVERIFY(QDir().mkpath(QFile::decodeName(folder)));
        // None of these is valid UTF-8: E9 and C3 announce following bytes that do not come, and
        // FF and FE do not occur in UTF-8 at all.
        const QList<QByteArray> names{"caf\xe9.jpg", "\xff\xfe.jpg", "ok\xc3(.jpg"};
        for (const QByteArray &name : names) {
            const QByteArray path = folder + "/" + name;
            FILE *f = std::fopen(path.constData(), "wb");
            QVERIFY(f);
            // Each file contains its own raw name, so the bytes read back tell which file was
            // really opened.
            std::fwrite(name.constData(), 1, size_t(name.size()), f);
            std::fclose(f);
        }
        QStringList raw;
        for (const AbPhotoItem &p : m_device->photoService()->getPhotos(false))
            if (p.path.contains("/DCIM/Raw/"))
                raw << p.path;
        QCOMPARE(raw.size(), 3);
        for (const QString &path : raw) {
            QBuffer out;
            out.open(QIODevice::WriteOnly);
            QCOMPARE(m_device->fileService()->pullFile(path, &out), 0);
            QVERIFY(names.contains(out.data()));
            // The name from the listing must turn back into the original bytes; replacing bad
            // bytes already in the listing would lose them, and the file could no longer be
            // opened.
            QCOMPARE(VirtualPhone::encodeFileName(QFileInfo(path).fileName()), out.data());
            QVERIFY(
                Utils::normalizeStringForSurrogate(QFileInfo(path).fileName()).contains(QChar::ReplacementCharacter));
        }
        // The scan keeps them: pulled into its cache, shown with U+FFFD.
        QTemporaryDir cache;
        CPhoneBackup collector(m_device, cache.path());
        PRBackup scan;
        RecordingCallback cb;
        QVERIFY(collector.collectDatas(&scan, {6}, &cb, nullptr, false));
        int shown = 0;
        for (PRAbstractItem *item : scan.getGallery()->allFilesList()) {
            // Photos with ordinary names are collected as well and are passed over; the count at
            // the end makes sure that the three odd ones were among the items.
            if (!item->value(0).contains(QChar::ReplacementCharacter))
                continue;
            ++shown;
            // The path leads to the copy pulled by the scan, so its content proves that the right
            // file was fetched, although the shown name has lost its bytes.
            QFile pulled(static_cast<PRFileItem *>(item)->filePath());
            QVERIFY(pulled.open(QIODevice::ReadOnly));
            QVERIFY(names.contains(pulled.readAll()));
        }
        QCOMPARE(shown, 3);
    }

    void pushAndPartialPull()
    {
        QBuffer in;
        in.setData("0123456789");
        in.open(QIODevice::ReadOnly);
        QCOMPARE(m_device->fileService()->pushFile(&in, "/storage/emulated/0/New/a.bin"), 0);
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        // Offset 2 and length 3 of 0123456789 give 234.
        QCOMPARE(m_device->fileService()->pullFile("/storage/emulated/0/New/a.bin", &out, 2, 3), 0);
        QCOMPARE(out.data(), QByteArray("234"));
        QBuffer evil;
        evil.setData("x");
        evil.open(QIODevice::ReadOnly);
        // The path begins with the storage root, so a plain prefix test would let it pass. The
        // check below looks beside the storage folder, where the climb would end.
        QCOMPARE(m_device->fileService()->pushFile(&evil, "/storage/emulated/0/../escape.bin"), -1);
        QVERIFY(!QFileInfo::exists(m_folder + "/escape.bin"));
    }

    void restoreFromBackup_data()
    {
        // A row with a key has its backup file enciphered with it before the restore, and
        // restoreKey is what the restore is given.
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("restoreKey");
        QTest::addColumn<QString>("relative");
        QTest::addColumn<bool>("restored");
        QTest::newRow("plain") << QByteArray() << QByteArray() << "/Video/Path/Movies/clip.avi" << true;
        QTest::newRow("enciphered") << QByteArray("secret") << QByteArray("secret") << "/Video/Path/Movies/clip.avi"
                                    << true;
        QTest::newRow("wrong key") << QByteArray("secret") << QByteArray("other") << "/Video/Path/Movies/clip.avi"
                                   << false;
        QTest::newRow("leaves the backup") << QByteArray() << QByteArray() << "/../outside/clip.avi" << false;
    }
    void restoreFromBackup()
    {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, restoreKey);
        QFETCH(QString, relative);
        QFETCH(bool, restored);
        QTemporaryDir backup;
        const QByteArray plain = QByteArray("video bytes ").repeated(1000);
        // cleanPath resolves the climb, so in the last row a real file waits outside the backup
        // folder and the refusal cannot be due to a missing one.
        const QString file = QDir::cleanPath(backup.path() + relative);
        QDir().mkpath(QFileInfo(file).path());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(plain);
        f.close();
        if (!key.isEmpty()) {
            // With EncipherOnly, reading the plain file yields its enciphered bytes. They are read
            // in full and the file is closed before it is written again, because opening it for
            // writing empties it.
            EncryptedFile enc(file);
            enc.setPassword(key, EncryptedFile::EncipherOnly);
            QVERIFY(enc.open(QIODevice::ReadOnly));
            const QByteArray cipher = enc.readAll();
            enc.close();
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(cipher);
            f.close();
        }
        AbMediaTrack track;
        track.path = relative;
        QCOMPARE(m_device->mediaService()->restoreTrack(&track, QString(), backup.path(), 8, restoreKey, -1) == 0,
                 restored);
        // The leading /Video/Path is dropped, so /Video/Path/Movies/clip.avi lands in Movies under
        // the storage. After a refused restore the file must not exist at all; garbage from a
        // wrong key would be as bad as a missing error.
        QFile phoneFile(m_folder + "/storage/Movies/clip.avi");
        QCOMPARE(phoneFile.exists(), restored);
        if (restored) {
            QVERIFY(phoneFile.open(QIODevice::ReadOnly));
            QCOMPARE(phoneFile.readAll(), plain);
        }
        AbPhotoItem photo;
        photo.path = relative;
        AbAlbumItem album;
        album.title = "Restored";
        // The album comes first, as restorePhoto takes it as its target. The photo ends up under
        // DCIM in a folder named after the album title and keeps just its file name.
        QVERIFY(m_device->photoService()->createAlbum(&album) > 0);
        QCOMPARE(m_device->photoService()->restorePhoto(&photo, &album, QString(), backup.path(), restoreKey, -1) == 0,
                 restored);
        QCOMPARE(QFileInfo::exists(m_folder + "/storage/DCIM/Restored/clip.avi"), restored);
    }

    void departedPhone()
    {
        // Fetched while the phone is still there, because the device hands out no service after it
        // has left.
        AbContactService *contacts = m_device->contactService();
        QVERIFY(DeviceCenter::getInstance()->pullPhone(m_device));
        // The object stays valid; it no longer serves.
        QCOMPARE(m_device->status(), 0);
        QVERIFY(!m_device->contactService());
        // A service pointer taken earlier may still be called. It answers like an empty phone and
        // refuses inserts with -1, so code in the middle of a transfer gets an error.
        QVERIFY(contacts->getContacts(true).isEmpty());
        QCOMPARE(contacts->insertContact(ContactItem()), qint64(-1));
        QString out, err;
        QCOMPARE(m_device->execLinuxCmd({"id"}, out, err), AdDevice::ERR_DISCONNECTED);
    }
};

APP_TEST_MAIN(TestVirtualPhone)
#include "tst_virtualphone.moc"
