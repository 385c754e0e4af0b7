#pragma once
#include <QFrame>
#include <QStringList>

class QMovie;

namespace Ui {
class FrmPermissionState;
}

// One row of the permission dialog: a state picture, a state text and,
// after a refusal, a "Retry" link. The pictures are AppOptions::permissionPixmap
// + "_<state>.png", the waiting animation the same prefix + ".gif".
// GUI thread.
class FrmPermissionState : public QFrame
{
    Q_OBJECT
public:
    enum PermissionState { PS_NONE = 0, PS_FAILED = 1, PS_SUCCEED = 2, PS_WAITING = 3 };
    Q_ENUM(PermissionState)

    explicit FrmPermissionState(QWidget *parent = nullptr);
    ~FrmPermissionState() override;

    void setState(PermissionState state);
    PermissionState state() const { return m_state; }
    void setType(int type);
    int type() const { return m_nType; }

    // A refused or waiting row keeps the dialog open.
    bool isMissing() const { return m_state == PS_FAILED || m_state == PS_WAITING; }

signals:
    void sgRetry(int type);

public slots:
    void onRetry();

private:
    void refresh();

    Ui::FrmPermissionState *ui;
    PermissionState m_state = PS_NONE;
    int m_nType = 0;
    QMovie *m_pMovie = nullptr;
    QStringList m_lstStateTexts;
};
