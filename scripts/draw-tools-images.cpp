// Draws the recommended-tools page's tile pictures into
// resources/images/moretools and writes the shipped product list
// resources/recommend2.xml with the same pictures as Base64 icons.
// Build and run once when the pictures or the list change:
//   g++ -std=c++17 -fPIC -I scripts scripts/draw-tools-images.cpp $(pkg-config --cflags --libs Qt5Gui) -o /tmp/draw-tools
//   QT_QPA_PLATFORM=offscreen /tmp/draw-tools resources
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <vector>

#include "ImageKit.h"

namespace {

// One entry of the recommended list. The draw function feeds both the tile picture on disk and the
// icon inside the XML, so the two cannot drift apart. idx becomes part of the picture's file name
// and must be unique, or a later product overwrites an earlier picture. id and type go into XML
// attributes unescaped, so they must not contain quotes, ampersands or angle brackets.
struct Product
{
    int idx;
    const char *id;
    const char *type;
    const char *nameEn;
    const char *nameDe;
    const char *tipEn;
    const char *tipDe;
    const char *slug;
    Drawing draw;
};

// Paints the coloured background, so a drawing has to call it before its own marks. It leaves the
// pen switched off and the brush set to the tile colour.
void tile(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(6, 6, 88, 88), 20, 20);
}

void tabletPhone(QPainter &p) { phone(p, QRectF(32, 18, 36, 64), Qt::white, ImageKit::kBrandLight); }

// The list is built on the first call and then shared by reference. Its order is the order of the
// entries in the XML.
const std::vector<Product> &products()
{
    static const std::vector<Product> list = {
        {1, "iosrecover_1", "iOS", "iOS Data Recovery", "iOS-Datenrettung",
         "Recover deleted data from iPhone, iPad and iPod.",
         "Gelöschte Daten von iPhone, iPad und iPod wiederherstellen.", "ios-recovery",
         [](QPainter &p, double) {
             tile(p, ImageKit::kBrandBlue);
             tabletPhone(p);
             p.setPen(pen(ImageKit::kOk, 6));
             p.setBrush(Qt::NoBrush);
             // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three
             // o'clock. The arc starts at 40 degrees and runs 280 to 320, which leaves an 80
             // degree opening on the right.
             p.drawArc(QRectF(38, 34, 24, 24), 40 * 16, 280 * 16);
         }},
        {2, "iostransfer_2", "iOS", "iOS Transfer", "iOS-Übertragung",
         "Move music, photos and contacts between iOS devices and the computer.",
         "Musik, Fotos und Kontakte zwischen iOS-Geräten und Computer übertragen.", "ios-transfer",
         [](QPainter &p, double) {
             tile(p, ImageKit::kBrandDark);
             tabletPhone(p);
             p.setPen(pen(ImageKit::kBrandBlue, 6));
             p.drawLine(QPointF(40, 40), QPointF(60, 40));
             // One barb at the right end of the upper line and one at the left end of the lower
             // line make two arrows that point in opposite directions.
             p.drawLine(QPointF(54, 34), QPointF(60, 40));
             p.drawLine(QPointF(40, 56), QPointF(60, 56));
             p.drawLine(QPointF(40, 56), QPointF(46, 62));
         }},
        {3, "iosrepair_3", "iOS", "iOS System Repair", "iOS-Systemreparatur",
         "Bring an iOS device back from a stuck screen or a boot loop.",
         "Ein iOS-Gerät aus einem hängenden Bildschirm oder einer Startschleife holen.", "ios-repair",
         [](QPainter &p, double) {
             tile(p, ImageKit::kWarn);
             tabletPhone(p);
             // The mark reuses the tile's colour, so it looks cut through the phone to the
             // background.
             p.setPen(pen(ImageKit::kWarn, 7));
             p.drawLine(QPointF(42, 58), QPointF(58, 38));
             p.drawEllipse(QPointF(59, 37), 4, 4);
         }},
        {4, "iosbackup_4", "iOS", "iOS Backup", "iOS-Sicherung", "Back up and restore iOS data selectively.",
         "iOS-Daten gezielt sichern und wiederherstellen.", "ios-backup",
         [](QPainter &p, double) {
             tile(p, QColor("#8e24aa"));
             tabletPhone(p);
             p.setPen(pen(QColor("#8e24aa"), 6));
             p.drawLine(QPointF(50, 36), QPointF(50, 60));
             p.drawLine(QPointF(42, 44), QPointF(50, 36));
             p.drawLine(QPointF(58, 44), QPointF(50, 36));
         }},
        {5, "videoconvert_5", "Video", "Video Converter", "Video-Konverter",
         "Convert videos between formats for any device.", "Videos für jedes Gerät in andere Formate umwandeln.",
         "video-converter",
         [](QPainter &p, double) {
             tile(p, ImageKit::kError);
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::white);
             p.drawRoundedRect(QRectF(22, 30, 56, 40), 6, 6);
             // The triangle has the tile's colour again and appears as a hole in the white screen.
             // It must follow the screen, which would otherwise cover it.
             p.setBrush(ImageKit::kError);
             p.drawPolygon(QPolygonF({QPointF(44, 40), QPointF(60, 50), QPointF(44, 60)}));
         }},
    };
    return list;
}

QByteArray pngBase64(const Drawing &draw)
{
    QImage img(64, 64, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawings use a grid of 100 units, so 0.64 maps them onto the 64 pixels of the image. The
    // same factor is handed to the drawing as its second argument.
    p.scale(0.64, 0.64);
    draw(p, 0.64);
    // Painting has to be finished before the image is encoded below.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes.toBase64();
}

// The texts are UTF-8 literals with umlauts, so they are decoded first, then escaped for XML and
// encoded again. An ampersand, for example, becomes "&amp;".
QByteArray escaped(const char *text) { return QString::fromUtf8(text).toHtmlEscaped().toUtf8(); }

QByteArray language(const Product &pr, const char *lan, const char *name, const char *tip)
{
    const QByteArray page = QByteArray("https://www.example.com/") + lan + "/" + pr.slug;
    // The leading QByteArray makes the whole chain a byte array concatenation; two plain literals
    // could not be added. The icon is encoded here, so a product's picture is drawn again for each
    // of its two languages.
    return QByteArray("  <language lan=\"") + lan + "\">\n" + "   <productname>" + escaped(name) + "</productname>\n"
        + "   <downloadurl>" + page + "/download</downloadurl>\n" + "   <iocnUrl>" + pngBase64(pr.draw) + "</iocnUrl>\n"
        + "   <tooltip>" + escaped(tip) + "</tooltip>\n" + "   <productUrl>" + page + "</productUrl>\n"
        + "  </language>\n";
}

// The feedback dialog's picture: a speech bubble with a heart.
void feedbackPicture(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ImageKit::kBrandBlue);
    p.drawRoundedRect(QRectF(10, 16, 80, 56), 14, 14);
    // The tail's upper edge at y 70 lies inside the bubble, which ends at 72, so no seam shows
    // between them.
    p.drawPolygon(QPolygonF({QPointF(28, 70), QPointF(26, 88), QPointF(46, 70)}));
    p.setBrush(Qt::white);
    QPainterPath heart;
    // The heart starts and ends at its lower tip (50, 62); the two curves meet in the dip at (50,
    // 36) and mirror each other around x 50.
    heart.moveTo(50, 62);
    heart.cubicTo(20, 44, 34, 22, 50, 36);
    heart.cubicTo(66, 22, 80, 44, 50, 62);
    p.drawPath(heart);
}

// A folder for the choose-a-folder buttons.
void folderIcon(QPainter &p, double)
{
    p.setPen(Qt::NoPen);
    p.setBrush(ImageKit::kBrandDark);
    p.drawRoundedRect(QRectF(8, 22, 36, 20), 5, 5);
    p.setBrush(ImageKit::kBrandBlue);
    // Painted over the darker tab, which spans y 22 to 42, so its upper 10 units stay visible
    // above the folder's front.
    p.drawRoundedRect(QRectF(8, 32, 84, 50), 8, 8);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    // The argument is the resources folder itself, because the XML goes directly into it and the
    // pictures into a folder below.
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources");
    const QString images = root + "/images/moretools";
    // This also creates the root folder when it is missing, which the XML file written at the end
    // relies on.
    QDir().mkpath(images);
    save(images, QStringLiteral("feedback"), 120, feedbackPicture);
    save(images, QStringLiteral("folder"), 16, folderIcon);
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Recommend>\n";
    for (const Product &pr : products()) {
        // The number in the file name comes from idx, not from the position in the list: idx 3
        // gives app3.
        save(images, QStringLiteral("app%1").arg(pr.idx), 64, pr.draw);
        xml += QByteArray(" <Rec_Product ID=\"") + pr.id + "\" type=\"" + pr.type + "\" idx=\""
            + QByteArray::number(pr.idx) + "\">\n";
        xml += language(pr, "en", pr.nameEn, pr.tipEn);
        xml += language(pr, "de", pr.nameDe, pr.tipDe);
        xml += " </Rec_Product>\n";
    }
    xml += "</Recommend>\n";
    QFile out(root + "/recommend2.xml");
    // The old list is replaced completely. A file that cannot be opened or a short write ends the
    // program with exit code 1, so a calling script can notice it.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(xml) != xml.size())
        return 1;
    return 0;
}
