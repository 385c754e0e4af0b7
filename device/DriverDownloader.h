#pragma once
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

class DriverDownloaderWorker;

// Downloads a phone maker's USB driver package into the product's temporary
// folder on a thread of its own and checks the file's MD5 digest. The
// package is chosen by the factory from the phone's vendor and product ids.
// Signals arrive queued on the GUI thread: sgProgress (percent) zero or more
// times, then sgFinished once with 0, -1 cancelled, -2 target not opened,
// -3 no transfer handle, -4 file unreadable or digest mismatch, or the
// transfer's error (a libcurl code or a non-2xx HTTP status).
class DriverDownloader : public QObject
{
    Q_OBJECT
public:
    // The package for a phone (ids in lower-case hexadecimal); null when
    // the maker has none. The caller owns the object.
    static DriverDownloader *create(const QString &vendorId, const QString &productId);

    // `fileName` on the server, "/" + the local file name, the package's MD5.
    DriverDownloader(const QString &fileName, const QString &localName, const QString &expectedDigest);
    // Cancels a running download and waits for its thread.
    ~DriverDownloader() override;

    // Starts the download; once per object.
    Q_INVOKABLE void start();
    // The transfer stops at its next progress report.
    Q_INVOKABLE void cancel();

    QString url() const { return m_strUrl; }
    QString target() const { return m_strTarget; }
    QString expectedDigest() const { return m_strDigest; }

signals:
    void sgProgress(int percent);
    void sgFinished(int result);

private:
    QString m_strUrl;
    QString m_strTarget;
    QString m_strDigest;
    QThread m_thread;
    DriverDownloaderWorker *m_pWorker = nullptr;
    std::atomic<bool> m_bCancel{false};
};

// The Sony driver package for a product id: "sa0107", "sa0111", "sa0113",
// "so0106", or empty when the product is in none of their lists.
QString sonyDriverPackage(const QString &productId);

// The ten packages.
class DriverDownloaderSAMSUNG : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderSAMSUNG();
};

class DriverDownloaderHTC : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderHTC();
};

class DriverDownloaderSonysa0107 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderSonysa0107();
};

class DriverDownloaderSonysa0111 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderSonysa0111();
};

class DriverDownloaderSonysa0113 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderSonysa0113();
};

class DriverDownloaderSonyso0106 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderSonyso0106();
};

class DriverDownloaderLG : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderLG();
};

class DriverDownloaderHuawei : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderHuawei();
};

class DriverDownloaderMotorola32 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderMotorola32();
};

class DriverDownloaderMotorola64 : public DriverDownloader
{
    Q_OBJECT
public:
    DriverDownloaderMotorola64();
};
