#pragma once
#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>

// A picture decoded on a pool thread at the size it is shown at
// (Utils::imageFittedData). Lives on the GUI thread; its answer goes to a
// receiver on the GUI thread, and reaches nobody once the receiver is gone.
class ImageDecodeJob : public QObject
{
    Q_OBJECT
public:
    // A picture of more pixels than this is decoded aside.
    static constexpr qint64 kPixelsDecodedInPlace = 4 * 1000 * 1000;
    // The pixels the picture of `bytes` announces, 0 when none.
    static qint64 pixelsOf(const QByteArray &bytes);
    // Decodes `bytes` fitted into `box` on a pool thread; `done` runs on the
    // GUI thread in the context of `receiver` with the image (null when it
    // could not be decoded).
    static void start(QObject *receiver, const QByteArray &bytes, const QSize &box,
                      std::function<void(const QImage &)> done);
    // Runs `work` on a pool thread (it must not touch what the GUI thread
    // owns); `done` gets its image as above.
    static void run(QObject *receiver, std::function<QImage()> work, std::function<void(const QImage &)> done);

signals:
    void decoded(const QImage &image);
};
