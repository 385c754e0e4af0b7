/*
 * Edits a few stored preferences through widgets that act as the pending copy. The constructor
 * fills them from AppOptions and YvSettings, and the browse and restore handlers change only the
 * widgets. accept() writes all four values back, while reject() first asks isChanged() whether the
 * widgets still match the stored values. Both folder rows share openFolder(), but only the backup
 * row picks its folder through chooseWritableFolder().
 */
#include "ui/dlgPreference.h"

#include "platform/gendra/AppOptions.h"
#include "platform/tessaron/YvFileUtils.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvProductInfo.h"
#include "platform/tessaron/YvSettings.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui_dlgPreference.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QPushButton>

dlgPreference::dlgPreference(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgPreference)
{
    ui->setupUi(this);
    // Must be set before the backup field is filled, because it is the fallback passed to
    // defaultBackupFolder() here and again in isChanged().
    m_backupFallback = QDir::toNativeSeparators(computedBackupFolder());
    ui->editOutput->setText(AppOptions::outputFolder());
    ui->editOutput->setCursorPosition(0);
    ui->editBackup->setText(AppOptions::defaultBackupFolder(m_backupFallback));
    ui->editBackup->setCursorPosition(0);
    ui->chkOutput->setChecked(AppOptions::autoOpen());
    ui->chkAutoUpdate->setChecked(YvSettings::appAutoUpdateEnabled());
    // Hiding the group affects display only: accept() and isChanged() still read chkAutoUpdate.
    if (!YvProductInfo::isUpdateEnabled())
        ui->groupUpdateSetting->hide();
    connect(ui->btnOutputBrowse, SIGNAL(clicked()), this, SLOT(onOutputBrowse()));
    connect(ui->btnOutputOpen, SIGNAL(clicked()), this, SLOT(onOutputOpen()));
    connect(ui->btnBackupOpen, SIGNAL(clicked()), this, SLOT(onBtnBackupOpenClicked()));
    connect(ui->btnBackupBrowse, SIGNAL(clicked()), this, SLOT(onBtnBackupBrowseClicked()));
    // Restore Defaults has the reset role, which triggers neither accepted nor rejected, so it is
    // caught through the general clicked signal.
    connect(ui->buttonBox, SIGNAL(clicked(QAbstractButton *)), this, SLOT(onButtonClicked(QAbstractButton *)));
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &dlgPreference::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &dlgPreference::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

dlgPreference::~dlgPreference() { delete ui; }

// Both values go into one arg() call, so a "%2" inside the root path is not taken for a
// placeholder. Root "D:/Out" and name "App" give "D:/Out/App/Backup".
QString dlgPreference::computedBackupFolder()
{
    return QStringLiteral("%1/%2/Backup")
        .arg(YvSettings::defaultOutputRootDir(), UICommonUtils::instance()->productNativeName());
}

// Returns an empty string both when the user cancels and when the folder is refused, so callers
// need one test to keep their old text. The refusal has already been shown by then.
QString dlgPreference::chooseWritableFolder(const QString &caption, const QString &start, const QString &refusal)
{
    const QString chosen = FileChooser::existingDirectory(this, caption, start);
    if (chosen.isEmpty())
        return QString();
    const QString folder = QDir::toNativeSeparators(chosen);
    if (YvFileUtils::isFolderPathWritable(folder))
        return folder;
    YvMessageBox::warning(this, windowTitle(), refusal, QDialogButtonBox::Ok, QDialogButtonBox::Ok,
                          QDialogButtonBox::Cancel, false);
    return QString();
}

void dlgPreference::onOutputBrowse()
{
    const QString start = ui->editOutput->text();
    const QString folder
        = FileChooser::existingDirectory(this, tr("Select a path to save the recovered files."), start);
    if (folder.isEmpty())
        return;
    const QString native = QDir::toNativeSeparators(folder);
    if (YvFileUtils::isFolderPathWritable(native)) {
        ui->editOutput->setText(native);
        return;
    }
    // The message names the refused folder, so it is built after the choice. The field keeps its
    // previous text.
    YvMessageBox::warning(this, windowTitle(), tr("\"%1\" is not writable. Please select another one.").arg(native),
                          QDialogButtonBox::Ok, QDialogButtonBox::Ok, QDialogButtonBox::Cancel, false);
}

void dlgPreference::onBtnBackupBrowseClicked()
{
    const QString folder = chooseWritableFolder(
        tr("Choose a destination folder to save the backup file"), ui->editBackup->text(),
        tr("You do not have the write permission for this destination folder. Please select another path."));
    if (!folder.isEmpty())
        ui->editBackup->setText(folder);
}

// Works on the text in the field, saved or not. A missing folder is created with its parents
// first, and it stays on disk even if the dialog is then cancelled.
void dlgPreference::openFolder(const QString &folder)
{
    if (!QDir(folder).exists())
        QDir().mkpath(folder);
    UICommonUtils::openFolder(this, folder);
}

void dlgPreference::onOutputOpen() { openFolder(ui->editOutput->text()); }

void dlgPreference::onBtnBackupOpenClicked() { openFolder(ui->editBackup->text()); }

void dlgPreference::onButtonClicked(QAbstractButton *button)
{
    // The signal arrives for OK and Cancel too; those are handled by accept() and reject().
    if (ui->buttonBox->standardButton(button) != QDialogButtonBox::RestoreDefaults)
        return;
    ui->editOutput->setText(QDir::toNativeSeparators(AppOptions::defaultOutputFolder()));
    ui->chkOutput->setChecked(true);
    ui->editBackup->setText(computedBackupFolder());
    ui->chkAutoUpdate->setChecked(true);
}

// Also reached from reject() when the user answers Yes. The settings are written before the base
// call, so code reacting to acceptance finds the new values.
void dlgPreference::accept()
{
    AppOptions::setOutputFolder(ui->editOutput->text());
    AppOptions::setAutoOpen(ui->chkOutput->isChecked());
    AppOptions::setDefaultBackupFolder(ui->editBackup->text());
    YvSettings::setAppAutoUpdateEnabled(ui->chkAutoUpdate->isChecked());
    YvDialogBase::accept();
}

// Compares with the settings as they are now, not with a record of edits: ticking a box and
// unticking it again counts as unchanged.
bool dlgPreference::isChanged() const
{
    // Compared with the same fallback the dialog opened with, so an
    // untouched dialog never counts as changed.
    return ui->editOutput->text() != AppOptions::outputFolder() || AppOptions::autoOpen() != ui->chkOutput->isChecked()
        || ui->editBackup->text() != AppOptions::defaultBackupFolder(m_backupFallback)
        || YvSettings::appAutoUpdateEnabled() != ui->chkAutoUpdate->isChecked();
}

void dlgPreference::reject()
{
    if (!isChanged()) {
        YvDialogBase::reject();
        return;
    }
    const int answer = YvMessageBox::question(
        this, windowTitle(), tr("You have changed some settings. Do you want to save the changes before exiting?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel, QDialogButtonBox::Yes,
        QDialogButtonBox::Cancel, false);
    // Yes goes through this class's accept() so the values are stored; No calls the base directly
    // and drops them. Any other answer leaves the dialog open with its edits intact.
    if (answer == QDialogButtonBox::Yes)
        accept();
    else if (answer == QDialogButtonBox::No)
        YvDialogBase::reject();
}
