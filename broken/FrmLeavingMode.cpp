/*
 * Shows an animation in the overlay's label; setMovieFile swaps it and setMoviePlaying runs or
 * halts it. The movies have no parent, so each is released here, on replacement or in the
 * destructor.
 */
#include "broken/FrmLeavingMode.h"

#include "ui_frmLeavingMode.h"

#include "broken/HiDpiFile.h"

#include <QEvent>
#include <QMovie>

FrmLeavingMode::FrmLeavingMode(QWidget *parent)
    : QFrame(parent)
    , ui(new Ui::frmLeavingMode)
{
    ui->setupUi(this);
}

FrmLeavingMode::~FrmLeavingMode()
{
    if (m_pMovie) {
        m_pMovie->stop();
        m_pMovie->deleteLater();
    }
    delete ui;
}

void FrmLeavingMode::setMovieFile(const QString &path)
{
    if (path.isEmpty())
        return;
    if (m_pMovie) {
        m_pMovie->stop();
        // The label still refers to the old movie until setMovie below, so its deletion is left to
        // the event loop.
        m_pMovie->deleteLater();
    }
    m_pMovie = new QMovie(hiDpiFile(path), QByteArray());
    ui->lblLeavingMovie->setMovie(m_pMovie);
}

void FrmLeavingMode::setMoviePlaying(bool playing)
{
    if (!m_pMovie)
        return;
    if (playing)
        m_pMovie->start();
    else
        m_pMovie->stop();
}

bool FrmLeavingMode::isMoviePlaying() const { return m_pMovie && m_pMovie->state() == QMovie::Running; }

void FrmLeavingMode::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // Renews the form's texts when the language changes at run time.
    if (event->type() == QEvent::LanguageChange)
        ui->retranslateUi(this);
}
