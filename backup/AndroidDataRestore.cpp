/*
 * Loads the chosen types of an enciphered backup folder into a PRBackup and later writes the
 * marked items back to the current phone. The setters come first, then startRestoreReview, then
 * startRestore, which works on the data set, the callback and the raw records the load left
 * behind. Each data file is walked twice on loading, once to prove it whole and count its records
 * and once to take them. On restoring, each type reports what it wrote, and what the phone already
 * held is counted apart in m_skipped. Cancel and pause arrive as atomic flags that the loops look
 * at between records.
 */
#include "backup/AndroidDataRestore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "gendra/Utils.h"
#include "gendra/XmlDocument.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "pellith/Log.h"
#include "sarnet/SqliteRecover.h"
#include "tambrel/AdDevice.h"
#include "ui/UICommonUtils.h"
#include "vantor/AbCallLogService.h"
#include "vantor/AbFileService.h"
#include "vantor/EncryptedFile.h"
#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

QList<int> AndroidDataRestore::s_photoFormats;
QList<int> AndroidDataRestore::s_documentFormats;
QMap<int, QString> AndroidDataRestore::s_documentFormatNames;

namespace {
// Guards the three static tables: the constructor fills them while classifyFileKind and
// documentFormatName, being static, may read them from another thread.
QMutex g_tablesLock;
} // namespace

AndroidDataRestore::AndroidDataRestore(QObject *parent)
    : QObject(parent)
{
    // Object format codes of the Media Transfer Protocol; the first engine
    // fills them, every later one finds them filled.
    QMutexLocker lock(&g_tablesLock);
    if (s_photoFormats.isEmpty())
        s_photoFormats = {0x3801, 0x3802, 0x3804, 0x3807, 0x3808, 0x380A, 0x380B, 0x380D};
    if (s_documentFormats.isEmpty())
        s_documentFormats = {0x3004, 0x3005, 0xBA82, 0xBA83, 0xBA85, 0xBA86};
    if (s_documentFormatNames.isEmpty())
        s_documentFormatNames
            = {{0x3004, QStringLiteral("TXT")},  {0x3005, QStringLiteral("HTML")},  {0xBA82, QStringLiteral("XML")},
               {0xBA83, QStringLiteral("WORD")}, {0xBA85, QStringLiteral("EXCEL")}, {0xBA86, QStringLiteral("PPT")}};
}

// The text is read as decimal: "14337" is 0x3801 and gives 0, "12292" is 0x3004 and gives 6. Text
// written as "0x3801" does not parse and gives 3, as does a code in neither table.
int AndroidDataRestore::classifyFileKind(const QString &formatCode)
{
    bool ok = false;
    const int code = formatCode.toInt(&ok);
    QMutexLocker lock(&g_tablesLock);
    if (ok && s_photoFormats.contains(code))
        return 0;
    if (ok && s_documentFormats.contains(code))
        return 6;
    return 3;
}

QString AndroidDataRestore::documentFormatName(const QString &formatCode)
{
    bool ok = false;
    const int code = formatCode.toInt(&ok);
    QMutexLocker lock(&g_tablesLock);
    // A code without an entry gives an empty name too, as value() falls back to a default QString.
    // "47747" is 0xBA83 and gives "WORD".
    return ok ? s_documentFormatNames.value(code) : QString();
}

AndroidDataRestore::~AndroidDataRestore() = default;

void AndroidDataRestore::setTypes(const QSet<int> &types) { m_types = types; }
void AndroidDataRestore::setPassword(const QString &password) { m_password = password; }
void AndroidDataRestore::setBackupPath(const QString &folder) { m_backupFolder = folder; }
void AndroidDataRestore::setPause(bool paused) { m_paused.store(paused); }
void AndroidDataRestore::cancel() { m_cancel.store(true); }

void AndroidDataRestore::setDefaultAppResult(bool skip)
{
    // Both answers differ from 0, the initial value of m_defaultAppAnswer, so 0 can stand for no
    // answer yet.
    const int answer = skip ? 1 : 2;
    m_defaultAppAnswer.store(answer);
    Log("sms restore", 1, "reject on phone, get result from dialog, result is %d", answer);
}

UniDevice *AndroidDataRestore::currentDevice() const
{
    // A phone that went away stays a valid object; it counts as none.
    UniDevice *device = m_device.load();
    return device && device->isAttached() ? device : nullptr;
}

// Only a free space that could be read and is 0 or less counts as full. Without a phone, or with a
// property that is no number, ok stays false and the type goes on.
bool AndroidDataRestore::phoneIsFull() const
{
    UniDevice *device = currentDevice();
    bool ok = false;
    const double freeMb = device ? device->deviceProperty(PropInternalFree).toDouble(&ok) : 0.0;
    if (!ok || freeMb > 0)
        return false;
    Log("restore", 1, "the phone is full, the type ends");
    return true;
}

bool AndroidDataRestore::waitWhilePaused()
{
    // No loop waits here: the hold lies within addProgress, called with 0.0 so that no progress is
    // counted. m_cancel is read after that call, so a cancel given during the hold is seen.
    if (m_callback)
        m_callback->addProgress(0.0);
    return !m_cancel.load();
}

QByteArray AndroidDataRestore::readEncryptedFile(const QString &path) const
{
    if (!insideBackup(path)) {
        Log("restore review", 1, "refused a path outside the backup folder");
        return QByteArray();
    }
    const QByteArray key = folderKey();
    return key.isEmpty() ? QByteArray() : BackupKeys::readFile(path, key);
}

QByteArray AndroidDataRestore::folderKey() const
{
    // Stretched once per folder and password.
    const QString of = m_backupFolder + QChar(0) + m_password;
    // The zero character keeps folder and password apart: "ab" with "c" and "a" with "bc" would
    // otherwise share one cached key. An empty key is not taken from the cache, so a folder that
    // gave none is tried again on the next call.
    if (m_folderKeyOf != of || m_folderKey.isEmpty()) {
        m_folderKey = BackupKeys::folderKey(m_backupFolder, BackupKeys::backupKey(m_password));
        m_folderKeyOf = of;
        if (m_folderKey.isEmpty())
            Log("restore review", 1, "the backup folder has no key salt: damaged");
    }
    return m_folderKey;
}

bool AndroidDataRestore::walkDataFile(int type, const QString &rootName, bool whole,
                                      const std::function<bool(const XmlDocument::Element &)> &record)
{
    // Opens the file under the folder key, checks the root's name, then hands over the child
    // elements one at a time. False has two meanings, a file that cannot be read whole and a
    // callback that stopped; a caller that must tell them apart has to note the stop itself, as
    // readDataFile does.
    const QString path = m_backupFolder + BackupProgressWeights::dataFileName(type);
    const QByteArray key = folderKey();
    if (key.isEmpty() || !insideBackup(path))
        return false;
    EncryptedFile file(path);
    file.setPassword(key, EncryptedFile::DecipherOnly);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    XmlDocument::RecordReader reader(&file);
    if (!reader.readRoot() || reader.rootName() != rootName)
        return false;
    // One object serves all records and is overwritten by the next read, so a callback must copy
    // what it wants to keep.
    XmlDocument::Element element;
    while (reader.next(&element, whole))
        if (!record(element))
            return false;
    // All three must hold: the XML ended properly, no read failed, and no bytes are left over. A
    // file cut short or with something appended is refused even though its records were already
    // handed out.
    return reader.atSoundEnd() && !file.hasFailed() && file.atEnd();
}

bool AndroidDataRestore::checkDataFile(int type, const QString &rootName, QHash<QString, int> *counts)
{
    counts->clear();
    const QString path = m_backupFolder + BackupProgressWeights::dataFileName(type);
    // A missing file is not damage: the type has nothing to load, and m_damagedTypes stays as it
    // is.
    if (!QFileInfo::exists(path))
        return false;
    if (walkDataFile(type, rootName, false, [counts](const XmlDocument::Element &e) {
            // Counts by element name, so three call entries and one size element give Dict 3 and
            // Size 1. Loaders divide their progress share by such a count.
            ++(*counts)[e.name];
            return true;
        }))
        return true;
    // A file that does not decipher, parse or is another type's.
    Log("restore review", 1, "the data file of type %d is damaged", type);
    // startRestore reads this set to report the type as failed. The counts gathered before the
    // fault are cleared below, so no caller works with a partial number.
    m_damagedTypes.insert(type);
    counts->clear();
    return false;
}

bool AndroidDataRestore::readDataFile(int type, const QString &rootName,
                                      const std::function<bool(const XmlDocument::Element &)> &record)
{
    bool stopped = false;
    // The lambda notes a stop and passes it on: when record answers false, stopped becomes true
    // and the walk ends. A cancelled load therefore returns false without marking the type as
    // damaged.
    if (walkDataFile(type, rootName, true, [&](const XmlDocument::Element &e) { return !(stopped = !record(e)); }))
        return true;
    if (!stopped) {
        Log("restore review", 1, "the data file of type %d changed while it was read: damaged", type);
        m_damagedTypes.insert(type);
    }
    return false;
}

QString AndroidDataRestore::checkedRelativePath(const QString &relative) const
{
    // The test resolves the path, but the caller gets its text back unchanged, still relative to
    // the backup folder.
    if (relative.isEmpty() || resolvedInBackup(relative).isEmpty())
        return QString();
    return relative;
}

bool AndroidDataRestore::insideBackup(const QString &path) const
{
    m_insideBackup.setFolder(m_backupFolder);
    return m_insideBackup.contains(path);
}

QString AndroidDataRestore::resolvedInBackup(const QString &relative) const
{
    const QString path = BackupFolder::joinInside(m_backupFolder, relative);
    // Both tests must pass: joinInside answers an empty path for what it refuses, and the joined
    // path is then checked against the folder itself.
    return !path.isEmpty() && insideBackup(path) ? path : QString();
}

void AndroidDataRestore::initProgressWeights()
{
    // Needs m_callback set, and must run before the loaders, which take their share of the
    // progress from m_weights.
    m_weights = BackupProgressWeights::weights(m_types, m_callback->total());
}

bool AndroidDataRestore::startRestoreReview(PRBackup *data, CProgressCallback *callback)
{
    // False only for a null argument. True says that the load ran, not that everything was read:
    // damaged types are found in m_damagedTypes. Both pointers are kept for startRestore, so the
    // objects must outlive it.
    if (!data || !callback)
        return false;
    Log("restore review", 1, "start restore review");
    m_data = data;
    m_callback = callback;
    initProgressWeights();
    loadDeviceName();
    for (int type : BackupProgressWeights::backupOrder()) {
        if (!m_types.contains(type))
            continue;
        switch (type) {
        case DataType::Contacts: loadContacts(); break;
        case DataType::Messages: loadSms(); break;
        case DataType::CallLogs: loadCallLogs(); break;
        case DataType::Photos: loadPhotos(); break;
        default: loadMedia(type); break;
        }
    }
    return true;
}

// The phone the backup was made of, as device.info names it: the loaded
// result then stands for that phone (a recovery's folder is named by it).
void AndroidDataRestore::loadDeviceName()
{
    XmlDocument::Element info;
    // A device.info that gives no tree, or one with an empty name, leaves the property of the data
    // set untouched and does not stop the load.
    if (!XmlDocument::readTree(readEncryptedFile(m_backupFolder + QStringLiteral("/device.info")), &info))
        return;
    const QString name = BackupXml::field(info, QStringLiteral("DeviceName"));
    if (!name.isEmpty())
        m_data->setBackupProperty(name, PRBackup::PropDeviceName);
}

void AndroidDataRestore::loadCallLogs()
{
    Log("restore review", 1, "start calllog load");
    QHash<QString, int> counts;
    if (!checkDataFile(3, QStringLiteral("CallLog"), &counts))
        return;
    const int m = counts.value(QStringLiteral("Dict"));
    const double w = m_weights.value(3);
    // Without records the whole share is added at once. Otherwise each record adds w / m: a share
    // of 10 over 200 records is 0.05 each, which sums up to the share again.
    if (m == 0)
        m_callback->addProgress(w);
    readDataFile(3, QStringLiteral("CallLog"), [&](const XmlDocument::Element &element) {
        // Other children of the root are passed over; true means go on, while false would end the
        // read.
        if (element.name != QLatin1String("Dict"))
            return true;
        if (m_cancel.load())
            return false;
        if (m_paused.load() && !waitWhilePaused())
            return false;
        AbCallLog entry;
        entry.address = BackupXml::field(element, QStringLiteral("Address"));
        entry.date = BackupXml::longField(element, QStringLiteral("Date"));
        entry.duration = BackupXml::intField(element, QStringLiteral("Duration"));
        entry.flagOrType = BackupXml::intField(element, QStringLiteral("FlagOrType"));
        entry.name = BackupXml::field(element, QStringLiteral("Name"));
        entry.contactId = BackupXml::longField(element, QStringLiteral("ContactId"));
        entry.countryCode = BackupXml::field(element, QStringLiteral("CountryCode"));
        entry.isNew = BackupXml::intField(element, QStringLiteral("IsNew"));
        m_callLogs.append(entry);
        QMap<int, QString> names;
        PRCallHistoryItem *item = SqliteRecover::toCallLogItem(m_data, entry, names);
        item->setFlag(true, PRAbstractItem::FlagFromBackup);
        // The entry was appended just above, so the first item maps to 0. restoreCallLogs uses the
        // number as an index, so m_callLogs must not be reordered or shortened once items exist.
        m_callLogOfItem.insert(item, m_callLogs.size() - 1);
        m_data->getCallHistory()->addItem(item);
        m_callback->addProgress(w / m);
        return true;
    });
    Log("restore review", 1, "calllog load finished");
}

int AndroidDataRestore::countToRestore(int type)
{
    if (!m_types.contains(type) || !m_data)
        return 0;
    PRData *data = m_data->getPRData(type);
    const int n = data ? data->recoverList().size() : 0;
    // Counting has a side effect: a type with nothing marked leaves m_types, so startRestore
    // passes over it and a later call answers 0 at the first test.
    if (n == 0)
        m_types.remove(type);
    return n;
}

int AndroidDataRestore::countSmsToRestore()
{
    if (!m_types.contains(1))
        return 0;
    // Counts messages, not conversations, so that each message is worth one step of the progress.
    // A count of 0 drops the type here as well.
    const int total = int(messagesOfMarkedConversations());
    if (total == 0)
        m_types.remove(1);
    return total;
}

QString AndroidDataRestore::restoreSizeText() const
{
    return Utils::size2string(m_data ? m_data->recoverItemSize() : 0, 'f', 2);
}

void AndroidDataRestore::startRestore()
{
    // Clears a cancel left over from the load, which would otherwise end this run before its first
    // type.
    m_cancel.store(false);
    UniDevice *device = currentDevice();
    if (!device || !m_data || !m_callback) {
        Log("restore", 1, "no phone or no loaded backup to restore");
        // The end is signalled on this path too, so a receiver waiting for it is not left hanging.
        emit sgRestoreFinished(QString(), 0, 0, false);
        return;
    }
    // Property 10 serves as the storage root, as in phoneHoldsFile. The time in the name gives
    // runs begun in different seconds folders of their own. The two-argument form of arg fills
    // both places in one pass, so a percent sign in the product name is not taken for a place
    // marker.
    m_phoneFolder = device->deviceProperty(10)
        + QStringLiteral("/%1/restore_%2")
              .arg(UICommonUtils::instance()->productNativeName(),
                   QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")));
    QString sizeText = restoreSizeText();
    // Copied before the counts below, because they remove types without marked items from m_types.
    // A damaged type that loaded nothing would vanish there and never be reported.
    const QSet<int> chosen = m_types;
    qint64 total = 0;
    for (int type : {10, 9, 8, 6, 3, 0})
        total += countToRestore(type);
    total += countSmsToRestore();
    Log("restore", 1, "start restore, total items is %d", int(total));
    // Each item is worth the same: 40 contacts and 160 messages make 200 items of 0.5 each. With
    // nothing to restore the step is 0, which avoids a division by zero.
    const double step = total > 0 ? 100.0 / double(total) : 0.0;

    const QSet<int> damaged = m_damagedTypes & chosen;
    // Tells of the type handled last, not of the whole run. The next type's start signal carries
    // it as the result of its predecessor, and the finish signal carries that of the final one.
    bool complete = true;
    qint64 written = 0;
    m_skipped.store(0);
    for (int type : BackupProgressWeights::restoreOrder()) {
        if (damaged.contains(type) && !m_cancel.load()) {
            // Named in the steps as failed: nothing of it could be read.
            Log("restore", 1, "type %d is damaged in the backup, nothing of it is restored", type);
            emit sgStartResotre(type, false, complete);
            complete = false;
            continue;
        }
        if (!m_types.contains(type) || m_cancel.load())
            continue;
        // Counted per type, to be held against what its restorer reports. The skipped counter runs
        // through all types, so its value before the type is kept to get this type's part.
        const qint64 n = type == DataType::Messages ? countSmsToRestore() : countToRestore(type);
        const qint64 skippedBefore = m_skipped.load();
        qint64 r = 0;
        switch (type) {
        case DataType::Messages: r = restoreSms(step, true); break;
        case DataType::Contacts: r = restoreContacts(step, complete); break;
        case DataType::CallLogs: r = restoreCallLogs(step, complete); break;
        case DataType::Photos: r = restorePhotos(step, complete); break;
        default: r = restoreMedia(type, step, complete); break;
        }
        written += r;
        // Items the phone already held count as done.
        complete = n == r + (m_skipped.load() - skippedBefore);
    }
    if (m_skipped.load() > 0)
        Log("restore", 1, "%lld item(s) were already on the phone", qlonglong(m_skipped.load()));
    // A phone whose storage lies on this computer has the restored files on
    // its disk before the run reports them.
    if (!m_cancel.load() && device->virtualPhone() && !Utils::syncFileSystem(device->virtualPhone()->folder())) {
        Log("restore", 1, "the restored files could not be written to the disk");
        complete = false;
    }
    // A cancelled run is told by a total of -2 and an empty size, while written keeps the number
    // of items that did reach the phone.
    if (m_cancel.load()) {
        sizeText.clear();
        total = -2;
    }
    emit sgRestoreFinished(sizeText, total, written, complete);
    if (!m_cancel.load())
        m_callback->finish();
}

qint64 AndroidDataRestore::settleInserts(AbService *service, qint64 written)
{
    // An insert is counted when the service accepts it, before it is stored, so the flush can
    // still lose some: 120 accepted and 5 lost leave 115. The result is kept from falling below 0,
    // and without a service the number stays as it was.
    const int lost = service ? service->flushInserts() : 0;
    if (lost > 0)
        Log("restore", 1, "%d inserted record(s) could not be stored on the phone", lost);
    return qMax<qint64>(0, written - lost);
}

void AndroidDataRestore::skipHeldItem(double step)
{
    m_skipped.fetch_add(1);
    // While a pause is set, addProgress is not entered from here. The hold is left to the pause
    // check of the next item, after which the phone's services are taken anew.
    if (!m_paused.load())
        m_callback->addProgress(step);
}

QString AndroidDataRestore::originalPhonePath(const QString &relative, const QString &storageRoot)
{
    // "", the kind ("Photo"), "Path", then the path below the storage root.
    const QStringList parts = relative.split(QLatin1Char('/'));
    if (parts.size() < 4 || !parts.first().isEmpty() || storageRoot.isEmpty())
        return QString();
    // "/Photo/Path/DCIM/a.jpg" splits into "", "Photo", "Path", "DCIM" and "a.jpg"; under the root
    // "/sdcard" this gives "/sdcard/DCIM/a.jpg". A path without the leading slash, or with nothing
    // below "Path", gives an empty result above.
    return storageRoot + QLatin1Char('/') + parts.mid(3).join(QLatin1Char('/'));
}

bool AndroidDataRestore::phoneHoldsFile(UniDevice *device, const QString &relative, qint64 size) const
{
    AbFileService *files = device ? device->fileService() : nullptr;
    const QString path = originalPhonePath(relative, device ? device->deviceProperty(10) : QString());
    // Place and size decide; contents are not compared. An unknown size of -1 never matches.
    return files && !path.isEmpty() && size >= 0 && files->fileSize(path) == size;
}

void AndroidDataRestore::countFile(FileRun &run, int answer)
{
    if (answer == 0) {
        ++run.written;
    } else {
        Log(run.tag, 1, "restore failed");
        // A failed file adds its step like a restored one, so the progress still reaches its end.
        // Only a full phone returns early and, through run.full, ends the type.
        run.full = phoneIsFull();
        if (run.full)
            return;
    }
    if (!m_paused.load())
        m_callback->addProgress(run.step);
}

bool AndroidDataRestore::pauseFiles(FileRun &run)
{
    // The files in flight are named before the hold, with the services they were begun with.
    // Naming them can find the phone full, hence the test of run.full afterwards; fresh services
    // are taken only once the hold is over.
    run.window.finish();
    if (run.full || !waitWhilePaused())
        return false;
    run.afterPause();
    return true;
}

bool AndroidDataRestore::restoreFile(FileRun &run, const QString &relative, qint64 size, const OpenFile &open,
                                     PlaceFile place, const std::function<int()> &whole)
{
    if (run.full || m_cancel.load())
        return false;
    if (size < 0) {
        // Without a size the phone cannot be asked whether it holds it.
        run.window.finish();
        // Tested again because finishing the window runs the outcomes of earlier files, and one of
        // them may have set run.full.
        if (run.full || m_cancel.load())
            return false;
        countFile(run, whole());
        return !run.full;
    }
    // One look at the phone for whether it holds the file and, when not,
    // where it goes; its bytes go on the window, its name in the items'
    // order.
    std::shared_ptr<VirtualPhone::IncomingFile> file;
    {
        UniDevice *device = currentDevice();
        const std::shared_ptr<VirtualPhone> phone = device ? device->virtualPhone() : nullptr;
        // Declared after phone, so it is destroyed first and the pointer it was given stays valid
        // for its whole life. Both end with this block, before the window takes the file.
        const VirtualPhone::Call look(phone.get());
        if (phoneHoldsFile(device, relative, size)) {
            skipHeldItem(run.step);
            return true;
        }
        // May be null. The copy step then answers false, place is not called, and the file is
        // counted as failed. The shared pointer lets both callbacks below hold the same file.
        file = open();
    }
    // The first callback runs on a thread of the window, so it holds copies of folder, path and
    // key and does not touch the engine. The second changes the run and its counters and belongs
    // to the engine's thread. It refers to run, which owns the window and so outlives the
    // callback.
    run.window.add(
        size,
        [file, folder = m_backupFolder, relative, key = run.key] {
            return file && file->copyFrom(folder, relative, key);
        },
        [this, &run, file, place = std::move(place)](bool written) {
            // Once the type has ended, a file whose bytes are already written is neither named nor
            // counted.
            if (run.full || m_cancel.load())
                return;
            if (m_paused.load()) {
                if (!waitWhilePaused())
                    return;
                run.afterPause();
            }
            countFile(run, written ? place(file.get()) : -1);
        });
    // Read again after the add, since outcomes settled in the meantime may have ended the type.
    return !run.full && !m_cancel.load();
}

qint64 AndroidDataRestore::endFiles(FileRun &run)
{
    // Dropping leaves the waiting files unnamed, while finishing runs their outcomes. These raise
    // run.written, so it is read only afterwards.
    if (run.full || m_cancel.load())
        run.window.drop();
    else
        run.window.finish();
    return run.written;
}

qint64 AndroidDataRestore::restoreCallLogs(double step, bool previousComplete)
{
    const QList<PRAbstractItem *> items = m_data->getCallHistory()->recoverList();
    UniDevice *device = currentDevice();
    AbCallLogService *service = device ? device->callLogService() : nullptr;
    // Answering 0 while items are marked makes startRestore report the type as incomplete.
    if (!service)
        return 0;
    auto vendorId = [](UniDevice *phone) {
        auto *adb = dynamic_cast<AdDevice *>(phone);
        return adb ? adb->getVID() : QString();
    };
    QString vid = vendorId(device);
    if (!items.isEmpty()) {
        Log("calllog restore", 1, "start calllog restore, total size is %d", int(items.size()));
        emit sgStartResotre(DataType::CallLogs, false, previousComplete);
    }
    qint64 written = 0;
    // What the phone holds already: number, date and type of each entry.
    auto callKey = [](const AbCallLog &e) {
        // Duration and name are left out, so an entry differing only there counts as held. The
        // line breaks keep the fields apart: number 55 with date 1234 and number 551 with date 234
        // would otherwise read the same.
        return e.address + QLatin1Char('\n') + QString::number(e.date) + QLatin1Char('\n')
            + QString::number(e.flagOrType);
    };
    QSet<QString> onPhone;
    for (const AbCallLog &e : service->getCallLogs(false))
        onPhone.insert(callKey(e));
    QSet<int> used;
    for (PRAbstractItem *item : items) {
        if (m_cancel.load())
            break;
        if (m_paused.load()) {
            if (!waitWhilePaused())
                break;
            // The phone may be another one after the pause. Inserts still waiting in the old
            // service are settled into written first, and the vendor is read again because it
            // decides on the type codes below.
            service = serviceNow(service, &UniDevice::callLogService, &written);
            if (UniDevice *now = currentDevice())
                vid = vendorId(now);
        }
        // Each loaded item restores the entry it was built from; an item of
        // another origin takes the first equal entry not restored yet.
        int index = m_callLogOfItem.value(item, -1);
        for (int i = 0; index < 0 && i < m_callLogs.size(); ++i) {
            const AbCallLog &e = m_callLogs.at(i);
            // Skipping used entries lets equal calls pair off: if entries 3 and 7 are alike, the
            // first such item takes 3 and the second takes 7.
            if (!used.contains(i) && item->sortValue(2).toLongLong() == e.date
                && item->sortValue(4).toLongLong() == e.duration && item->value(1) == e.address)
                index = i;
        }
        // An item without an entry counts as neither written nor skipped, so the type ends as
        // incomplete.
        if (index < 0 || index >= m_callLogs.size())
            continue;
        used.insert(index);
        // The codes are changed on a copy, so m_callLogs keeps those of the backup for a later
        // restore to a phone of another vendor.
        AbCallLog copy = m_callLogs.at(index);
        // Must come before the test against onPhone: the type is part of the key, and a code not
        // yet translated would miss the same call stored under the common one.
        if (vid != QLatin1String(AbCallLog::kOwnCodesVendor)) {
            if (copy.flagOrType == AbCallLog::VendorRejected)
                copy.flagOrType = AbCallLog::Rejected;
            else if (copy.flagOrType == AbCallLog::VendorIncoming)
                copy.flagOrType = AbCallLog::Incoming;
        }
        if (onPhone.contains(callKey(copy))) {
            skipHeldItem(step);
            continue;
        }
        if (service->insertCallLog(&copy) == 1) {
            ++written;
            // A second entry with the same key in this run is then skipped as held instead of
            // being inserted twice.
            onPhone.insert(callKey(copy));
        } else {
            Log("calllog restore", 1, "restore failed");
            if (phoneIsFull())
                break;
        }
        if (!m_paused.load())
            m_callback->addProgress(step);
    }
    // Runs after a cancel or a full phone as well, so records still waiting in the service are
    // flushed and those it loses are taken off the count.
    written = settleInserts(service, written);
    Log("calllog restore", 1, "calllog restore finished, total succeed is %d", int(written));
    return written;
}
