// The review page: loss of the phone or its adb connection, other
// programs' adb, socket errors and the companion app's mode.
#include "review/frmRecoverReview.h"

void frmRecoverReview::slDeviceOff()
{
    // does nothing yet
}

void frmRecoverReview::onDeviceDisconnected(QString)
{
    // does nothing yet
}

void frmRecoverReview::onUpdateDevice(int)
{
    // does nothing yet
}

void frmRecoverReview::slCheckAdbProcess()
{
    // does nothing yet
}

void frmRecoverReview::dealwithSocketError()
{
    // does nothing yet
}

void frmRecoverReview::onExitRecovery(bool)
{
    // does nothing yet
}

void frmRecoverReview::onExitRecovery()
{
    onExitRecovery(true);
}

void frmRecoverReview::onShowDeviceDisconect()
{
    // does nothing yet
}

void frmRecoverReview::drawDeviceLogo()
{
    // does nothing yet
}
