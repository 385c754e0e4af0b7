// Draws the device pictures and the demo phone's photos and video frames.
// Build and run (from the repository root):
//   g++ -std=c++17 -fPIC scripts/make-demo-assets.cpp -o /tmp/make-demo-assets \
//       $(pkg-config --cflags --libs Qt5Gui) && QT_QPA_PLATFORM=offscreen /tmp/make-demo-assets
// then: python3 scripts/make-demo-phone.py
#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextStream>
#include <QtEndian>

// Produces the pictures of the demo phone in three steps: device pictures in colours guessed from
// their file names, photos for the phone's storage, and numbered frames for a demo video. One
// scene painter supplies the photos and the frames, and dated photos pass through an EXIF writer
// before they are saved. Output paths are relative, so the program must start in the repository
// root. The frames go to a temporary folder and have to exist before the script that reads them
// runs.
static QColor colourOf(const QString &file)
{
    const QString f = file.toLower();
    // The first match wins, so the order matters: a name with both "white" and "gold" comes out
    // white. A name without a known colour falls through to the dark grey at the end.
    if (f.contains("white"))
        return QColor(236, 236, 236);
    if (f.contains("pink"))
        return QColor(236, 170, 190);
    if (f.contains("glod") || f.contains("gold"))
        return QColor(214, 186, 120);
    if (f.contains("red"))
        return QColor(190, 40, 50);
    if (f.contains("purple"))
        return QColor(120, 80, 160);
    return QColor(40, 40, 46);
}

// A phone seen from the front: body, screen, a button.
static QImage phone(int w, int h, const QColor &body, bool generic)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Measures are hundredths of the width, so 100 by 180 and 200 by 360 give the same picture at
    // single and double size.
    const qreal s = w / 100.0;
    p.setPen(QPen(body.darker(140), 2 * s));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(8 * s, 4 * s, 84 * s, h - 8 * s), 10 * s, 10 * s);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 60, 90));
    // At 100 by 180 the screen runs from y 16 to 156. The body ends at 176, which leaves the strip
    // where the button is centred at 168.
    p.drawRect(QRectF(15 * s, 16 * s, 70 * s, h - 40 * s));
    p.setBrush(body.darker(130));
    p.drawEllipse(QPointF(50 * s, h - 12 * s), 4 * s, 4 * s);
    if (generic) {
        p.setBrush(QColor(164, 198, 57));
        const QRectF head(35 * s, h / 2.0 - 20 * s, 30 * s, 26 * s);
        // Half a turn from three o'clock, in sixteenths of a degree, gives the upper half of the
        // ellipse. At height 180 this dome spans y 70 to 83 and the box below starts at 86, so a
        // gap of 3 units separates head and body.
        p.drawPie(head, 0, 180 * 16);
        p.drawRoundedRect(QRectF(35 * s, h / 2.0 - 4 * s, 30 * s, 26 * s), 4 * s, 4 * s);
    }
    return img;
}

// JPEG bytes with an EXIF block holding the camera and the date taken.
static QByteArray jpegWithExif(const QImage &img, const QByteArray &date, const QByteArray &camera)
{
    QByteArray jpeg;
    QBuffer buf(&jpeg);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG", 80);
    // TIFF (little endian): IFD0 {Make, Model, ExifIFD}, Exif IFD {DateTimeOriginal}.
    QByteArray tiff;
    // Low byte first, as the "II" mark at the start of the TIFF data announces. Both helpers
    // append to tiff, so the order of the calls below is the layout of the block.
    auto u16 = [&tiff](quint16 v) { tiff.append(char(v & 0xff)).append(char(v >> 8)); };
    auto u32 = [&tiff](quint32 v) {
        for (int i = 0; i < 4; ++i)
            tiff.append(char((v >> (8 * i)) & 0xff));
    };
    const QByteArray make = "Demo\0", model = camera + '\0', when = date + '\0';
    // A directory takes 2 bytes for its entry count, 12 per entry and 4 for the link to the next
    // one. The first starts after the 8 byte header and takes 42 bytes, so the Exif directory
    // starts at 50. That one takes 18, and the texts begin at 68. These offsets count from the
    // "II", not from the start of the JPEG.
    const quint32 ifd0 = 8, ifd0Size = 2 + 3 * 12 + 4;
    const quint32 exifIfd = ifd0 + ifd0Size, exifSize = 2 + 12 + 4;
    quint32 data = exifIfd + exifSize;
    tiff.append("II");
    u16(42);
    u32(ifd0);
    // Must equal the number of entries that follow, and so must the 3 in ifd0Size. TIFF wants the
    // entries in ascending tag order. Each one is tag, type, count and then a value or offset.
    u16(3);
    u16(0x010f);
    u16(2);
    u32(quint32(make.size()));
    u32(data);
    const quint32 modelAt = data + quint32(make.size());
    u16(0x0110);
    u16(2);
    u32(quint32(model.size()));
    u32(modelAt);
    u16(0x8769);
    u16(4);
    u32(1);
    // This entry holds the offset of the Exif directory; the zero after it says that no further
    // main directory follows.
    u32(exifIfd);
    u32(0);
    const quint32 whenAt = modelAt + quint32(model.size());
    u16(1);
    u16(0x9003);
    u16(2);
    // The count includes the closing NUL: a date such as "2024:05:01 09:30:12" has 19 characters
    // and gives 20.
    u32(quint32(when.size()));
    u32(whenAt);
    u32(0);
    // The texts must be appended in the order in which their offsets were worked out above, or the
    // entries point at the wrong bytes.
    tiff.append(make).append(model).append(when);
    QByteArray app1 = "Exif";
    // The two zero bytes of the Exif header are appended separately, because a byte array made
    // from a plain literal stops at the first NUL.
    app1.append('\0').append('\0').append(tiff);
    QByteArray segment;
    segment.append(char(0xff)).append(char(0xe1));
    // The JPEG segment length includes its own two bytes but not the marker before it, and is
    // stored high byte first, unlike the TIFF data. It has 16 bits, so the block must stay below
    // 64 KB.
    const quint16 len = quint16(app1.size() + 2);
    segment.append(char(len >> 8)).append(char(len & 0xff)).append(app1);
    // The first two bytes are the JPEG start marker. The EXIF segment goes directly behind it and
    // the encoded image follows unchanged.
    return jpeg.left(2) + segment + jpeg.mid(2);
}

static QImage scene(int w, int h, const QColor &sky, const QColor &ground, const QString &label)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, w, h * 2 / 3, sky);
    // The ground takes the remainder instead of a third, so rounding leaves no row unpainted:
    // height 64 splits into 42 and 22. The image is not cleared beforehand, so the two areas must
    // cover it fully.
    p.fillRect(0, h * 2 / 3, w, h - h * 2 / 3, ground);
    p.setBrush(QColor(250, 220, 80));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(w * 0.75, h * 0.25), h * 0.1, h * 0.1);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(h / 10);
    p.setFont(f);
    p.drawText(QRect(0, h * 2 / 3, w, h / 3), Qt::AlignCenter, label);
    return img;
}

static bool write(const QString &path, const QByteArray &bytes)
{
    // Creates the parent folder first, since opening a file for writing does not create folders.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString icons = "resources/images/devices";
    QDir().mkpath(icons);
    phone(100, 180, QColor(90, 90, 96), true).save(icons + "/androidunDevice.png");
    phone(200, 360, QColor(90, 90, 96), true).save(icons + "/androidunDevice@2x.png");
    QFile list("/tmp/devicepics.txt");
    // The list is optional; without it the named device pictures are skipped and the rest still
    // runs.
    if (list.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : list.readAll().split('\n')) {
            // Trimming drops a carriage return at the line's end, and the check below skips blank
            // lines such as the one after the last line break. The name's extension selects the
            // image format.
            const QString name = QString::fromUtf8(line).trimmed();
            if (!name.isEmpty())
                phone(100, 180, colourOf(name), false).save(icons + "/" + name);
        }
    }

    const QString storage = "resources/phones/demo/storage";
    struct Shot
    {
        const char *path;
        const char *date;
        QColor sky, ground;
        const char *label;
    };
    const Shot shots[] = {
        {"DCIM/Camera/IMG_20240501_093012.jpg", "2024:05:01 09:30:12", QColor(110, 170, 230), QColor(80, 150, 70),
         "Park"},
        {"DCIM/Camera/IMG_20240612_181544.jpg", "2024:06:12 18:15:44", QColor(240, 150, 90), QColor(60, 90, 140),
         "Beach"},
        {"DCIM/Camera/IMG_20240703_120001.jpg", "2024:07:03 12:00:01", QColor(150, 200, 250), QColor(170, 140, 90),
         "Hills"},
        {"Pictures/Screenshots/Screenshot_20240710.png", nullptr, QColor(40, 40, 60), QColor(90, 90, 120), "Screen"},
        {"DCIM/.trash/IMG_20240415_070707.jpg", "2024:04:15 07:07:07", QColor(90, 100, 120), QColor(50, 60, 70),
         "Deleted"},
        {"WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg", "2024:05:20 14:22:00", QColor(200, 220, 240),
         QColor(120, 110, 100), "Chat"},
    };
    for (const Shot &s : shots) {
        const QImage img = scene(160, 120, s.sky, s.ground, s.label);
        // A null date marks the screenshot, which is stored as a PNG without EXIF data.
        if (s.date) {
            write(storage + "/" + s.path, jpegWithExif(img, s.date, "Demo Camera"));
        } else {
            QByteArray png;
            QBuffer b(&png);
            b.open(QIODevice::WriteOnly);
            img.save(&b, "PNG");
            write(storage + "/" + s.path, png);
        }
    }
    // Frames of the demo video, read by make-demo-phone.py.
    QDir().mkpath("/tmp/demo-frames");
    for (int i = 0; i < 20; ++i) {
        // The colours shift a little per frame so the video visibly changes. At i = 19 the sky's
        // red reaches 212 and the ground's green 196, so more than 24 frames would push red past
        // 255.
        QImage img = scene(160, 120, QColor(60 + i * 8, 120, 200), QColor(60, 120 + i * 4, 60),
                           QString("Frame %1").arg(i + 1));
        // The number is padded to two digits, so sorting by name keeps the frame order. Files
        // count from 0 and labels from 1: 00.jpg shows "Frame 1".
        img.save(QString("/tmp/demo-frames/%1.jpg").arg(i, 2, 10, QChar('0')), "JPG", 70);
    }
    QImage contact = scene(64, 64, QColor(180, 120, 200), QColor(120, 80, 150), "A");
    contact.save("/tmp/demo-frames/contact.jpg", "JPG", 80);
    return 0;
}
