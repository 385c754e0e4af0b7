#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgRecoverTip;
}

// Before recovering from a phone that was lost: part of the data cannot be
// recovered. "Continue Recover" answers 1, "Cancel" or closing 0.
class DlgRecoverTip : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgRecoverTip(QWidget *parent = nullptr);
    ~DlgRecoverTip() override;

private:
    Ui::DlgRecoverTip *ui;
};
