/*
 * Runs one of three jobs on its own thread, chosen by the mode: back up a phone, load a backup for
 * review, or restore it. A backup run collects the phone into a PRBackup and hands that to an
 * engine; a load run leaves its restore engine in place for the restore run, so load has to come
 * first. The object passes itself on as progress callback, which is how pause, cancel and a new
 * collection take effect in the middle of a job. The collector, the data and the engines are
 * swapped under m_lock, while the device, the flags and the progress are atomics.
 */
#include "backup/ThreadBackupAndRestore.h"

#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"
#include "backup/BackupKeys.h"
#include "backup/PhoneAway.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "vantor/UniDevice.h"

#include <QDir>
#include <QMutexLocker>

namespace {
const char kCat[] = "backup&restore thread";
const char kWorkFolderPrefix[] = "bk-";
const char kWorkFolderLock[] = "/.in-use";
} // namespace

// The lock's path is built from m_tempDir, so m_tempDir must stay declared before m_tempLock in
// the class.
ThreadBackupAndRestore::ThreadBackupAndRestore(QObject *parent)
    : QThread(parent)
    , m_tempDir(AppOptions::tmpRootUnderTmpPath() + QLatin1Char('/') + QLatin1String(kWorkFolderPrefix)
                + QStringLiteral("XXXXXX"))
    , m_tempLock(m_tempDir.path() + QLatin1String(kWorkFolderLock))
{
    // With 0, age alone doesn't make the lock stale, so a run of many hours keeps its folder from
    // removeOrphanedWorkFolders in another process.
    m_tempLock.setStaleLockTime(0);
    m_tempLock.tryLock(0);
    m_device.store(DeviceManger::instance()->currentDevice());
    // The manager's signals arrive here on the GUI thread, where its current
    // phone may be read.
    connect(DeviceManger::instance(), &DeviceManger::deviceConnected, this, &ThreadBackupAndRestore::takeCurrentDevice);
    connect(DeviceManger::instance(), &DeviceManger::updateDevice, this, &ThreadBackupAndRestore::takeCurrentDevice);
}

namespace {
QString serialOf(const UniDevice *device)
{
    const auto *adb = dynamic_cast<const AdDevice *>(device);
    return adb ? adb->getSerialNum() : QString();
}
} // namespace

void ThreadBackupAndRestore::takeCurrentDevice()
{
    UniDevice *device = DeviceManger::instance()->currentDevice();
    UniDevice *mine = m_device.load();
    // With no current phone the held one stays in place, since its serial is what a returning
    // phone is matched against.
    if (!device || device == mine)
        return;
    // A running backup or restore keeps its phone: only that phone, come
    // back as a new object, takes its place; another phone is the page's to
    // deal with.
    if (isRunning() && mine && serialOf(device) != serialOf(mine))
        return;
    setDevice(device);
}

int ThreadBackupAndRestore::removeOrphanedWorkFolders()
{
    int removed = 0;
    const QFileInfoList folders = QDir(AppOptions::tmpRootUnderTmpPath())
                                      .entryInfoList({QLatin1String(kWorkFolderPrefix) + QLatin1Char('*')},
                                                     QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &folder : folders) {
        // A link is left alone, because what it points to may lie outside the temp root.
        if (folder.isSymLink())
            continue;
        // A living worker holds its lock; the lock of a killed one is stale.
        QLockFile lock(folder.absoluteFilePath() + QLatin1String(kWorkFolderLock));
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        // The lock file lies inside the folder, so it is released before the removal; on Windows
        // an open file would keep the folder from going away.
        lock.unlock();
        if (QDir(folder.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    if (removed > 0)
        Log(kCat, 1, "removed %d orphaned work folder(s)", removed);
    return removed;
}

void ThreadBackupAndRestore::setDevice(UniDevice *device)
{
    // The pointer is stored before the lock is taken. A run that is just publishing an engine
    // under m_lock then either reads the new phone itself or has its engine updated below; with
    // the order reversed an engine could keep the old phone.
    m_device.store(device);
    QMutexLocker lock(&m_lock);
    if (m_backupEngine)
        m_backupEngine->setDevice(device);
    if (m_restoreEngine)
        m_restoreEngine->setDevice(device);
}

ThreadBackupAndRestore::~ThreadBackupAndRestore()
{
    if (isRunning()) {
        cancel();
        // The wait comes before m_lock is taken, because run() needs that lock to end. A paused
        // run ends too, since the pause loops also watch m_cancel.
        wait();
    }
    QMutexLocker lock(&m_lock);
    if (m_backupEngine) {
        disconnect(m_backupEngine, nullptr, this, nullptr);
        m_backupEngine->setCancel(true);
        delete m_backupEngine;
    }
    if (m_restoreEngine) {
        disconnect(m_restoreEngine, nullptr, this, nullptr);
        m_restoreEngine->cancel();
        delete m_restoreEngine;
    }
    delete m_collector;
    if (m_ownsData)
        delete m_data;
}

void ThreadBackupAndRestore::setMode(int mode) { m_mode.store(mode); }
void ThreadBackupAndRestore::setTypes(const QSet<int> &types) { m_types = types; }
void ThreadBackupAndRestore::setPassword(const QString &password) { m_password = password; }
void ThreadBackupAndRestore::setBackupPath(const QString &folder) { m_backupFolder = folder; }
QString ThreadBackupAndRestore::backupPath() const { return m_backupFolder; }

void ThreadBackupAndRestore::setBackupData(PRBackup *data)
{
    QMutexLocker lock(&m_lock);
    // The caller keeps ownership of what it passes in. Passing the object already held doesn't
    // delete it but ends this object's ownership, so the caller must delete it from then on.
    if (m_ownsData && m_data != data)
        delete m_data;
    m_data = data;
    m_ownsData = false;
}

PRBackup *ThreadBackupAndRestore::backupData() const
{
    QMutexLocker lock(&m_lock);
    return m_data;
}

void ThreadBackupAndRestore::setPauseAfterCollect(bool recollect)
{
    QMutexLocker lock(&m_lock);
    // The request is kept only once a backup engine exists; addProgress carries it out on the
    // worker thread.
    m_recollect.store(m_backupEngine ? recollect : false);
}

void ThreadBackupAndRestore::pause(bool paused)
{
    Log(kCat, 1, "pause");
    m_pause.store(paused);
    QMutexLocker lock(&m_lock);
    if (m_backupEngine)
        m_backupEngine->setPause(paused);
    if (m_restoreEngine)
        m_restoreEngine->setPause(paused);
}

void ThreadBackupAndRestore::cancel()
{
    Log(kCat, 1, "cancel");
    // The flag is set before the lock is taken, so a run that publishes a collector or an engine
    // afterwards finds it set and cancels that object itself.
    m_cancel.store(true);
    QMutexLocker lock(&m_lock);
    if (m_collector)
        m_collector->cancelParse();
    if (m_backupEngine) {
        // Cut off first, so that a cancelled backup doesn't report itself as finished through this
        // object. The restore engine below stays connected and its signals still come through.
        disconnect(m_backupEngine, nullptr, this, nullptr);
        m_backupEngine->setCancel(true);
    }
    if (m_restoreEngine)
        m_restoreEngine->cancel();
}

void ThreadBackupAndRestore::setDefaultAppResult(bool skip)
{
    QMutexLocker lock(&m_lock);
    if (m_restoreEngine)
        m_restoreEngine->setDefaultAppResult(skip);
}

QByteArray ThreadBackupAndRestore::backupKey() const
{
    // The files of a backup are enciphered with the key stretched with its
    // folder's salt: that is the key its readers need.
    QString folder = m_backupFolder;
    if (folder.isEmpty() && !isRunning()) {
        // A finished backup: its engine's folder no longer changes.
        QMutexLocker lock(&m_lock);
        folder = m_backupEngine ? m_backupEngine->backupFolder() : QString();
    }
    // While a backup runs without a folder set here, the engine's folder isn't asked for, and the
    // key is returned without the folder's salt.
    const QByteArray key = BackupKeys::backupKey(m_password);
    return folder.isEmpty() ? key : BackupKeys::folderKey(folder, key);
}

double ThreadBackupAndRestore::neededSpaceMB() const
{
    QMutexLocker lock(&m_lock);
    // Bytes to MB: 5242880 gives 5.0. Without data the answer is 0.
    return m_data ? double(m_data->recoverItemSize()) / 1024.0 / 1024.0 : 0.0;
}

qint64 ThreadBackupAndRestore::restoreSkipped() const
{
    QMutexLocker lock(&m_lock);
    return m_restoreEngine ? m_restoreEngine->skippedCount() : 0;
}

int ThreadBackupAndRestore::state() { return m_cancel.load() ? ProgressState::Cancelled : ProgressState::Running; }

void ThreadBackupAndRestore::setTotal(int total)
{
    m_total.store(total);
    emit signalRangeChanged(total);
}

int ThreadBackupAndRestore::total() { return m_total.load(); }

// Besides counting, this is the point where a job is held or told to stop: it blocks while paused
// and returns false once cancelled. A step of 0.0 therefore just checks in.
bool ThreadBackupAndRestore::addProgress(double step)
{
    // A re-collection reports its own progress; the range already holds it.
    if (!m_inRecollect) {
        // Never beyond the range, however the shares add up.
        const double limit = double(m_total.load());
        double now = m_progress.load();
        // A failed exchange reloads now, so the sum is worked out again and no other thread's step
        // is lost. With a range of 100, a step of 2 at 99.5 stores 100.
        while (!m_progress.compare_exchange_weak(now, qMin(limit, now + step))) { }
    }
    while (m_pause.load() && !m_cancel.load())
        QThread::sleep(1);
    // Tested after the pause loop, so a request made during a pause is carried out as soon as the
    // pause ends. recollect() hands this object to the collector as well, and m_inRecollect keeps
    // progress calls made from there from starting another collection.
    if (m_recollect.load() && !m_inRecollect && !m_cancel.load() && QThread::currentThread() == this) {
        m_inRecollect = true;
        recollect();
        m_inRecollect = false;
        m_recollect.store(false);
    }
    return !m_cancel.load();
}

bool ThreadBackupAndRestore::finish()
{
    m_progress.store(double(m_total.load()));
    emit signalFinished();
    return true;
}

bool ThreadBackupAndRestore::checkDiskSize(const QString &path, quint64 size)
{
    const bool enough = Utils::isSpaceEnough(path, size);
    // exchange returns the earlier value, so the log gets one line however often the space is
    // checked; the result is unaffected.
    if (!enough && !m_spaceWarned.exchange(true))
        Log("ThreadLoad", 1, "no enough space");
    return enough;
}

void ThreadBackupAndRestore::run()
{
    switch (m_mode.load()) {
    case BackupThreadMode::Backup: runBackup(); break;
    case BackupThreadMode::Load: runLoadBackup(); break;
    case BackupThreadMode::Restore: runRestore(); break;
    default: break;
    }
}

void ThreadBackupAndRestore::sleepWhilePaused()
{
    while (m_pause.load() && !m_cancel.load())
        QThread::sleep(1);
}

// On success the caller owns both objects. On failure neither pointer is touched, so callers set
// them to null beforehand and can delete them either way.
bool ThreadBackupAndRestore::collect(CPhoneBackup *&collector, PRBackup *&data)
{
    UniDevice *device = m_device.load();
    if (!device)
        return false;
    collector = new CPhoneBackup(device, m_tempDir.path());
    // The writers pull the files themselves, straight into the backup.
    collector->setPullFiles(false);
    data = new PRBackup;
    if (data->backupPropertyOriginal(0).isEmpty())
        data->setBackupProperty(DeviceManger::deviceDisplayName(collector->backupDevice()), 0);
    return true;
}

void ThreadBackupAndRestore::reportFailedCollection()
{
    QThread::sleep(1);
    UniDevice *device = m_device.load();
    // The finished signal, with an empty path and zeros, goes out only if the phone is ready again
    // by now; otherwise the run ends without a signal from here.
    if (device && device->curMessage() == DeviceMessage::ReadyAgain && device->status() == DEV_STATUS::Ready)
        emit sgBackupFinished(QString(), 0, 0);
}

// True means that the caller should collect again from the start. Any failure other than a lost
// phone ends the run without a hold.
bool ThreadBackupAndRestore::phoneBackForCollection()
{
    if (m_cancel.load() || errorCode() != CPhoneBackup::ErrorPhoneLost)
        return false;
    Log(kCat, 1, "the phone went away during the collection");
    if (!PhoneAway::holdWhileAway(m_device, m_cancel, this))
        return false;
    // The page releases a pause only for the phone that is back.
    sleepWhilePaused();
    // The phone may have gone again, or the run been cancelled, during the pause.
    if (m_cancel.load() || PhoneAway::isAway(m_device.load()))
        return false;
    // The old error has to go, or a later failure of another kind could still be read as a lost
    // phone. A pending re-collection is dropped too, since the fresh collection covers it.
    setErrorLevel(0, 0);
    m_recollect.store(false);
    m_progress.store(0.0);
    return true;
}

void ThreadBackupAndRestore::runBackup()
{
    if (m_cancel.load() || !m_device.load())
        return;
    // The new folder's keys take a moment to stretch: they are stretched
    // while the phone is collected.
    const BackupKeys::NewFolderKeys keys = BackupKeys::startNewFolderKeys(m_password);
    CPhoneBackup *collector = nullptr;
    PRBackup *data = nullptr;
    if (!collect(collector, data))
        return;
    CPhoneBackup *oldCollector;
    PRBackup *oldData;
    bool ownedOld;
    {
        QMutexLocker lock(&m_lock);
        oldCollector = m_collector;
        oldData = m_data;
        ownedOld = m_ownsData;
        m_collector = collector;
        m_data = data;
        m_ownsData = true;
    }
    // Deleted after the members point to the new pair and outside the lock, so cancel() and
    // backupData() can't reach a dying object or wait for its destructor.
    delete oldCollector;
    if (ownedOld)
        delete oldData;
    // A cancel() that came before the collector was published couldn't reach it, so the flag is
    // looked at once more.
    if (m_cancel.load())
        collector->cancelParse();

    while (!collector->collectDatas(data, m_types, this, this, false)) {
        if (!phoneBackForCollection()) {
            reportFailedCollection();
            return;
        }
        // The same phone is back: it is collected afresh.
        CPhoneBackup *fresh = nullptr;
        PRBackup *freshData = nullptr;
        if (!collect(fresh, freshData)) {
            reportFailedCollection();
            return;
        }
        {
            QMutexLocker lock(&m_lock);
            std::swap(m_collector, fresh);
            std::swap(m_data, freshData);
        }
        // After the swaps these two hold the collector and data of the failed attempt.
        delete fresh;
        delete freshData;
        collector = m_collector;
        data = m_data;
        if (m_cancel.load())
            collector->cancelParse();
    }
    AndroidDataBackup *engine = new AndroidDataBackup;
    connect(engine, &AndroidDataBackup::sgStartBackup, this, &ThreadBackupAndRestore::sgStartBackup);
    connect(engine, &AndroidDataBackup::sgBackupFinished, this, &ThreadBackupAndRestore::sgBackupFinished);
    connect(engine, &AndroidDataBackup::sgNotEnoughFreeDisk, this, &ThreadBackupAndRestore::sgNotEnoughFreeDisk);
    connect(engine, &AndroidDataBackup::sgBackupError, this, &ThreadBackupAndRestore::sgBackupError);
    engine->setBackupData(data);
    engine->setNewFolderKeys(keys);
    engine->setPause(m_pause.load());
    AndroidDataBackup *oldEngine;
    {
        QMutexLocker lock(&m_lock);
        // Phone, engine and cancel check share one locked section, so setDevice() and cancel()
        // come either wholly before it, and are picked up here, or after it, and find the engine.
        engine->setDevice(m_device.load());
        oldEngine = m_backupEngine;
        m_backupEngine = engine;
        if (m_cancel.load()) {
            disconnect(engine, nullptr, this, nullptr);
            engine->setCancel(true);
        }
    }
    if (oldEngine) {
        oldEngine->setCancel(true);
        disconnect(oldEngine, nullptr, this, nullptr);
        delete oldEngine;
    }
    doBackup();
}

void ThreadBackupAndRestore::doBackup()
{
    sleepWhilePaused();
    if (m_cancel.load())
        return;
    AndroidDataBackup *engine;
    PRBackup *data;
    {
        QMutexLocker lock(&m_lock);
        engine = m_backupEngine;
        data = m_data;
    }
    if (!engine) {
        emit sgBackupFinished(QString(), 0, 0);
        return;
    }
    engine->setPassword(m_password);
    engine->setTypes(m_types);
    engine->startBackup(data, this);
    // Keeps run() from returning while the worker is paused, even when the engine is already done.
    sleepWhilePaused();
}

// Runs inside addProgress, possibly beneath the engine's own startBackup, so on failure the engine
// is cancelled but not deleted here.
void ThreadBackupAndRestore::recollect()
{
    CPhoneBackup *collector = nullptr;
    PRBackup *data = nullptr;
    bool ok = collect(collector, data);
    if (ok) {
        {
            QMutexLocker lock(&m_lock);
            std::swap(m_collector, collector); // the old one is deleted below
        }
        ok = m_collector->collectDatas(data, m_types, this, this, false);
    }
    if (!ok) {
        // The engine cannot go on with the phone it lost: stop it quietly.
        reportFailedCollection();
        QMutexLocker lock(&m_lock);
        if (m_backupEngine) {
            disconnect(m_backupEngine, nullptr, this, nullptr);
            m_backupEngine->setCancel(true);
        }
        // The collector is set only if the swap above took place. Swapping back returns the
        // earlier collector to its place beside the unchanged m_data, and the failed one is
        // deleted below.
        if (collector) {
            std::swap(m_collector, collector);
        }
        lock.unlock();
        delete collector;
        delete data;
        return;
    }
    PRBackup *oldData;
    bool ownedOld;
    {
        QMutexLocker lock(&m_lock);
        // The engine is switched to the new data before the old is deleted, so it isn't left with
        // a pointer to freed data.
        if (m_backupEngine)
            m_backupEngine->setBackupData(data);
        oldData = m_data;
        ownedOld = m_ownsData;
        m_data = data;
        m_ownsData = true;
    }
    delete collector;
    if (ownedOld)
        delete oldData;
}

void ThreadBackupAndRestore::runLoadBackup()
{
    AndroidDataRestore *old;
    {
        QMutexLocker lock(&m_lock);
        old = m_restoreEngine;
        // Cleared under the lock first, so pause(), cancel() and setDevice() can't touch the old
        // engine while it is being deleted.
        m_restoreEngine = nullptr;
    }
    if (old) {
        old->cancel();
        disconnect(old, nullptr, this, nullptr);
        delete old;
    }
    auto *engine = new AndroidDataRestore;
    connect(engine, &AndroidDataRestore::sgStartResotre, this, &ThreadBackupAndRestore::sgStartRestore);
    connect(engine, &AndroidDataRestore::sgSetDefaultAppResult, this, &ThreadBackupAndRestore::sgSetDefaultAppResult);
    connect(engine, &AndroidDataRestore::sgResetDefaultApp, this, &ThreadBackupAndRestore::sgResetDefaultApp);
    connect(engine, &AndroidDataRestore::sgRestoreFinished, this, &ThreadBackupAndRestore::sgRestoreFinished);
    engine->setTypes(m_types);
    engine->setPassword(m_password);
    engine->setBackupPath(m_backupFolder);
    engine->setPause(m_pause.load());
    PRBackup *data;
    {
        QMutexLocker lock(&m_lock);
        engine->setDevice(m_device.load());
        m_restoreEngine = engine;
        data = m_data;
        if (m_cancel.load())
            engine->cancel();
    }
    engine->startRestoreReview(data, this);
}

void ThreadBackupAndRestore::runRestore()
{
    // The load run counted on the same progress value, so the restore starts again from zero.
    m_progress.store(0.0);
    AndroidDataRestore *engine;
    {
        QMutexLocker lock(&m_lock);
        engine = m_restoreEngine;
    }
    if (!engine) {
        emit sgRestoreFinished(QString(), 0, 0, false);
        return;
    }
    // The types may have been changed since the load, so they are passed again; password and
    // folder stay as the load run set them.
    engine->setTypes(m_types);
    engine->startRestore();
}
