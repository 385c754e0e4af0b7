#pragma once
#include <QFrame>

class QImage;

// The photo viewer's drawing area: paints one picture at its own size,
// centred. The viewer owns the picture.
class FrmPreviewImage : public QFrame
{
    Q_OBJECT
public:
    explicit FrmPreviewImage(QWidget *parent = nullptr);

    // Null paints nothing.
    void setImage(QImage *image);
    QImage *image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage *m_image = nullptr;
};
