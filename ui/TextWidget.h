#pragma once
#include <QWidget>

// The hint of a CustomTextEdit: grey text, wrapped at word boundaries.
class TextWidget : public QWidget
{
public:
    explicit TextWidget(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_text;
};
