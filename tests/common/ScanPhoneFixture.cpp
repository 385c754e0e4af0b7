/*
 * Lays out the folder of a virtual phone with contacts, messages, calls, chats and stored files,
 * then opens it as an AdDevice. Each kind of record mixes ordinary entries with deleted ones, and
 * some names and texts hold control characters, path parts or markup. Records name their files
 * relative to the storage folder, so a path changed in one place must be changed in the other. All
 * files are written before the VirtualPhone is made over them.
 */
#include "common/ScanPhoneFixture.h"

#include "tambrel/AdDevice.h"
#include "vantor/VirtualPhone.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Anything that is not an array is written as an object, so a plain string or number would end up
// as an empty object.
void writeJson(const QString &path, const QJsonValue &v)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(v.isArray() ? QJsonDocument(v.toArray()).toJson() : QJsonDocument(v.toObject()).toJson());
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Opening a file for writing does not create its folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
}

// Encodes a small image of one colour in memory, so the stored pictures can really be decoded;
// format is a name that Qt's image writers know, such as "JPG".
QByteArray picture(Qt::GlobalColor color, const char *format)
{
    QImage img(16, 12, QImage::Format_RGB32);
    img.fill(color);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, format);
    return bytes;
}

// Lets nested records be written as one expression; when a key is repeated, the last value wins.
QJsonObject obj(std::initializer_list<QPair<QString, QJsonValue>> pairs)
{
    QJsonObject o;
    for (const auto &p : pairs)
        o.insert(p.first, p.second);
    return o;
}

} // namespace

ScanPhoneFixture::ScanPhoneFixture(const QString &folder)
    : m_folder(folder)
{
    QDir().mkpath(folder);
    writeJson(folder + "/device.json",
              obj({{"maker", "Acme"},
                   {"model", "Phone 7"},
                   {"serial", "ACME0007"},
                   {"androidVersion", "12"},
                   {"properties", obj({{"10", "/storage/emulated/0"}})}}));

    // The three contacts differ in how they are named: a display name, separate first and last
    // names, and a deleted one whose name holds "../", a control character and markup. The last
    // one's phone also has no type. A \x escape takes in every hex digit after it, so the text
    // behind \x01 must not begin with 0-9 or a-f.
    const QJsonArray contacts{
        obj({{"id", 1},
             {"displayName", "Alice Smith"},
             {"phones", QJsonArray{obj({{"type", "mobile"}, {"value", "+49 30 1111111"}})}},
             {"emails", QJsonArray{obj({{"type", "home"}, {"value", "alice@example.com"}})}}}),
        obj({{"id", 2},
             {"firstName", "Bob"},
             {"lastName", "Jones"},
             {"phones", QJsonArray{obj({{"type", "work"}, {"value", "030 2222222"}})}}}),
        obj({{"id", 3},
             {"displayName", "../../Eve\x01<Deleted>"},
             {"deleted", true},
             {"phones", QJsonArray{obj({{"value", "333"}})}}}),
    };
    writeJson(folder + "/contacts.json", contacts);

    // Messages 1 and 2 form one thread, received and then sent, and keep their time under
    // different keys. Times are strings of milliseconds: 1700000000000 is 2023-11-14 22:13:20 UTC,
    // and the reply follows 100 seconds later. The first two bodies hold characters with a meaning
    // in HTML and CSV. The deleted message's part names a picture that is written to storage
    // below.
    const QJsonArray messages{
        obj({{"id", 1},
             {"threadId", 1},
             {"address", "+49301111111"},
             {"dateReceived", "1700000000000"},
             {"body", "Hi Alice <b>&</b>"},
             {"type", 1}}),
        obj({{"id", 2},
             {"threadId", 1},
             {"address", "+49301111111"},
             {"dateSent", "1700000100000"},
             {"body", "Hi back, \"quoted\", comma"},
             {"type", 2}}),
        obj({{"id", 3},
             {"threadId", 2},
             {"address", "0302222222"},
             {"dateReceived", "1700000200000"},
             {"body", "See you"},
             {"type", 1}}),
        obj({{"id", 4},
             {"threadId", 3},
             {"address", "5555"},
             {"dateReceived", "1690000000000"},
             {"body", "deleted text"},
             {"type", 1},
             {"deleted", true},
             {"parts", QJsonArray{obj({{"file", "Pictures/mms/evil:\x01name?.png"}, {"mime", "image/png"}})}}}),
    };
    writeJson(folder + "/messages.json", messages);

    // Call times are numbers, unlike the strings in the messages. They are too large for an int
    // and so are given as doubles, which hold them exactly.
    const QJsonArray calls{
        obj({{"address", "+49 30 1111111"}, {"date", 1700000000000.0}, {"duration", 65}, {"type", 1}}),
        obj({{"address", "777"}, {"date", 1690000000000.0}, {"duration", 0}, {"type", 3}, {"deleted", true}}),
    };
    writeJson(folder + "/calllogs.json", calls);

    // Deletion occurs at two levels: message 3 is deleted inside a chat that remains, while the
    // second chat is deleted as a whole and its message carries no mark of its own. Message ids
    // run on from one chat to the next, 1 to 3 and then 4.
    const QJsonArray chats{
        obj({{"id", 1},
             {"jid", "49301111111@s.whatsapp.net"},
             {"subject", "Alice"},
             {"type", 0},
             {"messages",
              QJsonArray{
                  obj({{"id", 1}, {"date", "2023-11-14T22:13:20"}, {"member", "Alice"}, {"text", "hello"}}),
                  obj({{"id", 2},
                       {"date", "2023-11-14T22:14:00"},
                       {"fromMe", true},
                       {"type", 1},
                       {"text", "a picture"},
                       {"media", "WhatsApp/Media/IMG-0001.jpg"}}),
                  obj({{"id", 3},
                       {"date", "2023-11-14T22:15:00"},
                       {"member", "Alice"},
                       {"text", "oops"},
                       {"deleted", true}}),
              }}}),
        obj({{"id", 2},
             {"jid", "123@g.us"},
             {"subject", "Old group"},
             {"type", 1},
             {"deleted", true},
             {"messages", QJsonArray{obj({{"id", 4}, {"date", "2022-01-01T10:00:00"}, {"text", "bye"}})}}}),
    };
    writeJson(folder + "/whatsapp.json", chats);

    const QString s = folder + "/storage/";
    writeFile(s + "DCIM/Camera/a.jpg", picture(Qt::red, "JPG"));
    writeFile(s + "DCIM/Camera/b.png", picture(Qt::green, "PNG"));
    writeFile(s + "Pictures/old.jpg", picture(Qt::blue, "JPG"));
    // Must equal the "file" value of message 4, control character included.
    writeFile(s + "Pictures/mms/evil:\x01name?.png", picture(Qt::yellow, "PNG"));
    writeFile(s + "WhatsApp/Media/IMG-0001.jpg", picture(Qt::cyan, "JPG"));
    // A picture in a hidden folder, which no record mentions.
    writeFile(s + "DCIM/.thumbnails/t1.jpg", picture(Qt::gray, "JPG"));
    // Filler bytes with a known size, 3000 here and 2000 for the song, not playable media.
    writeFile(s + "Movies/clip.mp4", QByteArray(3000, 'v'));
    writeFile(s + "Music/song.mp3", QByteArray(2000, 'a'));
    writeFile(s + "Download/report.pdf", QByteArray("%PDF-1.4 report"));
    // Windows does not accept these characters in file names, so this name cannot be used there
    // unchanged.
    writeFile(s + "Download/notes<\x02>|*.txt", QByteArray("notes"));
    writeFile(s + "Download/gone.pdf", QByteArray("%PDF-1.4 gone"));
    // Both files exist in storage; only these records mark them as deleted. Files without a
    // record, such as a.jpg, carry no mark.
    const QJsonArray media{
        obj({{"path", "Pictures/old.jpg"}, {"deleted", true}, {"orientation", 90}}),
        obj({{"path", "Download/gone.pdf"}, {"deleted", true}}),
    };
    writeJson(folder + "/media.json", media);

    m_phone = std::make_shared<VirtualPhone>(folder);
    // The device shares ownership of the phone, so the fixture and the device work on the same
    // object.
    m_device = std::make_unique<AdDevice>(7, m_phone);
    m_device->setStatus(3);
}

// Defined here because destroying a unique_ptr to AdDevice needs the complete type.
ScanPhoneFixture::~ScanPhoneFixture() = default;
