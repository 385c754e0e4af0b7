/*
 * Works through a queue of picture tiles on its own thread and sends one result for each: a scaled
 * image or null, plus the completed details. addItem puts copies of a tile's data in under the
 * mutex, run takes them out through takeFront, and the slow decoding happens without the lock.
 * Backup pictures are deciphered in memory with a key made from folder and password, while other
 * files are read straight from their path. The setters take no lock, so they must be called before
 * start().
 */
#include "review/ThreadLoadThumbnail.h"
#include "review/ReviewImages.h"

#include "gendra/Utils.h"
#include "lumora/PhotoExif.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QMutexLocker>
#include <QRegExp>

ThreadLoadThumbnail::ThreadLoadThumbnail(QObject *parent, int generation)
    : QThread(parent)
    , m_generation(generation)
    , m_exif(new PhotoExif)
{
    qRegisterMetaType<PRFileItem::DetailInfo>();
}

ThreadLoadThumbnail::~ThreadLoadThumbnail()
{
    // The flag must be set before wait(), since run ends only once it sees it. A tile being loaded
    // is finished first, so this can block for the length of one load.
    m_stop = true;
    wait();
}

void ThreadLoadThumbnail::setThumbnailSize(int width, int height)
{
    m_width = width;
    m_height = height;
}

void ThreadLoadThumbnail::setPassword(const QString &password)
{
    m_password = password;
    m_backupSource = true;
    // The key depends on both password and folder, so either setter discards it and the two can be
    // called in any order.
    m_key.clear();
}

void ThreadLoadThumbnail::setBackupFolder(const QString &folder)
{
    m_folder = folder;
    m_key.clear();
}

const QByteArray &ThreadLoadThumbnail::folderKey()
{
    if (m_key.isEmpty())
        m_key = backupFolderKey(m_folder, m_password);
    return m_key;
}

void ThreadLoadThumbnail::addItem(const Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    // m_queued mirrors the items in m_queue, which spares a search through the list for
    // duplicates.
    if (!entry.item || m_queued.contains(entry.item))
        return;
    m_queued.insert(entry.item);
    // Last in, first out: tiles added as A, B, C are loaded as C, B, A.
    m_queue.prepend(entry);
}

int ThreadLoadThumbnail::queuedCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_queue.size();
}

bool ThreadLoadThumbnail::takeFront(Entry &entry)
{
    QMutexLocker lock(&m_mutex);
    if (m_queue.isEmpty())
        return false;
    entry = m_queue.takeFirst();
    // From here the same tile can be queued again, even while this copy is still being loaded.
    m_queued.remove(entry.item);
    return true;
}

void ThreadLoadThumbnail::run()
{
    while (!m_stop) {
        Entry entry;
        while (!m_stop && takeFront(entry)) {
            if (m_beforeLoad)
                m_beforeLoad(entry);
            loadThumbnail(entry);
        }
        if (m_stop)
            return;
        // addItem wakes nobody, so an idle worker looks again about every 10 ms.
        msleep(10);
    }
}

void ThreadLoadThumbnail::loadThumbnail(const Entry &entry)
{
    if (entry.fileType == PRFileItem::Folder) {
        emit signalUpdateThumbnail(entry.item, nullptr, m_generation, QVariant(), true);
        return;
    }
    PRFileItem::DetailInfo detail = entry.detail;
    QImage *image = nullptr;
    QString format;
    QString localPath = entry.filePath;
    bool exifRead = false;
    if (m_backupSource) {
        // Backup files are enciphered: the EXIF data is read from the
        // deciphered bytes, never from the stored path.
        localPath = backupRecordPath(m_folder, entry.filePath);
        const QByteArray bytes = readBackupPicture(localPath, folderKey());
        exifRead = !bytes.isEmpty() && m_exif->loadFromData(bytes);
        // A negative rotation means not yet known, and only then does the EXIF angle count. It has
        // to be settled before decoding, because the loader is given the rotation.
        if (detail.rotation < 0 && exifRead)
            detail.rotation = m_exif->getRotateAngle();
        if (!bytes.isEmpty())
            image = loadScaledImageData(bytes, m_width, m_height, detail.rotation, &format);
    } else {
        exifRead = m_exif->loadFromFile(localPath);
        if (detail.rotation < 0 && exifRead)
            detail.rotation = m_exif->getRotateAngle();
        image = loadScaledImage(localPath, m_width, m_height, detail.rotation, &format);
    }
    // Must follow the EXIF read above, as it queries what m_exif holds for this tile.
    completeDetail(detail, exifRead, localPath);
    if (format.isEmpty()) {
        // Fallback from the name: "a.b.jpg" gives "jpg", and a name without a dot leaves the
        // format empty.
        const int dot = entry.name.lastIndexOf(QLatin1Char('.'));
        if (dot >= 0)
            format = entry.name.mid(dot + 1);
    }
    detail.format = format;
    // Only a Photo without an image counts as not loaded; other types may arrive with a null image
    // and still count.
    const bool loaded = !(entry.fileType == PRFileItem::Photo && !image);
    emit signalUpdateThumbnail(entry.item, image, m_generation, QVariant::fromValue(detail), loaded);
}

void ThreadLoadThumbnail::completeDetail(PRFileItem::DetailInfo &detail, bool exifRead, const QString &localPath)
{
    if (exifRead) {
        QString text = m_exif->getDateTime();
        static const QRegExp pattern(QStringLiteral("[0-9]{4}:[0-9]{2}:[0-9]{2} [0-9]{2}:[0-9]{2}:[0-9]{2}"));
        // indexIn stores its match in the object, so each call works on a copy of the shared
        // static pattern.
        QRegExp matcher = pattern;
        if (matcher.indexIn(text) >= 0) {
            // The pattern may match anywhere, but fromString needs the whole text to fit.
            // "2021:03:04 05:06:07" is parsed and reformatted; with a trailing "Z" it fails, and
            // the raw text becomes the date text.
            const QDateTime taken = QDateTime::fromString(text, QStringLiteral("yyyy:MM:dd hh:mm:ss"));
            if (taken.isValid()) {
                text = Utils::datetimeToMinute(taken, true);
                detail.date = taken;
            }
        }
        if (!text.isEmpty())
            detail.dateText = text;
        detail.camera = m_exif->getDeviceInfo();
    }
    if (detail.dateText.isEmpty()) {
        // Without any date text the record's own date is used, then the file's modification time.
        const QDateTime when = detail.date.isValid() ? detail.date : QFileInfo(localPath).lastModified();
        if (when.isValid())
            detail.dateText = Utils::datetimeToMinute(when, true);
    }
    if (detail.place.isEmpty() && exifRead)
        detail.place = m_exif->getGPSInfo();
}

QImage *ThreadLoadThumbnail::loadEncryptedScaled(const QString &path, int width, int height, int rotation)
{
    const QByteArray bytes = readBackupPicture(path, folderKey());
    if (bytes.isEmpty())
        return nullptr;
    return loadScaledImageData(bytes, width, height, rotation);
}

bool ThreadLoadThumbnail::readEncryptedImage(const QString &path, QImage &image)
{
    const QByteArray bytes = readBackupPicture(path, folderKey());
    // With no bytes the decoder is not called and `image` stays as it was.
    return !bytes.isEmpty() && Utils::imageSafeLoadData(image, bytes, nullptr, nullptr, false);
}
