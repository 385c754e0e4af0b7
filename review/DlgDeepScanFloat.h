#pragma once
#include <QDialog>

namespace Ui {
class dlgDeepScanFloat;
}

// The small frameless hint bubble that floats beside the review page's Deep
// Scan button; its own button hides it. The skin draws the bubble by the
// dynamic properties "windowFlags" and "Arrow" ("Top" or "Bottom", set by the
// page).
class DlgDeepScanFloat : public QDialog
{
    Q_OBJECT
public:
    explicit DlgDeepScanFloat(QWidget *parent = nullptr);
    ~DlgDeepScanFloat() override;

    // Renews the hint's text after a language change.
    void retranslate();

private:
    Ui::dlgDeepScanFloat *ui;
};
