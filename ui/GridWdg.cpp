/*
 * Draws a table's grid straight onto its viewport, taking positions from the two headers. Column
 * lines come first, then lines at real row positions, then evenly spaced lines down to the bottom.
 */
#include "ui/GridWdg.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

GridWdg::GridWdg(QWidget *parent)
    : QFrame(parent)
{
}

void GridWdg::drawGrid()
{
    if (!m_table || !m_table->viewport())
        return;
    QWidget *viewport = m_table->viewport();
    QPainter painter(viewport);
    painter.setPen(m_colorGridLine);
    const int h = viewport->height();
    const int w = viewport->width();
    QAbstractItemModel *model = m_table->model();
    const int columns = model ? model->columnCount(m_table->rootIndex()) : 0;
    const int rows = model ? model->rowCount(m_table->rootIndex()) : 0;
    QHeaderView *horizontal = m_table->horizontalHeader();
    QHeaderView *vertical = m_table->verticalHeader();
    for (int c = 0; c < columns; ++c) {
        const int x = horizontal->sectionViewportPosition(c);
        if (x != 0)
            painter.drawLine(x + m_xOffset, 0, x + m_xOffset, h);
    }
    // Rows above the viewport draw nothing: start at the first one in view.
    const int first = qMax(1, vertical->visualIndexAt(0));
    // With 5 rows of 30 pixels, unscrolled, the loop draws at 30, 60 and 90, and the ruling below
    // goes on from 90 with 120, 150 and so on. When scrolled past row 3 the loop does not run, so
    // y is taken from that row.
    int y = 0;
    if (rows - 2 >= 1 && first > rows - 2)
        y = vertical->sectionViewportPosition(rows - 2);
    for (int r = first; r <= rows - 2; ++r) {
        y = vertical->sectionViewportPosition(r);
        if (y <= 0)
            continue;
        if (y >= h - 2)
            return;
        painter.drawLine(0, y, w, y);
    }
    const int step = vertical->defaultSectionSize();
    // A step of zero would keep the last loop from ending.
    if (step <= 0)
        return;
    y += step;
    while (y < h - 2) {
        if (y > 0)
            painter.drawLine(0, y, w, y);
        y += step;
    }
}
