#include "ui/FrmMoreTools.h"

#include "ui/UsageEventLog.h"
#include "ui_frmmoretools.h"

#include <QEvent>

FrmMoreTools::FrmMoreTools(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmMoreTools)
{
    ui->setupUi(this);
    connect(ui->btnHideMain, &QToolButton::clicked, this, [] { logUsageEvent(0x8037, QJsonObject()); });
    connect(ui->btnHideMain, SIGNAL(clicked()), this, SLOT(onBtnHideMainClicked()));
    // No product list yet: both groups stay hidden.
    ui->groupBoxIOS->hide();
    ui->groupBoxVideo->hide();
}

FrmMoreTools::~FrmMoreTools()
{
    delete ui;
}

void FrmMoreTools::onBtnHideMainClicked()
{
    emit sgHideMainWindow(1);
}

void FrmMoreTools::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        ui->groupBoxIOS->setTitle(QCoreApplication::translate("frmMoreTools", "iOS Tools"));
        ui->groupBoxVideo->setTitle(QCoreApplication::translate("frmMoreTools", "Video Tools"));
    }
}
