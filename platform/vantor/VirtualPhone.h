#pragma once
#include "gendra/Utils.h"
#include "ravith/ARawMessage.h"
#include "vantor/AbAlbumItem.h"
#include "vantor/AbCallLog.h"
#include "vantor/AbMediaTrack.h"
#include "vantor/AbMsgSession.h"
#include "vantor/AbPhotoItem.h"
#include "vantor/AbWhatsAppChat.h"
#include "vantor/ContactItem.h"

#include <QDateTime>
#include <QHash>
#include <QIODevice>
#include <QJsonObject>
#include <QMutex>
#include <QPair>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

// A virtual phone: a folder holding the phone's description ("device.json")
// and its data (contacts, messages, call logs and WhatsApp chats as JSON, the
// phone's storage under "storage/"). The format is described in
// docs/virtual-phone.md.
//
// A phone changed on disk is seen at once: what was parsed or walked is
// kept only as long as the files it came from are unchanged. The record
// stores (contacts, messages, call logs) are read one record at a time each
// time they are listed, so a listing needs the memory of what it lists, not
// of the file. Inserts into the record stores are
// kept in memory and written in batches: every kInsertBatch records, on
// flushInserts() and when the object goes, so a restore of many records
// writes each store a few times instead of once per record. A store that
// cannot be read (not JSON, not an array, unreadable) or that is a link
// refuses inserts and is never written over. Every function is safe to call
// from any thread.
class VirtualPhone
{
public:
    explicit VirtualPhone(const QString &folder);
    ~VirtualPhone();
    VirtualPhone(const VirtualPhone &) = delete;
    VirtualPhone &operator=(const VirtualPhone &) = delete;

    static constexpr int kInsertBatch = 2000;

    // One request's look at the phone. While a call is open on a thread,
    // the description is read once for it (whether the phone is there, its
    // storage root, its delay), however many helpers of the request ask; a
    // call opened inside another one for the same phone adds nothing. The
    // services open one per request, so each request sees the phone as it
    // is then, and a phone pulled between two requests fails the second.
    class Call
    {
    public:
        explicit Call(const VirtualPhone *phone);
        ~Call();
        Call(const Call &) = delete;
        Call &operator=(const Call &) = delete;

    private:
        friend class VirtualPhone;
        const VirtualPhone *m_phone = nullptr;
        Call *m_outer = nullptr;
        bool m_read = false;
        bool m_present = false;
        QJsonObject m_description;
    };

    // The storage is walked once and the walk kept while no folder it
    // walked changes; a folder changed less than this before a walk may
    // change again within the same tick of the file system's clock, so such
    // a walk is not kept.
    static constexpr qint64 kListingSettleNs = 100 * 1000 * 1000;
    // Writes the inserted records still held in memory. Returns how many
    // inserted records could not be stored since the last call (0: all of
    // them are on disk).
    int flushInserts();

    QString folder() const { return m_folder; }
    QString descriptionPath() const;
    static QString descriptionFileName();
    // The answer to the `n`-th (from 0) request of a kind whose description
    // value is `answers`: a list gives its n-th entry, its last one once the
    // list is used up; any other value answers every request.
    static QJsonValue nthAnswer(const QJsonValue &answers, int n);

    // The description; an empty object when the file is missing or not JSON.
    QJsonObject description() const;
    // True when the folder holds a readable description.
    bool isValid() const;
    // False once the folder or its description has gone (the phone was
    // pulled): its services then answer every call with an error, never with
    // an empty phone.
    bool isPresent() const;
    // Merges `changes` into the description's top-level keys and saves it.
    bool updateDescription(const QJsonObject &changes);

    // The phone's state now: while the phone is plugged in, the device
    // centre keeps its status and message in "state.json" beside the
    // description (a script step changes them without touching the
    // description); otherwise the description's "message" (13 when missing).
    // The programs that act on a phone (adb, dino) ask this.
    static QString stateFileName();
    int currentMessage() const;
    bool writeState(int status, int message);
    void removeState();

    QString serialNumber() const;
    // Milliseconds the phone's services take for each record read and file
    // pulled ("readDelayMs", 0 when missing): a slow phone for trying pause,
    // stop and unplugging during a scan.
    int readDelayMs() const;
    // The phone path of its storage ("/storage/emulated/0" unless the
    // description's property 10 says otherwise).
    QString storageRoot() const;
    // The file on the computer behind a phone path below the storage root;
    // empty for a path outside it, also when a link leads out of the phone
    // folder. As bytes, which is how files are opened (names need not be
    // UTF-8); the text form cannot always name such a file.
    QByteArray localBytes(const QString &phonePath) const;
    QString localPath(const QString &phonePath) const;
    bool exists(const QString &phonePath) const;
    // Bytes of a phone file, -1 when it is no file.
    qint64 fileSize(const QString &phonePath) const;
    // When a phone file was last changed: the date media.json gives for it,
    // else the file's own time; invalid when it is no file.
    QDateTime fileModified(const QString &phonePath) const;

    // Storage names as phone paths carry them: UTF-8, with every byte that
    // is not UTF-8 as the lone surrogate U+DC00 + byte (shown through
    // Utils::normalizeStringForSurrogate as a replacement character).
    static QString decodeFileName(const QByteArray &bytes);
    static QByteArray encodeFileName(const QString &name);
    // The phone path of a file below the storage folder.
    QString phonePath(const QString &localFile) const;

    QList<ContactItem> contacts(bool withDeleted) const;
    // Adds a contact; returns its new id, -1 when it cannot be stored.
    qint64 insertContact(const ContactItem &contact);

    QList<ARawMessage> rawMessages(bool withDeleted) const;
    // How many messages rawMessages() would list; -1 when the store cannot
    // be read.
    int messageCount(bool withDeleted) const;
    // Conversations built from the messages, one per thread id.
    QList<AbMsgSession> messageSessions(bool withDeleted) const;
    // Adds a message; returns its new id (above 0), -1 when it cannot be stored.
    qint64 insertMessage(const ARawMessage &message);

    QList<AbCallLog> callLogs(bool withDeleted) const;
    bool insertCallLog(const AbCallLog &entry);

    QList<AbWhatsAppChat> whatsAppChats(bool withDeleted) const;

    // Audio, video and document files of the storage.
    QList<AbMediaTrack> mediaTracks(bool withDeleted) const;
    QList<AbPhotoItem> photos(bool withDeleted) const;
    // One album per folder that holds photos.
    QList<AbAlbumItem> albums() const;

    // Copies `length` bytes (0: all) from `offset` of a phone file into `out`.
    bool readFile(const QString &phonePath, QIODevice *out, qint64 offset = 0, qint64 length = 0) const;
    // Writes a phone file (folders are created); replaces an existing file.
    bool writeFile(const QString &phonePath, QIODevice *in);
    bool writeFile(const QString &phonePath, const QByteArray &bytes);
    // Phone paths of the files below a phone folder (links only when they
    // lead to a file inside the storage; linked folders are not entered).
    QStringList listFiles(const QString &phoneFolder, bool recursive) const;

    // Puts a file of a backup onto the phone: `backupFolder` + `relative`
    // (a path such as "/Photo/Path/DCIM/Camera/a.jpg"), deciphered with `key`
    // unless it is empty, is written into `phoneFolder` (empty: the folder the
    // relative path names below the storage). Returns the new phone path,
    // empty on failure. A relative path that leaves the backup folder is refused.
    QString importBackupFile(const QString &backupFolder, const QString &relative, const QString &phoneFolder,
                             const QByteArray &key);

    // importBackupFile in three steps, so a file's bytes can be read,
    // deciphered and written on another thread while the phone's requests
    // go on: incomingFile() finds where the file goes (its folder checked
    // and made), copyFrom() fills an unnamed file there on any thread, and
    // placeIncoming() names it as importBackupFile would. A file never
    // placed leaves nothing behind.
    class IncomingFile
    {
    public:
        ~IncomingFile();
        IncomingFile(const IncomingFile &) = delete;
        IncomingFile &operator=(const IncomingFile &) = delete;

        // Fills the file with the file `relative` names inside
        // `backupFolder` (see backupSource), deciphered with `key` unless it
        // is empty; false when that lies outside, cannot be read or
        // deciphered whole, or a byte did not reach the file. Safe on any
        // thread, once.
        bool copyFrom(const QString &backupFolder, const QString &relative, const QByteArray &key);

    private:
        friend class VirtualPhone;
        IncomingFile(const QString &localFolder, const QString &target);
        bool copySource(const QString &source, const QByteArray &key);
        QString m_localFolder; // where the unnamed file is made
        QString m_target;      // the phone path it is meant for
        std::unique_ptr<class PendingFile> m_out;
        bool m_makeFolder = false;
        bool m_whole = false;
    };
    // The file `relative` names inside `backupFolder`, links resolved; empty
    // when it lies outside or is not there. Safe on any thread.
    static QString backupSource(const QString &backupFolder, const QString &relative);
    // Where the backup file `relative` goes (see importBackupFile); null
    // when the phone has no such place.
    std::unique_ptr<IncomingFile> incomingFile(const QString &relative, const QString &phoneFolder);
    // Names a filled file: a taken name gets " (2)", " (3)", ... before its
    // extension. Returns the new phone path, empty on failure (the file is
    // then dropped).
    QString placeIncoming(IncomingFile *file);

    // What the phone's shell answers to `command` (an argument vector, joined
    // by blanks and looked up as it stands in the description's "shell"
    // table; without an entry "id" answers root or shell by root.rooted).
    // No shell ever interprets the command. `known` is false when the phone
    // has no such command.
    struct ShellAnswer
    {
        bool known = false;
        int code = 0;
        QString output;
        QString error;
        int delayMs = 0;
    };
    static ShellAnswer shellAnswer(const QJsonObject &description, const QStringList &command, int run = 0);

    // Stable 63-bit id of a storage file, from its phone path.
    static qint64 fileId(const QString &phonePath);

    // Media kind of a file name (AbMediaTrack::Kind), 0 for photos and others.
    static int mediaKindOf(const QString &fileName);
    static bool isPhotoFile(const QString &fileName);

    // The answer to the next switch of the default SMS app:
    // "defaultSmsAppAnswers" one per call, the last one repeating, else
    // "defaultSmsAppAnswer" (0 done, -2 after asking the user, other: refused).
    qint64 nextDefaultSmsAppAnswer();

    // Appends `line` and a line feed to the log file `path` (created when
    // missing); false when it cannot be written or is a link, which is
    // never followed.
    static bool appendLogLine(const QString &path, const QString &line);

private:
    struct Stores;
    QList<AbMsgPiece> messageParts(const QJsonObject &record, QHash<QString, QByteArray> &partFiles) const;
    // "failInserts": {"contacts": n, "messages": n, "callLogs": n}: the
    // next n inserts of that kind are refused. Under m_mutex.
    bool refuseInsert(const char *kind);
    // media.json's "pullFails" of a file: its pulls stop halfway and fail.
    bool pullFails(const QString &phonePath) const;
    // A JSON file of the phone folder, parsed once until it changes;
    // `stamp` gets the file's stamp ("missing", "link" or its identity).
    QJsonValue readJson(const QString &name, QByteArray *stamp = nullptr) const;
    static QJsonValue parseJsonFile(const QString &path);
    bool writeJson(const QString &name, const QJsonValue &value);
    // Hands the records of a store, one at a time, to `take`: those of its
    // file, then those inserted and not written yet. False when the store
    // cannot be read or is a link (what `take` was given is then no
    // answer). Under m_mutex.
    bool storeRecords(const QString &name, const std::function<void(const QJsonValue &)> &take) const;
    // Adds a record to a store; false when the store refuses inserts.
    bool addToStore(const QString &name, const QJsonObject &record);
    bool flushStore(const QString &name);
    // `wanted` picks the files by relative name and media.json entry
    // before anything is asked of them; without `withStat` the entries
    // carry no size or time.
    QList<QJsonObject> fileEntries(bool withDeleted,
                                   const std::function<bool(const QString &, const QJsonObject &)> &wanted,
                                   bool withStat = true) const;
    // The storage's files (relative names, sorted). A walk is kept and
    // answers again while none of the folders it walked has changed since
    // (a file added, removed or renamed changes its folder), so a run that
    // asks for photos, tracks and albums walks the storage once.
    struct Listing;
    using StorageFile = QPair<QString, QByteArray>; // the name as text and as bytes
    QVector<StorageFile> storageFiles() const;
    bool listingHolds(const Listing &listing) const;

    QByteArray storageBytes() const;
    // The open call of this thread for this phone, read; null when none is
    // open.
    Call *openCall() const;
    // The local file a phone path names below the storage, before any part
    // of it is looked at; empty for a path outside the storage root.
    // `relative` gets the part below the storage folder.
    QByteArray plainLocal(const QString &phonePath, QByteArray *relative = nullptr) const;
    // Opens the file behind a phone path (open(2) flags): at once when no
    // part of its path is a link, else only when the links stay inside the
    // storage. -1 when it cannot be opened or lies outside.
    int openLocal(const QString &phonePath, int flags) const;
    bool statFile(const QString &phonePath, qint64 *size, class QDateTime *modified) const;

    QString m_folder;
    mutable QMutex m_mutex;
    std::unique_ptr<Stores> m_stores; // under m_mutex
    mutable QMutex m_parsedMutex;
    // readJson's files by name: the stamp of what was parsed and its value.
    mutable QHash<QString, QPair<QByteArray, QJsonValue>> m_parsed; // under m_parsedMutex
    mutable QMutex m_listingMutex;
    mutable std::unique_ptr<Listing> m_listing; // under m_listingMutex
};
