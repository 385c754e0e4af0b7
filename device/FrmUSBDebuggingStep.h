#pragma once
#include <QFrame>

namespace Ui {
class FrmUSBDebuggingStep;
}

// One step of the USB-debugging guide: a picture and a caption. The picture
// and the step icon come from the skin, chosen by the object name the guide
// gives the frame.
class FrmUSBDebuggingStep : public QFrame
{
    Q_OBJECT
public:
    explicit FrmUSBDebuggingStep(QWidget *parent = nullptr);
    ~FrmUSBDebuggingStep() override;

    // The caption (rich text; may be empty).
    void setText(const QString &text);
    QString text() const;

private:
    Ui::FrmUSBDebuggingStep *ui;
};
