// Draws the pictures and animations of the backup page and its password and
// folder dialogs into resources/images/backup. Build and run once when they
// change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-backuppage-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/images
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <climits>

#include "ImageKit.h"

using namespace ImageKit;

namespace {

// Draws the backup page's picture set and writes it as PNG and GIF files into the "backup" folder
// under the given root. main creates the folder and hands each drawing to save, saveRect or
// saveGif. A drawing is either a plain function or a function that returns a lambda with its
// settings captured by value; handset, computer and stateBadge are the parts that larger scenes
// share. Coordinates assume the shape of the canvas: 100 x 100 for square pictures, but 100 x 50
// for those twice as wide as high, so changing a size in main can cut a scene off.
const QColor kPage("#f5f7fa");
const QColor kCard("#ffffff");
const QColor kInk("#37474f");

// A laptop whose screen shows a folder, in a box of `r`.
void computer(QPainter &p, const QRectF &r, const QColor &accent)
{
    // The parts are fractions of `r`, while pen widths and corner radii are fixed units. The
    // screen takes 78% of the height and the base starts 1 unit below it, so in a box 27 high the
    // base ends at about 25.3.
    const QRectF screen(r.left() + r.width() * 0.1, r.top(), r.width() * 0.8, r.height() * 0.78);
    p.setPen(pen(kInk, 2.2));
    p.setBrush(kCard);
    p.drawRoundedRect(screen, 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawRoundedRect(QRectF(r.left(), screen.bottom() + 1, r.width(), r.height() * 0.12), 2, 2);
    // The folder on the screen.
    const QRectF f(screen.center().x() - screen.width() * 0.26, screen.center().y() - screen.height() * 0.2,
                   screen.width() * 0.52, screen.height() * 0.42);
    // The tab reaches 0.16 of the folder's height above it and 0.14 below its top edge. It is
    // drawn first so that the folder covers the lower part and no gap shows.
    QPainterPath tab;
    tab.addRoundedRect(QRectF(f.left(), f.top() - f.height() * 0.16, f.width() * 0.42, f.height() * 0.3), 2, 2);
    p.setBrush(accent.darker(115));
    p.drawPath(tab);
    p.setBrush(accent);
    p.drawRoundedRect(f, 2.5, 2.5);
}

// The phone of the pictures: brand-blue body, light screen.
void handset(QPainter &p, const QRectF &r) { phone(p, r, kBrandBlue, kBrandLight); }

// Data flowing between phone and computer: `frame` of `frames` moves three
// dots along the cable; `toComputer` gives the direction.
FrameDrawing transfer(bool toComputer, int frames)
{
    // `frames` must be the count that saveGif gets too, or the dots won't be back at their start
    // when the animation repeats.
    return [toComputer, frames](QPainter &p, int frame) {
        handset(p, QRectF(10, 6, 20, 38));
        computer(p, QRectF(60, 12, 34, 27), toComputer ? kBrandBlue : kOk);
        // Small data sheets on the phone's screen.
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        for (int i = 0; i < 3; ++i)
            p.drawRoundedRect(QRectF(14.5, 12 + i * 7, 11, 3.2), 1, 1);
        // Only the ends are swapped for the other direction; the formula for x below stays the
        // same.
        const double from = toComputer ? 33 : 57, to = toComputer ? 57 : 33;
        p.setPen(pen(QColor("#cfd8dc"), 1.4));
        p.drawLine(QPointF(33, 25), QPointF(57, 25));
        for (int d = 0; d < 3; ++d) {
            // The dots are a third of the way apart and wrap round at 1. In frame 6 of 24 the
            // second dot is at 0.25 + 0.33 = 0.58, so x is 47 towards the computer and 43 towards
            // the phone. After 8 frames each dot has taken the next one's place, so the loop has
            // no visible seam.
            const double t = std::fmod(double(frame) / frames + d / 3.0, 1.0);
            const double x = from + (to - from) * t;
            // The sine is 0 at both ends and 1 halfway. A dot therefore starts and ends small and
            // pale, with radius 1.6 and alpha 0.35, and is largest in the middle, with 2.8 and
            // 1.0, which softens its jump back.
            const double fade = std::sin(t * M_PI);
            QColor c = toComputer ? kBrandBlue : kOk;
            c.setAlphaF(0.35 + 0.65 * fade);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(x, 25), 1.6 + 1.2 * fade, 1.6 + 1.2 * fade);
        }
    };
}

// A phone whose cable searches for the computer: rings pulse round the plug.
FrameDrawing connecting(int frames)
{
    return [frames](QPainter &p, int frame) {
        handset(p, QRectF(14, 6, 20, 38));
        computer(p, QRectF(62, 12, 30, 24), kBrandBlue);
        p.setPen(pen(kInk, 1.6));
        p.setBrush(Qt::NoBrush);
        QPainterPath cable;
        // The cable leaves the phone at the middle of its lower edge, x = 14 + 20 / 2 and y = 6 +
        // 38, so it has to move along with the handset's box.
        cable.moveTo(24, 44);
        cable.cubicTo(24, 49, 44, 49, 48, 40);
        p.drawPath(cable);
        p.setBrush(kInk);
        // Drawn after the cable so that the plug covers the cable's end at (48, 40).
        p.drawRoundedRect(QRectF(46, 36, 5, 4), 1, 1);
        const double t = double(frame) / frames;
        for (int ring = 0; ring < 2; ++ring) {
            // The two rings are half a cycle apart. Each grows from radius 2 towards 8 while its
            // alpha falls from 1 towards 0, so it has nearly vanished when it starts again. With
            // 20 frames the picture repeats after 10.
            const double s = std::fmod(t + ring * 0.5, 1.0);
            QColor c = kBrandBlue;
            c.setAlphaF(1.0 - s);
            p.setPen(pen(c, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(QPointF(53.5, 38), 2 + s * 6, 2 + s * 6);
        }
    };
}

// A circle that fills, then a check mark that draws itself.
FrameDrawing finished(const QColor &accent, int frames)
{
    return [accent, frames](QPainter &p, int frame) {
        // The drawing is done after 70% of the frames and the rest hold the finished picture
        // before the loop starts over. With 16 frames t reaches 1 at frame 12, so frames 12 to 15
        // look the same.
        const double t = qMin(1.0, double(frame) / (frames * 0.7));
        const QPointF c(50, 25);
        p.setPen(pen(accent, 3));
        p.setBrush(Qt::NoBrush);
        // Qt measures arcs in sixteenths of a degree, counterclockwise from three o'clock. This
        // one starts at the top and runs clockwise because the span is negative. The factor 1.6
        // closes the circle at t = 0.625.
        p.drawArc(QRectF(c.x() - 18, c.y() - 18, 36, 36), 90 * 16, int(-360 * 16 * qMin(1.0, t * 1.6)));
        if (t > 0.55) {
            // Stretches the rest of the time, 0.55 to 1, to 0 to 1. The mark thus begins shortly
            // before the circle is closed.
            const double k = qMin(1.0, (t - 0.55) / 0.45);
            QPainterPath mark;
            mark.moveTo(41, 25);
            mark.lineTo(47.5, 31.5);
            mark.lineTo(60, 18);
            QPainterPath part;
            // The visible part of the mark is rebuilt from 40 short lines up to the length
            // reached. The full mark is about 27.6 units long, so a step is at most 0.7 and the
            // bend stays sharp to the eye.
            const double len = mark.length() * k;
            part.moveTo(mark.pointAtPercent(0));
            for (int i = 1; i <= 40; ++i) {
                const double pct = mark.percentAtLength(len * i / 40.0);
                part.lineTo(mark.pointAtPercent(pct));
            }
            p.setPen(pen(accent, 4));
            p.drawPath(part);
        }
    };
}

// A light bulb that glows: the tips animation.
FrameDrawing tips(int frames)
{
    return [frames](QPainter &p, int frame) {
        // One full sine wave over all frames, so the last frame leads smoothly into the first.
        // With 16 frames the halo is largest at frame 4, radius 36 and alpha 0.4, and smallest at
        // frame 12, radius 30 and alpha 0.15.
        const double glow = 0.5 + 0.5 * std::sin(2 * M_PI * frame / frames);
        QColor halo = kWarn;
        halo.setAlphaF(0.15 + 0.25 * glow);
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(QPointF(50, 42), 30 + 6 * glow, 30 + 6 * glow);
        p.setBrush(kWarn);
        p.drawEllipse(QPointF(50, 40), 22, 22);
        p.setBrush(kInk);
        p.drawRoundedRect(QRectF(40, 62, 20, 12), 3, 3);
        p.setPen(pen(Qt::white, 5));
        p.drawLine(QPointF(50, 30), QPointF(50, 44));
        // With the round pen this point is a dot 5 units wide and completes the exclamation mark.
        p.drawPoint(QPointF(50, 52));
    };
}

// One frame of the busy spinner: an arc whose head moves by 36 degrees.
Drawing spinner(int index)
{
    return [index](QPainter &p, double) {
        p.setPen(pen(QColor("#dfe7ef"), 12));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(12, 12, 76, 76));
        p.setPen(pen(kBrandBlue, 12));
        // A larger index lowers the start angle, which turns the arc clockwise. Ten steps of 36
        // degrees make a full turn, so the picture after index 9 is that of index 0 again. The
        // pale ring below must be drawn first.
        p.drawArc(QRectF(12, 12, 76, 76), (90 - 36 * index) * 16, 110 * 16);
    };
}

// The unused number is there so that the function fits Drawing and can be passed to save directly;
// stateBadge calls it with a dummy 1.
void stateSucceeded(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOk);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 11));
    p.drawPolyline(QPolygonF({QPointF(29, 52), QPointF(44, 67), QPointF(71, 36)}));
}

void stateFailed(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kError);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 11));
    p.drawLine(QPointF(34, 34), QPointF(66, 66));
    p.drawLine(QPointF(66, 34), QPointF(34, 66));
}

// The icons of the data types, keyed by DataType.
Drawing typeIcon(int type)
{
    return [type](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        p.drawRoundedRect(QRectF(4, 4, 92, 92), 22, 22);
        p.setPen(pen(Qt::white, 8));
        p.setBrush(Qt::NoBrush);
        // The numbers are written out by hand and also end up in the file names. A type that main
        // lists without a case of its own, such as 10, gets the document picture.
        switch (type) {
        case 0: // contacts
            p.drawEllipse(QRectF(36, 20, 28, 28));
            // From 20 to 160 degrees is the upper part of the ellipse, which makes the shoulders
            // under the head.
            p.drawArc(QRectF(22, 52, 56, 44), 20 * 16, 140 * 16);
            break;
        case 1: { // messages
            QPainterPath b;
            b.addRoundedRect(QRectF(20, 22, 60, 42), 10, 10);
            p.drawPath(b);
            p.drawPolyline(QPolygonF({QPointF(34, 64), QPointF(30, 78), QPointF(48, 64)}));
            break;
        }
        case 3: { // call logs
            QPainterPath h;
            h.moveTo(30, 24);
            h.cubicTo(22, 40, 44, 74, 70, 76);
            p.drawPath(h);
            p.drawLine(QPointF(26, 24), QPointF(36, 22));
            p.drawLine(QPointF(70, 72), QPointF(72, 62));
            p.drawPolyline(QPolygonF({QPointF(56, 26), QPointF(74, 26), QPointF(74, 44)}));
            break;
        }
        case 6: // gallery
            p.drawRoundedRect(QRectF(20, 24, 60, 52), 6, 6);
            p.drawPolyline(
                QPolygonF({QPointF(24, 70), QPointF(42, 50), QPointF(54, 62), QPointF(62, 54), QPointF(76, 68)}));
            // The pen is 8 wide with round ends, so a single point gives the round spot in the
            // picture.
            p.drawPoint(QPointF(64, 38));
            break;
        case 8: // videos
            p.drawRoundedRect(QRectF(18, 26, 64, 48), 8, 8);
            // The triangle is filled without an outline, as the wide pen would round and enlarge
            // it. The note's head in the next case does the same, then sets the pen again for its
            // lines.
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawPolygon(QPolygonF({QPointF(42, 38), QPointF(62, 50), QPointF(42, 62)}));
            break;
        case 9: // audio
            p.drawLine(QPointF(62, 22), QPointF(62, 64));
            p.drawLine(QPointF(62, 22), QPointF(76, 30));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(52, 66), 11, 9);
            p.setPen(pen(Qt::white, 8));
            p.drawLine(QPointF(34, 36), QPointF(50, 36));
            p.drawLine(QPointF(28, 50), QPointF(48, 50));
            break;
        default: { // documents
            QPainterPath d;
            d.moveTo(28, 18);
            d.lineTo(58, 18);
            d.lineTo(72, 32);
            d.lineTo(72, 82);
            d.lineTo(28, 82);
            d.closeSubpath();
            p.drawPath(d);
            p.drawLine(QPointF(38, 46), QPointF(62, 46));
            p.drawLine(QPointF(38, 60), QPointF(62, 60));
            break;
        }
        }
    };
}

// A padlock, closed or open.
Drawing padlock(bool closed, const QColor &body)
{
    return [closed, body](QPainter &p, double) {
        p.setPen(pen(kInk, 10));
        p.setBrush(Qt::NoBrush);
        QPainterPath shackle;
        if (closed) {
            shackle.moveTo(30, 48);
            shackle.lineTo(30, 32);
            // Starts at the left, 180 degrees, and sweeps clockwise over the top to the right.
            // arcTo adds the short line from the current point to the arc's start by itself.
            shackle.arcTo(QRectF(30, 10, 40, 40), 180, -180);
            shackle.lineTo(70, 48);
        } else {
            shackle.moveTo(30, 48);
            shackle.lineTo(30, 26);
            // The open shackle sits 6 units higher, and its right leg stops at y = 30. With half
            // the pen's width added it ends at 35, clear of the body's top at 44, and that gap is
            // what makes the lock look open.
            shackle.arcTo(QRectF(30, 4, 40, 40), 180, -180);
            shackle.lineTo(70, 30);
        }
        p.drawPath(shackle);
        p.setPen(Qt::NoPen);
        p.setBrush(body);
        // The body comes after the shackle and hides the ends of the legs, which reach down to 48.
        p.drawRoundedRect(QRectF(18, 44, 64, 50), 10, 10);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(50, 64), 7, 7);
        p.drawRect(QRectF(47, 66, 6, 14));
    };
}

// The colour is a parameter so that the normal and the hover icon share one shape and can't drift
// apart.
void trash(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 8));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(16, 26), QPointF(84, 26));
    p.drawPolyline(QPolygonF({QPointF(38, 26), QPointF(40, 14), QPointF(60, 14), QPointF(62, 26)}));
    QPainterPath can;
    can.moveTo(24, 26);
    can.lineTo(30, 88);
    can.lineTo(70, 88);
    can.lineTo(76, 26);
    p.drawPath(can);
    p.drawLine(QPointF(42, 42), QPointF(43, 74));
    p.drawLine(QPointF(58, 42), QPointF(57, 74));
}

void folderIcon(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandDark);
    // The tab reaches 12 units into the folder, which is drawn over it, so its lower corners don't
    // show.
    p.drawRoundedRect(QRectF(8, 16, 38, 22), 5, 5);
    p.setBrush(kBrandBlue);
    p.drawRoundedRect(QRectF(8, 26, 84, 58), 7, 7);
    p.setPen(pen(Qt::white, 7));
    p.drawLine(QPointF(38, 54), QPointF(62, 54));
}

// The default-SMS-app question: a message bubble with a switch arrow.
void smsQuestion(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    QPainterPath b;
    b.addRoundedRect(QRectF(6, 10, 76, 58), 14, 14);
    p.drawPath(b);
    // The tail starts at 66, 2 units above the bubble's lower edge, so the two shapes join without
    // a line between them.
    p.drawPolygon(QPolygonF({QPointF(22, 66), QPointF(16, 86), QPointF(42, 66)}));
    p.setPen(pen(Qt::white, 7));
    p.drawLine(QPointF(22, 32), QPointF(66, 32));
    p.drawLine(QPointF(22, 48), QPointF(52, 48));
    p.setPen(Qt::NoPen);
    p.setBrush(kWarn);
    // The disc is drawn over the bubble's lower right corner, so it has to come after the bubble
    // and its text lines.
    p.drawEllipse(QRectF(58, 52, 38, 38));
    p.setPen(pen(Qt::white, 6));
    // The arc runs counterclockwise from 30 to 290 degrees and leaves a gap of 100. The arrow head
    // below has its corner at (86, 65), close to the arc's start, so both have to move together.
    p.drawArc(QRectF(66, 60, 22, 22), 30 * 16, 260 * 16);
    p.drawPolyline(QPolygonF({QPointF(84, 58), QPointF(86, 65), QPointF(79, 66)}));
}

// The page pictures: no phone, connection failed, phone connected, results.
void noDevice(QPainter &p, double)
{
    handset(p, QRectF(18, 4, 22, 42));
    computer(p, QRectF(60, 12, 32, 26), kBrandBlue);
    p.setPen(pen(kGrey, 1.6));
    p.setBrush(Qt::NoBrush);
    QPainterPath cable;
    cable.moveTo(29, 46);
    cable.cubicTo(29, 54, 42, 54, 44, 46);
    p.drawPath(cable);
    p.setBrush(kGrey);
    p.setPen(Qt::NoPen);
    // The plug is filled after the cable so that it covers the cable's end; the three short lines
    // beside it then need the pen again.
    p.drawRoundedRect(QRectF(42, 41, 5, 5), 1, 1);
    p.setPen(pen(kGrey, 1.2));
    p.drawLine(QPointF(50, 43), QPointF(55, 43));
    p.drawLine(QPointF(50, 40), QPointF(54, 38));
    p.drawLine(QPointF(50, 46), QPointF(54, 48));
}

// Reuses the square 100-unit state pictures inside a larger scene by moving and shrinking the
// painter. For r = 9 at (58, 40) the origin moves to (49, 31) and the scale is 0.18, so the disc
// of 88 units becomes about 16 wide. save and restore keep the caller's transform, pen and brush
// as they were.
void stateBadge(QPainter &p, const QPointF &c, double r, bool ok)
{
    p.save();
    p.translate(c.x() - r, c.y() - r);
    p.scale(r * 2 / 100.0, r * 2 / 100.0);
    if (ok)
        stateSucceeded(p, 1);
    else
        stateFailed(p, 1);
    p.restore();
}

void connectFailed(QPainter &p, double)
{
    // At 200 x 110 the canvas is 55 units high, so this phone may reach down to 50, lower than in
    // the scenes of 100 x 50.
    handset(p, QRectF(30, 4, 24, 46));
    stateBadge(p, QPointF(58, 40), 9, false);
}

void connectSucceed(QPainter &p, double)
{
    handset(p, QRectF(30, 4, 24, 46));
    stateBadge(p, QPointF(58, 40), 9, true);
}

Drawing result(bool ok, bool backup)
{
    return [ok, backup](QPainter &p, double) {
        handset(p, QRectF(12, 8, 18, 34));
        // `backup` only picks the colour of a success. A failure is grey either way, so both
        // failure pictures come out alike.
        computer(p, QRectF(44, 14, 30, 24), ok ? (backup ? kBrandBlue : kOk) : kGrey);
        stateBadge(p, QPointF(76, 38), 9, ok);
    };
}

// A key over a padlock: the password dialog's picture.
void passwordPicture(QPainter &p, double) { padlock(true, kBrandBlue)(p, 1); }

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The default is relative to the working directory, so without an argument the program has to
    // be started from the directory that holds resources.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString dir = root + "/backup";
    // Needed before the first save, since neither the image writer nor QFile creates missing
    // folders.
    QDir().mkpath(dir);

    // Animations: the page's colour behind them.
    saveGif(dir, "backing_up", 320, 160, 24, 80, transfer(true, 24), kCard);
    // The frame count goes to saveGif and to the drawing and must be the same in both. 24 frames
    // of 80 ms make a loop of 1.92 seconds.
    saveGif(dir, "restoring", 320, 160, 24, 80, transfer(false, 24), kCard);
    saveGif(dir, "connecting", 320, 160, 20, 90, connecting(20), kCard);
    saveGif(dir, "backup_finished", 200, 100, 16, 60, finished(kBrandBlue, 16), kCard);
    saveGif(dir, "restore_finished", 200, 100, 16, 60, finished(kOk, 16), kCard);
    // The other animations are blended onto the card colour, this one onto the page colour. A
    // different background would show as a fringe round the edges.
    saveGif(dir, "tips", 48, 48, 16, 90, tips(16), kPage);

    // The files are numbered from 1 to 10, but the spinner's angle counts from 0.
    for (int i = 1; i <= 10; ++i)
        save(dir, QStringLiteral("rotating_%1").arg(i), 18, spinner(i - 1));
    save(dir, "state_succeeded", 20, stateSucceeded);
    save(dir, "state_failed", 20, stateFailed);
    for (int type : {0, 1, 3, 6, 8, 9, 10})
        save(dir, QStringLiteral("type_%1").arg(type), 32, typeIcon(type));
    save(dir, "lock", 16, padlock(true, kBrandBlue));
    save(dir, "unlock", 16, padlock(false, kGrey));
    // trash takes a colour instead of the scale number, so a small lambda adapts it to Drawing.
    save(dir, "delete", 16, [](QPainter &p, double) { trash(p, kGrey); });
    save(dir, "delete_hover", 16, [](QPainter &p, double) { trash(p, kError); });
    save(dir, "sms_question", 40, smsQuestion);
    save(dir, "folder", 20, folderIcon);
    save(dir, "password", 56, passwordPicture);

    saveRect(dir, "no_device", 300, 150, noDevice);
    saveRect(dir, "connect_failed", 200, 110, connectFailed);
    saveRect(dir, "connect_succeed", 200, 110, connectSucceed);
    saveRect(dir, "backup_succeed", 300, 150, result(true, true));
    saveRect(dir, "backup_failed", 300, 150, result(false, true));
    saveRect(dir, "restore_succeed", 300, 150, result(true, false));
    saveRect(dir, "restore_failed", 300, 150, result(false, false));
    return 0;
}
