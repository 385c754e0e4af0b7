/*
 * Builds a page of product tiles sorted into an iOS and a video grid. The constructor creates the
 * product list, then the tiles, and pads the grids last, because padding depends on how many tiles
 * each grid received. The return button logs its use and emits a signal; the page does not switch
 * itself.
 */
#include "ui/FrmMoreTools.h"

#include "ui/RecommendHelper.h"
#include "ui/UICommonUtils.h"
#include "ui/UsageEventLog.h"
#include "ui/frmButtonWithProgress.h"
#include "ui_frmmoretools.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>

FrmMoreTools::FrmMoreTools(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmMoreTools)
{
    ui->setupUi(this);
    // Connected first, so the use is logged before the page is left.
    connect(ui->btnHideMain, &QToolButton::clicked, this,
            [] { logUsageEvent(UsageEvent::ToolsReturnHome, QJsonObject()); });
    connect(ui->btnHideMain, SIGNAL(clicked()), this, SLOT(onBtnHideMainClicked()));
    m_products = new RecommendHelper();
    loadTiles();
    padGrid(ui->gridLayoutIOS, ui->groupBoxIOS);
    padGrid(ui->gridLayoutVideo, ui->groupBoxVideo);
}

void FrmMoreTools::loadTiles()
{
    for (int index : m_products->productKeys()) {
        const RecommendProduct r = m_products->productsForLanguage(index);
        if (!r.isEmpty()) // neither the current language nor "en": no tile
            addTile(r);
    }
}

void FrmMoreTools::addTile(const RecommendProduct &product)
{
    auto *tile = new frmButtonWithProgress(product.index);
    const bool ios = product.type == QLatin1String("iOS");
    // A reference, so the increment below advances the chosen group's own counter. Counter 4 puts
    // the tile in row 1, column 1.
    int &count = ios ? m_iosTiles : m_videoTiles;
    (ios ? ui->gridLayoutIOS : ui->gridLayoutVideo)->addWidget(tile, count / 3, count % 3);
    ++count;
    tile->setProduct(m_products, product.productName, product.toolTip, product.id);
}

void FrmMoreTools::padGrid(QGridLayout *grid, QGroupBox *group)
{
    // A group with a single item is hidden as well, not just an empty one.
    if (grid->count() < 2) {
        group->hide();
        return;
    }
    group->show();
    // Fills the first row up to three columns: two tiles occupy columns 0 and 1, so one pad goes
    // into column 2.
    for (int column = grid->columnCount(); column <= 2; ++column) {
        auto *pad = new QFrame();
        pad->setObjectName(QStringLiteral("frmMoretoolsPad"));
        grid->addWidget(pad, 0, column);
    }
}

FrmMoreTools::~FrmMoreTools() { delete ui; }

void FrmMoreTools::onBtnHideMainClicked() { emit sgHideMainWindow(HomeSlide::WithRightTip); }

void FrmMoreTools::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) {
        // Uses the form's translation context, which differs from this class's name, so tr() would
        // not find these texts.
        ui->groupBoxIOS->setTitle(QCoreApplication::translate("frmMoreTools", "iOS Tools"));
        ui->groupBoxVideo->setTitle(QCoreApplication::translate("frmMoreTools", "Video Tools"));
    }
}
