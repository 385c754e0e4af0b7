#pragma once
#include "ravith/ARawMessage.h"
#include "vantor/AbAlbumItem.h"
#include "vantor/AbCallLog.h"
#include "vantor/AbMediaTrack.h"
#include "vantor/AbMsgSession.h"
#include "vantor/AbPhotoItem.h"
#include "vantor/AbWhatsAppChat.h"
#include "vantor/ContactItem.h"

#include <QIODevice>
#include <QJsonObject>
#include <QMutex>
#include <QString>

// A virtual phone: a folder holding the phone's description ("device.json")
// and its data (contacts, messages, call logs and WhatsApp chats as JSON, the
// phone's storage under "storage/"). The format is described in
// docs/virtual-phone.md.
//
// Reads and writes go to the files each time, so a phone changed on disk is
// seen at once. Every function is safe to call from any thread.
class VirtualPhone
{
public:
    explicit VirtualPhone(const QString &folder);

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
    // Merges `changes` into the description's top-level keys and saves it.
    bool updateDescription(const QJsonObject &changes);

    QString serialNumber() const;
    // The phone path of its storage ("/storage/emulated/0" unless the
    // description's property 10 says otherwise).
    QString storageRoot() const;
    // The file on the computer behind a phone path below the storage root;
    // empty for a path outside it.
    QString localPath(const QString &phonePath) const;
    // The phone path of a file below the storage folder.
    QString phonePath(const QString &localFile) const;

    QList<ContactItem> contacts(bool withDeleted) const;
    // Adds a contact; returns its new id, -1 when it cannot be stored.
    qint64 insertContact(const ContactItem &contact);

    QList<ARawMessage> rawMessages(bool withDeleted) const;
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
    // Phone paths of the files below a phone folder.
    QStringList listFiles(const QString &phoneFolder, bool recursive) const;

    // Puts a file of a backup onto the phone: `backupFolder` + `relative`
    // (a path such as "/Photo/Path/DCIM/Camera/a.jpg"), deciphered with `key`
    // unless it is empty, is written into `phoneFolder` (empty: the folder the
    // relative path names below the storage). Returns the new phone path,
    // empty on failure. A relative path that leaves the backup folder is refused.
    QString importBackupFile(const QString &backupFolder, const QString &relative,
                             const QString &phoneFolder, const QByteArray &key);

    // Stable 63-bit id of a storage file, from its phone path.
    static qint64 fileId(const QString &phonePath);

    // Media kind of a file name (AbMediaTrack::Kind), 0 for photos and others.
    static int mediaKindOf(const QString &fileName);
    static bool isPhotoFile(const QString &fileName);

private:
    QJsonValue readJson(const QString &name) const;
    bool writeJson(const QString &name, const QJsonValue &value);
    QList<QJsonObject> fileEntries(bool withDeleted) const;

    QString m_folder;
    mutable QMutex m_mutex;
};
