/*
 * Shows a fixed tip whose OK button simply closes it; setupUi must come first because it creates
 * the button that is then connected.
 */
#include "broken/DlgDeviceModelTips.h"

#include "ui_DlgDeviceModelTips.h"

DlgDeviceModelTips::DlgDeviceModelTips(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDeviceModelTips)
{
    ui->setupUi(this);
    connect(ui->btnOK, &QPushButton::clicked, this, &DlgDeviceModelTips::onBtnOkClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDeviceModelTips::~DlgDeviceModelTips() { delete ui; }

void DlgDeviceModelTips::onBtnOkClicked() { close(); }
