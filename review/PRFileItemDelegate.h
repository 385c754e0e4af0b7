#pragma once
#include <QItemDelegate>
#include <QPixmap>
#include <QString>

class PRBackup;
class PRData;
class QListWidget;
class ThreadLoadThumbnail;

// Paints the review page's picture tiles (thumbnail, check box, name) and
// takes the clicks on their check boxes. While loading runs the page locks
// it: every mouse event on a tile is declined.
class PRFileItemDelegate : public QItemDelegate
{
    Q_OBJECT
public:
    explicit PRFileItemDelegate(QListWidget *view);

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
    void setBackupSource(const QString &folder, const QString &password);
    void clearBackupSource();
    bool hasBackupSource() const { return m_backupSource; }
    void hideDetailInfo();
    // False while a scan or a backup loads.
    void setEventsAllowed(bool allowed) { m_eventsAllowed = allowed; }
    bool eventsAllowed() const { return m_eventsAllowed; }

    QRect tileRect(const QRect &option) const;
    QRect checkBoxRect(const QStyleOptionViewItem &option) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void sgItemChanged();

private:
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
    QPixmap m_infoIcon;
    QWidget *m_mainWindow = nullptr;
    PRData *m_data = nullptr;
    PRBackup *m_backup = nullptr;
    ThreadLoadThumbnail *m_thumbnailThread = nullptr;
    bool m_backupSource = false;
    QString m_backupFolder;
    QString m_backupPassword;
    bool m_eventsAllowed = true;
};
