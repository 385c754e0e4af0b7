#include "device/DlgOtherAdbRunning.h"

#include "ui_dlgOtherAdbRunning.h"

#include "device/HelpPages.h"
#include "nolvex/AdbProcesses.h"
#include "tessaron/Framework.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"
#include "win/PlatformNames.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QKeyEvent>
#include <QUrl>

DlgOtherAdbRunning::DlgOtherAdbRunning(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::dlgOtherAdbRunning)
{
    ui->setupUi(this);
    Framework::customizeWidgetStyle(ui->lstProcesses);
    ui->lblHelp->setText(
        tr("You can click to learn more about <a href=\"a\">recognizing program through process</a>."));
    UICommonUtils::showUnsetLinksAsText(ui->lblHelp, {{QString(), multiAdbHelpPageUrl()}});
    connect(ui->lblHelp, SIGNAL(linkActivated(const QString &)), this, SLOT(onLblHelpClicked()));
    connect(ui->btnOk, SIGNAL(clicked()), this, SLOT(accept()));
    connect(ui->btnRefresh, SIGNAL(clicked()), this, SLOT(onBtnRefreshClicked()));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgOtherAdbRunning::~DlgOtherAdbRunning() { delete ui; }

void DlgOtherAdbRunning::setProcesses(const QStringList &processes)
{
    ui->stackedWidget->setCurrentIndex(processes.isEmpty() ? 1 : 0);
    for (const QString &entry : processes) {
        const QString path = entry.trimmed();
        if (!path.isEmpty())
            ui->lstProcesses->addItem(path);
    }
}

void DlgOtherAdbRunning::setTipType(bool otherManagers)
{
    ui->lblTip->setText(otherManagers
                            ? tr("The following processes of other mobile phone manager software will affect the "
                                 "device connection. Please shut down other mobile phone manager software and "
                                 "processes before using %1.")
                                  .arg(UICommonUtils::instance()->productName())
                            : tr("Rogue sofware and its process are occupying the device connection. Please close "
                                 "them all according to the following path and then manage your device better."));
}

void DlgOtherAdbRunning::onBtnRefreshClicked()
{
    ui->lstProcesses->clear();
    const QString ownAdb = QDir::toNativeSeparators(platformAppFile(QStringLiteral("/adb/adb.exe")));
    QStringList kept;
    for (const QString &entry : adbProcesses()) {
        const QString path = QDir::toNativeSeparators(entry.trimmed());
        if (!path.isEmpty() && path != ownAdb)
            kept << path;
    }
    setProcesses(kept);
}

void DlgOtherAdbRunning::onLblHelpClicked()
{
    const QString url = multiAdbHelpPageUrl();
    if (!url.isEmpty())
        QDesktopServices::openUrl(QUrl(url));
}

void DlgOtherAdbRunning::closeEvent(QCloseEvent *event)
{
    const int answer = YvMessageBox::question(
        this, UICommonUtils::instance()->productName(),
        tr("Are you sure to quit connecting your device and manage your Android files?"),
        QDialogButtonBox::Yes | QDialogButtonBox::No, QDialogButtonBox::No, QDialogButtonBox::Cancel, false);
    if (answer == QDialogButtonBox::No) {
        event->ignore();
        return;
    }
    YvDialogBase::closeEvent(event);
}

void DlgOtherAdbRunning::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    YvDialogBase::keyPressEvent(event);
}
