#include "review/ReviewImages.h"

#include "gendra/Utils.h"

#include <QImage>
#include <QImageReader>
#include <QTransform>

QImage *scaledImage(const QImage &source, int width, int height, int rotation)
{
    if (source.isNull())
        return nullptr;
    QImage image = source;
    if (rotation > 0) {
        QTransform matrix;
        matrix.rotate(rotation);
        image = image.transformed(matrix, Qt::SmoothTransformation);
    }
    const qreal ratio = image.devicePixelRatio();
    const int w = int(width * ratio);
    const int h = int(height * ratio);
    if (!(w > image.width() && h > image.height()))
        image = image.scaled(w, h, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return nullptr;
    return new QImage(image);
}

QImage *loadScaledImage(const QString &path, int width, int height, int rotation, QString *format)
{
    QImage image;
    if (!Utils::imageSafeLoad(image, path))
        return nullptr;
    if (format)
        *format = QString::fromLatin1(QImageReader::imageFormat(path));
    return scaledImage(image, width, height, rotation);
}
