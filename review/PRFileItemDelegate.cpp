/*
 * Draws the picture tiles of one list widget and handles the mouse on them. Painting and hit
 * testing share the same rectangle methods, so what is drawn and what reacts stay aligned.
 * Painting also queues a file for the thumbnail thread; applyThumbnail() later stores the result
 * in the record and its address in the tile, where paint() reads it. Double clicks open the viewer
 * in a nested modal loop, which setData() ends before switching to other data.
 */
#include "review/PRFileItemDelegate.h"
#include "review/FrmDetailInfo.h"
#include "review/ReviewRoles.h"
#include "review/ThreadLoadThumbnail.h"
#include "review/dlgPreviewImage.h"

#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "tessaron/YvMessageBox.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>

PRFileItemDelegate::PRFileItemDelegate(QListWidget *view)
    : QItemDelegate(view)
    , m_view(view)
    , m_detailInfo(new FrmDetailInfo(view))
{
    m_detailInfo->showInfo(false, nullptr);
    connect(this, &PRFileItemDelegate::signalSaveItemBackground, this, &PRFileItemDelegate::slotSaveItemBackground);
}

PRFileItemDelegate::~PRFileItemDelegate() = default;

void PRFileItemDelegate::setItemSize(int width, int height)
{
    m_itemWidth = width;
    m_itemHeight = height;
}

void PRFileItemDelegate::setThumbnailSize(int width, int height)
{
    m_thumbWidth = width;
    m_thumbHeight = height;
}

void PRFileItemDelegate::setItemPadding(const QString &padding)
{
    const QStringList parts = padding.split(QLatin1Char(','));
    QList<int> v;
    for (const QString &p : parts)
        v.append(p.trimmed().toInt());
    // The cases fall through from the last value to the first, so "4,8" sets right to 8 and then
    // top to 4. More than four values change nothing.
    switch (v.size()) {
    case 4: m_padLeft = v[3]; Q_FALLTHROUGH();
    case 3: m_padBottom = v[2]; Q_FALLTHROUGH();
    case 2: m_padRight = v[1]; Q_FALLTHROUGH();
    case 1: m_padTop = v[0]; break;
    default: return;
    }
    // A side still at -1 takes its value from another one, as in the CSS shorthand: on a new
    // delegate "4,8" becomes 4, 8, 4, 8. Right must be settled before left, because left copies
    // it: "5" gives 5 on all four sides.
    if (m_padRight < 0)
        m_padRight = m_padTop;
    if (m_padBottom < 0)
        m_padBottom = m_padTop;
    if (m_padLeft < 0)
        m_padLeft = m_padRight;
}

void PRFileItemDelegate::setItemBackground(const QString &basePath) { m_background = basePath; }

void PRFileItemDelegate::setDetailInfoTipPicture(const QString &path)
{
    const QPixmap plain(path);
    m_infoIcon = QIcon(path).pixmap(plain.size(), QIcon::Normal, QIcon::Off);
}

void PRFileItemDelegate::setData(PRData *data, PRBackup *backup)
{
    // The viewer shows items of the data that goes.
    if (data != m_data || backup != m_backup)
        closePreview();
    m_data = data;
    m_backup = backup;
}

void PRFileItemDelegate::setBackupSource(const QString &folder, const QString &password)
{
    m_backupSource = true;
    m_backupFolder = folder;
    m_backupPassword = password;
}

void PRFileItemDelegate::clearBackupSource()
{
    m_backupSource = false;
    m_backupFolder.clear();
    m_backupPassword.clear();
}

void PRFileItemDelegate::hideDetailInfo() { m_detailInfo->showInfo(false, nullptr); }

// ---- geometry ----

QRect PRFileItemDelegate::tileRect(const QRect &option) const
{
    QRect r(0, 0, m_itemWidth, m_itemHeight);
    r.moveCenter(option.center());
    return r;
}

QRect PRFileItemDelegate::thumbnailRect(const QRect &option) const
{
    const QRect tile = tileRect(option);
    QRect box(0, 0, m_thumbWidth, m_thumbHeight);
    box.moveLeft(tile.left() + (m_itemWidth - m_thumbWidth) / 2);
    // A padding that was not set is -1 and counts as 0 here.
    box.moveTop(tile.top() + qMax(0, m_padTop));
    return box;
}

QRect PRFileItemDelegate::infoIconRect(const QRect &option) const
{
    // The pixmap's size is in device pixels, while tiles are laid out in logical ones: 32 pixels
    // at a ratio of 2 take up 16.
    const qreal ratio = m_infoIcon.devicePixelRatio() > 0 ? m_infoIcon.devicePixelRatio() : 1.0;
    QRect icon(0, 0, int(m_infoIcon.width() / ratio), int(m_infoIcon.height() / ratio));
    // The icon hangs on the tile's right edge but on the thumbnail's bottom edge. With the default
    // sizes (120 and 110 wide) it reaches 5 pixels past the thumbnail's right side.
    icon.moveBottomRight(QPoint(tileRect(option).right(), thumbnailRect(option).bottom()));
    return icon;
}

QRect PRFileItemDelegate::checkBoxRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem copy = option;
    // Without this feature flag the style reserves no room for a check box. Its answer is used for
    // the size, as both coordinates are replaced below.
    copy.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle *style = m_view ? m_view->style() : QApplication::style();
    QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &copy, m_view);
    const QRect tile = tileRect(option.rect);
    box.moveLeft(tile.left() + qMax(0, m_padLeft));
    box.moveBottom(tile.bottom() - qMax(0, m_padBottom));
    return box;
}

QRect PRFileItemDelegate::nameRect(const QStyleOptionViewItem &option) const
{
    const QRect check = checkBoxRect(option);
    const QRect tile = tileRect(option.rect);
    const QStyle *style = m_view ? m_view->style() : QApplication::style();
    // The text starts after the check box plus a style margin on either side of it: a box 13 wide
    // with a focus margin of 2 gives 13 + 2 * 3 = 19.
    const int offset = check.width() + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    const QRect box = thumbnailRect(option.rect);
    return QRect(QPoint(tile.left() + offset, check.top()), QPoint(box.right(), check.bottom()));
}

PRFileItem *PRFileItemDelegate::fileOf(const QModelIndex &index) const
{
    // The index id is read as the address of a PRAbstractItem. It has to be cast to that base
    // first so that dynamic_cast can check for a file item; a null id or another kind of item
    // gives null.
    auto *item = reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->indexId(index));
    return dynamic_cast<PRFileItem *>(item);
}

bool PRFileItemDelegate::hasDetailInfo(const QModelIndex &index) const
{
    if (!m_data)
        return false;
    const int type = m_data->dataType();
    if (type != DataType::MessageAttachments && type != DataType::WhatsAppAttachments && type != DataType::Photos
        && type != DataType::AppPictures)
        return false;
    // Details are stored by applyThumbnail() together with the loaded state, so the icon waits
    // until the thumbnail has been loaded.
    PRFileItem *file = fileOf(index);
    return file && !file->detailInfo().leading && (file->isImage() || file->isVideo()) && file->thumbnailLoaded();
}

QPixmap PRFileItemDelegate::itemBackground(int state) const
{
    // The state picks the suffix: a base path "tile" gives tile.png for 1, tile_hover.png for 2
    // and tile_selected.png for 3.
    static const char *const suffixes[] = {".png", "_hover.png", "_selected.png"};
    if (state < 1 || state > 3)
        return QPixmap();
    if (!m_backgrounds[state - 1].isNull())
        return m_backgrounds[state - 1];
    auto *pixmap = new QPixmap;
    if (m_background.isEmpty() || !pixmap->load(m_background + QLatin1String(suffixes[state - 1]))) {
        delete pixmap;
        return QPixmap();
    }
    // The copy is taken before the signal because the connected slot deletes the pixmap. The
    // signal is declared const, which lets this const method fill the cache through it.
    const QPixmap loaded = *pixmap;
    emit signalSaveItemBackground(state, pixmap);
    return loaded;
}

void PRFileItemDelegate::slotSaveItemBackground(int state, QPixmap *pixmap)
{
    // The slot owns the pixmap it is given and deletes it even when the state is out of range and
    // nothing is stored.
    if (pixmap && state >= 1 && state <= 3)
        m_backgrounds[state - 1] = *pixmap;
    delete pixmap;
}

// ---- painting ----

void PRFileItemDelegate::queueThumbnail(const QModelIndex &index, PRFileItem *file) const
{
    if (!m_thumbnailThread || !m_view || !file || file->thumbnailLoaded() || file->isFileOnDevice())
        return;
    // The record's values are read here, on the GUI thread, and travel with the pointers. A tile
    // painted again before its result arrives is passed to addItem() again.
    ThreadLoadThumbnail::Entry entry;
    entry.item = m_view->item(index.row());
    entry.record = file;
    entry.fileType = file->fileType();
    entry.filePath = file->filePath();
    entry.name = file->value(0);
    entry.detail = file->detailInfo();
    m_thumbnailThread->addItem(entry);
}

void PRFileItemDelegate::applyThumbnail(QListWidgetItem *tile, PRFileItem *file, QImage *image, const QVariant &detail,
                                        bool loaded)
{
    // A folder keeps no picture. The pointer is cleared after the delete so that the record gets
    // null and the cache is told a size of 0.
    if (file->fileType() == PRFileItem::Folder) {
        delete image;
        image = nullptr;
    }
    file->setThumbnail(image);
    if (detail.userType() == qMetaTypeId<PRFileItem::DetailInfo>())
        file->detailInfoToUpdate() = detail.value<PRFileItem::DetailInfo>();
    file->setThumbnailLoaded(loaded);
    // The tile holds just the address of the record's thumbnail, so this must follow
    // setThumbnail(); otherwise the tile would go on pointing at the previous picture.
    tile->setData(ThumbnailRole, qint64(reinterpret_cast<quintptr>(file->thumbnail())));
    m_thumbnails.keep(tile, file, image ? qint64(image->sizeInBytes()) : 0);
}

void PRFileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !index.model())
        return;
    PRFileItem *file = fileOf(index);
    if (file)
        m_thumbnails.touch(file);
    queueThumbnail(index, file);
    painter->save();
    const QRect tile = tileRect(option.rect);
    // Selection wins over hovering: a selected tile under the mouse is drawn in state 3.
    const int state = (option.state & QStyle::State_Selected) ? 3 : (option.state & QStyle::State_MouseOver) ? 2 : 1;
    const QPixmap background = itemBackground(state);
    if (!background.isNull())
        painter->drawPixmap(tile, background);

    const QRect box = thumbnailRect(option.rect);
    const QVariant stored = index.data(ThumbnailRole);
    // A tile without a stored address yields 0 and so a null pointer, which skips the drawing.
    const auto *image = reinterpret_cast<const QImage *>(quintptr(stored.toLongLong()));
    if (image && !image->isNull()) {
        QRect target = box;
        // Each dimension is treated on its own: a smaller one is centred, a larger one is scaled
        // down to the box. In a box of 110 x 110, an image of 60 x 110 is moved 25 to the right
        // and keeps its width. setLeft() also changes the width, so the width is set after it.
        if (image->width() < box.width()) {
            target.setLeft(box.left() + (box.width() - image->width()) / 2);
            target.setWidth(image->width());
        }
        if (image->height() < box.height()) {
            target.setTop(box.top() + (box.height() - image->height()) / 2);
            target.setHeight(image->height());
        }
        painter->drawImage(target, *image);
    }
    if (hasDetailInfo(index) && !m_infoIcon.isNull())
        painter->drawPixmap(infoIconRect(option.rect), m_infoIcon);

    const QVariant check = index.data(Qt::CheckStateRole);
    drawCheck(painter, option, checkBoxRect(option), Qt::CheckState(check.toInt()));

    const QRect name = nameRect(option);
    if (index.data(DeletedRole).toBool())
        painter->setPen(QColor(255, 0, 0));
    const QString text
        = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle, name.width());
    // The name's rectangle is as tall as the check box, so clipping is off to keep taller letters
    // whole.
    painter->drawText(name, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter->restore();
}

QSize PRFileItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The 10 extra pixels become the gap between tiles, since tileRect() centres the tile in the
    // wider rectangle.
    return QSize(m_itemWidth + 10, m_itemHeight);
}

// ---- mouse ----

bool PRFileItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    // The early exits return false and leave the event to the view. Once past them the event
    // counts as handled, even in branches that do nothing.
    if (!m_eventsAllowed || !model)
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid() || !index.data(Qt::DisplayRole).isValid())
        return false;
    const QEvent::Type type = event->type();
    // A mouse press is declined here, so the view handles it in its usual way.
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->pos();

    if (type == QEvent::MouseButtonRelease) {
        if (mouse->button() != Qt::LeftButton)
            return true;
        if (checkBoxRect(option).contains(pos)) {
            const Qt::CheckState next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
            // The check state is kept twice, in the list's model and in the record. Both are
            // changed before sgItemChanged() is emitted, so receivers find them in agreement.
            model->setData(index, next, Qt::CheckStateRole);
            if (m_data) {
                if (auto *item = reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->indexId(index)))
                    item->setFilterCheckState(next == Qt::Checked);
            }
            emit sgItemChanged();
        } else if (infoIconRect(option.rect).contains(pos) && !m_detailInfo->isShown() && hasDetailInfo(index)) {
            QToolTip::hideText();
            // The popup must be filled first, because placeDetailInfo() works with the size that
            // showInfo() gives it.
            m_detailInfo->showInfo(true, fileOf(index));
            placeDetailInfo(m_view ? m_view->viewport()->mapTo(m_view, pos) : pos);
        }
        return true;
    }

    if (type == QEvent::MouseButtonDblClick) {
        // A double click on the check box does not open anything, so quick toggling is harmless.
        // openPreview() needs m_data, hence the test for it.
        if (mouse->button() != Qt::LeftButton || checkBoxRect(option).contains(pos) || !m_data)
            return true;
        PRFileItem *file = fileOf(index);
        if (!file)
            return true;
        if (file->fileType() == PRFileItem::Folder) {
            emit sgEnterFolder(index);
        } else if (!file->isImage()) {
            YvMessageBox::information(m_mainWindow, UICommonUtils::instance()->productName(),
                                      tr("The file cannot be previewed, please recover it first."),
                                      QDialogButtonBox::Ok, QDialogButtonBox::Ok);
        } else {
            openPreview(file);
        }
        return true;
    }

    // Mouse move: the detail popup and the tool tips.
    const QPoint viewPos = m_view ? m_view->viewport()->mapTo(m_view, pos) : pos;
    const bool inInfo = infoIconRect(option.rect).contains(pos);
    if (m_detailInfo->isShown()) {
        // The popup stays while the mouse is over it or over an info icon, so the pointer can
        // cross from one to the other.
        if (!inInfo && !m_detailInfo->geometry().contains(viewPos))
            m_detailInfo->showInfo(false, nullptr);
        return true;
    }
    // Remembers that the icon's tip is showing, so the last branch does not hide it at once.
    bool infoTip = false;
    if (inInfo && hasDetailInfo(index)) {
        QToolTip::showText(mouse->globalPos(), tr("Show detailed info."), m_view);
        infoTip = true;
    }
    if (nameRect(option).contains(pos))
        QToolTip::showText(mouse->globalPos(), index.data(Qt::DisplayRole).toString(), m_view);
    else if (!infoTip)
        QToolTip::hideText();
    return true;
}

// `viewPos` is in the view's coordinates because the popup is a child of the view, not of its
// viewport; mouse positions are mapped before they get here.
void PRFileItemDelegate::placeDetailInfo(const QPoint &viewPos)
{
    QPoint topLeft = viewPos;
    const int scrollBar = m_view && m_view->verticalScrollBar()->isVisible() ? m_view->verticalScrollBar()->width() : 0;
    const int viewWidth = m_view ? m_view->width() : 0;
    const int viewHeight = m_view ? m_view->height() : 0;
    // A popup that would run past the right edge is flipped to the left of the point. In a view
    // 600 wide with a scroll bar of 16, a popup of 200 at x = 450 would end at 650, beyond 584, so
    // it moves to 250.
    if (topLeft.x() + m_detailInfo->width() > viewWidth - scrollBar)
        topLeft.rx() -= m_detailInfo->width();
    if (topLeft.y() + m_detailInfo->height() > viewHeight)
        topLeft.ry() -= m_detailInfo->height();
    m_detailInfo->move(topLeft);
    m_detailInfo->raise();
}

void PRFileItemDelegate::openPreview(PRFileItem *file)
{
    QList<PRFileItem *> photos;
    int current = 0;
    const int n = m_data->countCur(PRData::CountListed);
    for (int i = 0; i < n; ++i) {
        auto *photo = dynamic_cast<PRFileItem *>(m_data->itemCur(i, true));
        if (!photo || !photo->isImage())
            continue;
        // The index counts images, not rows, and is taken before the append. With the rows folder,
        // photo, video, photo, opening the last one gives 1.
        if (photo == file)
            current = photos.size();
        photos.append(photo);
    }
    auto *viewer = new dlgPreviewImage(m_view);
    // The QPointer lets closePreview() reach the viewer while the loop below runs, and turns null
    // by itself when the viewer is deleted.
    m_viewer = viewer;
    viewer->ensurePolished();
    if (m_backupSource)
        viewer->setBackupSource(m_backupFolder, m_backupPassword);
    viewer->setItems(photos);
    viewer->setCurrentIndex(current);
    viewer->setModal(true);
    if (m_previewRunner) {
        m_previewRunner(viewer);
    } else {
        viewer->show();
        viewer->exec();
    }
    delete viewer;
}

void PRFileItemDelegate::closePreview()
{
    if (!m_viewer)
        return;
    // The items are dropped before the dialog is ended, since the caller may go on to replace
    // their data. reject() just ends the loop; openPreview() deletes the viewer after that.
    m_viewer->setItems({});
    m_viewer->reject();
}
