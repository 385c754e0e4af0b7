// Draws the frame's, the home page's and the start frame's images into
// resources/images (the start frame's in resources/images/startup).
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-frame-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/images
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QFont>
#include <cmath>
#include <functional>

#include "ImageKit.h"

// A speech bubble: a rounded body with its tail at the lower left.
static void speechBubble(QPainter &p, const QRectF &body, double radius)
{
    // The tail is added to the same path as the body, so one drawPath fills and outlines both with
    // the caller's pen and brush. It hangs 0.34 of the body's height below it, and callers must
    // leave that room: a body from y 18 to 68 has its tip at y 85.
    QPainterPath b;
    b.addRoundedRect(body, radius, radius);
    const double x = body.left() + body.width() * 0.25;
    b.moveTo(x, body.bottom());
    b.lineTo(x - body.width() * 0.06, body.bottom() + body.height() * 0.34);
    b.lineTo(x + body.width() * 0.25, body.bottom());
    p.drawPath(b);
}

static void appIcon(QPainter &p, double)
{
    // The gradient runs in the painter's own units, from y 0 to 100, so it spans slightly more
    // than the square it fills.
    QLinearGradient g(0, 0, 0, 100);
    g.setColorAt(0, QColor("#3aa0ff"));
    g.setColorAt(1, QColor("#1565c0"));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    phone(p, QRectF(30, 16, 40, 68), Qt::white, QColor("#1e88e5"));
    // the rescue cross on the screen
    p.setPen(pen(Qt::white, 6));
    // Both strokes cross at (50, 48) and are 20 units long.
    p.drawLine(QPointF(50, 38), QPointF(50, 58));
    p.drawLine(QPointF(40, 48), QPointF(60, 48));
}

static void recoverIcon(QPainter &p, double)
{
    phone(p, QRectF(24, 8, 44, 78), QColor("#1e88e5"), QColor("#e3f2fd"));
    p.setPen(pen(QColor("#43a047"), 8));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock. The arc
    // starts at 30 degrees and sweeps 270, which leaves a quarter open at the lower right.
    p.drawArc(QRectF(52, 50, 40, 40), 30 * 16, 270 * 16);
    p.setBrush(QColor("#43a047"));
    p.setPen(Qt::NoPen);
    QPainterPath head;
    // The head sits over the arc's starting end, near (89, 60), so the arrow appears to turn
    // clockwise.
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
    // The crack runs as one open line down the screen, with its corners left and right of the
    // middle.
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
    // The shaft and both barbs meet at (50, 44), which makes the arrow point up out of the box.
    p.drawLine(QPointF(50, 44), QPointF(50, 74));
    p.drawLine(QPointF(38, 56), QPointF(50, 44));
    p.drawLine(QPointF(62, 56), QPointF(50, 44));
}

// ---- Start frame ------------------------------------------------------------

using namespace ImageKit;

static const QColor kInk("#546e7a"); // cables, stands, quiet outlines
static const QColor kPaper("#ffffff");

// The family is named so that the pictures do not depend on the system's default font; where it is
// not installed Qt substitutes another. Sizes are in pixels, not points, so the screen's
// resolution has no say in them.
static QFont pictureFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// `r` is the casing alone. The stand is drawn below it and reaches 0.27 of its height further
// down, so a caller must keep that space free: about 6.5 units under a casing 24 high.
static void monitor(QPainter &p, const QRectF &r, const QColor &screen)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandDark);
    p.drawRoundedRect(r, r.width() * 0.06, r.width() * 0.06);
    p.setBrush(screen);
    const double m = r.width() * 0.06;
    // The frame is 6% of the width on three sides and 1.8 times that at the bottom. For a width of
    // 30 that is 1.8 and 3.24 units.
    p.drawRect(r.adjusted(m, m, -m, -m * 1.8));
    p.setBrush(kInk);
    const double sx = r.center().x();
    QPainterPath stand;
    stand.moveTo(sx - r.width() * 0.08, r.bottom());
    stand.lineTo(sx + r.width() * 0.08, r.bottom());
    stand.lineTo(sx + r.width() * 0.12, r.bottom() + r.height() * 0.22);
    stand.lineTo(sx - r.width() * 0.12, r.bottom() + r.height() * 0.22);
    stand.closeSubpath();
    p.drawPath(stand);
    p.drawRoundedRect(QRectF(sx - r.width() * 0.26, r.bottom() + r.height() * 0.2, r.width() * 0.52, r.height() * 0.07),
                      1, 1);
}

// `tip` is where the metal meets the grip, and the plug turns about it. At angle 0 the metal
// points up by 0.55 of `size` and the grip reaches down by 1.1. The painter is saved and restored
// so that the shift and turn do not carry over to later drawing.
static void usbPlug(QPainter &p, const QPointF &tip, double size, double angleDeg)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(-size * 0.35, 0, size * 0.7, size * 1.1), size * 0.12, size * 0.12);
    p.setBrush(QColor("#b0bec5"));
    // The metal runs 0.01 of the size into the grip, so no seam shows between them.
    p.drawRect(QRectF(-size * 0.25, -size * 0.55, size * 0.5, size * 0.56));
    p.setBrush(kInk);
    p.drawRect(QRectF(-size * 0.14, -size * 0.4, size * 0.08, size * 0.14));
    p.drawRect(QRectF(size * 0.06, -size * 0.4, size * 0.08, size * 0.14));
    p.restore();
}

// All measures are fractions of `r`, so the same badge serves as a whole icon at radius 44 and as
// a small mark at radius 6. The caller's pen and brush are replaced and not put back.
static void badge(QPainter &p, const QPointF &c, double r, const QColor &colour, bool tick)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
    p.setPen(pen(kPaper, r * 0.32));
    p.setBrush(Qt::NoBrush);
    if (tick) {
        // For radius 44 about (50, 50) the tick goes from (30.2, 50.9) through (45.6, 66.7) to
        // (71.1, 35.0).
        p.drawPolyline(
            QPolygonF({QPointF(c.x() - r * 0.45, c.y() + r * 0.02), QPointF(c.x() - r * 0.1, c.y() + r * 0.38),
                       QPointF(c.x() + r * 0.48, c.y() - r * 0.34)}));
    } else {
        // Each arm reaches 0.38 of the radius sideways and up or down, about 0.54 along the
        // diagonal, so the cross stays well inside the circle.
        const double d = r * 0.38;
        p.drawLine(QPointF(c.x() - d, c.y() - d), QPointF(c.x() + d, c.y() + d));
        p.drawLine(QPointF(c.x() + d, c.y() - d), QPointF(c.x() - d, c.y() + d));
    }
}

static void folder(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    // The tab is a lighter shade of the folder's colour and is drawn first. The front starts at
    // 16% of the height and covers the tab's lower part, which ends at 30%, along with its lower
    // round corners.
    p.setBrush(colour.lighter(125));
    QPainterPath tab;
    tab.addRoundedRect(QRectF(r.left(), r.top(), r.width() * 0.42, r.height() * 0.3), r.width() * 0.05,
                       r.width() * 0.05);
    p.drawPath(tab);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.16, r.width(), r.height() * 0.84), r.width() * 0.06,
                      r.width() * 0.06);
}

static void lock(QPainter &p, const QPointF &c, double s, const QColor &colour)
{
    p.setPen(pen(colour, s * 0.16));
    p.setBrush(Qt::NoBrush);
    // The upper half of an ellipse whose middle lies 0.4 `s` above the centre. The two straight
    // legs continue from its ends and run 0.05 `s` into the body so that no gap opens.
    p.drawArc(QRectF(c.x() - s * 0.3, c.y() - s * 0.75, s * 0.6, s * 0.7), 0, 180 * 16);
    p.drawLine(QPointF(c.x() - s * 0.3, c.y() - s * 0.4), QPointF(c.x() - s * 0.3, c.y() - s * 0.1));
    p.drawLine(QPointF(c.x() + s * 0.3, c.y() - s * 0.4), QPointF(c.x() + s * 0.3, c.y() - s * 0.1));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(c.x() - s * 0.45, c.y() - s * 0.15, s * 0.9, s * 0.7), s * 0.1, s * 0.1);
}

// A big arrow from `a` to `b` (flat, brand blue).
static void flowArrow(QPainter &p, const QPointF &a, const QPointF &b, const QColor &colour)
{
    p.setPen(pen(colour, 3.2));
    p.setBrush(Qt::NoBrush);
    const QPointF d = b - a;
    const double len = std::sqrt(d.x() * d.x() + d.y() * d.y());
    // `u` points along the arrow and `n` across it. The division needs `a` and `b` to be different
    // points; callers keep them 20 units apart.
    const QPointF u = d / len, n(-u.y(), u.x());
    // The shaft stops short of `b` so that its thick end stays hidden under the head, whose tip
    // goes 2 units beyond. From (38, 28) to (58, 28) the shaft ends at x 56, the head's base is at
    // 52 and its tip at 60.
    p.drawLine(a, b - u * 2);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({b + u * 2, b - u * 6 + n * 5, b - u * 6 - n * 5}));
}

// Eight dots around a ring, the brightest at `head` (0..count-1).
static void spinner(QPainter &p, double cx, double cy, double r, int head, int count, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 8; ++i) {
        // Taking off 90 degrees puts dot 0 at the top; as y grows downwards, the following dots go
        // round clockwise.
        const double a = (i * 45.0 - 90.0) * M_PI / 180.0;
        // The head is first scaled to the eight dots: with a count of 10, head 9 becomes dot 7.
        // Adding 16 keeps the value positive before the remainder, which could otherwise be
        // negative. The dot at the head has age 0, the one just in front of it age 7.
        const int age = ((head * 8 / count) - i + 16) % 8;
        QColor c = colour;
        // Opacity falls from 1.0 at age 0 to 0.23 at age 7, while the dot's radius below shrinks
        // from 0.30 to 0.16 of the ring's.
        c.setAlphaF(1.0 - age * 0.11);
        p.setBrush(c);
        const double dot = r * (0.3 - age * 0.02);
        p.drawEllipse(QPointF(cx + std::cos(a) * r, cy + std::sin(a) * r), dot, dot);
    }
}

// Radius 40 plus half of the 8-unit pen gives an outer edge of 44, the radius of the badges used
// for the other step states, so a step's icon keeps its size when its state changes.
static void stepRing(QPainter &p, int number, const QColor &colour)
{
    p.setPen(pen(colour, 8));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(50, 50), 40, 40);
    p.setPen(colour);
    p.setFont(pictureFont(56, true));
    p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QString::number(number));
}

// `type` indexes the eleven colours with no check and must lie from 0 to 10. Types 0 to 9 have a
// case of their own or share one; 10 falls to the default.
static void typeIcon(QPainter &p, int type)
{
    static const char *const colours[] = {"#1e88e5", "#43a047", "#00897b", "#fb8c00", "#2e7d32", "#388e3c",
                                          "#8e24aa", "#5e35b1", "#e53935", "#d81b60", "#546e7a"};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(colours[type]));
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    // The starting point for all types is a thick white line without filling. Cases that need
    // solid shapes switch to a white brush and no pen.
    p.setPen(pen(kPaper, 7));
    p.setBrush(Qt::NoBrush);
    switch (type) {
    case 0: // contacts
        p.setBrush(kPaper);
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(50, 38), 15, 15);
        // The upper half of the ellipse, closed by a flat edge at y 78, makes the shoulders.
        p.drawChord(QRectF(22, 56, 56, 44), 0, 180 * 16);
        break;
    case 1:   // messages
    case 4: { // WhatsApp
        speechBubble(p, QRectF(20, 24, 60, 42), 12);
        if (type == 1) {
            p.drawLine(QPointF(34, 40), QPointF(66, 40));
            p.drawLine(QPointF(34, 52), QPointF(56, 52));
        } else {
            p.setBrush(kPaper);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPointF(50, 45), 8, 8);
        }
        break;
    }
    case 2: // message attachments
    case 5: // WhatsApp attachments
        p.drawLine(QPointF(40, 30), QPointF(40, 64));
        // The lower half circle joins the two uprights at y 64. The wider arc above starts from
        // the right one and comes down on the outside, which gives the clip its bend.
        p.drawArc(QRectF(40, 50, 20, 28), 180 * 16, 180 * 16);
        p.drawLine(QPointF(60, 64), QPointF(60, 26));
        p.drawArc(QRectF(28, 14, 32, 28), 0, 180 * 16);
        break;
    case 3: { // call logs: a handset
        QPainterPath h;
        h.moveTo(30, 24);
        h.cubicTo(22, 40, 46, 74, 72, 76);
        // The handset is just a curve drawn with a very wide pen.
        p.setPen(pen(kPaper, 12));
        p.drawPath(h);
        break;
    }
    case 6: // photos
        p.drawRoundedRect(QRectF(20, 26, 60, 48), 6, 6);
        p.setBrush(kPaper);
        p.setPen(Qt::NoPen);
        // The frame was drawn with the line pen; the hills and the sun inside it are solid, hence
        // the change just before.
        p.drawPolygon(QPolygonF({QPointF(24, 70), QPointF(42, 46), QPointF(56, 62), QPointF(64, 54), QPointF(76, 70)}));
        p.drawEllipse(QPointF(64, 38), 5, 5);
        break;
    case 7: // app pictures
        p.setBrush(kPaper);
        p.setPen(Qt::NoPen);
        for (double x : {24.0, 54.0})
            for (double y : {24.0, 54.0})
                p.drawRoundedRect(QRectF(x, y, 22, 22), 5, 5);
        break;
    case 8: // videos
        p.setBrush(kPaper);
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF({QPointF(38, 28), QPointF(72, 50), QPointF(38, 72)}));
        break;
    case 9: // audio
        p.drawLine(QPointF(62, 24), QPointF(62, 66));
        p.drawLine(QPointF(62, 24), QPointF(76, 32));
        p.setBrush(kPaper);
        p.setPen(Qt::NoPen);
        // The note's head reaches from x 38 to 62, where it meets the stem.
        p.drawEllipse(QPointF(50, 68), 12, 10);
        break;
    default: // documents
        p.drawRoundedRect(QRectF(28, 20, 44, 60), 5, 5);
        p.drawLine(QPointF(38, 38), QPointF(62, 38));
        p.drawLine(QPointF(38, 50), QPointF(62, 50));
        p.drawLine(QPointF(38, 62), QPointF(54, 62));
        break;
    }
}

// The phone and the computer joined by a cable; `phase` moves the data dots
// (-1: no dots), `broken` cuts the cable and marks it.
static void phoneToComputer(QPainter &p, double height, int phase, int phases, bool broken)
{
    // Everything is placed from the middle line, so `height` should be the picture's height for a
    // width of 100: 320 x 160 gives 50.
    const double mid = height / 2;
    phone(p, QRectF(10, mid - 19, 20, 36), kBrandBlue, kBrandLight);
    monitor(p, QRectF(64, mid - 18, 30, 24), kBrandLight);
    QPainterPath cable;
    // The cable starts at the middle of the phone's lower edge (x 20, 36 units below its top) and
    // ends under the computer's left corner.
    cable.moveTo(20, mid + 17);
    cable.cubicTo(20, mid + 24, 36, mid + 24, 46, mid + 14);
    cable.cubicTo(54, mid + 6, 60, mid + 14, 66, mid + 10);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, 1.6));
    p.drawPath(cable);
    if (broken) {
        p.setPen(pen(QColor("#f5f7fa"), 5));
        // The cut is painted, not left out: a pale dot 5 wide covers a piece of the cable, which
        // is 1.6 wide.
        p.drawPoint(cable.pointAtPercent(0.55));
        badge(p, QPointF(47, mid - 4), 7, kError, false);
        // A broken connection moves no data, so `phase` and `phases` play no part in it.
        return;
    }
    if (phase < 0)
        return;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        // The three dots keep a third of the way between them and wrap at the end. Phase 8 of 16
        // puts them at 0.5, 0.83 and 0.17. A full round of phases brings back the first picture,
        // so the animation loops without a jump.
        const double t = std::fmod(double(phase) / phases + i / 3.0, 1.0);
        QColor c = kBrandBlue;
        // Dots are fully opaque halfway along and fade to 0.4 at both ends.
        c.setAlphaF(std::sin(t * M_PI) * 0.6 + 0.4);
        p.setBrush(c);
        p.drawEllipse(cable.pointAtPercent(t), 3, 3);
    }
    // the computer's screen fills up as the data arrives
    p.setBrush(kBrandBlue);
    // Counting from phase + 1 shows some progress in the first frame and a full bar in the last:
    // with 16 phases, 1.4 and then 22.4 units. The product is a double, so the division does not
    // round down.
    const double fill = 22.4 * (phase + 1) / phases;
    p.drawRoundedRect(QRectF(65.8, mid + 0.5, fill, 2), 1, 1);
}

static void noDevice(QPainter &p, double)
{
    // A phone waiting for its cable: the plug lies ready below it.
    phone(p, QRectF(24, 3, 26, 47), kBrandBlue, kBrandLight);
    p.setPen(pen(kInk, 1.8));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    // Starts at y 65, where the plug's grip ends: 58.5 plus 1.1 times the size of 6 is 65.1.
    cable.moveTo(37, 65);
    cable.cubicTo(37, 72, 70, 68, 96, 56);
    p.drawPath(cable);
    usbPlug(p, QPointF(37, 58.5), 6, 0);
    // Two dots mark the way between the phone's lower edge at y 50 and the plug's metal, which
    // begins at about y 55.
    p.setPen(pen(kBrandBlue, 1.5));
    for (double y : {51.6, 54.4})
        p.drawPoint(QPointF(37, y));
    // a cross-hatched arrow towards the phone's port
    p.setPen(pen(kBrandBlue, 2.2));
    p.drawLine(QPointF(64, 44), QPointF(64, 28));
    p.drawPolyline(QPolygonF({QPointF(58, 34), QPointF(64, 27), QPointF(70, 34)}));
}

// `x` is the left edge of a cell 25 wide; the phone is 13 wide and set in by 6, which centres it.
// State 0 is the dark screen alone, so it has no case below.
static void brickedPhone(QPainter &p, double x, int state)
{
    const QRectF r(x + 6, 2, 13, 24);
    const QColor screen = state == 0 ? QColor("#263238") : kBrandLight;
    phone(p, r, kBrandBlue, screen);
    // The marks are placed from this inner area's centre and corners, so they follow the phone
    // into its cell.
    const QRectF s = r.adjusted(1.3, 2.1, -1.3, -2.9);
    switch (state) {
    case 1: // cannot touch: a finger tap that is refused
        p.setPen(pen(kGrey, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(s.center(), 3.4, 3.4);
        p.setPen(pen(kError, 1));
        p.drawLine(s.center() + QPointF(-3, 3), s.center() + QPointF(3, -3));
        break;
    case 2: // broken: a crack across the screen
        p.setPen(pen(QColor("#37474f"), 0.7));
        p.drawPolyline(QPolygonF({s.topLeft() + QPointF(1.5, 1), s.center() + QPointF(-0.5, -1.5),
                                  s.center() + QPointF(1.5, 1), s.bottomRight() + QPointF(-1, -1.5)}));
        // A side branch that starts at the crack's second point.
        p.drawLine(s.center() + QPointF(-0.5, -1.5), s.topRight() + QPointF(-1, 3));
        break;
    case 3: // more
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        // Three dots, 2.6 apart, with the middle one at the centre.
        for (int i = -1; i <= 1; ++i)
            p.drawEllipse(s.center() + QPointF(i * 2.6, 0), 0.9, 0.9);
        break;
    default: break;
    }
}

static void brokenStates(QPainter &p, double)
{
    for (int i = 0; i < 4; ++i)
        brickedPhone(p, i * 25, i);
}

static void brokenFix(QPainter &p, double)
{
    phone(p, QRectF(36, 4, 26, 46), kBrandBlue, kBrandLight);
    // a gear on the screen: the system is set right
    p.save();
    p.translate(49, 25);
    p.setPen(Qt::NoPen);
    p.setBrush(kWarn);
    // Each tooth is drawn at the top and the painter then turned by 45 degrees, so the turns add
    // up to 360. The teeth start 4.5 units from the centre, and the disc of radius 6 drawn next
    // covers their inner ends.
    for (int i = 0; i < 8; ++i) {
        p.drawRect(QRectF(-1.6, -8.5, 3.2, 4));
        p.rotate(45);
    }
    p.drawEllipse(QPointF(0, 0), 6, 6);
    // The hole is a disc in the screen's colour, so the two must be changed together.
    p.setBrush(kBrandLight);
    p.drawEllipse(QPointF(0, 0), 2.5, 2.5);
    p.restore();
    badge(p, QPointF(64, 44), 6, kOk, true);
}

// Both pictures share everything but the arrow, which swaps its ends and turns green for a
// restore. The phone ends at x 32 and the folder begins at 62, so the arrow fits between them.
static void dataBackup(QPainter &p, double, bool restore)
{
    phone(p, QRectF(10, 8, 22, 40), kBrandBlue, kBrandLight);
    folder(p, QRectF(62, 16, 30, 24), QColor("#8e24aa"));
    lock(p, QPointF(77, 32), 7, kPaper);
    if (restore)
        flowArrow(p, QPointF(58, 28), QPointF(38, 28), kOk);
    else
        flowArrow(p, QPointF(38, 28), QPointF(58, 28), kBrandBlue);
}

static void rootApp(QPainter &p, const QColor &colour, const QString &mark)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(4, 4, 92, 92), 20, 20);
    p.setPen(kPaper);
    // A mark of two letters gets the smaller size so that it fits the tile. The crown sign is a
    // single UTF-16 unit, so its size is 1 and it gets the large one.
    p.setFont(pictureFont(mark.size() > 1 ? 40 : 60, true));
    p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, mark);
}

// The root-permission guide, one picture per step of each rooting app: the
// app found among the others, this program's entry in its list, the
// permission granted (or the logs removed). A finger taps what to touch.
static void rootGuideStep(QPainter &p, const QColor &colour, const QString &mark, int step)
{
    // Laid out for a box 100 wide and 120 high; the caller scales it into its square. Expects a
    // step from 1 to 3, each of which sets `tap` for the finger drawn at the end.
    const QRectF body(22, 4, 56, 112);
    phone(p, body, QColor("#37474f"), kPaper);
    // The screen is 44.8 wide and 90.7 high, starting at (27.6, 13).
    const QRectF screen = body.adjusted(5.6, 9, -5.6, -12.3);
    QPointF tap;
    p.setPen(Qt::NoPen);
    if (step == 1) {
        // The home screen: a grid of apps, the rooting app among them.
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 3; ++c) {
                // Three columns 13 apart take 36 units after a margin of 4, and four rows 18 apart
                // end 70 units down, so the grid fits the screen.
                const QRectF cell(screen.left() + 4 + c * 13, screen.top() + 6 + r * 18, 10, 10);
                const bool app = r == 1 && c == 1;
                p.setBrush(app ? colour : kBrandLight);
                p.drawRoundedRect(cell, 2.5, 2.5);
                if (app) {
                    p.setPen(kPaper);
                    p.setFont(pictureFont(mark.size() > 1 ? 5 : 7, true));
                    p.drawText(cell, Qt::AlignCenter, mark);
                    // The pen was needed for the text; left on, it would outline the cells that
                    // follow.
                    p.setPen(Qt::NoPen);
                    // The finger goes off the corner, so the mark on the app stays readable.
                    tap = cell.bottomRight() + QPointF(2, 3);
                }
            }
        }
    } else {
        // The app itself: its bar, then a list (step 2) or a question (step 3).
        p.setBrush(colour);
        p.drawRect(QRectF(screen.left(), screen.top(), screen.width(), 10));
        for (int r = 0; r < 5; ++r) {
            const QRectF row(screen.left() + 3, screen.top() + 14 + r * 14, screen.width() - 6, 10);
            const bool ours = r == 0;
            // The highlight belongs to step 2, where the row is what to tap. In step 3 the list is
            // just the background of the question.
            p.setBrush(ours && step == 2 ? kBrandLight : QColor("#eceff1"));
            p.drawRoundedRect(row, 2, 2);
            p.setBrush(ours ? kBrandBlue : kGrey);
            p.drawEllipse(QPointF(row.left() + 5, row.center().y()), 3, 3);
            p.drawRoundedRect(QRectF(row.left() + 11, row.center().y() - 1.5, row.width() * (0.5 + 0.08 * (r % 3)), 3),
                              1.5, 1.5);
            if (ours && step == 2)
                tap = QPointF(row.right() - 8, row.center().y() + 2);
        }
        if (step == 3) {
            // The question over the list, its confirming button tapped.
            p.setBrush(QColor(0, 0, 0, 60));
            p.drawRect(screen.adjusted(0, 10, 0, 0));
            const QRectF box(screen.left() + 3, screen.center().y() - 16, screen.width() - 6, 34);
            p.setBrush(kPaper);
            p.drawRoundedRect(box, 3, 3);
            p.setBrush(kGrey);
            p.drawRoundedRect(QRectF(box.left() + 4, box.top() + 5, box.width() * 0.7, 3), 1.5, 1.5);
            p.drawRoundedRect(QRectF(box.left() + 4, box.top() + 11, box.width() * 0.5, 3), 1.5, 1.5);
            // Each button is half the box less 6 units wide: with a box of 38.8 that is 13.4,
            // which leaves margins of 4 at the sides and a gap of 4 between the two.
            const QRectF no(box.left() + 4, box.bottom() - 12, box.width() / 2 - 6, 8);
            const QRectF yes(box.center().x() + 2, box.bottom() - 12, box.width() / 2 - 6, 8);
            p.setBrush(QColor("#eceff1"));
            p.drawRoundedRect(no, 2, 2);
            p.setBrush(kOk);
            p.drawRoundedRect(yes, 2, 2);
            tap = yes.center() + QPointF(2, 3);
        }
    }
    // The finger comes last so that it lies over everything else; its partly clear white lets the
    // target show through.
    p.setPen(pen(kBrandDark, 1.4));
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(tap, 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandDark);
    p.drawEllipse(tap, 1.8, 1.8);
}

// The three steps into download mode: the phone's keys light up in turn.
static void downloadStep(QPainter &p, int step, int frame)
{
    // The keys blink: lit in frames 0 to 5, grey in 6 to 9, lit again in 10 and 11. As those two
    // run into frame 0, a loop of 12 frames has one lit and one grey stretch. Frame 0 is lit,
    // which the still picture relies on.
    const bool on = frame % 10 < 6;
    const QRectF r(30, 12, 40, 76);
    // In step 1 the phone goes dark from frame 8, in step 3 the screen turns blue from frame 6,
    // and otherwise it is dark. The symbols drawn further down test the same frame numbers, so
    // both places must change together.
    const QColor screen = step == 1 ? (frame < 8 ? kBrandLight : QColor("#263238"))
        : step == 3 && frame >= 6   ? kBrandBlue
                                    : QColor("#263238");
    phone(p, r, kBrandBlue, screen);
    p.setPen(Qt::NoPen);
    const QColor lit = on ? kWarn : kGrey;
    const auto key = [&p](const QRectF &k, const QColor &c) {
        p.setBrush(c);
        p.drawRoundedRect(k, 1.5, 1.5);
    };
    // volume up, volume down on the left; power on the right; home below the screen
    key(QRectF(26, 26, 4, 10), step == 3 ? lit : kGrey);
    key(QRectF(26, 38, 4, 10), step == 2 ? lit : kGrey);
    // Step 1 lights the power key alone, step 2 power with volume down and home, step 3 volume up
    // alone.
    key(QRectF(70, 30, 4, 12), step != 3 ? lit : kGrey);
    // The home key is drawn here just for the step that needs it, over the lower edge of the
    // phone.
    if (step == 2) {
        p.setBrush(lit);
        p.drawEllipse(QPointF(50, r.bottom() - 4.4), 2.4, 2.4);
    }
    if (step == 3 && frame >= 6) {
        p.setPen(pen(kPaper, 4));
        p.drawLine(QPointF(50, 34), QPointF(50, 58));
        p.drawPolyline(QPolygonF({QPointF(41, 50), QPointF(50, 59), QPointF(59, 50)}));
    }
    if (step == 1 && frame < 8) {
        p.setPen(pen(kBrandBlue, 3.5));
        p.setBrush(Qt::NoBrush);
        // The arc runs from 120 degrees round to 60, leaving a gap at the top for the stroke of
        // the power sign.
        p.drawArc(QRectF(40, 36, 20, 20), 120 * 16, 300 * 16);
        p.drawLine(QPointF(50, 32), QPointF(50, 44));
    }
}

static void leavingFrame(QPainter &p, int frame)
{
    phone(p, QRectF(30, 10, 40, 78), kBrandBlue, kBrandLight);
    p.save();
    p.translate(50, 46);
    // Thirty degrees a frame makes a full turn in the 12 frames the animation is saved with;
    // another frame count would make it jump at the end.
    p.rotate(frame * 30);
    p.setPen(pen(kBrandBlue, 5));
    p.setBrush(Qt::NoBrush);
    // Two arcs of 140 degrees leave gaps of 40 at the right and left, where the arrow heads go.
    // Each head is the other turned by half a circle about the centre.
    p.drawArc(QRectF(-12, -12, 24, 24), 20 * 16, 140 * 16);
    p.drawArc(QRectF(-12, -12, 24, 24), 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawPolygon(QPolygonF({QPointF(12, -7), QPointF(16, 2), QPointF(7, 1)}));
    p.drawPolygon(QPolygonF({QPointF(-12, 7), QPointF(-16, -2), QPointF(-7, -1)}));
    p.restore();
}

// The review page's scan: a magnifier going round over a phone.
static void scanningFrame(QPainter &p, int frame)
{
    phone(p, QRectF(22, 10, 40, 78), kBrandBlue, kBrandLight);
    const double angle = frame * 30 * M_PI / 180;
    // Just the glass's centre moves, on an ellipse 12 wide and 14 high to each side: (58, 46) in
    // frame 0, (46, 60) in frame 3. As nothing is rotated, the handle stays at the lower right.
    // Twelve frames close the round.
    const QPointF glass(46 + 12 * std::cos(angle), 46 + 14 * std::sin(angle));
    p.setPen(pen(kWarn, 5));
    p.setBrush(QColor(255, 255, 255, 140));
    p.drawEllipse(glass, 13, 13);
    p.setPen(pen(kWarn, 7));
    p.drawLine(glass + QPointF(10, 10), glass + QPointF(22, 22));
}

// Draws the start frame's pictures in one pass. The drawing functions take what they need as
// arguments, so each entry wraps one in a lambda that fixes the state, step or colour; loop
// variables are captured by value.
static void drawStartupImages(const QString &dir)
{
    QDir().mkpath(dir);
    // Back and Home of the left column
    save(dir, "back", 24,
         glyph(
             [](QPainter &p) {
                 p.drawLine(QPointF(20, 50), QPointF(82, 50));
                 p.drawPolyline(QPolygonF({QPointF(46, 22), QPointF(18, 50), QPointF(46, 78)}));
             },
             kBrandBlue));
    save(dir, "home", 24,
         glyph(
             [](QPainter &p) {
                 p.drawPolyline(QPolygonF({QPointF(14, 50), QPointF(50, 16), QPointF(86, 50)}));
                 p.drawPolyline(QPolygonF({QPointF(26, 42), QPointF(26, 84), QPointF(74, 84), QPointF(74, 42)}));
             },
             kBrandBlue));

    // state icons of the steps
    save(dir, "state_succeeded", 20, [](QPainter &p, double) { badge(p, QPointF(50, 50), 44, kOk, true); });
    save(dir, "state_failed", 20, [](QPainter &p, double) { badge(p, QPointF(50, 50), 44, kError, false); });
    // File names count the steps from 0, while the ring shows them from 1: tip_before_0 bears the
    // number 1. The ready and stop pictures are alike for all four steps and are saved under each
    // index.
    for (int i = 0; i < 4; ++i) {
        save(dir, QString("tip_before_%1").arg(i), 20, [i](QPainter &p, double) { stepRing(p, i + 1, kGrey); });
        save(dir, QString("tip_ready_%1").arg(i), 20,
             [](QPainter &p, double) { badge(p, QPointF(50, 50), 44, kOk, true); });
        save(dir, QString("tip_stop_%1").arg(i), 20,
             [](QPainter &p, double) { badge(p, QPointF(50, 50), 44, kWarn, false); });
    }
    for (int i = 1; i <= 10; ++i)
        save(dir, QString("rotating_%1").arg(i), 20,
             [i](QPainter &p, double) { spinner(p, 50, 50, 36, i - 1, 10, kBrandBlue); });
    // Eight frames for eight dots: the head moves on by one dot each frame, and the loop closes
    // exactly.
    const FrameDrawing spin = [](QPainter &p, int f) { spinner(p, 50, 50, 36, f, 8, kBrandBlue); };
    for (int i = 0; i < 3; ++i)
        saveGif(dir, QString("tip_%1").arg(i), 20, 20, 8, 100, spin);
    saveGif(dir, "tips", 20, 20, 8, 100, spin);
    // The permission pictures are drawn by draw-scanrequest-images.cpp.

    // data types and the rooting apps
    for (int t = 0; t <= 10; ++t)
        save(dir, QString("type_%1").arg(t), 32, [t](QPainter &p, double) { typeIcon(p, t); });
    save(dir, "su_superuser", 48, [](QPainter &p, double) { rootApp(p, QColor("#37474f"), "#"); });
    save(dir, "su_supersu", 48, [](QPainter &p, double) { rootApp(p, QColor("#455a64"), "SU"); });
    save(dir, "su_kinguser", 48, [](QPainter &p, double) { rootApp(p, kBrandBlue, QString(QChar(0x265B))); });
    // The name goes into the file names; the colour and mark are those of the matching su_ icon
    // above and should be kept the same as there.
    struct RootGuide
    {
        const char *name;
        QColor colour;
        QString mark;
    };
    for (const RootGuide &g : {RootGuide{"supersu", QColor("#455a64"), QStringLiteral("SU")},
                               RootGuide{"superuser", QColor("#37474f"), QStringLiteral("#")},
                               RootGuide{"kinguser", kBrandBlue, QString(QChar(0x265B))}}) {
        // Gives nine pictures in all, from root_supersu_step_1 to root_kinguser_step_3. Both `g`
        // and `step` are copied into the drawing.
        for (int step = 1; step <= 3; ++step)
            saveRect(dir, QString("root_%1_step_%2").arg(QLatin1String(g.name)).arg(step), 120, 120,
                     [g, step](QPainter &p, double) {
                         // Drawn in a 100 x 120 box, shown in the square's middle.
                         p.translate(100.0 / 12, 0);
                         // Scaling 120 units down to 100 also narrows the width to 83.3, and the
                         // shift of 100 / 12 = 8.3 splits the rest evenly. The shift must come
                         // first, as after the scaling it would shrink too, to 6.9.
                         p.scale(100.0 / 120, 100.0 / 120);
                         rootGuideStep(p, g.colour, g.mark, step);
                     });
    }
    for (int step = 1; step <= 3; ++step)
        save(dir, QString("root_step_%1").arg(step), 24, [step](QPainter &p, double) { stepRing(p, step, kBrandBlue); });

    // pages
    saveRect(dir, "no_device", 260, 180, noDevice);
    // The frame count appears twice, for the file and for the drawing, and must agree, or the dots
    // would jump and the bar would not end full.
    saveGif(dir, "connecting", 320, 160, 16, 90, [](QPainter &p, int f) { phoneToComputer(p, 50, f, 16, false); });
    // The phase of -1 means no dots, and the cut cable returns before the phase is looked at.
    saveRect(dir, "connect_failed", 240, 120, [](QPainter &p, double) { phoneToComputer(p, 50, -1, 1, true); });
    saveRect(dir, "broken_states", 360, 100, brokenStates);
    saveRect(dir, "broken_fix", 200, 100, brokenFix);
    saveRect(dir, "data_backup", 220, 120, [](QPainter &p, double s) { dataBackup(p, s, false); });
    saveRect(dir, "data_restore", 220, 120, [](QPainter &p, double s) { dataBackup(p, s, true); });
    for (int step = 1; step <= 3; ++step) {
        // The drawing's changes at frames 6, 8 and 10 are laid out for these 12 frames.
        saveGif(dir, QString("download_step_%1").arg(step), 96, 96, 12, 250,
                [step](QPainter &p, int f) { downloadStep(p, step, f); });
        // The step's first frame, shown before the guide is started.
        saveRect(dir, QString("download_step_%1_still").arg(step), 96, 96,
                 [step](QPainter &p, double) { downloadStep(p, step, 0); });
    }
    saveGif(dir, "leaving", 64, 64, 12, 90, leavingFrame);
    saveGif(dir, "scanning", 64, 64, 12, 90, scanningFrame);
}

int main(int argc, char **argv)
{
    // Must exist before the first picture, as the numbers and marks are drawn with fonts.
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString frame = root + "/frame";
    // mkpath makes missing parents as well, so this also creates `root`, which the two app icons
    // are saved into.
    QDir().mkpath(frame);
    save(root, "app_icon", 32, appIcon);
    save(root, "app_icon_large", 128, appIcon);

    // The callbacks of the button glyphs give shapes and no pen; the colour, where one is wanted,
    // is passed to glyph beside them.
    save(frame, "btn_min", 16, glyph([](QPainter &p) { p.drawLine(QPointF(22, 60), QPointF(78, 60)); }));
    save(frame, "btn_max", 16, glyph([](QPainter &p) { p.drawRect(QRectF(22, 22, 56, 56)); }));
    save(frame, "btn_restore", 16, glyph([](QPainter &p) {
             p.drawRect(QRectF(18, 34, 46, 46));
             // The rear window shows only where the front one does not cover it: the line starts
             // on the front's upper edge at (36, 34) and ends on its right edge at (64, 64).
             p.drawPolyline(
                 QPolygonF({QPointF(36, 34), QPointF(36, 18), QPointF(82, 18), QPointF(82, 64), QPointF(64, 64)}));
         }));
    save(frame, "btn_close", 16, glyph([](QPainter &p) {
             p.drawLine(QPointF(24, 24), QPointF(76, 76));
             p.drawLine(QPointF(76, 24), QPointF(24, 76));
         }));
    save(frame, "btn_menu", 16, glyph([](QPainter &p) {
             for (double y : {26.0, 50.0, 74.0})
                 p.drawLine(QPointF(20, y), QPointF(80, y));
         }));
    save(frame, "btn_feedback", 16, glyph([](QPainter &p) { speechBubble(p, QRectF(14, 18, 72, 50), 10); }));
    save(frame, "btn_facebook", 16, glyph([](QPainter &p) {
             p.drawLine(QPointF(54, 90), QPointF(54, 34));
             // A quarter of the ellipse, from its top at (72, 12) to its left side at (54, 32),
             // bends into the upright that starts just below.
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
    // The side column reuses the tiles' drawings at 40, so a change to one of them shows in both
    // places.
    save(frame, "side_recover", 40, recoverIcon);
    save(frame, "side_broken", 40, brokenIcon);
    save(frame, "side_backup", 40, backupIcon);
    save(frame, "arrow_left", 24,
         glyph(
             [](QPainter &p) {
                 p.drawPolyline(QPolygonF({QPointF(64, 18), QPointF(32, 50), QPointF(64, 82)}));
             },
             QColor("#1e88e5")));
    save(frame, "arrow_right", 16,
         glyph(
             [](QPainter &p) {
                 // The mirror image of arrow_left: x 64 and 32 become 36 and 68.
                 p.drawPolyline(QPolygonF({QPointF(36, 18), QPointF(68, 50), QPointF(36, 82)}));
             },
             QColor("#1e88e5")));
    // check box marks (white on the blue box of the skin)
    save(frame, "check_on", 16, glyph([](QPainter &p) {
             p.drawPolyline(QPolygonF({QPointF(24, 52), QPointF(42, 70), QPointF(76, 32)}));
         }));
    save(frame, "check_partial", 16, glyph([](QPainter &p) { p.drawLine(QPointF(26, 50), QPointF(74, 50)); }));
    // Comes after the frame's own pictures but does not depend on them; it creates its directory
    // itself.
    drawStartupImages(root + "/startup");
    return 0;
}
