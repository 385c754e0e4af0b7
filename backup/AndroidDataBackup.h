#pragma once
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include "backup/BackupKeys.h"
#include "gendra/Utils.h"

#include <atomic>
#include <functional>
#include <memory>

class CProgressCallback;
class FilesInFlight;
class PRBackup;
class UniDevice;

// Writes one backup folder from the collected data of the phone it was
// given: free-space check, the folder, one writer per chosen type in the
// order 0, 1, 3, 6, 8, 9, 10, the description files and the outcome. Created
// and run on the worker thread; setDevice, setPause and setCancel come from
// the GUI thread, and they only store atomics.
//
// Every file is written enciphered as it is written (BackupFileCipher), and
// the folder is marked incomplete until its description files are written,
// so a kill leaves no plain data and a folder the next start removes. A data
// file that cannot be written whole is removed and its type is counted as
// failed: it counts in the total but not in the written total.
class AndroidDataBackup : public QObject
{
    Q_OBJECT
public:
    explicit AndroidDataBackup(QObject *parent = nullptr);
    ~AndroidDataBackup() override;

    void setBackupData(PRBackup *data);
    void setPassword(const QString &password);
    // The next backup's folder keys, stretched beforehand (while the phone
    // was collected); used when made for the password the backup has, else
    // its keys are stretched when its folder is made. Used once.
    void setNewFolderKeys(const BackupKeys::NewFolderKeys &keys) { m_newKeys = keys; }
    void setTypes(const QSet<int> &types);
    // The phone to back up; the owner hands it over on the GUI thread
    // (again when the phone came back during a pause).
    void setDevice(UniDevice *device) { m_device.store(device); }
    void setPause(bool paused);
    void setCancel(bool cancel);
    bool isCancelled() const { return m_cancel.load(); }

    void startBackup(PRBackup *data, CProgressCallback *callback);

    // The folder of the current (or last) run.
    QString backupFolder() const { return m_backupFolder; }

    // Types of the last run whose data file could not be written.
    QSet<int> failedTypes() const { return m_failedTypes; }

    static qint64 folderSize(const QString &folder);

    // Whether media kind `kind` belongs to data type `type`: audio (9) 1, 3,
    // 4, 5, 6; videos (8) 2; documents (10) 16; no other type has kinds.
    static bool isMediaKindOfType(int kind, int type);
    // Whether the media writer of `type` backs `track` up: by the extension
    // of its path first (audio, video; a picture never), then by its kind,
    // and only when it has bytes.
    static bool isBackedUpAs(const struct AbMediaTrack &track, int type);

signals:
    void sgStartBackup(int type);
    void sgBackupFinished(const QString &sizeText, qlonglong total, qlonglong written);
    void sgNotEnoughFreeDisk(const QString &neededSize);
    // The run was refused before it wrote anything; `message` says why to
    // the user. No sgBackupFinished follows.
    void sgBackupError(const QString &message);

private:
    QString checkFreeSpace();
    void initProgressWeights();
    void clearOnCancel();
    QString writeBackupInfo();
    // The data file of `type` written as a stream (BackupXml::saveDataStream)
    // with its share of the progress, or the type noted as failed, unless
    // `write` answered false because the run was cut (`*cut` true): then
    // there is no file and nothing is noted.
    bool saveDataStream(int type, const QString &rootName, qint64 count, double share,
                        const std::function<bool(class QXmlStreamWriter &)> &write, const bool *cut);
    void noteFailedType(int type);

    qint64 backupContacts();
    qint64 backupSms();
    qint64 backupCallLogs();
    qint64 backupPhotos();
    qint64 backupMedia(int type);

    // One phone file of a record on its way into the backup: a small one's
    // bytes, held until the window of files in flight writes them; a large
    // one written already, as it was pulled.
    struct PulledFile
    {
        QString place; // where it goes; empty: the record names no file
        QByteArray bytes;
        bool inMemory = false;
        bool ok = false; // pulled (or written), or nothing to pull
    };
    // What one record takes into the backup: its file and thumbnail.
    struct RecordFiles
    {
        PulledFile file;
        PulledFile thumb;
        bool thumbStored = false;
    };
    // Pulls phone file `phonePath` for the backup at `relative`
    // (BackupFolder::phoneFileInBackup): a file claiming under
    // FilesInFlight::kSmallFileBytes (`size`, -1 unknown) into memory, any
    // other enciphered straight into its place. Not ok, with nothing left
    // there, when the place would leave the backup folder or the pull failed.
    PulledFile pullForBackup(class AbFileService *files, const QString &phonePath, const QString &relative,
                             qint64 size);
    // A record's file (none for an empty `relative`) and, when that came,
    // its thumbnail (none for an empty `thumbRelative`).
    RecordFiles pullRecordFiles(class AbFileService *files, const QString &phonePath, const QString &relative,
                                qint64 size, const QString &thumbPhonePath, const QString &thumbRelative);
    // Writes what `files` holds through the window of files in flight, then
    // `then(stored, thumbStored)` on this thread, in the order of the
    // calls: the record's data file entry goes in only once its file is
    // known stored. A thumbnail is kept only beside a stored file.
    void storeRecordFiles(RecordFiles files, const std::function<void(bool stored, bool thumbStored)> &then);
    // Writes a pulled small file's bytes enciphered (on a thread of the
    // window); true when it is stored, or was already.
    bool storePulled(const PulledFile &file) const;
    // Makes `folder` and checks it lies inside the backup, once a run.
    bool readyFolder(const QString &folder);
    // A record of `type` that could not be written whole: it is left out of
    // the data file and counts in the total, not in the written total.
    void noteFailedRecord(int type, const QString &what);

    // `part` of the progress spread over `n` records: the share of one, or,
    // without records, the whole part added at once (and 0).
    double recordShare(double part, int n);
    // True when the run may go on; cancels itself when the folder went away.
    bool checkFolderAndCancel();
    // The run has to hold: paused, or its phone is away (PhoneAway).
    bool holding() const;
    // Holds the run while paused or while its phone is away; false when it
    // was cancelled meanwhile or the phone stayed away (then cancelled).
    bool waitWhilePaused();
    UniDevice *currentDevice() const;

    // What the phone (or the scan result) gave for one record.
    enum class Record {
        Fetched, // to be written: counts and takes its share of the progress
        Skipped, // nothing to write, no progress
    };
    // The record walk of every writer. For each of `count` records:
    // `fetch(i)` asks for record i (and pulls its files); then the
    // folder-and-cancel check; a record skipped ends there; while the run
    // holds, the walk waits and `again()` answers whether the phone's list
    // is still the same one (then record i is fetched again, nothing having
    // been written of it); then `write(i)` writes the fetched record into
    // the data file and `share` of the progress is added. False when the
    // walk ended early (cancelled, or the list changed).
    bool walkRecords(int count, double share, const std::function<Record(int)> &fetch,
                     const std::function<bool()> &again, const std::function<void(int)> &write);
    // A data file of `type` whose records the walk writes as it goes: the
    // root `rootName` with "Size" `count`, each record by `write` into the
    // stream, its share `fileShare` once written. False, with no file, when
    // the walk was cut; a file that could not be written notes the type as
    // failed (and answers true: the records were walked).
    bool walkIntoDataFile(int type, const QString &rootName, int count, double share, double fileShare,
                          const std::function<Record(int)> &fetch, const std::function<bool()> &again,
                          const std::function<void(class QXmlStreamWriter &, int)> &write);

    QString m_password;
    BackupKeys::NewFolderKeys m_newKeys;
    QSet<int> m_types;
    QMap<int, double> m_weights;
    PRBackup *m_data = nullptr;
    CProgressCallback *m_callback = nullptr;
    std::atomic<bool> m_cancel{false};
    QString m_backupFolder;
    InsideFolder m_insideBackup;  // m_backupFolder, resolved once a run
    QSet<QString> m_readyFolders; // made and checked inside this run
    // Small files enciphered and written beside the phone's thread; empty
    // whenever the run holds, ends a type or is cut.
    std::unique_ptr<FilesInFlight> m_inFlight;
    QString m_createTime;
    std::atomic<bool> m_paused{false};
    std::atomic<UniDevice *> m_device{nullptr};
    QByteArray m_key;        // the backup key stretched with the folder's salt
    QByteArray m_defaultKey; // the default key stretched with it (backup.info)
    QSet<int> m_failedTypes;
    // Records per type that could not be written (photo files, pulls).
    QMap<int, qint64> m_failedRecords;
};
