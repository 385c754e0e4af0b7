// Draws the broken-phone pages' images into resources/images/broken: the
// flash page's state pictures, the phone-state choices, the model page's
// picture and help marks and the pictures of the model-tips and
// recovery-failed dialogs.
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-broken-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-broken
//   QT_QPA_PLATFORM=offscreen /tmp/draw-broken resources/images
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "ImageKit.h"

using namespace ImageKit;

namespace {

// A phone in the brand's colours with a badge in its lower right corner.
Drawing phoneWithBadge(const QColor &screen, const QColor &badge, const std::function<void(QPainter &)> &mark)
{
    return [screen, badge, mark](QPainter &p, double) {
        phone(p, QRectF(22, 8, 44, 78), kBrandBlue, screen);
        p.setPen(pen(Qt::white, 4));
        p.setBrush(badge);
        p.drawEllipse(QPointF(70, 72), 20, 20);
        p.setPen(pen(Qt::white, 6));
        p.setBrush(Qt::NoBrush);
        mark(p);
    };
}

void arrowDown(QPainter &p)
{
    p.drawLine(QPointF(70, 62), QPointF(70, 81));
    p.drawLine(QPointF(62, 74), QPointF(70, 82));
    p.drawLine(QPointF(78, 74), QPointF(70, 82));
}

void cross(QPainter &p)
{
    p.drawLine(QPointF(63, 65), QPointF(77, 79));
    p.drawLine(QPointF(77, 65), QPointF(63, 79));
}

void tick(QPainter &p)
{
    p.drawLine(QPointF(61, 72), QPointF(68, 79));
    p.drawLine(QPointF(68, 79), QPointF(80, 65));
}

void gear(QPainter &p)
{
    p.drawEllipse(QPointF(70, 72), 6, 6);
    for (int i = 0; i < 6; ++i) {
        p.save();
        p.translate(70, 72);
        p.rotate(i * 60);
        p.drawLine(QPointF(0, -9), QPointF(0, -12));
        p.restore();
    }
}

// A phone state: the phone's screen shows what is wrong.
Drawing stateItem(const std::function<void(QPainter &)> &screen, const QColor &screenColour)
{
    return [screen, screenColour](QPainter &p, double) {
        phone(p, QRectF(28, 8, 44, 84), kBrandBlue, screenColour);
        screen(p);
    };
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString dir = root + QStringLiteral("/broken");
    QDir().mkpath(dir);

    // The flash page's state picture ("FlashState").
    save(dir, "flash_downloading", 120, phoneWithBadge(kBrandLight, kBrandBlue, arrowDown));
    save(dir, "flash_recovering", 120, phoneWithBadge(kBrandLight, kWarn, gear));
    save(dir, "flash_download_failed", 120, phoneWithBadge(kBrandLight, kError, cross));
    save(dir, "flash_recover_failed", 120, phoneWithBadge(QColor("#455a64"), kError, cross));
    save(dir, "flash_recover_success", 120, phoneWithBadge(kBrandLight, kOk, tick));

    // The phone states of the bricked-type page.
    save(dir, "bricked_start", 64,
         stateItem(
             [](QPainter &p) {
                 p.setPen(pen(kBrandBlue, 5));
                 p.setBrush(Qt::NoBrush);
                 p.drawArc(QRectF(38, 30, 24, 24), 30 * 16, 300 * 16); // a start-up spinner stuck
                 p.drawLine(QPointF(50, 30), QPointF(50, 40));
             },
             kBrandLight));
    save(dir, "bricked_download", 64,
         stateItem(
             [](QPainter &p) {
                 p.setPen(pen(kBrandBlue, 5));
                 p.drawLine(QPointF(50, 28), QPointF(50, 52));
                 p.drawLine(QPointF(40, 43), QPointF(50, 53));
                 p.drawLine(QPointF(60, 43), QPointF(50, 53));
                 p.drawLine(QPointF(38, 62), QPointF(62, 62));
             },
             kBrandLight));
    save(dir, "bricked_kestro", 64,
         stateItem(
             [](QPainter &p) {
                 p.setPen(pen(kBrandBlue, 5));
                 p.setBrush(Qt::NoBrush);
                 p.drawRoundedRect(QRectF(38, 30, 24, 24), 5, 5); // the companion app's tile
                 p.drawLine(QPointF(44, 42), QPointF(56, 42));
             },
             kBrandLight));
    save(dir, "bricked_black", 64, stateItem([](QPainter &) {}, QColor("#263238")));
    save(dir, "bricked_others", 64,
         stateItem(
             [](QPainter &p) {
                 p.setPen(pen(kBrandBlue, 5));
                 p.setBrush(Qt::NoBrush);
                 QPainterPath q;
                 q.moveTo(42, 36);
                 q.cubicTo(42, 24, 60, 24, 59, 36);
                 q.cubicTo(58, 44, 50, 44, 50, 52);
                 p.drawPath(q);
                 p.setBrush(kBrandBlue);
                 p.drawEllipse(QPointF(50, 62), 2, 2);
             },
             kBrandLight));

    // Model tips: the label under the battery; recovery failed: a warning.
    saveRect(dir, "model_tips", 240, 160, [](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        p.drawRoundedRect(QRectF(20, 6, 60, 56), 8, 8); // the open back
        p.setBrush(kBrandLight);
        p.drawRoundedRect(QRectF(28, 14, 44, 24), 3, 3); // the battery's place
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(30, 42, 40, 14), 2, 2); // the name label
        p.setPen(pen(kBrandDark, 1.6));
        p.drawLine(QPointF(34, 47), QPointF(60, 47));
        p.drawLine(QPointF(34, 51), QPointF(52, 51));
    });
    save(dir, "recover_failed", 48, [](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kError);
        p.drawEllipse(QRectF(6, 6, 88, 88));
        p.setPen(pen(Qt::white, 10));
        p.drawLine(QPointF(50, 26), QPointF(50, 56));
        p.drawPoint(QPointF(50, 74));
    });
    // The model page: a phone whose screen names its maker and model, and
    // the round "?" beside each list that tells where to find them.
    save(dir, "select_model", 160, [](QPainter &p, double) {
        phone(p, QRectF(26, 6, 48, 88), kBrandBlue, kBrandLight);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(32, 30, 36, 26), 3, 3);
        p.setPen(pen(kBrandDark, 2.4));
        p.drawLine(QPointF(36, 37), QPointF(62, 37));
        p.drawLine(QPointF(36, 43), QPointF(56, 43));
        p.drawLine(QPointF(36, 49), QPointF(60, 49));
    });
    save(dir, "model_help", 18, [](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        p.drawEllipse(QRectF(4, 4, 92, 92));
        p.setPen(pen(Qt::white, 12));
        p.setBrush(Qt::NoBrush);
        QPainterPath q;
        q.moveTo(34, 38);
        q.cubicTo(34, 16, 68, 16, 66, 38);
        q.cubicTo(64, 52, 50, 50, 50, 64);
        p.drawPath(q);
        p.drawPoint(QPointF(50, 80));
    });
    return 0;
}
