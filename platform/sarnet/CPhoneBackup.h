#pragma once
#include <QDateTime>
#include <QSet>
#include <QString>

#include <atomic>

class CProgressCallback;
class QFileDevice;
class DiskSizeChecker;
class PRBackup;
class UniDevice;

// Collects the data of one phone into a PRBackup: first the phone's
// information, then the records of the chosen data types. Deleted records
// are found only with root privilege (or on a broken phone in the
// companion app's mode), as on a real phone. Files are pulled into the scan
// cache folder under the phone's names, each phone file once per scan, and
// keep the phone's date; what an earlier scan left there is written over.
//
// collectDatas runs on a worker thread; cancelParse may be called from any
// thread and makes it return soon. How a collection ended is left on the
// progress callback: error code 1 the phone was lost, 3 the disk is full.
class CPhoneBackup
{
public:
    // Error codes a failed collection leaves on the progress callback.
    enum ErrorCode { ErrorPhoneLost = 1, ErrorDiskFull = 3 };

    CPhoneBackup(UniDevice *phone, const QString &cacheFolder);
    virtual ~CPhoneBackup();
    CPhoneBackup(const CPhoneBackup &) = delete;
    CPhoneBackup &operator=(const CPhoneBackup &) = delete;

    void setGotRootPrivilege(bool granted);
    // Whether photo and media files are pulled into the cache (true). A
    // backup writes the files itself: it lists them only, and their items
    // name the files on the phone.
    void setPullFiles(bool pull) { m_pullFiles = pull; }
    bool pullFiles() const { return m_pullFiles; }
    bool gotRootPrivilege() const { return m_root.load(); }

    // The phone's model, system version, serial number and the like go
    // into the result's properties. False when the phone is gone.
    virtual bool collectInfos(PRBackup *result);
    // Collects the records of `dataTypes` into `result`, reporting through
    // `callback` and asking `checker` before files are written. True when
    // everything was collected; false after a cancel or an error.
    virtual bool collectDatas(PRBackup *result, const QSet<int> &dataTypes, CProgressCallback *callback,
                              DiskSizeChecker *checker, bool brokenPhone);

    UniDevice *backupDevice() const { return m_phone; }
    QString cacheFolder() const { return m_cacheFolder; }

    void cancelParse();
    bool isCancelled() const { return m_cancelled.load(); }

private:
    struct Run;
    bool phoneLost() const;
    bool collectContacts(Run &run);
    bool collectMessages(Run &run);
    bool collectCallLogs(Run &run);
    bool collectWhatsApp(Run &run);
    bool collectPhotos(Run &run);
    bool collectAppPictures(Run &run);
    bool collectMedia(Run &run);
    // Pulls a phone file into the cache, dated `changed` (the phone's date of
    // the file as the caller read it; invalid: asked of the phone); empty on
    // failure (the run's error is then set when the phone was lost or the
    // disk is full).
    QString pullToCache(Run &run, const QString &phonePath, quint64 size, const QString &folder,
                        const QDateTime &changed = QDateTime());
    // Writes a message part into the cache, dated `date` (the message's).
    QString writeToCache(Run &run, const QByteArray &bytes, const QString &folder, const QString &name,
                         const QDateTime &date);
    static void stamp(QFileDevice &file, const QDateTime &date);
    static QString cacheTarget(Run &run, const QString &wanted);

    UniDevice *m_phone;
    QString m_cacheFolder;
    std::atomic<bool> m_root{false};
    std::atomic<bool> m_cancelled{false};
    bool m_pullFiles = true;
};
