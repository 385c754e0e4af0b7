/*
 * Collects the chosen kinds of data from a connected phone into a PRBackup. collectDatas turns the
 * requested types into a fixed sequence of steps; a step asks one phone service for its list,
 * makes records of the entries and reports progress through Run::step. Phone files reach the cache
 * folder through pullToCache and message attachments through writeToCache, both of which take
 * their names from cacheTarget. One Run object carries the caches, the options and the failure
 * flag through all steps. A lost phone, a full disk or a cancel ends the collection, while a
 * single file that cannot be fetched is left out.
 */
#include "sarnet/CPhoneBackup.h"

#include "gendra/CProgressCallback.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRCallHistoryItem.h"
#include "morvit/PRContactItem.h"
#include "morvit/PRDocumentItem.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"
#include "morvit/PRWhatsAppItem.h"
#include "pellith/Log.h"
#include "sarnet/FileFilterConfiguration.h"
#include "sarnet/SqliteRecover.h"
#include "tambrel/AdDevice.h"
#include "vantor/AbCallLogService.h"
#include "vantor/AbContactService.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/AbPhotoService.h"
#include "vantor/AbSmsService.h"
#include "vantor/AbWhatsAppService.h"
#include "vantor/UniDevice.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

const char kLog[] = "PhoneBackup";
// Progress units of one data type.
const double kTypeUnits = 100.0;

// Error codes left on the progress callback.
const int kErrorLost = CPhoneBackup::ErrorPhoneLost;
const int kErrorDiskFull = CPhoneBackup::ErrorDiskFull;

QString dateText(const QDateTime &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : QString();
}

// The tests run in order and the first match wins, on either the name or the MIME type: "scan.bin"
// with "image/png" is a photo, and "a.jpg" stays a photo even with "video/mp4". Without a MIME
// type the suffix alone decides, and whatever matches nothing is a document.
int fileTypeOfName(const QString &name, const QString &mime = QString())
{
    const QString m = mime.toLower();
    if (PRFileItem::isImageExt(name) || m.startsWith(QLatin1String("image/")))
        return PRFileItem::Photo;
    if (PRFileItem::isVideoExt(name) || m.startsWith(QLatin1String("video/")))
        return PRFileItem::Video;
    if (PRFileItem::isAudioExt(name) || m.startsWith(QLatin1String("audio/")))
        return PRFileItem::Audio;
    const QString suffix = QFileInfo(name).suffix().toLower();
    if (suffix == QLatin1String("vcf") || m.contains(QLatin1String("vcard")))
        return PRFileItem::ContactCard;
    if (suffix == QLatin1String("ics") || suffix == QLatin1String("vcs") || m.contains(QLatin1String("calendar")))
        return PRFileItem::Calendar;
    return PRFileItem::Document;
}

// Name, size and date columns of a file record.
void setFileColumns(PRFileItem *item, const QString &phoneName, qint64 size, const QDateTime &date)
{
    // Names that are not UTF-8 on the phone show replacement characters.
    const QString name = Utils::normalizeStringForSurrogate(phoneName);
    item->setValue(name, 0);
    item->setSortValue(name, 0);
    item->setSize(size);
    item->setValue(Utils::size2string(size), 1);
    // The sort value is the number itself, not its text, so that 900 bytes sort before 1024
    // whatever unit the text uses.
    item->setSortValue(size, 1);
    item->setValue(dateText(date), 2);
    // An undated file gets a null sort value to go with its empty text.
    item->setSortValue(date.isValid() ? QVariant(date) : QVariant(), 2);
    item->detailInfoToUpdate().date = date;
    item->detailInfoToUpdate().format = QFileInfo(name).suffix().toUpper();
}

// A relative path made of safe names: empty, "." and ".." components are
// dropped, every other one passes through Utils::safeFileName, so the path
// stays below the folder it is joined to.
QString safeRelativePath(const QString &path)
{
    QStringList parts;
    // Backslashes count as separators too, so "/DCIM/../a\b.jpg" is reduced to the parts "DCIM",
    // "a" and "b.jpg". A ".." is dropped, not resolved: the component before it stays.
    for (const QString &part : QString(path).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'))) {
        const QString t = part.trimmed();
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String(".."))
            continue;
        parts << Utils::safeFileName(Utils::normalizeStringForSurrogate(part).left(200));
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

// State of one collectDatas call. The pointers are borrowed from the caller, and the caches start
// empty with each call, so nothing is remembered from an earlier scan.
struct CPhoneBackup::Run
{
    PRBackup *result = nullptr;
    CProgressCallback *callback = nullptr;
    DiskSizeChecker *checker = nullptr;
    QSet<int> types;
    // Attachments already in the cache, by name and content: a file that
    // many message parts name is written and listed once.
    QHash<QByteArray, QString> cachedParts;
    // Phone files already pulled, by phone path: a file that a chat, the
    // gallery and the media lists all name is pulled once.
    QHash<QString, QString> pulled;
    // Cache files written by this run. The cache folder outlives a scan:
    // a file an earlier scan left there is written over, so names stay
    // the phone's own; only two files of one scan under one name are
    // told apart by a number.
    QSet<QString> cacheFiles;
    bool withDeleted = false;
    bool failed = false;

    // Adds progress; false once the collection has to stop.
    bool step(CPhoneBackup *owner, double units)
    {
        // A failed run stays failed: no later call can add progress or overwrite the first error.
        if (failed)
            return false;
        // The phone is tested before the cancel flag, so a lost phone leaves its error code even
        // when the user cancels at the same moment.
        if (owner->phoneLost()) {
            fail(kErrorLost);
            return false;
        }
        if (!callback->addProgress(units) || owner->isCancelled() || callback->state() == 2) {
            // A cancel sets the flag directly and not through fail(), which leaves the callback
            // without an error code from here.
            failed = true;
            return false;
        }
        return true;
    }
    void fail(int code)
    {
        // Only the first failure reports its code; later ones are mostly consequences of it.
        if (!failed && code != 0)
            callback->setErrorLevel(2, code);
        failed = true;
    }
    // Spreads the units of one step over its records: 4 records get 25 units each. With none, the
    // whole 100 is returned, and the collectors book it in a single step so that the bar still
    // reaches its total.
    double share(int count) const { return count > 0 ? kTypeUnits / count : kTypeUnits; }
};

CPhoneBackup::CPhoneBackup(UniDevice *phone, const QString &cacheFolder)
    : m_phone(phone)
    , m_cacheFolder(QDir::cleanPath(cacheFolder))
{
}

CPhoneBackup::~CPhoneBackup() = default;

void CPhoneBackup::setGotRootPrivilege(bool granted) { m_root.store(granted); }

// Only raises a flag. It is looked at between steps and after each record, so a transfer that is
// already running is not broken off by it.
void CPhoneBackup::cancelParse() { m_cancelled.store(true); }

bool CPhoneBackup::phoneLost() const
{
    // The null test has to come first, as the other two use the pointer. The collectors rely on
    // this check having passed before they ask the phone for a service.
    return !m_phone || !m_phone->servicesUp() || m_phone->status() == DEV_STATUS::Gone;
}

bool CPhoneBackup::collectInfos(PRBackup *result)
{
    // Nothing is written to `result` unless the phone can be reached, so a false answer leaves it
    // unchanged.
    if (!result || phoneLost())
        return false;
    result->setBackupProperty(m_phone->model(), PRBackup::PropModel);
    result->setBackupProperty(m_phone->androidVersion(), PRBackup::PropAndroidVersion);
    result->setBackupProperty(m_phone->vendor(), PRBackup::PropVendor);
    // The serial number is available only on this kind of device; for others the property is
    // simply not set.
    if (auto *ad = dynamic_cast<AdDevice *>(m_phone))
        result->setBackupProperty(ad->getSerialNum(), PRBackup::PropSerialNumber);
    result->setBackupProperty(QDateTime::currentDateTime().toString(Qt::ISODate), PRBackup::PropScanTime);
    result->setBackupProperty(gotRootPrivilege() ? QStringLiteral("1") : QStringLiteral("0"), PRBackup::PropRooted);
    return true;
}

bool CPhoneBackup::collectDatas(PRBackup *result, const QSet<int> &dataTypes, CProgressCallback *callback,
                                DiskSizeChecker *checker, bool brokenPhone)
{
    if (!result || !callback)
        return false;
    Run run;
    run.result = result;
    run.callback = callback;
    run.checker = checker;
    run.types = dataTypes;
    // Deleted rows are only readable with root, or in the companion app's
    // mode that a broken phone was flashed into.
    run.withDeleted = gotRootPrivilege() || brokenPhone;

    // Attachments come with their messages and chats.
    QList<int> steps;
    // Several types share one step because they come from one list: the types 0, 2 and 9 give the
    // steps 0, 1 and 8 and a total of 300 units. The collectors that serve more than one type look
    // at `run.types` again to decide what to keep.
    if (dataTypes.contains(0))
        steps << 0;
    if (dataTypes.contains(1) || dataTypes.contains(2))
        steps << 1;
    if (dataTypes.contains(3))
        steps << 3;
    if (dataTypes.contains(4) || dataTypes.contains(5))
        steps << 4;
    if (dataTypes.contains(6))
        steps << 6;
    if (dataTypes.contains(7))
        steps << 7;
    if (dataTypes.contains(8) || dataTypes.contains(9) || dataTypes.contains(10))
        steps << 8;
    callback->setTotal(int(steps.size() * kTypeUnits));
    Log(kLog, 1, "collect %d step(s), deleted records %s", int(steps.size()), run.withDeleted ? "on" : "off");

    if (phoneLost()) {
        run.fail(kErrorLost);
        return false;
    }
    // The order matters: contacts come first, so that their records are in the result when
    // messages look for names, and chats come before photos, so that a shared file is first pulled
    // under the chat folder.
    for (int s : steps) {
        if (isCancelled()) {
            run.failed = true;
            break;
        }
        bool ok = false;
        switch (s) {
        case 0: ok = collectContacts(run); break;
        case 1: ok = collectMessages(run); break;
        case 3: ok = collectCallLogs(run); break;
        case 4: ok = collectWhatsApp(run); break;
        case 6: ok = collectPhotos(run); break;
        case 7: ok = collectAppPictures(run); break;
        case 8: ok = collectMedia(run); break;
        default: break;
        }
        if (!ok || run.failed)
            break;
    }
    // A collector answers false only after it has set `failed`, so this one flag tells a stopped
    // collection from a finished one. Records added before the stop remain in the result.
    if (run.failed) {
        Log(kLog, 1, "collection stopped, error code %d", callback->errorCode());
        return false;
    }
    callback->finish();
    return true;
}

bool CPhoneBackup::collectContacts(Run &run)
{
    AbContactService *service = m_phone->contactService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const QList<ContactItem> contacts = service->getContacts(run.withDeleted);
    const double share = run.share(contacts.size());
    if (contacts.isEmpty())
        return run.step(this, share);
    for (const ContactItem &c : contacts) {
        PRContactItem *item = PRContactItem::createItem();
        item->detailContent() = c;
        item->updateValues();
        run.result->getContacts()->addItem(item);
        PRContactItem::resetGropItems();
        if (!run.step(this, share))
            return false;
    }
    return true;
}

bool CPhoneBackup::collectMessages(Run &run)
{
    AbSmsService *service = m_phone->smsService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const bool wantMessages = run.types.contains(1);
    const bool wantAttachments = run.types.contains(2);
    // The list is not const because missing names are filled in below and whole conversations are
    // moved out of it.
    QList<AbMsgSession> sessions = service->getSessions(run.withDeleted);
    const double share = run.share(sessions.size());
    if (sessions.isEmpty())
        return run.step(this, share);
    for (AbMsgSession &s : sessions) {
        // Members without a name are looked up by address among the contacts already collected; a
        // name the phone supplied is left alone.
        for (auto it = s.identifiers.begin(); it != s.identifiers.end(); ++it)
            if (it->name.trimmed().isEmpty())
                it->name = SqliteRecover::findContactName(run.result, it->address);
        if (wantAttachments) {
            for (const AbMsgContent &c : s.contents) {
                for (const AbMsgPiece &p : c.pieces) {
                    const int kind = PRSMSItem::pieceType(p);
                    // Text and layout pieces belong to the message itself, and a piece without
                    // data has nothing to save.
                    if (kind == PRSMSItem::PieceText || kind == PRSMSItem::PieceSmil || p.data.isEmpty())
                        continue;
                    const QString name = p.fileName.isEmpty() ? QStringLiteral("attachment") : p.fileName;
                    // The hash has a fixed length, so name and content cannot run into each other
                    // in the key. One picture under two names makes two files; two pictures under
                    // one name also make two, the second one numbered by cacheTarget.
                    const QByteArray key
                        = name.toUtf8() + '\0' + QCryptographicHash::hash(p.data, QCryptographicHash::Sha256);
                    // The date and the deleted mark of a shared attachment therefore come from the
                    // first message that was saved with it.
                    if (run.cachedParts.contains(key))
                        continue;
                    const QString local = writeToCache(run, p.data, QStringLiteral("MessageAttachments"), name, c.date);
                    if (run.failed)
                        return false;
                    // The write failed without stopping the run. The key is not stored, so a later
                    // message with the same attachment tries again.
                    if (local.isEmpty())
                        continue;
                    run.cachedParts.insert(key, local);
                    auto *item = new PRFileItem(fileTypeOfName(name, p.mimeType));
                    // Takes the name from the cache file, so a numbered duplicate is listed as
                    // "image (1).jpg" and can be told from the first.
                    setFileColumns(item, QFileInfo(local).fileName(), p.data.size(), c.date);
                    item->setFilePath(local, false);
                    item->setFlag(c.deleted != 0, PRAbstractItem::FlagDeleted);
                    run.result->getPRData(2)->addItem(item);
                }
            }
        }
        if (wantMessages) {
            PRSMSItem *item = PRSMSItem::createItem();
            // Empties `s`, so this must stay after the attachment loop, which still reads its
            // contents.
            item->detailContent() = std::move(s);
            item->updateValues();
            run.result->getMessaging()->addItem(item);
        }
        if (!run.step(this, share))
            return false;
    }
    return true;
}

bool CPhoneBackup::collectCallLogs(Run &run)
{
    AbCallLogService *service = m_phone->callLogService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const QList<AbCallLog> entries = service->getCallLogs(run.withDeleted);
    const double share = run.share(entries.size());
    if (entries.isEmpty())
        return run.step(this, share);
    QMap<int, QString> names;
    for (const AbCallLog &e : entries) {
        run.result->getCallHistory()->addItem(SqliteRecover::toCallLogItem(run.result, e, names));
        if (!run.step(this, share))
            return false;
    }
    return true;
}

bool CPhoneBackup::collectWhatsApp(Run &run)
{
    AbWhatsAppService *service = m_phone->whatsAppService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const bool wantChats = run.types.contains(4);
    const bool wantMedia = run.types.contains(5);
    const QList<AbWhatsAppChat> chats = service->getChats(run.withDeleted);
    const double share = run.share(chats.size());
    if (chats.isEmpty())
        return run.step(this, share);
    for (const AbWhatsAppChat &chat : chats) {
        // The chat record is built even when only media are wanted, because the same loop finds
        // the media. It belongs to this function until addItem takes it, hence the deletes on the
        // other ways out.
        auto *item = PRWhatsAppItem::createItem();
        PRWhatsappChat *c = item->detailContent();
        c->setType(chat.type);
        c->setSubject(chat.subject.isEmpty() ? chat.jid : chat.subject);
        for (const AbWhatsAppMessage &m : chat.messages) {
            PRWhatsappMsg msg;
            msg.setMsgDate(m.date);
            msg.setDeleted(m.deleted);
            msg.setContent(m.text);
            msg.setMember(m.member);
            msg.setType(m.type);
            msg.setFromMe(m.fromMe);
            msg.setSentDone(m.sentDone);
            msg.setBroadcast(m.broadcast);
            if (!m.mediaPath.isEmpty()) {
                AbFileService *files = m_phone->fileService();
                const qint64 size = files ? files->fileSize(m.mediaPath) : -1;
                // A negative size stands for a file that cannot be had, or for no file service at
                // all. The message is kept, just without media.
                if (size >= 0) {
                    // A file many messages send is one attachment, pulled
                    // and dated once.
                    const bool listed = run.pulled.contains(m.mediaPath);
                    const QDateTime changed = listed ? QDateTime() : files->fileModified(m.mediaPath);
                    // The file is pulled even when media are not wanted, since the message needs
                    // the local path. `wantMedia` decides only whether it also gets a record of
                    // its own.
                    const QString local
                        = pullToCache(run, m.mediaPath, quint64(size), QStringLiteral("WhatsApp"), changed);
                    if (run.failed) {
                        delete item;
                        return false;
                    }
                    msg.setMedia(local);
                    if (!local.isEmpty() && wantMedia && !listed) {
                        auto *file = new PRFileItem(fileTypeOfName(local));
                        setFileColumns(file, QFileInfo(m.mediaPath).fileName(), size,
                                       changed.isValid() ? changed : m.date);
                        file->setFilePath(local, false);
                        file->setFlag(m.deleted, PRAbstractItem::FlagDeleted);
                        run.result->getPRData(5)->addItem(file);
                    }
                }
            }
            c->addMessage(msg);
        }
        item->updateValues();
        if (wantChats)
            run.result->getPRData(4)->addItem(item);
        else
            delete item;
        if (!run.step(this, share))
            return false;
    }
    return true;
}

bool CPhoneBackup::collectPhotos(Run &run)
{
    AbPhotoService *service = m_phone->photoService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const QList<AbPhotoItem> photos = service->getPhotos(run.withDeleted);
    const double share = run.share(photos.size());
    if (photos.isEmpty())
        return run.step(this, share);
    FileFilterConfiguration *filter = FileFilterConfiguration::instance();
    for (const AbPhotoItem &p : photos) {
        if (filter->accepts(6, p.path, p.fileSize)) {
            // The photo's date as the phone listed it dates the copy too.
            const QString local = m_pullFiles
                ? pullToCache(run, p.path, p.fileSize, QStringLiteral("Photos"), p.modificationDate)
                : p.path;
            if (run.failed)
                return false;
            if (!local.isEmpty()) {
                PRFileItem *item = PRFileItem::createItem(0);
                setFileColumns(item, QFileInfo(p.path).fileName(), qint64(p.fileSize),
                               p.createDate.isValid() ? p.createDate : p.modificationDate);
                // A negative orientation means none is known, so the rotation is left as it was.
                if (p.orientation >= 0)
                    item->detailInfoToUpdate().rotation = p.orientation;
                item->setFilePath(local, !m_pullFiles);
                item->setFlag(p.deleted, PRAbstractItem::FlagDeleted);
                run.result->getGallery()->addItem(item);
            }
        }
        // Reached for filtered and unreadable photos too, so that the shares still add up to the
        // full step.
        if (!run.step(this, share))
            return false;
    }
    return true;
}

// Pictures that apps keep for themselves: the thumbnail caches, which the
// gallery does not list.
bool CPhoneBackup::collectAppPictures(Run &run)
{
    AbFileService *files = m_phone->fileService();
    if (!files) {
        run.fail(kErrorLost);
        return false;
    }
    // The usual path of Android's shared storage is used when the phone does not report its own.
    QString root = m_phone->deviceProperty(PropStorageRoot);
    if (root.isEmpty())
        root = QStringLiteral("/storage/emulated/0");
    // The matches are gathered first, so that the share is divided by the pictures alone and not
    // by every file on the phone.
    QStringList pictures;
    for (const QString &path : files->listFiles(root, true))
        if (PRFileItem::isImageExt(path) && path.contains(QLatin1String("/.thumbnails/")))
            pictures << path;
    const double share = run.share(pictures.size());
    if (pictures.isEmpty())
        return run.step(this, share);
    FileFilterConfiguration *filter = FileFilterConfiguration::instance();
    for (const QString &path : pictures) {
        const qint64 size = files->fileSize(path);
        // The sign has to be tested before the cast, which would turn -1 into an enormous size.
        if (size >= 0 && filter->accepts(7, path, quint64(size))) {
            const QDateTime changed = files->fileModified(path);
            const QString local = pullToCache(run, path, quint64(size), QStringLiteral("AppPictures"), changed);
            if (run.failed)
                return false;
            if (!local.isEmpty()) {
                PRFileItem *item = PRFileItem::createItem(0);
                setFileColumns(item, QFileInfo(path).fileName(), size, changed);
                // These pictures are pulled whatever `m_pullFiles` says, so the path is always a
                // local one.
                item->setFilePath(local, false);
                run.result->getPRData(7)->addItem(item);
            }
        }
        if (!run.step(this, share))
            return false;
    }
    return true;
}

bool CPhoneBackup::collectMedia(Run &run)
{
    AbMediaService *service = m_phone->mediaService();
    if (!service) {
        run.fail(kErrorLost);
        return false;
    }
    const QList<AbMediaTrack> tracks = service->getTracks(run.withDeleted);
    const double share = run.share(tracks.size());
    if (tracks.isEmpty())
        return run.step(this, share);
    FileFilterConfiguration *filter = FileFilterConfiguration::instance();
    for (const AbMediaTrack &t : tracks) {
        // Audio is the default kind. A document whose name is that of an image gets -1, which is
        // no data type, so the test below leaves it out.
        int type = 9;
        if (t.kind == AbMediaTrack::Video)
            type = 8;
        else if (t.kind == AbMediaTrack::Document)
            type = PRFileItem::isImageExt(t.path) ? -1 : 10;
        // The step runs when any one of its three types is chosen, so each track is checked again:
        // with only type 9 asked for, videos are passed over but still count as progress.
        if (run.types.contains(type) && filter->accepts(type, t.path, t.size)) {
            const char *folder = type == 8 ? "Videos" : type == 9 ? "Audio" : "Documents";
            const QString local = m_pullFiles ? pullToCache(run, t.path, t.size, QString::fromLatin1(folder)) : t.path;
            if (run.failed)
                return false;
            if (!local.isEmpty()) {
                PRFileItem *item
                    = type == 10 ? PRDocumentItem::createItem() : PRFileItem::createItem(type == 8 ? 1 : 2);
                // The phone gives this date as text holding seconds since 1970, not milliseconds.
                const QDateTime date = QDateTime::fromSecsSinceEpoch(t.dateModified.toLongLong());
                setFileColumns(item, QFileInfo(t.path).fileName(), qint64(t.size), date);
                item->setFilePath(local, !m_pullFiles);
                item->setFlag(t.deleted, PRAbstractItem::FlagDeleted);
                run.result->getPRData(type)->addItem(item);
            }
        }
        if (!run.step(this, share))
            return false;
    }
    return true;
}

QString CPhoneBackup::pullToCache(Run &run, const QString &phonePath, quint64 size, const QString &folder,
                                  const QDateTime &changed)
{
    const auto known = run.pulled.constFind(phonePath);
    // Only successful pulls are remembered, so a path that failed before is tried again here.
    if (known != run.pulled.constEnd())
        return known.value();
    QString relative = phonePath;
    const QString root = m_phone->deviceProperty(PropStorageRoot);
    // The slash keeps a root ending in "/0" from matching a folder "/01". With the root
    // "/storage/emulated/0", "/storage/emulated/0/DCIM/a.jpg" becomes "DCIM/a.jpg"; a path outside
    // the root is kept whole below `folder`.
    if (!root.isEmpty() && relative.startsWith(root + QLatin1Char('/')))
        relative = relative.mid(root.size() + 1);
    relative = safeRelativePath(relative);
    if (relative.isEmpty())
        relative = QStringLiteral("_");
    // Space is checked before a name is taken or a folder made, and a full disk stops the whole
    // run, not just this file.
    if (run.checker && !run.checker->checkDiskSize(m_cacheFolder, size)) {
        run.fail(kErrorDiskFull);
        return QString();
    }
    const QString target = cacheTarget(run, m_cacheFolder + QLatin1Char('/') + folder + QLatin1Char('/') + relative);
    QDir().mkpath(QFileInfo(target).path());
    AbFileService *files = m_phone->fileService();
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a broken
    // pull leaves a copy from an earlier scan untouched.
    QSaveFile out(target);
    if (!files || !out.open(QIODevice::WriteOnly)) {
        if (!files)
            run.fail(kErrorLost);
        Log(kLog, 1, "cannot write %s", qUtf8Printable(target));
        return QString();
    }
    const int rc = files->pullFile(phonePath, &out);
    // The copy keeps the phone's date of the file, which the export hands on.
    if (rc == 0 && out.flush())
        stamp(out, changed.isValid() ? changed : files->fileModified(phonePath));
    // After a failed pull, commit is not even tried. The cause is then looked for: a lost phone or
    // a full disk ends the run, anything else returns an empty path and costs only this file.
    if (rc != 0 || !out.commit()) {
        out.cancelWriting();
        if (phoneLost())
            run.fail(kErrorLost);
        else if (run.checker && !run.checker->checkDiskSize(m_cacheFolder, size))
            run.fail(kErrorDiskFull);
        return QString();
    }
    run.pulled.insert(phonePath, target);
    return target;
}

// `wanted`, or with " (n)" before its suffix when this run already wrote
// a file of that name.
QString CPhoneBackup::cacheTarget(Run &run, const QString &wanted)
{
    QString target = wanted;
    const QFileInfo fi(wanted);
    // Each try starts from `wanted` again, so the numbers do not pile up: "a.jpg", "a (1).jpg", "a
    // (2).jpg". Only the last suffix is split off, so "a.tar.gz" becomes "a.tar (1).gz".
    for (int n = 1; run.cacheFiles.contains(target); ++n)
        target = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(" (%1)").arg(n)
            + (fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
    // The name is taken before anything is written and stays taken if the write fails.
    run.cacheFiles.insert(target);
    return target;
}

void CPhoneBackup::stamp(QFileDevice &file, const QDateTime &date)
{
    // Without a valid date the file keeps the time it was written. A date that cannot be set is
    // ignored, as the copy itself is still good to use.
    if (date.isValid())
        file.setFileTime(date, QFileDevice::FileModificationTime);
}

QString CPhoneBackup::writeToCache(Run &run, const QByteArray &bytes, const QString &folder, const QString &name,
                                   const QDateTime &date)
{
    if (run.checker && !run.checker->checkDiskSize(m_cacheFolder, quint64(bytes.size()))) {
        run.fail(kErrorDiskFull);
        return QString();
    }
    const QString dir = m_cacheFolder + QLatin1Char('/') + folder;
    QDir().mkpath(dir);
    const QString target = cacheTarget(run, dir + QLatin1Char('/') + Utils::safeFileName(name.left(200)));
    QSaveFile out(target);
    // Comparing the count with the size catches a short write, and the flush brings out errors
    // that buffering would hide until later.
    const bool ok = out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.flush();
    if (ok)
        stamp(out, date);
    if (!ok || !out.commit()) {
        // A write error here does not mark the run as failed: the caller sees the empty path and
        // goes on with the next attachment.
        out.cancelWriting();
        Log(kLog, 1, "cannot write %s", qUtf8Printable(target));
        return QString();
    }
    return target;
}
