#pragma once
#include <QProgressBar>

// The framework's progress bar: a QProgressBar without its own text; its
// look comes from the skin's style sheet.
class CustomProgressBar : public QProgressBar
{
    Q_OBJECT
public:
    explicit CustomProgressBar(QWidget *parent = nullptr);
    ~CustomProgressBar() override;

    // The value as a percentage of the range, 0 while the range is empty.
    int percent() const;
};
