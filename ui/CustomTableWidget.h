#pragma once
#include <QTableWidget>

class GridWdg;
class QLabel;
class TableHint;

// A table that draws its own grid (style from its child "frmGridWdg") and
// shows a centred hint ("lblTableWidgetTip") while it has no rows.
class CustomTableWidget : public QTableWidget
{
    Q_OBJECT
public:
    explicit CustomTableWidget(QWidget *parent = nullptr);
    ~CustomTableWidget() override;

    QString tipText() const;
    void setTipText(const QString &text);
    bool isTipEnabled() const;
    void setTipEnabled(bool on);
    QLabel *tipLabel() const;
    GridWdg *gridWdg() const;

public slots:
    void needUpdateGrid();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    TableHint *m_hint;
};
