/*
 * Turns a click on a tile or on "More" into one showMainWindow signal. An event filter on the
 * tiles finds the clicked one in the table of tilesOf, logs its event and calls onShowMainwindow,
 * which is also the slot of the button. That slot fits the frame's width to the side panel before
 * it emits the signal, since the receiver starts its slide from this geometry.
 */
#include "app/FrmStartupMain.h"

#include "ui/UICommonUtils.h"
#include "ui/UsageEventLog.h"
#include "ui_frmstartupmain.h"

#include <QEvent>
#include <QMouseEvent>
#include <QVector>

namespace {
struct Tile
{
    QWidget *tile;
    int functionId;
    qint64 event;
};

// The tiles, the function each stands for and its usage event.
QVector<Tile> tilesOf(const Ui::frmStartupMain *ui)
{
    // Each function appears twice, once as a large tile and once in the side panel, with separate
    // usage events. A new tile needs just a row here, because the constructor and eventFilter both
    // walk this table.
    return {{ui->frmRecover, FunctionId::Recover, UsageEvent::HomeRecover},
            {ui->frmFix, FunctionId::BrokenPhone, UsageEvent::HomeBrokenPhone},
            {ui->frmBackup, FunctionId::BackupRestore, UsageEvent::HomeBackupRestore},
            {ui->frmRec, FunctionId::Recover, UsageEvent::SidePanelRecover},
            {ui->frmFix_2, FunctionId::BrokenPhone, UsageEvent::SidePanelBrokenPhone},
            {ui->frmBackup_2, FunctionId::BackupRestore, UsageEvent::SidePanelBackupRestore}};
}
} // namespace

FrmStartupMain::FrmStartupMain(QWidget *parent)
    : QFrame(parent, Qt::WindowFlags())
    , ui(new Ui::frmStartupMain)
{
    ui->setupUi(this);
    connect(ui->btnMoreApps, &QToolButton::clicked, this, [] { logUsageEvent(UsageEvent::HomeMore, QJsonObject()); });
    ui->frmRightTip->hide();
    // Connected after the logging lambda, so the usage event is written before the page changes.
    // The slot runs with its default argument 3.
    connect(ui->btnMoreApps, SIGNAL(clicked()), this, SLOT(onShowMainwindow()));
    for (const Tile &tile : tilesOf(ui))
        tile.tile->installEventFilter(this);
    fillFunctionTitles();
}

FrmStartupMain::~FrmStartupMain() { delete ui; }

// isVisible is also false while a parent is hidden, so the width counts as 0 until the page itself
// is on screen.
int FrmStartupMain::rightTipWidth() const { return ui->frmRightTip->isVisible() ? ui->frmRightTip->width() : 0; }

void FrmStartupMain::showRightTip() { ui->frmRightTip->show(); }

void FrmStartupMain::hideRightTip() { ui->frmRightTip->hide(); }

void FrmStartupMain::onShowMainwindow(int functionId)
{
    QRect g = geometry();
    if (functionId != FunctionId::Tools) {
        // The width has to be read before hide(), after which rightTipWidth gives 0. With a right
        // edge of 1199 and a panel of 200 the frame shrinks to 999.
        const int width = rightTipWidth();
        ui->frmRightTip->hide();
        if (width > 0) {
            g.setRight(g.right() - width);
            setGeometry(g);
        }
    } else {
        const bool wasVisible = ui->frmRightTip->isVisible();
        ui->frmRightTip->show();
        // The frame grows only when the panel was hidden before; otherwise each further click
        // would widen it again.
        if (!wasVisible) {
            if (ui->frmRightTip->isVisible())
                g.setRight(g.right() + ui->frmRightTip->width());
            setGeometry(g);
        }
    }
    emit showMainWindow(functionId);
}

bool FrmStartupMain::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        for (const Tile &tile : tilesOf(ui)) {
            if (watched == tile.tile) {
                logUsageEvent(tile.event, QJsonObject());
                onShowMainwindow(tile.functionId);
                break;
            }
        }
    }
    // The click is not swallowed: the base class decides, so the tile can still handle the release
    // itself.
    return QFrame::eventFilter(watched, event);
}

void FrmStartupMain::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // retranslateUi can write the form's own texts into the labels, so the function titles
        // must be filled in after it.
        ui->retranslateUi(this);
        fillFunctionTitles();
    }
}

void FrmStartupMain::fillFunctionTitles()
{
    UICommonUtils *utils = UICommonUtils::instance();
    ui->lblRecveryName->setText(utils->functionTitle(FunctionId::Recover));
    ui->lblRecName->setText(utils->functionTitle(FunctionId::Recover));
    ui->lblFixName->setText(utils->functionTitle(FunctionId::BrokenPhone));
    ui->lblFixName_2->setText(utils->functionTitle(FunctionId::BrokenPhone));
    ui->lblBackupName->setText(utils->functionTitle(FunctionId::BackupRestore));
    ui->lblBackupName_2->setText(utils->functionTitle(FunctionId::BackupRestore));
}
