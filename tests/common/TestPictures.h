#pragma once
#include <QByteArray>
#include <QImage>

// Pictures for tests.
namespace TestPictures {

// A real JPEG of `picture` (8 x 8 red when null) with an APP1 EXIF segment
// right after its start marker: the orientation, maker "Acme", model
// "Acme Phone 7", taken "2023:05:17 14:03:59", and with `withGps` a place
// in the southern and eastern half.
QByteArray jpegWithExif(int orientation, bool withGps, const QImage &picture = QImage());

} // namespace TestPictures
