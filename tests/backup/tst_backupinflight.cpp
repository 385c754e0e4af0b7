// Small files are written by a window of threads beside the phone's thread:
// a file that fails there is left out of its data file, and a cut run
// leaves nothing behind, however many files were in flight. A restore's
// files in flight are named in order as the phone is then, and a cut
// restore leaves no part of a file.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"
#include "backup/BackupKeys.h"
#include "backup/ThreadBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "gendra/CProgressCallback.h"
#include "gendra/FilesInFlight.h"
#include "gendra/PendingFile.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/EncryptedFile.h"
#include "vantor/VirtualPhone.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <functional>
#include <memory>

namespace {
QString serialOf(UniDevice *device)
{
    auto *ad = dynamic_cast<AdDevice *>(device);
    return ad ? ad->getSerialNum() : QString();
}

// The bytes of photo `i` of a test phone: distinct, 16 KiB; with
// `largeEvery`, every so many photos (the first included) are larger than
// the window's small files, each of its own size.
QByteArray photoBytes(int i, int largeEvery = 0)
{
    const bool large = largeEvery > 0 && i % largeEvery == 0;
    QByteArray bytes(large ? int(FilesInFlight::kSmallFileBytes) + 1000 * i : 16 * 1024, '\0');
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

// A restore's progress: `hook` runs on the engine's thread at its `at`-th
// step once armed (after the load).
class StepHook : public CProgressCallback
{
public:
    int at = -1;
    std::function<void()> hook;
    bool armed = false;
    int steps = 0;
    int state() override { return ProgressState::Running; }
    void setTotal(int) override { }
    int total() override { return 100; }
    bool addProgress(double step) override
    {
        if (armed && step > 0 && ++steps == at && hook)
            hook();
        return true;
    }
    bool finish() override { return true; }
};

// The files below `folder` by relative name, hidden ones included.
QMap<QString, QByteArray> filesBelow(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            files.insert(QDir(folder).relativeFilePath(f.fileName()), f.readAll());
    }
    return files;
}

// The folder a restore wrote below a phone's storage.
QString restoreFolder(const QString &phone)
{
    QDirIterator it(phone + "/storage", {"restore_*"}, QDir::Dirs, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}
} // namespace

class TestBackupInFlight : public QObject
{
    Q_OBJECT
    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QTemporaryDir m_root;

    QString backupRoot() const { return m_root.path() + QStringLiteral("/backups"); }

    // A phone of `count` small photos in one camera folder, made current.
    QString photoPhone(const QString &name, int count, int largeEvery = 0)
    {
        const QString folder = m_phones->createPhone(name, VirtualPhoneFixture::description(name.toUpper()));
        for (int i = 0; i < count; ++i)
            if (!VirtualPhoneFixture::writeStorageFile(folder, "DCIM/Camera/" + photoName(i), photoBytes(i, largeEvery)))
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
    void cleanup() { PendingFile::setUnnamedFilesAllowed(true); }

    // A backup of `count` small photos by the engine, and an empty phone
    // made current to restore them to; the backup folder.
    QString photoBackup(const QString &name, int count, QString *target, int largeEvery = 0)
    {
        if (photoPhone(name, count, largeEvery).isEmpty())
            return QString();
        QString folder;
        {
            PhotoRun run;
            run.engine.startBackup(&run.data, &run.callback);
            if (run.finished.size() != 1 || run.finished.first().at(2).toLongLong() != count)
                return QString();
            folder = run.engine.backupFolder();
        }
        *target = photoPhone(name + "-target", 0);
        return folder;
    }

    // Restores the photos of `folder` into the current phone with
    // `callback`; the finished signal's written count, -1 when none came.
    qlonglong restorePhotos(const QString &folder, StepHook &callback, AndroidDataRestore &engine)
    {
        engine.setDevice(DeviceManger::instance()->currentDevice());
        engine.setTypes({6});
        engine.setBackupPath(folder);
        PRBackup data;
        if (!engine.startRestoreReview(&data, &callback))
            return -1;
        for (PRAbstractItem *item : data.getGallery()->allFilesList())
            data.getGallery()->setRecover(item, true);
        callback.armed = true;
        QSignalSpy finished(&engine, &AndroidDataRestore::sgRestoreFinished);
        engine.startRestore();
        return finished.size() == 1 ? finished.first().at(2).toLongLong() : -1;
    }

    // A name taken on the phone while the photos around it are in flight:
    // the photo gets the next free name, the file there stays as it was,
    // every other photo keeps its own name. Large photos go through the
    // window as well.
    void nameTakenWhileInFlight_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("taken");
        QTest::addColumn<int>("largeEvery");
        QTest::newRow("small photos") << 300 << 150 << 0;
        QTest::newRow("a large one taken, among small and large") << 60 << 30 << 3;
    }
    void nameTakenWhileInFlight()
    {
        QFETCH(int, n);
        QFETCH(int, taken);
        QFETCH(int, largeEvery);
        const int ahead = n / 8;
        QString target;
        const QString folder = photoBackup(largeEvery ? "named-large" : "named", n, &target, largeEvery);
        QVERIFY(!folder.isEmpty() && !target.isEmpty());
        StepHook callback;
        callback.at = taken - ahead;
        bool planted = false;
        callback.hook = [&] {
            const QString into = restoreFolder(target) + "/Camera";
            QFile f(into + "/" + photoName(taken));
            planted = QFileInfo::exists(into + "/" + photoName(taken - ahead - 1)) && !f.exists()
                && f.open(QIODevice::WriteOnly) && f.write("taken meanwhile") == 15;
        };
        AndroidDataRestore engine;
        QCOMPARE(restorePhotos(folder, callback, engine), qlonglong(n));
        QVERIFY(planted);
        const QMap<QString, QByteArray> files = filesBelow(restoreFolder(target) + "/Camera");
        QCOMPARE(files.size(), n + 1);
        QCOMPARE(files.value(photoName(taken)), QByteArray("taken meanwhile"));
        QCOMPARE(files.value(QStringLiteral("IMG_%1 (2).jpg").arg(taken, 5, 10, QLatin1Char('0'))),
                 photoBytes(taken, largeEvery));
        for (int i = 0; i < n; ++i)
            if (i != taken)
                QVERIFY2(files.value(photoName(i)) == photoBytes(i, largeEvery), qPrintable(photoName(i)));
    }

    // Cancelled with files in flight, unnamed or under temporary names: the
    // photos named before stay whole, nothing else is there, and nothing
    // comes after the run returned.
    void restoreCancelledInFlight_data()
    {
        QTest::addColumn<bool>("unnamed");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("cutAt");
        QTest::addColumn<int>("largeEvery");
        QTest::newRow("unnamed files") << true << 400 << 100 << 0;
        QTest::newRow("temporary names") << false << 400 << 100 << 0;
        QTest::newRow("large ones among them") << true << 120 << 40 << 4;
    }
    void restoreCancelledInFlight()
    {
        QFETCH(bool, unnamed);
        QFETCH(int, n);
        QFETCH(int, cutAt);
        QFETCH(int, largeEvery);
        PendingFile::setUnnamedFilesAllowed(unnamed);
        QString target;
        const QString folder = photoBackup(QStringLiteral("cut-%1-%2").arg(unnamed).arg(largeEvery), n, &target,
                                           largeEvery);
        QVERIFY(!folder.isEmpty() && !target.isEmpty());
        StepHook callback;
        AndroidDataRestore engine;
        callback.at = cutAt;
        callback.hook = [&] { engine.cancel(); };
        restorePhotos(folder, callback, engine);
        const QMap<QString, QByteArray> files = filesBelow(restoreFolder(target));
        QCOMPARE(files.size(), cutAt);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            const int i = QFileInfo(it.key()).completeBaseName().mid(4).toInt();
            QVERIFY2(it.key() == "Camera/" + photoName(i) && it.value() == photoBytes(i, largeEvery),
                     qPrintable(it.key()));
        }
        QTest::qWait(100);
        QCOMPARE(filesBelow(restoreFolder(target)).keys(), files.keys());
    }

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
