/*
 * Builds the hint as a frameless tool-tip window whose button only hides it, so the same object
 * can be shown again and retranslated.
 */
#include "review/DlgDeepScanFloat.h"
#include "ui_dlgDeepScanFloat.h"

DlgDeepScanFloat::DlgDeepScanFloat(QWidget *parent)
    : QDialog(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , ui(new Ui::dlgDeepScanFloat)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setProperty("windowFlags", int(Qt::ToolTip | Qt::FramelessWindowHint));
    connect(ui->btnDelete, &QToolButton::clicked, this, &QWidget::hide);
    adjustSize();
}

DlgDeepScanFloat::~DlgDeepScanFloat() { delete ui; }

void DlgDeepScanFloat::retranslate() { ui->retranslateUi(this); }
