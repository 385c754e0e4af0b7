#pragma once
#include "tessaron/YvDialogBase.h"

#include <QList>
#include <QMap>

class FrmPermissionState;
class UniDevice;

namespace Ui {
class DlgPermission;
}

// The modal dialog between a scan (or a backup) and the companion app's
// permissions: one row per PermissionType, a new request on the phone for
// every permission found missing, the phone's answers followed through
// DeviceManger::devicePermissionUpdated. exec() answers a Result. The opener sets the title, runs exec and then, while the phone
// is current, calls DeviceManger::finishPermissionRequest. GUI thread.
class DlgPermission : public YvDialogBase
{
    Q_OBJECT
public:
    enum Result {
        Closed = 0,           // phone gone, another phone current, closed
        AllGranted = 1,       // nothing missing
        ConfirmedMissing = 2, // "I Have Authorized" with rows missing
        ScanMissing = 3,      // "Scan authorized files" with rows missing
    };

    explicit DlgPermission(QWidget *parent = nullptr);
    ~DlgPermission() override;

    // PermissionType to granted; each refused type is asked again at once.
    void setPermissionStates(UniDevice *device, const QMap<int, bool> &states);
    // Every row's type to whether it is granted now (all four keys).
    QMap<int, bool> permissionResults() const;

private slots:
    void onDeviceDisconnected(QString serial);
    void slJumpSettings();
    void slPrivacyPolicy();
    void onBtnComfirm();
    void onBtnScanCurrent();
    void onRetry(int type);
    void onDevicePermissionUpdated(UniDevice *device, int type, bool granted);

private:
    bool anyMissing() const;
    void setRowState(int type, bool granted);

    Ui::DlgPermission *ui;
    UniDevice *m_pDevice = nullptr;
    QList<FrmPermissionState *> m_lstStates;
};
