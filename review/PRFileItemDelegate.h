#pragma once
#include "review/ThumbnailCache.h"

#include <QItemDelegate>
#include <QPixmap>
#include <QPointer>
#include <QString>

#include <functional>

class FrmDetailInfo;
class PRBackup;
class PRData;
class PRFileItem;
class QListWidget;
class QListWidgetItem;
class ThreadLoadThumbnail;
class dlgPreviewImage;

// Paints the review page's picture tiles (background, thumbnail, info
// icon, check box, name), queues the tiles it paints for the thumbnail
// thread, takes the clicks on their check boxes and info icons and opens
// the photo viewer on a double click. While loading runs the page locks
// it: every mouse event on a tile is declined. GUI thread only.
class PRFileItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PRFileItemDelegate(QListWidget *view);
    ~PRFileItemDelegate() override;

    void setViewportCorrect(int value) { m_viewportCorrect = value; }
    int viewportCorrect() const { return m_viewportCorrect; }
    void setItemSize(int width, int height);
    QSize itemSize() const { return QSize(m_itemWidth, m_itemHeight); }
    void setThumbnailSize(int width, int height);
    QSize thumbnailSize() const { return QSize(m_thumbWidth, m_thumbHeight); }
    // One to four integers: top, right, bottom, left.
    void setItemPadding(const QString &padding);
    // Top, right, bottom, left.
    QList<int> itemPadding() const { return {m_padTop, m_padRight, m_padBottom, m_padLeft}; }
    void setItemBackground(const QString &basePath);
    void setDetailInfoTipPicture(const QString &path);
    void setMainWindow(QWidget *window) { m_mainWindow = window; }
    void setData(PRData *data, PRBackup *backup);
    void setThumbnailThread(ThreadLoadThumbnail *thread) { m_thumbnailThread = thread; }
    ThreadLoadThumbnail *thumbnailThread() const { return m_thumbnailThread; }
    // A loaded tile's result (the thread's signalUpdateThumbnail): the record
    // takes the picture (a folder's is deleted), its details and loaded
    // state, the tile shows it, and the cache keeps it within its cap.
    void applyThumbnail(QListWidgetItem *tile, PRFileItem *file, QImage *image, const QVariant &detail, bool loaded);
    ThumbnailCache &thumbnailCache() { return m_thumbnails; }
    void setBackupSource(const QString &folder, const QString &password);
    void clearBackupSource();
    bool hasBackupSource() const { return m_backupSource; }
    void hideDetailInfo();
    FrmDetailInfo *detailInfoPopup() const { return m_detailInfo; }
    // False while a scan or a backup loads.
    void setEventsAllowed(bool allowed) { m_eventsAllowed = allowed; }
    bool eventsAllowed() const { return m_eventsAllowed; }

    // Geometry of a tile in the option's rectangle.
    QRect tileRect(const QRect &option) const;
    QRect thumbnailRect(const QRect &option) const;
    QRect infoIconRect(const QRect &option) const;
    QRect checkBoxRect(const QStyleOptionViewItem &option) const;
    QRect nameRect(const QStyleOptionViewItem &option) const;
    bool hasDetailInfo(const QModelIndex &index) const;
    // The cached background of state 1 (normal), 2 (hover) or 3 (selected).
    QPixmap itemBackground(int state) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // Closes the photo viewer, when open, and lets go of its items; the
    // delegate does so itself when its data changes.
    void closePreview();

    // Test hook: runs the prepared viewer in place of its modal loop.
    void setPreviewRunnerForTest(std::function<void(dlgPreviewImage *)> runner) { m_previewRunner = std::move(runner); }

signals:
    void sgItemChanged();
    void signalSaveItemBackground(int state, QPixmap *pixmap) const;
    void sgEnterFolder(const QModelIndex &index);
    void signalSizeHintChanged(const QModelIndex &index, int value);

public slots:
    void slotSaveItemBackground(int state, QPixmap *pixmap);

private:
    PRFileItem *fileOf(const QModelIndex &index) const;
    void queueThumbnail(const QModelIndex &index, PRFileItem *file) const;
    void placeDetailInfo(const QPoint &viewPos);
    void openPreview(PRFileItem *file);

    QListWidget *m_view;
    int m_viewportCorrect = 0;
    int m_itemWidth = 120;
    int m_itemHeight = 150;
    int m_padTop = -1;
    int m_padRight = -1;
    int m_padBottom = -1;
    int m_padLeft = -1;
    QString m_background;
    int m_thumbWidth = 110;
    int m_thumbHeight = 110;
    QPixmap m_backgrounds[3];
    QPixmap m_infoIcon;
    QWidget *m_mainWindow = nullptr;
    PRData *m_data = nullptr;
    PRBackup *m_backup = nullptr;
    ThreadLoadThumbnail *m_thumbnailThread = nullptr;
    mutable ThumbnailCache m_thumbnails;
    FrmDetailInfo *m_detailInfo = nullptr;
    bool m_backupSource = false;
    QString m_backupFolder;
    QString m_backupPassword;
    bool m_eventsAllowed = true;
    std::function<void(dlgPreviewImage *)> m_previewRunner;
    QPointer<dlgPreviewImage> m_viewer; // open while its loop runs
};
