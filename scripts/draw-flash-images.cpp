// Draws the pictures of the pages of a phone found in download mode or in
// Kestro mode into resources/images/flash: the left picture's states
// ("State": the phone found in the mode, out of it, still in it).
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-flash-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-flash
//   QT_QPA_PLATFORM=offscreen /tmp/draw-flash resources/images
#include <QDir>
#include <QGuiApplication>
#include <QPainter>

#include "ImageKit.h"

using namespace ImageKit;

namespace {

// What the phone's screen shows in the mode.
void downloadScreen(QPainter &p)
{
    p.setPen(pen(kBrandBlue, 5));
    p.drawLine(QPointF(50, 30), QPointF(50, 56));
    p.drawLine(QPointF(40, 46), QPointF(50, 56));
    p.drawLine(QPointF(60, 46), QPointF(50, 56));
    p.drawLine(QPointF(38, 66), QPointF(62, 66));
}

void kestroScreen(QPainter &p)
{
    p.setPen(pen(kBrandBlue, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(37, 34, 26, 26), 6, 6); // the companion app's tile
    p.drawLine(QPointF(44, 47), QPointF(56, 47));
}

void tick(QPainter &p)
{
    p.drawLine(QPointF(65, 76), QPointF(72, 83));
    p.drawLine(QPointF(72, 83), QPointF(84, 69));
}

void cross(QPainter &p)
{
    p.drawLine(QPointF(67, 69), QPointF(81, 83));
    p.drawLine(QPointF(81, 69), QPointF(67, 83));
}

void restart(QPainter &p)
{
    p.drawArc(QRectF(65, 69, 14, 14), 60 * 16, 270 * 16);
    p.drawLine(QPointF(78, 67), QPointF(79, 72));
    p.drawLine(QPointF(79, 72), QPointF(74, 73));
}

// The phone with its screen, and a badge: the state.
Drawing modePicture(const std::function<void(QPainter &)> &screen, const QColor &badge,
                    const std::function<void(QPainter &)> &mark)
{
    return [screen, badge, mark](QPainter &p, double) {
        phone(p, QRectF(26, 6, 48, 88), kBrandBlue, kBrandLight);
        screen(p);
        p.setPen(pen(Qt::white, 4));
        p.setBrush(badge);
        p.drawEllipse(QPointF(74, 76), 18, 18);
        p.setPen(pen(Qt::white, 5));
        p.setBrush(Qt::NoBrush);
        mark(p);
    };
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString dir = root + QStringLiteral("/flash");
    QDir().mkpath(dir);
    for (const auto &mode : {std::make_pair("download", &downloadScreen), std::make_pair("kestro", &kestroScreen)}) {
        const QString name = QStringLiteral("mode_") + QLatin1String(mode.first);
        save(dir, name + "_start", 160, modePicture(mode.second, kWarn, restart));
        save(dir, name + "_succeed", 160, modePicture(mode.second, kOk, tick));
        save(dir, name + "_failed", 160, modePicture(mode.second, kError, cross));
    }
    return 0;
}
