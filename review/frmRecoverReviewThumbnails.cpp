// The review page: the thread that loads the tiles' thumbnails and photo
// details, and the results it hands back.
#include "review/frmRecoverReview.h"
#include "review/PRFileItemDelegate.h"
#include "review/ReviewRoles.h"
#include "review/ThreadLoadThumbnail.h"

#include "morvit/PRFileItem.h"
#include "ui/UICommonUtils.h"

#include <QImage>
#include <QListWidgetItem>

// Runs a worker thread that loads thumbnails and details for the tiles and passes its results to
// the icon delegate. Each start takes a new generation number, and a result from another thread or
// generation is dropped. Stop the old thread before starting again, because the start simply
// replaces the pointer.
void frmRecoverReview::startThumbnailThread()
{
    ++thumbnailGeneration;
    thumbnailThread = new ThreadLoadThumbnail(this, thumbnailGeneration);
    thumbnailThread->setThumbnailSize(m_defaultThumbnailWidth, m_defaultThumbnailHeight);
    if (mode == ReviewMode::Backup) {
        // Size, password and folder are set before start(), so the thread has them from its first
        // moment.
        thumbnailThread->setPassword(backupPassword);
        thumbnailThread->setBackupFolder(backupFolder + QLatin1Char('/'));
    }
    connect(thumbnailThread, &ThreadLoadThumbnail::signalUpdateThumbnail, this, &frmRecoverReview::slotUpdateThumbnail);
    thumbnailThread->start();
    iconDelegate->setThumbnailThread(thumbnailThread);
}

void frmRecoverReview::stopThumbnailThread()
{
    // The delegate lets go first, so it holds no pointer to the thread deleted below.
    if (iconDelegate)
        iconDelegate->setThumbnailThread(nullptr);
    if (!thumbnailThread)
        return;
    if (thumbnailThread->isRunning()) {
        thumbnailThread->stop();
        // Destroying a QThread that is still running is fatal, so the page blocks here until it
        // ends.
        thumbnailThread->wait();
    }
    delete thumbnailThread;
    thumbnailThread = nullptr;
}

void frmRecoverReview::slotUpdateThumbnail(QListWidgetItem *item, QImage *image, int generation, QVariant detail,
                                           bool loaded)
{
    PRFileItem *file = nullptr;
    // The item is looked into only after the other tests pass, since a late result may name a tile
    // that is gone.
    if (thumbnailThread && sender() == thumbnailThread && generation == thumbnailGeneration && item)
        file = dynamic_cast<PRFileItem *>(reinterpret_cast<PRAbstractItem *>(UICommonUtils::instance()->itemId(item)));
    if (!file) {
        // A rejected image is freed here; an accepted one goes on to the delegate.
        delete image;
        return;
    }
    iconDelegate->applyThumbnail(item, file, image, detail, loaded);
}
