#pragma once
#include <QDialog>

// The floating hint beside the Deep Scan button.
class DlgDeepScanFloat : public QDialog
{
    Q_OBJECT
public:
    explicit DlgDeepScanFloat(QWidget *parent = nullptr);

    // Renews the hint's text after a language change.
    void retranslate();
};
