// The review page: the thread that loads the tiles' thumbnails.
#include "review/frmRecoverReview.h"
#include "review/PRFileItemDelegate.h"

void frmRecoverReview::startThumbnailThread()
{
    // does nothing yet
}

void frmRecoverReview::stopThumbnailThread()
{
    // does nothing yet but forget the thread
    if (iconDelegate)
        iconDelegate->setThumbnailThread(nullptr);
}

void frmRecoverReview::slotUpdateThumbnail(QListWidgetItem *, QImage *image, int)
{
    // does nothing yet but drop the picture
    delete image;
}
