// Draws the frame's and the home page's images into resources/images.
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-frame-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <functional>

#include "ImageKit.h"

static void appIcon(QPainter &p, double)
{
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor("#3aa0ff"));
    g.setColorAt(1, QColor("#1565c0"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    phone(p, QRectF(30, 16, 40, 68), Qt::white, QColor("#1e88e5"));
    // the rescue cross on the screen
    p.setPen(pen(Qt::white, 6));
    p.drawLine(QPointF(50, 38), QPointF(50, 58));
    p.drawLine(QPointF(40, 48), QPointF(60, 48));
}

static void recoverIcon(QPainter &p, double)
{
    phone(p, QRectF(24, 8, 44, 78), QColor("#1e88e5"), QColor("#e3f2fd"));
    p.setPen(pen(QColor("#43a047"), 8));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(52, 50, 40, 40), 30 * 16, 270 * 16);
    p.setBrush(QColor("#43a047"));
    p.setPen(Qt::NoPen);
    QPainterPath head;
    head.moveTo(88, 46);
    head.lineTo(94, 62);
    head.lineTo(78, 60);
    head.closeSubpath();
    p.drawPath(head);
}

static void brokenIcon(QPainter &p, double)
{
    phone(p, QRectF(26, 8, 48, 84), QColor("#fb8c00"), QColor("#fff3e0"));
    p.setPen(pen(QColor("#e65100"), 4));
    p.drawPolyline(QPolygonF({QPointF(40, 24), QPointF(52, 40), QPointF(44, 50), QPointF(58, 66)}));
}

static void backupIcon(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor("#8e24aa"));
    p.drawRoundedRect(QRectF(10, 30, 80, 56), 10, 10);
    p.setBrush(QColor("#ce93d8"));
    p.drawRoundedRect(QRectF(18, 18, 64, 20), 6, 6);
    p.setPen(pen(Qt::white, 7));
    p.drawLine(QPointF(50, 44), QPointF(50, 74));
    p.drawLine(QPointF(38, 56), QPointF(50, 44));
    p.drawLine(QPointF(62, 56), QPointF(50, 44));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString frame = root + "/frame";
    QDir().mkpath(frame);
    save(root, "app_icon", 32, appIcon);
    save(root, "app_icon_large", 128, appIcon);

    save(frame, "btn_min", 16, glyph([](QPainter &p) { p.drawLine(QPointF(22, 60), QPointF(78, 60)); }));
    save(frame, "btn_max", 16, glyph([](QPainter &p) { p.drawRect(QRectF(22, 22, 56, 56)); }));
    save(frame, "btn_restore", 16, glyph([](QPainter &p) {
        p.drawRect(QRectF(18, 34, 46, 46));
        p.drawPolyline(QPolygonF({QPointF(36, 34), QPointF(36, 18), QPointF(82, 18), QPointF(82, 64), QPointF(64, 64)}));
    }));
    save(frame, "btn_close", 16, glyph([](QPainter &p) {
        p.drawLine(QPointF(24, 24), QPointF(76, 76));
        p.drawLine(QPointF(76, 24), QPointF(24, 76));
    }));
    save(frame, "btn_menu", 16, glyph([](QPainter &p) {
        for (double y : {26.0, 50.0, 74.0})
            p.drawLine(QPointF(20, y), QPointF(80, y));
    }));
    save(frame, "btn_feedback", 16, glyph([](QPainter &p) {
        QPainterPath b;
        b.addRoundedRect(QRectF(14, 18, 72, 50), 10, 10);
        b.moveTo(34, 68);
        b.lineTo(30, 86);
        b.lineTo(52, 68);
        p.drawPath(b);
    }));
    save(frame, "btn_facebook", 16, glyph([](QPainter &p) {
        p.drawLine(QPointF(54, 90), QPointF(54, 34));
        p.drawArc(QRectF(54, 12, 36, 40), 90 * 16, 90 * 16);
        p.drawLine(QPointF(36, 50), QPointF(74, 50));
    }));
    save(frame, "btn_home", 16, glyph([](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(14, 50), QPointF(50, 16), QPointF(86, 50)}));
        p.drawPolyline(QPolygonF({QPointF(26, 42), QPointF(26, 84), QPointF(74, 84), QPointF(74, 42)}));
    }));
    save(frame, "tile_recover", 96, recoverIcon);
    save(frame, "tile_broken", 64, brokenIcon);
    save(frame, "tile_backup", 64, backupIcon);
    save(frame, "side_recover", 40, recoverIcon);
    save(frame, "side_broken", 40, brokenIcon);
    save(frame, "side_backup", 40, backupIcon);
    save(frame, "arrow_left", 24, glyph([](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(64, 18), QPointF(32, 50), QPointF(64, 82)}));
    }, QColor("#1e88e5")));
    save(frame, "arrow_right", 16, glyph([](QPainter &p) {
        p.drawPolyline(QPolygonF({QPointF(36, 18), QPointF(68, 50), QPointF(36, 82)}));
    }, QColor("#1e88e5")));
    return 0;
}
