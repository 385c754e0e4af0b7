/*
 * Uses one PrivateListWidget as both the model and the popup view of the combo box, and shows the
 * box only while that list has rows. Deleting takes two steps through m_rowToDelete: the row is
 * noted there first, then removeItem takes it out of the list. The note also makes the next
 * hidePopup keep the popup open, and is cleared by it, so removeItem has to run before that.
 */
#include "ui/CustomCombox.h"
#include "ui/PrivateListWidget.h"

#include "tessaron/Framework.h"

#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>

CustomCombox::CustomCombox(QWidget *parent)
    : QComboBox(parent)
    , m_list(new PrivateListWidget(nullptr, this))
{
    m_list->setObjectName(QStringLiteral("privateListWidget"));
    m_list->setMouseTracking(true);
    m_list->ensurePolished();
    ensurePolished();
    Framework::customizeWidgetStyle(m_list);
    // The model must be set before the view: setView gives a view with a different model the combo
    // box's own, which a QListWidget doesn't accept.
    setModel(m_list->model());
    setView(m_list);
    setEditable(false);
    setMinimumContentsLength(20);
    hide();
}

CustomCombox::~CustomCombox() = default;

void CustomCombox::addItem(const QString &text, const QVariant &data)
{
    m_list->appendRow(text, data);
    show();
}

QVariantList CustomCombox::itemDatas() const { return m_list->rowData(); }

QStringList CustomCombox::itemTexts() const { return m_list->rowTexts(); }

void CustomCombox::removeItem()
{
    const int row = m_rowToDelete;
    if (!m_list->takeRow(row))
        return;
    m_list->rebuildItems();
    // The selection stays at the same position or moves up to the new last row: deleting row 2 of
    // 3 leaves two rows and selects min(2, 1) = 1.
    if (m_list->rowTexts().isEmpty())
        hide();
    else
        m_list->setCurrentRow(qMin(row, m_list->count() - 1));
}

void CustomCombox::hidePopup()
{
    // Swallows one close request after a delete while rows remain; the next request closes the
    // popup.
    if (m_rowToDelete >= 0 && count() > 0) {
        m_rowToDelete = -1;
        return;
    }
    QComboBox::hidePopup();
}

void CustomCombox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (!m_list->deleteIcon().isNull())
        option.currentIcon = QIcon(m_list->deleteIcon());
    const int index = currentIndex();
    if (index >= 0 && index < m_list->rowTexts().size())
        option.currentText = m_list->rowTexts().at(index);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    if (m_textLeft == -1)
        m_textLeft = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).left();
}
