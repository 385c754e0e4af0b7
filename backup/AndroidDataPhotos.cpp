// Photos in backups: "photo.info" with its albums, the files below
// "Photo/Path" and "Photo/Thumb", the gallery of the review and the restore
// album by album.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "morvit/PRBackup.h"
#include "morvit/PRFileItem.h"
#include "pellith/Log.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/AbPhotoService.h"
#include "vantor/UniDevice.h"

#include <QFileInfo>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

namespace {
// Seconds since 1970 as the data file holds them; an invalid date is the
// unsigned form of -1.
constexpr quint32 kInvalidSeconds = 0xffffffffu;

// A valid date outside the unsigned 32-bit range is written like an invalid one: one minute before
// 1970 gives -60 and so the text 4294967295. secondsValue turns that text back into an invalid
// date, so such a date is dropped rather than wrapped to a wrong one.
QString secondsText(const QDateTime &value)
{
    const qint64 s = value.isValid() ? value.toSecsSinceEpoch() : -1;
    return QString::number(s < 0 || s > qint64(kInvalidSeconds) ? kInvalidSeconds : quint32(s));
}

// The reverse of secondsText. Text that is empty, negative, not a number or too large for 32 bits
// fails the conversion and gives an invalid date, as 4294967295 does; "0" is a valid date, the
// start of 1970.
QDateTime secondsValue(const QString &text)
{
    bool ok = false;
    const quint32 s = text.toUInt(&ok);
    return ok && s != kInvalidSeconds ? QDateTime::fromSecsSinceEpoch(qint64(s)) : QDateTime();
}

// A uuid as text: its bytes as UTF-8 up to the first zero byte.
QString uuidText(const QByteArray &uuid)
{
    // indexOf gives -1 when there is no zero byte, and then the whole array is text; the bytes A,
    // B, 0, 0 give "AB".
    const int end = uuid.indexOf('\0');
    return QString::fromUtf8(end < 0 ? uuid : uuid.left(end));
}
} // namespace

// Each photo is fetched from the phone, its files are stored, and its record is written into the
// open data file; the albums follow. The result is the number of photo ids the phone listed, or 0
// when the run was cancelled at the start, has no photo service or was cut.
qint64 AndroidDataBackup::backupPhotos()
{
    if (m_cancel.load()) {
        clearOnCancel();
        return 0;
    }
    Log("photo backup", 1, "start photo backup");
    UniDevice *device = currentDevice();
    AbPhotoService *photos = device ? device->photoService() : nullptr;
    if (!photos)
        return 0;
    const QString root = device->deviceProperty(10);
    AbFileService *files = device->fileService();
    QList<qint64> photoIds = photos->getPhotoIds();
    QList<qint64> albumIds = photos->getAlbumIds();
    // Both counts stay fixed for the whole run, even when the id lists are read again after a
    // pause. They bound the two walks and are what the new lists are compared with.
    const int p = photoIds.size();
    const int a = albumIds.size();
    // A tenth of the weight for the albums; of the rest, 80 % over the
    // photos and 20 % for the data file, so the type moves by its weight.
    const double w = m_weights.value(6);
    // With a weight of 10 and 5 albums, each album moves the progress by 0.2, which makes 1 in
    // all. Of the remaining 9, the photos share 7.2 and the data file gets 1.8. Without albums
    // their tenth stays with the photos and the data file, and the division by zero is avoided.
    const double albumStep = a > 0 ? w / 10.0 / a : 0.0;
    const double wp = a > 0 ? 0.9 * w : w;
    const double photoStep = recordShare(0.8 * wp, p);

    // After a pause the phone is asked again; false when its photos or
    // albums changed meanwhile (the type then has no data file).
    auto samePhoneAfterPause = [&]() {
        // The fetch steps below capture the services and id lists by reference, so what is
        // replaced here is used from the next record on.
        if (UniDevice *now = currentDevice()) {
            if (AbPhotoService *fresh = now->photoService())
                photos = fresh;
            files = now->fileService();
        }
        photoIds = photos->getPhotoIds();
        albumIds = photos->getAlbumIds();
        // Equal sizes also keep the indexes of the interrupted walk valid, since the fetch steps
        // read the new lists with at(i).
        return photoIds.size() == p && albumIds.size() == a;
    };
    // The element is left open on purpose, so that the album can nest its photo list inside; the
    // caller has to write the end element.
    auto writeFields = [](QXmlStreamWriter &xml, const QString &element, const QList<QPair<QString, QString>> &fields) {
        xml.writeStartElement(element);
        for (const auto &field : fields)
            BackupXml::writeField(xml, field.first, field.second);
    };

    // These variables carry one photo from fetchPhoto to writePhoto, so the two must run in turn
    // for each record.
    AbPhotoItem photo;
    QString path, thumb;
    RecordFiles pulled;
    // The photo's record, its file and thumbnail pulled for the backup.
    const auto fetchPhoto = [&](int i) {
        // Cleared first, so that no field or pulled file of the previous photo can remain when
        // this one is skipped or filled only in part.
        photo = AbPhotoItem();
        pulled = RecordFiles();
        if (!photos->getPhotoInfo(photoIds.at(i), photo))
            return Record::Skipped;
        // The same text is the target of the pull and the Path field of the record, so the data
        // file names the place its file was pulled to. The thumbnail works alike.
        path = BackupFolder::phoneFileInBackup(QStringLiteral("/Photo/Path"), photo.path, root);
        thumb = BackupFolder::phoneFileInBackup(QStringLiteral("/Photo/Thumb"), photo.thumbPath, root);
        pulled = pullRecordFiles(files, photo.path, path, qint64(photo.fileSize), photo.thumbPath, thumb);
        return Record::Fetched;
    };
    // The record goes into the data file once its file is stored.
    const auto writePhotoRecord
        = [&writeFields](QXmlStreamWriter &xml, const AbPhotoItem &photo, const QString &path, const QString &thumb) {
              writeFields(xml, QStringLiteral("PhotoDict"),
                          {
                              {QStringLiteral("Id"), QString::number(quint64(photo.id))},
                              {QStringLiteral("Uuid"), uuidText(photo.uuid)},
                              {QStringLiteral("Title"), photo.title},
                              {QStringLiteral("Type"), QString::number(photo.type)},
                              {QStringLiteral("Path"), path},
                              {QStringLiteral("ThumbPath"), thumb},
                              {QStringLiteral("Orientation"), QString::number(photo.orientation)},
                              {QStringLiteral("Height"), QString::number(photo.height)},
                              {QStringLiteral("Width"), QString::number(photo.width)},
                              {QStringLiteral("Duration"), QString::number(photo.duration)},
                              {QStringLiteral("FileSize"), QString::number(photo.fileSize)},
                              {QStringLiteral("CreateDate"), secondsText(photo.createDate)},
                              {QStringLiteral("ModificationDate"), secondsText(photo.modificationDate)},
                              {QStringLiteral("TrashedDate"), QString::number(photo.trashedDate)},
                              {QStringLiteral("BurstId"), photo.burstId},
                              {QStringLiteral("BurstSortToken"), QString::number(photo.burstSortToken, 'g', 6)},
                          });
              xml.writeEndElement();
          };
    const auto writePhoto = [&](QXmlStreamWriter &xml) {
        // The callback owns copies of photo, path and thumb, because the next fetchPhoto
        // overwrites the shared ones. The writer and writePhotoRecord are held by reference, so
        // the callback must run before the data file is closed and this method returns.
        storeRecordFiles(std::move(pulled),
                         [&xml, &writePhotoRecord, photo, path, thumb, this](bool stored, bool thumbStored) {
                             // A photo whose file was not stored is noted as failed and gets no
                             // record. A missing thumbnail is tolerated: the record is written
                             // with an empty ThumbPath.
                             if (!stored)
                                 noteFailedRecord(DataType::Photos, photo.path);
                             else
                                 writePhotoRecord(xml, photo, path, thumbStored ? thumb : QString());
                         });
    };
    AbAlbumItem album;
    const auto fetchAlbum = [&](int i) {
        album = AbAlbumItem();
        return photos->getAlbumInfo(albumIds.at(i), album) ? Record::Fetched : Record::Skipped;
    };
    // Ids are written unsigned and cast back on loading, so an id of -1 becomes
    // 18446744073709551615 and returns as -1. The list may name photos that were skipped or
    // failed; the restore looks albums up by the ids of loaded photos, so such entries have no
    // effect.
    const auto writeAlbum = [&](QXmlStreamWriter &xml) {
        writeFields(xml, QStringLiteral("AlbumDict"),
                    {
                        {QStringLiteral("Id"), QString::number(quint64(album.id))},
                        {QStringLiteral("Uuid"), uuidText(album.uuid)},
                        {QStringLiteral("Title"), album.title},
                        {QStringLiteral("Type"), QString::number(album.type)},
                    });
        xml.writeStartElement(QStringLiteral("Photos"));
        for (qint64 id : qAsConst(album.photoIds))
            BackupXml::writeField(xml, QStringLiteral("Photo"), QString::number(quint64(id)));
        xml.writeEndElement();
        xml.writeEndElement();
    };

    // The photos, then the albums, written into the cipher stream record by
    // record; a cut run leaves no file.
    bool cut = false;
    // The walks run inside this call, while the stream is open. The flag is passed by address as
    // well, since it gets its final value only during the call.
    saveDataStream(
        6, QStringLiteral("Photo"), p, 0.2 * wp,
        [&](QXmlStreamWriter &xml) {
            // The order matters for the short circuit: when the photo walk is cut, the album walk
            // never starts.
            cut = !walkRecords(p, photoStep, fetchPhoto, samePhoneAfterPause, [&](int) { writePhoto(xml); })
                || !walkRecords(a, albumStep, fetchAlbum, samePhoneAfterPause, [&](int) { writeAlbum(xml); });
            return !cut;
        },
        &cut);
    if (cut)
        return 0;
    Log("photo backup", 1, "photo backup finished, total size %d", p);
    return p;
}

// Fills the record lists and the gallery that restorePhotos later works from. The elements are
// first counted by checkDataFile, as the progress step has to be known before the first one is
// read.
void AndroidDataRestore::loadPhotos()
{
    Log("restore review", 1, "start photo load");
    QHash<QString, int> counts;
    if (!checkDataFile(6, QStringLiteral("Photo"), &counts))
        return;
    const QString photoName = QStringLiteral("PhotoDict");
    const QString albumName = QStringLiteral("AlbumDict");
    const int n = counts.value(photoName) + counts.value(albumName);
    const double w = m_weights.value(6);
    // This method spreads half of the type's weight: a weight of 10 with 40 photos and 10 albums
    // gives 0.1 per record. With no records the half is added at once, so the total still comes
    // out right.
    const double step = n > 0 ? 0.5 * w / n : 0.0;
    if (n == 0)
        m_callback->addProgress(0.5 * w);
    // The callback returns true to go on to the next element and false to end the reading.
    // Elements of other names are passed over without progress, as they are not part of n.
    readDataFile(6, QStringLiteral("Photo"), [&](const XmlDocument::Element &e) {
        const bool isPhoto = e.name == photoName;
        if (!isPhoto && e.name != albumName)
            return true;
        // waitWhilePaused is called only during a pause, and a false result ends the load like a
        // cancel. Records read until then stay in the lists.
        if (m_cancel.load() || (m_paused.load() && !waitWhilePaused()))
            return false;
        if (isPhoto) {
            auto photo = std::make_unique<AbPhotoItem>();
            photo->id = qint64(BackupXml::field(e, QStringLiteral("Id")).toULongLong());
            photo->uuid = BackupXml::field(e, QStringLiteral("Uuid")).toLatin1();
            photo->title = BackupXml::field(e, QStringLiteral("Title"));
            photo->type = BackupXml::intField(e, QStringLiteral("Type"));
            // Paths that would leave the backup folder are dropped.
            photo->path = checkedRelativePath(BackupXml::field(e, QStringLiteral("Path")));
            photo->thumbPath = checkedRelativePath(BackupXml::field(e, QStringLiteral("ThumbPath")));
            photo->orientation = BackupXml::intField(e, QStringLiteral("Orientation"));
            photo->height = BackupXml::intField(e, QStringLiteral("Height"));
            photo->width = BackupXml::intField(e, QStringLiteral("Width"));
            photo->duration = BackupXml::intField(e, QStringLiteral("Duration"));
            photo->fileSize = BackupXml::field(e, QStringLiteral("FileSize")).toULongLong();
            photo->createDate = secondsValue(BackupXml::field(e, QStringLiteral("CreateDate")));
            photo->modificationDate = secondsValue(BackupXml::field(e, QStringLiteral("ModificationDate")));
            photo->trashedDate = BackupXml::field(e, QStringLiteral("TrashedDate")).toULongLong();
            photo->burstId = BackupXml::field(e, QStringLiteral("BurstId"));
            photo->burstSortToken = BackupXml::field(e, QStringLiteral("BurstSortToken")).toDouble();
            // This has to come before the record is moved away below, as photo is null afterwards.
            // The gallery gets its values from a copy.
            addPhotoItem(*photo);
            // m_photoRecords owns the record and m_loadedPhotos merely points to it. Moving the
            // unique_ptr leaves the object at its address, so the pointer stays good as long as
            // the owning entry exists; the two lists must be cleared together.
            m_loadedPhotos.append(photo.get());
            m_photoRecords.push_back(std::move(photo));
        } else {
            auto album = std::make_unique<AbAlbumItem>();
            album->id = qint64(BackupXml::field(e, QStringLiteral("Id")).toULongLong());
            album->uuid = BackupXml::field(e, QStringLiteral("Uuid")).toLatin1();
            album->title = BackupXml::field(e, QStringLiteral("Title"));
            album->type = BackupXml::intField(e, QStringLiteral("Type"));
            // Photo ids are 64-bit, as written.
            if (const XmlDocument::Element *ids = e.child(QStringLiteral("Photos")))
                for (const XmlDocument::Element &id : ids->children)
                    album->photoIds << qint64(id.text.toULongLong());
            // The same split between owner and plain pointer as for the photos. An album without a
            // Photos element is kept with an empty id list.
            m_loadedAlbums.append(album.get());
            m_albumRecords.push_back(std::move(album));
        }
        m_callback->addProgress(step);
        return true;
    });
    Log("restore review", 1, "photo load finished");
}

// Registers both paths with m_data and adds one gallery entry for the photo.
void AndroidDataRestore::addPhotoItem(AbPhotoItem photo)
{
    m_data->addPhotos(photo.path);
    m_data->addPhotos(photo.thumbPath);
    PRFileItem *item = PRFileItem::createItem(0);
    // The entry shows just the last part of the path, so "Photo/Path/DCIM/a.jpg" appears as
    // "a.jpg".
    item->setValue(QFileInfo(photo.path).fileName(), 0);
    // The path is the link back to the record: restorePhotos finds the photo by filePath(), so it
    // must be the record's path unchanged.
    item->setFilePath(photo.path, false);
    item->setSize(qint64(photo.fileSize));
    item->detailInfoToUpdate().date = photo.modificationDate;
    item->detailInfoToUpdate().rotation = photo.orientation;
    item->setFlag(true, PRAbstractItem::FlagFromBackup);
    m_data->getGallery()->addItem(item);
}

// Goes through the chosen gallery entries, finds the record behind each by its path and hands it
// to restoreFile with the calls that fit its kind. A missing photo service or an empty folder key
// gives 0 with no file written; a missing media service affects documents alone.
qint64 AndroidDataRestore::restorePhotos(double step, bool previousComplete)
{
    UniDevice *device = currentDevice();
    AbPhotoService *service = device ? device->photoService() : nullptr;
    AbMediaService *media = device ? device->mediaService() : nullptr;
    if (!service)
        return 0;
    const QList<PRAbstractItem *> items = m_data->getGallery()->recoverList();
    if (!items.isEmpty()) {
        Log("photo restore", 1, "start photo restore, total size is %d", int(items.size()));
        emit sgStartResotre(DataType::Photos, false, previousComplete);
    }
    const QByteArray key = folderKey();
    if (key.isEmpty())
        return 0;
    // The albums handed to the phone, one per title and restore.
    QMap<QString, AbAlbumItem *> albumByTitle;
    // This vector owns the copies that albumByTitle points to. Growing it moves the unique_ptrs
    // and not the albums, so those pointers hold until the method returns.
    std::vector<std::unique_ptr<AbAlbumItem>> phoneAlbums;
    // The loaded records by path and the first album listing each photo.
    const QHash<QString, AbPhotoItem *> photoByPath = firstByPath(m_loadedPhotos);
    const QHash<QString, AbMediaTrack *> documentByPath = firstByPath(m_mediaTracksByType.value(10));
    QHash<qint64, AbAlbumItem *> albumOfPhoto;
    // value(id, a) returns the album already entered, if there is one, so inserting it again keeps
    // the first. If photo 7 is listed by "Trip" and then by "Best", it stays with "Trip".
    for (AbAlbumItem *a : qAsConst(m_loadedAlbums))
        for (qint64 id : qAsConst(a->photoIds))
            albumOfPhoto.insert(id, albumOfPhoto.value(id, a));
    // The run uses this callback to renew both services. The lambdas given to restoreFile capture
    // them by reference and therefore work with the renewed ones.
    FileRun run(step, "photo restore", key, [&] {
        service = serviceNow(service, &UniDevice::photoService);
        media = serviceNow(media, &UniDevice::mediaService);
    });
    for (PRAbstractItem *entry : items) {
        if (m_cancel.load() || run.full)
            break;
        // Gallery entries of another class have no file path to look up and are passed over.
        auto *item = dynamic_cast<PRFileItem *>(entry);
        if (!item)
            continue;
        const QString path = item->filePath();
        AbPhotoItem *record = photoByPath.value(path);
        // A document of a picture format shows among the pictures.
        AbMediaTrack *document = record ? nullptr : documentByPath.value(path);
        if (!record && !document)
            continue;
        if (m_paused.load() && !pauseFiles(run))
            break;
        const QString relative = document ? document->path : record->path;
        const qint64 size = document ? qint64(document->size) : qint64(record->fileSize);
        bool going = true;
        if (document) {
            // restoreFile gets three calls: one opens the target on the phone, one places the
            // received file, and one restores the file from the backup folder. Since media may be
            // null here, each checks it and reports failure with a null pointer or -1.
            going = restoreFile(
                run, relative, size,
                [&] { return media ? media->openRestoredTrack(*document, m_phoneFolder) : nullptr; },
                [&media](VirtualPhone::IncomingFile *file) { return media ? media->placeRestoredFile(file) : -1; },
                [&] {
                    // restoreTrack takes a pointer it may write through; the copy keeps the loaded
                    // record as it was read. The photo branch does the same.
                    AbMediaTrack copy = *document;
                    return media ? media->restoreTrack(&copy, m_phoneFolder, m_backupFolder, 10, key, -1) : -1;
                });
        } else {
            // The first album that lists the photo receives it; a photo no
            // album lists goes into the restore's folder itself.
            AbAlbumItem *album = albumOfPhoto.value(record->id);
            AbAlbumItem *phoneAlbum = nullptr;
            if (album) {
                // Albums are joined by title and not by id: if albums 3 and 8 are both called
                // "Trip", their photos go into the one created first. Creation waits for the first
                // photo that needs it, so an album with no chosen photo is not created.
                phoneAlbum = albumByTitle.value(album->title);
                if (!phoneAlbum) {
                    phoneAlbums.push_back(std::make_unique<AbAlbumItem>(*album));
                    phoneAlbum = phoneAlbums.back().get();
                    // Must come before restoreFile, whose calls pass this album on as the photo's
                    // destination.
                    service->createAlbum(phoneAlbum);
                    albumByTitle.insert(album->title, phoneAlbum);
                }
            }
            going = restoreFile(
                run, relative, size, [&] { return service->openRestoredPhoto(*record, phoneAlbum, m_phoneFolder); },
                [&service](VirtualPhone::IncomingFile *file) { return service->placeRestoredFile(file); },
                [&] {
                    AbPhotoItem copy = *record;
                    return service->restorePhoto(&copy, phoneAlbum, m_phoneFolder, m_backupFolder, key, -1);
                });
        }
        if (!going)
            break;
    }
    // Each way out of the loop, including cancel, a full phone and a failed pause, leads here, so
    // the run is always closed and its count returned.
    const qint64 written = endFiles(run);
    Log("photo restore", 1, "photo restore finished, total succeed is %d", int(written));
    return written;
}
