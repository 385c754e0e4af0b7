#include "review/frmRecoverReview.h"

// Each member below is an empty outline of the review page.

frmRecoverReview::frmRecoverReview(QWidget *parent)
    : QFrame(parent)
{
}

frmRecoverReview::~frmRecoverReview() = default;

void frmRecoverReview::startScan(const QSet<int> &, bool, bool, const QString &)
{
}

void frmRecoverReview::startReviewBackup(const QString &, const QString &, const QString &, const QSet<int> &)
{
}

bool frmRecoverReview::confirmBackHome(bool)
{
    return true;
}

bool frmRecoverReview::confirmExit()
{
    return true;
}

void frmRecoverReview::onMainWindowMoved(QMoveEvent *)
{
}

QString frmRecoverReview::cacheDir() const
{
    return QString();
}

void frmRecoverReview::setMainWindow(MainWindow *)
{
}
