#pragma once
#include <QColor>
#include <QFrame>

class QTableView;

// Holds the grid style of a CustomTableView or CustomTableWidget (the skin
// sets its properties) and draws that table's grid lines; it paints nothing
// itself.
class GridWdg : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(QColor colorGridLine READ colorGridLine WRITE setColorGridLine)
    Q_PROPERTY(int xOffset READ xOffset WRITE setXOffset)
    Q_PROPERTY(int yOffset READ yOffset WRITE setYOffset)
public:
    explicit GridWdg(QWidget *parent = nullptr);

    void setView(QTableView *table) { m_table = table; }
    QTableView *view() const { return m_table; }

    QColor colorGridLine() const { return m_colorGridLine; }
    void setColorGridLine(const QColor &color) { m_colorGridLine = color; }
    int xOffset() const { return m_xOffset; }
    void setXOffset(int offset) { m_xOffset = offset; }
    // Stored only; the grid does not use it.
    int yOffset() const { return m_yOffset; }
    void setYOffset(int offset) { m_yOffset = offset; }

    // Draws the column and row lines on the table's viewport, and rules the
    // empty space below the last row at the default row height.
    void drawGrid();

private:
    QTableView *m_table = nullptr;
    QColor m_colorGridLine;
    int m_xOffset = 0;
    int m_yOffset = 0;
};
