#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgDeviceModelTips;
}

// Where the device name is printed: under the battery.
class DlgDeviceModelTips : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgDeviceModelTips(QWidget *parent = nullptr);
    ~DlgDeviceModelTips() override;

private slots:
    void onBtnOkClicked();

private:
    Ui::DlgDeviceModelTips *ui;
};
