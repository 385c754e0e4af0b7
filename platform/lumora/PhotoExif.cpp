/*
 * Takes rotation, date, camera and position out of a photo's EXIF data with libexif. Both loaders
 * clear the old values and pass the parsed data to fill(), which copies what it needs into the
 * object and releases the data. A missing tag leaves its own value at the default and does not
 * make the load fail.
 */
#include "lumora/PhotoExif.h"

#include <QFile>
#include <libexif/exif-data.h>

namespace {

QString entryText(ExifData *data, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *e = exif_content_get_entry(data->ifd[ifd], tag);
    if (!e)
        return QString();
    // libexif formats the value as text whatever its stored type; a value longer than the buffer
    // is cut.
    char buf[1024];
    exif_entry_get_value(e, buf, sizeof(buf));
    return QString::fromUtf8(buf).trimmed();
}

// Degrees from three rationals (degrees, minutes, seconds); false when the
// entry is missing or malformed.
bool coordinate(ExifData *data, ExifTag tag, double *out)
{
    ExifEntry *e = exif_content_get_entry(data->ifd[EXIF_IFD_GPS], tag);
    // Format, count and size come from the file and may disagree, so each is checked before the
    // bytes are read. A rational takes 8 bytes, so three need 24.
    if (!e || e->format != EXIF_FORMAT_RATIONAL || e->components < 3 || !e->data)
        return false;
    const ExifByteOrder order = exif_data_get_byte_order(data);
    const int step = exif_format_get_size(EXIF_FORMAT_RATIONAL);
    if (e->size < unsigned(3 * step))
        return false;
    // Worked example: 48/1, 51/1 and 3013/100 give 48 + 51/60 + 30.13/3600 = 48.858369. A zero
    // denominator refuses the whole coordinate.
    double parts[3];
    for (int i = 0; i < 3; ++i) {
        const ExifRational r = exif_get_rational(e->data + i * step, order);
        if (r.denominator == 0)
            return false;
        parts[i] = double(r.numerator) / double(r.denominator);
    }
    *out = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
    return true;
}

} // namespace

PhotoExif::PhotoExif() = default;
PhotoExif::~PhotoExif() = default;

void PhotoExif::clear()
{
    m_rotation = 0;
    m_dateTime.clear();
    m_device.clear();
    m_gps.clear();
}

bool PhotoExif::loadFromFile(const QString &path)
{
    clear();
    // fill() takes over the pointer, including a null one when nothing could be loaded.
    return fill(exif_data_new_from_file(QFile::encodeName(path).constData()));
}

bool PhotoExif::loadFromData(const QByteArray &bytes)
{
    clear();
    if (bytes.isEmpty())
        return false;
    return fill(
        exif_data_new_from_data(reinterpret_cast<const unsigned char *>(bytes.constData()), unsigned(bytes.size())));
}

// Owns `data` and releases it at the end, so a return added in between would have to release it
// too.
bool PhotoExif::fill(ExifData *data)
{
    if (!data)
        return false;

    if (ExifEntry *e = exif_content_get_entry(data->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION)) {
        if (e->format == EXIF_FORMAT_SHORT && e->data) {
            // The value is stored in the file's own byte order. Mirrored orientations share the
            // angle of a plain one, for example 5 with 6 at 90, and the mirroring itself is not
            // kept; 2 falls to 0.
            switch (exif_get_short(e->data, exif_data_get_byte_order(data))) {
            case 3:
            case 4: m_rotation = 180; break;
            case 5:
            case 6: m_rotation = 90; break;
            case 7:
            case 8: m_rotation = 270; break;
            default: m_rotation = 0; break;
            }
        }
    }

    // The time the picture was taken is preferred; the general date tag, which editing may change,
    // is only a fallback.
    m_dateTime = entryText(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL);
    if (m_dateTime.isEmpty())
        m_dateTime = entryText(data, EXIF_IFD_0, EXIF_TAG_DATE_TIME);

    const QString make = entryText(data, EXIF_IFD_0, EXIF_TAG_MAKE);
    const QString model = entryText(data, EXIF_IFD_0, EXIF_TAG_MODEL);
    // Avoids naming the maker twice: "Foo" with "Foo X1" gives "Foo X1", and "Foo" with "X1" gives
    // the same.
    if (!make.isEmpty() && !model.startsWith(make, Qt::CaseInsensitive))
        m_device = model.isEmpty() ? make : make + QLatin1Char(' ') + model;
    else
        m_device = model;

    double lat = 0, lon = 0;
    // The stored degrees carry no sign; the reference letters S and W make them negative. Both
    // coordinates are needed, otherwise the position stays empty.
    if (coordinate(data, ExifTag(EXIF_TAG_GPS_LATITUDE), &lat)
        && coordinate(data, ExifTag(EXIF_TAG_GPS_LONGITUDE), &lon)) {
        if (entryText(data, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF)).startsWith(QLatin1Char('S')))
            lat = -lat;
        if (entryText(data, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE_REF)).startsWith(QLatin1Char('W')))
            lon = -lon;
        m_gps = QStringLiteral("%1, %2").arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
    }
    exif_data_unref(data);
    return true;
}
