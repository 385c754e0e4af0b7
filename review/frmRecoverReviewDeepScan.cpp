// The review page: the deep-scan offer after a standard scan of a phone
// without root, its hint bubble beside Deep Scan and the no-root tip.
#include "review/DlgDeepScan.h"
#include "review/DlgDeepScanFloat.h"
#include "review/DlgNoRootTip.h"
#include "review/frmRecoverReview.h"
#include "ui_frmRecoverReview.h"

#include "tambrel/AdDevice.h"
#include "tessaron/YvProductInfo.h"
#include "ui/ScreenPlacement.h"

// Runs the page's two modal dialogs and places the hint bubble. The deep-scan dialog is kept in
// deepScanDialog so that the notice of a lost phone can wait for its end, while the tip is listed
// in openDialogs and can be rejected from outside. A confirmed deep scan leaves through goBack(),
// which picks its signal from the flags set here.
void frmRecoverReview::onDeepScan()
{
    DlgDeepScan dialog(dynamic_cast<AdDevice *>(device), mainWindow);
    deepScanDialog = &dialog;
    dialog.setWindowTitle(YvProductInfo::productName());
    const int result = dialog.exec();
    deepScanDialog = nullptr;
    if (result != DlgDeepScan::StartDeepScan)
        return;
    // The phone can be lost while exec() runs; the page is then left without asking for a deep
    // scan.
    if (!phoneLost)
        deepScanRequested = true;
    m_leavingForDeepScan = true;
    goBack();
    m_leavingForDeepScan = false;
}

void frmRecoverReview::onNoRootTip()
{
    if (phoneLost)
        return;
    DlgNoRootTip tip(mainWindow);
    openDialogs.append(&tip);
    tip.setWindowTitle(YvProductInfo::productName());
    tip.exec();
    openDialogs.removeAll(&tip);
}

void frmRecoverReview::updateDeepScanFloat(bool show)
{
    if (mode != ReviewMode::PhoneScan || rooted || !deepScanFloat || !ui->btnDeepScan->isVisible()
        || !ui->btnDeepScan->isEnabled())
        return;
    if (!show && !deepScanFloat->isVisible())
        return;
    const int w = ui->btnDeepScan->width();
    const int h = ui->btnDeepScan->height();
    const int hintHeight = deepScanFloat->height();
    const QPoint below = ui->btnDeepScan->mapToGlobal(QPoint(w / 2, h));
    const QRect available = availableGeometryAt(below);
    QPoint corner(below.x() - m_arrowLeftLength, below.y() - m_floatVOffset1);
    if (hintHeight + corner.y() <= available.height()) {
        deepScanFloat->setProperty("Arrow", QStringLiteral("Top"));
    } else {
        deepScanFloat->setProperty("Arrow", QStringLiteral("Bottom"));
        // Above the button instead: with its top at global y 660, an offset of 5 and a hint 120
        // high, the hint starts at 660 + 5 - 120 = 545.
        corner = ui->btnDeepScan->mapToGlobal(QPoint(w / 2, m_floatVOffset2 - hintHeight));
        corner.rx() -= m_arrowLeftLength;
    }
    // Setting a style sheet makes Qt evaluate the style again; a rule on the changed Arrow
    // property would otherwise not take effect.
    deepScanFloat->setStyleSheet(QStringLiteral("/* */"));
    if (show)
        deepScanFloat->show();
    deepScanFloat->move(keptInside(corner, deepScanFloat->size(), available));
}
