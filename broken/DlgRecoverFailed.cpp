/*
 * Offers three ways on after a failed recovery and records the one chosen. All three slots end in
 * accept(), so the value returned by exec() can't tell them apart and callers have to read
 * result().
 */
#include "broken/DlgRecoverFailed.h"

#include "ui_DlgRecoverFailed.h"

#include "gendra/AppOptions.h"

DlgRecoverFailed::DlgRecoverFailed(QWidget *parent)
    : YvDialogBase(parent, Qt::WindowFlags(), false)
    , ui(new Ui::DlgRecoverFailed)
{
    ui->setupUi(this);
    // The colour is filled in after translation, so translated texts must keep %1. The link target
    // "a" is only a marker: clicking it reaches onLblTextClicked.
    ui->lblText->setText(tr("Recovery is failed, please make sure that your device is able to normally enter the "
                            "system, if your device still has problems, please <a href=\"a\" style=\"color: %1;\">"
                            "contact us</a>.")
                             .arg(AppOptions::linkColor().name()));
    connect(ui->btnCancel, &QPushButton::clicked, this, &DlgRecoverFailed::onBtnCancelClicked);
    connect(ui->btnRetry, &QPushButton::clicked, this, &DlgRecoverFailed::onBtnRetryClicked);
    connect(ui->lblText, &QLabel::linkActivated, this, &DlgRecoverFailed::onLblTextClicked);
    postCreateDerivedDialog(true, false, nullptr);
}

DlgRecoverFailed::~DlgRecoverFailed() { delete ui; }

void DlgRecoverFailed::onBtnRetryClicked()
{
    // Stored before accept(), which ends the dialog and lets the caller read it.
    m_nResult = Retry;
    accept();
}

void DlgRecoverFailed::onLblTextClicked()
{
    m_nResult = Contact;
    accept();
}

void DlgRecoverFailed::onBtnCancelClicked()
{
    m_nResult = Cancel;
    accept();
}
