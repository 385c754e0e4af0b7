/*
 * Builds the dialog that reports a finished job and fills it from ready-made strings. The text
 * setters can come in any order, but the animation and the matching tip page appear only when
 * setType runs.
 */
#include "backup/DlgBackupRestoreFinished.h"

#include "ui_dlgbackuprestorefinished.h"

#include <QMovie>

DlgBackupRestoreFinished::DlgBackupRestoreFinished(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgbackuprestorefinished)
{
    ui->setupUi(this);
    connect(ui->btnOk, SIGNAL(clicked()), this, SLOT(onBtnOkClicked()));
    ui->lblGif->setScaledContents(true);
    ui->lblSkipped->hide();
    postCreateDerivedDialog(true, false, nullptr);
}

DlgBackupRestoreFinished::~DlgBackupRestoreFinished() { delete ui; }

void DlgBackupRestoreFinished::setResultTexts(const QString &total, const QString &succeeded, const QString &failed)
{
    ui->lblSize->setText(total);
    ui->lblSucceed->setText(succeeded);
    ui->lblFailed->setText(failed);
}

void DlgBackupRestoreFinished::setSkippedText(const QString &skipped)
{
    ui->lblSkipped->setText(skipped);
    ui->lblSkipped->setVisible(!skipped.isEmpty());
    adjustSize(); // room for the extra line
}

// Only the pointer is kept, so the movie must stay alive as long as the dialog shows it.
void DlgBackupRestoreFinished::setMovie(QMovie *movie) { m_movie = movie; }

void DlgBackupRestoreFinished::setType(int type)
{
    m_type = type;
    // A type other than these two leaves the tip page as it was, yet type() still reports it.
    if (type == Backup)
        ui->stackedTips->setCurrentWidget(ui->pageBackup);
    else if (type == Restore)
        ui->stackedTips->setCurrentWidget(ui->pageRestore);
    if (m_movie) {
        ui->lblGif->setMovie(m_movie);
        m_movie->start();
    }
}

void DlgBackupRestoreFinished::onBtnOkClicked() { accept(); }
