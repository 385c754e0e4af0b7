#pragma once
#include "tessaron/YvDialogBase.h"

#include <QStringList>

namespace Ui {
class dlgOtherAdbRunning;
}

// Lists other software's adb programs that block the phone connection and
// lets the user refresh the list until it is empty. OK answers 1; closing
// (close button or Escape) asks first and answers 0.
class DlgOtherAdbRunning : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgOtherAdbRunning(QWidget *parent = nullptr);
    ~DlgOtherAdbRunning() override;

    // Shows the list (entries trimmed, blanks left out), or the page that
    // says all processes are terminated when it is empty.
    void setProcesses(const QStringList &processes);
    // true: the wording that names this product; false: the other one.
    void setTipType(bool otherManagers);

public slots:
    void onBtnRefreshClicked();
    void onLblHelpClicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Ui::dlgOtherAdbRunning *ui;
};
