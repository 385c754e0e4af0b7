// Small files are written by a window of threads beside the phone's thread:
// a file that fails there is left out of its data file, and a cut run
// leaves nothing behind, however many files were in flight.
#include "backup/AndroidDataBackup.h"
#include "backup/BackupKeys.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "morvit/PRBackup.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"
#include "vantor/VirtualPhone.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

// The bytes of photo `i` of a test phone: distinct, `size` bytes.
QByteArray photoBytes(int i, int size = 16 * 1024)
{
    QByteArray bytes(size, '\0');
    for (int k = 0; k < bytes.size(); ++k)
        bytes[k] = char((k * 31 + i * 7) & 0xff);
    bytes.replace(0, 8, QByteArray::number(i).rightJustified(8, '0'));
    return bytes;
}

QString photoName(int i) { return QStringLiteral("IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0')); }

// The "Path" fields of the photo records, in the order of the data file.
QStringList photoPaths(const QString &folder)
{
    const QString xml = QString::fromUtf8(BackupKeys::readFile(folder + "/photo.info", BackupKeys::defaultKey()));
    QStringList paths;
    QRegularExpressionMatchIterator it
        = QRegularExpression("<PhotoDict>.*?<Path>([^<]*)</Path>", QRegularExpression::DotMatchesEverythingOption)
              .globalMatch(xml);
    while (it.hasNext())
        paths << it.next().captured(1);
    return paths;
}

int countFiles(const QString &folder)
{
    int n = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++n;
    }
    return n;
}
// A photo backup of the current phone by the engine itself.
struct PhotoRun
{
    ThreadBackupAndRestore callback;
    AndroidDataBackup engine;
    PRBackup data;
    QSignalSpy finished{&engine, &AndroidDataBackup::sgBackupFinished};
    PhotoRun()
    {
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.setTypes({6});
    }
};
} // namespace

class TestBackupInFlight : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;

    QString backupRoot() const { return m_root.path() + QStringLiteral("/backups"); }

    // A phone of `count` small photos in one camera folder, made current.
    QString photoPhone(const QString &name, int count, int size = 16 * 1024)
    {
        const QString folder = m_phones->createPhone(name, VirtualPhoneFixture::description(name.toUpper()));
        for (int i = 0; i < count; ++i)
            if (!VirtualPhoneFixture::writeStorageFile(folder, "DCIM/Camera/" + photoName(i), photoBytes(i, size)))
                return QString();
        for (UniDevice *d : DeviceCenter::getInstance()->devices())
            DeviceCenter::getInstance()->pullPhone(d);
        const QString serial = VirtualPhone(folder).serialNumber();
        if (!VirtualPhoneFixture::plug(folder)
            || !QTest::qWaitFor([&] { return serialOf(DeviceManger::instance()->currentDevice()) == serial; }, 5000))
            return QString();
        return folder;
    }

private slots:
    void initTestCase()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        AppOptions::setDefaultBackupFolder(backupRoot());
        DeviceManger::instance()->init();
    }

    void init() { QDir(backupRoot()).removeRecursively(); }

    // One photo's place in the backup is taken before the run reaches it:
    // its write fails (a folder there) or is refused (a link out of the
    // backup) while the photos around it are in flight.
    void fileFailingInFlight_data()
    {
        QTest::addColumn<bool>("link");
        QTest::newRow("a folder in the file's place") << false;
        QTest::newRow("a link out of the backup") << true;
    }
    void fileFailingInFlight()
    {
        QFETCH(bool, link);
        const int n = 300;
        const int taken = 137;
        QVERIFY(!photoPhone(link ? "linked" : "blocked", n).isEmpty());
        QTemporaryDir outside;
        const QString secret = outside.filePath("secret.jpg");
        {
            QFile f(secret);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("outside the backup");
        }
        PhotoRun run;
        AndroidDataBackup &engine = run.engine;
        QSignalSpy &finished = run.finished;
        const QString relative = "/Photo/Path/DCIM/Camera/" + photoName(taken);
        bool planted = false;
        connect(
            &engine, &AndroidDataBackup::sgStartBackup, &engine,
            [&](int) {
                const QString place = engine.backupFolder() + relative;
                QDir().mkpath(QFileInfo(place).path());
                planted = link ? QFile::link(secret, place) : QDir().mkpath(place);
            },
            Qt::DirectConnection);
        engine.startBackup(&run.data, &run.callback);
        QVERIFY(planted);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toLongLong(), qlonglong(n));
        QCOMPARE(finished.first().at(2).toLongLong(), qlonglong(n - 1));

        // Every other photo is listed, in the phone's order, and its file
        // holds the photo's bytes.
        const QString folder = engine.backupFolder();
        const QStringList paths = photoPaths(folder);
        QCOMPARE(paths.size(), n - 1);
        QVERIFY(!paths.contains(relative));
        QStringList sorted = paths;
        sorted.sort();
        QCOMPARE(paths, sorted);
        const QByteArray key = BackupKeys::folderKey(folder, BackupKeys::defaultKey());
        for (const QString &path : paths) {
            const int i = QFileInfo(path).completeBaseName().mid(4).toInt();
            QCOMPARE(BackupKeys::readFile(folder + path, key), photoBytes(i));
        }
        QFile f(secret);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("outside the backup"));
    }

    // Cancelled while its files are in flight: nothing of the run is left,
    // nor written after the folder went.
    void cancelWhileFilesInFlight()
    {
        const int n = 3000;
        QVERIFY(!photoPhone("cancelled", n).isEmpty());
        PhotoRun run;
        AndroidDataBackup &engine = run.engine;
        QSignalSpy &finished = run.finished;
        std::unique_ptr<QThread> thread(QThread::create([&] { engine.startBackup(&run.data, &run.callback); }));
        thread->start();
        QTRY_VERIFY_WITH_TIMEOUT(!engine.backupFolder().isEmpty(), 10000);
        const QString camera = engine.backupFolder() + "/Photo/Path/DCIM/Camera";
        QTRY_VERIFY_WITH_TIMEOUT(QDir(camera).count() > 200, 20000);
        QVERIFY(QDir(camera).count() < uint(n));
        run.callback.cancel();
        engine.setCancel(true);
        QVERIFY(thread->wait(20000));
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().at(1).toLongLong(), -1);
        QTest::qWait(100);
        QCOMPARE(countFiles(backupRoot()), 0);
        QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());
    }
};

APP_TEST_MAIN(TestBackupInFlight)
#include "tst_backupinflight.moc"
