/*
 * Gives an item-based table the same tip and grid handling through a TableHint it owns. Setters
 * request a repaint; painting hands over the row count after the table has drawn itself.
 */
#include "ui/CustomTableWidget.h"
#include "ui/GridWdg.h"
#include "ui/TableHint.h"

CustomTableWidget::CustomTableWidget(QWidget *parent)
    : QTableWidget(parent)
    , m_hint(new TableHint(this))
{
    // Polishing normally happens when a widget is shown; this one is hidden, so its style is
    // applied here.
    m_hint->grid()->ensurePolished();
    m_hint->grid()->hide();
}

CustomTableWidget::~CustomTableWidget() { delete m_hint; }

QString CustomTableWidget::tipText() const { return m_hint->text(); }
void CustomTableWidget::setTipText(const QString &text)
{
    m_hint->setText(text);
    viewport()->update();
}
bool CustomTableWidget::isTipEnabled() const { return m_hint->isEnabled(); }
void CustomTableWidget::setTipEnabled(bool on)
{
    m_hint->setEnabled(on);
    viewport()->update();
}
QLabel *CustomTableWidget::tipLabel() const { return m_hint->label(); }
GridWdg *CustomTableWidget::gridWdg() const { return m_hint->grid(); }

void CustomTableWidget::needUpdateGrid() { viewport()->update(); }

void CustomTableWidget::paintEvent(QPaintEvent *event)
{
    QTableWidget::paintEvent(event);
    m_hint->afterPaint(rowCount());
}
