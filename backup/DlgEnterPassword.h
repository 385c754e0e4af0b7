#pragma once
#include "platform/tessaron/YvDialogBase.h"

#include <QString>

namespace Ui {
class dlgEnterPassword;
}

// Asks for a backup password: mode 1 sets the password of a new encrypted
// backup (twice, equal, 1 to 50 characters); mode 2 takes the password of
// an existing backup and checks it against the backup's check.file before
// closing. Callers read password(): empty when none was given.
class DlgEnterPassword : public YvDialogBase
{
    Q_OBJECT
public:
    enum Mode { SetPassword = 1, EnterPassword = 2 };

    explicit DlgEnterPassword(QWidget *parent = nullptr);
    ~DlgEnterPassword() override;

    void setMode(int mode);
    void setBackupDir(const QString &folder);
    QString password() const { return m_password; }
    // True when `password` does not open the backup folder.
    bool checkPassword(const QString &password) const;

private slots:
    void onLineEditChanged();
    void onBtnOkClicked();

private:
    void updatePages();

    Ui::dlgEnterPassword *ui;
    int m_mode = 0;
    QString m_password;
    QString m_backupDir;
};
