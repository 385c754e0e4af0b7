#include "device/DlgAdbInvalid.h"

#include "ui_DlgAdbInvalid.h"

#include "tessaron/ProductParams.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QPixmap>

DlgAdbInvalid::DlgAdbInvalid(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgAdbInvalid)
{
    ui->setupUi(this);
    ensurePolished();
    if (!m_strImgAllowUSBDebugging.isEmpty()) {
        QString file
            = QString(m_strImgAllowUSBDebugging).replace(QStringLiteral("%1"), YvResourceMgr::currentLanguage());
        if (!QFileInfo::exists(file))
            file = QString(m_strImgAllowUSBDebugging).replace(QStringLiteral("%1"), YvProductInfo::defaultLanguage());
        const QPixmap picture(file);
        if (!picture.isNull()) {
            m_strPictureFile = file;
            ui->lblTips1Image->setPixmap(picture);
        }
    }
    if (!ProductParams::isSimpleUi()) {
        ui->lblBrokenTip->setText(
            tr("If the screen is broken and you cannot touch it, please try <a href=\"a\" style=\"color: %1;\">%2</a>.")
                .arg(UICommonUtils::instance()->linkColor().name(),
                     UICommonUtils::instance()->functionTitle(FunctionId::BrokenPhone)));
        connect(ui->lblBrokenTip, SIGNAL(linkActivated(const QString &)), this, SLOT(onLblBrokenClicked()));
    }
    connect(ui->btnShowAgain, SIGNAL(clicked()), this, SIGNAL(onShowAgainClicked()));
    postCreateDerivedDialog(true, false, nullptr);
}

DlgAdbInvalid::~DlgAdbInvalid() { delete ui; }

void DlgAdbInvalid::onLblBrokenClicked()
{
    m_bBrokenClicked = true;
    accept();
}

void DlgAdbInvalid::reject() { accept(); }

void DlgAdbInvalid::closeEvent(QCloseEvent *event)
{
    accept();
    event->accept();
}
