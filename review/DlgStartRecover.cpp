/*
 * Recover is decided by two byte counts: m_requiredSize, taken from the recovery's item size, and
 * m_freeSpace, measured by updateFreeSpace() for the shown folder. Callers run setRequireSpace()
 * before exec, since the constructor sets neither count and two zeros would let Recover accept at
 * once. Browsing to another folder measures the free space again.
 */
#include "review/DlgStartRecover.h"
#include "ui_DlgStartRecover.h"

#include "gendra/AppOptions.h"
#include "gendra/Utils.h"
#include "morvit/PRBackup.h"
#include "tessaron/YvFileUtils.h"
#include "tessaron/YvMessageBox.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

DlgStartRecover::DlgStartRecover(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgStartRecover)
{
    ui->setupUi(this);
    setWindowTitle(UICommonUtils::instance()->productName());
    ui->editOutputFolder->setText(QDir::toNativeSeparators(AppOptions::outputFolder()));
    ui->editOutputFolder->setCursorPosition(0);
    // The string form looks the slots up by name at run time, so the handlers must stay declared
    // as slots, and a misspelt name is reported only when the dialog is built.
    connect(ui->btnOutputFolderBrowse, SIGNAL(clicked()), this, SLOT(onOutputFolderBrowse()));
    connect(ui->btnOutputFolderOpen, SIGNAL(clicked()), this, SLOT(onOutputFolderOpen()));
    connect(ui->btnDlgRecover, SIGNAL(clicked()), this, SLOT(onRecover()));
    connect(ui->btnDlgCancel, SIGNAL(clicked()), this, SLOT(onCancel()));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgStartRecover::~DlgStartRecover() { delete ui; }

QString DlgStartRecover::outputFolder() const { return ui->editOutputFolder->text(); }

void DlgStartRecover::setRequireSpace(PRBackup *result)
{
    if (!result)
        return;
    // A negative size is raised to 0 first; cast to unsigned it would become a huge number that no
    // disk could satisfy.
    m_requiredSize = quint64(qMax<qint64>(result->recoverItemSize(), 0));
    ui->lblSizeInfo->setText(tr("Require Space: %1").arg(Utils::size2string(qint64(m_requiredSize), 'f', 2)));
    ui->lblSpaceInfo->setText(updateFreeSpace());
}

// The free space of the volume that holds the folder (its nearest existing
// parent while it is not made yet).
QString DlgStartRecover::updateFreeSpace()
{
    const QString folder = outputFolder();
    if (folder.isEmpty())
        return QString();
    bool ok = false;
    const quint64 free = Utils::freeDiskSize(QDir::fromNativeSeparators(folder), &ok);
    if (!ok)
        return QString();
    m_freeSpace = free;
    return tr("Free Disk Space: %1").arg(Utils::size2string(qint64(free), 'f', 2));
}

void DlgStartRecover::onOutputFolderBrowse()
{
    QString chosen
        = FileChooser::existingDirectory(this, tr("Select a path to save the recovered files."), outputFolder());
    if (chosen.isEmpty())
        return;
    chosen = QDir::toNativeSeparators(chosen);
    // Tested before anything is stored, so a refused folder leaves the shown path and the saved
    // option as they were.
    if (!YvFileUtils::isFolderPathWritable(chosen)) {
        YvMessageBox::warning(this, UICommonUtils::instance()->productName(),
                              tr("\"%1\" is not writable. Please select another one.").arg(chosen),
                              QDialogButtonBox::Ok);
        return;
    }
    ui->editOutputFolder->setText(chosen);
    ui->editOutputFolder->setCursorPosition(0);
    AppOptions::setOutputFolder(chosen);
    // Must follow setText(), because updateFreeSpace() reads the folder from the edit field.
    ui->lblSpaceInfo->setText(updateFreeSpace());
}

void DlgStartRecover::onOutputFolderOpen()
{
    const QString folder = QDir::fromNativeSeparators(outputFolder());
    if (folder.isEmpty())
        return;
    // The output folder may not exist yet, so it is made before it is opened.
    QDir().mkpath(folder);
    UICommonUtils::openFolder(this, folder);
}

void DlgStartRecover::onRecover()
{
    if (m_requiredSize <= m_freeSpace) {
        done(1);
        return;
    }
    const QString folder = outputFolder();
    if (folder.isEmpty())
        return;
    YvMessageBox::information(this, UICommonUtils::instance()->productName(), noSpaceText(folder), QDialogButtonBox::Ok,
                              QDialogButtonBox::NoButton);
}

// Climbs from the folder to its nearest existing parent and asks for that volume. If only
// "/media/disk" exists, "/media/disk/new/sub" is shortened twice before the lookup.
QString DlgStartRecover::volumeOf(const QString &folder)
{
    QString dir = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    while (!dir.isEmpty() && !QFileInfo::exists(dir)) {
        const QString parent = QFileInfo(dir).absolutePath();
        // A root is its own parent; without this stop, a root that does not exist would keep the
        // loop running for ever.
        if (parent == dir)
            break;
        dir = parent;
    }
    const QString root = QStorageInfo(dir).rootPath();
    // When no volume is found the first character is used, which is the drive letter in a path
    // such as "D:/out".
    return root.isEmpty() ? folder.left(1) : root;
}

QString DlgStartRecover::noSpaceText(const QString &folder)
{
    // The volume's mount point stands where a drive letter would.
    return tr("Opps! \"%1:\" disk has not enough space to save the recovered files, please select another disk.")
        .arg(volumeOf(folder));
}

void DlgStartRecover::onCancel() { done(0); }
