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

namespace ImageKit {
const QColor kBrandBlue("#1e88e5");
const QColor kBrandDark("#1565c0");
const QColor kBrandLight("#e3f2fd");
const QColor kOk("#43a047");
const QColor kWarn("#fb8c00");
const QColor kError("#e53935");
const QColor kGrey("#90a4ae");
} // namespace ImageKit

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
        p.end();
        img.save(dir + "/" + name + (scale == 2 ? "@2x.png" : ".png"));
    }
}

inline QPen pen(const QColor &c, double w)
{
    QPen p(c, w);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
}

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
        p.scale(img.width() / 100.0, img.width() / 100.0);
        draw(p, img.width() / 100.0);
        p.end();
        img.save(dir + "/" + name + (scale == 2 ? "@2x.png" : ".png"));
    }
}
