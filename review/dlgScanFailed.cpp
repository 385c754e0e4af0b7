/*
 * Offers a restart or an abort after a failed scan and logs how the dialog is used. Both buttons
 * end it through accept() or reject(), and closing it otherwise counts as a rejection.
 */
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
    , ui((usageEvent(UsageEvent::ScanFailedConstructed), new Ui::dlgScanFailed))
{
    ui->setupUi(this);
    setWindowTitle(YvProductInfo::productName());
    // Abort logs its own event and then this one; Esc logs only this one.
    connect(this, &QDialog::rejected, this, [] { usageEvent(UsageEvent::ScanFailedRejected); });
    // Connected before accept() and reject(), so the press is logged before the dialog closes.
    connect(ui->btnRestart, &QToolButton::clicked, this, [] { usageEvent(UsageEvent::ScanFailedRestart); });
    connect(ui->btnAbort, &QToolButton::clicked, this, [] { usageEvent(UsageEvent::ScanFailedAbort); });
    connect(ui->btnRestart, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->btnAbort, &QToolButton::clicked, this, &QDialog::reject);
    postCreateDerivedDialog(true, false, nullptr);
}

dlgScanFailed::~dlgScanFailed()
{
    usageEvent(UsageEvent::ScanFailedDestroyed);
    delete ui;
}
