#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

class QDateTime;
class QImage;
class QImageReader;
class QLabel;
class QVariant;

// Small helpers of the common utilities.
class Utils
{
public:
    // Whether the volume that holds `path` (or its nearest existing parent
    // folder) has room for `size` more bytes.
    static bool isSpaceEnough(const QString &path, quint64 size);
    // Tests: every volume reports this many free bytes to isSpaceEnough
    // (negative: the real figure again).
    static void setFreeSpaceForTests(qint64 bytes);
    // "12.34 MB": the size in the largest unit that keeps it at or above 1.
    static QString size2string(qint64 bytes, char format = 'f', int precision = 2);
    // Whether `path` really lies inside `folder`: links in either are
    // resolved (the deepest existing part of `path` decides), so a link
    // that leads out of the folder is outside. InsideFolder checks many
    // paths against one folder.
    static bool isInsideFolder(const QString &folder, const QString &path);
    // Writes everything the file system that holds `folder` has in the page
    // cache to the disk (syncfs); false when the folder cannot be opened or
    // the file system reports a write error.
    static bool syncFileSystem(const QString &folder);
    // Writes `folder`'s own entries (names made or removed in it) to disk.
    static bool syncFolderEntries(const QString &folder);
    // Removes everything inside `folder`, keeping the folder itself; true
    // when it is empty afterwards.
    static bool clearDir(const QString &folder);
    // `name` as one safe file-name component: path separators, characters
    // Windows refuses (:*?"<>|) and control characters become "_", and a
    // name made only of dots becomes "_".
    static QString safeFileName(const QString &name);

    // `text` cut to at most `bytes` bytes of UTF-8, whole characters only
    // (a surrogate pair stays together).
    static QString leftUtf8Bytes(const QString &text, int bytes);

    // Free bytes of the volume holding `drive` (a folder, or a drive text
    // such as "C:\\"; its nearest existing folder counts); `ok` tells
    // whether they could be read.
    static quint64 freeDiskSize(const QString &drive, bool *ok = nullptr);
    // A date and time to the minute: "yyyy-MM-dd hh:mm" with the date,
    // "hh:mm" without; empty for an invalid value.
    static QString datetimeToMinute(const QDateTime &dateTime, bool withDate);
    // "yyyy-MM-dd hh:mm:ss", as QDateTime::toString with that format gives
    // it, built without parsing the format (lists of many messages);
    // empty for an invalid value.
    static QString datetimeToSecond(const QDateTime &dateTime);
    // The folder of the pictures the result views use (marks, icons).
    static QString getDataExportPictureDir();
    // The size to decode a picture at, given its full size (after the
    // orientation when that is applied); an invalid size decodes it whole.
    using DecodeSize = std::function<QSize(const QSize &full)>;
    // Loads a picture file into `image`, refusing files that are missing,
    // not pictures, or too large to decode safely (more than 20000 pixels
    // a side or 100 million pixels); `format` gets the format read
    // ("JPEG", "PNG", ...) and `error` the reason of a failure. With
    // `applyOrientation` false the EXIF orientation is left to the caller.
    static bool imageSafeLoad(QImage &image, const QString &path, QString *format = nullptr, QString *error = nullptr,
                              bool applyOrientation = true, const DecodeSize &decodeSize = DecodeSize());
    // The same for picture bytes already read (a phone's or a backup's).
    static bool imageSafeLoadData(QImage &image, const QByteArray &data, QString *format = nullptr,
                                  QString *error = nullptr, bool applyOrientation = true,
                                  const DecodeSize &decodeSize = DecodeSize());
    // Decodes a picture larger than `box` at the size that fits the box,
    // its sides in proportion; a smaller one whole.
    static DecodeSize fitWithin(const QSize &box);
    // The bytes' picture fitted into `box` (never enlarged), null when they
    // hold none that may be decoded.
    static QImage imageFittedData(const QByteArray &data, const QSize &box);
    // A strict order of sort values: invalid values first, numbers by
    // value, dates and times by time, texts by the locale, ignoring case.
    static bool itemValueLessThan(const QVariant &left, const QVariant &right);
    // The text with every unpaired UTF-16 surrogate replaced by U+FFFD, so
    // it can be shown and written as UTF-8.
    static QString normalizeStringForSurrogate(const QString &text);
    // Sets the label's text as plain text and, as its tool tip, the whole
    // text (escaped when it looks like markup); false for a null label.
    static bool setLabelText(QLabel *label, const QString &text);
    // A tool tip that shows `text` as it stands, markup included.
    static QString plainToolTip(const QString &text);
    // Whether no part of `folder` + `relative` below `folder` is a link
    // (`relative` is a clean "/a/b" form without ".."); parts that do not
    // exist end the walk. True means the path lies inside `folder` without
    // resolving anything; false means it has to be resolved.
    static bool noLinkBelow(const QByteArray &folder, const QByteArray &relative);
};

// A folder resolved on disk once, to tell of many paths whether they really
// lie inside it, as Utils::isInsideFolder does for one: a path below the
// folder (still the same folder) none of whose parts is a link is inside
// without resolving anything; any other path is resolved. setFolder
// resolves again only for another folder text.
class InsideFolder
{
public:
    InsideFolder() = default;
    explicit InsideFolder(const QString &folder) { setFolder(folder); }

    void setFolder(const QString &folder);
    const QString &folder() const { return m_folder; }
    bool contains(const QString &path) const;

private:
    bool plainlyContains(const QByteArray &path) const;

    QString m_folder;
    QString m_base; // canonical, empty when the folder does not exist
    bool m_resolved = false;
    // The folder's clean absolute path and, when it is a real folder (no
    // link), its identity: a path below it whose parts are no links lies
    // inside without resolving it.
    QByteArray m_plain;
    quint64 m_device = 0;
    quint64 m_inode = 0;
};
