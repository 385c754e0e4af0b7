/*
 * Lays a hint label and a grid widget over a table. The table's own code has to call afterPaint()
 * with its row count, as nothing here watches the model.
 */
#include "ui/TableHint.h"
#include "ui/GridWdg.h"

#include <QLabel>
#include <QTableView>

TableHint::TableHint(QTableView *table)
    : m_table(table)
    , m_label(new QLabel(table))
    , m_grid(new GridWdg(table))
{
    m_label->setObjectName(QStringLiteral("lblTableWidgetTip"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->hide();
    m_grid->setObjectName(QStringLiteral("frmGridWdg"));
    m_grid->setView(table);
    // It lies over the header's corner: clicks go through it.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TableHint::setText(const QString &text)
{
    m_text = text;
    m_label->setText(text);
}

void TableHint::afterPaint(int rowCount)
{
    m_grid->drawGrid();
    if (rowCount == 0 && !m_text.isEmpty() && m_enabled) {
        // Set at each showing, so the label follows a resized table; raise() then puts it above
        // its sibling widgets.
        m_label->setGeometry(m_table->rect());
        m_label->show();
        m_label->raise();
    } else {
        m_label->hide();
    }
}
