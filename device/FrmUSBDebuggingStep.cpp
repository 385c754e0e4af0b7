/*
 * Keeps no copy of the caption: the label of the generated form holds it, so text returns what
 * setText last put there.
 */
#include "device/FrmUSBDebuggingStep.h"

#include "ui_FrmUSBDebuggingStep.h"

FrmUSBDebuggingStep::FrmUSBDebuggingStep(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmUSBDebuggingStep)
{
    ui->setupUi(this);
}

FrmUSBDebuggingStep::~FrmUSBDebuggingStep() { delete ui; }

void FrmUSBDebuggingStep::setText(const QString &text) { ui->lblTip->setText(text); }

QString FrmUSBDebuggingStep::text() const { return ui->lblTip->text(); }
