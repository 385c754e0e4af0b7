#include "device/frmConnectTips.h"

#include "ui/ScreenPlacement.h"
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

frmConnectTips::~frmConnectTips() { delete ui; }

void frmConnectTips::showUnder(const QWidget *anchor)
{
    show();
    ensurePolished();
    const QPoint top = anchor->mapToGlobal(QPoint(0, 0));
    const QRect area = availableGeometryAt(anchor->mapToGlobal(anchor->rect().center()));
    QPoint corner(top.x() - (width() - anchor->width()) / 2, top.y() + anchor->height());
    if (corner.y() + height() > area.bottom() + 1 && top.y() - height() >= area.top())
        corner.setY(top.y() - height());
    move(keptInside(corner, size(), area));
}

void frmConnectTips::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        ui->retranslateUi(this);
        showUnsetConnectionHelpLinks(ui->lblTipsFinal);
    }
    QFrame::changeEvent(event);
}
