#pragma once
#include <QFrame>

namespace Ui {
class FrmBrickedPhoneState;
}

// One answer of the bricked-phone question: a picture, a radio button and a
// text. The text reacts to the mouse as if it were part of the button.
class FrmBrickedPhoneState : public QFrame
{
    Q_OBJECT
public:
    explicit FrmBrickedPhoneState(QWidget *parent = nullptr);
    ~FrmBrickedPhoneState() override;

    // Checks or unchecks the choice without emitting chkIsChecked.
    void setChecked(bool checked);
    void setText(const QString &text);

signals:
    // The user made this choice (true) or took it back (false).
    void chkIsChecked(bool checked);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Ui::FrmBrickedPhoneState *ui;
    // The mouse was released over the text during the current hover.
    bool m_bPressed = false;
    bool m_bCheckedBeforeHover = false;
};
