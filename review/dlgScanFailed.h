#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class dlgScanFailed;
}

// A phone scan was cut off by a connection error: scan again (accepted) or
// stay and view what was found (rejected). Every opening, closing and button press is
// written to the usage-event log.
class dlgScanFailed : public YvDialogBase
{
    Q_OBJECT
public:
    explicit dlgScanFailed(QWidget *parent = nullptr);
    ~dlgScanFailed() override;

private:
    Ui::dlgScanFailed *ui;
};
