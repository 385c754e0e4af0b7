#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgPermissionWarning;
}

// After "Scan authorized files" with permissions still missing: asks
// whether to scan what is authorized. exec() answers 1 for "Continue to
// scan authorized files", 0 for "Go back for permission", a closed window
// and the current phone going away. GUI thread.
class DlgPermissionWarning : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgPermissionWarning(QWidget *parent = nullptr);
    ~DlgPermissionWarning() override;

private:
    Ui::DlgPermissionWarning *ui;
};
