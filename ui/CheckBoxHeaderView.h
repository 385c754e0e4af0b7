#pragma once
#include <QHeaderView>

// A horizontal header that draws a tri-state check box in one section, so
// that all rows of a table can be checked from the header. It only draws the
// box, hit-tests it and reports the new state; the owner checks the rows.
class CheckBoxHeaderView : public QHeaderView
{
    Q_OBJECT
public:
    CheckBoxHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

    int checkColumn() const { return m_checkSection; }
    // The section that shows the box; -1: none.
    void setCheckColumn(int section);
    int checkState() const { return m_checkState; }
    // Emits checkStateChanged when the state differs.
    void setCheckState(int state);
    bool isCheckBoxEnabled() const { return m_boxEnabled; }
    // A disabled box is drawn without state flags and ignores the mouse.
    void setCheckBoxEnabled(bool enabled);

    // The box inside a section rectangle.
    QRect checkBoxRect(const QRect &section) const;

signals:
    void checkStateChanged(int state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;

private:
    QStyle *boxStyle() const;
    int boxExtraWidth(const QRect &section) const;
    // The viewport rectangle narrowed to the check section; empty when the
    // section has no position.
    QRect checkSectionRect() const;
    void drawCheckBox(QPainter *painter, const QRect &rect, QStyle::State state, int checkState) const;

    int m_checkState = Qt::Unchecked;
    int m_checkSection = -1;
    bool m_boxEnabled = true;
    bool m_pressed = false;
};
