/*
 * Forwards tip and grid access to one TableHint that the view owns. Tip changes request a viewport
 * repaint, and every paint runs the table's own painting first and then reports the row count to
 * the helper.
 */
#include "ui/CustomTableView.h"
#include "ui/TableHint.h"

CustomTableView::CustomTableView(QWidget *parent)
    : QTableView(parent)
    , m_hint(new TableHint(this))
{
}

CustomTableView::~CustomTableView() { delete m_hint; }

QString CustomTableView::tipText() const { return m_hint->text(); }
void CustomTableView::setTipText(const QString &text)
{
    m_hint->setText(text);
    viewport()->update();
}
bool CustomTableView::isTipEnabled() const { return m_hint->isEnabled(); }
void CustomTableView::setTipEnabled(bool on)
{
    m_hint->setEnabled(on);
    viewport()->update();
}
QLabel *CustomTableView::tipLabel() const { return m_hint->label(); }
GridWdg *CustomTableView::gridWdg() const { return m_hint->grid(); }

void CustomTableView::needUpdateGrid() { viewport()->update(); }

void CustomTableView::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // Without a model the count passed is 0, as for an empty one.
    m_hint->afterPaint(model() ? model()->rowCount(rootIndex()) : 0);
}
