/*
 * Keeps texts and data in two parallel lists whose indexes match the rows of blank items.
 * appendRow extends all three, but takeRow shortens only the lists, so rebuildItems has to follow
 * before rows and items agree again.
 */
#include "ui/CustomCombox.h"
#include "ui/PrivateListWidget.h"
#include "ui/PrivateListWidgetDelegate.h"

PrivateListWidget::PrivateListWidget(QWidget *parent, CustomCombox *combo)
    : QListWidget(parent)
    , m_delegate(new PrivateListWidgetDelegate(this, combo))
{
    setItemDelegate(m_delegate);
    setViewMode(QListView::ListMode);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void PrivateListWidget::appendRow(const QString &text, const QVariant &data)
{
    m_texts.append(text);
    m_data.append(data);
    addItem(new QListWidgetItem());
}

bool PrivateListWidget::takeRow(int row)
{
    if (row < 0 || row >= m_texts.size())
        return false;
    m_texts.removeAt(row);
    m_data.removeAt(row);
    return true;
}

void PrivateListWidget::rebuildItems()
{
    clear();
    for (int i = 0; i < m_texts.size(); ++i)
        addItem(new QListWidgetItem());
}

void PrivateListWidget::setDeletedPicture(const QString &path)
{
    m_deletedPicturePath = path;
    // Cleared first, so an empty path leaves no icon to paint or click.
    m_deleteIcon = QPixmap();
    if (!path.isEmpty())
        m_deleteIcon.load(path);
}
