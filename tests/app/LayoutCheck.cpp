/*
 * Inspects a window as it stands on the screen and returns one line of text per layout fault it
 * reports; an empty list means it found none. faults tests the window itself, then walk goes down
 * through the visible children and runs the checks for geometry, texts, buttons, item views and
 * contact cards at each level, all adding to the same list. Whether a button is styled is decided
 * by a small style sheet parser, which keeps its results per sheet text. The window must be shown
 * and laid out beforehand, because hidden and zero-sized widgets are passed over.
 */
#include "LayoutCheck.h"

#include "review/CContactWidget.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QLayout>
#include <QListView>
#include <QTableView>
#include <QTreeView>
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
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QToolButton>
#include <QVector>

namespace LayoutCheck {
namespace {

// Room a text may lack before it counts as cut: rounding of font metrics.
constexpr int kSlack = 2;

// One step of a selector, without its combinators. QPushButton#btnOk[kind="1"] gives the type
// QPushButton, the id btnOk and the property pair kind and 1.
struct Compound
{
    QString type; // empty or "*": any
    QString id;
    QStringList classes;
    QVector<QPair<QString, QString>> properties; // value empty: only present
};

using Selector = QVector<Compound>; // ancestors first, the styled widget last

// Each alternative of the pattern fills a group of its own, and the group with a length tells what
// was found. States and sub-controls such as ":hover" or "::indicator" match without a group and
// are dropped, so a rule for a button's hover state counts as a rule for the button.
Compound parseCompound(const QString &text)
{
    Compound c;
    static const QRegularExpression part(QStringLiteral(
        R"((^[A-Za-z_*][\w]*)|#([\w-]+)|\.([\w]+)|\[([\w-]+)(?:=\"?([^\]\"]*)\"?)?\]|::?[\w-]+(?:\([^)]*\))?)"));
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

// Reads only the selectors of a sheet, never its declarations. "QPushButton, QFrame#a QToolButton
// { ... }" gives two: the first with one compound, the second with two. The whole text is the
// cache key, since hasSkinRule asks for the same sheets again for each button.
QVector<Selector> parseSheet(const QString &sheet)
{
    static QHash<QString, QVector<Selector>> cache;
    const auto found = cache.constFind(sheet);
    if (found != cache.constEnd())
        return *found;
    QString text = sheet;
    // Comments go first, because a brace or comma inside one would be read as part of the syntax.
    // The match is lazy, so it ends at the nearest closing mark and leaves the rules between two
    // comments alone.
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
            // A child sign is treated as a plain space, so the direct parent is not demanded:
            // "QFrame > QPushButton" also matches a button deeper inside the frame.
            spaced.replace(QLatin1Char('>'), QLatin1Char(' '));
            for (const QString &c : spaced.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                s.push_back(parseCompound(c));
            // Blank pieces, for instance after a trailing comma, are not kept. matches and
            // hasSkinRule call last() on a selector and rely on its having at least one compound.
            if (!s.isEmpty())
                selectors.push_back(s);
        }
        // A last block without its closing brace ends the scan; the selectors before it have
        // already been taken.
        if (close < 0)
            break;
        from = close + 1;
    }
    cache.insert(sheet, selectors);
    return selectors;
}

// Every part that is given must fit, so an empty compound fits any widget. A type also accepts
// derived classes, while a class written with a dot must be the exact class name, as in Qt's own
// style sheets.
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
        // An invalid value means the widget has no such property, neither declared nor dynamic.
        // Values are compared as text, so a bool property fits "true" or "false".
        const QVariant v = w->property(qPrintable(p.first));
        if (!v.isValid() || (!p.second.isEmpty() && v.toString() != p.second))
            return false;
    }
    return true;
}

// Tests the last compound on the widget itself, then looks for the others among its ancestors from
// the inside out. Taking the nearest fit each time is enough, as it leaves the most ancestors for
// the compounds still to be placed.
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
        // Moves above the ancestor just used, so that one widget cannot stand for two compounds.
        up = up->parentWidget();
    }
    return true;
}

// Collects the sheets that can reach the widget: the application's, its own and those of its
// ancestors, since a sheet set on a widget also applies to what is inside it.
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
            if (s.last().type.isEmpty() || s.last().type == QLatin1String("*")
                || s.last().type == QLatin1String("QWidget"))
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

// Texts that carry an ellipsis are exempt from the fit checks. A caption that merely ends in three
// dots, such as "Browse...", is exempt as well.
bool elidedOnPurpose(const QString &text)
{
    return text.contains(QChar(0x2026)) || text.endsWith(QLatin1String("..."));
}

// Widgets whose inside is drawn by Qt itself and not laid out by us.
bool closedInside(const QWidget *w)
{
    // Stops only the descent of walk; the widget itself is still checked. A plain QScrollArea is
    // the exception among the scrolling classes, because its content consists of ordinary widgets.
    return qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QScrollBar *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTabBar *>(w)
        || qobject_cast<const QProgressBar *>(w)
        || (qobject_cast<const QAbstractScrollArea *>(w) && !qobject_cast<const QScrollArea *>(w));
}

// Renders the label and compares every pixel with the top left one. A single colour all over
// counts as nothing drawn, whatever the colour is, and so does an image that could not be made.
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

// Handles labels and buttons and ignores other widgets. A label takes just one path: empty,
// elided, wrapped or plain.
void checkText(QWidget *w, QStringList &out)
{
    const QString path = pathOf(w);
    if (auto *label = qobject_cast<QLabel *>(w)) {
        if (label->text().isEmpty()) {
            static const QRegularExpression picture(QStringLiteral("icon|image|img|pic|logo|gif|photo"),
                                                    QRegularExpression::CaseInsensitiveOption);
            const bool hasPicture = !label->pixmap(Qt::ReturnByValue).isNull() || label->movie();
            // The adb-conflict dialogs and the root pages' buttons keep the
            // room of their busy animation while they are idle.
            static const QStringList spinners{QStringLiteral("lblGif"), QStringLiteral("lblPermissionGIF"),
                                              QStringLiteral("lblNextGIF")};
            // The parent is used without a test: walk passes in only children of other widgets, so
            // there is always one.
            const bool idleSpinner = spinners.contains(label->objectName())
                && (label->window()->inherits("dlgAdbConflict") || label->window()->inherits("dlgAdbConflict2")
                    || label->parentWidget()->objectName() == QLatin1String("frmPermissionFirstButton")
                    || label->parentWidget()->objectName() == QLatin1String("frmRefuseButton"));
            // Only labels whose name speaks of a picture are judged, as other labels may well be
            // empty for a time. The rendering stands last because it costs far more than the tests
            // before it.
            if (!hasPicture && !idleSpinner && picture.match(label->objectName()).hasMatch() && label->width() > 0
                && label->height() > 0 && drawsNothing(label))
                out << path + QStringLiteral(": picture label draws nothing");
            return;
        }
        if (elidedOnPurpose(label->text()))
            return;
        if (label->wordWrap()) {
            // A wrapped text can grow only downwards, so its width is taken as given and the
            // height compared. A label 30 px high passes with a text that needs 32 and is reported
            // at 33.
            const int needed = label->heightForWidth(label->width());
            if (needed > label->height() + kSlack)
                out << path
                        + QStringLiteral(": wrapped text needs %1 px height, has %2: \"%3\"")
                              .arg(needed)
                              .arg(label->height())
                              .arg(label->text().left(60));
            return;
        }
        const QSize hint = label->sizeHint();
        if (hint.width() > label->width() + kSlack || hint.height() > label->height() + kSlack)
            out << path
                    + QStringLiteral(": text needs %1x%2, has %3x%4 (neither wrapped nor elided): \"%5\"")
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
        // Buttons that are not tool buttons count as showing their text beside the icon.
        const Qt::ToolButtonStyle style = tool ? tool->toolButtonStyle() : Qt::ToolButtonTextBesideIcon;
        QString text = button->text();
        // Removes the mnemonic marks, which take no room: "&Save" becomes "Save", and "A && B"
        // becomes "A & B", as it is drawn.
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        // A text of 60 px with a 16 px icon beside it needs 60 + 8 + 16 + 4 = 88 px. With the
        // slack, a button 86 px wide passes and one of 85 is reported.
        int needed = button->fontMetrics().horizontalAdvance(text) + 8;
        if (style == Qt::ToolButtonTextBesideIcon && !button->icon().isNull())
            needed += button->iconSize().width() + 4;
        if (style != Qt::ToolButtonIconOnly && needed > button->width() + kSlack)
            out << path
                    + QStringLiteral(": button text needs %1 px width, has %2: \"%3\"")
                          .arg(needed)
                          .arg(button->width())
                          .arg(button->text().left(60));
    }
    // Check boxes and radio buttons also arrive here as buttons, but only push and tool buttons
    // are expected to have a rule.
    const bool styledKind = qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button);
    if (styledKind && !hasSkinRule(button))
        out << path + QStringLiteral(": button without a skin rule");
}

// Item texts that a view elides although the view has the room to show them
// whole: a tree column narrower than its items, picture tiles too narrow for their names, table columns that cut
// a cell while others have room to give, header titles under the sort arrow.
void checkItems(QAbstractItemView *view, QStringList &out)
{
    const QString path = pathOf(view);
    QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const QRect seen = view->viewport()->rect();
    // Gathers the rows that lie in the visible part of the view, going into the expanded branches
    // of a tree. A lambda cannot name itself, so it receives itself as the argument self.
    auto visibleRows = [&](const QModelIndex &parent, auto &&self, QVector<QModelIndex> &rows) -> void {
        for (int r = 0; r < model->rowCount(parent); ++r) {
            const QModelIndex i = model->index(r, 0, parent);
            if (!view->visualRect(i).intersects(seen))
                continue;
            rows << i;
            if (auto *tree = qobject_cast<QTreeView *>(view); tree && tree->isExpanded(i))
                self(i, self, rows);
        }
    };
    QVector<QModelIndex> rows;
    visibleRows(QModelIndex(), visibleRows, rows);
    // A table goes on even without rows, because its column titles can still be cut.
    if (rows.isEmpty() && !qobject_cast<QTableView *>(view))
        return;
    const QFontMetrics metrics(view->font());
    if (auto *list = qobject_cast<QListView *>(view); list && list->viewMode() == QListView::IconMode) {
        // A tile's name runs beside its check box and inside its padding.
        for (const QModelIndex &i : rows) {
            const QString text = i.data(Qt::DisplayRole).toString();
            const int room = view->visualRect(i).width() - 50;
            if (!text.isEmpty() && metrics.horizontalAdvance(text) > room) {
                out << path + QStringLiteral(": tile name elided in %1 px: \"%2\"").arg(room).arg(text);
                // One report per view is enough: a column or tile size that is too small would
                // otherwise repeat the same fault for each item.
                return;
            }
        }
        return;
    }
    if (auto *tree = qobject_cast<QTreeView *>(view)) {
        for (const QModelIndex &row : rows) {
            for (int c = 0; c < model->columnCount(row.parent()); ++c) {
                const QModelIndex i = row.sibling(row.row(), c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty() || tree->isColumnHidden(c))
                    continue;
                const QRect rect = tree->visualRect(i);
                // Sets up the option the way the tree would, so that the delegate's size hint
                // includes the font and any icon. Without the feature flags it could leave out the
                // room for the text or the icon.
                QStyleOptionViewItem option;
                option.initFrom(tree);
                option.rect = rect;
                option.font = tree->font();
                option.features |= QStyleOptionViewItem::HasDisplay;
                if (!i.data(Qt::DecorationRole).isNull())
                    option.features |= QStyleOptionViewItem::HasDecoration;
                option.decorationSize = tree->iconSize().isValid() ? tree->iconSize() : QSize(16, 16);
                const int needed = tree->itemDelegate(i)->sizeHint(option, i).width();
                // For the tree's own column visualRect leaves out the indentation, so a deeper
                // item has less room than one at the top.
                if (needed > rect.width() + kSlack) {
                    out << path
                            + QStringLiteral(": item needs %1 px, elided in %2: \"%3\"")
                                  .arg(needed)
                                  .arg(rect.width())
                                  .arg(text);
                    return;
                }
            }
        }
        return;
    }
    auto *table = qobject_cast<QTableView *>(view);
    if (!table)
        return;
    QHeaderView *header = table->horizontalHeader();
    const int columns = model->columnCount();
    // Holds the width each column would like to have. Hidden columns stay at 0 and are skipped in
    // the sums below.
    QVector<int> needed(columns, 0);
    for (int c = 0; c < columns; ++c) {
        if (table->isColumnHidden(c))
            continue;
        const QString title = model->headerData(c, Qt::Horizontal).toString();
        int titleNeeds = header->fontMetrics().horizontalAdvance(title) + 16;
        // The sort arrow takes its room only in the column sorted by. A title of 40 px needs 56,
        // and with a mark of 10 px a further 28, so 84 in all.
        if (header->isSortIndicatorShown() && header->sortIndicatorSection() == c)
            titleNeeds += 2 * header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header) + 8;
        if (!title.isEmpty() && titleNeeds > header->sectionSize(c) + kSlack)
            out << path
                    + QStringLiteral(": column title needs %1 px, has %2: \"%3\"")
                          .arg(titleNeeds)
                          .arg(header->sectionSize(c))
                          .arg(title);
        needed[c] = titleNeeds;
        for (const QModelIndex &row : rows) {
            const QString text = row.sibling(row.row(), c).data(Qt::DisplayRole).toString();
            needed[c] = qMax(needed[c], metrics.horizontalAdvance(text) + 16);
        }
    }
    // Adds up what the wide columns could give away. If the columns need 100 and 60 and have 80
    // and 90, the first lacks 20 and the second spares 30, so the first is reported. With 70 for
    // the second only 10 are spare, and the cut is accepted as unavoidable.
    int spare = 0;
    for (int c = 0; c < columns; ++c) {
        if (!table->isColumnHidden(c))
            spare += qMax(0, header->sectionSize(c) - needed.at(c));
    }
    for (int c = 0; c < columns; ++c) {
        const int lack = needed.at(c) - header->sectionSize(c);
        if (!table->isColumnHidden(c) && lack > kSlack && lack <= spare)
            out << path
                    + QStringLiteral(": column %1 cut by %2 px while others have %3 to spare")
                          .arg(c)
                          .arg(lack)
                          .arg(spare);
    }
}

// The contact card paints its texts by hand: each must keep its words
// whole (a word too long for any line is elided on purpose) and stay inside
// the card, and the card must use the width its scroll area gives it.
void checkContactCard(const CContactWidget *card, QStringList &out)
{
    const QString path = pathOf(card);
    // A widget in a scroll area is a child of the viewport, so the area itself is the grandparent.
    // A card placed elsewhere skips the width test.
    if (auto *area = qobject_cast<QScrollArea *>(card->parentWidget() ? card->parentWidget()->parentWidget() : nullptr)) {
        const int inside = area->width() - 2 * area->frameWidth();
        if (card->width() + kSlack < inside)
            out << path + QStringLiteral(": card %1 px wide in a pane of %2").arg(card->width()).arg(inside);
    }
    // Puts the header lines, group titles, labels and values into one list, so that the same two
    // tests run over all of them.
    QVector<const ContactCardText *> texts;
    for (int i = 0; i < 5; ++i)
        texts << &card->headerLine(i);
    for (const ContactCardGroup &group : card->groups()) {
        texts << &group.title;
        for (const ContactCardRow &row : group.rows)
            texts << &row.label << &row.value;
    }
    static const QRegularExpression space(QStringLiteral("\\s+"));
    for (const ContactCardText *t : qAsConst(texts)) {
        if (t->text.isEmpty())
            continue;
        const QStringList words = t->text.split(space, Qt::SkipEmptyParts);
        // Each word as shown must also occur in the full text. If "Alexander" is split into
        // "Alexan" and "der", neither piece is found and the text is reported once.
        for (const QString &word : t->shown.split(space, Qt::SkipEmptyParts)) {
            if (!words.contains(word) && !elidedOnPurpose(word)) {
                out << path + QStringLiteral(": word broken in \"%1\"").arg(t->text.left(60));
                break;
            }
        }
        // right() is the last column inside the rectangle: on a card 300 px wide 299 still fits
        // and 300 is beyond the edge.
        if (t->rect.right() >= card->width())
            out << path + QStringLiteral(": text beyond the card's edge: \"%1\"").arg(t->text.left(60));
    }
}

bool isPushOrTool(const QWidget *w)
{
    return qobject_cast<const QPushButton *>(w) || qobject_cast<const QToolButton *>(w);
}

// The smallest room between two buttons, or between a button and its
// window's edge, that lets a reader tell them apart.
constexpr int kButtonGap = 4;

// What a button draws, in its parent's coordinates: the skin's margins leave
// the edge of its box empty.
QRect drawnRect(QWidget *button)
{
    const QImage image = button->grab().toImage();
    if (image.isNull())
        return button->geometry();
    // The corner pixel is taken as the background. The first and last columns that differ from it
    // anywhere bound what is drawn.
    const QRgb empty = image.pixel(0, 0);
    int left = image.width(), right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) != empty) {
                left = qMin(left, x);
                right = qMax(right, x);
                break;
            }
        }
    }
    // right is still -1 when no column differed; the whole box then stands for the button.
    if (right < left)
        return button->geometry();
    // The image is in device pixels and must be scaled back. At a ratio of 2, columns 8 to 191 of
    // a 200 px image become an offset of 4 and a width of 92 in a button 100 wide.
    const qreal ratio = image.devicePixelRatio() > 0 ? image.devicePixelRatio() : 1.0;
    return QRect(button->x() + int(left / ratio), button->y(), int((right - left + 1) / ratio), button->height());
}

// Expects the visible children of one parent, so that their geometries share the same coordinates.
// Buttons without a text are left out.
void checkButtonRoom(const QVector<QWidget *> &shown, QStringList &out)
{
    for (int i = 0; i < shown.size(); ++i) {
        auto *a = qobject_cast<QAbstractButton *>(shown.at(i));
        // Checkable buttons side by side form one strip of tabs.
        if (!a || !isPushOrTool(a) || a->text().isEmpty() || a->isCheckable())
            continue;
        for (int j = i + 1; j < shown.size(); ++j) {
            auto *b = qobject_cast<QAbstractButton *>(shown.at(j));
            if (!b || !isPushOrTool(b) || b->text().isEmpty() || b->isCheckable())
                continue;
            // A box that ends at x = 99 is widened to 102: a neighbour that begins at 102 is near,
            // one at 103 is not.
            const QRect near = a->geometry().adjusted(-kButtonGap + 1, -kButtonGap + 1, kButtonGap - 1, kButtonGap - 1);
            // Boxes that overlap are left to the overlap test in walk. The drawn parts are widened
            // sideways only, so of the near pairs those side by side are reported and those one
            // above the other are not. Rendering comes last, for pairs already known to be near.
            if (near.intersects(b->geometry()) && !(a->geometry() & b->geometry()).isValid()
                && drawnRect(a).adjusted(-kButtonGap + 1, 0, kButtonGap - 1, 0).intersects(drawnRect(b)))
                out << pathOf(a) + QStringLiteral(": touches button ") + b->objectName();
        }
        const QRect inWindow(a->mapTo(a->window(), QPoint(0, 0)), a->size());
        const QRect inner = a->window()->rect().adjusted(kButtonGap, kButtonGap, -kButtonGap, -kButtonGap);
        if (!inner.contains(inWindow))
            out << pathOf(a) + QStringLiteral(": touches the window's edge");
    }
}

// A widget placed by hand (in no layout of its parent) must not lie over
// what other layouts show: the widgets of its parent's neighbours.
void checkFloating(QWidget *w, QStringList &out)
{
    QWidget *parent = w->parentWidget();
    if (!parent || !parent->layout() || parent->layout()->indexOf(w) >= 0 || overlayByDesign(w))
        return;
    // The two widgets have different parents, so both rectangles are brought into window
    // coordinates before they are compared.
    const QRect mine(w->mapTo(w->window(), QPoint(0, 0)), w->size());
    const QList<QWidget *> all = w->window()->findChildren<QWidget *>();
    for (QWidget *other : all) {
        // Siblings are left to the overlap test in walk, and relatives up or down the tree
        // naturally share their area. Widgets with children are passed over too, so only the
        // innermost ones count as something covered.
        if (other == w || !other->isVisible() || other->isWindow() || other->window() != w->window()
            || w->isAncestorOf(other) || other->isAncestorOf(w) || other->parentWidget() == parent
            || !other->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
            continue;
        bool shownUp = true;
        for (QWidget *up = other; up && up != w->window(); up = up->parentWidget()) {
            if (!up->isVisible()) {
                shownUp = false;
                break;
            }
        }
        const QRect theirs(other->mapTo(w->window(), QPoint(0, 0)), other->size());
        if (shownUp && mine.intersects(theirs)) {
            out << pathOf(w) + QStringLiteral(": lies over ") + pathOf(other);
            return;
        }
    }
}

void walk(QWidget *parent, QStringList &out)
{
    QVector<QWidget *> shown;
    // True when parent is the viewport of a scroll area. Its content may be larger and stand at a
    // negative position, so lying outside is no fault there.
    const bool inScrollArea = parent->parentWidget() && qobject_cast<QScrollArea *>(parent->parentWidget())
        && static_cast<QScrollArea *>(parent->parentWidget())->viewport() == parent;
    for (QObject *o : parent->children()) {
        auto *w = qobject_cast<QWidget *>(o);
        // Child windows have their own place on the screen, and what is hidden or has no area
        // cannot be seen; none of these is judged or entered.
        if (!w || w->isWindow() || !w->isVisible() || w->width() <= 0 || w->height() <= 0)
            continue;
        // Slid out of sight (a page moving in or out): nothing of it is seen.
        if (!parent->rect().intersects(w->geometry()))
            continue;
        shown << w;
        if (!inScrollArea && !qobject_cast<QStackedWidget *>(parent) && !parent->rect().contains(w->geometry()))
            out << pathOf(w)
                    + QStringLiteral(": lies outside its parent (%1,%2 %3x%4 in %5x%6)")
                          .arg(w->x())
                          .arg(w->y())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(parent->width())
                          .arg(parent->height());
    }
    if (!inScrollArea) {
        for (int i = 0; i < shown.size(); ++i) {
            // Starting at i + 1 visits each pair once and never pairs a widget with itself.
            // Widgets that merely share an edge have no common area and pass.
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
    // Comes after the loop because it compares the children with each other and needs the complete
    // list.
    checkButtonRoom(shown, out);
    for (QWidget *w : shown) {
        checkText(w, out);
        checkFloating(w, out);
        if (auto *view = qobject_cast<QAbstractItemView *>(w))
            checkItems(view, out);
        if (auto *card = qobject_cast<CContactWidget *>(w))
            checkContactCard(card, out);
        // Goes one level down, with this widget as the next parent; the results join the same
        // list.
        if (!closedInside(w))
            walk(w, out);
    }
}

} // namespace

// A fixed size and not that of the real monitor, so the window test gives the same answer on every
// machine.
QRect targetScreen() { return QRect(0, 0, 1600, 1000); }

// Names the way from the window down to the widget, with the class name for widgets without an
// object name, as in "dlgMain/QWidget/btnOk". It ends at the widget's own window, so a dialog's
// owner does not appear.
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
    // frameGeometry includes the title bar and borders, so a window whose content alone would fit
    // can still be reported.
    if (!targetScreen().contains(window->frameGeometry()))
        out << pathOf(window) + QStringLiteral(": window outside the screen");
    // A window opens at its own size hint (at least its minimum): a minimum
    // above the hint means some content forces the window wider or taller
    // than it was laid out for.
    const QSize opening = window->sizeHint();
    // The larger of the two minimums in each direction, as either may hold the window open.
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    // A window of fixed size has equal limits and is exempt. For the others, an opening size of
    // 400x300 passes with a minimum width of 402 and is reported at 403. An invalid hint, as a
    // window without a layout gives, cannot be compared.
    const bool resizable = window->minimumSize() != window->maximumSize();
    if (resizable && opening.isValid()
        && (least.width() > opening.width() + kSlack || least.height() > opening.height() + kSlack))
        out << pathOf(window)
                + QStringLiteral(": minimum size %1x%2 above its opening size %3x%4")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(opening.width())
                      .arg(opening.height());
    // walk starts with the window's children, so the window itself gets only the tests above.
    walk(window, out);
    return out;
}

} // namespace LayoutCheck
