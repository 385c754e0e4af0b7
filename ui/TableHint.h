#pragma once
#include <QString>

class GridWdg;
class QLabel;
class QTableView;

// What CustomTableView and CustomTableWidget share: the centred hint label
// shown while the table has no rows, and the grid carrier.
class TableHint
{
public:
    explicit TableHint(QTableView *table);

    QLabel *label() const { return m_label; }
    GridWdg *grid() const { return m_grid; }
    QString text() const { return m_text; }
    void setText(const QString &text);
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool on) { m_enabled = on; }

    // After the table painted: the grid, then the hint over an empty table.
    void afterPaint(int rowCount);

private:
    QTableView *m_table;
    QString m_text;
    bool m_enabled = true;
    QLabel *m_label;
    GridWdg *m_grid;
};
