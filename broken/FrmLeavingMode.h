#pragma once
#include <QFrame>

class QMovie;

namespace Ui {
class frmLeavingMode;
}

// The overlay "Device is restarting." with an animation that covers the
// start frame while a phone is taken out of download mode or Kestro mode.
// GUI thread.
class FrmLeavingMode : public QFrame
{
    Q_OBJECT
public:
    explicit FrmLeavingMode(QWidget *parent = nullptr);
    ~FrmLeavingMode() override;

    // The animation (its "@2x" file on high-density screens when there is
    // one); an empty path changes nothing. It does not start yet.
    void setMovieFile(const QString &path);
    // Starts or stops the animation; nothing without one.
    void setMoviePlaying(bool playing);
    bool isMoviePlaying() const;

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::frmLeavingMode *ui;
    QMovie *m_pMovie = nullptr;
};
