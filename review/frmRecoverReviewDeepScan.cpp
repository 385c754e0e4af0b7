// The review page: the deep-scan offer, its hint and the no-root tip.
#include "review/frmRecoverReview.h"

void frmRecoverReview::onDeepScan()
{
    // does nothing yet
}

void frmRecoverReview::onNoRootTip()
{
    // does nothing yet
}

void frmRecoverReview::updateDeepScanFloat(bool)
{
    // does nothing yet
}
