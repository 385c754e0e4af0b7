#include "review/DlgDeepScanFloat.h"

DlgDeepScanFloat::DlgDeepScanFloat(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    hide();
}

void DlgDeepScanFloat::retranslate()
{
    // does nothing yet: the hint's text comes with the deep-scan offer.
}
