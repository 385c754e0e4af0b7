/*
 * Helpers for paths, disk space, texts, pictures and sort values. Containment checks go through
 * InsideFolder, which first walks the path with lstat() and resolves links only when that walk
 * cannot prove the path inside. Both space queries climb to an existing folder before they ask for
 * its volume. The two picture loaders differ only in their source and meet in safeRead(), which
 * judges the size before any pixel is decoded.
 */
#include "gendra/Utils.h"

#include "tessaron/YvResourceMgr.h"

#include <QBuffer>
#include <QCollator>
#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QStorageInfo>
#include <QTextDocument>
#include <QVariant>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The folder that holds `path`, or its nearest existing parent.
QString existingFolderOf(const QString &path)
{
    QFileInfo fi(path);
    QString dir = fi.isDir() ? fi.absoluteFilePath() : fi.absolutePath();
    // For "/data/a/b" with only "/data" present this climbs twice and gives "/data". The root is
    // its own parent, which ends the loop.
    while (!dir.isEmpty() && !QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).absolutePath();
        if (parent == dir)
            break;
        dir = parent;
    }
    return dir;
}

bool isNumber(const QVariant &v)
{
    switch (v.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool: return true;
    default: return false;
    }
}
} // namespace

bool Utils::isInsideFolder(const QString &folder, const QString &path) { return InsideFolder(folder).contains(path); }

namespace {

bool syncFolderFd(const QString &folder, int (*sync)(int))
{
    // A read-only descriptor is enough for both sync calls, and O_DIRECTORY makes the open fail
    // for anything but a folder.
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = sync(fd) == 0;
    ::close(fd);
    return ok;
}

} // namespace

bool Utils::syncFileSystem(const QString &folder) { return syncFolderFd(folder, ::syncfs); }

bool Utils::syncFolderEntries(const QString &folder) { return syncFolderFd(folder, ::fsync); }

void InsideFolder::setFolder(const QString &folder)
{
    // The same text is not resolved again even when the disk changed since; plainlyContains()
    // therefore checks the folder's identity on each call.
    if (m_resolved && folder == m_folder)
        return;
    m_folder = folder;
    m_base = QFileInfo(folder).canonicalFilePath();
    m_resolved = true;
    m_plain.clear();
    struct stat st;
    const QByteArray plain = QFile::encodeName(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    // lstat() does not follow a link, so a folder that is itself a link leaves m_plain empty and
    // contains() resolves every path for it.
    if (!m_base.isEmpty() && ::lstat(plain.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
        m_plain = plain;
        m_device = quint64(st.st_dev);
        m_inode = quint64(st.st_ino);
    }
}

bool InsideFolder::plainlyContains(const QByteArray &path) const
{
    // The character after the prefix has to be a slash: with "/a/b" as the folder, "/a/bc" is
    // refused here and "/a/b/c" goes on. The folder itself is not inside itself.
    if (m_plain.isEmpty() || path.size() <= m_plain.size() + 1 || !path.startsWith(m_plain)
        || path.at(m_plain.size()) != '/')
        return false;
    struct stat st;
    // Another folder or a link may stand at this path since setFolder(); then the quick answer is
    // not given and the path is resolved.
    if (::lstat(m_plain.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || quint64(st.st_dev) != m_device
        || quint64(st.st_ino) != m_inode)
        return false;
    return Utils::noLinkBelow(m_plain, path.mid(m_plain.size()));
}

bool Utils::noLinkBelow(const QByteArray &folder, const QByteArray &relative)
{
    // Every part below the folder, one by one; a part that does not exist
    // ends the walk (nothing below it can lead anywhere).
    QByteArray path = folder;
    path.reserve(folder.size() + relative.size());
    struct stat st;
    int from = 0;
    // Each round adds one part with its leading slash: "/a/b" is checked as folder + "/a", then
    // folder + "/a/b".
    while (from < relative.size()) {
        int next = relative.indexOf('/', from + 1);
        if (next < 0)
            next = relative.size();
        path.append(relative.constData() + from, next - from);
        from = next;
        // Only a missing part proves that nothing leads away. Other errors, such as a denied
        // search, prove nothing, so the answer is false and contains() resolves the path.
        if (::lstat(path.constData(), &st) != 0)
            return errno == ENOENT || errno == ENOTDIR;
        if (S_ISLNK(st.st_mode))
            return false;
    }
    return true;
}

bool InsideFolder::contains(const QString &path) const
{
    if (m_base.isEmpty())
        return false;
    if (plainlyContains(QFile::encodeName(QDir::cleanPath(QFileInfo(path).absoluteFilePath()))))
        return true;
    // The deepest existing part of the path decides where it really lies.
    QFileInfo info(QDir::cleanPath(path));
    QString tail;
    // Missing parts move into `tail`: for "/base/new/x.txt" with only "/base" present it becomes
    // "x.txt", then "new/x.txt". A dangling link does not count as existing, so isSymLink() stops
    // the climb there instead of treating it as a plain missing name.
    while (!info.exists() && !info.isSymLink()) {
        const QString parent = info.absolutePath();
        if (parent == info.absoluteFilePath())
            return false;
        tail = info.fileName() + (tail.isEmpty() ? QString() : QLatin1Char('/') + tail);
        info = QFileInfo(parent);
    }
    // A dangling link resolves to nothing: it leads nowhere inside.
    const QString real = info.canonicalFilePath();
    if (real.isEmpty())
        return false;
    const QString full = QDir::cleanPath(real + (tail.isEmpty() ? QString() : QLatin1Char('/') + tail));
    // The added slash keeps "/base2/x" from passing as inside "/base".
    return full.startsWith(m_base + QLatin1Char('/'));
}

QString Utils::leftUtf8Bytes(const QString &text, int bytes)
{
    int used = 0;
    int end = 0;
    // Each character is measured in UTF-8 before it is accepted. "aé€" takes 1, 2 and 3 bytes, so
    // a limit of 5 stops at 3 used bytes and gives "aé"; the euro sign would make 6.
    while (end < text.size()) {
        const int width = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int size = text.mid(end, width).toUtf8().size();
        if (used + size > bytes)
            break;
        used += size;
        end += width;
    }
    return text.left(end);
}

namespace {
std::atomic<qint64> s_testFreeSpace{-1};
}

void Utils::setFreeSpaceForTests(qint64 bytes) { s_testFreeSpace.store(bytes); }

bool Utils::isSpaceEnough(const QString &path, quint64 size)
{
    const qint64 fixed = s_testFreeSpace.load();
    // Zero counts as a fixed figure too and stands for a full volume; only negative values lead to
    // the real one.
    if (fixed >= 0)
        return quint64(fixed) >= size;
    const QStorageInfo storage(existingFolderOf(path));
    if (!storage.isValid())
        return false;
    const qint64 free = storage.bytesAvailable();
    // A negative figure has to be refused before the cast, which would turn it into a huge amount
    // of room.
    return free >= 0 && quint64(free) >= size;
}

QString Utils::size2string(qint64 bytes, char format, int precision)
{
    static const char *const units[] = {"B", "KB", "MB", "GB", "TB"};
    double value = double(bytes);
    int unit = 0;
    // 1536 is divided once and gives "1.50 KB" with the defaults. The bound on `unit` keeps the
    // index within the table, so sizes beyond 1024 TB stay in TB.
    while (value >= 1024.0 && unit < 4) {
        value /= 1024.0;
        ++unit;
    }
    // In the figures of the chosen language ("82,97 KB" in German).
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, format, precision) + QLatin1Char(' ') + QLatin1String(units[unit]);
}

bool Utils::clearDir(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        return false;
    bool ok = true;
    const QFileInfoList entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        // A link to a folder is removed as a link, so the contents of its target stay. The removal
        // stands before `&& ok`, so one failure is remembered without skipping the entries after
        // it.
        if (entry.isDir() && !entry.isSymLink())
            ok = QDir(entry.absoluteFilePath()).removeRecursively() && ok;
        else
            ok = QFile::remove(entry.absoluteFilePath()) && ok;
    }
    return ok;
}

QString Utils::safeFileName(const QString &name)
{
    QString safe = name;
    for (QChar &c : safe) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    // An empty name passes this test as well, so "", "." and ".." all become "_".
    bool onlyDots = true;
    for (const QChar c : qAsConst(safe))
        onlyDots = onlyDots && c == QLatin1Char('.');
    if (onlyDots)
        safe = QStringLiteral("_");
    return safe;
}

quint64 Utils::freeDiskSize(const QString &drive, bool *ok)
{
    QString path = QDir::fromNativeSeparators(drive);
    // A Windows drive text made from a folder's first character ("/:/").
    if (path.size() == 3 && path.endsWith(QLatin1String(":/")) && !QFileInfo::exists(path))
        path = path.left(1) == QLatin1String("/") ? QStringLiteral("/") : QString();
    // A drive text such as "C:/" that names nothing here has left `path` empty, which ends as 0
    // with `ok` false. Only `ok` tells that apart from a full volume.
    const QStorageInfo storage(path.isEmpty() ? QString() : existingFolderOf(path));
    const bool valid = !path.isEmpty() && storage.isValid() && storage.isReady() && storage.bytesAvailable() >= 0;
    if (ok)
        *ok = valid;
    return valid ? quint64(storage.bytesAvailable()) : 0;
}

QString Utils::datetimeToMinute(const QDateTime &dateTime, bool withDate)
{
    if (!dateTime.isValid())
        return QString();
    return dateTime.toString(withDate ? QStringLiteral("yyyy-MM-dd hh:mm") : QStringLiteral("hh:mm"));
}

QString Utils::datetimeToSecond(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return QString();
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    const int year = date.year();
    // The buffer has exactly four places for the year, so other years go through the general
    // formatter.
    if (year < 1000 || year > 9999)
        return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QChar text[19];
    // Digits are filled from the right and padded with zeros: put(5, 7, 2) writes "7" at index 6
    // and "0" at index 5.
    auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = QChar(ushort('0' + value % 10));
    };
    put(0, year, 4);
    text[4] = QLatin1Char('-');
    put(5, date.month(), 2);
    text[7] = QLatin1Char('-');
    put(8, date.day(), 2);
    text[10] = QLatin1Char(' ');
    put(11, time.hour(), 2);
    text[13] = QLatin1Char(':');
    put(14, time.minute(), 2);
    text[16] = QLatin1Char(':');
    put(17, time.second(), 2);
    return QString(text, 19);
}

QString Utils::getDataExportPictureDir() { return YvResourceMgr::resourcesPath() + QStringLiteral("/images/export"); }

namespace {

// `image` and `format` are assigned only after a successful read, so a failure leaves the caller's
// values as they were.
bool safeRead(QImage &image, QImageReader &reader, QString *format, QString *error, bool applyOrientation,
              const Utils::DecodeSize &decodeSize)
{
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    reader.setAutoTransform(applyOrientation);
    const QSize size = reader.size();
    // The size comes from the picture's header. A format that cannot tell it without decoding is
    // refused, since the limits below could not be applied.
    if (!size.isValid())
        return fail(reader.errorString());
    // The area has a limit of its own because both sides can pass alone: 12000 x 9000 is within
    // 20000 a side but has 108 million pixels.
    if (size.width() > 20000 || size.height() > 20000 || qint64(size.width()) * size.height() > 100000000LL)
        return fail(QStringLiteral("picture too large"));
    if (decodeSize) {
        // The reader gives and takes sizes as stored, before the orientation, while decodeSize
        // works on the upright picture. A stored 4000 x 3000 with a quarter turn is offered as
        // 3000 x 4000; an answer of 300 x 400 is set as 400 x 300. The Rotate90 bit is also part
        // of the 270 degree turn.
        const bool turned = applyOrientation && (reader.transformation() & QImageIOHandler::TransformationRotate90);
        QSize wanted = decodeSize(turned ? size.transposed() : size);
        if (wanted.isValid() && !wanted.isEmpty())
            reader.setScaledSize(turned ? wanted.transposed() : wanted);
    }
    // Asked before read(), because the reader may no longer name a format once the picture has
    // been consumed.
    const QString read = QString::fromLatin1(reader.format()).toUpper();
    QImage loaded = reader.read();
    if (loaded.isNull())
        return fail(reader.errorString());
    image = loaded;
    if (format)
        *format = read;
    if (error)
        error->clear();
    return true;
}

} // namespace

bool Utils::imageSafeLoad(QImage &image, const QString &path, QString *format, QString *error, bool applyOrientation,
                          const DecodeSize &decodeSize)
{
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("no such file");
        return false;
    }
    QImageReader reader(path);
    return safeRead(image, reader, format, error, applyOrientation, decodeSize);
}

bool Utils::imageSafeLoadData(QImage &image, const QByteArray &data, QString *format, QString *error,
                              bool applyOrientation, const DecodeSize &decodeSize)
{
    QBuffer buffer;
    buffer.setData(data);
    if (data.isEmpty() || !buffer.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("no picture data");
        return false;
    }
    QImageReader reader(&buffer);
    return safeRead(image, reader, format, error, applyOrientation, decodeSize);
}

Utils::DecodeSize Utils::fitWithin(const QSize &box)
{
    // The box is captured by value, so the function may outlive the caller's. 4000 x 3000 in a 200
    // x 200 box gives 200 x 150. A 10000 x 10 strip in 100 x 100 would get height 0, which
    // expandedTo() raises to 1. An empty box asks for the whole picture.
    return [box](const QSize &full) {
        if (box.isEmpty() || (full.width() <= box.width() && full.height() <= box.height()))
            return QSize();
        return full.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    };
}

QImage Utils::imageFittedData(const QByteArray &data, const QSize &box)
{
    QImage image;
    if (!imageSafeLoadData(image, data, nullptr, nullptr, true, fitWithin(box)))
        return QImage();
    // A format that cannot decode at a size of its own is scaled after.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

bool Utils::itemValueLessThan(const QVariant &left, const QVariant &right)
{
    // Two invalid values are not less than each other, so they count as equal, as a strict order
    // needs.
    if (!left.isValid() || !right.isValid())
        return !left.isValid() && right.isValid();
    if (isNumber(left) && isNumber(right))
        return left.toDouble() < right.toDouble();
    const bool leftTime = left.userType() == QMetaType::QDateTime || left.userType() == QMetaType::QDate;
    const bool rightTime = right.userType() == QMetaType::QDateTime || right.userType() == QMetaType::QDate;
    // A plain date converts to the start of its day, so it comes before later times of that day.
    // Pairs of mixed kinds, such as a number and a text, fall through to the text comparison.
    if (leftTime && rightTime)
        return left.toDateTime() < right.toDateTime();
    // Each thread builds its collator at its first text comparison and reuses it, so sorting
    // neither pays for a new one per pair nor shares one between threads.
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int order = collator.compare(left.toString(), right.toString());
    // Texts that differ only in case tie here; the plain comparison then gives them a fixed order,
    // "ABC" before "abc".
    if (order != 0)
        return order < 0;
    return left.toString() < right.toString();
}

QString Utils::normalizeStringForSurrogate(const QString &text)
{
    QString out = text;
    for (int i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        // A valid pair is stepped over as a whole, otherwise its low half would be met alone in
        // the next round and replaced. A high half followed by "a" becomes U+FFFD and "a", so the
        // length stays the same.
        if (c.isHighSurrogate() && i + 1 < out.size() && out.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        if (c.isSurrogate())
            out[i] = QChar(QChar::ReplacementCharacter);
    }
    return out;
}

bool Utils::setLabelText(QLabel *label, const QString &text)
{
    if (!label)
        return false;
    // A text that looks like markup (a phone's or a backup's) stays plain,
    // in the tool tip too.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setToolTip(plainToolTip(text));
    return true;
}

QString Utils::plainToolTip(const QString &text)
{
    // Tool tips choose between plain and rich text by the same guess. Text that would be taken for
    // markup is turned into rich text with its signs escaped, so "<b>" is shown as typed; other
    // text passes unchanged.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}
