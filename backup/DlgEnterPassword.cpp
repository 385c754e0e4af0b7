/*
 * Takes a password in one of two modes, and OK closes the dialog only when the password passes.
 * setMode picks the visible fields, each edit decides whether OK is enabled, and the OK click does
 * the real checks. For an existing backup setBackupDir must come before that click, because
 * checkPassword looks in the folder.
 */
#include "backup/DlgEnterPassword.h"

#include "backup/BackupKeys.h"
#include "ui_dlgEnterPassword.h"

DlgEnterPassword::DlgEnterPassword(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgEnterPassword)
{
    ui->setupUi(this);
    ui->linePassword->setTipText(tr("Please enter the password"));
    ui->linePasswordAgain->setTipText(tr("Please enter the password again"));
    connect(ui->linePassword, SIGNAL(textChanged(const QString &)), this, SLOT(onLineEditChanged()));
    connect(ui->linePasswordAgain, SIGNAL(textChanged(const QString &)), this, SLOT(onLineEditChanged()));
    connect(ui->btnOk, SIGNAL(clicked()), this, SLOT(onBtnOkClicked()));
    // Cancel also ends in accept, so the result code does not tell the two apart; an empty
    // password() does.
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(accept()));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgEnterPassword::~DlgEnterPassword() { delete ui; }

void DlgEnterPassword::setMode(int mode)
{
    m_mode = mode;
    updatePages();
}

void DlgEnterPassword::setBackupDir(const QString &folder) { m_backupDir = folder; }

void DlgEnterPassword::updatePages()
{
    // Clears the error left by an earlier try.
    ui->stackedPasswordErr->setCurrentWidget(ui->pageNoText);
    const bool enter = m_mode == EnterPassword;
    ui->stackedTip->setCurrentWidget(enter ? ui->pageBeforeRestore : ui->pageBeforeBackup);
    ui->linePasswordAgain->setVisible(!enter);
    ui->stackedBottom->setCurrentWidget(enter ? ui->pageBottomNoText : ui->pageBottomNote);
}

void DlgEnterPassword::onLineEditChanged()
{
    bool enabled = false;
    if (m_mode == SetPassword)
        enabled = !ui->linePassword->text().isEmpty() && !ui->linePasswordAgain->text().isEmpty();
    else if (m_mode == EnterPassword)
        enabled = !ui->linePassword->text().isEmpty();
    ui->btnOk->setEnabled(enabled);
}

void DlgEnterPassword::onBtnOkClicked()
{
    const QString text = ui->linePassword->text();
    if (m_mode == SetPassword) {
        // Equality is tested first: two different texts give the mismatch message even when one is
        // over 50 characters.
        if (text != ui->linePasswordAgain->text()) {
            ui->stackedPasswordErr->setCurrentWidget(ui->pageDifferentPassword);
        } else if (text.isEmpty() || text.size() > 50) {
            ui->stackedPasswordErr->setCurrentWidget(ui->pageNotWithinLimits);
        } else {
            m_password = text;
            accept();
        }
    } else if (m_mode == EnterPassword) {
        if (text.isEmpty()) {
            ui->stackedPasswordErr->setCurrentWidget(ui->pageNoPassword);
        } else if (checkPassword(text)) {
            // checkPassword is true for a wrong password; the dialog stays open for another try.
            ui->stackedPasswordErr->setCurrentWidget(ui->pageWrongPassword);
        } else {
            m_password = text;
            accept();
        }
    }
}

bool DlgEnterPassword::checkPassword(const QString &password) const
{
    // The key is derived from the text first, the folder is tested against that key, and the
    // answer is inverted.
    return !BackupKeys::isKeyRight(m_backupDir, BackupKeys::backupKey(password));
}
