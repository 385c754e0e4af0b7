#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgApkInstallFailed;
}

// Installing the companion app on the phone failed: asks the user to allow
// installation over USB and to confirm the prompt on the phone. 1 after OK
// (try again), 0 after Cancel or closing.
class DlgApkInstallFailed : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgApkInstallFailed(QWidget *parent = nullptr);
    ~DlgApkInstallFailed() override;

private:
    Ui::DlgApkInstallFailed *ui;
};
