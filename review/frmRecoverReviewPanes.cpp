// The review page: the device strip and the device information dialog.
#include "review/frmRecoverReview.h"

void frmRecoverReview::updateDeviceInfo()
{
    // does nothing yet
}

void frmRecoverReview::showMoreInfo()
{
    // does nothing yet
}
