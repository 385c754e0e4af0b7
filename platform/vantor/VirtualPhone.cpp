/*
 * Plays a phone from a folder on disk: JSON files hold its records and its description, and the
 * "storage" folder below it holds its files. Inserted records wait in memory and are appended to
 * their store in batches, so a listing reads the file first and then what still waits;
 * flushInserts() or the destructor writes the rest. A phone path is turned into a local one by
 * plainLocal(), and links are then refused or resolved so that it stays below the storage. m_mutex
 * guards the stores and must not be held when description() or storageRoot() is called, since both
 * may take it.
 */
#include "vantor/VirtualPhone.h"

#include "gendra/PendingFile.h"
#include "gendra/Utils.h"
#include "vantor/EncryptedFile.h"
#include "vantor/JsonArrayReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <memory>

namespace {

// The first three are record stores, read one record at a time and added to in batches; the chats
// and the media details are parsed whole through readJson().
const char kContacts[] = "contacts.json";
const char kMessages[] = "messages.json";
const char kCallLogs[] = "calllogs.json";
const char kWhatsApp[] = "whatsapp.json";
const char kMedia[] = "media.json";
const char kStorage[] = "storage";
// Restored files of at least this size start their writeback at once.
constexpr qint64 kWritebackBytes = 1 << 20;
// ... and every so many bytes while it is written.
constexpr qint64 kWritebackRunBytes = qint64(8) << 20;

// Milliseconds since 1970 from a number or an ISO date text.
qint64 toMs(const QJsonValue &v)
{
    // Digits are tried before the date form, so the texts "1700000000000" and
    // "2023-11-14T22:13:20Z" both give 1700000000000. A text that is neither gives 0, as does a
    // missing value.
    if (v.isDouble())
        return qint64(v.toDouble());
    const QString s = v.toString();
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (ok)
        return n;
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    return dt.isValid() ? dt.toMSecsSinceEpoch() : 0;
}

QDateTime toDate(const QJsonValue &v)
{
    // No date at all gives an invalid QDateTime and not 1970, so callers can tell "unknown" from a
    // real time. Unlike in toMs(), digits in a text are not taken for milliseconds here.
    if (v.isUndefined() || v.isNull() || (v.isString() && v.toString().isEmpty()))
        return QDateTime();
    if (v.isDouble())
        return QDateTime::fromMSecsSinceEpoch(qint64(v.toDouble()));
    return QDateTime::fromString(v.toString(), Qt::ISODate);
}

QJsonValue fromDate(const QDateTime &dt)
{
    // An invalid date is written as an empty text, which toDate() turns back into an invalid one.
    // Qt::ISODate writes whole seconds, so milliseconds do not survive the round trip.
    return dt.isValid() ? QJsonValue(dt.toString(Qt::ISODate)) : QJsonValue(QString());
}

qint64 toInt64(const QJsonValue &v)
{
    // Ids written as JSON numbers are doubles, exact up to 2^53; a larger id has to be given as
    // text to keep its last digits. A text that is no number gives 0.
    if (v.isDouble())
        return qint64(v.toDouble());
    return v.toString().toLongLong();
}

// The category is not part of the JSON: the list a property stands in decides it, so the caller
// passes it in and writeProperty() leaves it out.
void readProperty(const QJsonObject &o, ContactProperty &p, int category)
{
    p.id = toInt64(o.value("id"));
    p.type = o.value("type").toString();
    p.label = o.value("label").toString();
    p.category = category;
}

QJsonObject writeProperty(const ContactProperty &p)
{
    QJsonObject o;
    o["id"] = double(p.id);
    o["type"] = p.type;
    o["label"] = p.label;
    return o;
}

// Elements that are no objects are not skipped: toObject() makes them empty, and they become
// properties with id 0 and empty texts.
QList<ContactSimpleProperty> readSimple(const QJsonArray &a, int category)
{
    QList<ContactSimpleProperty> list;
    for (const QJsonValue &v : a) {
        const QJsonObject o = v.toObject();
        ContactSimpleProperty p;
        readProperty(o, p, category);
        p.value = o.value("value").toString();
        list << p;
    }
    return list;
}

QJsonArray writeSimple(const QList<ContactSimpleProperty> &list)
{
    QJsonArray a;
    for (const ContactSimpleProperty &p : list) {
        QJsonObject o = writeProperty(p);
        o["value"] = p.value;
        a << o;
    }
    return a;
}

// Nothing is rejected here: a missing key leaves an empty text, 0, false or an invalid date. The
// keys must stay the same as in contactToJson(), which writes what this reads.
ContactItem contactFromJson(const QJsonObject &o)
{
    ContactItem c;
    c.id = toInt64(o.value("id"));
    c.displayName = o.value("displayName").toString();
    c.prefix = o.value("prefix").toString();
    c.firstName = o.value("firstName").toString();
    c.firstNameYomi = o.value("firstNameYomi").toString();
    c.middleName = o.value("middleName").toString();
    c.middleNameYomi = o.value("middleNameYomi").toString();
    c.lastName = o.value("lastName").toString();
    c.lastNameYomi = o.value("lastNameYomi").toString();
    c.suffix = o.value("suffix").toString();
    c.nickName = o.value("nickName").toString();
    c.company = o.value("company").toString();
    c.department = o.value("department").toString();
    c.jobTitle = o.value("jobTitle").toString();
    c.birthdayHaveYear = o.value("birthdayHaveYear").toBool();
    c.birthday = toDate(o.value("birthday"));
    c.notes = o.value("notes").toString();
    // The picture travels as Base64 text inside the record, so a contact with a large photo makes
    // a large record.
    c.photo = QByteArray::fromBase64(o.value("photo").toString().toLatin1());
    c.phones = readSimple(o.value("phones").toArray(), ContactProperty::CatPhone);
    c.emails = readSimple(o.value("emails").toArray(), ContactProperty::CatEmail);
    c.urls = readSimple(o.value("urls").toArray(), ContactProperty::CatUrl);
    c.relateds = readSimple(o.value("relateds").toArray(), ContactProperty::CatRelated);
    for (const QJsonValue &v : o.value("addresses").toArray()) {
        const QJsonObject a = v.toObject();
        ContactAddress p;
        readProperty(a, p, ContactProperty::CatAddress);
        p.country = a.value("country").toString();
        p.countryCode = a.value("countryCode").toString();
        p.state = a.value("state").toString();
        p.city = a.value("city").toString();
        p.street = a.value("street").toString();
        p.postalCode = a.value("postalCode").toString();
        p.address = a.value("address").toString();
        c.addresses << p;
    }
    for (const QJsonValue &v : o.value("dates").toArray()) {
        const QJsonObject a = v.toObject();
        ContactDate p;
        readProperty(a, p, ContactProperty::CatDate);
        p.haveYear = a.value("haveYear").toBool();
        p.dtValue = toDate(a.value("date"));
        c.dates << p;
    }
    for (const QJsonValue &v : o.value("ims").toArray()) {
        const QJsonObject a = v.toObject();
        ContactIM p;
        readProperty(a, p, ContactProperty::CatIM);
        p.nService = a.value("service").toInt();
        p.strService = a.value("serviceName").toString();
        p.user = a.value("user").toString();
        c.ims << p;
    }
    for (const QJsonValue &v : o.value("groups").toArray())
        c.groups << v.toString();
    c.deleted = o.value("deleted").toBool();
    return c;
}

// The counterpart of contactFromJson(). A field added to one of them needs the same key in the
// other, or it is lost when an inserted contact is listed again.
QJsonObject contactToJson(const ContactItem &c)
{
    QJsonObject o;
    o["id"] = double(c.id);
    o["displayName"] = c.displayName;
    o["prefix"] = c.prefix;
    o["firstName"] = c.firstName;
    o["firstNameYomi"] = c.firstNameYomi;
    o["middleName"] = c.middleName;
    o["middleNameYomi"] = c.middleNameYomi;
    o["lastName"] = c.lastName;
    o["lastNameYomi"] = c.lastNameYomi;
    o["suffix"] = c.suffix;
    o["nickName"] = c.nickName;
    o["company"] = c.company;
    o["department"] = c.department;
    o["jobTitle"] = c.jobTitle;
    o["birthdayHaveYear"] = c.birthdayHaveYear;
    o["birthday"] = fromDate(c.birthday);
    o["notes"] = c.notes;
    // Left out when there is none, to keep the store small; the reader takes a missing key as an
    // empty photo. The groups further down are treated the same way.
    if (!c.photo.isEmpty())
        o["photo"] = QString::fromLatin1(c.photo.toBase64());
    o["phones"] = writeSimple(c.phones);
    o["emails"] = writeSimple(c.emails);
    o["urls"] = writeSimple(c.urls);
    o["relateds"] = writeSimple(c.relateds);
    QJsonArray addresses;
    for (const ContactAddress &p : c.addresses) {
        QJsonObject a = writeProperty(p);
        a["country"] = p.country;
        a["countryCode"] = p.countryCode;
        a["state"] = p.state;
        a["city"] = p.city;
        a["street"] = p.street;
        a["postalCode"] = p.postalCode;
        a["address"] = p.address;
        addresses << a;
    }
    o["addresses"] = addresses;
    QJsonArray dates;
    for (const ContactDate &p : c.dates) {
        QJsonObject a = writeProperty(p);
        a["haveYear"] = p.haveYear;
        a["date"] = fromDate(p.dtValue);
        dates << a;
    }
    o["dates"] = dates;
    QJsonArray ims;
    for (const ContactIM &p : c.ims) {
        QJsonObject a = writeProperty(p);
        a["service"] = p.nService;
        a["serviceName"] = p.strService;
        a["user"] = p.user;
        ims << a;
    }
    o["ims"] = ims;
    if (!c.groups.isEmpty())
        o["groups"] = QJsonArray::fromStringList(c.groups);
    o["deleted"] = c.deleted;
    return o;
}

QString msText(const QJsonValue &v)
{
    // A missing date stays an empty text and does not become "0", because messageSessions() takes
    // the other date of a message when its own is empty.
    if (v.isUndefined() || v.isNull())
        return QString();
    if (v.isString() && v.toString().isEmpty())
        return QString();
    return QString::number(toMs(v));
}

// Attachments are not read here: the callers look at "parts" themselves and fetch the files later,
// once the store has been read and the lock is released.
ARawMessage messageFromJson(const QJsonObject &o)
{
    ARawMessage m;
    m.id = toInt64(o.value("id"));
    m.threadId = quint64(toInt64(o.value("threadId")));
    m.address = o.value("address").toString();
    m.dateReceived = msText(o.value("dateReceived"));
    m.dateSent = msText(o.value("dateSent"));
    m.subject = o.value("subject").toString();
    m.body = o.value("body").toString();
    m.type = o.value("type").toInt();
    // A record that does not say whether it was read counts as read.
    m.read = o.value("read").toInt(1);
    m.deleted = o.value("deleted").toBool();
    return m;
}

QString mimeOf(const QString &fileName)
{
    // The table is built once, at the first call. Just the last suffix counts, in lower case:
    // "IMG.JPG" is looked up as "jpg" and "a.tar.gz" as "gz", which is not listed and so gets the
    // general type.
    static const QMap<QString, QString> kMimes = {
        {"jpg", "image/jpeg"},
        {"jpeg", "image/jpeg"},
        {"png", "image/png"},
        {"gif", "image/gif"},
        {"bmp", "image/bmp"},
        {"webp", "image/webp"},
        {"mp4", "video/mp4"},
        {"3gp", "video/3gpp"},
        {"mkv", "video/x-matroska"},
        {"avi", "video/x-msvideo"},
        {"mov", "video/quicktime"},
        {"webm", "video/webm"},
        {"mp3", "audio/mpeg"},
        {"m4a", "audio/mp4"},
        {"aac", "audio/aac"},
        {"wav", "audio/x-wav"},
        {"ogg", "audio/ogg"},
        {"flac", "audio/flac"},
        {"amr", "audio/amr"},
        {"pdf", "application/pdf"},
        {"txt", "text/plain"},
        {"csv", "text/csv"},
        {"html", "text/html"},
        {"rtf", "application/rtf"},
        {"doc", "application/msword"},
        {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document"},
        {"xls", "application/vnd.ms-excel"},
        {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"},
        {"ppt", "application/vnd.ms-powerpoint"},
        {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation"},
        {"odt", "application/vnd.oasis.opendocument.text"},
    };
    return kMimes.value(QFileInfo(fileName).suffix().toLower(), QStringLiteral("application/octet-stream"));
}

// Object format codes of the Media Transfer Protocol.
QString formatCodeOf(const QString &fileName)
{
    // The code is handed out as decimal text: "jpg" gives 0x3801, which is "14337", and a suffix
    // not listed gives 0x3000, which is "12288".
    static const QMap<QString, int> kFormats = {
        {"txt", 0x3004}, {"html", 0x3005}, {"wav", 0x3008},  {"mp3", 0x3009},  {"avi", 0x300A},
        {"mpg", 0x300B}, {"jpg", 0x3801},  {"jpeg", 0x3801}, {"bmp", 0x3804},  {"gif", 0x3807},
        {"png", 0x380B}, {"mp4", 0xB982},  {"3gp", 0xB984},  {"doc", 0xBA83},  {"xls", 0xBA85},
        {"ppt", 0xBA86}, {"ogg", 0xB902},  {"aac", 0xB903},  {"flac", 0xB906}, {"m4a", 0xB982},
    };
    return QString::number(kFormats.value(QFileInfo(fileName).suffix().toLower(), 0x3000));
}

} // namespace

// What inserts into a record store need to know of its file (the records
// themselves are read anew, one at a time, whenever they are listed), with
// the records inserted since and not written yet.
struct StoreState
{
    // False until refreshStore() has read the file once, and again after a failed flush, so that
    // the next insert reads the file anew.
    bool loaded = false;
    // What identifies the file's content as read: inode, size, mtime.
    QByteArray stamp;
    int onDisk = 0; // records in the file
    // Accepted records that the file does not hold yet. They are listed after those of the file,
    // and they are already counted in the fields below.
    QJsonArray added;
    // The highest id seen in the file and in the waiting records; a new record gets the next one.
    // It starts at 0, so the first id given out is 1.
    qint64 maxId = 0;
    // Lets insertContact() see whether the id a contact brings along is taken.
    QSet<qint64> ids;
    quint64 maxThread = 0;
    // The thread each address was first seen with. insertMessage() puts a new message of that
    // address there.
    QHash<QString, quint64> threadOfAddress;

    // Called once for each record of the file, then for each waiting one. The first thread of an
    // address stays: when an address comes with thread 3 and later with 5, its new messages go to
    // 3, while maxThread becomes 5.
    void index(const QJsonObject &o)
    {
        const qint64 id = toInt64(o.value("id"));
        maxId = qMax(maxId, id);
        ids.insert(id);
        const quint64 thread = quint64(toInt64(o.value("threadId")));
        maxThread = qMax(maxThread, thread);
        const QString address = o.value("address").toString();
        if (!threadOfAddress.contains(address))
            threadOfAddress.insert(address, thread);
    }
};

// The changing state behind the inserts, keyed by the store's file name. The methods that touch it
// expect the caller to hold m_mutex.
struct VirtualPhone::Stores
{
    QHash<QString, StoreState> byName;
    // Waiting records that were dropped by failed flushes since flushInserts() last reported.
    int lost = 0;
    // "failInserts" as read at the first insert, and inserts refused since.
    bool failInsertsRead = false;
    // Read from the description once and then kept, so a later change of "failInserts" has no
    // effect on this phone object.
    QJsonObject failInserts;
    // How many inserts of each kind were refused so far, compared with the number in
    // "failInserts".
    QHash<QString, int> refused;
    // Counts the questions asked, so that a list of answers is walked through one by one.
    int defaultSmsAppCalls = 0;
};

namespace {
// The identity of a file's current content; "link" for a link, empty when
// it does not exist.
QByteArray fileStamp(const QString &path)
{
    struct stat st;
    // Not just a missing file but any failure of lstat gives the empty stamp.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    // lstat looks at the link itself. Callers either refuse a link or read it anew each time,
    // since a change of its target would not show in the link's own details.
    if (S_ISLNK(st.st_mode))
        return QByteArrayLiteral("link");
    // The inode is part of it because QSaveFile puts a new file in place of the old one: the
    // replacement shows even when size and time happen to be equal.
    return QByteArray::number(qulonglong(st.st_ino)) + ':' + QByteArray::number(qlonglong(st.st_size)) + ':'
        + QByteArray::number(qlonglong(st.st_mtim.tv_sec)) + '.' + QByteArray::number(qlonglong(st.st_mtim.tv_nsec));
}

// Appends `records` to the JSON array in the file at `path` (never through
// a link): the closing bracket is replaced by them and a new one, so the
// time grows with the records added, not with the store. False, with the
// file as it was, when it does not end in an array of records or a write
// fails.
bool appendToJsonArray(const QString &path, const QJsonArray &records)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st;
    // A file of two bytes or fewer, such as "[]", holds no record to append after; the caller then
    // writes the store whole.
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 2;
    // The last bytes: the closing bracket after white space, and a record
    // (its closing brace) before it.
    off_t end = ok ? st.st_size : 0;
    char c = 0;
    // Goes back from `before` over white space, at most 4096 bytes, so a file ending in a long
    // blank run is given up and not searched through. The byte found is left in `c`, its position
    // in `at`.
    auto lastNonBlank = [&](off_t before, off_t *at) {
        for (off_t pos = before - 1; pos >= 0 && pos >= before - 4096; --pos) {
            if (::pread(fd, &c, 1, pos) != 1)
                return false;
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
                *at = pos;
                return true;
            }
        }
        return false;
    };
    off_t bracket = 0, last = 0;
    // `c` is shared by both searches, so each result has to be compared before the next search
    // overwrites it. In [{"id":1}], which has 10 bytes, the bracket is found at 9 and the brace at
    // 8.
    ok = ok && lastNonBlank(end, &bracket) && c == ']' && lastNonBlank(bracket, &last) && c == '}';
    if (ok) {
        // The new text begins with a comma because it goes right behind the closing brace of the
        // last record.
        QByteArray tail;
        for (const QJsonValue &v : records)
            tail += ",\n    " + QJsonDocument(v.toObject()).toJson(QJsonDocument::Compact);
        tail += "\n]\n";
        // What stood behind the last record, kept to put it back when a write fails. In the
        // ten-byte example it is one byte, the bracket at position 9.
        QByteArray original(int(end - last - 1), '\0');
        // The old ending is read before anything is written over it. The cut at the end is needed
        // just when the new text is shorter than the old ending, for example after a long run of
        // blank lines.
        ok = ::pread(fd, original.data(), size_t(original.size()), last + 1) == original.size()
            && ::pwrite(fd, tail.constData(), size_t(tail.size()), last + 1) == tail.size()
            && (last + 1 + tail.size() >= end || ::ftruncate(fd, last + 1 + tail.size()) == 0);
        if (!ok && ::ftruncate(fd, last + 1) == 0) // as it was
            ::pwrite(fd, original.constData(), size_t(original.size()), last + 1);
    }
    ::close(fd);
    return ok;
}

// Hands each record of the store file at `path` to `take`, in the file's
// order, read one at a time; a missing file has none. False when it cannot
// be read, is no array or is a link; what was handed out before the fault
// is then no answer.
bool readStoreFile(const QString &path, const std::function<void(const QJsonValue &)> &take)
{
    // The stamp tells the three cases apart before anything is opened: a link is refused, a
    // missing store is an empty one, and what is left gets read.
    const QByteArray stamp = fileStamp(path);
    if (stamp == "link")
        return false;
    if (stamp.isEmpty())
        return true;
    JsonArrayReader reader(path);
    if (!reader.open())
        return false;
    // One value is reused for the records, so memory use follows the size of a record and not that
    // of the store.
    QJsonValue record;
    for (;;) {
        switch (reader.next(record)) {
        case JsonArrayReader::Element:
            take(record);
            break;
        case JsonArrayReader::End:
            return true;
        case JsonArrayReader::Error:
            return false;
        }
    }
}

// Brings a store up to date with its file; false when it cannot be read,
// is no array or is a link.
bool refreshStore(StoreState &store, const QString &path)
{
    // Taken before the file is read: when the file changes during the read, the stamp kept is the
    // old one and the next call reads again.
    const QByteArray stamp = fileStamp(path);
    if (stamp == "link")
        return false;
    // Nothing changed since the last read, so an insert costs one lstat and no parsing. A store
    // that is still missing has an empty stamp both times and passes here too.
    if (store.loaded && stamp == store.stamp)
        return true;
    // Built on the side and moved over at the end, so a failed read leaves the store and its
    // waiting records as they were.
    StoreState fresh;
    fresh.loaded = true;
    fresh.stamp = stamp;
    fresh.added = store.added;
    const auto take = [&fresh](const QJsonValue &v) {
        fresh.index(v.toObject());
        ++fresh.onDisk;
    };
    if (!readStoreFile(path, take))
        return false;
    // Waiting records are indexed after the file's, so the file decides the thread of an address
    // both know. They are not counted in onDisk, which tells flushStore() whether there is
    // something to append to.
    for (const QJsonValue &v : qAsConst(fresh.added))
        fresh.index(v.toObject());
    store = std::move(fresh);
    return true;
}
} // namespace

namespace {
// Storage names are bytes. Bytes that are not UTF-8 are carried through a
// phone path as the lone surrogates U+DC80..U+DCFF, so the path still names
// the file; shown, they become replacement characters.
int utf8Sequence(const QByteArray &bytes, int at)
{
    // Gives the length of the valid UTF-8 sequence that starts at `at`, 1 to 4, or 0 when there is
    // none. For C3 A9 it collects 0x03 and 0x29 into U+00E9 and gives 2.
    const auto c = quint8(bytes.at(at));
    int len = 0;
    quint32 cp = 0;
    if (c < 0x80)
        return 1;
    // C0 and C1 are left out because they could only start overlong two-byte forms; that is why
    // the overlong test further down deals with three and four bytes alone.
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        cp = c & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the name is not valid; its bytes are then carried one by
    // one.
    if (at + len > bytes.size())
        return 0;
    for (int i = 1; i < len; ++i) {
        const auto d = quint8(bytes.at(at + i));
        if ((d & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (d & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    // Encoded surrogates must be refused. ED B2 80 would decode to U+DC80, which stands for the
    // single byte 80 here, and the name could not be turned back into its own bytes.
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// realpath(3) of the deepest existing part of `path`, with the rest
// appended; empty when nothing of it resolves.
QByteArray resolvedPath(const QByteArray &path)
{
    // Takes one part at a time off the end until the rest exists. For "/a/b/new" with "/a/b"
    // present, the second round resolves "/a/b" and puts "/new" behind it, so a file still to be
    // created can be checked as well.
    QByteArray head = path;
    QByteArray tail;
    while (!head.isEmpty()) {
        char *real = ::realpath(head.constData(), nullptr);
        if (real) {
            QByteArray out(real);
            ::free(real);
            return tail.isEmpty() ? out : out + '/' + tail;
        }
        struct stat st;
        // The name is there but does not resolve. Going on as if it were missing would check its
        // parent folder and miss where the link leads.
        if (::lstat(head.constData(), &st) == 0)
            return QByteArray(); // a dangling link
        const int slash = head.lastIndexOf('/');
        // Stops when just the root, or a relative name without a slash, is left: neither tells
        // where the path lies.
        if (slash <= 0)
            return QByteArray();
        tail = tail.isEmpty() ? head.mid(slash + 1) : head.mid(slash + 1) + '/' + tail;
        head.truncate(slash);
    }
    return QByteArray();
}

// Whether `folder` + `relative` (a cleaned "/a/b" form, no "..") lies in
// `folder` without resolving anything: `folder` is a real folder and no
// part below it is a link. False means "not known": the caller resolves the
// path in full.
bool plainlyInside(const QByteArray &folder, const QByteArray &relative)
{
    struct stat st;
    return ::lstat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && Utils::noLinkBelow(folder, relative);
}

// Opens the absolute `path` when no part of it is a link, in one call the
// kernel checks. -1 with errno ELOOP when a part is a link, ENOSYS when the
// kernel cannot tell (the caller then looks at the parts itself).
int openNoLinks(const QByteArray &path, int flags)
{
    // Shared by the threads of the process. Relaxed order is enough, as no other data depends on
    // the flag; a thread that sees it late makes one more call that fails.
    static std::atomic<bool> unsupported{false};
    if (!unsupported.load(std::memory_order_relaxed)) {
        struct open_how how = {};
        how.flags = quint64(flags | O_CLOEXEC);
        // Covers each part of the path, whereas O_NOFOLLOW looks at the last one alone.
        how.resolve = RESOLVE_NO_SYMLINKS;
        long fd;
        do
            fd = ::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how);
        while (fd < 0 && errno == EINTR);
        if (fd >= 0)
            return int(fd);
        // A kernel or filter without openat2 says so for every call.
        if (errno != ENOSYS && errno != EPERM && errno != E2BIG)
            return -1;
        unsupported.store(true, std::memory_order_relaxed);
    }
    // Set explicitly because the call may have failed with EPERM or E2BIG, or may not have been
    // made at all; the callers test for ENOSYS.
    errno = ENOSYS;
    return -1;
}

// The phone's open calls of this thread, innermost first.
thread_local VirtualPhone::Call *t_calls = nullptr;
} // namespace

// While a Call is open, description() and isPresent() answer this thread from one reading of the
// description, so the steps of a larger operation agree with each other and do not look at the
// file each time. Calls for different phones are chained through m_outer.
VirtualPhone::Call::Call(const VirtualPhone *phone)
{
    // Inside a call for the same phone this one adds nothing.
    for (Call *c = t_calls; c; c = c->m_outer)
        if (c->m_phone == phone)
            return;
    if (!phone)
        return;
    m_phone = phone;
    m_outer = t_calls;
    t_calls = this;
}

VirtualPhone::Call::~Call()
{
    // A nested Call that added nothing must not take the outer one off the chain. The chain relies
    // on Calls ending in the reverse order of their start, which local variables give.
    if (m_phone && t_calls == this)
        t_calls = m_outer;
}

VirtualPhone::Call *VirtualPhone::openCall() const
{
    // Finds this phone's Call even below those of other phones; null when this thread has none
    // open, and the caller then reads for itself.
    Call *call = t_calls;
    while (call && call->m_phone != this)
        call = call->m_outer;
    // The description is read at the first question and not when the Call begins, so a Call that
    // never asks costs no file access.
    if (call && !call->m_read) {
        QByteArray stamp;
        {
            // Takes m_mutex, so neither this method nor one that asks it, such as storageRoot(),
            // may run while the same thread holds it. Code under the lock uses readJson()
            // directly.
            QMutexLocker lock(&m_mutex);
            call->m_description = readJson(descriptionFileName(), &stamp).toObject();
        }
        // A link counts when it leads to something, as for any look.
        struct stat st;
        // The stamp comes from the same reading as the description, so presence and content belong
        // together.
        call->m_present = stamp == "link" ? ::stat(QFile::encodeName(descriptionPath()).constData(), &st) == 0
                                          : stamp != "missing";
        call->m_read = true;
    }
    return call;
}

QString VirtualPhone::decodeFileName(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (int at = 0; at < bytes.size();) {
        const int len = utf8Sequence(bytes, at);
        if (len == 0) {
            // A sequence of length 0 starts with a byte of 0x80 or more, so the result lies in
            // U+DC80..U+DCFF. The bytes of "caf" followed by E9 become "caf" and U+DCE9, and
            // encodeFileName() gives the same bytes back.
            out.append(QChar(ushort(0xDC00 + quint8(bytes.at(at)))));
            ++at;
        } else {
            out.append(QString::fromUtf8(bytes.constData() + at, len));
            at += len;
        }
    }
    return out;
}

QByteArray VirtualPhone::encodeFileName(const QString &name)
{
    QByteArray out;
    out.reserve(name.size());
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        // Pairs come first, since the second half of a real pair can lie in the range used for odd
        // bytes: U+1F480 is D83D DC80, and its DC80 must not turn into the byte 80.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
            out.append(name.mid(i, 2).toUtf8());
            ++i;
        } else if (c.unicode() >= 0xDC80 && c.unicode() <= 0xDCFF) {
            out.append(char(c.unicode() - 0xDC00));
        } else {
            out.append(QString(c).toUtf8());
        }
    }
    return out;
}

// Kept as bytes because names below the storage need not be UTF-8 and must reach the system calls
// unchanged.
QByteArray VirtualPhone::storageBytes() const { return QFile::encodeName(m_folder) + '/' + kStorage; }

QByteArray VirtualPhone::plainLocal(const QString &phonePath, QByteArray *relative) const
{
    // Works on the text alone and looks at nothing on disk: "/storage/emulated/0/DCIM/a.jpg"
    // becomes "<folder>/storage/DCIM/a.jpg". Whether a link leads elsewhere is for the caller to
    // find out.
    const QString root = storageRoot();
    // Cleaned before the comparison, so that "<root>/../x" is seen as lying outside.
    const QString path = QDir::cleanPath(QString(phonePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The slash belongs to the comparison: with the root "/storage/emulated/0", a path in
    // "/storage/emulated/01" must not match. The root itself is accepted and gives the storage
    // folder.
    if (path != root && !path.startsWith(root + QLatin1Char('/')))
        return QByteArray();
    // The system calls would end the path at a null character and open something other than what
    // was checked.
    if (path.contains(QChar::Null))
        return QByteArray();
    const QByteArray below = encodeFileName(path.mid(root.size()));
    // The part below the storage folder, with its leading slash, or empty for the root itself.
    if (relative)
        *relative = below;
    return storageBytes() + below;
}

int VirtualPhone::openLocal(const QString &phonePath, int flags) const
{
    const Call call(this);
    const QByteArray plain = plainLocal(phonePath);
    if (plain.isEmpty())
        return -1;
    // A path without links lies where it says: below the storage folder.
    const int fd = openNoLinks(plain, flags);
    // Just a link on the way, or a kernel that cannot tell, leads to the slower look below. Other
    // errors, such as a missing file, are final.
    if (fd >= 0 || (errno != ELOOP && errno != ENOSYS))
        return fd;
    // The full check: links may be used as long as the file they lead to lies in the storage.
    const QByteArray checked = localBytes(phonePath);
    if (checked.isEmpty())
        return -1;
    int opened;
    do
        opened = ::open(checked.constData(), flags | O_CLOEXEC);
    while (opened < 0 && errno == EINTR);
    return opened;
}

// Gives the local path, not its resolved form, once it is known to stay in the storage; empty when
// it does not. The last part need not exist yet, which is what writeFile() relies on for new
// files.
QByteArray VirtualPhone::localBytes(const QString &phonePath) const
{
    const Call call(this);
    QByteArray relative;
    const QByteArray local = plainLocal(phonePath, &relative);
    if (local.isEmpty())
        return QByteArray();
    const QByteArray storage = storageBytes();
    // The usual case ends here, at the cost of an lstat for the folder and a look for links below
    // it; nothing is resolved.
    if (plainlyInside(storage, relative))
        return local;
    // Links are resolved: whatever the path really names must lie in the
    // storage folder.
    const QByteArray base = resolvedPath(storage);
    const QByteArray real = resolvedPath(local);
    // Both sides are resolved, since the storage folder may itself be reached through a link. The
    // added slash keeps "/x/storage2" from passing as part of "/x/storage".
    if (base.isEmpty() || real.isEmpty() || (real != base && !real.startsWith(base + '/')))
        return QByteArray();
    return local;
}

bool VirtualPhone::statFile(const QString &phonePath, qint64 *size, QDateTime *modified) const
{
    // O_PATH needs no right to read the file, and the fstat that follows looks at the very file
    // that was opened, not at whatever the name means a moment later.
    const int fd = openLocal(phonePath, O_PATH);
    if (fd < 0)
        return false;
    struct stat st;
    const bool file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    if (!file)
        return false;
    if (size)
        *size = qint64(st.st_size);
    // Whole seconds and nanoseconds are brought to milliseconds: 1700000000 s and 500000000 ns
    // give 1700000000500.
    if (modified)
        *modified = QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
    return true;
}

// True for folders as well, unlike statFile(), which accepts regular files alone.
bool VirtualPhone::exists(const QString &phonePath) const
{
    const int fd = openLocal(phonePath, O_PATH);
    if (fd >= 0)
        ::close(fd);
    return fd >= 0;
}

qint64 VirtualPhone::fileSize(const QString &phonePath) const
{
    qint64 size = -1;
    return statFile(phonePath, &size, nullptr) ? size : -1;
}

QDateTime VirtualPhone::fileModified(const QString &phonePath) const
{
    const Call call(this);
    QDateTime modified;
    // The file has to be there first: a date in media.json does not make a missing file appear.
    if (!statFile(phonePath, nullptr, &modified))
        return QDateTime();
    const QString root = storageRoot() + QLatin1Char('/');
    if (!phonePath.startsWith(root))
        return modified;
    const QString relative = phonePath.mid(root.size());
    // Locked just here because storageRoot() above may take the same lock.
    QMutexLocker lock(&m_mutex);
    for (const QJsonValue &v : readJson(kMedia).toArray()) {
        const QJsonObject o = v.toObject();
        // The first entry for the path that has a "date" wins over the file's own time. An entry
        // without one is passed over.
        if (o.value("path").toString() == relative && o.contains("date"))
            return toDate(o.value("date"));
    }
    return modified;
}

// Relative names (bytes) of the files below `folder`: real files, and links
// to files that lie inside `base`; folders reached through links are not
// entered.
namespace {
// A folder as a walk saw it: a file added, removed or renamed in it changes
// its times.
struct WalkedFolder
{
    // Device and inode tell whether the path still names the same folder, and the two times
    // whether names in it changed. listingHolds() compares all four.
    QByteArray path;
    dev_t device = 0;
    ino_t inode = 0;
    struct timespec modified = {};
    struct timespec changed = {};
};

bool sameTime(const struct timespec &a, const struct timespec &b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}
} // namespace

// The storage's files as the last walk found them, with every folder it
// walked.
struct VirtualPhone::Listing
{
    // The storage path the walk was made for; a listing of another path is not used.
    QByteArray storage;
    struct timespec taken = {};
    QList<WalkedFolder> folders;
    QVector<StorageFile> files; // sorted by name
};

// Walked folders are added to `folders` when it is given; `links` is set
// when a link (or a folder that could not be examined) was met.

static void collectFiles(const QByteArray &folder, const QByteArray &relative, const QByteArray &base, bool recursive,
                         QList<QByteArray> &out, QList<WalkedFolder> *folders = nullptr, bool *links = nullptr)
{
    DIR *dir = ::opendir(folder.constData());
    if (!dir)
        return;
    if (folders) {
        // Taken before the entries are read: a name added during the reading changes the folder's
        // times afterwards, and the kept listing is then found to be out of date.
        struct stat st;
        if (::fstat(::dirfd(dir), &st) == 0)
            folders->append({folder, st.st_dev, st.st_ino, st.st_mtim, st.st_ctim});
        else if (links)
            *links = true; // not known: not kept
    }
    // The entry's type as the folder gives it spares a stat per file.
    QList<QPair<QByteArray, unsigned char>> names;
    // The names are gathered and the folder is closed before any subfolder is entered, so a deep
    // tree does not hold one open descriptor per level.
    while (dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append({name, entry->d_type});
    }
    ::closedir(dir);
    for (const auto &named : qAsConst(names)) {
        const QByteArray &name = named.first;
        const QByteArray full = folder + '/' + name;
        const QByteArray rel = relative.isEmpty() ? name : relative + '/' + name;
        struct stat st;
        if (named.second == DT_REG) {
            out << rel;
            continue;
        }
        // The mode is filled in by hand, as a folder needs no other detail. Links, and entries
        // whose type the file system does not give, go through lstat.
        if (named.second == DT_DIR)
            st.st_mode = S_IFDIR;
        else if (::lstat(full.constData(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            if (recursive)
                collectFiles(full, rel, base, recursive, out, folders, links);
        } else if (S_ISREG(st.st_mode)) {
            out << rel;
        } else if (S_ISLNK(st.st_mode)) {
            // Noted even when the link is then left out, because a change of its target would not
            // show in the times of the folders walked.
            if (links)
                *links = true;
            const QByteArray real = resolvedPath(full);
            struct stat target;
            // The target must lie inside the storage and be a regular file. A link to a folder
            // gives nothing, which also keeps a link to a parent folder from sending the walk in
            // circles.
            if (!real.isEmpty() && real.startsWith(base + '/') && ::stat(real.constData(), &target) == 0
                && S_ISREG(target.st_mode))
                out << rel;
        }
    }
}

// The folder is made absolute once, so a later change of the working directory does not move the
// phone.
VirtualPhone::VirtualPhone(const QString &folder)
    : m_folder(QDir::cleanPath(QDir(folder).absolutePath()))
    , m_stores(std::make_unique<Stores>())
{
}

// Records still waiting are written here at the latest; the number of lost ones is reported just
// to those who call flushInserts() before.
VirtualPhone::~VirtualPhone() { flushInserts(); }

// The caller holds m_mutex. On false, `take` may already have had some records, so callers throw
// away what they gathered.
bool VirtualPhone::storeRecords(const QString &name, const std::function<void(const QJsonValue &)> &take) const
{
    if (!readStoreFile(m_folder + QLatin1Char('/') + name, take))
        return false;
    // constFind, not operator[], so that listing a store does not create an entry for it.
    const auto it = m_stores->byName.constFind(name);
    if (it != m_stores->byName.constEnd())
        for (const QJsonValue &v : it->added)
            take(v);
    return true;
}

// The caller holds m_mutex. True means that the record was accepted, perhaps still in memory; a
// later failure to write it shows in the count of flushInserts().
bool VirtualPhone::addToStore(const QString &name, const QJsonObject &record)
{
    StoreState &store = m_stores->byName[name];
    if (!refreshStore(store, m_folder + QLatin1Char('/') + name))
        return false;
    // Indexed along with being added, so the next insert sees this id and thread although the file
    // does not have them yet.
    store.added.append(record);
    store.index(record);
    if (store.added.size() >= kInsertBatch && !flushStore(name)) {
        // The batch is lost with this record; flushInserts() tells how many
        // records before it went too.
        --m_stores->lost;
        // When a flush of 5 waiting records fails, flushStore() counts 5 as lost. This record is
        // reported by the false returned here, so 4 remain to be told.
        return false;
    }
    return true;
}

bool VirtualPhone::flushStore(const QString &name)
{
    StoreState &store = m_stores->byName[name];
    if (store.added.isEmpty())
        return true;
    const QString path = m_folder + QLatin1Char('/') + name;
    // Remembered now because the store is emptied on failure, and the count is needed after that.
    const int pending = store.added.size();
    // The file may have been changed by others since the last insert; onDisk must be right before
    // choosing between appending and writing whole.
    bool ok = refreshStore(store, path);
    if (ok) {
        // A store with records gets the new ones appended; a new or empty
        // one is written whole.
        if (store.onDisk == 0 || !appendToJsonArray(path, store.added)) {
            // Also reached when appending is refused, for example when the last element of the
            // array is not an object. This way costs time by the size of the store.
            QJsonArray all;
            ok = readStoreFile(path, [&all](const QJsonValue &v) { all.append(v); });
            for (const QJsonValue &v : qAsConst(store.added))
                all.append(v);
            // A store that could not be read to its end is not written: that would replace the old
            // records by the part that was read.
            ok = ok && writeJson(name, all);
        }
        if (ok) {
            store.onDisk += store.added.size();
            store.added = QJsonArray();
            // The stamp of our own write is taken over, so the next insert does not read the whole
            // store again. The ids and threads are known already.
            store.stamp = fileStamp(path);
        }
    }
    if (!ok) {
        m_stores->lost += pending;
        // Dropped whole, so the failed records are not tried again with the next batch and the
        // file is read anew at the next insert.
        store = StoreState();
    }
    return ok;
}

// Writes what waits in each store and tells how many accepted records were lost since the last
// call. The count starts again at 0, so each loss is reported once.
int VirtualPhone::flushInserts()
{
    QMutexLocker lock(&m_mutex);
    const QStringList names = m_stores->byName.keys();
    for (const QString &name : names)
        flushStore(name);
    const int lost = m_stores->lost;
    m_stores->lost = 0;
    return lost;
}

QString VirtualPhone::descriptionFileName() { return QStringLiteral("device.json"); }

// For the answers [a, b], the questions 0, 1, 2 and 3 get a, b, b, b: the last one is repeated. A
// single value is the answer each time, and an empty list gives no answer at all.
QJsonValue VirtualPhone::nthAnswer(const QJsonValue &answers, int n)
{
    if (!answers.isArray())
        return answers;
    const QJsonArray list = answers.toArray();
    if (list.isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    return list.at(qBound(0, n, list.size() - 1));
}

QString VirtualPhone::descriptionPath() const { return m_folder + QLatin1Char('/') + descriptionFileName(); }

QJsonValue VirtualPhone::readJson(const QString &name, QByteArray *stampOut) const
{
    // What was parsed is kept until the file changes (a link is read anew);
    // a missing file is remembered as missing until it appears.
    const QString path = m_folder + QLatin1Char('/') + name;
    auto stampNow = [&path]() {
        const QByteArray stamp = fileStamp(path);
        return stamp.isEmpty() ? QByteArrayLiteral("missing") : stamp;
    };
    const QByteArray stamp = stampNow();
    // Callers that need to know whether the file was missing or a link get it from here, without a
    // second look that could differ.
    if (stampOut)
        *stampOut = stamp;
    {
        // Held for the lookup and later for the storing, but not while parsing, so a large file
        // does not stop other threads that want an already parsed one.
        QMutexLocker lock(&m_parsedMutex);
        const auto it = m_parsed.constFind(name);
        if (it != m_parsed.constEnd() && stamp != "link" && it->first == stamp)
            return it->second;
    }
    const QJsonValue value = parseJsonFile(path);
    QMutexLocker lock(&m_parsedMutex);
    // Kept just when the stamp is the same before and after the parsing; otherwise the value could
    // be older or newer than its stamp and would be served for too long.
    if (stamp != "link" && stampNow() == stamp)
        m_parsed.insert(name, qMakePair(stamp, value));
    else
        m_parsed.remove(name);
    return value;
}

// A file that cannot be opened or parsed gives a null value, which is neither array nor object.
// isValid() and updateDescription() rely on this to tell damage from an empty description.
QJsonValue VirtualPhone::parseJsonFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QJsonValue();
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (err.error != QJsonParseError::NoError)
        return QJsonValue();
    if (doc.isArray())
        return doc.array();
    return doc.object();
}

bool VirtualPhone::writeJson(const QString &name, const QJsonValue &value)
{
    const QString path = m_folder + QLatin1Char('/') + name;
    // Writing a link would replace the file it points to.
    if (fileStamp(path) == "link")
        return false;
    // The open call reads the new description when it asks next.
    if (name == descriptionFileName())
        for (Call *c = t_calls; c; c = c->m_outer)
            if (c->m_phone == this)
                c->m_read = false;
    // Written beside the old file and put in its place by commit(), so a failed write leaves the
    // old content, and a reader never meets a half-written one.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    // A value that is neither an array nor an object is written as an empty object.
    const QJsonDocument doc = value.isArray() ? QJsonDocument(value.toArray()) : QJsonDocument(value.toObject());
    const QByteArray bytes = doc.toJson(QJsonDocument::Indented);
    if (f.write(bytes) != bytes.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}

QString VirtualPhone::stateFileName() { return QStringLiteral("state.json"); }

int VirtualPhone::currentMessage() const
{
    QMutexLocker lock(&m_mutex);
    const QJsonObject state = readJson(stateFileName()).toObject();
    // The state file wins as long as it has a "message"; without it the description's value is
    // used.
    if (state.contains(QLatin1String("message")))
        return state.value(QLatin1String("message")).toInt();
    return readJson(descriptionFileName()).toObject().value(QLatin1String("message")).toInt(13);
}

bool VirtualPhone::writeState(int status, int message)
{
    QMutexLocker lock(&m_mutex);
    // The file is replaced whole, so a key besides these two does not survive.
    return writeJson(stateFileName(),
                     QJsonObject{{QStringLiteral("status"), status}, {QStringLiteral("message"), message}});
}

// Afterwards currentMessage() falls back to the description. A link in the file's place is left
// alone, and a missing file is no error.
void VirtualPhone::removeState()
{
    QMutexLocker lock(&m_mutex);
    const QString path = m_folder + QLatin1Char('/') + stateFileName();
    if (fileStamp(path) != "link")
        QFile::remove(path);
}

bool VirtualPhone::appendLogLine(const QString &path, const QString &line)
{
    // O_APPEND puts each write at the current end, so lines from several writers do not overwrite
    // each other; O_NOFOLLOW refuses a link in place of the log.
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const QByteArray bytes = line.toUtf8() + '\n';
    // Line and line break go out in one call. A part written counts as failure and is not
    // continued.
    const bool ok = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    ::close(fd);
    return ok;
}

QJsonObject VirtualPhone::description() const
{
    // Inside a Call the answer is the one read at its first question, even if another thread has
    // changed the file since.
    if (const Call *call = openCall())
        return call->m_description;
    QMutexLocker lock(&m_mutex);
    return readJson(descriptionFileName()).toObject();
}

bool VirtualPhone::isValid() const
{
    QMutexLocker lock(&m_mutex);
    // Looks at the file itself and not at an open Call. A description that is there but damaged is
    // not valid, though isPresent() still says yes.
    return readJson(descriptionFileName()).isObject();
}

bool VirtualPhone::isPresent() const
{
    if (const Call *call = openCall())
        return call->m_present;
    return QFileInfo::exists(descriptionPath());
}

bool VirtualPhone::updateDescription(const QJsonObject &changes)
{
    // Held from the reading to the writing, so two updates in this object cannot undo each other.
    QMutexLocker lock(&m_mutex);
    const QJsonValue current = readJson(descriptionFileName());
    // A missing or damaged description is not replaced by one that has just the changes in it.
    if (!current.isObject())
        return false;
    QJsonObject desc = current.toObject();
    // Merged at the top level alone: an object given for "properties" replaces the old one whole,
    // with keys it does not mention dropped.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        desc[it.key()] = it.value();
    return writeJson(descriptionFileName(), desc);
}

QString VirtualPhone::serialNumber() const { return description().value("serial").toString(); }

// A negative or missing delay counts as none.
int VirtualPhone::readDelayMs() const { return qMax(0, description().value(QStringLiteral("readDelayMs")).toInt(0)); }

QString VirtualPhone::storageRoot() const
{
    // Asked for on nearly each path translation, which is why methods that translate several paths
    // open a Call first.
    const QString root = description().value("properties").toObject().value("10").toString();
    return root.isEmpty() ? QStringLiteral("/storage/emulated/0") : root;
}

QString VirtualPhone::localPath(const QString &phonePath) const { return QFile::decodeName(localBytes(phonePath)); }

QString VirtualPhone::phonePath(const QString &localFile) const
{
    const QString storage = m_folder + QLatin1Char('/') + QLatin1String(kStorage);
    const QString local = QDir::cleanPath(localFile);
    // A comparison of texts, without looking at links. The storage folder itself gives an empty
    // result, as just paths below it match; the part kept begins with the slash.
    if (!local.startsWith(storage + QLatin1Char('/')))
        return QString();
    return storageRoot() + local.mid(storage.size());
}

QList<ContactItem> VirtualPhone::contacts(bool withDeleted) const
{
    QMutexLocker lock(&m_mutex);
    QList<ContactItem> list;
    const auto take = [&](const QJsonValue &v) {
        ContactItem c = contactFromJson(v.toObject());
        if (withDeleted || !c.deleted)
            list << c;
    };
    // A store that cannot be read gives an empty list, the same as one without contacts; records
    // handed out before the fault are dropped.
    return storeRecords(kContacts, take) ? list : QList<ContactItem>();
}

// With "failInserts": {"contacts": 2} the first two contacts are refused and the third is
// accepted. The caller holds m_mutex, so the description is read with readJson() and not
// description().
bool VirtualPhone::refuseInsert(const char *kind)
{
    if (!m_stores->failInsertsRead) {
        m_stores->failInserts = readJson(descriptionFileName()).toObject().value("failInserts").toObject();
        m_stores->failInsertsRead = true;
    }
    const QString key = QLatin1String(kind);
    int &refused = m_stores->refused[key];
    if (refused >= m_stores->failInserts.value(key).toInt(0))
        return false;
    ++refused;
    return true;
}

qint64 VirtualPhone::nextDefaultSmsAppAnswer()
{
    QMutexLocker lock(&m_mutex);
    const QJsonObject d = readJson(descriptionFileName()).toObject();
    // Counted even when the answer turns out to be a single value or missing.
    const int call = m_stores->defaultSmsAppCalls++;
    const QJsonValue answers = d.value("defaultSmsAppAnswers");
    // The list "defaultSmsAppAnswers" wins over the single "defaultSmsAppAnswer". An answer that
    // is no number gives 0.
    const QJsonValue answer = answers.isUndefined() ? d.value("defaultSmsAppAnswer") : nthAnswer(answers, call);
    return qint64(answer.toDouble(0));
}

qint64 VirtualPhone::insertContact(const ContactItem &contact)
{
    QMutexLocker lock(&m_mutex);
    // Asked before anything else, so a refused insert leaves the store untouched but uses up one
    // refusal.
    if (refuseInsert("contacts"))
        return -1;
    StoreState &store = m_stores->byName[kContacts];
    // The ids in the store have to be current before one is chosen or checked.
    if (!refreshStore(store, m_folder + QLatin1Char('/') + kContacts))
        return -1;
    ContactItem c = contact;
    c.deleted = false;
    // A contact keeps its own id when that is above 0 and free. With 1, 2 and 7 in the store, id 5
    // is kept, while 2 or 0 becomes 8.
    if (c.id <= 0 || store.ids.contains(c.id))
        c.id = store.maxId + 1;
    return addToStore(kContacts, contactToJson(c)) ? c.id : -1;
}

QList<ARawMessage> VirtualPhone::rawMessages(bool withDeleted) const
{
    QMutexLocker lock(&m_mutex);
    QList<ARawMessage> list;
    // The messages of one address share its text; the records with
    // attachments get them once the store is read.
    QSet<QString> addresses;
    // The position in the list and the whole record, kept for the messages with attachments alone,
    // so the other records can be let go.
    QList<QPair<int, QJsonObject>> withParts;
    const auto take = [&](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        ARawMessage m = messageFromJson(o);
        if (!withDeleted && m.deleted)
            return;
        // insert() gives back the element already in the set when there is an equal one, so a
        // thousand messages of one address hold a single copy of its text.
        m.address = *addresses.insert(m.address);
        if (!o.value("parts").toArray().isEmpty())
            withParts << qMakePair(list.size(), o);
        list << std::move(m);
    };
    const bool ok = storeRecords(kMessages, take);
    // Released before the attachments: messageParts() asks for the storage root and reads files,
    // and both may need this lock.
    lock.unlock();
    if (!ok)
        return QList<ARawMessage>();
    QHash<QString, QByteArray> partFiles;
    for (const auto &record : qAsConst(withParts))
        for (const AbMsgPiece &piece : messageParts(record.second, partFiles))
            list[record.first].parts << ARawMessage::Part{piece.mimeType, piece.fileName, piece.data};
    return list;
}

int VirtualPhone::messageCount(bool withDeleted) const
{
    QMutexLocker lock(&m_mutex);
    int count = 0;
    const auto take = [&](const QJsonValue &v) {
        if (withDeleted || !v.toObject().value("deleted").toBool())
            ++count;
    };
    // Here -1 tells an unreadable store from one with no messages, which the list methods do not
    // do.
    return storeRecords(kMessages, take) ? count : -1;
}

// The attachments of a message record; a file named by many parts is read
// once (through `partFiles`) and the parts share its bytes.
QList<AbMsgPiece> VirtualPhone::messageParts(const QJsonObject &record, QHash<QString, QByteArray> &partFiles) const
{
    QList<AbMsgPiece> pieces;
    for (const QJsonValue &pv : record.value("parts").toArray()) {
        const QJsonObject po = pv.toObject();
        AbMsgPiece piece;
        const QString file = po.value("file").toString();
        // The path in the record is relative to the storage; just its last part is shown as the
        // name.
        piece.fileName = QFileInfo(file).fileName();
        // A type given in the record wins over the one found from the suffix.
        piece.mimeType = po.value("mime").toString(mimeOf(file));
        if (!file.isEmpty()) {
            auto it = partFiles.find(file);
            if (it == partFiles.end()) {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                // The result is not looked at: a file that cannot be read leaves an attachment
                // with the bytes that arrived, perhaps none, and the message is still listed.
                readFile(storageRoot() + QLatin1Char('/') + file, &buffer);
                it = partFiles.insert(file, buffer.data());
            }
            piece.data = it.value();
        }
        pieces << piece;
    }
    return pieces;
}

QList<AbMsgSession> VirtualPhone::messageSessions(bool withDeleted) const
{
    QList<AbMsgSession> sessions;
    // The position of each thread in `sessions`. Positions are used and not pointers, because the
    // list may move its elements while it grows.
    QMap<quint64, int> byThread;
    // For each session, at the same position, the number given to each address in it.
    QList<QMap<QString, qint64>> indexes;
    // The attachments of a message (session, content, record) are read
    // once the store is.
    struct WithParts
    {
        int session;
        int content;
        QJsonObject record;
    };
    QList<WithParts> withParts;
    QMutexLocker lock(&m_mutex);
    const auto take = [&](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        const ARawMessage raw = messageFromJson(o);
        if (raw.deleted && !withDeleted)
            return;
        if (!byThread.contains(raw.threadId)) {
            byThread.insert(raw.threadId, sessions.size());
            AbMsgSession s;
            s.threadId = raw.threadId;
            sessions << s;
            indexes << QMap<QString, qint64>();
        }
        const int at = byThread.value(raw.threadId);
        // Taken after the append above: a reference from before it could point to memory the list
        // has left.
        AbMsgSession &s = sessions[at];
        QMap<QString, qint64> &index = indexes[at];
        // The addresses of a session are numbered from 1 in the order they turn up. The name shown
        // is the one in the first record of the address.
        if (!index.contains(raw.address)) {
            AbMsgIdentifier ident;
            ident.index = index.size() + 1;
            ident.address = raw.address;
            ident.name = o.value("name").toString();
            index.insert(raw.address, ident.index);
            s.identifiers.insert(ident.index, ident);
        }
        AbMsgContent c;
        c.id = raw.id;
        c.identifierIndex = index.value(raw.address);
        // A draft is the owner's own message, like the sent ones. Each kind
        // is dated by its own date; a message without it takes the other.
        const bool outgoing = raw.type == ARawMessage::Sent || raw.type == ARawMessage::Outbox
            || raw.type == ARawMessage::Failed || raw.type == ARawMessage::Queued || raw.type == ARawMessage::Draft;
        const QString own = outgoing ? raw.dateSent : raw.dateReceived;
        // A sent message without dateSent but with dateReceived 1700000000000 is dated by the
        // latter. With both missing the text is empty, toLongLong() gives 0, and the message is
        // dated 1970.
        const QString when = own.isEmpty() ? (outgoing ? raw.dateReceived : raw.dateSent) : own;
        c.date = QDateTime::fromMSecsSinceEpoch(when.toLongLong());
        c.subject = raw.subject;
        c.outgoing = outgoing ? 1 : 0;
        c.read = raw.read;
        c.sent = raw.type == ARawMessage::Sent ? 1 : 0;
        c.pending = (raw.type == ARawMessage::Outbox || raw.type == ARawMessage::Queued) ? 1 : 0;
        c.draft = raw.type == ARawMessage::Draft ? 1 : 0;
        c.sendFailed = raw.type == ARawMessage::Failed ? 1 : 0;
        c.deleted = raw.deleted ? 1 : 0;
        if (!raw.body.isEmpty()) {
            AbMsgPiece text;
            text.mimeType = QStringLiteral("text/plain");
            text.data = raw.body.toUtf8();
            text.data.squeeze(); // the conversion leaves room for three bytes a character
            c.pieces << text;
        }
        // The size before the append below is the position this message will get.
        if (!o.value("parts").toArray().isEmpty())
            withParts << WithParts{at, int(s.contents.size()), o};
        // The session carries the time of its newest message, in seconds and not in milliseconds.
        s.date = qMax(s.date, c.date.toSecsSinceEpoch());
        s.contents << std::move(c);
    };
    const bool ok = storeRecords(kMessages, take);
    lock.unlock();
    if (!ok)
        return QList<AbMsgSession>();
    QHash<QString, QByteArray> partFiles;
    // Added behind the text, so the body of a message stays its first piece.
    for (const WithParts &record : qAsConst(withParts))
        sessions[record.session].contents[record.content].pieces << messageParts(record.record, partFiles);
    // Sorting must come after the attachments are in, since withParts names messages by their
    // position in store order. Messages of the same time keep that order.
    for (AbMsgSession &s : sessions)
        std::stable_sort(s.contents.begin(), s.contents.end(),
                         [](const AbMsgContent &a, const AbMsgContent &b) { return a.date < b.date; });
    return sessions;
}

qint64 VirtualPhone::insertMessage(const ARawMessage &message)
{
    QMutexLocker lock(&m_mutex);
    if (refuseInsert("messages"))
        return -1;
    StoreState &store = m_stores->byName[kMessages];
    if (!refreshStore(store, m_folder + QLatin1Char('/') + kMessages))
        return -1;
    // The id the message brings along is not used; the store numbers its messages itself.
    const qint64 id = store.maxId + 1;
    // The store files a message under the thread of its address.
    const quint64 thread = store.threadOfAddress.value(message.address, store.maxThread + 1);
    // An address already in thread 4 gets 4 again. A new one, with 7 as the highest thread so far,
    // opens thread 8. The thread id of the given message does not count.
    QJsonObject o;
    o["id"] = double(id);
    o["threadId"] = double(thread);
    o["address"] = message.address;
    o["dateReceived"] = message.dateReceived;
    o["dateSent"] = message.dateSent;
    o["subject"] = message.subject;
    o["body"] = message.body;
    o["type"] = message.type;
    o["read"] = message.read;
    o["deleted"] = false;
    return addToStore(kMessages, o) ? id : -1;
}

QList<AbCallLog> VirtualPhone::callLogs(bool withDeleted) const
{
    QMutexLocker lock(&m_mutex);
    QList<AbCallLog> list;
    const auto take = [&](const QJsonValue &v) {
        const QJsonObject o = v.toObject();
        AbCallLog c;
        c.address = o.value("address").toString();
        // Kept as a number of milliseconds, so a missing or unreadable date is 0 here and not an
        // invalid date.
        c.date = toMs(o.value("date"));
        c.duration = o.value("duration").toInt();
        c.flagOrType = o.value("type").toInt();
        c.name = o.value("name").toString();
        c.contactId = toInt64(o.value("contactId"));
        c.countryCode = o.value("countryCode").toString();
        c.isNew = o.value("isNew").toInt();
        c.deleted = o.value("deleted").toBool();
        if (withDeleted || !c.deleted)
            list << c;
    };
    return storeRecords(kCallLogs, take) ? list : QList<AbCallLog>();
}

// Call records are written without an id, so there is none to return and the caller gets just
// success or failure.
bool VirtualPhone::insertCallLog(const AbCallLog &entry)
{
    QMutexLocker lock(&m_mutex);
    if (refuseInsert("callLogs"))
        return false;
    QJsonObject o;
    o["address"] = entry.address;
    o["date"] = double(entry.date);
    o["duration"] = entry.duration;
    o["type"] = entry.flagOrType;
    o["name"] = entry.name;
    o["contactId"] = double(entry.contactId);
    o["countryCode"] = entry.countryCode;
    o["isNew"] = entry.isNew;
    o["deleted"] = false;
    return addToStore(kCallLogs, o);
}

QList<AbWhatsAppChat> VirtualPhone::whatsAppChats(bool withDeleted) const
{
    // Asked before the lock is taken, as storageRoot() may take it too.
    const QString root = storageRoot();
    QMutexLocker lock(&m_mutex);
    QList<AbWhatsAppChat> list;
    for (const QJsonValue &v : readJson(kWhatsApp).toArray()) {
        const QJsonObject o = v.toObject();
        AbWhatsAppChat chat;
        chat.id = toInt64(o.value("id"));
        chat.jid = o.value("jid").toString();
        chat.subject = o.value("subject").toString();
        chat.type = o.value("type").toInt();
        for (const QJsonValue &m : o.value("members").toArray())
            chat.members << m.toString();
        chat.deleted = o.value("deleted").toBool();
        if (chat.deleted && !withDeleted)
            continue;
        for (const QJsonValue &mv : o.value("messages").toArray()) {
            const QJsonObject mo = mv.toObject();
            AbWhatsAppMessage m;
            m.id = toInt64(mo.value("id"));
            m.date = toDate(mo.value("date"));
            m.member = mo.value("member").toString();
            m.fromMe = mo.value("fromMe").toBool();
            m.type = mo.value("type").toInt();
            m.text = mo.value("text").toString();
            const QString media = mo.value("media").toString();
            // Media paths in the file are relative to the storage and are handed out as full phone
            // paths; whether the file exists is not checked.
            m.mediaPath = media.isEmpty() ? QString() : root + QLatin1Char('/') + media;
            // A message that does not say otherwise counts as sent.
            m.sentDone = mo.value("sentDone").toBool(true);
            m.broadcast = mo.value("broadcast").toBool();
            // A deleted chat makes its messages deleted, whatever they say themselves.
            m.deleted = chat.deleted || mo.value("deleted").toBool();
            if (withDeleted || !m.deleted)
                chat.messages << m;
        }
        list << chat;
    }
    return list;
}

// Every file of the storage with its details: "path" (relative to the
// storage, not-UTF-8 bytes kept as in decodeFileName), "size", "mtime" (ms)
// and the keys media.json gives for it. Links count only when they lead to
// a file inside the storage.
bool VirtualPhone::listingHolds(const Listing &listing) const
{
    // Tells whether a kept walk is still true by one lstat for each folder, without reading names
    // again. A changed file content goes unnoticed, which does no harm because a listing holds
    // names alone.
    if (listing.storage != storageBytes())
        return false;
    for (const WalkedFolder &f : listing.folders) {
        struct stat st;
        if (::lstat(f.path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_dev != f.device
            || st.st_ino != f.inode || !sameTime(st.st_mtim, f.modified) || !sameTime(st.st_ctim, f.changed))
            return false;
    }
    return true;
}

QVector<VirtualPhone::StorageFile> VirtualPhone::storageFiles() const
{
    const QByteArray storage = storageBytes();
    {
        // Held for the check but not for the walk, so two threads may walk at the same time; the
        // one that ends last decides what is kept.
        QMutexLocker lock(&m_listingMutex);
        if (m_listing && listingHolds(*m_listing))
            return m_listing->files;
    }
    auto listing = std::make_unique<Listing>();
    listing->storage = storage;
    // The clock is read before the walk, so a folder changed while it goes on looks recent and the
    // listing is not kept.
    struct timespec now = {};
    ::clock_gettime(CLOCK_REALTIME, &now);
    listing->taken = now;
    QList<QByteArray> files;
    // Empty when the storage folder is missing: the list is then empty too, and it is not kept, so
    // files show up as soon as the folder does.
    const QByteArray base = resolvedPath(storage);
    bool links = false;
    if (!base.isEmpty())
        collectFiles(storage, QByteArray(), base, true, files, &listing->folders, &links);
    // Each name is kept in both forms: decoded for comparing with media.json, and as bytes for
    // opening the file.
    for (const QByteArray &f : qAsConst(files))
        listing->files.append({decodeFileName(f), f});
    std::sort(listing->files.begin(), listing->files.end(),
              [](const StorageFile &a, const StorageFile &b) { return a.first < b.first; });
    // Taken before the listing is moved into the member, after which it can no longer be read from
    // here.
    const QVector<StorageFile> relatives = listing->files;
    // Kept only when a change after this walk is sure to show in a folder's
    // times: no links (their targets change unseen) and no folder changed
    // within the clock's granularity of the walk.
    auto recent = [&](const struct timespec &t) {
        // Two changes within one tick of the file system's clock leave the same time, so a fresh
        // one is no proof of what the walk saw. A time ahead of the clock gives a negative
        // distance and counts as recent as well.
        const qint64 ns = qint64(now.tv_sec - t.tv_sec) * 1000000000LL + (now.tv_nsec - t.tv_nsec);
        return ns < kListingSettleNs;
    };
    bool keep = !base.isEmpty() && !links;
    for (const WalkedFolder &f : qAsConst(listing->folders))
        keep = keep && !recent(f.modified) && !recent(f.changed);
    QMutexLocker lock(&m_listingMutex);
    if (keep)
        m_listing = std::move(listing);
    else
        m_listing.reset();
    return relatives;
}

QList<QJsonObject> VirtualPhone::fileEntries(bool withDeleted,
                                             const std::function<bool(const QString &, const QJsonObject &)> &wanted,
                                             bool withStat) const
{
    QMutexLocker lock(&m_mutex);
    // Keyed by the path relative to the storage. When media.json names a path twice, the later
    // entry replaces the earlier.
    QMap<QString, QJsonObject> overrides;
    for (const QJsonValue &v : readJson(kMedia).toArray()) {
        const QJsonObject o = v.toObject();
        overrides.insert(o.value("path").toString(), o);
    }
    // media.json is read by now, and walking a large storage should not hold up the inserts.
    lock.unlock();
    const QByteArray storage = storageBytes();
    const QVector<StorageFile> files = storageFiles();
    QList<QJsonObject> entries;
    QByteArray local = storage + '/';
    for (const StorageFile &file : files) {
        const QString &relative = file.first;
        // The files on disk lead: one without an entry gets an empty object, and an entry whose
        // file is missing is not listed.
        QJsonObject o = overrides.value(relative);
        // Decided before the stat below, so unwanted files cost no system call.
        if ((o.value("deleted").toBool() && !withDeleted) || !wanted(relative, o))
            continue;
        // Sizes and times as they are now, asked once per answer.
        if (withStat) {
            struct stat st;
            // Cut back to the storage path and its slash; the same buffer serves each file,
            // without a new allocation per name.
            local.resize(storage.size() + 1);
            local.append(file.second);
            // The file is gone since the walk, or was listed from a walk made earlier; it is left
            // out.
            if (::stat(local.constData(), &st) != 0)
                continue;
            o["size"] = double(st.st_size);
            o["mtime"] = double(qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000);
        }
        o["path"] = relative;
        entries << o;
    }
    return entries;
}

qint64 VirtualPhone::fileId(const QString &phonePath)
{
    // The id depends on the phone path alone, so it stays the same between runs without being
    // stored anywhere, and changes when the file is renamed.
    const QByteArray h = QCryptographicHash::hash(phonePath.toUtf8(), QCryptographicHash::Md5);
    qint64 id = 0;
    for (int i = 0; i < 8; ++i)
        id = (id << 8) | quint8(h.at(i));
    // The top bit is cleared to keep ids from being negative: a hash that begins with FF gives an
    // id that begins with 7F.
    return id & Q_INT64_C(0x7fffffffffffffff);
}

bool VirtualPhone::isPhotoFile(const QString &fileName)
{
    static const QSet<QString> kPhotos = {"jpg", "jpeg", "png", "gif", "bmp", "webp", "heic"};
    return kPhotos.contains(QFileInfo(fileName).suffix().toLower());
}

int VirtualPhone::mediaKindOf(const QString &fileName)
{
    static const QSet<QString> kVideos = {"mp4", "3gp", "mkv", "avi", "mov", "webm"};
    static const QSet<QString> kAudio = {"mp3", "m4a", "aac", "wav", "ogg", "flac", "amr"};
    static const QSet<QString> kDocuments
        = {"pdf", "txt", "csv", "rtf", "doc", "docx", "xls", "xlsx", "ppt", "pptx", "odt", "html"};
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (kVideos.contains(suffix))
        return AbMediaTrack::Video;
    if (kAudio.contains(suffix)) {
        // Ringtones and recordings are told by their folder, so the caller must pass the path and
        // not just the name: "Ringtones/a.MP3" is a ringtone, "Music/a.mp3" is music and so is a
        // bare "a.mp3".
        const QString lower = fileName.toLower();
        if (lower.contains(QLatin1String("ringtones/")))
            return AbMediaTrack::Ringtone;
        if (lower.contains(QLatin1String("recordings/")))
            return AbMediaTrack::Recording;
        return AbMediaTrack::Music;
    }
    if (kDocuments.contains(suffix))
        return AbMediaTrack::Document;
    // 0 means that the file is no media track; mediaTracks() leaves such files out.
    return 0;
}

QList<AbMediaTrack> VirtualPhone::mediaTracks(bool withDeleted) const
{
    const Call call(this);
    const QString root = storageRoot();
    QList<AbMediaTrack> list;
    const auto isTrack = [](const QString &relative, const QJsonObject &o) {
        // A "kind" in media.json wins over the suffix, in both directions: 0 hides a song, and
        // another value lists a file whose suffix is unknown.
        return o.value("kind").toInt(mediaKindOf(relative)) != 0;
    };
    for (const QJsonObject &o : fileEntries(withDeleted, isTrack)) {
        const QString relative = o.value("path").toString();
        const int kind = o.value("kind").toInt(mediaKindOf(relative));
        const QFileInfo info(relative);
        const QDateTime mtime = QDateTime::fromMSecsSinceEpoch(qint64(o.value("mtime").toDouble()));
        AbMediaTrack t;
        t.kind = kind;
        t.path = root + QLatin1Char('/') + relative;
        // Made from the full phone path, so the same file has the same id here, in photos() and in
        // albums().
        t.id = fileId(t.path);
        // Without a title the name up to the last dot is used: "a.b.mp3" is shown as "a.b".
        t.title = o.value("title").toString(info.completeBaseName());
        t.size = quint64(o.value("size").toDouble());
        t.duration = quint64(o.value("duration").toDouble());
        t.width = quint64(o.value("width").toDouble());
        t.height = quint64(o.value("height").toDouble());
        // A date in media.json wins over the file's time. Creation and change carry the same
        // value, in seconds.
        const QDateTime modified = o.contains("date") ? toDate(o.value("date")) : mtime;
        t.dateCreated = QString::number(modified.toSecsSinceEpoch());
        t.dateModified = QString::number(modified.toSecsSinceEpoch());
        t.album = o.value("album").toString();
        t.artist = o.value("artist").toString();
        t.composer = o.value("composer").toString();
        t.year = o.value("year").toInt();
        t.mimeType = mimeOf(relative);
        const QString thumb = o.value("thumb").toString();
        t.thumbPath = thumb.isEmpty() ? QString() : root + QLatin1Char('/') + thumb;
        t.formatCode
            = o.contains("formatCode") ? QString::number(o.value("formatCode").toInt()) : formatCodeOf(relative);
        t.kindName = kind == AbMediaTrack::Video ? QStringLiteral("video")
            : kind == AbMediaTrack::Document     ? QStringLiteral("document")
                                                 : QStringLiteral("audio");
        t.deleted = o.value("deleted").toBool();
        list << t;
    }
    return list;
}

namespace {
// Photos are the pictures outside the thumbnail caches.
bool isGalleryPhoto(const QString &relative, const QJsonObject &)
{
    return VirtualPhone::isPhotoFile(relative) && !relative.contains(QLatin1String("/.thumbnails/"));
}
} // namespace

QList<AbPhotoItem> VirtualPhone::photos(bool withDeleted) const
{
    const Call call(this);
    const QString root = storageRoot();
    QList<AbPhotoItem> list;
    for (const QJsonObject &o : fileEntries(withDeleted, isGalleryPhoto)) {
        const QString relative = o.value("path").toString();
        const QFileInfo info(relative);
        const QDateTime mtime = QDateTime::fromMSecsSinceEpoch(qint64(o.value("mtime").toDouble()));
        AbPhotoItem p;
        p.path = root + QLatin1Char('/') + relative;
        p.id = fileId(p.path);
        p.uuid = QCryptographicHash::hash(p.path.toUtf8(), QCryptographicHash::Md5).toHex();
        // The file name with its suffix, unlike for tracks, whose title goes without it.
        p.title = o.value("title").toString(info.fileName());
        const QString thumb = o.value("thumb").toString();
        p.thumbPath = thumb.isEmpty() ? QString() : root + QLatin1Char('/') + thumb;
        // Here -1 stands for "not given", since 0 can be a real value.
        p.orientation = o.value("orientation").toInt(-1);
        p.width = o.value("width").toInt();
        p.height = o.value("height").toInt();
        p.fileSize = quint64(o.value("size").toDouble());
        const QDateTime modified = o.contains("date") ? toDate(o.value("date")) : mtime;
        p.createDate = modified;
        p.modificationDate = modified;
        p.burstSortToken = o.value("burstSortToken").toDouble();
        p.deleted = o.value("deleted").toBool();
        list << p;
    }
    return list;
}

QList<AbAlbumItem> VirtualPhone::albums() const
{
    const Call call(this);
    // A photo is in the albums media.json names for it ("albums": titles),
    // else in the album of its folder; "albums": [] puts it in none.
    const QString root = storageRoot();
    QList<AbAlbumItem> list;
    QMap<QString, int> byKey;
    // An album is made when its first photo turns up, so albums come in the order of their first
    // photos and none is empty.
    auto addTo = [&](const QString &key, const QString &title, qint64 photo) {
        if (!byKey.contains(key)) {
            byKey.insert(key, list.size());
            AbAlbumItem a;
            a.id = fileId(key);
            a.uuid = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Md5).toHex();
            a.title = title;
            list << a;
        }
        list[byKey.value(key)].photoIds << photo;
    };
    // Albums need names only: the files are not asked for sizes or times.
    for (const QJsonObject &o : fileEntries(false, isGalleryPhoto, false)) {
        const QString relative = o.value("path").toString();
        const QString path = root + QLatin1Char('/') + relative;
        if (o.contains("albums")) {
            // A photo with several titles is put in each of those albums. The prefix "album:"
            // keeps such a title apart from a folder path used as key.
            for (const QJsonValue &title : o.value("albums").toArray())
                addTo(QStringLiteral("album:") + title.toString(), title.toString(), fileId(path));
        } else {
            // The whole folder path is the key, so two folders of the same name stay two albums
            // that merely share their title.
            const QString folder = QFileInfo(path).path();
            addTo(folder, QFileInfo(folder).fileName(), fileId(path));
        }
    }
    return list;
}

bool VirtualPhone::pullFails(const QString &phonePath) const
{
    const QString root = storageRoot();
    // Cleaned the same way as in plainLocal(), so different spellings of a path find the same
    // entry.
    const QString path = QDir::cleanPath(QString(phonePath).replace(QLatin1Char('\\'), QLatin1Char('/')));
    if (!path.startsWith(root + QLatin1Char('/')))
        return false;
    const QString relative = path.mid(root.size() + 1);
    QMutexLocker lock(&m_mutex);
    for (const QJsonValue &v : readJson(kMedia).toArray()) {
        const QJsonObject o = v.toObject();
        // The first entry for the path decides, even when a later one says something else.
        if (o.value("path").toString() == relative)
            return o.value("pullFails").toBool();
    }
    return false;
}

bool VirtualPhone::readFile(const QString &phonePath, QIODevice *out, qint64 offset, qint64 length) const
{
    const Call call(this);
    // Wrong arguments are refused before anything is opened; a negative offset is one of them.
    if (!out || !out->isWritable() || offset < 0)
        return false;
    const int fd = openLocal(phonePath, O_RDONLY);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // A length of 0 or less means up to the end of the file. An offset right at the end writes
    // nothing and succeeds; one beyond it leaves a negative rest and fails.
    qint64 left = length > 0 ? length : qint64(st.st_size) - offset;
    // A phone that loses the connection halfway through this file.
    const bool failHalfway = ok && pullFails(phonePath);
    // Of 1000 bytes the first 500 are written and the call then fails, so the caller has to deal
    // with a part it already received.
    if (failHalfway)
        left /= 2;
    // A buffer as large as the file up to 1 MiB: a small file costs no
    // large allocation.
    QByteArray buf(ok ? int(qBound<qint64>(1, left, 1 << 20)) : 0, Qt::Uninitialized);
    qint64 at = offset;
    while (ok && left > 0) {
        const ssize_t n = ::pread(fd, buf.data(), size_t(qMin<qint64>(left, buf.size())), off_t(at));
        // Interrupted by a signal before a byte was read: tried again, not counted as an error.
        if (n < 0 && errno == EINTR)
            continue;
        // An end before the wanted length leaves `left` above 0, so asking for more than the file
        // holds fails although the bytes there were written.
        if (n <= 0)
            break;
        ok = out->write(buf.constData(), n) == n;
        at += n;
        left -= n;
    }
    ::close(fd);
    return ok && left == 0 && !failHalfway;
}

bool VirtualPhone::writeFile(const QString &phonePath, QIODevice *in)
{
    const Call call(this);
    // Empty for a path that leads out of the storage, in which case no folder is made either.
    const QString local = localPath(phonePath);
    if (local.isEmpty() || !in || !in->isReadable())
        return false;
    QDir().mkpath(QFileInfo(local).path());
    // The file appears under its name with commit() and replaces one already there;
    // placeIncoming() in contrast never replaces.
    QSaveFile f(local);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    while (!in->atEnd()) {
        const QByteArray buf = in->read(1 << 20);
        // No data although the source says it is not at its end is an error; without this test the
        // loop would not finish.
        if (buf.isEmpty() || f.write(buf) != buf.size()) {
            f.cancelWriting();
            return false;
        }
    }
    return f.commit();
}

bool VirtualPhone::writeFile(const QString &phonePath, const QByteArray &bytes)
{
    const Call call(this);
    const QString local = localPath(phonePath);
    if (local.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(local).path());
    QSaveFile f(local);
    // Leaving without commit() drops the temporary file, and an old file of that name stays as it
    // was.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

QStringList VirtualPhone::listFiles(const QString &phoneFolder, bool recursive) const
{
    const Call call(this);
    const QByteArray local = localBytes(phoneFolder);
    QStringList list;
    // Links are checked against the whole storage and not against the folder asked for, so one
    // that leads to another folder of the phone still counts.
    const QByteArray base = resolvedPath(storageBytes());
    if (local.isEmpty() || base.isEmpty())
        return list;
    QList<QByteArray> files;
    collectFiles(local, QByteArray(), base, recursive, files);
    const QString folder = QDir::cleanPath(QString(phoneFolder).replace(QLatin1Char('\\'), QLatin1Char('/')));
    // The names come back as phone paths that can be passed to readFile() as they are, even when
    // their bytes are not UTF-8.
    for (const QByteArray &f : qAsConst(files))
        list << folder + QLatin1Char('/') + decodeFileName(f);
    list.sort();
    return list;
}

QString VirtualPhone::importBackupFile(const QString &backupFolder, const QString &relative, const QString &phoneFolder,
                                       const QByteArray &key)
{
    const Call call(this);
    // The source is checked before the target, so a file not in the backup changes nothing on the
    // phone.
    const QString source = backupSource(backupFolder, relative);
    if (source.isEmpty())
        return QString();
    const std::unique_ptr<IncomingFile> file = incomingFile(relative, phoneFolder);
    if (!file || !file->copySource(source, key))
        return QString();
    // The path the file really got, which may carry a number; empty when a step failed.
    return placeIncoming(file.get());
}

QString VirtualPhone::backupSource(const QString &backupFolder, const QString &relative)
{
    const QString base = QDir::cleanPath(QDir(backupFolder).absolutePath());
    // Cleaned first, so a name with ".." that leads out of the backup fails the comparison that
    // follows.
    const QString source = QDir::cleanPath(base + QLatin1Char('/') + relative);
    if (!source.startsWith(base + QLatin1Char('/')))
        return QString();
    // A path without links lies where it says; links in the backup are
    // resolved: the file must really lie inside it.
    const int plainSource = openNoLinks(QFile::encodeName(source), O_PATH);
    if (plainSource >= 0) {
        ::close(plainSource);
        return source;
    }
    // A missing file is refused at once; just a link on the way, or a kernel that cannot tell, is
    // worth the full look.
    if (errno != ELOOP && errno != ENOSYS)
        return QString();
    // The backup folder is resolved once while the same one is asked, and
    // anew before a file is refused.
    static QMutex mutex;
    // Shared by the calls of the whole process, hence the lock. It pays when many files of one
    // backup are asked for in a row.
    static InsideFolder inside;
    QMutexLocker lock(&mutex);
    inside.setFolder(base);
    if (inside.contains(source))
        return source;
    // What was resolved earlier may be out of date, so a refusal counts just after the folder has
    // been resolved again.
    inside = InsideFolder(base);
    return inside.contains(source) ? source : QString();
}

// One file on its way to the phone, in three steps: incomingFile() chooses the folder and the name
// wanted, copySource() brings the bytes in, and placeIncoming() gives them their name. The steps
// are apart so that the copying needs nothing from the phone object.
VirtualPhone::IncomingFile::IncomingFile(const QString &localFolder, const QString &target)
    : m_localFolder(localFolder)
    , m_target(target)
{
}

VirtualPhone::IncomingFile::~IncomingFile() = default;

std::unique_ptr<VirtualPhone::IncomingFile> VirtualPhone::incomingFile(const QString &relative,
                                                                       const QString &phoneFolder)
{
    const Call call(this);
    QStringList parts = QDir::cleanPath(QString(relative).replace(QLatin1Char('\\'), QLatin1Char('/')))
                            .split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Nothing is left after cleaning, so there is no name to give the file.
    if (parts.isEmpty())
        return nullptr;
    const QString fileName = parts.last();
    QString target;
    if (!phoneFolder.isEmpty()) {
        // A folder without a leading slash is taken as lying below the storage root. Just the
        // file's own name is kept; its folders in the backup are not rebuilt.
        const QString folder
            = phoneFolder.startsWith(QLatin1Char('/')) ? phoneFolder : storageRoot() + QLatin1Char('/') + phoneFolder;
        target = folder + QLatin1Char('/') + fileName;
    } else {
        // "/<Type>/Path/<phone path below the storage>"
        if (parts.size() >= 3 && parts.at(1) == QLatin1String("Path"))
            parts = parts.mid(2);
        // "/Photo/Path/DCIM/a.jpg" loses its first two parts and becomes "<root>/DCIM/a.jpg". A
        // path of another form is placed below the root with all its folders.
        target = storageRoot() + QLatin1Char('/') + parts.join(QLatin1Char('/'));
    }
    // Whatever ".." is left in the folder given is worked out here; a target outside the storage
    // is then refused by plainLocal() and localPath().
    target = QDir::cleanPath(target);
    // A folder that is there with no link in its path takes the file as it
    // is; any other is checked (links resolved) and made.
    const QByteArray plainFolder = plainLocal(QFileInfo(target).path());
    // O_DIRECTORY makes a file that stands in the folder's place fail here and go the longer way.
    const int folderFd = plainFolder.isEmpty() ? -1 : openNoLinks(plainFolder, O_PATH | O_DIRECTORY);
    QString localFolder;
    if (folderFd >= 0) {
        ::close(folderFd);
        localFolder = QFile::decodeName(plainFolder);
    } else {
        // The target need not exist: its deepest existing folder is resolved and has to lie in the
        // storage.
        const QString local = localPath(target);
        if (local.isEmpty())
            return nullptr;
        localFolder = QFileInfo(local).path();
    }
    std::unique_ptr<IncomingFile> file(new IncomingFile(localFolder, target));
    // Just noted, so that a source that cannot be opened leaves no empty folders on the phone.
    file->m_makeFolder = folderFd < 0; // once its source opens
    return file;
}

bool VirtualPhone::IncomingFile::copyFrom(const QString &backupFolder, const QString &relative, const QByteArray &key)
{
    // A source outside the backup comes back empty, and copySource() refuses it.
    return copySource(backupSource(backupFolder, relative), key);
}

bool VirtualPhone::IncomingFile::copySource(const QString &source, const QByteArray &key)
{
    // One copy per object: after a failed attempt m_out is still set, and a second try is refused
    // and not mixed with the first.
    if (m_out || source.isEmpty())
        return false;
    std::unique_ptr<QIODevice> in;
    if (key.isEmpty()) {
        in = std::make_unique<QFile>(source);
    } else {
        auto file = std::make_unique<EncryptedFile>(source);
        file->setPassword(key, EncryptedFile::DecipherOnly);
        in = std::move(file);
    }
    // Opened before the folder is made and before an output file exists.
    if (!in->open(QIODevice::ReadOnly))
        return false;
    if (m_makeFolder)
        QDir().mkpath(m_localFolder);
    // Whole or not at all: an unnamed file of the target's folder, named
    // when complete (no sync per file; the phone's storage takes it like any
    // copy). The folder was checked with the target, and the names tried
    // when it is placed differ only in their last part, which is created,
    // never followed.
    m_out = std::make_unique<PendingFile>(m_localFolder, QStringLiteral(".part-"));
    if (!m_out->open())
        return false;
    QByteArray buf(1 << 20, Qt::Uninitialized);
    qint64 copied = 0;
    // Where the part begins that the disk has not been asked to write yet.
    qint64 writebackFrom = 0;
    for (;;) {
        const qint64 n = in->read(buf.data(), buf.size());
        if (n < 0 || (n > 0 && m_out->device()->write(buf.constData(), n) != n))
            return false;
        if (n == 0)
            break;
        // With full reads, a file of 20 MiB starts its writeback at 8 and at 16 MiB, and the call
        // after the loop takes the rest. The flush comes first because the kernel can only write
        // out what has left the file object's own buffer.
        copied += n;
        // A large file goes to the disk as it is written.
        if (copied - writebackFrom >= kWritebackRunBytes && m_out->device()->flush()) {
            ::sync_file_range(m_out->device()->handle(), writebackFrom, copied - writebackFrom, SYNC_FILE_RANGE_WRITE);
            writebackFrom = copied;
        }
    }
    // Reading no more bytes is not enough as a sign of success: deciphering may have failed, or
    // the source may have stopped before its end. In both cases the file is not marked whole and
    // cannot be placed.
    auto *encrypted = dynamic_cast<EncryptedFile *>(in.get());
    if ((encrypted && encrypted->hasFailed()) || !in->atEnd() || !m_out->finish(QDateTime()))
        return false;
    // A large file goes to the disk while the next one is read; the restore
    // syncs once at its end.
    if (copied >= kWritebackBytes)
        ::sync_file_range(m_out->device()->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
    // Set last, after each check; placeIncoming() takes nothing without it.
    m_whole = true;
    return true;
}

QString VirtualPhone::placeIncoming(IncomingFile *file)
{
    if (!file || !file->m_whole)
        return QString();
    // The data is moved out and the mark cleared, so a second call with the same object returns an
    // empty path and does not place the file twice.
    const std::unique_ptr<PendingFile> out = std::move(file->m_out);
    file->m_whole = false;
    // Nothing on the phone is replaced: a taken name gets " (2)", " (3)",
    // ... before its extension.
    const QFileInfo wanted(file->m_target);
    // The number goes before the last suffix: "a.jpg" becomes "a (2).jpg" and "a.tar.gz" becomes
    // "a.tar (2).gz". A name without a suffix gets it at its end.
    const QString suffix = wanted.suffix().isEmpty() ? QString() : QLatin1Char('.') + wanted.suffix();
    const QString stem = wanted.suffix().isEmpty() ? wanted.fileName() : wanted.completeBaseName();
    const QString localStem = file->m_localFolder + QLatin1Char('/');
    // The wanted name is tried first, then the numbers 2 to 9999. Placing is simply attempted,
    // without asking first whether the name is free, so a file that appears in between is not
    // overwritten.
    for (int n = 1; n < 10000; ++n) {
        const QString name = n == 1 ? wanted.fileName() : stem + QStringLiteral(" (%1)").arg(n) + suffix;
        if (out->place(localStem + name))
            return wanted.path() + QLatin1Char('/') + name;
        // Just a taken name leads to the next number; another error, such as a full disk, would be
        // the same for each name. errno must be read right after place(), before another call
        // changes it.
        if (errno != EEXIST)
            return QString();
    }
    return QString();
}

VirtualPhone::ShellAnswer VirtualPhone::shellAnswer(const QJsonObject &description, const QStringList &command, int run)
{
    ShellAnswer answer;
    const QJsonObject answers = description.value("shell").toObject();
    // The words are joined by single spaces to form the key: "getprop" and "a.b" look up "getprop
    // a.b". Where one argument ended and the next began does not count.
    const QString key = command.join(QLatin1Char(' '));
    if (answers.contains(key)) {
        // A list of answers is walked through by `run`, the last one being repeated; a single
        // object is the answer for each run.
        const QJsonObject a = nthAnswer(answers.value(key), run).toObject();
        answer.known = true;
        answer.code = a.value("code").toInt();
        answer.output = a.value("output").toString();
        answer.error = a.value("error").toString();
        // The delay is held to 10000 at most, so a description cannot stall a caller for long.
        answer.delayMs = qMin(a.value("delayMs").toInt(), 10000);
        return answer;
    }
    // Answered without an entry in the description, but an entry for "id" wins because it is
    // looked up first. The "rooted" value decides which user is shown.
    if (command.size() == 1 && command.first() == QLatin1String("id")) {
        const bool rooted = description.value("root").toObject().value("rooted").toBool();
        answer.known = true;
        answer.output = rooted ? QStringLiteral("uid=0(root) gid=0(root) groups=0(root) context=u:r:su:s0")
                               : QStringLiteral("uid=2000(shell) gid=2000(shell) groups=2000(shell)");
        return answer;
    }
    // value(0) gives an empty text for an empty command, where first() would need an element. The
    // message has the form the phone's shell uses.
    answer.error = QStringLiteral("/system/bin/sh: %1: inaccessible or not found").arg(command.value(0));
    return answer;
}
