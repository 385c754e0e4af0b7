/*
 * Runs ThreadBackupAndRestore to its end for a test, in mode 1 to write a backup and in mode 2 to
 * read one into a PRBackup. makeBackup() plugs the phone in, waits until it is the current device,
 * points the default backup folder at root and finds the new backup by comparing the folder lists
 * from before and after. The current device and the folder setting are shared by the whole
 * process, so calls must not overlap.
 */
#include "common/BackupFixture.h"
#include "common/VirtualPhoneFixture.h"

#include "backup/ThreadBackupAndRestore.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "ostrel/DeviceCenter.h"
#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"

#include <QCoreApplication>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

QString currentSerial()
{
    auto *phone = dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice());
    return phone ? phone->getSerialNum() : QString();
}

// Keeps the event loop running in steps of 10 ms, for about 10 seconds at most, since device
// changes may need it to be noticed.
bool waitFor(const std::function<bool()> &done)
{
    for (int i = 0; i < 1000 && !done(); ++i)
        QTest::qWait(10);
    return done();
}

} // namespace

namespace BackupFixture {

QString makeBackup(const QString &phoneFolder, const QSet<int> &types, const QString &password, const QString &root)
{
    const QString serial = VirtualPhone(phoneFolder).serialNumber();
    if (!QDir().mkpath(root) || !VirtualPhoneFixture::plug(phoneFolder)
        || !waitFor([&] { return currentSerial() == serial; }))
        return QString();
    const QString before = AppOptions::defaultBackupFolder(QString());
    AppOptions::setDefaultBackupFolder(root);
    const QStringList earlier = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);

    ThreadBackupAndRestore worker;
    QSignalSpy finished(&worker, &ThreadBackupAndRestore::sgBackupFinished);
    worker.setMode(1);
    worker.setTypes(types);
    worker.setPassword(password);
    worker.start();
    // This blocks the thread's event loop; events queued meanwhile are delivered by the call
    // below.
    worker.wait(60000);
    QCoreApplication::processEvents();

    VirtualPhoneFixture::pull(phoneFolder);
    // Lets the next plug() start with no current device.
    waitFor([] { return !DeviceManger::instance()->currentDevice(); });
    AppOptions::setDefaultBackupFolder(before);
    QStringList made = QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : earlier)
        made.removeAll(name);
    // Exactly one new folder must remain: {A} before and {A, B} after leaves B.
    if (finished.size() != 1 || finished.first().first().toString().isEmpty() || made.size() != 1)
        return QString();
    return root + QLatin1Char('/') + made.first();
}

bool loadBackup(const QString &folder, const QSet<int> &types, const QString &password, PRBackup *data)
{
    ThreadBackupAndRestore worker;
    worker.setMode(2);
    worker.setTypes(types);
    worker.setPassword(password);
    worker.setBackupPath(folder);
    worker.setBackupData(data);
    worker.start();
    // True means that the thread ended within 60 seconds; what it loaded is in data.
    return worker.wait(60000);
}

} // namespace BackupFixture
