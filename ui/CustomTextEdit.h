#pragma once
#include <QTextEdit>

class TextWidget;

// A text edit that shows a grey hint while it is empty.
class CustomTextEdit : public QTextEdit
{
    Q_OBJECT
public:
    explicit CustomTextEdit(QWidget *parent = nullptr);

    QString tipText() const { return m_tipText; }
    void setTipText(const QString &text);
    TextWidget *tipWidget() const { return m_tip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateTip();

    QString m_tipText;
    TextWidget *m_tip;
};
