// The review page: recovery of the checked or highlighted records to the
// computer, and restoring a backup under review.
#include "review/frmRecoverReview.h"

void frmRecoverReview::onRestoreCheckedToPC()
{
    // does nothing yet
}

void frmRecoverReview::onRestoreCheckedToDevice()
{
    // does nothing yet
}

void frmRecoverReview::onRestoreHightedToPC()
{
    // does nothing yet
}

void frmRecoverReview::onRestoreHightedToDevice()
{
    // does nothing yet
}

void frmRecoverReview::onCMRecoverChecked()
{
    // does nothing yet
}

void frmRecoverReview::onCMRecoverHighlighted()
{
    // does nothing yet
}

void frmRecoverReview::onRecover()
{
    // does nothing yet
}

void frmRecoverReview::onRestoreToDevice()
{
    // does nothing yet
}

void frmRecoverReview::onRestoreToPC()
{
    // does nothing yet
}
