/*
 * Backs up a phone into one new folder: a data file for each type, the pulled files and the files
 * that describe the backup, written with keys made for that folder. startBackup() does it in a
 * single call: space check, folder and keys, the types in a fixed order, then writeBackupInfo(),
 * which marks the folder complete as its last decision. Pause, cancel and a phone that went away
 * are looked at between records, and a cancelled run ends in clearOnCancel(), which removes the
 * folder. Small files wait in m_inFlight and are written from there. Types and password have to be
 * set before the start.
 */
#include "backup/AndroidDataBackup.h"

#include "backup/BackupFileCipher.h"
#include "backup/BackupFolder.h"
#include "backup/BackupKeys.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "backup/PhoneAway.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "gendra/CProgressCallback.h"
#include "gendra/FilesInFlight.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "pellith/Log.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvSettings.h"
#include "vantor/AbCallLogService.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/AbPhotoService.h"
#include "vantor/UniDevice.h"

#include <QDateTime>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

#include <future>

#include <sys/stat.h>

namespace {
const char kCat[] = "backup";
} // namespace

AndroidDataBackup::AndroidDataBackup(QObject *parent)
    : QObject(parent)
    , m_inFlight(std::make_unique<FilesInFlight>())
{
}

// Defined here because the unique_ptr needs the complete type FilesInFlight to delete it.
AndroidDataBackup::~AndroidDataBackup() = default;

void AndroidDataBackup::setBackupData(PRBackup *data)
{
    // A null pointer is ignored and the earlier data stays in use.
    if (data)
        m_data = data;
}

void AndroidDataBackup::setPassword(const QString &password) { m_password = password; }

void AndroidDataBackup::setTypes(const QSet<int> &types)
{
    m_types = types;
    Log(kCat, 1, "set types, size is %d", int(types.size()));
}

// Sets only the flag; the run acts on it at its next check, through holding().
void AndroidDataBackup::setPause(bool paused) { m_paused.store(paused); }

void AndroidDataBackup::setCancel(bool cancel)
{
    // Only the flag: the run still uses its data and callback until it returns.
    m_cancel.store(cancel);
    if (cancel)
        Log(kCat, 1, "set cancel");
}

UniDevice *AndroidDataBackup::currentDevice() const
{
    // A phone that went away stays a valid object; it counts as none.
    UniDevice *device = m_device.load();
    return device && device->isAttached() ? device : nullptr;
}

// Runs the whole backup in the caller's thread, so data and callback must live until it returns.
// With missing data, callback, types or phone, or when already cancelled, it returns without a
// signal. Otherwise it closes with one of sgBackupError, sgNotEnoughFreeDisk and sgBackupFinished.
void AndroidDataBackup::startBackup(PRBackup *data, CProgressCallback *callback)
{
    if (!data || !callback || m_cancel.load() || m_types.isEmpty() || !currentDevice())
        return;
    if (!BackupKeys::isUsable()) {
        // Without its seed and marker no password would ever open the backup.
        Log(kCat, 1, "the product file lacks the backup key settings, backup refused");
        emit sgBackupError(tr("Backups cannot be made: the program's product file lacks its backup settings. "
                              "Please reinstall the program."));
        return;
    }
    m_data = data;
    m_callback = callback;
    // Failures of an earlier run must not lower this run's counts.
    m_failedTypes.clear();
    m_failedRecords.clear();

    const QString needed = checkFreeSpace();
    // An empty text means enough space or a cancelled check. A cancelled run skips the work below
    // and ends at the common cancel exit.
    if (!needed.isEmpty() && !m_cancel.load()) {
        Log(kCat, 1, "not enough free disk");
        emit sgNotEnoughFreeDisk(needed);
        return;
    }

    qint64 total = 0;
    qint64 written = 0;
    QString sizeText;
    if (!m_cancel.load()) {
        Log(kCat, 1, "start backup");
        m_createTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh-mm-ss"));
        // The folder stamp is the creation time without hyphens: yyyy-MM-dd hh-mm-ss becomes
        // yyyyMMdd_hhmmss. m_createTime itself stays as it is for backup.info.
        QString stamp = m_createTime;
        stamp.remove(QLatin1Char('-')).replace(QLatin1Char(' '), QLatin1Char('_'));
        const QString root = BackupFolder::backupRoot();
        BackupFolder::CreateError error = BackupFolder::NoError;
        m_backupFolder = BackupFolder::create(root, DeviceManger::deviceDisplayName(currentDevice()), stamp, &error);
        if (m_backupFolder.isEmpty()) {
            Log(kCat, 1, "cannot create the backup folder");
            emit sgBackupError(
                error == BackupFolder::RootUnusable
                    ? tr("The backup folder %1 cannot hold backups. Please choose another folder.")
                          .arg(QDir::toNativeSeparators(root))
                    : tr("No folder for the backup could be created in %1.").arg(QDir::toNativeSeparators(root)));
            return;
        }
        m_insideBackup.setFolder(m_backupFolder);
        // The folders remembered as ready belong to the previous backup folder.
        m_readyFolders.clear();
        // The folder's own salt: its keys are stretched once, for it alone,
        // side by side (begun while the phone was collected, when given).
        const BackupKeys::NewFolderKeys keys = m_newKeys.isValid() && m_newKeys.password == m_password
            ? m_newKeys
            : BackupKeys::startNewFolderKeys(m_password);
        // Used once: the prepared keys belong to the salt of this folder, and the next backup
        // needs a new one.
        m_newKeys = BackupKeys::NewFolderKeys();
        // The salt is stored with the folder because the keys cannot be derived from the password
        // again without it. get() below waits until the key stretching is done.
        if (BackupKeys::writeFolderSalt(m_backupFolder, keys.salt)) {
            m_key = keys.key.get();
            m_defaultKey = keys.defaultKey.get();
        }
        if (m_key.isEmpty() || m_defaultKey.isEmpty()) {
            Log(kCat, 1, "cannot write the key salt of the backup folder");
            QDir(m_backupFolder).removeRecursively();
            emit sgBackupError(
                tr("No folder for the backup could be created in %1.").arg(QDir::toNativeSeparators(root)));
            return;
        }
        initProgressWeights();
        for (int type : BackupProgressWeights::backupOrder()) {
            if (!m_types.contains(type) || m_cancel.load())
                continue;
            emit sgStartBackup(type);
            qint64 count = 0;
            // Usually one pass. It repeats only when the phone went away during the type, and a
            // cancel ends it.
            for (;;) {
                // A pause is taken inside the type; a phone away before it starts.
                if (!m_cancel.load() && PhoneAway::isAway(m_device.load()) && !waitWhilePaused())
                    break;
                // The type starts afresh, so failures of an abandoned attempt are not counted
                // twice.
                m_failedTypes.remove(type);
                m_failedRecords.remove(type);
                switch (type) {
                case DataType::Contacts: count = backupContacts(); break;
                case DataType::Messages: count = backupSms(); break;
                case DataType::CallLogs: count = backupCallLogs(); break;
                case DataType::Photos: count = backupPhotos(); break;
                default: count = backupMedia(type); break;
                }
                // A phone that went away meanwhile may have answered only
                // part of the type: written again once the phone is back.
                if (m_cancel.load() || !PhoneAway::isAway(m_device.load()))
                    break;
                Log(kCat, 1, "the phone went away during type %d, it is written again", type);
            }
            // The total counts what the phone had, written only what reached the disk. With 10
            // records of which 2 failed, total grows by 10 and written by 8; if the data file
            // itself is missing, written does not grow.
            total += count;
            if (QFileInfo::exists(m_backupFolder + BackupProgressWeights::dataFileName(type)))
                written += qMax<qint64>(0, count - m_failedRecords.value(type));
        }
        if (holding())
            waitWhilePaused();
        if (!m_cancel.load()) {
            m_callback->finish();
            sizeText = writeBackupInfo();
            if (sizeText.isEmpty() && !m_cancel.load()) {
                // Without its description files no one can open the backup:
                // nothing of it is kept.
                Log(kCat, 1, "the description files could not be written, backup removed");
                QDir(m_backupFolder).removeRecursively();
                written = 0;
            }
        }
    }
    if (m_cancel.load()) {
        clearOnCancel();
        // Both counts at -1 mark a cancelled run. A backup whose description failed is reported
        // below with an empty size text and 0 written instead.
        emit sgBackupFinished(QString(), -1, -1);
        return;
    }
    emit sgBackupFinished(sizeText, total, written);
}

// Adds the reported sizes of photos and media tracks to a fixed 50 MiB. 100 photos of 4 MiB and no
// tracks need 419430400 + 52428800 = 471859200 bytes, or 450 MiB. Returns that need as text when
// the disk has less, and an empty string when there is enough or the run was cancelled.
QString AndroidDataBackup::checkFreeSpace()
{
    quint64 needed = 52428800ull;
    UniDevice *device = currentDevice();
    AbPhotoService *photos = device ? device->photoService() : nullptr;
    AbMediaService *media = device ? device->mediaService() : nullptr;
    // False means cancelled. After a hold the services are taken from the current device again,
    // since the phone may have come back as another object.
    auto pausePoint = [&]() {
        if (m_cancel.load()) {
            clearOnCancel();
            return false;
        }
        if (holding()) {
            if (!waitWhilePaused())
                return false;
            if (UniDevice *now = currentDevice()) {
                photos = now->photoService();
                media = now->mediaService();
            }
        }
        return true;
    };
    const QList<qint64> photoIds = photos ? photos->getPhotoIds() : QList<qint64>();
    for (qint64 id : photoIds) {
        if (!pausePoint())
            return QString();
        AbPhotoItem photo;
        if (photos && photos->getPhotoInfo(id, photo))
            needed += photo.fileSize;
    }
    const QList<qint64> trackIds = media ? media->getTrackIds() : QList<qint64>();
    for (qint64 id : trackIds) {
        if (!pausePoint())
            return QString();
        AbMediaTrack track;
        // Success is 0 here, while getPhotoInfo() above returns true; a track without information
        // adds nothing.
        if (media && media->getTrackInfo(id, track) == 0)
            needed += track.size;
    }
    const QString root = AppOptions::defaultBackupFolder(
        QStringLiteral("%1/%2/Backup").arg(YvSettings::defaultOutputRootDir(), YvProductInfo::productNativeName()));
    if (Utils::isSpaceEnough(root, needed))
        return QString();
    return Utils::size2string(qint64(needed), 'f', 2);
}

// Has to run before the first type: each type takes its part of the progress from m_weights, which
// is scaled to the callback's total.
void AndroidDataBackup::initProgressWeights()
{
    m_weights = BackupProgressWeights::weights(m_types, m_callback->total());
}

// Can be reached several times in one cancelled run, from a record loop and again from
// startBackup(); once the folder is gone, only the drop is repeated.
void AndroidDataBackup::clearOnCancel()
{
    // Nothing is written once the folder is removed, nor kept half-written.
    m_inFlight->drop();
    if (m_backupFolder.isEmpty() || !QFileInfo(m_backupFolder).isDir())
        return;
    Log("backup cancel", 1, "get cancel signal");
    Utils::clearDir(m_backupFolder);
    // rmdir() removes only an empty folder, hence the clearing first.
    QDir().rmdir(m_backupFolder);
}

// The failure is only remembered; the run goes on with the next type.
void AndroidDataBackup::noteFailedType(int type)
{
    Log(kCat, 1, "the data file of type %d could not be written", type);
    m_failedTypes.insert(type);
}

// Writes the data file of one type and books the outcome: its share of the progress when saved, a
// failed type when not. A writer that stopped early sets *cut, and that is not counted as a file
// failure. It is a pointer because the value is settled only while write runs.
bool AndroidDataBackup::saveDataStream(int type, const QString &rootName, qint64 count, double share,
                                       const std::function<bool(QXmlStreamWriter &)> &write, const bool *cut)
{
    const bool saved = BackupXml::saveDataStream(m_backupFolder + BackupProgressWeights::dataFileName(type), m_key,
                                                 rootName, count, write);
    if (saved)
        m_callback->addProgress(share);
    else if (!*cut)
        noteFailedType(type);
    return saved;
}

// Adds up the file lengths through all sub-folders; folders themselves count nothing, and hidden
// files are not listed by these filters.
qint64 AndroidDataBackup::folderSize(const QString &folder)
{
    QDir dir(folder);
    qint64 size = 0;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::NoSort);
    for (const QFileInfo &file : files)
        size += file.size();
    const QStringList subFolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &name : subFolders)
        size += folderSize(folder + QDir::separator() + name);
    return size;
}

// Writes the description files and the key check file, then marks the folder complete. Returns the
// size text, or an empty string as soon as a step fails, the phone is gone or a cancel has come.
// Marking must stay behind all the writing, or a broken backup would pass for a complete one.
QString AndroidDataBackup::writeBackupInfo()
{
    UniDevice *device = currentDevice();
    if (!device)
        return QString();
    // Measured before the description files exist, so BackupSize does not include them.
    const qint64 size = folderSize(m_backupFolder);
    const QString sizeText = Utils::size2string(size, 'f', 2);
    const QString displayName = DeviceManger::deviceDisplayName(device);
    // Null when the device is not an AdDevice; the serial number is then written as an empty
    // element.
    auto *adb = dynamic_cast<AdDevice *>(device);

    QDomDocument info = BackupXml::newDocument(QStringLiteral("BackupInfo"));
    QDomElement root = info.documentElement();
    root.appendChild(createTextElement(info, QStringLiteral("DeviceName"), displayName));
    root.appendChild(createTextElement(info, QStringLiteral("DeviceModel"), device->model()));
    root.appendChild(createTextElement(info, QStringLiteral("SerialNumber"), adb ? adb->getSerialNum() : QString()));
    root.appendChild(createTextElement(info, QStringLiteral("CreateTime"), m_createTime));
    root.appendChild(createTextElement(info, QStringLiteral("BackupSize"), QString::number(size)));
    // backup.info opens with the default key alone, so a list shows it.
    if (!BackupXml::save(info, m_backupFolder + QStringLiteral("/backup.info"), m_defaultKey))
        return QString();

    QDomDocument types = BackupXml::newDocument(QStringLiteral("TypeInfo"));
    // The element names, here and in the list of device fields below, are part of the file format:
    // existing backups contain them exactly as written.
    QDomElement list = types.createElement(QStringLiteral("BakcupTypes"));
    types.documentElement().appendChild(list);
    for (int type : qAsConst(m_types))
        list.appendChild(createTextElement(types, QStringLiteral("BackupType"), QString::number(type)));
    if (!BackupXml::save(types, m_backupFolder + QStringLiteral("/types.info"), m_key))
        return QString();
    m_callback->addProgress(0.0);

    const QList<QPair<QString, QString>> fields{
        {QStringLiteral("DeviceName"), displayName},
        {QStringLiteral("DeviceModel"), device->model()},
        {QStringLiteral("AndroidVersion"), device->androidVersion()},
        {QStringLiteral("BuildNumber"), device->deviceProperty(21)},
        {QStringLiteral("KernelVersion"), device->deviceProperty(22)},
        {QStringLiteral("BaseVersion"), device->deviceProperty(0)},
        {QStringLiteral("CPUVersion"), device->deviceProperty(17)},
        {QStringLiteral("CPUCore"), device->deviceProperty(18)},
        {QStringLiteral("Language"), device->deviceProperty(11)},
        {QStringLiteral("StorageTotal"), device->deviceProperty(5)},
        {QStringLiteral("StorageAva"), device->deviceProperty(4)},
        {QStringLiteral("DeivceColor"), device->color()},
        {QStringLiteral("DeviceVender"), device->vendor()},
    };
    QDomDocument deviceInfo = BackupXml::newDocument(QStringLiteral("DeviceInfo"));
    for (const auto &field : fields)
        deviceInfo.documentElement().appendChild(createTextElement(deviceInfo, field.first, field.second));
    if (!BackupXml::save(deviceInfo, m_backupFolder + QStringLiteral("/device.info"), m_key))
        return QString();
    m_callback->addProgress(0.0);

    // A known content under the folder's key, against which a key derived from an entered password
    // can be tested.
    if (!BackupFileCipher::writeBytes(m_backupFolder + QLatin1Char('/') + BackupKeys::checkFileName(), m_key,
                                      BackupKeys::checkMarker()))
        return QString();
    m_callback->addProgress(0.0);
    // Complete only once every file is on the disk, not just in the page
    // cache; the marker's removal is then written too.
    if (!Utils::syncFileSystem(m_backupFolder)) {
        Log(kCat, 1, "the backup could not be written to the disk");
        return QString();
    }
    // The last moment at which a cancel still counts; after it the folder is complete.
    if (m_cancel.load() || !BackupFolder::markComplete(m_backupFolder))
        return QString();
    Utils::syncFolderEntries(m_backupFolder);
    return sizeText;
}

// A backup folder that vanished during the run is treated like a cancel, so that the record loops
// stop instead of failing on each further file.
bool AndroidDataBackup::checkFolderAndCancel()
{
    if (!QFileInfo(m_backupFolder).isDir())
        setCancel(true);
    if (m_cancel.load()) {
        clearOnCancel();
        return false;
    }
    return true;
}

// Splits a part of the progress among n records: 8.0 over 4 records gives 2.0 each. With no
// records the whole part is booked at once, so the bar still reaches its end, and nothing is
// divided by zero.
double AndroidDataBackup::recordShare(double part, int n)
{
    if (n > 0)
        return part / n;
    m_callback->addProgress(part);
    return 0.0;
}

// Takes each record through fetch, checks and write, in that order. The check for a hold lies
// after the fetch because a phone that left meanwhile may have answered only in part. False means
// the walk was cut: cancelled, or again() could not resume.
bool AndroidDataBackup::walkRecords(int count, double share, const std::function<Record(int)> &fetch,
                                    const std::function<bool()> &again, const std::function<void(int)> &write)
{
    for (int i = 0; i < count; ++i) {
        const Record record = fetch(i);
        if (!checkFolderAndCancel())
            return false;
        // A skipped record is neither written nor given its share of the progress here.
        if (record == Record::Skipped)
            continue;
        if (holding()) {
            // What was handed over is written before the run holds; nothing
            // of this record was written: it is asked for again.
            m_inFlight->finish();
            if (!waitWhilePaused() || !again())
                return false;
            // Cancels the loop's step: held at record 7, i drops to 6 and the loop brings it back
            // to 7.
            --i;
            continue;
        }
        write(i);
        if (m_callback)
            m_callback->addProgress(share);
    }
    // Waits for the files still in flight, so that their follow-up calls have run before the
    // caller closes its data file.
    m_inFlight->finish();
    return true;
}

// Returns false only for a cut walk. A data file that could not be written still gives true:
// saveDataStream() has noted the type, and the caller can count its records in the total.
bool AndroidDataBackup::walkIntoDataFile(int type, const QString &rootName, int count, double share, double fileShare,
                                         const std::function<Record(int)> &fetch, const std::function<bool()> &again,
                                         const std::function<void(QXmlStreamWriter &, int)> &write)
{
    // Written into the cipher stream record by record; a cut run leaves no
    // file.
    bool cut = false;
    saveDataStream(
        type, rootName, count, fileShare,
        [&](QXmlStreamWriter &xml) {
            cut = !walkRecords(count, share, fetch, again, [&](int i) { write(xml, i); });
            return !cut;
        },
        &cut);
    return !cut;
}

// A cancel wins over a pause and over an absent phone, so a cancelled run never waits.
bool AndroidDataBackup::holding() const
{
    return !m_cancel.load() && (m_paused.load() || PhoneAway::isAway(m_device.load()));
}

// True means go on, and callers then fetch their device services again. False means the run is
// cancelled and its folder already cleared.
bool AndroidDataBackup::waitWhilePaused()
{
    // A step of 0.0 calls the callback without moving the progress.
    m_callback->addProgress(0.0);
    if (!m_cancel.load() && !PhoneAway::holdWhileAway(m_device, m_cancel, m_callback))
        setCancel(true); // the phone stayed away: nothing half-written is kept
    if (m_cancel.load()) {
        clearOnCancel();
        return false;
    }
    return true;
}

void AndroidDataBackup::noteFailedRecord(int type, const QString &what)
{
    Log(kCat, 1, "a record of type %d could not be written: %s", type, qUtf8Printable(what));
    // operator[] starts a new type at 0; startBackup() later subtracts the number from the written
    // total.
    m_failedRecords[type] += 1;
}

// Sorts the phone's media kinds into backup types: kind 3 is Audio and not Videos, and a kind not
// listed, such as 7, belongs to no type.
bool AndroidDataBackup::isMediaKindOfType(int kind, int type)
{
    switch (type) {
    case DataType::Audio: return kind == 1 || kind == 3 || kind == 4 || kind == 5 || kind == 6;
    case DataType::Videos: return kind == 2;
    case DataType::Documents: return kind == 16;
    default: return false;
    }
}

// Makes a folder and checks that it lies inside the backup, once per folder; later files in it
// skip both. A failure is not remembered, so the next file tries again.
bool AndroidDataBackup::readyFolder(const QString &folder)
{
    if (m_readyFolders.contains(folder))
        return true;
    // Checked after it is made: a link among its parts leads out.
    if (!QDir().mkpath(folder) || !m_insideBackup.contains(folder))
        return false;
    m_readyFolders.insert(folder);
    return true;
}

// Fetches one file in one of two ways. A small one is held in memory with inMemory set, and
// storePulled() writes it later; a large one goes straight through the cipher to its place. Unless
// ok is set, the file was not fetched.
AndroidDataBackup::PulledFile AndroidDataBackup::pullForBackup(AbFileService *files, const QString &phonePath,
                                                               const QString &relative, qint64 size)
{
    PulledFile pulled;
    pulled.place = BackupFolder::joinInside(m_backupFolder, relative);
    if (pulled.place.isEmpty() || !files || !readyFolder(QFileInfo(pulled.place).path()))
        return pulled;
    // A size of -1, as given for thumbnails, also counts as small and is tried in memory first.
    if (size < FilesInFlight::kSmallFileBytes) {
        SmallFileBuffer buffer(size);
        if (files->pullFile(phonePath, &buffer, 0, 0) == 0) {
            pulled.bytes = buffer.take();
            pulled.inMemory = true;
            pulled.ok = true;
            return pulled;
        }
        // Larger than it claimed: written straight, as a large one.
        if (!buffer.overflowed())
            return pulled;
    }
    // The place is checked right before writing, as the name may already exist as a link that
    // leads out of the backup.
    pulled.ok = m_insideBackup.contains(pulled.place)
        && BackupFileCipher::write(pulled.place, m_key,
                                   [&](QIODevice *device) { return files->pullFile(phonePath, device, 0, 0) == 0; });
    return pulled;
}

// Fetches a record's file and then its thumbnail. A record without a file of its own counts as
// fetched, a thumbnail is asked for only when the file succeeded, and a failed thumbnail does not
// fail the record.
AndroidDataBackup::RecordFiles AndroidDataBackup::pullRecordFiles(AbFileService *files, const QString &phonePath,
                                                                  const QString &relative, qint64 size,
                                                                  const QString &thumbPhonePath,
                                                                  const QString &thumbRelative)
{
    RecordFiles record;
    if (relative.isEmpty())
        record.file.ok = true;
    else
        record.file = pullForBackup(files, phonePath, relative, size);
    if (record.file.ok && !thumbRelative.isEmpty())
        record.thumb = pullForBackup(files, thumbPhonePath, thumbRelative, -1);
    return record;
}

bool AndroidDataBackup::storePulled(const PulledFile &file) const
{
    // A file written straight to its place, or one that failed, is already decided; only files
    // held in memory are written below.
    if (!file.ok || !file.inMemory)
        return file.ok;
    // Its folder was checked once; a name already taken (a link put there)
    // is checked itself.
    struct stat st;
    // lstat() looks at the link itself, so even a link with a missing target is noticed.
    if (::lstat(QFile::encodeName(file.place).constData(), &st) == 0 && !m_insideBackup.contains(file.place))
        return false;
    return BackupFileCipher::writeBytes(file.place, m_key, file.bytes);
}

// Writes the record's files and reports the result to then, which may run only after this function
// has returned and so must not rely on the caller's locals.
void AndroidDataBackup::storeRecordFiles(RecordFiles files,
                                         const std::function<void(bool stored, bool thumbStored)> &then)
{
    // Shared, because both the writing and the report need the record after this call has ended.
    auto record = std::make_shared<RecordFiles>(std::move(files));
    const auto store = [this, record] {
        const bool stored = storePulled(record->file);
        // Set while storing and read by the report, so store always has to run first. A thumbnail
        // is not written when its file failed.
        record->thumbStored = stored && !record->thumb.place.isEmpty() && storePulled(record->thumb);
        // A thumbnail written beside a file that failed is not kept.
        if (!stored && record->thumb.ok && !record->thumb.inMemory && !record->thumb.place.isEmpty())
            QFile::remove(record->thumb.place);
        return stored;
    };
    const qint64 bytes = record->file.bytes.size() + record->thumb.bytes.size();
    // With other files still waiting, even a record with nothing to write joins them, so its
    // report does not overtake theirs.
    if (!record->file.inMemory && !record->thumb.inMemory && m_inFlight->isEmpty()) {
        // Nothing to write and nothing ahead of it.
        const bool stored = store();
        then(stored, record->thumbStored);
        return;
    }
    m_inFlight->add(bytes, store, [record, then](bool stored) { then(stored, record->thumbStored); });
}

// Writes the call log into its data file and returns the number of entries the phone reported, or
// 0 when there is no service or the walk was cut.
qint64 AndroidDataBackup::backupCallLogs()
{
    if (m_cancel.load()) {
        clearOnCancel();
        return 0;
    }
    UniDevice *device = currentDevice();
    AbCallLogService *service = device ? device->callLogService() : nullptr;
    if (!service)
        return 0;
    const int n = service->getCallLogCount();
    const double w = m_weights.value(3);
    // Four fifths of the type's weight go to the entries and one fifth to the finished file: with
    // a weight of 10 and 4 entries, each entry brings 2.0 and the file 2.0.
    const double perEntry = recordShare(w * 0.8, n);

    AbCallLog entry;
    bool given = false;
    const auto fetch = [&](int i) {
        // Emptied first, so that a field the phone leaves out does not keep the previous entry's
        // value.
        entry = AbCallLog();
        given = service->getCallLog(i, entry);
        return Record::Fetched;
    };
    // The phone may have gone and come back: read this entry again.
    const auto again = [&] {
        UniDevice *now = currentDevice();
        service = now ? now->callLogService() : nullptr;
        // Entries are read by index; with a different count an index could mean another entry, so
        // the walk does not resume.
        return service && service->getCallLogCount() == n;
    };
    // An entry the phone did not give counts without a record.
    const auto write = [&](QXmlStreamWriter &xml, int) {
        if (!given)
            return;
        // One Dict element per entry, with the numbers written as decimal text.
        xml.writeStartElement(QStringLiteral("Dict"));
        BackupXml::writeField(xml, QStringLiteral("Address"), entry.address);
        BackupXml::writeField(xml, QStringLiteral("Date"), QString::number(entry.date));
        BackupXml::writeField(xml, QStringLiteral("Duration"), QString::number(entry.duration));
        BackupXml::writeField(xml, QStringLiteral("FlagOrType"), QString::number(entry.flagOrType));
        BackupXml::writeField(xml, QStringLiteral("Name"), entry.name);
        BackupXml::writeField(xml, QStringLiteral("ContactId"), QString::number(entry.contactId));
        BackupXml::writeField(xml, QStringLiteral("CountryCode"), entry.countryCode);
        BackupXml::writeField(xml, QStringLiteral("IsNew"), QString::number(entry.isNew));
        xml.writeEndElement();
    };
    // A file that could not be written is gone: the count stays in the
    // total but not in the written total.
    if (!walkIntoDataFile(3, QStringLiteral("CallLog"), n, perEntry, w * 0.2, fetch, again, write))
        return 0;
    return n;
}
