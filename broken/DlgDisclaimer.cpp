#include "broken/DlgDisclaimer.h"

#include "ui_DlgDisclaimer.h"

#include "tessaron/YvProductInfo.h"
#include "ui/UICommonUtils.h"

DlgDisclaimer::DlgDisclaimer(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgDisclaimer)
{
    ui->setupUi(this);
    // %1 the company, %2 the product, %3 the broken-phone function's title.
    // Replaced in one pass, so a name holding "%2" stays as it is.
    ui->textContent->setPlainText(
        ui->textContent->toPlainText().arg(YvProductInfo::companyFullName(), YvProductInfo::productName(),
                                           UICommonUtils::instance()->functionTitle(FunctionId::BrokenPhone)));
    connect(ui->btnOk, &QPushButton::clicked, this, &QDialog::accept);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgDisclaimer::~DlgDisclaimer() { delete ui; }
