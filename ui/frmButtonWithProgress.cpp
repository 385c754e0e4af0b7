/*
 * Shows one product and passes clicks to a RecommendHelper, using the index fixed at construction
 * as the key. setProduct() supplies the helper; until then clicks and language changes have no
 * effect on the tile. The helper is not owned here and must outlive its use by the tile.
 */
#include "ui/frmButtonWithProgress.h"

#include "ui/RecommendHelper.h"
#include "ui/UICommonUtils.h"

#include "tessaron/YvMessageBox.h"
#include "ui_frmButtonWithProgress.h"

#include <QEvent>

frmButtonWithProgress::frmButtonWithProgress(int index, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::frmButtonWithProgress)
    , m_index(index)
{
    ui->setupUi(this);
    // Gives each index its own object name: index 3 becomes "btnApp3".
    ui->btnApp->setObjectName(QStringLiteral("btnApp%1").arg(index));
    ui->lblName_2->hide();
    connect(ui->btnApp, SIGNAL(clicked()), this, SLOT(onBtnRecClicked()));
}

frmButtonWithProgress::~frmButtonWithProgress() { delete ui; }

void frmButtonWithProgress::setProduct(RecommendHelper *list, const QString &name, const QString &toolTip,
                                       const QString &productId)
{
    // Set before showName(), which asks the list whether the product can be opened when it picks
    // the tip.
    m_list = list;
    m_productId = productId;
    showName(name, toolTip);
}

void frmButtonWithProgress::showName(const QString &name, const QString &toolTip)
{
    ui->lblName->setText(name);
    ui->lblName_2->setText(name);
    // A tile that opens nothing says so in its tip.
    ui->btnApp->setToolTip(!m_list || m_list->canOpenProduct(m_index) ? toolTip
                                                                      : tr("No page is set for this product."));
}

void frmButtonWithProgress::onBtnRecClicked()
{
    // The warning appears only when openProduct() returns false.
    if (m_list && !m_list->openProduct(m_index))
        YvMessageBox::warning(window(), UICommonUtils::instance()->productName(),
                              tr("\"%1\" could not be opened.").arg(ui->lblName->text()), QDialogButtonBox::Ok);
}

void frmButtonWithProgress::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The name and tip come from the list rather than from the form, so they are fetched again for
    // the new language.
    if (event->type() == QEvent::LanguageChange && m_list) {
        const RecommendProduct r = m_list->productsForLanguage(m_index);
        showName(r.productName, r.toolTip);
    }
}
