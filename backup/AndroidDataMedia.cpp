// Videos, audio files and documents in backups: "video.info", "audio.info"
// and "document.info", the files below "<Type>/Path" and "<Type>/Thumb",
// their review items and the restore through the phone's media service.
#include "backup/AndroidDataBackup.h"
#include "backup/AndroidDataRestore.h"

#include "backup/BackupFolder.h"
#include "backup/BackupProgressWeights.h"
#include "backup/BackupXml.h"
#include "gendra/CProgressCallback.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "morvit/PRDocumentItem.h"
#include "morvit/PRFileItem.h"
#include "pellith/Log.h"
#include "vantor/AbFileService.h"
#include "vantor/AbMediaService.h"
#include "vantor/UniDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QXmlStreamWriter>

namespace {
// The file and thumbnail sub-folders of a media type; empty for others.
QString filesFolder(int type)
{
    // The leading slash lets backupMedia append the result straight to the backup folder. An empty
    // result is also the test by which backupMedia, loadMedia and restoreMedia turn away a type
    // they do not handle, so a new type has to be named here before any of them will touch it.
    switch (type) {
    case DataType::Videos: return QStringLiteral("/Video/Path");
    case DataType::Audio: return QStringLiteral("/Audio/Path");
    case DataType::Documents: return QStringLiteral("/Document/Path");
    default: return QString();
    }
}

QString thumbsFolder(int type)
{
    // Has to know the same types as filesFolder: backupMedia tests the files folder alone, and for
    // a type missing here it would go on with an empty thumbnail folder.
    switch (type) {
    case DataType::Videos: return QStringLiteral("/Video/Thumb");
    case DataType::Audio: return QStringLiteral("/Audio/Thumb");
    case DataType::Documents: return QStringLiteral("/Document/Thumb");
    default: return QString();
    }
}

// Six significant digits, not six decimals: 48.137154 becomes "48.1372" and 121.473701 becomes
// "121.474", so a coordinate read back by readTrack is the rounded one.
QString number(double value) { return QString::number(value, 'g', 6); }

// The 49 fields of a record, in the order of the data file.
QList<QPair<QString, QString>> trackFields(const AbMediaTrack &t, const QString &path, const QString &thumb)
{
    // The names are the file format, odd spellings such as "DateModeified" and "CovrPath"
    // included. readTrack looks each one up by the same text, so a name changed on one side alone
    // would no longer bring its value back. Path and ThumbPath come from the caller, because the
    // record has to point at the copies in the backup and not at the places on the phone.
    return {
        {QStringLiteral("Type"), QString::number(t.kind)},
        {QStringLiteral("Path"), path},
        {QStringLiteral("Title"), t.title},
        {QStringLiteral("Size"), QString::number(t.size)},
        {QStringLiteral("Duration"), QString::number(t.duration)},
        {QStringLiteral("Width"), QString::number(t.width)},
        {QStringLiteral("Height"), QString::number(t.height)},
        {QStringLiteral("DateCreated"), t.dateCreated},
        {QStringLiteral("DateModeified"), t.dateModified},
        {QStringLiteral("Resolution"), t.resolution},
        {QStringLiteral("Album"), t.album},
        {QStringLiteral("Artist"), t.artist},
        {QStringLiteral("Composer"), t.composer},
        {QStringLiteral("Track"), QString::number(t.trackNumber)},
        {QStringLiteral("Year"), QString::number(t.year)},
        {QStringLiteral("Description"), t.description},
        {QStringLiteral("Tags"), t.tags},
        {QStringLiteral("Latitude"), number(t.latitude)},
        {QStringLiteral("Longitude"), number(t.longitude)},
        {QStringLiteral("Mime"), t.mimeType},
        {QStringLiteral("ThumbPath"), thumb},
        {QStringLiteral("CovrHash"), t.coverHash},
        {QStringLiteral("CovrPath"), t.coverPath},
        {QStringLiteral("Protected"), t.isProtected ? QStringLiteral("true") : QStringLiteral("false")},
        {QStringLiteral("Kind"), t.kindName},
        {QStringLiteral("PackHash"), t.packHash},
        {QStringLiteral("FormatV"), t.formatCode},
        {QStringLiteral("Stars"), QString::number(t.stars)},
        {QStringLiteral("Playcnt"), QString::number(t.playCount)},
        {QStringLiteral("Bitrate"), QString::number(t.bitrate)},
        {QStringLiteral("Season"), QString::number(t.season)},
        {QStringLiteral("Pregap"), QString::number(t.pregap)},
        {QStringLiteral("Postgap"), QString::number(t.postgap)},
        {QStringLiteral("GaplessTrkFlag"), QString::number(t.gaplessTrackFlag)},
        {QStringLiteral("GaplessData"), QString::number(t.gaplessData)},
        {QStringLiteral("SampleRate"), QString::number(t.sampleRate)},
        {QStringLiteral("TotalTrks"), QString::number(t.totalTracks)},
        {QStringLiteral("DiscNum"), QString::number(t.discNumber)},
        {QStringLiteral("TotalDiscs"), QString::number(t.totalDiscs)},
        {QStringLiteral("HasArtwork"), QString::number(t.hasArtwork)},
        {QStringLiteral("ArtworkId"), QString::number(t.artworkId)},
        {QStringLiteral("AlbumId"), QString::number(t.albumId)},
        {QStringLiteral("ArtistId"), QString::number(t.artistId)},
        {QStringLiteral("AlbumDbId"), QString::number(t.albumDbId)},
        {QStringLiteral("ArtistDbId"), QString::number(t.artistDbId)},
        {QStringLiteral("ReleaseDate"), QString::number(t.releaseDate)},
        {QStringLiteral("RecordingTime"), QString::number(t.recordingTime)},
        {QStringLiteral("SyncId"), QString::number(t.syncId)},
        {QStringLiteral("DbId"), QString::number(t.dbId)},
    };
}

// Turns a record written from trackFields back into a track, looking fields up by name, so their
// order in the file does not matter. Nothing here reports an error: Qt's conversions give 0 for
// text that is not a number, so a "Year" of "abc" is read as 0 and the rest of the record is still
// used.
void readTrack(const XmlDocument::Element &e, AbMediaTrack &t)
{
    auto text = [&e](const char *name) { return BackupXml::field(e, QLatin1String(name)); };
    auto int32 = [&](const char *name) { return text(name).toInt(); };
    auto uint64 = [&](const char *name) { return text(name).toULongLong(); };
    t.kind = int32("Type");
    t.path = text("Path");
    t.title = text("Title");
    t.size = uint64("Size");
    t.duration = uint64("Duration");
    t.width = uint64("Width");
    t.height = uint64("Height");
    t.dateCreated = text("DateCreated");
    t.dateModified = text("DateModeified");
    t.resolution = text("Resolution");
    t.album = text("Album");
    t.artist = text("Artist");
    t.composer = text("Composer");
    t.trackNumber = int32("Track");
    t.year = int32("Year");
    t.description = text("Description");
    t.tags = text("Tags");
    t.latitude = text("Latitude").toDouble();
    t.longitude = text("Longitude").toDouble();
    t.mimeType = text("Mime");
    t.thumbPath = text("ThumbPath");
    t.coverHash = text("CovrHash");
    t.coverPath = text("CovrPath");
    t.isProtected = text("Protected") == QLatin1String("true");
    t.kindName = text("Kind");
    t.packHash = text("PackHash");
    t.formatCode = text("FormatV");
    t.stars = int32("Stars");
    t.playCount = int32("Playcnt");
    t.bitrate = int32("Bitrate");
    t.season = int32("Season");
    t.pregap = int32("Pregap");
    t.postgap = int32("Postgap");
    t.gaplessTrackFlag = int32("GaplessTrkFlag");
    t.gaplessData = int32("GaplessData");
    t.sampleRate = int32("SampleRate");
    t.totalTracks = int32("TotalTrks");
    t.discNumber = int32("DiscNum");
    t.totalDiscs = int32("TotalDiscs");
    t.hasArtwork = int32("HasArtwork");
    t.artworkId = int32("ArtworkId");
    t.albumId = int32("AlbumId");
    t.artistId = int32("ArtistId");
    t.albumDbId = uint64("AlbumDbId");
    t.artistDbId = uint64("ArtistDbId");
    t.releaseDate = text("ReleaseDate").toUInt();
    t.recordingTime = text("RecordingTime").toUInt();
    t.syncId = text("SyncId").toLongLong();
    t.dbId = text("DbId").toLongLong();
}

} // namespace

// The extension picks the one type a file may belong to and the media kind has to agree, so a
// track is accepted for at most one of the three types. A file with a video extension whose kind
// is not that of a video is taken for none of them, not even as a document. Empty files and
// pictures are refused whatever the type, and documents are what remains after the extension
// tests.
bool AndroidDataBackup::isBackedUpAs(const AbMediaTrack &t, int type)
{
    if (t.size == 0)
        return false;
    if (PRFileItem::isAudioExt(t.path))
        return type == DataType::Audio && isMediaKindOfType(t.kind, DataType::Audio);
    if (PRFileItem::isVideoExt(t.path))
        return type == DataType::Videos && isMediaKindOfType(t.kind, DataType::Videos);
    if (PRFileItem::isImageExt(t.path))
        return false;
    return type == DataType::Documents && isMediaKindOfType(t.kind, DataType::Documents);
}

// Works in two passes: the phone's ids are first narrowed down to the tracks of this type, then
// walkIntoDataFile goes over those with the three lambdas below. The first pass is needed because
// the share of progress per record depends on how many are kept.
qint64 AndroidDataBackup::backupMedia(int type)
{
    if (m_cancel.load()) {
        clearOnCancel();
        return 0;
    }
    Log("media backup", 1, "start media backup, current type is %d", type);
    const QString files = filesFolder(type);
    const QString thumbs = thumbsFolder(type);
    if (files.isEmpty())
        return 0;
    QDir().mkpath(m_backupFolder + files);
    QDir().mkpath(m_backupFolder + thumbs);
    UniDevice *device = currentDevice();
    AbMediaService *media = device ? device->mediaService() : nullptr;
    if (!media)
        return 0;
    const QString root = device->deviceProperty(10);
    AbFileService *fileService = device->fileService();
    const QList<qint64> ids = media->getTrackIds();
    // 20 % of the weight for listing, 60 % over the records, 20 % for the
    // data file: the type moves by exactly its weight.
    const double w = m_weights.value(type);
    const double listStep = recordShare(0.2 * w, ids.size());
    QList<AbMediaTrack> kept;
    AbMediaTrack track;
    for (qint64 id : ids) {
        if (!checkFolderAndCancel())
            return 0;
        // getTrackInfo answers 0 on success. A track that cannot be read is left out like one of
        // another type, and its listing step is still added so that the progress does not fall
        // behind. The one track object is refilled on each turn, which is why kept takes a copy.
        if (media->getTrackInfo(id, track) == 0 && isBackedUpAs(track, type))
            kept << track;
        m_callback->addProgress(listStep);
    }
    const int n = kept.size();
    const double recordStep = recordShare(0.6 * w, n);

    // These four carry one record from fetch to write, so write relies on fetch having run for the
    // same record just before and ignores its index. The pointer leads into kept, which must not
    // be changed from here on, as that could move the tracks.
    const AbMediaTrack *t = nullptr;
    QString path, thumb;
    RecordFiles pulled;
    // The record's file and thumbnail pulled for the backup.
    const auto fetch = [&](int i) {
        t = &kept.at(i);
        path = BackupFolder::phoneFileInBackup(files, t->path, root);
        thumb = BackupFolder::phoneFileInBackup(thumbs, t->thumbPath, root);
        pulled = pullRecordFiles(fileService, t->path, path, qint64(t->size), t->thumbPath, thumb);
        return Record::Fetched;
    };
    // The phone may have gone and come back: this record again.
    const auto again = [&] {
        // fetch holds fileService by reference, so putting in the service of the device now
        // present is enough for the next try to use it.
        if (UniDevice *now = currentDevice())
            fileService = now->fileService();
        return true;
    };
    // A record whose file could not be stored counts, without a record;
    // the others go into the data file once their files are stored.
    const auto write = [&](QXmlStreamWriter &xml, int) {
        // The record is written inside the callback because only there is it known which files
        // were stored. It captures t, path and thumb by value, so it keeps this record's values
        // whatever fetch assigns later, while xml is held by reference and has to outlive it.
        // pulled is moved out here and filled again by the next fetch.
        storeRecordFiles(std::move(pulled), [this, &xml, type, t, path, thumb](bool stored, bool thumbStored) {
            if (!stored) {
                noteFailedRecord(type, t->path);
                return;
            }
            xml.writeStartElement(QStringLiteral("Dict"));
            // Without a stored thumbnail ThumbPath stays empty, and addMediaItem then shows a
            // video without trying to load a picture.
            for (const auto &field : trackFields(*t, path, thumbStored ? thumb : QString()))
                BackupXml::writeField(xml, field.first, field.second);
            xml.writeEndElement();
        });
    };
    if (!walkIntoDataFile(type, QStringLiteral("Photo"), n, recordStep, 0.2 * w, fetch, again, write))
        return 0;
    Log("media backup", 1, "media backup finished, total size is %d", n);
    return n;
}

// Goes through the data file twice: checkDataFile counts the elements by name, then readDataFile
// hands them over one at a time. The count has to come first since each record moves the progress
// by w / n; with a weight of 12 and 48 records that is 0.25. With no records the whole weight is
// added at once.
void AndroidDataRestore::loadMedia(int type)
{
    Log("restore review", 1, "start media load");
    const QString name = BackupProgressWeights::dataFileName(type);
    if (filesFolder(type).isEmpty())
        return;
    QHash<QString, int> counts;
    if (!checkDataFile(type, QStringLiteral("Photo"), &counts))
        return;
    const int n = counts.value(QStringLiteral("Dict"));
    const double w = m_weights.value(type);
    if (n == 0)
        m_callback->addProgress(w);
    QList<AbMediaTrack *> list;
    readDataFile(type, QStringLiteral("Photo"), [&](const XmlDocument::Element &e) {
        if (e.name != QLatin1String("Dict"))
            return true;
        if (m_cancel.load() || (m_paused.load() && !waitWhilePaused()))
            return false;
        auto track = std::make_unique<AbMediaTrack>();
        readTrack(e, *track);
        // Paths that would leave the backup folder are dropped.
        track->path = checkedRelativePath(track->path);
        track->thumbPath = checkedRelativePath(track->thumbPath);
        addMediaItem(*track, type);
        // m_trackRecords owns the tracks, while this list and m_mediaTracksByType hold plain
        // pointers to them. The pointer is taken before the move, which empties the unique_ptr but
        // leaves the track at its address, so restoreMedia can use it for as long as
        // m_trackRecords keeps the track.
        list << track.get();
        m_trackRecords.push_back(std::move(track));
        m_callback->addProgress(w / n);
        return true;
    });
    m_mediaTracksByType.insert(type, list);
    Log("restore review", 1, "media load finished");
}

void AndroidDataRestore::addMediaItem(AbMediaTrack track, int type)
{
    const QString fileName = QFileInfo(track.path).fileName();
    PRFileItem *item = nullptr;
    PRData *data = nullptr;
    if (type == DataType::Videos) {
        item = PRFileItem::createItem(1);
        data = m_data->getVideos();
        const QString thumb = track.thumbPath.isEmpty() ? QString() : resolvedInBackup(track.thumbPath);
        QImage image;
        // Bytes that are no picture make loadFromData fail, and the item simply stays without a
        // thumbnail. The image is copied to the heap because the local one ends with this block.
        if (!thumb.isEmpty() && image.loadFromData(readEncryptedFile(thumb))) {
            item->setThumbnail(new QImage(image));
            item->setThumbnailLoaded(true);
        }
    } else if (type == DataType::Audio) {
        item = PRFileItem::createItem(2);
        data = m_data->getAudio();
    } else if (type == DataType::Documents) {
        const int kind = classifyFileKind(track.formatCode);
        if (kind == 0) {
            // A document of a picture format is shown among the pictures,
            // when its file is in the backup.
            const QString file = resolvedInBackup(track.path);
            if (file.isEmpty() || !QFileInfo(file).isFile())
                return;
            item = PRFileItem::createItem(0);
            data = m_data->getGallery();
            item->detailInfoToUpdate().date = QDateTime::fromSecsSinceEpoch(qint64(track.dateModified.toULongLong()));
        } else {
            // A document of a format the table does not name is named by the
            // extension of its file.
            item = PRDocumentItem::createItem();
            data = m_data->getDocuments();
            item->setValue(fileName, 0);
            item->setValue(Utils::size2string(qint64(track.size), 'f', 2), 1);
            // Sorting goes by the plain byte count, because as text "10" would come before "9".
            item->setSortValue(QVariant::fromValue<quint64>(track.size), 1);
            item->setValue(kind == 6 ? documentFormatName(track.formatCode) : QFileInfo(fileName).suffix().toUpper(),
                           2);
        }
    }
    if (!item || !data)
        return;
    item->setValue(fileName, 0);
    item->setFlag(true, PRAbstractItem::FlagFromBackup);
    // The path is the link back to the record: restoreMedia looks the track up by the item's
    // filePath, so it has to be exactly the checked path that loadMedia left in the record.
    item->setFilePath(track.path, false);
    item->setSize(qint64(track.size));
    data->addItem(item);
}

qint64 AndroidDataRestore::restoreMedia(int type, double step, bool previousComplete)
{
    PRData *data = filesFolder(type).isEmpty() ? nullptr : m_data->getPRData(type);
    if (!data)
        return 0;
    UniDevice *device = currentDevice();
    AbMediaService *media = device ? device->mediaService() : nullptr;
    if (!media)
        return 0;
    const QByteArray key = folderKey();
    if (key.isEmpty())
        return 0;
    const QList<PRAbstractItem *> items = data->recoverList();
    if (!items.isEmpty()) {
        Log("media restore", 1, "start media restore, current type is %d, total size is %d", type, int(items.size()));
        emit sgStartResotre(type, false, previousComplete);
    }
    const QHash<QString, AbMediaTrack *> trackByPath = firstByPath(m_mediaTracksByType.value(type));
    // The last argument lets the run renew media after the phone came back. The lambdas given to
    // restoreFile hold media by reference, so they use the renewed service without being rebuilt.
    FileRun run(step, "media restore", key, [&] { media = serviceNow(media, &UniDevice::mediaService); });
    for (PRAbstractItem *entry : items) {
        if (m_cancel.load() || run.full)
            break;
        if (m_paused.load() && !pauseFiles(run))
            break;
        auto *item = dynamic_cast<PRFileItem *>(entry);
        AbMediaTrack *record = item ? trackByPath.value(item->filePath()) : nullptr;
        if (!record)
            continue;
        const bool going = restoreFile(
            run, record->path, qint64(record->size), [&] { return media->openRestoredTrack(*record, m_phoneFolder); },
            [&media](VirtualPhone::IncomingFile *file) { return media->placeRestoredFile(file); },
            [&] {
                // restoreTrack takes a pointer it may write through, so it gets a copy and the
                // record in m_trackRecords stays as it was read.
                AbMediaTrack copy = *record;
                return media->restoreTrack(&copy, m_phoneFolder, m_backupFolder, type, key, -1);
            });
        if (!going)
            break;
    }
    // Reached after each break of the loop too, so what was written before a cancel or a full
    // phone still counts.
    const qint64 written = endFiles(run);
    Log("media restore", 1, "media restore finished, total succeed is %d", int(written));
    return written;
}
