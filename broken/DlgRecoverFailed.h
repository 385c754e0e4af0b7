#pragma once
#include "tessaron/YvDialogBase.h"

namespace Ui {
class DlgRecoverFailed;
}

// A failed recovery: Retry, the "contact us" link or Cancel.
class DlgRecoverFailed : public YvDialogBase
{
    Q_OBJECT
public:
    enum Result : int { Closed = 0, Retry = 1, Contact = 2, Cancel = 3 };

    explicit DlgRecoverFailed(QWidget *parent = nullptr);
    ~DlgRecoverFailed() override;

    // How the dialog was closed; 0 when by its window frame.
    int result() const { return m_nResult; }

private slots:
    void onBtnRetryClicked();
    void onLblTextClicked();
    void onBtnCancelClicked();

private:
    Ui::DlgRecoverFailed *ui;
    int m_nResult = Closed;
};
