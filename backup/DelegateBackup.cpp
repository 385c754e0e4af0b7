/*
 * Orders backup sizes by number and puts a delete button inside a table cell without a live widget
 * per row. One button that is never shown serves as the model: paint copies its look into the
 * cell, and buttonRect gives paint and editorEvent the same place, so the click area matches the
 * drawing.
 */
#include "backup/DelegateBackup.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>

TableBackupListItem::TableBackupListItem(const QString &text)
    : QTableWidgetItem(text)
{
}

// A missing role reads as 0, so an unset size falls back to the text; with both set, 900 sorts
// before 2048.
bool TableBackupListItem::operator<(const QTableWidgetItem &other) const
{
    const quint64 mine = data(Qt::UserRole + 1).toULongLong();
    const quint64 theirs = other.data(Qt::UserRole + 1).toULongLong();
    if (mine == 0 || theirs == 0)
        return QTableWidgetItem::operator<(other);
    return mine < theirs;
}

DelegateBackup::DelegateBackup(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_button(new QToolButton)
{
    m_button->setObjectName(QStringLiteral("btnCellWidgetDelete"));
    m_button->setStyleSheet(QStringLiteral("/* */"));
    // Nothing ever shows this button, so it is polished by hand before its size hint and icon are
    // read.
    m_button->ensurePolished();
}

DelegateBackup::~DelegateBackup() { delete m_button; }

QRect DelegateBackup::buttonRect(const QRect &cell) const
{
    QRect r(QPoint(0, 0), m_button->sizeHint());
    // The centre lies one button width in from the cell's end, so half a width stays free on the
    // right.
    r.moveCenter(QPoint(cell.left() + cell.width() - r.width(), cell.center().y()));
    return r;
}

void DelegateBackup::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    QStyleOptionToolButton button;
    button.initFrom(m_button);
    button.rect = buttonRect(option.rect);
    button.state = option.state;
    button.icon = m_button->icon();
    button.iconSize = m_button->iconSize();
    button.text = m_button->text();
    QStyle *style = m_button->style() ? m_button->style() : QApplication::style();
    painter->save();
    style->drawComplexControl(QStyle::CC_ToolButton, &button, painter, m_button);
    painter->restore();
    // Two button widths stay clear: with a 20 pixel button the text stops 40 pixels before the
    // cell's end.
    const QRect text = option.rect.adjusted(0, 0, -2 * button.rect.width(), 0);
    painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, index.data(Qt::UserRole).toString());
}

bool DelegateBackup::editorEvent(QEvent *event, QAbstractItemModel *, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (event->type() != QEvent::MouseButtonRelease)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (mouse->button() != Qt::LeftButton || !buttonRect(option.rect).contains(mouse->pos()))
        return false;
    emit sgDeleteClicked(index);
    return true;
}
