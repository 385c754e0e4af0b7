#include "LayoutCheck.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

namespace LayoutCheck {
namespace {

// Room a text may lack before it counts as cut: rounding of font metrics.
constexpr int kSlack = 2;

struct Compound
{
    QString type; // empty or "*": any
    QString id;
    QStringList classes;
    QVector<QPair<QString, QString>> properties; // value empty: only present
};

using Selector = QVector<Compound>; // ancestors first, the styled widget last

Compound parseCompound(const QString &text)
{
    Compound c;
    static const QRegularExpression part(QStringLiteral(R"((^[A-Za-z_*][\w]*)|#([\w-]+)|\.([\w]+)|\[([\w-]+)(?:=\"?([^\]\"]*)\"?)?\]|::?[\w-]+(?:\([^)]*\))?)"));
    auto it = part.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        if (m.capturedLength(1))
            c.type = m.captured(1);
        else if (m.capturedLength(2))
            c.id = m.captured(2);
        else if (m.capturedLength(3))
            c.classes << m.captured(3);
        else if (m.capturedLength(4))
            c.properties.push_back({m.captured(4), m.captured(5)});
    }
    return c;
}

QVector<Selector> parseSheet(const QString &sheet)
{
    static QHash<QString, QVector<Selector>> cache;
    const auto found = cache.constFind(sheet);
    if (found != cache.constEnd())
        return *found;
    QString text = sheet;
    text.remove(QRegularExpression(QStringLiteral(R"(/\*.*?\*/)"), QRegularExpression::DotMatchesEverythingOption));
    QVector<Selector> selectors;
    // Blocks are never nested in a style sheet: the selectors are what
    // stands before each "{".
    int from = 0;
    while (true) {
        const int open = text.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char('}'), open);
        const QString head = text.mid(from, open - from);
        for (const QString &one : head.split(QLatin1Char(','))) {
            Selector s;
            QString spaced = one;
            spaced.replace(QLatin1Char('>'), QLatin1Char(' '));
            for (const QString &c : spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                s.push_back(parseCompound(c));
            if (!s.isEmpty())
                selectors.push_back(s);
        }
        if (close < 0)
            break;
        from = close + 1;
    }
    cache.insert(sheet, selectors);
    return selectors;
}

bool matches(const Compound &c, const QWidget *w)
{
    if (!c.type.isEmpty() && c.type != QLatin1String("*") && !w->inherits(qPrintable(c.type)))
        return false;
    if (!c.id.isEmpty() && c.id != w->objectName())
        return false;
    for (const QString &cls : c.classes) {
        if (cls != QLatin1String(w->metaObject()->className()))
            return false;
    }
    for (const auto &p : c.properties) {
        const QVariant v = w->property(qPrintable(p.first));
        if (!v.isValid() || (!p.second.isEmpty() && v.toString() != p.second))
            return false;
    }
    return true;
}

bool matches(const Selector &s, const QWidget *w)
{
    if (!matches(s.last(), w))
        return false;
    // Ancestors in order, each found further up than the one after it.
    const QWidget *up = w->parentWidget();
    for (int i = s.size() - 2; i >= 0; --i) {
        while (up && !matches(s.at(i), up))
            up = up->parentWidget();
        if (!up)
            return false;
        up = up->parentWidget();
    }
    return true;
}

bool hasSkinRule(const QWidget *w)
{
    QStringList sheets{qApp->styleSheet()};
    for (const QWidget *up = w; up; up = up->parentWidget())
        sheets << up->styleSheet();
    for (const QString &sheet : sheets) {
        if (sheet.isEmpty())
            continue;
        for (const Selector &s : parseSheet(sheet)) {
            // A rule for every widget of the sheet's scope says nothing
            // about buttons.
            if (s.last().type.isEmpty() || s.last().type == QLatin1String("*") || s.last().type == QLatin1String("QWidget"))
                continue;
            if (matches(s, w))
                return true;
        }
    }
    return false;
}

// Widgets laid over others by design: the home page slides over the pages,
// the size grip sits in the frame's corner.
bool overlayByDesign(const QWidget *w)
{
    static const QStringList names{QStringLiteral("frmStartupMain"), QStringLiteral("yvSizeGrip")};
    return names.contains(w->objectName());
}

bool elidedOnPurpose(const QString &text)
{
    return text.contains(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
}

// Widgets whose inside is drawn by Qt itself and not laid out by us.
bool closedInside(const QWidget *w)
{
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QScrollBar *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTabBar *>(w)
           || qobject_cast<const QProgressBar *>(w)
           || (qobject_cast<const QAbstractScrollArea *>(w) && !qobject_cast<const QScrollArea *>(w));
}

bool drawsNothing(QWidget *label)
{
    const QImage image = label->grab().toImage();
    if (image.isNull())
        return true;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != first)
                return false;
        }
    }
    return true;
}

void checkText(QWidget *w, QStringList &out)
{
    const QString path = pathOf(w);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty()) {
            static const QRegularExpression picture(QStringLiteral("icon|image|img|pic|logo|gif|photo"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const bool hasPicture = !label->pixmap(Qt::ReturnByValue).isNull() || label->movie();
            // The adb-conflict dialogs keep the room of their busy animation
            // while they are idle.
            const bool idleSpinner = label->objectName() == QLatin1String("lblGif")
                                     && (label->window()->inherits("dlgAdbConflict") || label->window()->inherits("dlgAdbConflict2"));
            if (!hasPicture && !idleSpinner && picture.match(label->objectName()).hasMatch() && label->width() > 0
                && label->height() > 0 && drawsNothing(label))
                out << path + QStringLiteral(": picture label draws nothing");
            return;
        }
        if (elidedOnPurpose(label->text()))
            return;
        if (label->wordWrap()) {
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + kSlack)
                out << path + QStringLiteral(": wrapped text needs %1 px height, has %2: \"%3\"")
                                  .arg(needed)
                                  .arg(label->height())
                                  .arg(label->text().left(60));
            return;
        }
        const QSize hint = label->sizeHint();
        if (hint.width() > label->width() + kSlack || hint.height() > label->height() + kSlack)
            out << path + QStringLiteral(": text needs %1x%2, has %3x%4 (neither wrapped nor elided): \"%5\"")
                              .arg(hint.width())
                              .arg(hint.height())
                              .arg(label->width())
                              .arg(label->height())
                              .arg(label->text().left(60));
        return;
    }
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!button)
        return;
    if (!button->text().isEmpty() && !elidedOnPurpose(button->text())) {
        // The skin's fixed sizes make a button's size hint larger than its
        // box by the border; what must fit is the text (beside its icon).
        auto *tool = qobject_cast<QToolButton *>(button);
        const Qt::ToolButtonStyle style = tool ? tool->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
        QString text = button->text();
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        int needed = button->fontMetrics().horizontalAdvance(text) + 8;
        if (style == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (style != Qt::ToolButtonIconOnly && needed > button->width() + kSlack)
            out << path + QStringLiteral(": button text needs %1 px width, has %2: \"%3\"")
                              .arg(needed)
                              .arg(button->width())
                              .arg(button->text().left(60));
    }
    const bool styledKind = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button);
    if (styledKind && !hasSkinRule(button))
        out << path + QStringLiteral(": button without a skin rule");
}

void walk(QWidget *parent, QStringList &out)
{
    QVector<QWidget *> shown;
    const bool inScrollArea = parent->parentWidget() && qobject_cast<QScrollArea *>(parent->parentWidget())
                              && static_cast<QScrollArea *>(parent->parentWidget())->viewport() == parent;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        if (!w || w->isWindow() || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        // Slid out of sight (a page moving in or out): nothing of it is seen.
        if (!parent->rect().intersects(w->geometry()))
            continue;
        shown << w;
        if (!inScrollArea && !qobject_cast<QStackedWidget *>(parent)
            && !parent->rect().contains(w->geometry()))
            out << pathOf(w) + QStringLiteral(": lies outside its parent (%1,%2 %3x%4 in %5x%6)")
                                   .arg(w->x())
                                   .arg(w->y())
                                   .arg(w->width())
                                   .arg(w->height())
                                   .arg(parent->width())
                                   .arg(parent->height());
    }
    if (!inScrollArea) {
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                if (overlayByDesign(shown.at(i)) || overlayByDesign(shown.at(j)))
                    continue;
                const QRect both = shown.at(i)->geometry() & shown.at(j)->geometry();
                if (!both.isEmpty())
                    out << pathOf(shown.at(i)) + QStringLiteral(": overlaps ") + shown.at(j)->objectName()
                               + QStringLiteral(" by %1x%2").arg(both.width()).arg(both.height());
            }
        }
    }
    for (QWidget *w : shown) {
        checkText(w, out);
        if (!closedInside(w))
            walk(w, out);
    }
}

} // namespace

QRect targetScreen()
{
    return QRect(0, 0, 1600, 1000);
}

QString pathOf(const QWidget *widget)
{
    QStringList names;
    for (const QWidget *w = widget; w; w = w->isWindow() ? nullptr : w->parentWidget())
        names.prepend(w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName());
    return names.join(QLatin1Char('/'));
}

QStringList faults(QWidget *window)
{
    QStringList out;
    if (!targetScreen().contains(window->frameGeometry()))
        out << pathOf(window) + QStringLiteral(": window outside the screen");
    walk(window, out);
    return out;
}

} // namespace LayoutCheck
