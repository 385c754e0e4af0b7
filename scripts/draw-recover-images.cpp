// Draws the pictures of the review page's recovery, device-loss and
// deep-scan dialogs into resources/images/recover: the dialogs' icons, the
// overwrite notice's icon and close button, and the hint bubble beside Deep
// Scan with its arrow above or below.
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-recover-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-recover
//   QT_QPA_PLATFORM=offscreen /tmp/draw-recover resources/images
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "ImageKit.h"

using namespace ImageKit;

namespace {

// A round badge with a mark drawn in white.
Drawing badge(const QColor &fill, const std::function<void(QPainter &)> &mark)
{
    return [fill, mark](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawEllipse(QRectF(6, 6, 88, 88));
        p.setPen(pen(Qt::white, 10));
        p.setBrush(Qt::NoBrush);
        mark(p);
    };
}

void exclamation(QPainter &p)
{
    p.drawLine(QPointF(50, 26), QPointF(50, 56));
    p.drawPoint(QPointF(50, 74));
}

void cross(QPainter &p, double from, double to)
{
    p.drawLine(QPointF(from, from), QPointF(to, to));
    p.drawLine(QPointF(to, from), QPointF(from, to));
}

// The hint bubble: a rounded box with its arrow at the top left (pointing
// up at the button) or at the bottom left.
void bubble(const QString &dir, const QString &name, bool arrowTop)
{
    saveRect(dir, name, 60, 60, [arrowTop](QPainter &p, double) {
        QPainterPath path;
        const QRectF box(2, arrowTop ? 14 : 2, 96, 84);
        path.addRoundedRect(box, 8, 8);
        QPainterPath arrow;
        if (arrowTop) {
            arrow.moveTo(14, 15);
            arrow.lineTo(22, 3);
            arrow.lineTo(30, 15);
        } else {
            arrow.moveTo(14, 85);
            arrow.lineTo(22, 97);
            arrow.lineTo(30, 85);
        }
        arrow.closeSubpath();
        path = path.united(arrow);
        p.setPen(pen(kBrandBlue, 1.5));
        p.setBrush(kBrandLight);
        p.drawPath(path);
    });
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString dir = QString(argc > 1 ? argv[1] : "resources/images") + "/recover";
    QDir().mkpath(dir);

    save(dir, "icon_warning", 48, badge(kWarn, exclamation));
    save(dir, "icon_scan_failed", 48, badge(kError, exclamation));
    // The phone without its cable.
    save(dir, "icon_disconnect", 48, [](QPainter &p, double) {
        phone(p, QRectF(18, 6, 40, 72), kBrandBlue, kBrandLight);
        p.setPen(pen(kGrey, 6));
        p.drawLine(QPointF(38, 84), QPointF(38, 94));
        p.setPen(pen(kError, 7));
        cross(p, 66, 90);
    });
    // A magnifier over a phone: the deep scan.
    save(dir, "icon_deep_scan", 48, [](QPainter &p, double) {
        phone(p, QRectF(14, 8, 40, 72), kBrandBlue, kBrandLight);
        p.setPen(pen(kBrandDark, 8));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(QPointF(60, 56), 18, 18);
        p.drawLine(QPointF(73, 69), QPointF(90, 86));
    });
    save(dir, "icon_scan_done", 48, badge(kOk, [](QPainter &p) {
             p.drawLine(QPointF(30, 52), QPointF(44, 66));
             p.drawLine(QPointF(44, 66), QPointF(70, 36));
         }));
    // The Deep Scan button the tip points to (a 100 by 33 box).
    saveRect(dir, "tip_deep_scan_button", 120, 40, [](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        p.drawRoundedRect(QRectF(3, 4, 94, 25), 5, 5);
        p.setPen(pen(Qt::white, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(17, 15.5), 5, 5);
        p.drawLine(QPointF(20.5, 19), QPointF(24, 22.5));
        p.drawLine(QPointF(34, 16.5), QPointF(86, 16.5));
    });
    save(dir, "icon_notice", 16, badge(kBrandBlue, [](QPainter &p) {
             p.drawPoint(QPointF(50, 28));
             p.drawLine(QPointF(50, 46), QPointF(50, 74));
         }));
    save(dir, "btn_close", 16, [](QPainter &p, double) {
        p.setPen(pen(kBrandDark, 12));
        cross(p, 22, 78);
    });
    save(dir, "btn_close_hover", 16, [](QPainter &p, double) {
        p.setPen(pen(kError, 12));
        cross(p, 22, 78);
    });
    bubble(dir, "hint_arrow_top", true);
    bubble(dir, "hint_arrow_bottom", false);
    return 0;
}
