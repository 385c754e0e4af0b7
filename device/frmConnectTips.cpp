#include "device/frmConnectTips.h"

#include "ui_frmConnectTips.h"

#include "device/HelpPages.h"
#include <QEvent>

frmConnectTips::frmConnectTips(QWidget *parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint)
    , ui(new Ui::frmConnectTips)
{
    ui->setupUi(this);
    showUnsetConnectionHelpLinks(ui->lblTipsFinal);
    setAttribute(Qt::WA_TranslucentBackground);
    setProperty("windowFlags", int(Qt::ToolTip | Qt::FramelessWindowHint));
    connect(ui->lblTips2, SIGNAL(linkActivated(const QString &)), this, SLOT(hide()));
    connect(ui->lblTips3, SIGNAL(linkActivated(const QString &)), this, SLOT(hide()));
    connect(ui->lblTipsFinal, SIGNAL(linkActivated(const QString &)), this, SLOT(hide()));
    connect(ui->lblTips2, SIGNAL(linkActivated(const QString &)), this, SIGNAL(sgGuideFileTransfer()));
    connect(ui->lblTips3, SIGNAL(linkActivated(const QString &)), this, SIGNAL(sgGuideUSBDebugging()));
    connect(ui->lblTipsFinal, &QLabel::linkActivated, this, [this](const QString &link) {
        if (link == QLatin1String("#1"))
            emit sgGuideInstallDriver();
        else
            emit sgMoreHelp();
    });
}

frmConnectTips::~frmConnectTips()
{
    delete ui;
}

void frmConnectTips::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showUnsetConnectionHelpLinks(ui->lblTipsFinal);
    }
    QFrame::changeEvent(event);
}
