#pragma once
#include <QFrame>

namespace Ui {
class frmConnectTips;
}

// A small frameless popup with four remedies for a phone that does not
// connect. Following one of its links hides it and emits one signal; its
// owner opens the matching guide or page.
class frmConnectTips : public QFrame
{
    Q_OBJECT
public:
    explicit frmConnectTips(QWidget *parent = nullptr);
    ~frmConnectTips() override;

    // Shows the popup centred under `anchor` (its link), or above it when
    // there is no room below, always inside the available geometry of the
    // anchor's screen.
    void showUnder(const QWidget *anchor);

signals:
    void sgGuideFileTransfer();
    void sgGuideUSBDebugging();
    void sgGuideInstallDriver();
    void sgMoreHelp();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::frmConnectTips *ui;
};
