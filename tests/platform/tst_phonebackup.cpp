/*
 * Collects the contents of a made-up phone with CPhoneBackup into a PRBackup and a cache folder,
 * and compares counts, names and files with what the fixture put on the phone. The callback
 * records progress, the final error code and whether the collection finished; it can also act on
 * the phone or the collector in the middle of a run. A limited disk object decides when space is
 * short. The remaining tests cover the ways a collection ends early, refused permissions, the
 * search for a contact by number, and the picture filter, which is a shared instance.
 */
#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "morvit/PRWhatsAppItem.h"
#include "sarnet/CPhoneBackup.h"
#include "sarnet/FileFilterConfiguration.h"
#include "sarnet/SqliteRecover.h"
#include "tambrel/AdDevice.h"
#include "vantor/AbContactService.h"

#include <QApplication>
#include <QtTest>

namespace {

// The numbers select the kinds of data throughout: the same ones go into collectDatas, dataCount
// and getPRData.
const QSet<int> kAllTypes{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Canonical paths resolve links and "..", so a file that escaped the folder by its name is found
// out. A missing file has an empty canonical path and fails. The added slash keeps a neighbour
// such as cache2 from counting as inside cache.
bool inside(const QString &path, const QString &folder)
{
    const QString canon = QFileInfo(path).canonicalFilePath();
    return !canon.isEmpty() && canon.startsWith(QFileInfo(folder).canonicalFilePath() + '/');
}

} // namespace

class TestPhoneBackup : public QObject
{
    Q_OBJECT
private slots:
    // Deleted records are expected with root privilege or for a broken phone, and not in the
    // standard case.
    void collectsEveryType_data()
    {
        QTest::addColumn<bool>("root");
        QTest::addColumn<bool>("broken");
        QTest::newRow("standard") << false << false;
        QTest::newRow("rooted") << true << false;
        QTest::newRow("broken phone") << false << true;
    }
    void collectsEveryType()
    {
        QFETCH(bool, root);
        QFETCH(bool, broken);
        using F = ScanPhoneFixture;
        QTemporaryDir dir;
        F fx(dir.filePath("phone"));
        const QString cache = dir.filePath("cache");
        CPhoneBackup collector(fx.device(), cache);
        collector.setGotRootPrivilege(root);
        PRBackup result;
        RecordingCallback cb;
        // Large enough that space never ends the collection here; fullDiskEndsWithCode3 uses a
        // small one.
        LimitedDisk disk(1 << 30);
        QVERIFY(collector.collectInfos(&result));
        QCOMPARE(result.backupPropertyOriginal(PRBackup::PropModel), QStringLiteral("Phone 7"));
        QCOMPARE(result.backupPropertyOriginal(PRBackup::PropSerialNumber), QStringLiteral("ACME0007"));
        // A property that the phone does not give stays empty instead of borrowing the model's
        // name.
        QVERIFY(result.backupPropertyOriginal(PRBackup::PropDeviceName).isEmpty());
        QVERIFY(collector.collectDatas(&result, kAllTypes, &cb, &disk, broken));
        QCOMPARE(cb.errorCode(), 0);
        QVERIFY(cb.finished);
        QCOMPARE(cb.totalValue, 7 * 100);
        // Shows that free space was really asked for, so the collection did not just ignore the
        // disk object.
        QVERIFY(disk.checks > 0);

        const bool all = root || broken;
        QCOMPARE(result.dataCount(0, false), all ? F::kContacts : F::kContactsLive);
        QCOMPARE(result.dataCount(1, false), all ? F::kSessions : F::kSessionsLive);
        QCOMPARE(result.dataCount(2, false), all ? 1 : 0); // the deleted message's picture
        QCOMPARE(result.dataCount(3, false), all ? F::kCallLogs : F::kCallLogsLive);
        QCOMPARE(result.dataCount(4, false), all ? F::kChats : F::kChatsLive);
        QCOMPARE(result.dataCount(5, false), 1);
        QCOMPARE(result.dataCount(6, false), all ? F::kPhotos : F::kPhotosLive);
        QCOMPARE(result.dataCount(7, false), F::kAppPictures);
        QCOMPARE(result.dataCount(8, false), F::kVideos);
        QCOMPARE(result.dataCount(9, false), F::kAudio);
        QCOMPARE(result.dataCount(10, false), all ? F::kDocuments : F::kDocumentsLive);
        // deleted records only with root privilege
        int deleted = 0;
        for (int t = 0; t <= 10; ++t)
            deleted += result.getPRData(t)->allDeletedCount();
        // Holds both ways: deleted records must be there in the two fuller cases and absent in the
        // standard one.
        QCOMPARE(deleted > 0, all);
        if (all) {
            QCOMPARE(result.getContacts()->allDeletedCount(), 1);
            QCOMPARE(result.getCallHistory()->allDeletedCount(), 1);
            QCOMPARE(result.getGallery()->allDeletedCount(), 1);
            QCOMPARE(result.getPRData(4)->allDeletedCount(), 2); // deleted chat, chat with a deleted message
        }

        // names come from the contacts
        bool aliceSession = false;
        for (PRAbstractItem *i : result.getMessaging()->allFilesList()) {
            auto *s = dynamic_cast<PRSMSItem *>(i);
            QVERIFY(s);
            // One matching session is enough. It must have both the contact's name and its two
            // messages, so the messages were joined under the right person.
            aliceSession |= s->value(0) == QLatin1String("Alice Smith") && s->msgTotalCount() == 2;
        }
        QVERIFY(aliceSession);
        PRAbstractItem *call = result.getCallHistory()->itemCur(0, false);
        QVERIFY(dynamic_cast<PRCallHistoryItem *>(call));
        QCOMPARE(call->value(0), QStringLiteral("Alice Smith"));
        // Sorting uses the raw value in milliseconds, not the displayed text.
        QCOMPARE(call->sortValue(2).toLongLong(), 1700000000000LL);
        QCOMPARE(call->sortValue(4).toInt(), 65);
        auto *chat = dynamic_cast<PRWhatsAppItem *>(result.getPRData(4)->itemCur(0, false));
        QVERIFY(chat);
        // The attachment's path must point to the copy in the cache and no longer to the phone.
        QVERIFY(inside(chat->detailContent()->messages().at(1).media(), cache));

        // every file landed in the cache, hostile phone names included
        for (int t : {2, 5, 6, 7, 8, 9, 10}) {
            for (PRAbstractItem *i : result.getPRData(t)->allFilesList()) {
                auto *f = dynamic_cast<PRFileItem *>(i);
                QVERIFY(f);
                QVERIFY2(inside(f->filePath(), cache), qPrintable(f->filePath()));
                QVERIFY(!f->isFileOnDevice());
                // The size noted in the record must be that of the copy, so a file pulled only in
                // part is noticed.
                QCOMPARE(QFileInfo(f->filePath()).size(), f->size());
                QVERIFY(!f->value(0).isEmpty());
            }
        }
        const auto photos = result.getGallery()->allFilesList();
        // The plain cast is backed by the loop above, which has checked the items of type 6 with
        // dynamic_cast.
        const QString first = static_cast<PRFileItem *>(photos.first())->filePath();
        QFile pulled(first);
        QVERIFY(pulled.open(QIODevice::ReadOnly));
        QFile original(fx.folder() + "/storage/DCIM/Camera/a.jpg");
        QVERIFY(original.open(QIODevice::ReadOnly));
        // Equal sizes would not show damaged contents, so one picture is compared byte by byte.
        QCOMPARE(pulled.readAll(), original.readAll());
    }

    // The phone lost during a collection: detached by the device centre,
    // or its folder moved away before the device centre has looked again,
    // when every read and write of its services fails.
    void lostPhoneEndsWithCode1_data()
    {
        QTest::addColumn<bool>("folderMoved");
        QTest::newRow("detached") << false;
        QTest::newRow("folder moved away") << true;
    }
    void lostPhoneEndsWithCode1()
    {
        QFETCH(bool, folderMoved);
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        RecordingCallback cb;
        LimitedDisk disk(1 << 30);
        // Acts on the third report only. By then the contacts are in and the pictures are not,
        // which the counts below rely on.
        cb.onProgress = [&](int calls) {
            if (calls != 3)
                return;
            if (folderMoved)
                QVERIFY(QDir().rename(dir.filePath("phone"), dir.filePath("away")));
            else
                fx.device()->detach();
        };
        QVERIFY(!collector.collectDatas(&result, kAllTypes, &cb, &disk, false));
        // In both rows the device must have given up its services, also where only the folder
        // vanished and failing reads had to reveal the loss.
        QVERIFY(!fx.device()->contactService());
        QVERIFY(!fx.device()->fileService());
        QCOMPARE(cb.errorCode(), 1);
        QVERIFY(!cb.finished);
        // what was collected before stays
        QCOMPARE(result.dataCount(0, false), ScanPhoneFixture::kContactsLive);
        QVERIFY(result.dataCount(6, false) == 0);
        // a phone gone before the start
        PRBackup again;
        RecordingCallback cb2;
        // The same collector is used again: without a phone it must fail at once with code 1, and
        // so must collectInfos.
        QVERIFY(!collector.collectDatas(&again, {0}, &cb2, &disk, false));
        QCOMPARE(cb2.errorCode(), 1);
        QVERIFY(!collector.collectInfos(&again));
    }

    void fullDiskEndsWithCode3()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        RecordingCallback cb;
        LimitedDisk disk(500); // the first picture does not fit
        // Contacts are records and need no file, so they are complete before the first picture
        // hits the limit. The videos come after it and are not collected any more.
        QVERIFY(!collector.collectDatas(&result, {0, 6, 8}, &cb, &disk, false));
        QCOMPARE(cb.errorCode(), 3);
        QCOMPARE(result.dataCount(0, false), ScanPhoneFixture::kContactsLive);
        QCOMPARE(result.dataCount(6, false), 0);
        QCOMPARE(result.dataCount(8, false), 0);
        // No partly written picture may stay behind. The list is also empty if the folder was
        // never made.
        QVERIFY(QDir(dir.filePath("cache/Photos")).entryList(QDir::Files).isEmpty());
    }

    // A permission the companion app was refused reads as no records of its
    // type; the other types are collected as before.
    void refusedPermissionsReadNothing_data()
    {
        // Permissions and data types are numbered differently: permission 1 belongs to type 3, and
        // permission 2 to type 1.
        QTest::addColumn<int>("permission");
        QTest::addColumn<int>("type");
        QTest::newRow("contacts") << 0 << 0;
        QTest::newRow("call log") << 1 << 3;
        QTest::newRow("messages") << 2 << 1;
    }
    void refusedPermissionsReadNothing()
    {
        QFETCH(int, permission);
        QFETCH(int, type);
        using F = ScanPhoneFixture;
        QTemporaryDir dir;
        F fx(dir.filePath("phone"));
        // Refused before the collection starts, so the phone's service has to notice it when it is
        // read.
        fx.device()->setPermission(permission, false);
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        RecordingCallback cb;
        LimitedDisk disk(1 << 30);
        QVERIFY(collector.collectInfos(&result));
        // A refused permission is not an error: the collection returns true and goes on with the
        // next type.
        QVERIFY(collector.collectDatas(&result, {0, 1, 3}, &cb, &disk, false));
        const QMap<int, int> live{{0, F::kContactsLive}, {1, F::kSessionsLive}, {3, F::kCallLogsLive}};
        for (int t : live.keys())
            QCOMPARE(result.dataCount(t, false), t == type ? 0 : live.value(t));
        fx.device()->setPermission(permission, true);
        // Granting the permission again must take effect on the same device without plugging it in
        // anew.
        QVERIFY(!fx.device()->contactService()->getContacts().isEmpty());
    }

    void cancelStopsSoon()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        RecordingCallback cb;
        cb.onProgress = [&](int calls) {
            // Cancels from within the callback, thus in the middle of the collection.
            if (calls == 2)
                collector.cancelParse();
        };
        QVERIFY(!collector.collectDatas(&result, kAllTypes, &cb, nullptr, false));
        // The collection returns false but the code stays 0, which tells a cancelled run from a
        // failed one.
        QCOMPARE(cb.errorCode(), 0);
        // No further report may follow the one in which the run was cancelled.
        QCOMPARE(cb.calls, 2);
        QVERIFY(collector.isCancelled());
        // a callback that answers false stops it as well
        CPhoneBackup second(fx.device(), dir.filePath("cache2"));
        PRBackup r2;
        RecordingCallback cb2;
        // This callback refuses from its first report on, so that one stays the only call.
        cb2.cancelled = true;
        QVERIFY(!second.collectDatas(&r2, {0, 6}, &cb2, nullptr, false));
        QCOMPARE(cb2.calls, 1);
    }

    // The stored number has the digits 49301111111. "030 1111111" shares the last nine, 301111111,
    // and matches although the country code is missing. "1111111" agrees in all its seven digits,
    // but that is too few to be sure of the person.
    void contactNamesByNumber_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("same digits") << "+49 30 1111111"
                                     << "Alice";
        QTest::newRow("national form") << "030 1111111"
                                       << "Alice";
        QTest::newRow("other number") << "030 1111112"
                                      << "";
        QTest::newRow("too short to match") << "1111111"
                                            << "";
        QTest::newRow("no digits") << "unknown"
                                   << "";
    }
    void contactNamesByNumber()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        PRBackup b;
        auto add = [&](const char *n, const char *phone) {
            PRContactItem *c = PRContactItem::createItem();
            c->detailContent().displayName = QString::fromLatin1(n);
            ContactSimpleProperty p;
            p.value = QString::fromLatin1(phone);
            c->detailContent().phones << p;
            // The item's shown values are made from its details, so this follows once they are
            // filled in.
            c->updateValues();
            b.getContacts()->addItem(c);
        };
        add("Alice", "+49301111111");
        QCOMPARE(SqliteRecover::findContactName(&b, number), name);
        // a contact added later is found too
        add("Late", "0301234567");
        // A search has already run on this backup, so names remembered from it must not hide the
        // new contact. The forms are swapped here: the national one is stored and the
        // international one looked for.
        QCOMPARE(SqliteRecover::findContactName(&b, "+49 30 1234567"), QStringLiteral("Late"));
    }

    void filterConfiguration()
    {
        QTemporaryDir dir;
        ScanPhoneFixture fx(dir.filePath("phone"));
        QFile ini(dir.filePath("recovery.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The space after the comma must not become part of the second path, or that path would
        // match nothing.
        ini.write("[Filter]\nMinPictureSize=1\nExcludePaths=WhatsApp/Media, Pictures/mms\n");
        // Closed first, so that init finds the text on disk.
        ini.close();
        FileFilterConfiguration *config = FileFilterConfiguration::instance();
        // The instance is shared by the process, and collectors read it without being handed it.
        QVERIFY(config->init(ini.fileName()));
        QCOMPARE(config->excludePaths(), (QStringList{"WhatsApp/Media", "Pictures/mms"}));
        CPhoneBackup collector(fx.device(), dir.filePath("cache"));
        PRBackup result;
        RecordingCallback cb;
        QVERIFY(collector.collectDatas(&result, {6}, &cb, nullptr, false));
        QCOMPARE(result.dataCount(6, false), 2);
        // A file that cannot be read also clears the earlier settings, so this last step leaves no
        // exclusions to later code.
        QVERIFY(!config->init(dir.filePath("missing.ini")));
        QVERIFY(config->excludePaths().isEmpty());
    }
};

APP_TEST_MAIN(TestPhoneBackup)
#include "tst_phonebackup.moc"
