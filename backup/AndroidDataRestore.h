#pragma once
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

#include "vantor/AbCallLog.h"

class CProgressCallback;
class PRAbstractItem;
class PRBackup;
class UniDevice;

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
    int countSmsToRestore();
    QString restoreSizeText() const;

    // Deciphered content of a file of the backup, empty when it cannot be
    // opened, lies outside the backup folder or does not decipher.
    QByteArray readEncryptedFile(const QString &path) const;

    // The call-log entries the load kept, in file order.
    const QList<AbCallLog> &callLogs() const { return m_callLogs; }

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
    void skipLoad(int type);

    qint64 restoreSms(double step, bool previousComplete);
    qint64 restoreContacts(double step, bool previousComplete);
    qint64 restoreCallLogs(double step, bool previousComplete);
    qint64 restorePhotos(double step, bool previousComplete);
    qint64 restoreMedia(int type, double step, bool previousComplete);
    qint64 skipRestore(int type);
    // The phone writes inserted records in batches: writes what it still
    // holds and takes what it could not store off `written`. Every restorer
    // that inserts records ends its type with it.
    qint64 settleInserts(class AbService *service, qint64 written);

    // Holds a load or restore while paused; false when cancelled meanwhile.
    bool waitWhilePaused();
    UniDevice *currentDevice() const;

    PRBackup *m_data = nullptr;
    CProgressCallback *m_callback = nullptr;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_paused{false};
    std::atomic<int> m_defaultAppAnswer{0};
    std::atomic<UniDevice *> m_device{nullptr};
    QSet<int> m_types;
    QString m_backupFolder;
    QString m_password;
    QString m_phoneFolder;
    QMap<int, double> m_weights;

    QList<AbCallLog> m_callLogs;
    // The entry each loaded call-log item was built from.
    QHash<const PRAbstractItem *, int> m_callLogOfItem;
};
