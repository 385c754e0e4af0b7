#pragma once
#include <QObject>
#include <QString>
#include <QThread>

#include <atomic>

// Makes sure the flashing tool is in the product data folder's "dino"
// folder: when it is installed, start() reports success at once; otherwise
// the folder is removed, the tool's zip archive is downloaded into the
// product data folder on the downloader's own thread and, once its SHA-256
// is one the product accepts ("flashToolSha256"), unpacked into the folder.
// The downloader lives on the GUI thread; sgFinished is emitted once per
// start and nothing of the downloader is touched afterwards, so its owner
// may release it in the receiving slot (with deleteLater: the emission may
// come from within start()).
class OdinDownloader : public QObject
{
    Q_OBJECT
public:
    OdinDownloader(const QString &archiveName, const QString &url, QObject *parent = nullptr);
    // Removes the archive, cancels a running transfer and waits for it.
    ~OdinDownloader() override;

    void start();
    void cancel();

    // The tool folder and the two files that make the tool installed.
    static QString toolDir();
    static QString programPath();
    static bool isInstalled();
    static void removeToolDir();

    QString archivePath() const { return m_strArchivePath; }

    // Unpacks `archive` into `folder`, refusing (and writing nothing for) an
    // archive with an entry that would land outside the folder or is a link.
    static bool unpack(const QString &archive, const QString &folder);
    // Whether the file's SHA-256 is one of those listed in the product's
    // "flashToolSha256" (separated by commas or spaces; none when empty).
    static bool isAcceptedArchive(const QString &archive);

signals:
    void sgProgress(int percent);
    // A WorkerResult: 0 the tool is installed, -1 cancelled, -2 the archive
    // cannot be written, -3 no transfer, -4 no archive, an archive that is
    // not accepted or does not unpack into a working tool; a libcurl code
    // or an HTTP status.
    void sgFinished(int result);

public slots:
    void slDownloadFinished(int result);

private:
    class OdinDownloadWorker *m_pWorker = nullptr;
    QString m_strArchivePath;
    QString m_strUrl;
    QThread m_thread;
    std::atomic_bool m_bCancel{false};
};

// The transfer of an OdinDownloader; lives on the downloader's thread.
class OdinDownloadWorker : public QObject
{
    Q_OBJECT
public:
    OdinDownloadWorker(const QString &archivePath, const QString &url, const std::atomic_bool *cancel);

signals:
    void sgProgress(int percent);
    void sgFinished(int result);

public slots:
    void slDownload();

private:
    int download(const QString &url, const QString &archivePath);

    QString m_strArchivePath;
    QString m_strUrl;
    const std::atomic_bool *m_pCancel;

    friend class OdinProgress;
};
