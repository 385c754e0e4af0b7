#pragma once
#include <QFrame>

namespace Ui {
class frmMoreTools;
}

// The recommended-tools page (page 1 of the main window). Its button at the
// left edge returns to the home page; the product tiles are added by the
// recommended-products list.
class FrmMoreTools : public QFrame
{
    Q_OBJECT
public:
    explicit FrmMoreTools(QWidget *parent = nullptr);
    ~FrmMoreTools() override;

signals:
    void sgHideMainWindow(int how);

public slots:
    void onBtnHideMainClicked();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::frmMoreTools *ui;
};
