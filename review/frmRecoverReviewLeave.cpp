// The review page: leaving it, and its clean-up.
#include "review/frmRecoverReview.h"

bool frmRecoverReview::confirmBackHome(bool)
{
    // answers true without asking yet
    return true;
}

bool frmRecoverReview::confirmExit()
{
    // answers true without asking yet
    return true;
}

void frmRecoverReview::onBackHome()
{
    // does nothing yet
}

void frmRecoverReview::onReviewBack()
{
    // does nothing yet
}

void frmRecoverReview::goBack()
{
    // does nothing yet
}
