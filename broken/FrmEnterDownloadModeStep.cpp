/*
 * Plays one step's animation in a label laid over the step's picture. playMovie starts the movie
 * and, for a duration other than 0, a single-shot timer whose slStopMovie ends the movie and emits
 * sgMovieFinished; stop() ends both without that signal. Movie and timer have no parent, so this
 * class frees them itself.
 */
#include "broken/FrmEnterDownloadModeStep.h"

#include "broken/HiDpiFile.h"

#include "ui_FrmEnterDownloadModeStep.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QTimer>

FrmEnterDownloadModeStep::FrmEnterDownloadModeStep(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::FrmEnterDownloadModeStep)
{
    ui->setupUi(this);
    m_pMovieLabel = new QLabel(ui->lblImage);
    m_pMovieLabel->setObjectName(QStringLiteral("lblMovie"));
    m_pMovieLabel->setAlignment(Qt::AlignCenter);
    m_pMovieLabel->hide();
}

FrmEnterDownloadModeStep::~FrmEnterDownloadModeStep()
{
    // The label is a child of lblImage; deleting it first takes it out of its parent, which would
    // otherwise delete it too.
    delete m_pMovieLabel;
    if (m_pMovie)
        m_pMovie->stop();
    delete m_pMovie;
    delete m_pStopTimer;
    delete ui;
}

void FrmEnterDownloadModeStep::setMovieFile(const QString &path)
{
    if (!m_pMovie)
        m_pMovie = new QMovie(hiDpiFile(path));
}

void FrmEnterDownloadModeStep::setMovieDuration(int milliseconds) { m_nMovieDuration = milliseconds; }

void FrmEnterDownloadModeStep::setText(const QString &text) { ui->lblTip->setText(text); }

void FrmEnterDownloadModeStep::playMovie()
{
    // The start frame gives every step its animation from the skin; a step
    // without one has nothing to play.
    if (!m_pMovie)
        return;
    // Measured at each start, because the layout may have resized the picture since the
    // constructor.
    m_pMovieLabel->setGeometry(QRect(QPoint(0, 0), ui->lblImage->rect().size()));
    m_pMovieLabel->setScaledContents(true);
    m_pMovieLabel->show();
    m_pMovieLabel->raise();
    m_pMovie->start();
    m_pMovieLabel->setMovie(m_pMovie);
    if (!m_pStopTimer)
        m_pStopTimer = new QTimer;
    if (m_nMovieDuration != 0) {
        m_pStopTimer->setSingleShot(true);
        // The timer survives a replay without stop(), and a second connection would run the slot
        // twice per timeout.
        connect(m_pStopTimer, &QTimer::timeout, this, &FrmEnterDownloadModeStep::slStopMovie, Qt::UniqueConnection);
        m_pStopTimer->start(m_nMovieDuration);
    }
}

void FrmEnterDownloadModeStep::stop()
{
    m_pMovieLabel->hide();
    if (m_pMovie)
        m_pMovie->stop();
    if (m_pStopTimer) {
        disconnect(m_pStopTimer, nullptr, this, nullptr);
        m_pStopTimer->stop();
        // A receiver of sgMovieFinished may call stop() while this timer is still emitting its
        // timeout, so it must not be deleted on the spot.
        m_pStopTimer->deleteLater();
        m_pStopTimer = nullptr;
    }
}

bool FrmEnterDownloadModeStep::isPlaying() const { return m_pMovie && m_pMovie->state() == QMovie::Running; }

void FrmEnterDownloadModeStep::slStopMovie()
{
    // Acts only on the current timer's timeout with the movie still running; a direct call does
    // nothing.
    if (!m_pStopTimer || sender() != m_pStopTimer || !isPlaying())
        return;
    m_pMovie->stop();
    emit sgMovieFinished();
}
