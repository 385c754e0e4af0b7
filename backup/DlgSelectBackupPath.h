#pragma once
#include "platform/tessaron/YvDialogBase.h"

namespace Ui {
class dlgSelectBackupPath;
}

// Shows and changes the default backup folder and whether to ask for it
// again; can also say that the disk is too small for a backup.
class DlgSelectBackupPath : public YvDialogBase
{
    Q_OBJECT
public:
    explicit DlgSelectBackupPath(QWidget *parent = nullptr);
    ~DlgSelectBackupPath() override;

    void showInsufficientTip(const QString &text);
    void saveSettings();

    // "<default output root>/<product native name>/Backup".
    static QString defaultBackupRoot();

public slots:
    void accept() override;
    void reject() override;

private slots:
    void onBtnBrowserClicked();
    void onBtnOpenClicked();

private:
    Ui::dlgSelectBackupPath *ui;
};
