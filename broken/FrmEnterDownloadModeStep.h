#pragma once
#include <QFrame>

class QLabel;
class QMovie;
class QTimer;

namespace Ui {
class FrmEnterDownloadModeStep;
}

// One step of the guide into download mode: an animation over a picture,
// with an icon and the step's text below. It plays for a set time and then
// reports that it has finished.
class FrmEnterDownloadModeStep : public QFrame
{
    Q_OBJECT
public:
    explicit FrmEnterDownloadModeStep(QWidget *parent = nullptr);
    ~FrmEnterDownloadModeStep() override;

    // Uses an "@2x" file on high-density screens when there is one. The
    // first animation given stays.
    void setMovieFile(const QString &path);
    // 0 plays until stop().
    void setMovieDuration(int milliseconds);
    void setText(const QString &text);

    void playMovie();
    void stop();

    bool isPlaying() const;

signals:
    void sgMovieFinished();

public slots:
    void slStopMovie();

private:
    Ui::FrmEnterDownloadModeStep *ui;
    QLabel *m_pMovieLabel = nullptr;
    QMovie *m_pMovie = nullptr;
    int m_nMovieDuration = 0;
    QTimer *m_pStopTimer = nullptr;
};
