#pragma once
#include "tessaron/YvDialogBase.h"

#include <QList>
#include <QMap>
#include <QStringList>

class QLabel;

namespace Ui {
class DlgPermissionNotGrant;
}

// After "I Have Authorized" with permissions still missing: lists the four
// permissions as authorized or not and asks whether to go back for them.
// exec() answers 1 for "Continue to scan authorized files", 0 for "Go back
// for permission", a closed window and the current phone going away.
// GUI thread.
class DlgPermissionNotGrant : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgPermissionNotGrant(QWidget *parent = nullptr);
    ~DlgPermissionNotGrant() override;

    // PermissionType to granted (DlgPermission::permissionResults).
    void setPermissionStates(const QMap<int, bool> &states);

private:
    void refresh();

    Ui::DlgPermissionNotGrant *ui;
    QStringList m_lstLineFormats;
    QStringList m_lstStateWords;
    QList<QLabel *> m_lstLines;
    QMap<int, bool> m_mapStates;
};
