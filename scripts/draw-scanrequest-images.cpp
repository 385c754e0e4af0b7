// Draws the pictures of the permission dialogs into resources/images/startup:
// the row states (permission_0/1/2.png), the waiting animation
// (permission.gif), the permission popup as the phone shows it per language
// (permission_kestro_en/de.png) and the dialogs' small icons.
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-scanrequest-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/images
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QVector>

#include "ImageKit.h"

using namespace ImageKit;

// Row state 0: nothing asked yet, an empty ring.
static void stateNone(QPainter &p, double)
{
    p.setPen(pen(kGrey, 8));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 38, 38);
}

// Row state 1: refused, a red disc with a cross.
static void stateFailed(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kError);
    p.drawEllipse(QPointF(50, 50), 44, 44);
    p.setPen(pen(Qt::white, 11));
    p.drawLine(QPointF(34, 34), QPointF(66, 66));
    p.drawLine(QPointF(66, 34), QPointF(34, 66));
}

// Row state 2: granted, a green disc with a tick.
static void stateSucceeded(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOk);
    p.drawEllipse(QPointF(50, 50), 44, 44);
    p.setPen(pen(Qt::white, 11));
    p.drawPolyline(QPolygonF({QPointF(30, 52), QPointF(45, 66), QPointF(71, 36)}));
}

// The waiting animation's frame `i` of `count`: a blue arc turning.
static QImage waitingFrame(int size, int i, int count)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    p.setPen(pen(kBrandLight, 12));
    p.drawEllipse(QPointF(50, 50), 36, 36);
    p.setPen(pen(kBrandBlue, 12));
    p.drawArc(QRectF(14, 14, 72, 72), int(90 - 360.0 * i / count) * 16, 110 * 16);
    return img;
}

// The permission popup on the phone: the question and Deny / Allow, with
// the companion app's name.
static Drawing popup(const QString &question, const QString &deny, const QString &allow)
{
    return [question, deny, allow](QPainter &p, double) {
        phone(p, QRectF(14, 4, 72, 122), kBrandBlue, kBrandLight);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawRoundedRect(QRectF(21.2, 15.5, 57.6, 98.4), 3.6, 3.6);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(20, 38, 60, 56), 4, 4);
        p.setBrush(kBrandBlue);
        p.drawEllipse(QPointF(50, 46), 4.5, 4.5);
        p.setPen(QColor("#37474f"));
        QFont font("DejaVu Sans");
        font.setPixelSize(4);
        p.setFont(font);
        p.drawText(QRectF(23, 53, 54, 24), Qt::AlignCenter | Qt::TextWordWrap, question);
        // The finger's touch on Allow.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(251, 140, 0, 90));
        p.drawEllipse(QPointF(65, 85), 11, 6);
        font.setBold(true);
        font.setPixelSize(3);
        p.setFont(font);
        p.setPen(kGrey);
        p.drawText(QRectF(21, 80, 29, 10), Qt::AlignCenter, deny);
        p.setPen(kBrandBlue);
        p.drawText(QRectF(50, 80, 29, 10), Qt::AlignCenter, allow);
    };
}

// The privacy note's shield.
static void shield(QPainter &p, double)
{
    QPainterPath path;
    path.moveTo(50, 6);
    path.lineTo(88, 20);
    path.cubicTo(88, 60, 72, 82, 50, 94);
    path.cubicTo(28, 82, 12, 60, 12, 20);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawPath(path);
    p.setPen(pen(Qt::white, 9));
    p.drawPolyline(QPolygonF({QPointF(33, 50), QPointF(46, 62), QPointF(68, 38)}));
}

// The refusal dialogs' warning sign.
static void warning(QPainter &p, double)
{
    QPainterPath path;
    path.moveTo(50, 8);
    path.lineTo(94, 88);
    path.lineTo(6, 88);
    path.closeSubpath();
    p.setPen(pen(kWarn, 8));
    p.setBrush(kWarn);
    p.drawPath(path);
    p.setPen(pen(Qt::white, 10));
    p.drawLine(QPointF(50, 36), QPointF(50, 60));
    p.drawPoint(QPointF(50, 75));
}

// GIF writing: a 256-colour palette (index 0 transparent, then a 6x6x6
// colour cube) and LZW data that resets its table before it needs more
// than nine bits, so every pixel is a literal code.
class GifWriter
{
public:
    GifWriter(int width, int height)
        : m_width(width)
        , m_height(height)
    {
        m_out += "GIF89a";
        word(width);
        word(height);
        m_out += char(0xF7); // global colour table of 256 entries
        m_out += char(0);
        m_out += char(0);
        m_out += char(0);
        m_out += char(0);
        m_out += char(0); // entry 0: transparent
        for (int i = 1; i < 256; ++i) {
            const int c = i - 1;
            const int r = c < 216 ? c / 36 : 5, g = c < 216 ? c / 6 % 6 : 5, b = c < 216 ? c % 6 : 5;
            m_out += char(r * 51);
            m_out += char(g * 51);
            m_out += char(b * 51);
        }
        m_out += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00", 19); // loop for ever
    }

    void addFrame(const QImage &image, int delayCs)
    {
        m_out += QByteArray("\x21\xF9\x04\x09", 4); // restore to background, transparency on
        word(delayCs);
        m_out += char(0);
        m_out += char(0);
        m_out += char(0x2C);
        word(0);
        word(0);
        word(m_width);
        word(m_height);
        m_out += char(0);
        m_out += char(8); // LZW minimum code size
        QVector<int> codes;
        int sinceClear = 0;
        codes << 256;
        for (int y = 0; y < m_height; ++y) {
            for (int x = 0; x < m_width; ++x) {
                if (sinceClear == 250) {
                    codes << 256;
                    sinceClear = 0;
                }
                codes << index(image.pixel(x, y));
                ++sinceClear;
            }
        }
        codes << 257;
        QByteArray data;
        quint32 bits = 0;
        int count = 0;
        for (int code : codes) {
            bits |= quint32(code) << count;
            count += 9;
            while (count >= 8) {
                data += char(bits & 0xFF);
                bits >>= 8;
                count -= 8;
            }
        }
        if (count > 0)
            data += char(bits & 0xFF);
        for (int at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            m_out += char(block.size());
            m_out += block;
        }
        m_out += char(0);
    }

    bool save(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(m_out + char(0x3B)) > 0;
    }

private:
    static int index(QRgb pixel)
    {
        if (qAlpha(pixel) < 128)
            return 0;
        const auto level = [](int v) { return (v + 25) / 51; };
        return 1 + level(qRed(pixel)) * 36 + level(qGreen(pixel)) * 6 + level(qBlue(pixel));
    }

    void word(int v)
    {
        m_out += char(v & 0xFF);
        m_out += char((v >> 8) & 0xFF);
    }

    int m_width;
    int m_height;
    QByteArray m_out;
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = (argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images"))
        + QStringLiteral("/startup");
    QDir().mkpath(dir);
    save(dir, "permission_0", 16, stateNone);
    save(dir, "permission_1", 16, stateFailed);
    save(dir, "permission_2", 16, stateSucceeded);
    save(dir, "permission_shield", 16, shield);
    save(dir, "permission_warning", 40, warning);
    saveRect(dir, "permission_kestro_en", 180, 234,
             popup("Allow Kestro to access your contacts, messages and files?", "Deny", "Allow"));
    saveRect(dir, "permission_kestro_de", 180, 234,
             popup("Kestro den Zugriff auf Kontakte, Nachrichten und Dateien erlauben?", "Ablehnen", "Zulassen"));
    const int frames = 12;
    GifWriter gif(16, 16);
    for (int i = 0; i < frames; ++i)
        gif.addFrame(waitingFrame(16, i, frames), 8);
    return gif.save(dir + "/permission.gif") ? 0 : 1;
}
