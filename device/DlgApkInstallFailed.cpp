#include "device/DlgApkInstallFailed.h"

#include "ui_DlgApkInstallFailed.h"

#include "device/PrivacyPolicy.h"
#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"

DlgApkInstallFailed::DlgApkInstallFailed(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgApkInstallFailed)
{
    ui->setupUi(this);
    connect(ui->btnOK, SIGNAL(clicked()), this, SLOT(accept()));
    connect(ui->btnCancel, SIGNAL(clicked()), this, SLOT(reject()));
    connect(ui->lblTip, &QLabel::linkActivated, this, [] { openPrivacyPolicy(); });
    if (YvProductInfo::brand() == QLatin1String("Velmira")) {
        ui->lblTip->setText(tr("Velmira App is an assistant tool for computer programs to connect mobile phone for "
                               "scanning. Don't worry about data security on your phone. If you have any questions, "
                               "please check our <a href=\"a\">Privacy Policy</a>."));
        ui->lblTop->setText(tr("Please enable \"Install via USB\" option in \"Developer options\".When Velmira "
                               "installation prompt pops up on your phone, please click \"Install\"."));
    } else {
        ui->lblTip->setText(tr("Kestro App is an assistant tool for computer programs to connect mobile phone for "
                               "scanning. Don't worry about data security on your phone. If you have any questions, "
                               "please check our <a href=\"a\">Privacy Policy</a>."));
    }
    UICommonUtils::showUnsetLinksAsText(ui->lblTip, {{QString(), privacyPolicyUrl()}});
    postCreateDerivedDialog(true, false, nullptr);
}

DlgApkInstallFailed::~DlgApkInstallFailed() { delete ui; }
