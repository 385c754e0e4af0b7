#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgDisconnect;
}

// The phone was lost during or after a scan: "Re-Scan" answers Rescan,
// "Continue" (go on with the current results) or closing Continue.
class DlgDisconnect : public YvDialogBase
{
    Q_OBJECT
public:
    // What exec answers.
    enum Result { Continue = 0, Rescan = 1 };

    explicit DlgDisconnect(QWidget *parent = nullptr);
    ~DlgDisconnect() override;

private:
    Ui::DlgDisconnect *ui;
};
