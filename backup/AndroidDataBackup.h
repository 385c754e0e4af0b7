#pragma once
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

class CProgressCallback;
class PRBackup;
class UniDevice;

// Writes one backup folder from the collected data of the current phone:
// free-space check, the folder, one writer per chosen type in the order
// 0, 1, 3, 6, 8, 9, 10, the description files and the outcome. Created and
// run on the worker thread; only setPause and setCancel come from the GUI
// thread, and they only set flags.
class AndroidDataBackup : public QObject
{
    Q_OBJECT
public:
    explicit AndroidDataBackup(QObject *parent = nullptr);
    ~AndroidDataBackup() override;

    void setBackupData(PRBackup *data);
    void setPassword(const QString &password);
    void setTypes(const QSet<int> &types);
    void setPause(bool paused);
    void setCancel(bool cancel);
    bool isCancelled() const { return m_cancel.load(); }

    void startBackup(PRBackup *data, CProgressCallback *callback);

    // The folder of the current (or last) run.
    QString backupFolder() const { return m_backupFolder; }

    static qint64 folderSize(const QString &folder);

signals:
    void sgStartBackup(int type);
    void sgBackupFinished(const QString &sizeText, qlonglong total, qlonglong written);
    void sgNotEnoughFreeDisk(const QString &neededSize);

private:
    QString checkFreeSpace();
    void initProgressWeights();
    void clearOnCancel();
    bool encryptFile(const QString &path, double share);
    QString writeBackupInfo();
    // Saves a finished description or data document and enciphers it.
    bool saveAndEncrypt(const class QDomDocument &document, const QString &path, double share);

    qint64 backupContacts();
    qint64 backupSms();
    qint64 backupCallLogs();
    qint64 backupPhotos();
    qint64 backupMedia(int type);
    // A writer that is not available in this build: logged and skipped.
    qint64 skipType(int type);

    // True when the run may go on; cancels itself when the folder went away.
    bool checkFolderAndCancel();
    // Holds the run while paused; false when it was cancelled meanwhile.
    bool waitWhilePaused();
    UniDevice *currentDevice() const;

    QString m_password;
    QSet<int> m_types;
    QMap<int, double> m_weights;
    PRBackup *m_data = nullptr;
    CProgressCallback *m_callback = nullptr;
    std::atomic<bool> m_cancel{false};
    QString m_backupFolder;
    QString m_createTime;
    std::atomic<bool> m_paused{false};
    QByteArray m_key;
    // Types whose writer is not available; types.info leaves them out.
    QSet<int> m_skippedTypes;
};
