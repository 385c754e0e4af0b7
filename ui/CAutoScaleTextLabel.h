#pragma once
#include <QLabel>

// A label that shows its text elided when the label is too narrow for it.
class CAutoScaleTextLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CAutoScaleTextLabel(QWidget *parent = nullptr);

    // Keeps the text as the full text and shows it unchanged.
    void setText(const QString &text);
    QString fullText() const { return m_fullText; }
    Qt::TextElideMode elideMode() const { return m_elideMode; }
    void setElideMode(Qt::TextElideMode mode) { m_elideMode = mode; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_fullText;
    Qt::TextElideMode m_elideMode = Qt::ElideRight;
};
