// Drawing primitives shared by the image scripts (draw-*-images.cpp), so that
// every picture of the program speaks one visual language: flat shapes, the
// brand's blue (#1e88e5), clear round-capped outlines, "@2x" twins.
#pragma once
#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <functional>
// (animations)
#include <QFile>
#include <QHash>
#include <QVector>
#include <algorithm>
#include <climits>

namespace ImageKit {
// Turns drawing callbacks into PNG pictures and animated GIFs, each written at its plain size and,
// with "@2x" in the name, at twice that size. The save functions scale the painter so that a
// callback draws in a box 100 units wide whatever the pixel size, and they hold no state between
// calls. saveGif needs more steps: it renders all frames, counts their colours, builds one palette
// of 256, maps the pixels to it and packs them with lzw. The target folder has to exist before any
// of them is called.
const QColor kBrandBlue("#1e88e5");
const QColor kBrandDark("#1565c0");
const QColor kBrandLight("#e3f2fd");
const QColor kOk("#43a047");
const QColor kWarn("#fb8c00");
const QColor kError("#e53935");
const QColor kGrey("#90a4ae");
} // namespace ImageKit

// The double is the number of pixels per unit: an 18 pixel picture passes 0.18, and its twin 0.36.
typedef std::function<void(QPainter &, double)> Drawing; // draws in a 0..100 box

inline void save(const QString &dir, const QString &name, int size, const Drawing &draw)
{
    for (int scale : {1, 2}) {
        QImage img(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(img.width() / 100.0, img.height() / 100.0);
        draw(p, img.width() / 100.0);
        // The painter has to be finished with the image before the image is written.
        p.end();
        img.save(dir + "/" + name + (scale == 2 ? "@2x.png" : ".png"));
    }
}

// The width is in drawing units, so it grows with the picture. The round cap also turns drawPoint
// into a visible dot as wide as the pen.
inline QPen pen(const QColor &c, double w)
{
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

// Margins and corners follow from the width alone. For a width of 20, m is 2: the screen is inset
// by 2 at the sides, 3.2 at the top and 4.4 at the bottom, and the button's centre sits 2.2 above
// the lower edge, in the middle of that bottom strip.
inline void phone(QPainter &p, const QRectF &r, const QColor &body, const QColor &screen)
{
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(r, r.width() * 0.16, r.width() * 0.16);
    p.setBrush(screen);
    const double m = r.width() * 0.1;
    p.drawRoundedRect(r.adjusted(m, m * 1.6, -m, -m * 2.2), m * 0.5, m * 0.5);
    p.setBrush(screen);
    p.drawEllipse(QPointF(r.center().x(), r.bottom() - m * 1.1), m * 0.5, m * 0.5);
}

// Sets up an outline pen and leaves the lines to `shape`. Both arguments are captured by value, so
// the result may outlive them.
inline Drawing glyph(const std::function<void(QPainter &)> &shape, const QColor &c = QColor("#ffffff"))
{
    return [shape, c](QPainter &p, double) {
        p.setPen(pen(c, 9));
        p.setBrush(Qt::NoBrush);
        shape(p);
    };
}

// A picture of w x h logical pixels (and its "@2x" twin), drawn in a
// 0..100 x 0..100*h/w box.
inline void saveRect(const QString &dir, const QString &name, int w, int h, const Drawing &draw)
{
    for (int scale : {1, 2}) {
        QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Both axes use the width, which keeps units square: at 300 x 150 the box is 100 wide and
        // 50 high.
        p.scale(img.width() / 100.0, img.width() / 100.0);
        draw(p, img.width() / 100.0);
        p.end();
        img.save(dir + "/" + name + (scale == 2 ? "@2x.png" : ".png"));
    }
}

// ---- Animations -----------------------------------------------------------
// Writes an endless animated GIF (and its "@2x" twin) of w x h logical
// pixels: `frames` pictures, each drawn like saveRect's (0..100 wide box)
// by `draw` with the frame's index, shown `delayMs` each. Pixels under half
// covered are transparent; the others are blended onto `matte` (the page
// colour), so the edges stay smooth on the pages they are shown on.
typedef std::function<void(QPainter &, int)> FrameDrawing;

namespace ImageKit {
namespace detail {
// GIF stores numbers low byte first: 320 is 0x0140 and goes out as 40 01. Bits above the sixteenth
// are dropped.
inline void put16(QByteArray &out, int v) { out.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }

// LZW with 8-bit pixels, as GIF wants it, packed into 255-byte blocks.
inline QByteArray lzw(const QByteArray &pixels)
{
    QByteArray data;
    quint32 acc = 0;
    int bits = 0;
    int codeSize = 9;
    // The values 0 to 255 stand for single pixels, 256 and 257 are the control codes, and learned
    // strings start at 258. Three pixels of value 5 give the codes 256, 5, 258, 257.
    const int clear = 256, end = 257;
    int next = 258;
    QHash<quint32, int> table;
    const auto emitCode = [&](int code) {
        // Codes are packed from the lowest bit up. At most 7 bits are left over between calls, so
        // a 12-bit code fits into acc easily.
        acc |= quint32(code) << bits;
        bits += codeSize;
        while (bits >= 8) {
            data.append(char(acc & 0xff));
            acc >>= 8;
            bits -= 8;
        }
    };
    emitCode(clear);
    int prefix = -1;
    for (char ch : pixels) {
        const int c = uchar(ch);
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        // A string is known by the code of all but its last pixel plus that pixel. The code stays
        // below 4096, so the key needs 20 bits at most.
        const quint32 key = (quint32(prefix) << 8) | quint32(c);
        const auto it = table.constFind(key);
        if (it != table.constEnd()) {
            prefix = it.value();
            continue;
        }
        emitCode(prefix);
        if (next < 4096) {
            table.insert(key, next++);
            // The decoder learns each string one code later than this loop, so the width grows
            // only after code 512 itself is given out: next is then 513 and codes take 10 bits.
            if (next > (1 << codeSize) && codeSize < 12)
                ++codeSize;
        } else {
            // All 4096 codes are used up. The clear code tells the decoder to forget its strings
            // too, so both sides start again at 258 with 9 bits.
            emitCode(clear);
            table.clear();
            next = 258;
            codeSize = 9;
        }
        prefix = c;
    }
    if (prefix >= 0)
        emitCode(prefix);
    emitCode(end);
    if (bits > 0)
        data.append(char(acc & 0xff));
    QByteArray blocks;
    // Each block starts with its length, and an empty block ends the data: 600 bytes become 255,
    // 255, 90 and 0.
    for (int i = 0; i < data.size(); i += 255) {
        const QByteArray part = data.mid(i, 255);
        blocks.append(char(part.size())).append(part);
    }
    blocks.append(char(0));
    return blocks;
}

inline QRgb flatten(QRgb px, const QColor &matte)
{
    const int a = qAlpha(px);
    const auto mix = [a](int c, int m) { return (c * a + m * (255 - a) + 127) / 255; };
    // The pixel's colours are premultiplied, so they are divided by alpha before the blend. Alpha
    // 0 would divide by zero and is taken as black, which then has no weight. Black at alpha 128
    // on white gives 127.
    const QRgb u = a ? qRgb(qRed(px) * 255 / a, qGreen(px) * 255 / a, qBlue(px) * 255 / a) : 0;
    return qRgb(mix(qRed(u), matte.red()), mix(qGreen(u), matte.green()), mix(qBlue(u), matte.blue()));
}

// Keeps the top 5 bits per channel, 32768 buckets in all. The brand blue (30, 136, 229) falls into
// 3, 17, 28, which the palette turns back into (24, 139, 230).
inline quint16 bucket(QRgb c) { return quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3)); }
} // namespace detail
} // namespace ImageKit

inline void saveGif(const QString &dir, const QString &name, int w, int h, int frames, int delayMs,
                    const FrameDrawing &draw, const QColor &matte = QColor("#ffffff"))
{
    using namespace ImageKit::detail;
    for (int scale : {1, 2}) {
        QVector<QImage> images;
        QHash<quint16, int> counts;
        for (int f = 0; f < frames; ++f) {
            QImage img(w * scale, h * scale, QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(img.width() / 100.0, img.width() / 100.0);
            draw(p, f);
            p.end();
            for (int y = 0; y < img.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x) {
                    // The same limit decides below which pixels are opaque; the two must agree so
                    // that the palette is built from the colours that are used.
                    if (qAlpha(line[x]) >= 128)
                        ++counts[bucket(flatten(line[x], matte))];
                }
            }
            images << img;
        }
        // Index 0 is transparent; the 255 most used colours follow.
        QVector<QPair<int, quint16>> byUse;
        // Counts are negated so that the ascending sort puts the most used first. Equal counts are
        // ordered by bucket, so the hash's order doesn't affect the file.
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            byUse.append({-it.value(), it.key()});
        std::sort(byUse.begin(), byUse.end());
        QVector<QRgb> palette{qRgb(255, 255, 255)};
        for (int i = 0; i < byUse.size() && palette.size() < 256; ++i) {
            const quint16 b = byUse.at(i).second;
            palette << qRgb(((b >> 10) & 31) * 255 / 31, ((b >> 5) & 31) * 255 / 31, (b & 31) * 255 / 31);
        }
        // The header promises 256 entries, so a short palette is filled up.
        while (palette.size() < 256)
            palette << qRgb(0, 0, 0);
        QHash<quint16, int> nearest;
        const auto indexOf = [&](QRgb c) {
            const quint16 b = bucket(c);
            const auto it = nearest.constFind(b);
            if (it != nearest.constEnd())
                return it.value();
            // The search starts at 1 so that an opaque pixel can't land on the transparent index
            // 0. The result is remembered per bucket, and the first colour met there decides for
            // the rest.
            int best = 1, bestDist = INT_MAX;
            for (int i = 1; i < palette.size(); ++i) {
                const int dr = qRed(palette[i]) - qRed(c), dg = qGreen(palette[i]) - qGreen(c),
                          db = qBlue(palette[i]) - qBlue(c);
                const int dist = dr * dr + dg * dg + db * db;
                if (dist < bestDist) {
                    bestDist = dist;
                    best = i;
                }
            }
            nearest.insert(b, best);
            return best;
        };

        QByteArray out("GIF89a");
        put16(out, w * scale);
        put16(out, h * scale);
        // 0xf7 announces a global table of 256 colours; background index 0 and no aspect ratio
        // follow.
        out.append(char(0xf7)).append(char(0)).append(char(0));
        for (QRgb c : palette)
            out.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c)));
        // The length is given because the text contains zero bytes. The loop count of 0 means
        // endless.
        out.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
        for (const QImage &img : images) {
            out.append("\x21\xf9\x04\x09", 4); // restore to background, transparent index
            // GIF counts in hundredths of a second, rounded here: 80 ms becomes 8, and 85 ms
            // becomes 9.
            put16(out, (delayMs + 5) / 10);
            out.append(char(0)).append(char(0));
            out.append(char(0x2c));
            put16(out, 0);
            put16(out, 0);
            put16(out, img.width());
            put16(out, img.height());
            out.append(char(0));
            QByteArray pixels;
            pixels.reserve(img.width() * img.height());
            for (int y = 0; y < img.height(); ++y) {
                const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
                for (int x = 0; x < img.width(); ++x)
                    pixels.append(char(qAlpha(line[x]) >= 128 ? indexOf(flatten(line[x], matte)) : 0));
            }
            // The minimum code size of 8 has to match lzw, which starts with 9-bit codes and
            // clears with 256.
            out.append(char(8));
            out.append(lzw(pixels));
        }
        out.append(char(0x3b));
        QFile file(dir + "/" + name + (scale == 2 ? "@2x.gif" : ".gif"));
        if (file.open(QIODevice::WriteOnly))
            file.write(out);
    }
}
