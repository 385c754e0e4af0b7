#pragma once
#include <QFrame>

namespace Ui {
class frmStartupMain;
}

// The home page laid over the main window's pages: three function tiles,
// "More" for the recommended tools, and a side panel of small tiles that
// stays visible while the recommended-tools page is shown. It only reports
// the choice; the main window switches pages and slides it.
class FrmStartupMain : public QFrame
{
    Q_OBJECT
public:
    explicit FrmStartupMain(QWidget *parent = nullptr);
    ~FrmStartupMain() override;

    // The side panel's width while it is visible, else 0.
    int rightTipWidth() const;
    void showRightTip();
    void hideRightTip();

signals:
    void showMainWindow(int functionId);

public slots:
    void onShowMainwindow(int functionId = 3);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fillFunctionTitles();

    Ui::frmStartupMain *ui;
};
