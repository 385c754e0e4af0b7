/*
 * Edits two stored options, the default backup folder and the reminder. The constructor loads them
 * from AppOptions, the widgets hold the edits, and saveSettings writes both back. accept saves
 * before it closes, while reject compares the widgets with the stored values and asks only when
 * they differ.
 */
#include "backup/DlgSelectBackupPath.h"

#include "platform/gendra/AppOptions.h"
#include "platform/tessaron/YvFileUtils.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvSettings.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui_dlgSelectBackupPath.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QUrl>

DlgSelectBackupPath::DlgSelectBackupPath(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgSelectBackupPath)
{
    ui->setupUi(this);
    ui->linePath->setText(AppOptions::defaultBackupFolder(defaultBackupRoot()));
    // The box has the opposite sense of the option: ticked means autoRemind is off, so loading,
    // saving and comparing all negate it.
    ui->chkRemind->setChecked(!AppOptions::autoRemind());
    ui->stackedTip->setCurrentWidget(ui->pageTip);
    connect(ui->btnOk, SIGNAL(clicked()), this, SLOT(accept()));
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(ui->btnBrowser, SIGNAL(clicked()), this, SLOT(onBtnBrowserClicked()));
    connect(ui->btnOpen, SIGNAL(clicked()), this, SLOT(onBtnOpenClicked()));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgSelectBackupPath::~DlgSelectBackupPath() { delete ui; }

QString DlgSelectBackupPath::defaultBackupRoot()
{
    return QStringLiteral("%1/%2/Backup")
        .arg(YvSettings::defaultOutputRootDir(), UICommonUtils::instance()->productNativeName());
}

void DlgSelectBackupPath::showInsufficientTip(const QString &text)
{
    ui->lblInsufficientTip->setText(text);
    ui->stackedTip->setCurrentWidget(ui->pageInsufficientTip);
    // The hidden box keeps its value, which accept still saves.
    ui->chkRemind->hide();
}

void DlgSelectBackupPath::saveSettings()
{
    AppOptions::setDefaultBackupFolder(ui->linePath->text());
    AppOptions::setAutoRemind(!ui->chkRemind->isChecked());
}

void DlgSelectBackupPath::onBtnBrowserClicked()
{
    const QString chosen = FileChooser::existingDirectory(
        this, tr("Choose a destination folder to save the backup file."), ui->linePath->text());
    if (chosen.isEmpty())
        return;
    const QString folder = QDir::toNativeSeparators(chosen);
    // A chosen folder that fails this test is not put in the line; the old path stays.
    if (YvFileUtils::isFolderPathWritable(folder)) {
        ui->linePath->setText(folder);
        return;
    }
    YvMessageBox::warning(
        this, windowTitle(),
        tr("You do not have the write permission for this destination folder. Please select another path."),
        QDialogButtonBox::Ok);
}

void DlgSelectBackupPath::onBtnOpenClicked()
{
    const QString folder = ui->linePath->text();
    // The path is only a setting and may not exist yet. It is created here so that there is
    // something to open, even if the dialog is then cancelled.
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void DlgSelectBackupPath::accept()
{
    saveSettings();
    YvDialogBase::accept();
}

void DlgSelectBackupPath::reject()
{
    const bool changed = ui->linePath->text() != AppOptions::defaultBackupFolder(QString())
        || AppOptions::autoRemind() != !ui->chkRemind->isChecked();
    if (!changed) {
        YvDialogBase::reject();
        return;
    }
    const int answer = YvMessageBox::question(
        this, windowTitle(), tr("You have changed some settings. Do you want to save the changes before exiting?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
        QDialogButtonBox::Cancel, false);
    // Yes runs the accept of this class, so the settings are saved; Cancel matches neither branch
    // and leaves the dialog open.
    if (answer == QDialogButtonBox::Yes)
        accept();
    else if (answer == QDialogButtonBox::No)
        YvDialogBase::reject();
}
