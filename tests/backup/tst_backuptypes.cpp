// Contacts, messages, photos, videos, audio files and documents through the
// backup and restore worker: back up a virtual phone, load the backup,
// restore it into an empty phone and compare.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"
#include "backup/BackupFileCipher.h"
#include "backup/BackupKeys.h"
#include "backup/BackupXml.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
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
#include "vantor/VirtualPhone.h"

#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
const QSet<int> kAllTypes{0, 1, 3, 6, 8, 9, 10};

QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QJsonArray jsonArray(const QString &path)
{
    return QJsonDocument::fromJson(fileBytes(path)).array();
}

[[maybe_unused]] QByteArray pngBytes(const QColor &colour)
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
    QDirIterator it(phone + "/storage", {"restore_*"}, QDir::Dirs, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

[[maybe_unused]] QStringList childNames(const QDomElement &element)
{
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        names << c.tagName();
    return names;
}
} // namespace

class TestBackupTypes : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;

    QString backupRoot() const { return m_root.path() + QStringLiteral("/backups"); }

    void makeCurrent(const QString &folder)
    {
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceManger::instance()->currentDevice(), 5000);
        const QString serial = VirtualPhone(folder).serialNumber();
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_COMPARE_WITH_TIMEOUT(serialOf(DeviceManger::instance()->currentDevice()), serial, 5000);
    }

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
        ThreadBackupAndRestore worker;
        QSignalSpy done(&worker, &ThreadBackupAndRestore::sgBackupFinished);
        worker.setMode(1);
        worker.setTypes(types);
        worker.setPassword(password);
        worker.start();
        if (!worker.wait(60000))
            return QString();
        if (!QTest::qWaitFor([&]() { return done.size() == 1; }, 5000))
            return QString();
        if (finished)
            *finished = done.first();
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
        worker.setBackupData(&data);
        worker.start();
        QVERIFY(worker.wait(60000));
    }

    // Restores every loaded record into the current phone; the signal's
    // arguments.
    QList<QVariant> restoreAll(ThreadBackupAndRestore &worker, PRBackup &data, const QSet<int> &types = kAllTypes)
    {
        for (int type : types)
            for (PRAbstractItem *item : data.getPRData(type)->allFilesList())
                data.getPRData(type)->setRecover(item, true);
        if (types.contains(10))
            for (PRAbstractItem *item : data.getGallery()->allFilesList())
                data.getGallery()->setRecover(item, true);
        QSignalSpy restored(&worker, &ThreadBackupAndRestore::sgRestoreFinished);
        worker.setMode(3);
        worker.setTypes(types);
        worker.start();
        if (!worker.wait(60000))
            return {};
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
        QCOMPARE(finished.size(), 3);
        QVERIFY(!finished.at(0).toString().isEmpty());
        QCOMPARE(finished.at(1), finished.at(2));
        for (const char *name : {"contact.info", "contact_image/1", "sms.info", "calllog.info", "photo.info",
                                 "video.info", "audio.info", "document.info",
                                 "Photo/Path/DCIM/Camera/IMG_20240501_093012.jpg",
                                 "Photo/Path/Pictures/Screenshots/Screenshot_20240710.png",
                                 "Video/Path/Movies/Demo clip.avi", "Audio/Path/Music/Demo tune.wav",
                                 "Document/Path/Documents/Welcome.pdf", "Document/Path/Documents/notes.txt"})
            QVERIFY2(EncryptedFile::looksEnciphered(folder + "/" + name), name);
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::backupKey(password));
        QCOMPARE(BackupKeys::readFile(folder + "/Audio/Path/Music/Demo tune.wav", key),
                 fileBytes(source + "/storage/Music/Demo tune.wav"));
        const QString types = QString::fromUtf8(BackupKeys::readFile(folder + "/types.info", BackupKeys::backupKey(password)));
        QCOMPARE(types.count("<BackupType>"), 7);

        ThreadBackupAndRestore worker;
        PRBackup data;
        load(worker, data, folder, password);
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
        QCOMPARE(restored.at(1).toLongLong(), 4 + messages + 4 + 5 + 1 + 2 + 2);
        QCOMPARE(restored.at(2), restored.at(1));
        QCOMPARE(restored.at(3).toBool(), true);
        QCOMPARE(jsonArray(target + "/contacts.json").size(), 4);
        QCOMPARE(jsonArray(target + "/messages.json").size(), int(messages));
        QCOMPARE(jsonArray(target + "/calllogs.json").size(), 4);
        QCOMPARE(VirtualPhone(target).description().value("defaultSmsApp").toString(), QString("com.android.mms"));

        const QString into = restoreFolder(target);
        QVERIFY(!into.isEmpty());
        const QMap<QString, QByteArray> files = filesBelow(into);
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
        QCOMPARE(files.keys(), expected.keys());
        for (auto it = expected.cbegin(); it != expected.cend(); ++it)
            QVERIFY2(files.value(it.key()) == fileBytes(source + "/storage/" + it.value()), qPrintable(it.key()));
    }
};

APP_TEST_MAIN(TestBackupTypes)
#include "tst_backuptypes.moc"
