#pragma once
#include <QLineEdit>

// A line edit that paints a grey hint while it is empty.
class CustomLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit CustomLineEdit(QWidget *parent = nullptr);

    QString tipText() const { return m_tipText; }
    void setTipText(const QString &text);
    // The hint in the field's own font made italic instead of the hint font.
    void setTipItalic(bool italic) { m_tipItalic = italic; }
    // Also while the field has focus (the default).
    void setTipAlwaysVisible(bool visible) { m_tipAlwaysVisible = visible; }
    // Whether the last paint drew the hint.
    bool isTipShown() const { return m_tipShown; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_tipText;
    bool m_tipItalic = false;
    bool m_tipAlwaysVisible = true;
    bool m_tipShown = false;
};
