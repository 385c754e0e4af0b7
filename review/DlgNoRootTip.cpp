/*
 * Keeps one stored flag that tipVisible() reads and onOk() writes from the check box.
 */
#include "review/DlgNoRootTip.h"
#include "ui_DlgNoRootTip.h"

#include "tessaron/YvSettings.h"

namespace {
const char kTipVisible[] = "Recover/NoRootTipVisible";
}

DlgNoRootTip::DlgNoRootTip(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgNoRootTip)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QToolButton::clicked, this, &DlgNoRootTip::onOk);
    // The box means "do not show" and the parameter "visible", so the value is negated here and
    // again in onOk().
    ui->checkBox->setChecked(!tipVisible());
    postCreateDerivedDialog(true, false, nullptr);
}

DlgNoRootTip::~DlgNoRootTip() { delete ui; }

bool DlgNoRootTip::tipVisible()
{
    return YvSettings::applicationParam(QString::fromLatin1(kTipVisible), true).toBool();
}

void DlgNoRootTip::onOk()
{
    YvSettings::setApplicationParam(QString::fromLatin1(kTipVisible), !ui->checkBox->isChecked());
    accept();
}
