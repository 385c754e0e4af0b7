// Draws the pictures of the connection-help dialogs into
// resources/images/connection. Build and run once when they change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-connection-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw
//   QT_QPA_PLATFORM=offscreen /tmp/draw resources/images
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "ImageKit.h"

using namespace ImageKit;

namespace {

// One step of the USB-debugging guide: a phone showing a settings list,
// the row to tap highlighted and a finger on it, the step's number in a
// badge. Each maker's guide has its own accent.
Drawing stepPicture(const QColor &accent, int step, int steps)
{
    // The returned drawing runs after this call has ended, so it takes the accent and the step
    // numbers by value; references to the parameters would dangle.
    return [accent, step, steps](QPainter &p, double) {
        const QRectF body(14, 6, 72, 154);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor("#37474f"));
        p.drawRoundedRect(body, 10, 10);
        // The insets leave a screen from x 19 to 81 and y 18 to 144. The bar, the rows and the
        // finger are placed from its edges, while the step badge has fixed coordinates.
        const QRectF screen = body.adjusted(5, 12, -5, -16);
        p.setBrush(Qt::white);
        p.drawRoundedRect(screen, 3, 3);
        p.setBrush(accent);
        p.drawRect(QRectF(screen.left(), screen.top(), screen.width(), 14));
        const int rows = 7;
        // Steps past the seventh start again at the top: step 7 marks row 6, step 8 marks row 0.
        const int marked = (step - 1) % rows;
        for (int r = 0; r < rows; ++r) {
            const QRectF row(screen.left() + 4, screen.top() + 20 + r * 16, screen.width() - 8, 12);
            if (r == marked) {
                p.setBrush(kBrandLight);
                p.setPen(pen(kBrandBlue, 1.2));
                // The frame grows 2 units to each side of a 12-unit row. Rows lie 16 apart, so it
                // stays clear of its neighbours, and being drawn first it lies under the row's
                // bullet and bar.
                p.drawRoundedRect(row.adjusted(-2, -2, 2, 2), 2, 2);
            }
            // The marked row has left a blue pen behind, which would outline the bullet and the
            // bar.
            p.setPen(Qt::NoPen);
            p.setBrush(r == marked ? kBrandBlue : kGrey);
            p.drawEllipse(QPointF(row.left() + 4, row.center().y()), 3, 3);
            // The lengths run from 0.45 to 0.66 of the 54-unit row so that the entries look
            // different; the longest ends 46.6 units in, still inside the row.
            p.drawRoundedRect(QRectF(row.left() + 11, row.center().y() - 2, row.width() * (0.45 + 0.07 * (r % 4)), 4),
                              2, 2);
        }
        // The finger that taps the row.
        const QPointF tap(screen.right() - 14, screen.top() + 26 + marked * 16);
        // The tap point is 26 below the screen's top, the middle of the first row (20 plus half of
        // 12), and 16 lower for each further row: step 3 gives y = 18 + 26 + 32 = 76.
        p.setPen(pen(kBrandDark, 1.6));
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawEllipse(tap, 7, 7);
        p.setBrush(kBrandDark);
        p.drawEllipse(tap, 2.5, 2.5);
        // The step number.
        p.setPen(Qt::NoPen);
        // The total is passed in for this test alone: the last step of a guide gets a green badge,
        // the others a blue one.
        p.setBrush(step == steps ? kOk : kBrandBlue);
        p.drawEllipse(QPointF(86, 12), 11, 11);
        // Text is drawn with the pen, so it must be set again after Qt::NoPen or the number would
        // not appear.
        p.setPen(Qt::white);
        QFont f;
        f.setPixelSize(13);
        f.setBold(true);
        p.setFont(f);
        p.drawText(QRectF(75, 1, 22, 22), Qt::AlignCenter, QString::number(step));
    };
}

// The phone's "Allow USB debugging" prompt in one language.
Drawing allowPrompt(const QStringList &texts)
{
    // The list must hold five texts in this order: title, message, check box label, cancel button,
    // confirm button. They are read by index with no check of the length.
    return [texts](QPainter &p, double) {
        p.setPen(pen(QColor("#cfd8dc"), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 2, 96, 54), 4, 4);
        QFont f;
        f.setPixelSize(5);
        f.setBold(true);
        p.setFont(f);
        p.setPen(QColor("#263238"));
        p.drawText(QRectF(7, 5, 86, 12), Qt::AlignLeft | Qt::AlignVCenter, texts.at(0));
        f.setBold(false);
        f.setPixelSize(4);
        // The painter keeps its own copy of the font, so each change to `f` needs another setFont
        // to take effect.
        p.setFont(f);
        p.setPen(QColor("#546e7a"));
        p.drawText(QRectF(7, 18, 86, 14), Qt::AlignLeft | Qt::TextWordWrap, texts.at(1));
        p.setPen(pen(kBrandBlue, 1));
        p.setBrush(kBrandBlue);
        p.drawRoundedRect(QRectF(7, 33, 5, 5), 1, 1);
        p.setPen(QColor("#37474f"));
        p.drawText(QRectF(15, 31, 80, 9), Qt::AlignLeft | Qt::AlignVCenter, texts.at(2));
        f.setBold(true);
        f.setPixelSize(4);
        p.setFont(f);
        p.setPen(kBrandBlue);
        // Aligned to the right edge at x 78, so a longer word such as the German one grows to the
        // left, away from the confirm button that starts at x 80.
        p.drawText(QRectF(44, 44, 34, 9), Qt::AlignRight | Qt::AlignVCenter, texts.at(3));
        p.drawText(QRectF(80, 44, 14, 9), Qt::AlignCenter, texts.at(4));
    };
}

// The outline has the fill's colour and so makes the triangle 3 units bigger all round. The mark's
// dot is a single point whose size is the pen's width.
void warningIcon(QPainter &p, double)
{
    QPainterPath t;
    t.moveTo(50, 8);
    t.lineTo(94, 88);
    t.lineTo(6, 88);
    t.closeSubpath();
    p.setPen(pen(kWarn, 6));
    p.setBrush(kWarn);
    p.drawPath(t);
    p.setPen(pen(Qt::white, 9));
    p.drawLine(QPointF(50, 34), QPointF(50, 60));
    p.drawPoint(QPointF(50, 75));
}

void infoIcon(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kBrandBlue);
    p.drawEllipse(QRectF(6, 6, 88, 88));
    p.setPen(pen(Qt::white, 11));
    p.drawPoint(QPointF(50, 30));
    p.drawLine(QPointF(50, 48), QPointF(50, 74));
}

Drawing numberIcon(int n)
{
    // `n` is copied because the drawing outlives this call.
    return [n](QPainter &p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(kBrandBlue);
        p.drawEllipse(QRectF(4, 4, 92, 92));
        QFont f;
        f.setPixelSize(64);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, 100, 100), Qt::AlignCenter, QString::number(n));
    };
}

Drawing arrow(bool next)
{
    return [next](QPainter &p, double) {
        p.setPen(pen(kBrandBlue, 10));
        p.setBrush(Qt::NoBrush);
        // The two directions mirror each other about x 50: 38 and 66 become 62 and 34.
        const double x = next ? 38 : 62;
        const double tip = next ? 66 : 34;
        p.drawPolyline(QPolygonF({QPointF(x, 22), QPointF(tip, 50), QPointF(x, 78)}));
    };
}

// Three panels: the notification panel pulled down, the USB mode entry
// tapped, "Transfer files" chosen.
void transferSteps(QPainter &p, double)
{
    for (int i = 0; i < 3; ++i) {
        const double x = 4 + i * 33;
        phone(p, QRectF(x + 6, 2, 20, 30), QColor("#37474f"), Qt::white);
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? kBrandBlue : kBrandLight);
        // All bars are centred on the phone, at x + 16. The first is taller, as the panel pulled
        // down; the later ones leave room for the entry below.
        p.drawRect(QRectF(x + 8.5, 6, 15, i == 0 ? 10 : 4));
        if (i > 0) {
            p.setBrush(i == 2 ? kOk : kBrandBlue);
            p.drawRoundedRect(QRectF(x + 9, 12 + i * 3, 14, 3), 1, 1);
        }
        p.setPen(pen(kBrandDark, 0.8));
        p.setBrush(QColor(255, 255, 255, 200));
        // The finger moves down 3.5 units per panel, roughly keeping pace with the entry, which
        // moves 3.
        p.drawEllipse(QPointF(x + 20, 14 + i * 3.5), 2.6, 2.6);
    }
}

void apkInstall(QPainter &p, double)
{
    phone(p, QRectF(26, 6, 48, 88), kBrandBlue, kBrandLight);
    p.setPen(pen(kBrandDark, 7));
    p.drawLine(QPointF(50, 28), QPointF(50, 60));
    p.drawPolyline(QPolygonF({QPointF(38, 50), QPointF(50, 62), QPointF(62, 50)}));
    p.drawLine(QPointF(38, 70), QPointF(62, 70));
}

} // namespace

int main(int argc, char **argv)
{
    // Fonts and text need a running QGuiApplication, so it is created before any picture is drawn.
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/images");
    const QString dir = root + "/connection";
    QDir().mkpath(dir);

    struct Guide
    {
        const char *prefix;
        int steps;
        QColor accent;
    };
    // The prefix and a number from 1 to `steps` make the file name, as in "frmLGStep1" to
    // "frmLGStep8"; together the guides give 43 pictures.
    const Guide guides[] = {{"frmVersion6Step", 8, kBrandBlue},    {"frmVersion3Step", 3, QColor("#5c6bc0")},
                            {"frmHTCStep", 8, QColor("#43a047")},  {"frmLGStep", 8, QColor("#c2185b")},
                            {"frmSonyStep", 8, QColor("#37474f")}, {"frmSamsungStep", 8, QColor("#1428a0")}};
    for (const Guide &g : guides)
        for (int i = 1; i <= g.steps; ++i)
            saveRect(dir, QString::fromLatin1(g.prefix) + QString::number(i), 120, 200,
                     stepPicture(g.accent, i, g.steps));

    saveRect(dir, "allow_usb_debugging_en", 300, 174,
             allowPrompt({"Allow USB debugging?", "The computer's RSA key fingerprint is: 3A:1F:9C:...",
                          "Always allow from this computer", "CANCEL", "OK"}));
    // The umlauts reach QString from plain literals, which Qt 5 reads as UTF-8, so this source
    // must stay saved in that encoding.
    saveRect(
        dir, "allow_usb_debugging_de", 300, 174,
        allowPrompt({"USB-Debugging zulassen?", "Der RSA-Schlüssel-Fingerabdruck des Computers lautet: 3A:1F:9C:...",
                     "Von diesem Computer immer zulassen", "ABBRECHEN", "OK"}));
    save(dir, "icon_warning", 48, warningIcon);
    save(dir, "icon_info", 24, infoIcon);
    // The same drawing as icon_info, at a smaller size.
    save(dir, "icon_step", 16, infoIcon);
    save(dir, "icon_number_1", 18, numberIcon(1));
    save(dir, "icon_number_2", 18, numberIcon(2));
    save(dir, "arrow_prev", 32, arrow(false));
    save(dir, "arrow_next", 32, arrow(true));
    saveRect(dir, "transfer_steps", 420, 140, transferSteps);
    save(dir, "apk_install", 96, apkInstall);
    return 0;
}
