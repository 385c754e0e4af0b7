#include "review/PRFileItemDelegate.h"
#include "review/ReviewRoles.h"

#include "morvit/PRAbstractItem.h"
#include "morvit/PRData.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

PRFileItemDelegate::PRFileItemDelegate(QListWidget *view)
    : QItemDelegate(view)
    , m_view(view)
{
}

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
    switch (v.size()) {
    case 4: m_padLeft = v[3]; Q_FALLTHROUGH();
    case 3: m_padBottom = v[2]; Q_FALLTHROUGH();
    case 2: m_padRight = v[1]; Q_FALLTHROUGH();
    case 1: m_padTop = v[0]; break;
    default: return;
    }
    if (m_padRight < 0)
        m_padRight = m_padTop;
    if (m_padBottom < 0)
        m_padBottom = m_padTop;
    if (m_padLeft < 0)
        m_padLeft = m_padRight;
}

void PRFileItemDelegate::setItemBackground(const QString &basePath)
{
    m_background = basePath;
}

void PRFileItemDelegate::setDetailInfoTipPicture(const QString &path)
{
    m_infoIcon = QPixmap(path);
}

void PRFileItemDelegate::setData(PRData *data, PRBackup *backup)
{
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

void PRFileItemDelegate::hideDetailInfo()
{
    // does nothing yet: the detail popup comes with the tiles' details.
}

QRect PRFileItemDelegate::tileRect(const QRect &option) const
{
    QRect r(0, 0, m_itemWidth, m_itemHeight);
    r.moveCenter(option.center());
    return r;
}

QRect PRFileItemDelegate::checkBoxRect(const QStyleOptionViewItem &option) const
{
    QStyleOptionViewItem copy = option;
    copy.features |= QStyleOptionViewItem::HasCheckIndicator;
    QStyle *style = m_view ? m_view->style() : QApplication::style();
    QRect box = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &copy, m_view);
    const QRect tile = tileRect(option.rect);
    box.moveLeft(tile.left() + qMax(0, m_padLeft));
    box.moveBottom(tile.bottom() - qMax(0, m_padBottom));
    return box;
}

void PRFileItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (!index.isValid() || !index.model())
        return;
    painter->save();
    const QRect tile = tileRect(option.rect);
    if (option.state & QStyle::State_Selected)
        painter->fillRect(tile, option.palette.highlight());
    QRect box(0, 0, m_thumbWidth, m_thumbHeight);
    box.moveLeft(tile.left() + (m_itemWidth - m_thumbWidth) / 2);
    box.moveTop(tile.top() + qMax(0, m_padTop));
    const QImage *image = reinterpret_cast<const QImage *>(index.data(ThumbnailRole).toLongLong());
    if (image && !image->isNull()) {
        QRect target = box;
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
    const QRect check = checkBoxRect(option);
    const QVariant state = index.data(Qt::CheckStateRole);
    if (state.isValid())
        drawCheck(painter, option, check, Qt::CheckState(state.toInt()));
    const QStyle *style = m_view ? m_view->style() : QApplication::style();
    const int offset = check.width() + 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    QRect name(tile.left() + offset, check.top(), box.right() - tile.left() - offset, check.height());
    if (index.data(DeletedRole).toBool())
        painter->setPen(QColor(255, 0, 0));
    const QString text = painter->fontMetrics().elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideMiddle,
                                                           name.width());
    painter->drawText(name, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    painter->restore();
}

QSize PRFileItemDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(m_itemWidth + 10, m_itemHeight);
}

bool PRFileItemDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                     const QModelIndex &index)
{
    if (!m_eventsAllowed || !model)
        return false;
    const Qt::ItemFlags flags = model->flags(index);
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled) || !(option.state & QStyle::State_Enabled))
        return false;
    const QVariant state = index.data(Qt::CheckStateRole);
    if (!state.isValid() || !index.data(Qt::DisplayRole).isValid())
        return false;
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    if (type != QEvent::MouseButtonRelease)
        return true; // the preview and the tool tips come with the tiles' details
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !checkBoxRect(option).contains(mouse->pos()))
        return true;
    const Qt::CheckState next = state.toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    model->setData(index, next, Qt::CheckStateRole);
    if (m_data) {
        auto *item = reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->indexId(index));
        if (item)
            item->setFilterCheckState(next == Qt::Checked);
    }
    emit sgItemChanged();
    return true;
}
