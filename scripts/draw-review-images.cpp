// Draws the review page's images into resources/images (review/, the tree's
// root icon beside the type icons in startup/, and export/deleted.png).
// Build and run once when the pictures change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-review-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-review
//   QT_QPA_PLATFORM=offscreen /tmp/draw-review resources/images
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>

#include "ImageKit.h"

using namespace ImageKit;

// A sheet of paper with a folded corner, a coloured band and a label.
static Drawing document(const QColor &band, const QString &label)
{
    // Band colour and label are captured by copy, so the returned drawing holds its own values and
    // does not depend on the arguments of the call that made it.
    return [band, label](QPainter &p, double) {
        QPainterPath sheet;
        sheet.moveTo(22, 6);
        sheet.lineTo(64, 6);
        sheet.lineTo(80, 22);
        sheet.lineTo(80, 94);
        sheet.lineTo(22, 94);
        sheet.closeSubpath();
        p.setPen(pen(kBrandDark, 3));
        p.setBrush(Qt::white);
        p.drawPath(sheet);
        p.setBrush(kBrandLight);
        // The sheet's outline cuts the corner from (64, 6) to (80, 22); this triangle adds (64,
        // 22) as the folded flap. The dark pen is still set, so the flap gets the same outline as
        // the sheet.
        p.drawPolygon(QPolygonF({QPointF(64, 6), QPointF(64, 22), QPointF(80, 22)}));
        p.setPen(Qt::NoPen);
        p.setBrush(band);
        // The band starts at x 14, 8 units left of the sheet's edge at 22, and ends at 70, short
        // of the right edge at 80, so it looks like a tag stuck over the page.
        p.drawRoundedRect(QRectF(14, 52, 56, 24), 4, 4);
        QFont f;
        // The size is in the painter's units, not points, so the letters scale with the drawing
        // and keep fitting the band, which is 24 units high.
        f.setPixelSize(15);
        f.setBold(true);
        p.setFont(f);
        // The pen was switched off for the band, and text is drawn with the pen, so without this
        // the label would not appear.
        p.setPen(Qt::white);
        p.drawText(QRectF(14, 52, 56, 24), Qt::AlignCenter, label);
    };
}

static void photo(QPainter &p, double)
{
    p.setPen(pen(kBrandDark, 3));
    p.setBrush(kBrandLight);
    p.drawRoundedRect(QRectF(8, 18, 84, 64), 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    // Two peaks, at y 44 and 54, with a valley between them. The base at y 76 stays 6 units above
    // the frame's lower edge at 82.
    p.drawPolygon(QPolygonF({QPointF(14, 76), QPointF(40, 44), QPointF(58, 64), QPointF(68, 54), QPointF(86, 76)}));
    p.setBrush(kWarn);
    p.drawEllipse(QPointF(70, 34), 7, 7);
}

static void video(QPainter &p, double)
{
    p.setPen(pen(kBrandDark, 3));
    p.setBrush(kBrandBlue);
    p.drawRoundedRect(QRectF(8, 20, 84, 60), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(40, 36), QPointF(64, 50), QPointF(40, 64)}));
}

static void audio(QPainter &p, double)
{
    p.setPen(pen(kBrandBlue, 7));
    p.setBrush(Qt::NoBrush);
    // Both stems are 50 units long, because the right stem and its note head sit 8 units higher
    // than the left ones, which gives the beam its slope. The heads are painted last and cover the
    // stems' lower ends.
    p.drawLine(QPointF(40, 70), QPointF(40, 20));
    p.drawLine(QPointF(40, 20), QPointF(74, 12));
    p.drawLine(QPointF(74, 12), QPointF(74, 62));
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawEllipse(QPointF(30, 72), 12, 10);
    p.drawEllipse(QPointF(64, 64), 12, 10);
}

static void folder(QPainter &p, double)
{
    p.setPen(pen(kBrandDark, 3));
    p.setBrush(kWarn);
    QPainterPath path;
    path.moveTo(8, 26);
    path.lineTo(38, 26);
    path.lineTo(46, 34);
    path.lineTo(92, 34);
    path.lineTo(92, 82);
    path.lineTo(8, 82);
    // Filling would close the shape by itself, but the outline needs this call to get its left
    // edge from (8, 82) up to (8, 26).
    path.closeSubpath();
    p.drawPath(path);
}

static void contactCard(QPainter &p, double)
{
    p.setPen(pen(kBrandDark, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(8, 20, 84, 60), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawEllipse(QPointF(32, 42), 9, 9);
    // The corner radius of 8 is half the height of 16, so the ends become half circles and the
    // shape reads as shoulders under the head.
    p.drawRoundedRect(QRectF(18, 54, 28, 16), 8, 8);
    p.setPen(pen(kGrey, 5));
    p.drawLine(QPointF(56, 40), QPointF(82, 40));
    p.drawLine(QPointF(56, 56), QPointF(76, 56));
}

static void calendar(QPainter &p, double)
{
    p.setPen(pen(kBrandDark, 3));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(12, 18, 76, 70), 8, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    // The header has the sheet's left edge, top and width, so it must be painted after the sheet
    // to colour its upper 20 units.
    p.drawRoundedRect(QRectF(12, 18, 76, 20), 8, 8);
    p.setBrush(kGrey);
    // Twelve day boxes: columns start at x 20, 36, 52 and 68, rows at y 46, 59 and 72. The last
    // box ends at (77, 80), inside the sheet's edges at 88.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            p.drawRect(QRectF(20 + c * 16, 46 + r * 13, 9, 8));
}

static Drawing tile(const QColor &fill, const QColor &line)
{
    return [fill, line](QPainter &p, double) {
        p.setPen(pen(line, 1.2));
        p.setBrush(fill);
        // Inset by 1 unit so the 1.2 wide border, which reaches 0.6 outwards, is not clipped. With
        // that margin the box spans 100 by 125 units, the same 4 to 5 ratio as the 120 by 150
        // tiles made in main.
        p.drawRoundedRect(QRectF(1, 1, 98, 123), 5, 5);
    };
}

static void info(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 12));
    p.drawLine(QPointF(50, 46), QPointF(50, 74));
    // A point is painted as wide as the pen, so the 12 unit pen makes the dot of the "i".
    p.drawPoint(QPointF(50, 28));
}

static void deleted(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kError);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 12));
    p.drawLine(QPointF(32, 32), QPointF(68, 68));
    p.drawLine(QPointF(68, 32), QPointF(32, 68));
}

static void noData(QPainter &p, double)
{
    p.setPen(pen(kGrey, 7));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(12, 12, 52, 52));
    // The handle starts about 28 units from the lens centre at (38, 38). The ring's radius is 26
    // and half the pen is 3.5, so the two strokes overlap and leave no gap.
    p.drawLine(QPointF(58, 58), QPointF(86, 86));
}

static void rootPhone(QPainter &p, double) { phone(p, QRectF(28, 6, 44, 88), kBrandBlue, kBrandLight); }

static Drawing arrow(bool left)
{
    // The two chevrons mirror each other around x 50: 62 becomes 38 and 36 becomes 64. They are
    // open lines, so a change to one side needs the matching change on the other.
    return glyph(
        [left](QPainter &p) {
            if (left)
                p.drawPolyline(QPolygonF({QPointF(62, 22), QPointF(36, 50), QPointF(62, 78)}));
            else
                p.drawPolyline(QPolygonF({QPointF(38, 22), QPointF(64, 50), QPointF(38, 78)}));
        },
        kBrandBlue);
}

static Drawing clearCross()
{
    return glyph(
        [](QPainter &p) {
            p.drawLine(QPointF(30, 30), QPointF(70, 70));
            p.drawLine(QPointF(70, 30), QPointF(30, 70));
        },
        kGrey);
}

int main(int argc, char **argv)
{
    // The application object has to exist before the document drawings use fonts; Qt cannot render
    // text without it.
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString review = root + "/review";
    const QString exportDir = root + "/export";
    // Creates missing parent folders as well and accepts a folder that is already there, so
    // repeated runs work.
    QDir().mkpath(review);
    QDir().mkpath(exportDir);
    save(review, "default_photo", 110, photo);
    save(review, "default_video", 110, video);
    save(review, "default_audio", 110, audio);
    save(review, "default_other", 110, document(kGrey, "FILE"));
    save(review, "default_doc", 110, document(kBrandBlue, "DOC"));
    save(review, "default_excel", 110, document(kOk, "XLS"));
    save(review, "default_pdf", 110, document(kError, "PDF"));
    save(review, "default_folder", 110, folder);
    save(review, "default_vcf", 110, contactCard);
    save(review, "default_calendar", 110, calendar);
    // The three tile states share one shape and differ in colours alone, so switching between them
    // does not shift the border.
    saveRect(review, "tile", 120, 150, tile(Qt::white, QColor("#cfd8dc")));
    saveRect(review, "tile_hover", 120, 150, tile(kBrandLight, kBrandBlue));
    saveRect(review, "tile_selected", 120, 150, tile(QColor("#bbdefb"), kBrandDark));
    save(review, "info", 16, info);
    save(review, "no_data", 48, noData);
    save(review, "detail_show", 16, arrow(true));
    save(review, "detail_hide", 16, arrow(false));
    save(review, "search_clear", 16, clearCross());
    save(root + "/startup", "type_iphone", 24, rootPhone);
    save(exportDir, "deleted", 16, deleted);
    return 0;
}
