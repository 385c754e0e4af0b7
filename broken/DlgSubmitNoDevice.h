#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgSubmitNoDevice;
}

// Reports a phone missing from the model list: brand, name and model go to
// the maker as a "NOMYDEVICE" record (".sndev" in the product data folder).
// Built on its caller's stack and run with exec(); GUI thread.
class DlgSubmitNoDevice : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgSubmitNoDevice(QWidget *parent = nullptr);
    ~DlgSubmitNoDevice() override;

private slots:
    void onEditChange();
    void onBtnOkClicked();

private:
    Ui::DlgSubmitNoDevice *ui;
};
