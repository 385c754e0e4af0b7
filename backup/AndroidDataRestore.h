#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>

#include "gendra/FilesInFlight.h"
#include "gendra/Utils.h"
#include "gendra/XmlDocument.h"
#include "ravith/ARawMessage.h"
#include "vantor/AbAlbumItem.h"
#include "vantor/AbCallLog.h"
#include "vantor/AbMediaTrack.h"
#include "vantor/AbPhotoItem.h"
#include "vantor/AbService.h"
#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <memory>
#include <vector>

class CProgressCallback;
class PRAbstractItem;
class PRBackup;
class PRContactItem;
class PRSMSItem;
class UniDevice;
struct AbMsgSession;

// One conversation from the messages of one address, in file order: the
// last message with a thread number gives the thread, the last message the
// date. Nothing happens for an empty list or a null session.
void buildSmsSession(const QList<ARawMessage *> &messages, AbMsgSession *session);
// Appends the message made from `record` to `session`; `addressIndex` gives
// each address of the conversation its participant index (from 1).
void smsRecordToMessage(const ARawMessage &record, AbMsgSession &session, QMap<QString, int> &addressIndex);

// Loads the chosen types of a backup folder into a data set for review and
// keeps the raw records it read; restores the records the user selected to
// the current phone, messages first. Created and run on the worker thread;
// cancel, setPause and setDefaultAppResult come from the GUI thread and only
// set atomic flags.
class AndroidDataRestore : public QObject
{
    Q_OBJECT
public:
    explicit AndroidDataRestore(QObject *parent = nullptr);
    ~AndroidDataRestore() override;

    void setTypes(const QSet<int> &types);
    void setPassword(const QString &password);
    void setBackupPath(const QString &folder);
    // The phone to restore to; the owner hands it over on the GUI thread
    // (again when the phone came back during a pause).
    void setDevice(UniDevice *device) { m_device.store(device); }
    void setPause(bool paused);
    void cancel();
    void setDefaultAppResult(bool skip);

    bool startRestoreReview(PRBackup *data, CProgressCallback *callback);
    void startRestore();

    int countToRestore(int type);
    // The chosen types whose data file the load found damaged.
    QSet<int> damagedTypes() const { return m_damagedTypes; }
    int countSmsToRestore();
    // Selected items of the last restore that the phone already held: not
    // written again, counted apart from the written ones.
    qint64 skippedCount() const { return m_skipped.load(); }
    // The phone file a file of the backup came from: `relative` (such as
    // "/Photo/Path/DCIM/a.jpg") below its kind's folder, under `storageRoot`.
    static QString originalPhonePath(const QString &relative, const QString &storageRoot);
    QString restoreSizeText() const;

    // Deciphered content of a file of the backup, empty when it cannot be
    // opened, lies outside the backup folder or does not decipher.
    QByteArray readEncryptedFile(const QString &path) const;

    // The call-log entries the load kept, in file order.
    const QList<AbCallLog> &callLogs() const { return m_callLogs; }
    // The messages the load kept, by address (the engine owns them).
    const QMap<QString, QList<ARawMessage *>> &smsByAddress() const { return m_smsByAddress; }
    const QList<AbPhotoItem *> &loadedPhotos() const { return m_loadedPhotos; }
    const QList<AbAlbumItem *> &loadedAlbums() const { return m_loadedAlbums; }
    QList<AbMediaTrack *> mediaTracks(int type) const { return m_mediaTracksByType.value(type); }

    // Format codes of the Media Transfer Protocol (decimal text): 0 a
    // picture format, 6 a document format, 3 any other (or no number).
    static int classifyFileKind(const QString &formatCode);
    // "TXT", "HTML", "XML", "WORD", "EXCEL", "PPT" for the document formats.
    static QString documentFormatName(const QString &formatCode);

    // Fills the empty participant names of a loaded conversation from the
    // contacts of the loaded backup.
    void fillSmsContactNames(PRSMSItem *item);
    // Asks the phone to make `package` its default SMS app: the phone's
    // answer (0 done, -2 asking its user), -1 without a phone or when the
    // restore was cancelled at the pause point before.
    qint64 setDefaultSmsApp(const QString &package);

signals:
    void sgStartResotre(int type, bool hasDefaultApp, bool previousComplete);
    void sgSetDefaultAppResult(bool ok);
    void sgResetDefaultApp();
    void sgRestoreFinished(const QString &sizeText, qlonglong total, qlonglong written, bool complete);

private:
    void initProgressWeights();
    void loadContacts();
    void loadSms();
    void loadCallLogs();
    void loadPhotos();
    void loadMedia(int type);
    void loadDeviceName();
    void addContactItem(PRBackup *data, PRContactItem *item);
    void addPhotoItem(AbPhotoItem photo);
    void addMediaItem(AbMediaTrack track, int type);

    // An item the phone already holds: counted as skipped, its step added.
    void skipHeldItem(double step);
    // True when the phone holds the backup file `relative` of `size` bytes
    // at the place it came from.
    bool phoneHoldsFile(UniDevice *device, const QString &relative, qint64 size) const;

    // A type's files on their way to the phone: they are read, deciphered
    // and written by a window of threads while this thread asks the phone
    // for their places and names them, in the items' order.
    struct FileRun
    {
        FileRun(double s, const char *t, const QByteArray &k, std::function<void()> refresh)
            : step(s)
            , tag(t)
            , key(k)
            , afterPause(std::move(refresh))
        {
        }
        const double step;
        const char *const tag;
        const QByteArray key; // the backup folder's
        // Takes the services of the phone that is current after a pause.
        const std::function<void()> afterPause;
        qint64 written = 0;
        bool full = false;
        // Each file streams through a buffer of its own, so what is held in
        // flight is what is written and not yet named: at most 256 MiB
        // (a larger file goes alone). Last: it goes first, with what it holds.
        FilesInFlight window{3, 64, qint64(256) << 20};
    };
    using OpenFile = std::function<std::unique_ptr<VirtualPhone::IncomingFile>()>;
    using PlaceFile = std::function<int(VirtualPhone::IncomingFile *)>;
    // One file of a run, the backup file `relative` of `size` bytes: one
    // the phone holds already at the place it came from is skipped; else it
    // gets its place from `open` and, once its bytes are written beside the
    // engine's thread, its name from `place`, with the phone in hand after
    // any pause the run waited through; one of unknown size (-1) waits for
    // the files before it and goes by `whole`. Each outcome is counted and its step added in order; false
    // once the type ends (cancelled, or the phone is full).
    bool restoreFile(FileRun &run, const QString &relative, qint64 size, const OpenFile &open, PlaceFile place,
                     const std::function<int()> &whole);
    // The file outcome `answer` (0 restored) counted.
    void countFile(FileRun &run, int answer);
    // After a pause at the top of an item: the files in flight are named
    // first; false once the type ends.
    bool pauseFiles(FileRun &run);
    // The files still in flight named; a cut run names none of them.
    qint64 endFiles(FileRun &run);

    qint64 restoreSms(double step, bool previousComplete);
    qint64 restoreContacts(double step, bool previousComplete);
    qint64 restoreCallLogs(double step, bool previousComplete);
    qint64 restorePhotos(double step, bool previousComplete);
    qint64 restoreMedia(int type, double step, bool previousComplete);
    // The package the restore makes the default SMS app for this brand.
    static QString companionSmsPackage();
    // Messages the marked conversations hold (0 once cancelled).
    qint64 messagesOfMarkedConversations();
    // Checks the data file of `type` whole before anything of it is loaded,
    // and counts its records by element name into `counts`: false when there
    // is none, and when it does not decipher, does not parse, nests too deep
    // or its root is not `rootName` (another type's file): the type is
    // damaged then.
    bool checkDataFile(int type, const QString &rootName, QHash<QString, int> *counts);
    // Reads the checked data file of `type` (root `rootName`) record by
    // record: `record` gets
    // each child element of the root in file order (also "Size") and
    // answers false to stop. False when the file could not be read to its
    // end (changed since the check: the type is damaged then) or `record`
    // stopped.
    bool readDataFile(int type, const QString &rootName,
                      const std::function<bool(const XmlDocument::Element &)> &record);
    // Walks the child elements of the data file of `type` (names only unless
    // `whole`); false when the file cannot be opened, read whole, or its
    // root is not `rootName`.
    bool walkDataFile(int type, const QString &rootName, bool whole,
                      const std::function<bool(const XmlDocument::Element &)> &record);
    // The relative path of a backup file as a data file names it, when it
    // lies inside the backup folder; empty otherwise (links resolved).
    QString checkedRelativePath(const QString &relative) const;
    // The first of `records` for each path, so a restore finds an item's
    // record at once.
    template<typename Record> static QHash<QString, Record *> firstByPath(const QList<Record *> &records)
    {
        QHash<QString, Record *> index;
        index.reserve(records.size());
        for (Record *r : records)
            index.insert(r->path, index.value(r->path, r));
        return index;
    }
    // Whether `path` lies inside the backup folder (resolved once a run),
    // and the absolute path of `relative` when it does (else empty).
    bool insideBackup(const QString &path) const;
    QString resolvedInBackup(const QString &relative) const;
    // The key every file of the backup is enciphered with (the password's
    // key stretched with the folder's salt); empty for a damaged folder.
    QByteArray folderKey() const;
    // The phone writes inserted records in batches: writes what it still
    // holds and takes what it could not store off `written`. Every restorer
    // that inserts records ends its type with it.
    qint64 settleInserts(class AbService *service, qint64 written);

    // After a record failed: the current phone has no free space left, so
    // the type ends at once.
    bool phoneIsFull() const;
    // Holds a load or restore while paused; false when cancelled meanwhile.
    bool waitWhilePaused();
    UniDevice *currentDevice() const;
    // After a pause: the service `get` of the phone that is current now, the
    // one in hand when there is none. When `written` is given, what the old
    // service still holds of the inserted records is settled first.
    template<class Service>
    Service *serviceNow(Service *inHand, Service *(UniDevice::*get)() const, qint64 *written = nullptr)
    {
        UniDevice *now = currentDevice();
        Service *fresh = now ? (now->*get)() : nullptr;
        if (!fresh)
            return inHand;
        if (written && fresh != inHand)
            *written = settleInserts(inHand, *written);
        return fresh;
    }

    PRBackup *m_data = nullptr;
    CProgressCallback *m_callback = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_paused{false};
    std::atomic<qint64> m_skipped{0};
    std::atomic<int> m_defaultAppAnswer{0};
    std::atomic<UniDevice *> m_device{nullptr};
    QSet<int> m_types;
    // Types whose data file was found damaged by the load.
    QSet<int> m_damagedTypes;
    // Loaded contacts whose photo did not decipher or was refused.
    QSet<const PRAbstractItem *> m_photoLost;
    QString m_backupFolder;
    QString m_password;
    QString m_phoneFolder;
    QMap<int, double> m_weights;

    QList<AbCallLog> m_callLogs;
    // The entry each loaded call-log item was built from.
    QHash<const PRAbstractItem *, int> m_callLogOfItem;

    // Raw records of the load; the engine owns them all.
    std::vector<std::unique_ptr<ARawMessage>> m_smsRecords;
    QMap<QString, QList<ARawMessage *>> m_smsByAddress;
    std::vector<std::unique_ptr<AbPhotoItem>> m_photoRecords;
    QList<AbPhotoItem *> m_loadedPhotos;
    std::vector<std::unique_ptr<AbAlbumItem>> m_albumRecords;
    QList<AbAlbumItem *> m_loadedAlbums;
    std::vector<std::unique_ptr<AbMediaTrack>> m_trackRecords;
    QMap<int, QList<AbMediaTrack *>> m_mediaTracksByType;
    mutable QByteArray m_folderKey;
    mutable QString m_folderKeyOf;
    mutable InsideFolder m_insideBackup; // m_backupFolder, resolved once a run

    // The format tables, filled by the first engine.
    static QList<int> s_photoFormats;
    static QList<int> s_documentFormats;
    static QMap<int, QString> s_documentFormatNames;
};
