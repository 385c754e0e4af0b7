#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgDisconnect;
}

// The phone was lost during or after a scan: "Re-Scan" answers 1,
// "Continue" (go on with the current results) or closing 0.
class DlgDisconnect : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgDisconnect(QWidget *parent = nullptr);
    ~DlgDisconnect() override;

private:
    Ui::DlgDisconnect *ui;
};
