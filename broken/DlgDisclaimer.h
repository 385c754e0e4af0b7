#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgDisclaimer;
}

// The warranty disclaimer the model page asks the user to agree to.
class DlgDisclaimer : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgDisclaimer(QWidget *parent = nullptr);
    ~DlgDisclaimer() override;

private:
    Ui::DlgDisclaimer *ui;
};
