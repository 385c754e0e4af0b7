// Draws the pictures of the review page's detail panes into resources/images:
// panes/ (chat bubbles cut in nine parts, media icons and their hover twins,
// the not-delivered mark, the film strip, the chat kinds, the contact card's
// rows and default photo, the photo viewer's buttons) and export/ (the
// deleted marks of the message panes and the broadcast mark).
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-panes-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-panes
//   QT_QPA_PLATFORM=offscreen /tmp/draw-panes resources/images
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "ImageKit.h"

using namespace ImageKit;

// A chat bubble of 40 x 30 (box 100 x 75) with its tail on the left or the
// right; the nine-part cut keeps the tail and the corners in the margins.
static Drawing bubble(bool sent)
{
    // The bubble is drawn once, with its tail on the left, and mirrored for the sent side. The
    // lambda copies the flag because it runs after this function has returned. One unit is 0.4
    // pixel here, so the 2.5 outline comes out one pixel wide.
    return [sent](QPainter &p, double) {
        const QColor fill = sent ? kBrandLight : QColor("#f5f7f9");
        const QColor line = sent ? kBrandBlue : QColor("#cfd8dc");
        QPainterPath path;
        path.addRoundedRect(QRectF(14, 4, 80, 67), 16, 16);
        QPainterPath tail;
        // The tail's base at x = 16 must lie inside the body, which starts at x = 14. At y = 14
        // the rounded corner has its edge at about x = 15.2, so the base is still covered. Uniting
        // the shapes then leaves a single outline with no line across the root of the tail.
        tail.moveTo(16, 14);
        tail.lineTo(4, 10);
        tail.lineTo(16, 28);
        tail.closeSubpath();
        path = path.united(tail);
        p.save();
        // Together these two calls map x to 100 - x: the tail's tip moves from 4 to 96 and the
        // body from 14..94 to 6..86.
        if (sent) {
            p.translate(100, 0);
            p.scale(-1, 1);
        }
        p.setPen(pen(line, 2.5));
        p.setBrush(fill);
        p.drawPath(path);
        p.restore();
    };
}

// A round badge with a white glyph.
static Drawing badge(const QColor &c, const std::function<void(QPainter &)> &shape)
{
    // Colour and glyph are captured by copy, so the drawing stays usable after the caller's
    // temporaries are gone.
    return [c, shape](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(50, 50), 46, 46);
        // Glyphs inherit this white pen and the empty brush and set neither themselves, so a
        // change here reaches every glyph drawn through a badge. The width scales with the
        // picture: 8 units are 3.2 pixels at size 40 but only about 1.1 at size 14.
        p.setPen(pen(Qt::white, 8));
        p.setBrush(Qt::NoBrush);
        shape(p);
    };
}

static void imageGlyph(QPainter &p)
{
    p.drawRoundedRect(QRectF(24, 30, 52, 40), 5, 5);
    p.drawPolyline(QPolygonF({QPointF(30, 64), QPointF(44, 48), QPointF(54, 58), QPointF(62, 50), QPointF(70, 64)}));
}

// The letters take their colour from the badge's pen. No font family is named, so their shape
// depends on the default font of the machine that runs the tool.
static void gifGlyph(QPainter &p)
{
    QFont f;
    f.setPixelSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRectF(10, 20, 80, 60), Qt::AlignCenter, "GIF");
}

static void audioGlyph(QPainter &p)
{
    p.drawLine(QPointF(44, 66), QPointF(44, 28));
    p.drawLine(QPointF(44, 28), QPointF(66, 22));
    p.drawLine(QPointF(66, 22), QPointF(66, 60));
    p.drawEllipse(QPointF(38, 66), 7, 6);
    p.drawEllipse(QPointF(60, 60), 7, 6);
}

static void videoGlyph(QPainter &p)
{
    p.drawRoundedRect(QRectF(22, 32, 40, 36), 5, 5);
    // The lens begins at x = 62, exactly where the camera body ends (22 + 40).
    p.drawPolygon(QPolygonF({QPointF(62, 44), QPointF(78, 36), QPointF(78, 64), QPointF(62, 56)}));
}

static void cardGlyph(QPainter &p)
{
    p.drawRoundedRect(QRectF(20, 28, 60, 44), 5, 5);
    p.drawEllipse(QPointF(38, 46), 6, 6);
    p.drawLine(QPointF(54, 44), QPointF(70, 44));
    p.drawLine(QPointF(54, 58), QPointF(70, 58));
}

static void calendarGlyph(QPainter &p)
{
    p.drawRoundedRect(QRectF(24, 28, 52, 46), 5, 5);
    p.drawLine(QPointF(24, 42), QPointF(76, 42));
    p.drawLine(QPointF(38, 22), QPointF(38, 32));
    p.drawLine(QPointF(62, 22), QPointF(62, 32));
}

static void placeGlyph(QPainter &p)
{
    QPainterPath pin;
    pin.moveTo(50, 78);
    pin.cubicTo(30, 56, 28, 46, 28, 40);
    // The arc starts at 180 degrees, the point (28, 40) where the first curve ended, so no joining
    // line appears. The negative sweep runs clockwise over the top to (72, 40), where the last
    // curve takes over and returns to the tip.
    pin.arcTo(QRectF(28, 18, 44, 44), 180, -180);
    pin.cubicTo(72, 46, 70, 56, 50, 78);
    p.drawPath(pin);
    p.drawEllipse(QPointF(50, 40), 7, 7);
}

static void documentGlyph(QPainter &p)
{
    // The step from (58, 22) to (70, 34) cuts off the page's upper right corner.
    p.drawPolygon(QPolygonF({QPointF(32, 22), QPointF(58, 22), QPointF(70, 34), QPointF(70, 78), QPointF(32, 78)}));
    p.drawLine(QPointF(40, 50), QPointF(62, 50));
    p.drawLine(QPointF(40, 64), QPointF(62, 64));
}

static void otherGlyph(QPainter &p)
{
    // The dots get their size from the pen, so a thinner badge pen would shrink them.
    p.drawPoint(QPointF(32, 50));
    p.drawPoint(QPointF(50, 50));
    p.drawPoint(QPointF(68, 50));
}

// An arrow for the viewer: left or right.
static void arrowGlyph(QPainter &p, bool right)
{
    p.save();
    if (right) {
        // The left arrow is mirrored about x = 50, which moves its tip from 36 to 64. Save and
        // restore keep the mirroring from leaking into later drawing.
        p.translate(100, 0);
        p.scale(-1, 1);
    }
    p.drawPolyline(QPolygonF({QPointF(58, 28), QPointF(36, 50), QPointF(58, 72)}));
    p.restore();
}

// A quarter-turn arrow: counterclockwise or clockwise.
static void rotateGlyph(QPainter &p, bool clockwise)
{
    p.save();
    if (clockwise) {
        p.translate(100, 0);
        p.scale(-1, 1);
    }
    p.drawArc(QRectF(28, 28, 44, 44), 90 * 16, 270 * 16);
    p.drawPolyline(QPolygonF({QPointF(40, 18), QPointF(50, 28), QPointF(40, 38)}));
    p.restore();
}

// A row background of the contact card: `top` and `bottom` round those corners.
static Drawing contactRow(bool top, bool bottom)
{
    return [top, bottom](QPainter &p, double) {
        const QRectF r(2, 2, 96, 46);
        QPainterPath path;
        // A radius of 0 puts both ends of a corner curve on the corner itself, leaving it square.
        // With only `top` set, the path starts at (12, 2) and turns down at (98, 12), while the
        // lower corners stay sharp at y = 48.
        const double rt = top ? 10 : 0, rb = bottom ? 10 : 0;
        path.moveTo(r.left() + rt, r.top());
        path.lineTo(r.right() - rt, r.top());
        path.quadTo(r.right(), r.top(), r.right(), r.top() + rt);
        path.lineTo(r.right(), r.bottom() - rb);
        path.quadTo(r.right(), r.bottom(), r.right() - rb, r.bottom());
        path.lineTo(r.left() + rb, r.bottom());
        path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - rb);
        path.lineTo(r.left(), r.top() + rt);
        path.quadTo(r.left(), r.top(), r.left() + rt, r.top());
        p.setPen(pen(QColor("#cfd8dc"), 2));
        p.setBrush(QColor("#fafcfd"));
        p.drawPath(path);
    };
}

// This is a complete drawing with its own background and brushes, so it goes straight to save()
// and not through badge().
static void person(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandLight);
    p.drawRoundedRect(QRectF(2, 2, 96, 96), 14, 14);
    p.setBrush(kBrandBlue);
    p.drawEllipse(QPointF(50, 38), 17, 17);
    QPainterPath body;
    body.moveTo(18, 92);
    body.cubicTo(20, 64, 38, 60, 50, 60);
    body.cubicTo(62, 60, 80, 64, 82, 92);
    body.closeSubpath();
    p.drawPath(body);
}

static void group(QPainter &p)
{
    p.drawEllipse(QPointF(38, 40), 9, 9);
    p.drawEllipse(QPointF(64, 40), 9, 9);
    // Qt counts arc angles in sixteenths of a degree, from three o'clock counterclockwise. 0 to
    // 180 * 16 is thus the upper half of the ellipse, the shoulders, centred under the head at x =
    // 38.
    p.drawArc(QRectF(22, 56, 32, 28), 0, 180 * 16);
    p.drawArc(QRectF(48, 56, 32, 28), 0, 180 * 16);
}

static void single(QPainter &p)
{
    p.drawEllipse(QPointF(50, 38), 11, 11);
    p.drawArc(QRectF(30, 56, 40, 32), 0, 180 * 16);
}

static void broadcastGlyph(QPainter &p)
{
    p.drawEllipse(QPointF(50, 50), 6, 6);
    // Each pair of arcs spans 90 degrees, one centred on the right and one on the left, at radius
    // 20 and then 32. All share the dot's centre, so the waves spread evenly.
    p.drawArc(QRectF(30, 30, 40, 40), -45 * 16, 90 * 16);
    p.drawArc(QRectF(30, 30, 40, 40), 135 * 16, 90 * 16);
    p.drawArc(QRectF(18, 18, 64, 64), -45 * 16, 90 * 16);
    p.drawArc(QRectF(18, 18, 64, 64), 135 * 16, 90 * 16);
}

// A red bin for the deleted marks.
static void bin(QPainter &p, double)
{
    // The disc matches the one in badge(), but the glyph's pen is 7 wide instead of 8.
    p.setPen(Qt::NoPen);
    p.setBrush(kError);
    p.drawEllipse(QPointF(50, 50), 46, 46);
    p.setPen(pen(Qt::white, 7));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(30, 34), QPointF(70, 34));
    p.drawLine(QPointF(42, 26), QPointF(58, 26));
    p.drawPolygon(QPolygonF({QPointF(35, 40), QPointF(65, 40), QPointF(61, 74), QPointF(39, 74)}));
}

int main(int argc, char **argv)
{
    // The application object must exist before any text is drawn, because Qt's font support
    // depends on it. It also removes the options Qt itself understands from argc and argv, so
    // argv[1] is read only afterwards.
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? argv[1] : "resources/images";
    const QString panes = root + "/panes";
    const QString exportDir = root + "/export";
    // mkpath() also creates missing parent folders and accepts existing ones, so the tool can be
    // run again over its own output.
    QDir().mkpath(panes);
    QDir().mkpath(exportDir);

    saveRect(panes, "bubble_recv", 40, 30, bubble(false));
    saveRect(panes, "bubble_send", 40, 30, bubble(true));

    // A new media kind needs one row here, which yields both the normal and the hover picture.
    const struct
    {
        const char *name;
        std::function<void(QPainter &)> glyph;
    } media[] = {{"media_image", imageGlyph}, {"media_gif", gifGlyph},           {"media_audio", audioGlyph},
                 {"media_video", videoGlyph}, {"media_vcard", cardGlyph},        {"media_calendar", calendarGlyph},
                 {"media_place", placeGlyph}, {"media_document", documentGlyph}, {"media_other", otherGlyph}};
    for (const auto &m : media) {
        save(panes, m.name, 40, badge(kBrandBlue, m.glyph));
        // The hover twin differs only in the colour of its disc.
        save(panes, QString(m.name) + "_hover", 40, badge(kBrandDark, m.glyph));
    }

    save(panes, "send_failed", 16, badge(kError, [](QPainter &p) {
             p.drawLine(QPointF(50, 24), QPointF(50, 58));
             p.drawPoint(QPointF(50, 74));
         }));
    // At 8 x 40 the box is 100 x 500. The five holes are 50 high and start 100 apart, the last
    // covering 420 to 470. The 30 units left below and the 20 above the first add up to the usual
    // gap of 50, so strips stacked vertically keep an even rhythm.
    saveRect(panes, "film", 8, 40, [](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 170));
        p.drawRect(QRectF(0, 0, 100, 500));
        p.setBrush(Qt::white);
        for (int i = 0; i < 5; ++i)
            p.drawRoundedRect(QRectF(25, 20 + i * 100, 50, 50), 10, 10);
    });
    save(panes, "check", 16, [](QPainter &p, double) {
        p.setPen(pen(kGrey, 8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(8, 8, 84, 84), 14, 14);
    });
    save(panes, "check_on", 16, badge(kBrandBlue, [](QPainter &p) {
             p.drawPolyline(QPolygonF({QPointF(28, 52), QPointF(44, 66), QPointF(72, 36)}));
         }));
    // The box is 100 x 5 for 40 x 2 pixels, so the fill covers the whole picture.
    saveRect(panes, "edit_line", 40, 2,
             [](QPainter &p, double) { p.fillRect(QRectF(0, 0, 100, 5), QColor("#cfd8dc")); });

    save(panes, "chat_single", 24, badge(kBrandBlue, single));
    save(panes, "chat_group", 24, badge(kBrandBlue, group));
    save(panes, "chat_broadcast", 24, badge(kBrandBlue, broadcastGlyph));

    saveRect(panes, "row_single", 40, 20, contactRow(true, true));
    saveRect(panes, "row_top", 40, 20, contactRow(true, false));
    saveRect(panes, "row_middle", 40, 20, contactRow(false, false));
    saveRect(panes, "row_bottom", 40, 20, contactRow(false, true));
    save(panes, "contact_default", 64, person);

    // badge() takes a glyph with the painter as its only argument, so small lambdas fix the
    // direction flag.
    save(panes, "viewer_prev", 32, badge(kBrandBlue, [](QPainter &p) { arrowGlyph(p, false); }));
    save(panes, "viewer_next", 32, badge(kBrandBlue, [](QPainter &p) { arrowGlyph(p, true); }));
    save(panes, "viewer_rotate_left", 32, badge(kBrandBlue, [](QPainter &p) { rotateGlyph(p, false); }));
    save(panes, "viewer_rotate_right", 32, badge(kBrandBlue, [](QPainter &p) { rotateGlyph(p, true); }));

    // One drawing is saved under three names, so a change to bin() alters all three marks.
    save(exportDir, "del_msg", 14, bin);
    save(exportDir, "del_msg_recv", 14, bin);
    save(exportDir, "del_msg_send", 14, bin);
    save(exportDir, "broadcast", 14, badge(kBrandBlue, broadcastGlyph));
    return 0;
}
