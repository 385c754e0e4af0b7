#pragma once
#include <QString>

class QImage;

// A picture file loaded, turned by `rotation` degrees (when above 0) and
// scaled to fit width x height times its device pixel ratio, never
// enlarged; a new image the caller owns, or null. `format` receives the
// file's picture format when given.
QImage *loadScaledImage(const QString &path, int width, int height, int rotation, QString *format = nullptr);
// The same for an image already read.
QImage *scaledImage(const QImage &image, int width, int height, int rotation);
