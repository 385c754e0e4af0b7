/*
 * Checks backup and restore end to end on virtual phones, from one phone's call log to enciphered
 * files and back into another phone. backUp runs AndroidDataBackup in the calling thread and
 * returns what its signals said, while loads and restores go through a ThreadBackupAndRestore
 * whose mode selects the job: 1 backs up, 2 loads a backup, 3 restores what was loaded. A restore
 * therefore needs an earlier load on the same worker, with the current phone changed from m_source
 * to m_target in between. init empties the backup root and the target's call log and plugs
 * m_source again before each row.
 */
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"
#include "backup/BackupFileCipher.h"
#include "backup/BackupKeys.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRAbstractItem.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"
#include "vantor/VirtualPhone.h"

#include "backup/BackupFolder.h"
#include "backup/BackupLeftovers.h"
#include "tessaron/YvProductInfo.h"

#include <QApplication>
#include <QDirIterator>
#include <QDomDocument>
#include <QProcess>
#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {
// Builds one record of a phone's calllogs.json. JSON numbers are doubles here, which hold whole
// numbers exactly up to 2^53, so a date such as 1700000000000 or the contact id 3000000000, too
// large for 32 bits, survives unchanged.
QJsonObject call(const QString &address, qint64 date, int duration, int type, const QString &name, qint64 contactId = 0)
{
    return QJsonObject{{"address", address},  {"date", double(date)}, {"duration", duration},
                       {"type", type},        {"name", name},         {"contactId", double(contactId)},
                       {"countryCode", "DE"}, {"isNew", 1},           {"deleted", false}};
}

// The phone's call log as comparable lines.
QStringList lines(const QList<AbCallLog> &entries)
{
    QStringList out;
    for (const AbCallLog &e : entries)
        out << QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
                   .arg(e.address)
                   .arg(e.date)
                   .arg(e.duration)
                   .arg(e.flagOrType)
                   .arg(e.name)
                   .arg(e.contactId)
                   .arg(e.countryCode)
                   .arg(e.isNew);
    return out;
}

// A null device or one of another class gives an empty string, so makeCurrent can go on asking
// while no phone is current yet.
QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

// An empty result is how the cases see that a file could not be read with this key; roundTrip
// relies on it for a protected call log.
QString readText(const QString &path, const QByteArray &key)
{
    return QString::fromUtf8(BackupKeys::readFile(path, key));
}

struct BackupRun
{
    QString folder;
    // The arguments of sgBackupFinished: a name that is empty when no backup remains, the number
    // of items in total, and the number saved. The list itself stays empty if the signal was not
    // sent, as for a refused backup, so check its size before indexing.
    QList<QVariant> finished;
    QSet<int> failedTypes;
    QString error;
};

// Every file below `folder` that is not enciphered (empty files and the
// folders' salts aside).
QStringList plainFiles(const QString &folder)
{
    // Hidden files are listed too, so a temporary file with a leading dot would also be found.
    QStringList plain;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (QFileInfo(path).size() > 0 && QFileInfo(path).fileName() != BackupKeys::saltFileName()
            && !EncryptedFile::looksEnciphered(path))
            plain << path;
    }
    return plain;
}
} // namespace

// Cases share the two phone folders and the backup root. A case that creates and plugs a phone of
// its own measures everything from that phone, and the target is plugged only for the part that
// writes into it.
class TestBackupEngine : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;
    QString m_source;
    QString m_target;
    // The last two calls share address, date and duration and differ only in type and name, so a
    // restore that matched calls by number and time would mix them up. Types 813 and 814 are there
    // for the mapping: roundTrip expects them on the target as 5 and 1. The first contact id does
    // not fit into 32 bits.
    const QJsonArray m_calls{
        call("+4930123", 1700000000000, 65, 1, "Ann", 3000000000),
        call("+4930999", 1700000100000, 0, 813, "Bob"),
        call("+4930555", 1700000200000, 12, 2, "Cid"),
        call("+4930555", 1700000200000, 12, 814, "Cid second"),
    };

    QString backupRoot() const { return m_root.path() + QStringLiteral("/backups"); }

    // Plugging does not make a phone current at once, so this waits up to 5 seconds for the
    // manager to report the serial number read from the folder. Call pullAll first when another
    // phone is plugged, as the cases here do.
    void makeCurrent(const QString &folder)
    {
        const QString serial = VirtualPhone(folder).serialNumber();
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_COMPARE_WITH_TIMEOUT(serialOf(DeviceManger::instance()->currentDevice()), serial, 5000);
    }

    // Returns only when the manager has no current device any more, so a following makeCurrent
    // cannot be satisfied by the old phone.
    void pullAll()
    {
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
    }

    // Backs up call logs of the current phone through the engine.
    BackupRun backUp(const QString &password, const QSet<int> &types = {3},
                     const BackupKeys::NewFolderKeys &keys = BackupKeys::NewFolderKeys())
    {
        // The callback is handed to the engine, but its thread is not started: startBackup does
        // the whole run in the calling thread, so both spies are complete when it returns. Keys
        // are passed on only if valid; with the default argument the engine has to make its own.
        ThreadBackupAndRestore callback;
        AndroidDataBackup engine;
        PRBackup data;
        QSignalSpy finished(&engine, &AndroidDataBackup::sgBackupFinished);
        QSignalSpy refused(&engine, &AndroidDataBackup::sgBackupError);
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.setPassword(password);
        engine.setTypes(types);
        if (keys.isValid())
            engine.setNewFolderKeys(keys);
        engine.startBackup(&data, &callback);
        BackupRun run;
        run.failedTypes = engine.failedTypes();
        if (!refused.isEmpty())
            run.error = refused.first().first().toString();
        run.folder = engine.backupFolder();
        if (!finished.isEmpty())
            run.finished = finished.first();
        return run;
    }

    // Loads a backup's call logs into `data` through a worker in mode 2.
    void load(ThreadBackupAndRestore &worker, PRBackup &data, const QString &folder, const QString &password)
    {
        // Waits for the worker's thread to end, so the caller may read "data" afterwards without
        // locking. The worker keeps a pointer to it, and a later restore on the same worker takes
        // its marked items from there, so it has to outlive that use.
        worker.setMode(2);
        worker.setTypes({3});
        worker.setPassword(password);
        worker.setBackupPath(folder);
        worker.setBackupData(&data);
        worker.start();
        QVERIFY(worker.wait(20000));
    }

private slots:
    void initTestCase()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        AppOptions::setDefaultBackupFolder(backupRoot());
        DeviceManger::instance()->init();
        QJsonObject a = VirtualPhoneFixture::description("SRC-1");
        // These values come back in the device description that descriptionFilesXml compares:
        // "32000" as StorageTotal, "1000" as StorageAva, "B42" as BuildNumber. A change here has
        // to be made there as well.
        a["properties"] = QJsonObject{{"0", "BB1"},     {"4", "1000"}, {"5", "32000"}, {"11", "de-DE"},
                                      {"17", "Exynos"}, {"18", "8"},   {"21", "B42"},  {"22", "4.4.1"}};
        m_source = m_phones->createPhone("source", a);
        QVERIFY(VirtualPhoneFixture::writeData(m_source, "calllogs.json", m_calls));
        m_target = m_phones->createPhone("target", VirtualPhoneFixture::description("DST-1"));
        QVERIFY(VirtualPhoneFixture::writeData(m_target, "calllogs.json", QJsonArray()));
    }

    // The backup root is removed and not made again, so each backup that succeeds also shows that
    // the engine creates the path itself. The target loses the calls an earlier restore wrote,
    // which would otherwise mix with those compared next.
    void init()
    {
        QDir(backupRoot()).removeRecursively();
        QVERIFY(VirtualPhoneFixture::writeData(m_target, "calllogs.json", QJsonArray()));
        pullAll();
        makeCurrent(m_source);
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("without password") << QString();
        QTest::newRow("with password") << QStringLiteral("pä55 word");
    }
    void roundTrip()
    {
        QFETCH(QString, password);
        const BackupRun run = backUp(password);
        // Three arguments mean the signal was sent; the two numbers that follow are the calls
        // found and the calls saved, both 4 for m_calls.
        QCOMPARE(run.finished.size(), 3);
        QVERIFY(!run.finished.at(0).toString().isEmpty());
        QCOMPARE(run.finished.at(1).toLongLong(), 4);
        QCOMPARE(run.finished.at(2).toLongLong(), 4);
        for (const char *name : {"backup.info", "types.info", "device.info", "check.file", "calllog.info"})
            QVERIFY2(EncryptedFile::looksEnciphered(run.folder + "/" + name), name);

        // Listed without the password; protected only with one.
        QVERIFY(readText(run.folder + "/backup.info", BackupKeys::defaultKey()).contains("<SerialNumber>SRC-1<"));
        QCOMPARE(BackupKeys::isProtected(run.folder), !password.isEmpty());
        QVERIFY(BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey(password)));
        QVERIFY(!BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey(password + "x")));
        if (!password.isEmpty())
            QVERIFY(readText(run.folder + "/calllog.info", BackupKeys::defaultKey()).isEmpty());

        // A wrong password loads nothing.
        {
            // Uses a worker and a data set of its own, so nothing from the failed load can leak
            // into the counts of the good one below.
            ThreadBackupAndRestore worker;
            PRBackup data;
            load(worker, data, run.folder, password + "x");
            QCOMPARE(data.getCallHistory()->allCount(), 0);
        }

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, run.folder, password);
        PRData *calls = data.getCallHistory();
        QCOMPARE(calls->allCount(), 4);
        const QList<PRAbstractItem *> items = calls->allFilesList();
        for (PRAbstractItem *item : items)
            QVERIFY(item->flag(PRAbstractItem::FlagFromBackup));
        QCOMPARE(items.at(0)->sortValue(2).toLongLong(), 1700000000000ll);
        // Restore all but the first, the two equal calls included.
        for (int i = 1; i < items.size(); ++i)
            calls->setRecover(items.at(i), true);

        pullAll();
        makeCurrent(m_target);
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        QSignalSpy started(&worker, &ThreadBackupAndRestore::sgStartRestore);
        // The same worker changes from loading to restoring, because mode 3 works on the engine
        // and the data left by mode 2. restoreWithoutPhoneOrEngineFails shows that a worker
        // without such a load refuses.
        worker.setMode(3);
        worker.setTypes({3});
        worker.start();
        QVERIFY(worker.wait(20000));
        QTRY_COMPARE(restored.size(), 1);
        // Three of the four loaded calls were marked, so 3 are to be restored and 3 were; the last
        // argument says that the restore is complete.
        QCOMPARE(restored.first().at(1).toLongLong(), 3);
        QCOMPARE(restored.first().at(2).toLongLong(), 3);
        QCOMPARE(restored.first().at(3).toBool(), true);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(0).toInt(), 3);
        QCOMPARE(worker.progressValue(), 100.0);

        // Each equal call keeps its own fields; 813 and 814 are mapped on a
        // phone whose vendor id is not 1004.
        QCOMPARE(lines(VirtualPhone(m_target).callLogs(false)),
                 QStringList({"+4930999|1700000100000|0|5|Bob|0|DE|1", "+4930555|1700000200000|12|2|Cid|0|DE|1",
                              "+4930555|1700000200000|12|1|Cid second|0|DE|1"}));
    }

    // Keys stretched beforehand (as the worker does while it collects the
    // phone) serve the password they were made for; for another the engine
    // stretches the backup's own.
    void keysStretchedBeforehand_data()
    {
        QTest::addColumn<QString>("madeFor");
        QTest::newRow("the backup's password") << QStringLiteral("pw");
        QTest::newRow("another password") << QStringLiteral("other");
    }
    void keysStretchedBeforehand()
    {
        QFETCH(QString, madeFor);
        // Stretches the keys ahead of the run for the password of the row, while the backup is
        // always made with "pw". In the second row the two disagree, and the engine has to notice
        // it instead of writing a folder that opens with "other".
        const BackupKeys::NewFolderKeys keys = BackupKeys::startNewFolderKeys(madeFor);
        const BackupRun run = backUp("pw", {3}, keys);
        QCOMPARE(run.finished.size(), 3);
        QCOMPARE(run.finished.at(2).toLongLong(), 4);
        QVERIFY(BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey("pw")));
        QVERIFY(!BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey("other")));
        QVERIFY(readText(run.folder + "/backup.info", BackupKeys::defaultKey()).contains("<SerialNumber>SRC-1<"));
        // The salt shows which keys were used: it equals the prepared one only if the passwords
        // agree. Otherwise the folder has a salt of its own.
        QCOMPARE(BackupKeys::folderSalt(run.folder) == keys.salt, madeFor == QLatin1String("pw"));
    }

    // The worker collects the phone, then writes the backup with its engine.
    void workerBacksUp()
    {
        ThreadBackupAndRestore worker;
        QSignalSpy finished(&worker, &ThreadBackupAndRestore::sgBackupFinished);
        QSignalSpy started(&worker, &ThreadBackupAndRestore::sgStartBackup);
        worker.setPauseAfterCollect(true); // no engine yet: stays off
        worker.setMode(1);
        worker.setTypes({3});
        worker.setPassword("pw");
        worker.start();
        QVERIFY(worker.wait(20000));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toLongLong(), 4);
        QCOMPARE(started.size(), 1);
        QCOMPARE(started.first().at(0).toInt(), 3);
        QCOMPARE(worker.progressValue(), 100.0);
        const QStringList folders = QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        const QString folder = backupRoot() + "/" + folders.first();
        QVERIFY(BackupKeys::isKeyRight(folder, worker.backupKey()));
        // The worker's key is the one for this folder, not the bare password key: it equals
        // folderKey of the folder and the password's key, and it opens check.file on the next
        // line.
        QCOMPARE(worker.backupKey(), BackupKeys::folderKey(folder, BackupKeys::backupKey("pw")));
        QCOMPARE(BackupKeys::readFile(folder + "/check.file", worker.backupKey()), BackupKeys::checkMarker());
    }

    // The phone came back during a paused backup: the worker collects it
    // again inside its pause point and the writer goes on with fresh data.
    void recollectionAfterPause()
    {
        // So many calls keep the writer busy long enough for a pause to reach it in the middle of
        // the file. Numbers and dates rise with i, so every record is different.
        const int n = 20000;
        QJsonArray calls;
        for (int i = 0; i < n; ++i)
            calls.append(call(QStringLiteral("+49%1").arg(i), 1700000000000 + i, i % 60, 1 + i % 3, "N"));
        const QString big = m_phones->createPhone("big", VirtualPhoneFixture::description("BIG-1"));
        QVERIFY(VirtualPhoneFixture::writeData(big, "calllogs.json", calls));
        pullAll();
        makeCurrent(big);

        ThreadBackupAndRestore worker;
        QSignalSpy finished(&worker, &ThreadBackupAndRestore::sgBackupFinished);
        // The receiver is the test object, so the pause is set from this thread's event loop and
        // not at the moment the worker sends the signal. The writer goes on for a while in
        // between, and the event loop has to run, as it does in the waits below.
        connect(&worker, &ThreadBackupAndRestore::sgStartBackup, this, [&worker]() { worker.pause(true); });
        worker.setMode(1);
        worker.setTypes({3});
        worker.start();
        QTRY_VERIFY_WITH_TIMEOUT(worker.progressValue() > 0.0, 10000);
        QTest::qWait(1500);
        const double held = worker.progressValue();
        QTest::qWait(300);
        // Two progress values taken 300 ms apart must agree, otherwise the writer is not held. On
        // a fast machine it may be done before the pause arrives; the case is then skipped, since
        // it would say nothing about collecting again.
        if (!finished.isEmpty() || worker.progressValue() != held)
            QSKIP("the writer ended before the pause reached it");
        // Kept only to compare the address: after the second collection the worker must hold a
        // different data set.
        PRBackup *before = worker.backupData();
        worker.setPauseAfterCollect(true);
        worker.pause(false);
        QVERIFY(worker.wait(30000));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toLongLong(), n);
        QVERIFY(worker.backupData() != before);
        const QStringList folders = QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders.size(), 1);
        const QString xml = readText(backupRoot() + "/" + folders.first() + "/calllog.info", BackupKeys::defaultKey());
        // Counts records over the whole file. A writer that repeated the calls written before the
        // pause would give more than 20000, one that skipped some would give fewer.
        QCOMPARE(xml.count("<Dict>"), n);
        pullAll();
        makeCurrent(m_source);
    }

    void descriptionFilesXml()
    {
        const BackupRun run = backUp(QString());
        const QByteArray key = BackupKeys::defaultKey();
        const QString info = readText(run.folder + "/backup.info", key);
        QDomDocument doc;
        QVERIFY(doc.setContent(info));
        const QString created = doc.documentElement().firstChildElement("CreateTime").text();
        QVERIFY(QDateTime::fromString(created, "yyyy-MM-dd hh-mm-ss").isValid());
        // The folder name carries the same time as CreateTime in a shorter form: "2024-01-02
        // 03-04-05" loses its dashes and becomes "20240102 030405", then its space, which gives
        // "20240102_030405".
        QString stamp = created;
        stamp.remove('-').replace(' ', '_');
        const QString name = DeviceManger::deviceDisplayName(DeviceManger::instance()->currentDevice());
        QCOMPARE(run.folder, backupRoot() + "/" + name + "_" + stamp);
        // The size counts the data files only, measured before the descriptions.
        const qint64 size = QFileInfo(run.folder + "/calllog.info").size() + QFileInfo(run.folder + "/key.salt").size();
        // Compared as a whole, so order, indentation and the final line break are all fixed. The
        // expected size is taken from the call log and the salt file as they lie on the disk.
        QCOMPARE(info,
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<BackupInfo>\n"
                                "    <DeviceName>%1</DeviceName>\n"
                                "    <DeviceModel>SM-N9005</DeviceModel>\n"
                                "    <SerialNumber>SRC-1</SerialNumber>\n"
                                "    <CreateTime>%2</CreateTime>\n"
                                "    <BackupSize>%3</BackupSize>\n"
                                "</BackupInfo>\n")
                     .arg(name, created)
                     .arg(size));
        // The tag BakcupTypes, like DeivceColor below, is compared letter by letter, so these
        // spellings are part of the stored format and a corrected one would fail here.
        QCOMPARE(readText(run.folder + "/types.info", key),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<TypeInfo>\n"
                                "    <BakcupTypes>\n"
                                "        <BackupType>3</BackupType>\n"
                                "    </BakcupTypes>\n"
                                "</TypeInfo>\n"));
        QCOMPARE(readText(run.folder + "/device.info", key),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<DeviceInfo>\n"
                                "    <DeviceName>%1</DeviceName>\n"
                                "    <DeviceModel>SM-N9005</DeviceModel>\n"
                                "    <AndroidVersion>5.0</AndroidVersion>\n"
                                "    <BuildNumber>B42</BuildNumber>\n"
                                "    <KernelVersion>4.4.1</KernelVersion>\n"
                                "    <BaseVersion>BB1</BaseVersion>\n"
                                "    <CPUVersion>Exynos</CPUVersion>\n"
                                "    <CPUCore>8</CPUCore>\n"
                                "    <Language>de-DE</Language>\n"
                                "    <StorageTotal>32000</StorageTotal>\n"
                                "    <StorageAva>1000</StorageAva>\n"
                                "    <DeivceColor>Black</DeivceColor>\n"
                                "    <DeviceVender>SAMSUNG</DeviceVender>\n"
                                "</DeviceInfo>\n")
                     .arg(name));
        const QString calllog = readText(run.folder + "/calllog.info", key);
        QVERIFY(calllog.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                                  "<CallLog>\n"
                                                  "    <Size>4</Size>\n"
                                                  "    <Dict>\n"
                                                  "        <Address>+4930123</Address>\n"
                                                  "        <Date>1700000000000</Date>\n"
                                                  "        <Duration>65</Duration>\n"
                                                  "        <FlagOrType>1</FlagOrType>\n"
                                                  "        <Name>Ann</Name>\n"
                                                  "        <ContactId>3000000000</ContactId>\n"
                                                  "        <CountryCode>DE</CountryCode>\n"
                                                  "        <IsNew>1</IsNew>\n"
                                                  "    </Dict>\n"
                                                  "    <Dict>\n")));
        QCOMPARE(calllog.count("<Dict>"), 4);
        QVERIFY(calllog.endsWith("    </Dict>\n</CallLog>\n"));
        QCOMPARE(BackupKeys::readFile(run.folder + "/check.file", key), BackupKeys::checkMarker());
    }

    void phoneWithoutCallLogs()
    {
        pullAll();
        makeCurrent(m_target);
        // A phone with nothing of the chosen type is no failure: the backup still gets its name,
        // counts 0 of 0, and writes a call log file whose Size is 0.
        const BackupRun run = backUp(QString());
        QCOMPARE(run.finished.size(), 3);
        QVERIFY(!run.finished.at(0).toString().isEmpty());
        QCOMPARE(run.finished.at(1).toLongLong(), 0);
        QCOMPARE(run.finished.at(2).toLongLong(), 0);
        QCOMPARE(
            readText(run.folder + "/calllog.info", BackupKeys::defaultKey()),
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CallLog>\n    <Size>0</Size>\n</CallLog>\n"));
        QVERIFY(readText(run.folder + "/types.info", BackupKeys::defaultKey()).contains("<BackupType>3</BackupType>"));
    }

    // types.info lists every chosen type, also those the phone has nothing of.
    void typesInfoListsEveryChosenType()
    {
        const BackupRun run = backUp(QString(), {0, 3, 8});
        QCOMPARE(run.finished.at(1).toLongLong(), 4);
        // The list is sorted by name and complete, so a leftover temporary file would break it
        // too. Type 0 adds contact.info and its image folder, type 8 video.info and the two
        // folders under Video.
        QCOMPARE(QDir(run.folder).entryList(QDir::Files),
                 QStringList({"backup.info", "calllog.info", "check.file", "contact.info", "device.info", "key.salt",
                              "types.info", "video.info"}));
        QVERIFY(QFileInfo(run.folder + "/contact_image").isDir());
        QVERIFY(QFileInfo(run.folder + "/Video/Path").isDir() && QFileInfo(run.folder + "/Video/Thumb").isDir());
        const QString types = readText(run.folder + "/types.info", BackupKeys::defaultKey());
        QCOMPARE(types.count("<BackupType>"), 3);
        for (const char *type : {"0", "3", "8"})
            QVERIFY(types.contains(QStringLiteral("<BackupType>%1</BackupType>").arg(type)));
        // The video list has the root element Photo, not Video, and an empty one still states its
        // size.
        QCOMPARE(readText(run.folder + "/video.info", BackupKeys::defaultKey()),
                 QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Photo>\n    <Size>0</Size>\n</Photo>\n"));
    }

    void secondBackupInTheSameSecondGetsItsOwnFolder()
    {
        // The name holds the time only down to the second, so two backups made right after each
        // other can ask for the same folder. Both must be whole at the end, the first not
        // overwritten by the second.
        const BackupRun a = backUp(QString());
        const BackupRun b = backUp(QString());
        QVERIFY(!a.folder.isEmpty() && !b.folder.isEmpty());
        QVERIFY(a.folder != b.folder);
        QVERIFY(QFileInfo::exists(a.folder + "/check.file"));
        QVERIFY(QFileInfo::exists(b.folder + "/check.file"));
    }

    void cancelMidwayLeavesNoFolder()
    {
        ThreadBackupAndRestore callback;
        AndroidDataBackup engine;
        PRBackup data;
        QSignalSpy finished(&engine, &AndroidDataBackup::sgBackupFinished);
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.setTypes({3});
        // Both the callback and the engine are paused before the thread starts, so the writer is
        // sure to be held when the cancel comes and cannot finish first. Both are cancelled later
        // for the same reason.
        callback.pause(true);
        engine.setPause(true); // holds the writer after its first entry
        std::unique_ptr<QThread> thread(QThread::create([&]() { engine.startBackup(&data, &callback); }));
        thread->start();
        // Waits until the folder exists; without this the empty root at the end could also mean
        // that nothing had been written yet.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1, 5000);
        callback.cancel();
        engine.setCancel(true);
        QVERIFY(thread->wait(10000));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(0).toString(), QString());
        // A total of -1 with an empty name marks a cancelled backup and sets it apart from an
        // empty phone, which reports 0 with a name.
        QCOMPARE(finished.first().at(1).toLongLong(), -1);
        QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    void damagedDataFile_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("calls");     // a phone of that many, else the small one
        QTest::addColumn<bool>("reported"); // named as a failed step by the restore
        QTest::newRow("altered byte") << "flip" << 0 << true;
        QTest::newRow("truncated") << "cut" << 0 << true;
        QTest::newRow("another type's file") << "swap" << 0 << true;
        QTest::newRow("missing") << "remove" << 0 << false;
        // The records before the damage read well: still nothing loads.
        QTest::newRow("altered byte in the last chunk of a long file") << "flip late" << 5000 << true;
        QTest::newRow("broken after many sound records") << "unclosed" << 5000 << true;
    }
    void damagedDataFile()
    {
        QFETCH(QString, damage);
        QFETCH(int, calls);
        QFETCH(bool, reported);
        // Rows with 0 use the small phone that init plugged. The others need a long file, in which
        // many sound records come before the damage.
        if (calls > 0) {
            QJsonArray many;
            for (int i = 0; i < calls; ++i)
                many.append(call(QStringLiteral("+49%1").arg(i), 1700000000000 + i, i % 60, 1 + i % 3, "Name"));
            const QString long_ = m_phones->createPhone("long", VirtualPhoneFixture::description("LONG-1"));
            QVERIFY(VirtualPhoneFixture::writeData(long_, "calllogs.json", many));
            pullAll();
            makeCurrent(long_);
        }
        const BackupRun run = backUp("pw");
        const QString path = run.folder + "/calllog.info";
        const QByteArray key = BackupKeys::folderKey(run.folder, BackupKeys::backupKey("pw"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // 3 * 256 * 1024 is 786432 bytes. With the file longer than that, a byte changed 40 from
        // the end lies far behind records that decipher well.
        if (calls > 0)
            QVERIFY(bytes.size() > 3 * 256 * 1024);
        // An exclusive or with 0x10 flips one bit, so the byte is different whatever it was
        // before, which a fixed value could not promise.
        if (damage == "flip")
            bytes[bytes.size() / 2] = char(bytes.at(bytes.size() / 2) ^ 0x10);
        else if (damage == "flip late")
            bytes[bytes.size() - 40] = char(bytes.at(bytes.size() - 40) ^ 0x10);
        else if (damage == "cut")
            bytes.chop(7);
        else if (damage == "swap") // enciphered alike, its root is "DeviceInfo"
            bytes = TestFiles::read(run.folder + "/device.info");
        // Reading has moved the position to the end of the file. It is emptied and the position
        // set back to 0, otherwise the new bytes would not start at the beginning.
        f.resize(0);
        f.seek(0);
        f.write(bytes);
        f.close();
        if (damage == "remove")
            QVERIFY(QFile::remove(path));
        if (damage == "unclosed") {
            // Deciphers and opens well; its last record never closes.
            QByteArray xml = BackupKeys::readFile(path, key);
            // Makes sure the closing tag is there, since a replace that finds nothing would leave
            // the file sound and the row would check no damage at all.
            QVERIFY(xml.contains("</CallLog>"));
            xml.replace("</CallLog>", "<Dict><Address>x</Address></CallLog>");
            QVERIFY(BackupFileCipher::writeBytes(path, key, xml));
        }

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, run.folder, "pw");
        // All or nothing: in the two long rows up to thousands of good records come before the
        // fault, and still none of them may show up.
        QCOMPARE(data.getCallHistory()->allCount(), 0);
        // The rest of the backup is still whole.
        QVERIFY(BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey("pw")));
        // backup.info opens with the default key although the backup has a password, so the list
        // of backups can be shown without asking. device.info is read with the password's key.
        QVERIFY(
            readText(run.folder + "/backup.info", BackupKeys::defaultKey()).contains(calls > 0 ? "LONG-1" : "SRC-1"));
        QVERIFY(readText(run.folder + "/device.info", BackupKeys::backupKey("pw")).contains("SM-N9005"));

        // The restore names the damaged type as a failed step and is not
        // complete; a type without its file is not named.
        pullAll();
        makeCurrent(m_target);
        QSignalSpy steps(&worker, &ThreadBackupAndRestore::sgStartRestore);
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3);
        worker.setTypes({3});
        worker.start();
        QVERIFY(worker.wait(20000));
        QTRY_COMPARE(restored.size(), 1);
        QCOMPARE(restored.first().at(2).toLongLong(), 0ll);
        // A file that is there but unreadable makes the restore incomplete and sends one step for
        // type 3. A file that is absent leaves nothing to do: no step is sent and the restore
        // counts as complete with 0 items.
        QCOMPARE(restored.first().at(3).toBool(), !reported);
        QCOMPARE(steps.size(), reported ? 1 : 0);
        if (reported)
            QCOMPARE(steps.first().first().toInt(), 3);
    }

    void pathsOutsideTheBackupAreRefused()
    {
        const BackupRun run = backUp(QString());
        // The copy outside is a good file of the same backup, so if reading it gives nothing, only
        // its place can be the cause. The read inside the folder below is the counterpart that has
        // to work.
        QDir().mkpath(m_root.path() + "/elsewhere");
        QVERIFY(QFile::copy(run.folder + "/calllog.info", m_root.path() + "/elsewhere/calllog.info"));
        AndroidDataRestore engine;
        engine.setBackupPath(run.folder);
        QVERIFY(!engine.readEncryptedFile(run.folder + "/calllog.info").isEmpty());
        // This path begins with the backup folder's own path and leaves it through "..", so
        // comparing only the beginning of the text would let it pass.
        QVERIFY(engine.readEncryptedFile(run.folder + "/../elsewhere/calllog.info").isEmpty());
        QVERIFY(engine.readEncryptedFile(m_root.path() + "/elsewhere/calllog.info").isEmpty());
    }

    void restoreWithoutPhoneOrEngineFails()
    {
        const BackupRun run = backUp(QString());
        ThreadBackupAndRestore worker;
        PRBackup data;
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3); // no engine yet
        worker.start();
        QVERIFY(worker.wait(5000));
        QTRY_COMPARE(restored.size(), 1);
        // A refused restore still sends its finished signal, with an empty name, 0 of 0 and not
        // complete. takeFirst also empties the spy, so the second part can wait for size 1 again.
        QCOMPARE(restored.takeFirst(), QList<QVariant>({QString(), 0ll, 0ll, false}));

        load(worker, data, run.folder, QString());
        // One call is marked, so this time there is data, an engine and work to do, and the absent
        // phone alone makes the restore fail. The total is still reported as 0.
        data.getCallHistory()->setRecover(data.getCallHistory()->allFilesList().first(), true);
        pullAll();
        worker.setMode(3);
        worker.start();
        QVERIFY(worker.wait(5000));
        QTRY_COMPARE(restored.size(), 1);
        QCOMPARE(restored.takeFirst(), QList<QVariant>({QString(), 0ll, 0ll, false}));
    }

    // A cancel ends a paused load at once; the data set keeps what it got.
    void cancelEndsAPausedLoad()
    {
        const BackupRun run = backUp(QString());
        ThreadBackupAndRestore worker;
        PRBackup data;
        // Paused before the start, so the load stops at its first pause point. That the thread
        // still runs after 300 ms shows it is held, as four records would be loaded by then.
        worker.pause(true);
        worker.setMode(2);
        worker.setTypes({3});
        worker.setBackupPath(run.folder);
        worker.setBackupData(&data);
        worker.start();
        QTest::qWait(300);
        QVERIFY(worker.isRunning());
        worker.cancel();
        QVERIFY(worker.wait(3000));
        QVERIFY(data.getCallHistory()->allCount() < 4);
    }

    // A data file whose enciphered form does not fit (a file-size limit
    // stands for the full disk) fails its type and is removed; without
    // room for the description files nothing of the backup stays. No plain
    // byte is ever left.
    void writeFailureFailsTheType_data()
    {
        QTest::addColumn<bool>("descriptionsFit");
        QTest::newRow("data file does not fit") << true;
        QTest::newRow("description files do not fit") << false;
    }
    void writeFailureFailsTheType()
    {
        QFETCH(bool, descriptionsFit);
        const int n = 300;
        QJsonArray calls;
        for (int i = 0; i < n; ++i)
            calls.append(call(QStringLiteral("+4930%1").arg(i), 1700000000000 + i, i, 1, "Name"));
        const QString phone = m_phones->createPhone("many", VirtualPhoneFixture::description("MANY-1"));
        QVERIFY(VirtualPhoneFixture::writeData(phone, "calllogs.json", calls));
        pullAll();
        makeCurrent(phone);
        // A first backup without a limit measures how long the enciphered call log gets. The limit
        // is then derived from it, 20 bytes less, so it need not follow changes in the file
        // format.
        const BackupRun whole = backUp("pw");
        const qint64 fullSize = QFileInfo(whole.folder + "/calllog.info").size();
        QVERIFY(fullSize > 10000);
        QDir(backupRoot()).removeRecursively();

        // By default this signal ends the process when a write passes the file-size limit.
        // Ignored, the write fails with an error instead, as it would on a full disk, and the
        // engine can handle it.
        signal(SIGXFSZ, SIG_IGN);
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_FSIZE, &old) == 0);
        rlimit small = old;
        // The plain XML would fit; its enciphered form does not.
        small.rlim_cur = rlim_t(descriptionsFit ? fullSize - 20 : 200);
        // Only the soft limit in rlim_cur is lowered; the hard limit stays, which is what allows
        // raising it again. The limit holds for every file the process writes, so it covers just
        // the one backup and is lifted before anything is compared.
        QVERIFY(setrlimit(RLIMIT_FSIZE, &small) == 0);
        const BackupRun run = backUp("pw");
        setrlimit(RLIMIT_FSIZE, &old);

        QCOMPARE(run.finished.size(), 3);
        // The 300 calls are still counted as found, with 0 saved, and type 3 is listed as failed.
        // The run thus ends with a result and not with an error message.
        QCOMPARE(run.finished.at(1).toLongLong(), qlonglong(n));
        QCOMPARE(run.finished.at(2).toLongLong(), 0ll);
        QCOMPARE(run.failedTypes, QSet<int>{3});
        QVERIFY(!QFileInfo::exists(run.folder + "/calllog.info"));
        QCOMPARE(plainFiles(backupRoot()), QStringList());
        if (descriptionsFit) {
            QVERIFY(!run.finished.at(0).toString().isEmpty());
            QVERIFY(BackupKeys::isKeyRight(run.folder, BackupKeys::backupKey("pw")));
            // A backup that lost one type is still finished: it opens with its password and does
            // not carry the mark that makes the next start remove it.
            QVERIFY(!BackupFolder::isIncomplete(run.folder));
        } else {
            QCOMPARE(run.finished.at(0).toString(), QString());
            QVERIFY(!QFileInfo::exists(run.folder));
        }
        pullAll();
        makeCurrent(m_source);
    }

    // A phone store with a stray byte keeps every entry: the restore writes
    // nothing into it and says so.
    void restoreIntoADamagedStore()
    {
        const BackupRun run = backUp(QString());
        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, run.folder, QString());
        for (PRAbstractItem *item : data.getCallHistory()->allFilesList())
            data.getCallHistory()->setRecover(item, true);
        const QString store = m_target + "/calllogs.json";
        QVERIFY(VirtualPhoneFixture::writeData(m_target, "calllogs.json", m_calls));
        QFile f(store);
        QVERIFY(f.open(QIODevice::Append));
        // One byte after the end of the JSON text makes the store unreadable as a whole, while the
        // calls in it are all still there.
        f.write("\x01");
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        pullAll();
        makeCurrent(m_target);
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3);
        worker.setTypes({3});
        worker.start();
        QVERIFY(worker.wait(20000));
        QTRY_COMPARE(restored.size(), 1);
        QCOMPARE(restored.first().at(1).toLongLong(), 4ll);
        QCOMPARE(restored.first().at(2).toLongLong(), 0ll);
        QCOMPARE(restored.first().at(3).toBool(), false);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // Compared byte by byte, stray byte included: a restore that read the store as empty and
        // wrote its four calls would have lost the phone's own entries.
        QCOMPARE(f.readAll(), before);
    }

    // A backup killed in its middle leaves its folder marked incomplete and
    // its worker folder unheld; the next start removes both, while the
    // folders of living workers and whole backups stay.
    void killedBackupIsRemovedAtTheNextStart()
    {
        const BackupRun kept = backUp(QString());
        // A worker that lives through the whole case; its temporary folder is in use and must
        // outlast the clean-up, unlike that of the killed process.
        ThreadBackupAndRestore living;
        pullAll();
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A separate program beside this one makes the backup, since the kill has to hit a whole
        // process. SIGKILL cannot be caught, so none of its destructors run and its folders stay
        // behind.
        child.start(QCoreApplication::applicationDirPath() + "/backup_child", {m_source, backupRoot()});
        QVERIFY(child.waitForStarted());
        QByteArray out;
        // The condition is evaluated again and again and appends what has arrived each time, so
        // "held" is found even if it comes in pieces. Only then is the child killed, in the middle
        // of its backup.
        QTRY_VERIFY2_WITH_TIMEOUT((out += child.readAllStandardOutput()).contains("held"), out.constData(), 20000);
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished(5000));

        QStringList cut;
        for (const QString &name : QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (BackupFolder::isIncomplete(backupRoot() + "/" + name))
                cut << name;
        QCOMPARE(cut.size(), 1);
        QCOMPARE(plainFiles(backupRoot()), QStringList());
        const QDir work(AppOptions::tmpRootUnderTmpPath());
        const QStringList workers = work.entryList({"bk-*"}, QDir::Dirs);
        // One folder belongs to the living worker and one to the killed child. More than two would
        // mean that earlier workers left theirs.
        QCOMPARE(workers.size(), 2);

        removeBackupLeftovers();
        QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(kept.folder).fileName()});
        QCOMPARE(work.entryList({"bk-*"}, QDir::Dirs), QStringList{QFileInfo(living.temporaryFolder()).fileName()});
        makeCurrent(m_source);
    }

    // Without the product's backup settings no password could open a
    // backup: it is refused with a message and nothing is written.
    void backupRefusedWithoutKeySettings_data()
    {
        QTest::addColumn<QByteArray>("product");
        QTest::newRow("not JSON") << QByteArray("{ not json");
        QTest::newRow("no seed or marker") << QByteArray("{\"brand\": \"Nordav\"}");
    }
    void backupRefusedWithoutKeySettings()
    {
        QFETCH(QByteArray, product);
        QTemporaryDir dir;
        QFile file(dir.filePath("product.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(product);
        file.close();
        // The settings are cached, so every change of the variable needs a reload. The old state
        // is put back before the checks, because a failing check leaves the function at once. An
        // empty value is taken as unset.
        const QByteArray before = qgetenv("APP_PRODUCT_FILE");
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(file.fileName()));
        YvProductInfo::reload();
        const BackupRun run = backUp("pw");
        if (before.isEmpty())
            qunsetenv("APP_PRODUCT_FILE");
        else
            qputenv("APP_PRODUCT_FILE", before);
        YvProductInfo::reload();
        QVERIFY(!run.error.isEmpty());
        // A refusal sends the error and no finished signal, unlike a backup that started and
        // failed, which reports a result with an empty name.
        QVERIFY(run.finished.isEmpty());
        QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }

    // Over-long makers and models still make a folder; a backup root that
    // cannot hold folders gets its own message.
    void folderNames_data()
    {
        // The limit of 255 counts bytes, not characters. The 300 letters are over it either way,
        // while 90 characters of this kind take 3 bytes each in UTF-8, 270 in all, although there
        // are only 90 of them.
        QTest::addColumn<QString>("maker");
        QTest::newRow("300 letters") << QString(300, 'M');
        QTest::newRow("90 CJK characters") << QString(90, QChar(0x4E2D));
    }
    void folderNames()
    {
        QFETCH(QString, maker);
        QJsonObject d = VirtualPhoneFixture::description("LONG-1");
        d["maker"] = maker;
        d["model"] = maker;
        d.remove("description");
        const QString phone = m_phones->createPhone("long", d);
        QVERIFY(VirtualPhoneFixture::writeData(phone, "calllogs.json", m_calls));
        pullAll();
        makeCurrent(phone);
        const BackupRun run = backUp(QString());
        QCOMPARE(run.error, QString());
        QCOMPARE(run.finished.size(), 3);
        QCOMPARE(run.finished.at(2).toLongLong(), 4ll);
        QVERIFY(QFileInfo(run.folder).fileName().toUtf8().size() <= 255);

        QDir().mkpath(m_root.path());
        // An ordinary file in the place of the backup root: no folder can be made below it,
        // whatever the user's rights. The setting goes back to the usual root before the checks.
        const QString fileRoot = m_root.path() + "/rootfile";
        QVERIFY(QFile(fileRoot).open(QIODevice::WriteOnly));
        AppOptions::setDefaultBackupFolder(fileRoot);
        const BackupRun refused = backUp(QString());
        AppOptions::setDefaultBackupFolder(backupRoot());
        QVERIFY(refused.finished.isEmpty());
        QVERIFY(refused.error.contains(QDir::toNativeSeparators(fileRoot)));
        pullAll();
        makeCurrent(m_source);
    }

    void workerTemporaryFolderIsPrivate()
    {
        QString folder;
        {
            ThreadBackupAndRestore worker;
            // The path is copied out of the block, so it can still be looked up after the worker
            // is destroyed.
            folder = worker.temporaryFolder();
            QVERIFY(QFileInfo(folder).isDir());
            // Masks out three permission bits, group read, others' read and others' write, and
            // expects none of them to be set.
            QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
                     QFileDevice::Permissions());
            worker.start(); // mode 0 does nothing
            QVERIFY(worker.wait(5000));
        }
        QVERIFY(!QFileInfo::exists(folder));
    }
};

APP_TEST_MAIN(TestBackupEngine)
#include "tst_backupengine.moc"
