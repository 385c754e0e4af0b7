#include "review/dlgScanFailed.h"
#include "ui_dlgScanFailed.h"

#include "tessaron/YvProductInfo.h"
#include "ui/UsageEventLog.h"

#include <QJsonObject>

namespace {
void usageEvent(qint64 id) { logUsageEvent(id, QJsonObject()); }
} // namespace

dlgScanFailed::dlgScanFailed(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui((usageEvent(0x8300), new Ui::dlgScanFailed))
{
    ui->setupUi(this);
    setWindowTitle(YvProductInfo::productName());
    connect(this, &QDialog::rejected, this, [] { usageEvent(0x8302); });
    connect(ui->btnRestart, &QToolButton::clicked, this, [] { usageEvent(0x8310); });
    connect(ui->btnAbort, &QToolButton::clicked, this, [] { usageEvent(0x8311); });
    connect(ui->btnRestart, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->btnAbort, &QToolButton::clicked, this, &QDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

dlgScanFailed::~dlgScanFailed()
{
    usageEvent(0x8301);
    delete ui;
}
