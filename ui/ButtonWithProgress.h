#pragma once
#include <QColor>
#include <QToolButton>

// A tool button that can show progress as a pie over itself, shrinking as
// the value grows. A range of 0 shows no pie.
class ButtonWithProgress : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(QColor progressColor READ progressColor WRITE setProgressColor)
public:
    explicit ButtonWithProgress(QWidget *parent = nullptr);

    QColor progressColor() const { return m_progressColor; }
    void setProgressColor(const QColor &color);

public slots:
    void onSetRange(int range);
    void onSetValue(int value, int range); // a range of 0 keeps the range

    void onSetValue(int value);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_range = 0;
    int m_value = 0;
    QColor m_progressColor = QColor(122, 122, 122, 127);
};
