/*
 * Makes the text label act as part of the radio button. An event filter on the label turns enter,
 * press, release and leave into states of the button, and the choice held before the hover is the
 * base for both the preview and the toggle. Clicks on the button itself go straight out as
 * chkIsChecked.
 */
#include "broken/FrmBrickedPhoneState.h"

#include "ui_FrmBrickedPhoneState.h"

#include <QEvent>

FrmBrickedPhoneState::FrmBrickedPhoneState(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmBrickedPhoneState)
{
    ui->setupUi(this);
    connect(ui->radioBricked, &QAbstractButton::clicked, this, &FrmBrickedPhoneState::chkIsChecked);
    ui->lblStateText->installEventFilter(this);
}

FrmBrickedPhoneState::~FrmBrickedPhoneState() { delete ui; }

void FrmBrickedPhoneState::setChecked(bool checked) { ui->radioBricked->setChecked(checked); }

void FrmBrickedPhoneState::setText(const QString &text) { ui->lblStateText->setText(text); }

bool FrmBrickedPhoneState::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != ui->lblStateText)
        return QFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Enter:
        // The hover shows the choice as made until the mouse leaves.
        m_bCheckedBeforeHover = ui->radioBricked->isChecked();
        // A programmatic setChecked raises no clicked signal, so this preview is not reported as a
        // choice.
        ui->radioBricked->setChecked(true);
        return true;
    case QEvent::MouseButtonPress: ui->radioBricked->setDown(true); return true;
    case QEvent::MouseButtonRelease:
        ui->radioBricked->setDown(false);
        m_bPressed = true;
        ui->radioBricked->setChecked(true);
        emit chkIsChecked(!m_bCheckedBeforeHover);
        return true;
    case QEvent::Leave:
        if (m_bPressed) {
            // A click on the text toggles the choice.
            m_bPressed = false;
            // Unchecked before the hover, a release has emitted true and the button is set to
            // checked here; checked before, it has emitted false and is unchecked.
            ui->radioBricked->setChecked(!m_bCheckedBeforeHover);
        } else {
            ui->radioBricked->setChecked(m_bCheckedBeforeHover);
        }
        return true;
    default: return QFrame::eventFilter(watched, event);
    }
}
