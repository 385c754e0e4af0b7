#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class dlgUSBTransferFiles;
}

// How to switch the phone's USB connection mode to "Transfer files" or
// "MTP": fixed content closed with OK (1) or the close button (0).
class dlgUSBTransferFiles : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgUSBTransferFiles(QWidget *parent = nullptr);
    ~dlgUSBTransferFiles() override;

private:
    Ui::dlgUSBTransferFiles *ui;
};
