/*
 * Builds JPEG bytes with a known EXIF block: libexif objects are filled with tags, saved to a flat
 * buffer and spliced in right behind the start marker of a picture that Qt has encoded. The
 * helpers add one entry each and leave the ExifData as its owner, so a single unref at the end
 * releases them all. The byte order has to be set before the first number is stored.
 */
#include "common/TestPictures.h"

#include <QBuffer>
#include <QImage>
#include <QVector>
#include <cstdlib>
#include <cstring>
#include <libexif/exif-data.h>

namespace {

// The entry is added before it is initialised because exif_entry_initialize takes the byte order
// from the data it belongs to. After the unref the IFD holds the remaining reference, so the
// returned pointer lives as long as `data`.
ExifEntry *newEntry(ExifData *data, ExifIfd ifd, ExifTag tag)
{
    ExifEntry *e = exif_entry_new();
    exif_content_add_entry(data->ifd[ifd], e);
    exif_entry_initialize(e, tag);
    exif_entry_unref(e);
    return e;
}

void setAscii(ExifData *data, ExifIfd ifd, ExifTag tag, const QByteArray &text)
{
    ExifEntry *e = exif_entry_new();
    e->tag = tag;
    e->format = EXIF_FORMAT_ASCII;
    // Counts the closing NUL: "Acme" gives 5 components and 5 bytes.
    e->components = text.size() + 1;
    e->size = e->components;
    e->data = static_cast<unsigned char *>(malloc(e->size));
    memcpy(e->data, text.constData(), size_t(text.size()) + 1);
    exif_content_add_entry(data->ifd[ifd], e);
    exif_entry_unref(e);
}

void setRationals(ExifData *data, ExifTag tag, const QVector<ExifRational> &values)
{
    ExifEntry *e = exif_entry_new();
    e->tag = tag;
    e->format = EXIF_FORMAT_RATIONAL;
    e->components = values.size();
    e->size = exif_format_get_size(EXIF_FORMAT_RATIONAL) * values.size();
    e->data = static_cast<unsigned char *>(malloc(e->size));
    for (int i = 0; i < values.size(); ++i)
        exif_set_rational(e->data + i * 8, exif_data_get_byte_order(data), values[i]);
    exif_content_add_entry(data->ifd[EXIF_IFD_GPS], e);
    exif_entry_unref(e);
}

} // namespace

QByteArray TestPictures::jpegWithExif(int orientation, bool withGps, const QImage &picture)
{
    ExifData *data = exif_data_new();
    exif_data_set_byte_order(data, EXIF_BYTE_ORDER_INTEL);
    ExifEntry *o = newEntry(data, EXIF_IFD_0, EXIF_TAG_ORIENTATION);
    exif_set_short(o->data, EXIF_BYTE_ORDER_INTEL, ExifShort(orientation));
    setAscii(data, EXIF_IFD_0, EXIF_TAG_MAKE, "Acme");
    setAscii(data, EXIF_IFD_0, EXIF_TAG_MODEL, "Acme Phone 7");
    setAscii(data, EXIF_IFD_EXIF, EXIF_TAG_DATE_TIME_ORIGINAL, "2023:05:17 14:03:59");
    if (withGps) {
        setAscii(data, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LATITUDE_REF), "S");
        // Degrees, minutes and seconds as fractions: 33 + 52/60 + 12/3600 = 33.87.
        setRationals(data, ExifTag(EXIF_TAG_GPS_LATITUDE), {{33, 1}, {52, 1}, {12, 1}});
        setAscii(data, EXIF_IFD_GPS, ExifTag(EXIF_TAG_GPS_LONGITUDE_REF), "E");
        setRationals(data, ExifTag(EXIF_TAG_GPS_LONGITUDE), {{151, 1}, {12, 1}, {36, 1}});
    }
    unsigned char *buf = nullptr;
    unsigned int len = 0;
    exif_data_save_data(data, &buf, &len);
    const QByteArray exif(reinterpret_cast<char *>(buf), int(len));
    free(buf);
    exif_data_unref(data);

    QImage img = picture;
    if (img.isNull()) {
        img = QImage(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
    }
    QByteArray jpeg;
    QBuffer b(&jpeg);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "JPG");
    QByteArray app1("\xFF\xE1", 2);
    // The length counts its own two bytes but not the marker: 300 bytes of EXIF give 302 = 0x012E,
    // stored high byte first as 01 2E.
    const int segLen = exif.size() + 2;
    app1.append(char(segLen >> 8)).append(char(segLen & 0xFF)).append(exif);
    return jpeg.left(2) + app1 + jpeg.mid(2);
}
