#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgNoRootTip;
}

// After a standard scan of a phone without root: the scan is done, Deep
// Scan finds more. OK stores whether the tip opens again ("Don't remind me"
// ticked: never); closing stores nothing.
class DlgNoRootTip : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgNoRootTip(QWidget *parent = nullptr);
    ~DlgNoRootTip() override;

    // The application parameter "Recover/NoRootTipVisible" (true when unset).
    static bool tipVisible();

    void onOk();

private:
    Ui::DlgNoRootTip *ui;
};
