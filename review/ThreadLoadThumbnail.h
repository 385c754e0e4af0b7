#pragma once
#include "morvit/PRFileItem.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QThread>
#include <QVariant>

#include <atomic>
#include <functional>
#include <memory>

class PhotoExif;
class QImage;
class QListWidgetItem;

Q_DECLARE_METATYPE(PRFileItem::DetailInfo)

// Loads the thumbnails and photo details of the picture tiles the user
// sees, the tile painted last first. Runs on its own thread: it reads only
// the inputs copied into its queue and the files, and hands each result to
// the page through the queued signalUpdateThumbnail; it never touches the
// data model or a list item.
class ThreadLoadThumbnail : public QThread
{
    Q_OBJECT
public:
    // What a tile's loading needs, copied from its record on the GUI thread.
    struct Entry
    {
        QListWidgetItem *item = nullptr;
        PRFileItem *record = nullptr; // carried only, never read here
        int fileType = PRFileItem::Document;
        QString filePath;
        QString name;
        PRFileItem::DetailInfo detail;
    };

    ThreadLoadThumbnail(QObject *parent, int generation);
    ~ThreadLoadThumbnail() override;

    // Before start().
    void setThumbnailSize(int width, int height);
    // A backup under review: the backup's password (also marks the source)
    // and its folder with a trailing "/".
    void setPassword(const QString &password);
    void setBackupFolder(const QString &folder);

    int generation() const { return m_generation; }
    bool isBackupSource() const { return m_backupSource; }

    // GUI thread: queues a tile at the front; a tile already queued keeps
    // its place.
    void addItem(const Entry &entry);
    int queuedCount() const;
    // Ends the loop after the tile in hand.
    void stop() { m_stop = true; }

    // Loads one tile's picture and details and emits the result.
    void loadThumbnail(const Entry &entry);
    // A backup file deciphered with the backup's key and scaled as
    // loadScaledImage does; a new image or null.
    QImage *loadEncryptedScaled(const QString &path, int width, int height, int rotation);
    bool readEncryptedImage(const QString &path, QImage &image);

    // Test hook: runs on the worker before each tile is loaded.
    void setBeforeLoadForTest(std::function<void(const Entry &)> hook) { m_beforeLoad = std::move(hook); }

signals:
    // One per loaded tile: the tile, the new picture or null (the receiver
    // owns it), the thread's generation, the completed detail record (a
    // PRFileItem::DetailInfo; none for a folder) and whether it counts as
    // loaded.
    void signalUpdateThumbnail(QListWidgetItem *item, QImage *image, int generation, QVariant detail, bool loaded);

protected:
    void run() override;

private:
    bool takeFront(Entry &entry);
    void completeDetail(PRFileItem::DetailInfo &detail, bool exifRead, const QString &localPath);

    std::atomic<bool> m_stop{false};
    bool m_backupSource = false;
    QString m_password;
    QString m_folder;
    // The backup folder's key, made on first use from the two above.
    QByteArray m_key;
    const QByteArray &folderKey();
    int m_width = 110;
    int m_height = 110;
    mutable QMutex m_mutex;
    QList<Entry> m_queue;
    QSet<QListWidgetItem *> m_queued;
    const int m_generation;
    std::unique_ptr<PhotoExif> m_exif;
    std::function<void(const Entry &)> m_beforeLoad;
};
