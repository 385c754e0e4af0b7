/*
 * Keeps a file record's path and pictures, and tells image, video and audio paths apart by suffix
 * alone, without opening the file. A loaded thumbnail belongs to the record; the default one does
 * not.
 */
#include "morvit/PRFileItem.h"

#include <QFileInfo>
#include <QSet>

namespace {

bool hasSuffix(const QString &path, const QSet<QString> &suffixes)
{
    // suffix() gives only the part after the last dot, so "a.tar.gz" is looked up as "gz"; lower
    // case lets "IMG.JPG" match.
    return suffixes.contains(QFileInfo(path).suffix().toLower());
}

} // namespace

PRFileItem::PRFileItem(int fileType)
    : m_fileType(fileType)
{
}

PRFileItem::~PRFileItem() { delete m_thumbnail; }

PRFileItem *PRFileItem::createItem(int kind)
{
    switch (kind) {
    case 0: return new PRFileItem(Photo);
    case 1: return new PRFileItem(Video);
    case 2: return new PRFileItem(Audio);
    default: return new PRFileItem(Document);
    }
}

void PRFileItem::setFilePath(const QString &path, bool onDevice)
{
    m_filePath = path;
    m_onDevice = onDevice;
}

QImage *PRFileItem::thumbnail() const { return m_thumbnail ? m_thumbnail : m_defaultThumbnail; }

void PRFileItem::setThumbnail(QImage *image)
{
    // Setting the picture already held must not delete it, or the record would keep a dangling
    // pointer.
    if (image == m_thumbnail)
        return;
    delete m_thumbnail;
    m_thumbnail = image;
}

bool PRFileItem::isImageExt(const QString &path)
{
    static const QSet<QString> s{"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic", "heif", "tif", "tiff", "dng"};
    return hasSuffix(path, s);
}

bool PRFileItem::isVideoExt(const QString &path)
{
    static const QSet<QString> s{"mp4", "3gp",  "3g2", "mkv", "avi",  "mov", "wmv",
                                 "flv", "webm", "m4v", "mpg", "mpeg", "ts"};
    return hasSuffix(path, s);
}

bool PRFileItem::isAudioExt(const QString &path)
{
    static const QSet<QString> s{"mp3",  "m4a", "aac", "wav", "ogg",  "oga", "opus",
                                 "flac", "amr", "wma", "mid", "midi", "3ga"};
    return hasSuffix(path, s);
}
