/*
 * Builds, lays out and paints a contact card. setContact() runs build(), which copies the record's
 * texts into header lines and groups of rows; layoutCard() then breaks the texts into lines, gives
 * them their rectangles and sets the card's height. paintEvent() and the tool tips only read what
 * the layout stored, so a change of text or width needs a new layout first. A new width starts one
 * from resizeEvent(), and a change of language builds the card again from the record.
 */
#include "review/CContactWidget.h"
#include "review/ImageDecodeJob.h"

#include "gendra/Utils.h"
#include "morvit/PRContactItem.h"
#include "tessaron/YvResourceMgr.h"

#include <qdrawutil.h>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QHelpEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QToolTip>
#include <QtMath>

namespace {

double zoom() { return YvResourceMgr::getZoomDPI(); }

} // namespace

CContactWidget::CContactWidget(QWidget *parent)
    : QFrame(parent)
    , m_columnGap(int(zoom() * 6))
    , m_lineSpacing(int(zoom() * 12))
    , m_groupSpacing(int(zoom() * 18))
    , m_nameLabel(new QLabel(this))
    , m_tagLabel(new QLabel(this))
    , m_labelColumnWidth(int(zoom() * 70))
    , m_photoSize(qRound(100 * zoom()), qRound(100 * zoom()))
    , m_groupLabel(new QLabel(this))
{
    m_contentMargins = {2, 9, 2, 9}; // left, top, right, bottom
    // The labels are never shown; they are there to be styled, and the object names let a style
    // sheet address each one. Layout and painting read their fonts, painting their colours.
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_tagLabel->setObjectName(QStringLiteral("tagLabel"));
    m_groupLabel->setObjectName(QStringLiteral("grpLabel"));
    for (QLabel *label : {m_nameLabel, m_tagLabel, m_groupLabel})
        label->hide();
}

QPixmap CContactWidget::loadImage(const QString &path)
{
    // The first load shows whether the path holds an image at all and which size to ask the icon
    // for. A path without one gives a null pixmap, which the painting skips.
    const QPixmap plain(path);
    if (plain.isNull())
        return QPixmap();
    return QIcon(path).pixmap(plain.size(), QIcon::Normal, QIcon::Off);
}

void CContactWidget::setDefaultContactImage(const QString &path)
{
    m_defaultImage = loadImage(path);
    // The photo's place follows the default image's size in logical pixels: 200 x 200 at a pixel
    // ratio of 2 counts as 100 x 100, and a zoom of 1.5 makes it 150 x 150. Without a usable image
    // 100 x 100 is taken before zooming.
    const qreal ratio = m_defaultImage.isNull() ? 1.0 : m_defaultImage.devicePixelRatio();
    QSize size(qRound(m_defaultImage.width() / ratio), qRound(m_defaultImage.height() / ratio));
    if (size.width() < 1 || size.height() < 1)
        size = QSize(100, 100);
    m_photoSize = QSize(qRound(size.width() * zoom()), qRound(size.height() * zoom()));
}

void CContactWidget::decodePhotoInBackground(const QByteArray &bytes)
{
    // The number is captured by value, so the callback can tell whether build() has run again
    // since. If it was 4 at the start and is 5 now, the late image belongs to an earlier build and
    // is dropped.
    const int request = m_photoRequest;
    ImageDecodeJob::start(this, bytes, m_photoSize, [this, request](const QImage &image) {
        if (request != m_photoRequest || image.isNull())
            return;
        m_photo = QPixmap::fromImage(image);
        // A repaint is enough: the layout reserves m_photoSize whatever the photo is, so no text
        // moves when it arrives.
        update();
    });
}

// Numbers out of range are clamped: -1 gives the first line, 9 the last.
const ContactCardText &CContactWidget::headerLine(int line) const { return m_header[qBound(0, line, 4)]; }

bool CContactWidget::setContact(PRContactItem *contact)
{
    // Only the pointer is kept and the card does not delete the record, which must stay alive
    // while it is set, since a language change reads it again. Null just forgets the record;
    // clear() is what empties the card.
    m_contact = contact;
    build();
    return true;
}

void CContactWidget::clear()
{
    // The record pointer stays, as build() calls this for the contact it is about to show. Without
    // it the groups of the previous build would remain in front of the new ones.
    m_photo = QPixmap();
    for (ContactCardText &line : m_header)
        line = ContactCardText();
    m_groups.clear();
}

QString CContactWidget::propertyLabel(const ContactProperty &property) const
{
    return m_labels.convertLabel(m_labels.preferentialLabel(property), true);
}

void CContactWidget::addGroup(int code, const QList<ContactCardRow> &rows)
{
    // A category without entries gets no group, so no title stands alone on the card. The rows are
    // taken by value, which lets build() clear and refill its list after each call.
    if (rows.isEmpty())
        return;
    ContactCardGroup group;
    group.title.text = m_labels.convertGroupLabel(code);
    group.rows = rows;
    m_groups.append(group);
}

void CContactWidget::build()
{
    if (!m_contact)
        return;
    clear();
    const ContactItem &c = m_contact->detailContent();
    // Must be raised before a new decode starts, as decodePhotoInBackground() captures the value;
    // results of earlier requests no longer match from here on.
    ++m_photoRequest;
    // Photos above the pixel limit are decoded in the background so that they don't hold up the
    // GUI thread; smaller ones are ready for the first paint.
    if (!c.photo.isEmpty() && ImageDecodeJob::pixelsOf(c.photo) > ImageDecodeJob::kPixelsDecodedInPlace) {
        decodePhotoInBackground(c.photo);
    } else if (!c.photo.isEmpty()) {
        const QImage image = Utils::imageFittedData(c.photo, m_photoSize);
        if (!image.isNull())
            m_photo = QPixmap::fromImage(image);
    }
    // Covers a missing photo, one that cannot be decoded and one still being decoded in the
    // background.
    if (m_photo.isNull())
        m_photo = m_defaultImage;

    // Empty parts are left out so that no glue is left over: "Engineer" and "Sales" give "Engineer
    // - Sales", an empty title and "Sales" just "Sales".
    auto joined = [](const QStringList &parts, const QString &glue) {
        QStringList kept;
        for (const QString &p : parts) {
            if (!p.isEmpty())
                kept << p;
        }
        return kept.join(glue);
    };
    m_header[0].text = m_contact->value(0);
    m_header[1].text = joined({c.firstNameYomi, c.lastNameYomi}, QStringLiteral(" "));
    m_header[2].text = c.nickName.isEmpty() ? QString() : QLatin1Char('"') + c.nickName + QLatin1Char('"');
    m_header[3].text = joined({c.jobTitle, c.department}, QStringLiteral(" - "));
    m_header[4].text = c.company;

    auto row = [](const QString &label, const QString &value) {
        ContactCardRow r;
        r.label.text = label;
        r.value.text = value;
        return r;
    };
    // One list serves the categories in turn and has to be cleared between them, or a group would
    // repeat the rows before it. The order of the addGroup() calls is the order on the card.
    QList<ContactCardRow> rows;
    for (const ContactSimpleProperty &p : c.phones)
        rows << row(propertyLabel(p), p.value);
    addGroup(ContactProperty::CatPhone, rows);
    rows.clear();
    for (const ContactSimpleProperty &p : c.emails)
        rows << row(propertyLabel(p), p.value);
    addGroup(ContactProperty::CatEmail, rows);
    rows.clear();
    for (const ContactSimpleProperty &p : c.urls)
        rows << row(propertyLabel(p), p.value);
    addGroup(ContactProperty::CatUrl, rows);
    rows.clear();
    for (const ContactAddress &a : c.addresses)
        rows << row(propertyLabel(a), m_labels.buildAddressValue(a));
    addGroup(ContactProperty::CatAddress, rows);
    rows.clear();
    // The birthday shares the group of the other dates and comes first, so a contact with only a
    // birthday still gets that group.
    if (c.birthday.isValid())
        rows << row(m_labels.labelForBirthday(), CContactHelper::getDateDesc(c.birthday, c.birthdayHaveYear, nullptr));
    for (const ContactDate &d : c.dates)
        rows << row(propertyLabel(d), m_labels.buildDateValue(d));
    addGroup(ContactProperty::CatDate, rows);
    rows.clear();
    for (const ContactSimpleProperty &p : c.relateds)
        rows << row(propertyLabel(p), p.value);
    addGroup(ContactProperty::CatRelated, rows);
    rows.clear();
    for (const ContactIM &im : c.ims)
        rows << row(m_labels.convertLabel(m_labels.preferentialIMLabel(im), true), im.user);
    addGroup(ContactProperty::CatIM, rows);

    // Group names and notes take their titles from other label functions than the categories, so
    // their groups are put together here instead of in addGroup().
    const QStringList groupNames = m_contact->groupInfo();
    if (!groupNames.isEmpty()) {
        ContactCardGroup group;
        group.title.text = m_labels.labelForGroup();
        for (const QString &name : groupNames)
            group.rows << row(m_labels.labelForGroupTag(), name);
        m_groups.append(group);
    }
    if (!c.notes.isEmpty()) {
        ContactCardGroup group;
        group.title.text = m_labels.groupLabelForNotes();
        group.rows << row(m_labels.groupLabelForNotes(), c.notes);
        m_groups.append(group);
    }
    // Comes after the last group, since it measures all of them. update() is still needed: when
    // the new card has the old size, the resize in layoutCard() causes no repaint.
    layoutCard();
    update();
}

void CContactWidget::placeText(ContactCardText &text, QPoint &pos, int width, const QFont &font, int spacing,
                               int align) const
{
    // The font must be the one paintEvent() draws this text with, or the line breaks and the
    // height would not fit.
    const QFontMetrics metrics(font);
    QString full = Utils::normalizeStringForSurrogate(text.text);
    // Text with "\r\n" line ends then breaks once per line, at the '\n'.
    full.remove(QLatin1Char('\r'));
    // Lines break only between words; a word that no line can hold is
    // elided on its own line rather than cut in two.
    QStringList lines;
    text.elided = false;
    for (const QString &paragraph : full.split(QLatin1Char('\n'))) {
        QString line;
        // Words are added while the line fits. At a width of 100, with words of 40, 50 and 30 and
        // a space of 5, the first two make 95 and share a line; the third would make 130 and
        // starts a new one. Runs of spaces shrink to one.
        for (QString word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (metrics.horizontalAdvance(word) > width) {
                word = metrics.elidedText(word, Qt::ElideRight, width);
                text.elided = true;
            }
            const QString longer = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                lines << line;
                line = word;
            } else {
                line = longer;
            }
        }
        // Ends each paragraph, also an empty one, so blank lines in notes are kept.
        lines << line;
    }
    text.shown = lines.join(QLatin1Char('\n'));
    text.flags = align;
    // The flags ask for no word wrapping, so only the line breaks set above count. The 10000 is
    // mere room for measuring; just the height of the result is used.
    const QRect measured = metrics.boundingRect(QRect(0, 0, width, 10000), align, text.shown);
    // Half of the spacing goes above the text and the rest below. From y = 9, with a spacing of 6
    // and a height of 16, the text starts at 12 and the next one is placed from 31.
    text.rect = QRect(pos.x(), pos.y() + spacing / 2, width, measured.height());
    pos.ry() += measured.height() + spacing;
}

void CContactWidget::layoutCard()
{
    // The hidden labels lend their fonts: make sure the skin reached them.
    for (QLabel *label : {m_nameLabel, m_tagLabel, m_groupLabel})
        label->ensurePolished();
    const int w = width();
    // Has to be stored before the resize() at the end: resizeEvent() then finds the width already
    // laid out and does not start the layout again.
    m_laidOutWidth = w;
    const Margins &m = m_contentMargins;
    const int headerSpacing = int(zoom() * 6);
    // With a photo 100 wide, a gap of 6 and a left margin of 2 the text starts at 108. A card 300
    // wide with 12 reserved for the scroll bar and a right margin of 2 leaves 300 - 3 - 12 - 2 -
    // 108 = 175 for it.
    const int textX = m_photoSize.width() + m_columnGap + m.left;
    const int textWidth = w - m_columnGap / 2 - m_scrollBarReserve - m.right - textX;
    QPoint pos(textX, m.top);
    const int align = Qt::AlignLeft | Qt::AlignVCenter;
    placeText(m_header[0], pos, textWidth, m_nameLabel->font(), headerSpacing, align);
    for (int i = 1; i < 5; ++i) {
        // Empty lines take no room, so the lines below move up.
        if (!m_header[i].text.isEmpty())
            placeText(m_header[i], pos, textWidth, font(), headerSpacing, align);
    }
    m_photoRect = QRect(QPoint(m.left, m.top), m_photoSize);
    // The groups start below the photo or the header texts, whichever reaches further down.
    int y = m.top + qMax(m_photoSize.height(), pos.y() - m.top);

    const int leftX = m_columnGap / 2 + m.left;
    // The label column grows to its longest word, up to half the row.
    const QFontMetrics tagMetrics(m_tagLabel->font());
    int labelWidth = m_labelColumnWidth;
    for (const ContactCardGroup &group : qAsConst(m_groups)) {
        for (const ContactCardRow &row : group.rows) {
            // Labels are measured by the word because placeText() can break them at spaces; only a
            // word too wide for the column would be elided.
            for (const QString &word : row.label.text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                labelWidth = qMax(labelWidth, tagMetrics.horizontalAdvance(word) + 1);
        }
    }
    const int rowWidth = w - m_columnGap / 2 - m_scrollBarReserve - m.right - leftX - m_columnGap;
    // In a row of 272 a longest word of 91 is below the half, 136, and widens a column of 70 to
    // 91. The outer qMax keeps the usual width even where half the row is less.
    labelWidth = qMax(m_labelColumnWidth, qMin(labelWidth, rowWidth / 2));
    for (ContactCardGroup &group : m_groups) {
        y += m_groupSpacing;
        if (!group.title.text.isEmpty()) {
            QPoint p(leftX, y);
            placeText(group.title, p, w - m_columnGap / 2 - m_scrollBarReserve - leftX - m.right, m_groupLabel->font(),
                      m_lineSpacing, align);
            y = p.y();
        }
        for (ContactCardRow &row : group.rows) {
            QPoint labelPos(leftX, y);
            placeText(row.label, labelPos, labelWidth, m_tagLabel->font(), m_lineSpacing, Qt::AlignLeft | Qt::AlignTop);
            const int valueX = leftX + labelWidth + m_columnGap;
            QPoint valuePos(valueX, y);
            placeText(row.value, valuePos, w - m_columnGap / 2 - m_scrollBarReserve - valueX - m.right, font(),
                      m_lineSpacing, Qt::AlignLeft | Qt::AlignTop);
            // Both rectangles of a row get the larger height: a label of 16 beside a value of 48
            // becomes 48. rowBackgroundRect() takes its height from the label alone and relies on
            // this. The texts are aligned to the top, so the label stays level with the value's
            // first line.
            const int height = qMax(row.label.rect.height(), row.value.rect.height());
            row.label.rect.setHeight(height);
            row.value.rect.setHeight(height);
            y = qMax(labelPos.y(), valuePos.y());
        }
    }
    // Only the height changes here; the width belongs to the pane.
    resize(w, y + m_groupSpacing + m.bottom);
}

QRect CContactWidget::rowBackgroundRect(const ContactCardRow &row) const
{
    // Half a gap on each side and the whole gap between the columns make the two gaps added to the
    // width. The height takes in the full line spacing, so the backgrounds of neighbouring rows
    // meet without a seam.
    return QRect(row.label.rect.left() - m_columnGap / 2, row.label.rect.top() - m_lineSpacing / 2,
                 row.label.rect.width() + row.value.rect.width() + 2 * m_columnGap,
                 row.label.rect.height() + m_lineSpacing);
}

const QPixmap &CContactWidget::rowImage(int rowIndex, int rowCount, Margins *margins) const
{
    const QPixmap *image = &m_middleImage;
    const Margins *m = &m_middleMargins;
    // Tested first because a lone row is both the first and the last. In a group of three, rows 0,
    // 1 and 2 get the top, middle and bottom image.
    if (rowCount == 1) {
        image = &m_singleImage;
        m = &m_singleMargins;
    } else if (rowIndex == 0) {
        image = &m_topImage;
        m = &m_topMargins;
    } else if (rowIndex == rowCount - 1) {
        image = &m_bottomImage;
        m = &m_bottomMargins;
    }
    if (margins)
        *margins = *m;
    return *image;
}

void CContactWidget::changeEvent(QEvent *event)
{
    QFrame::changeEvent(event);
    // The labels and titles were translated when the card was built, so they have to be made anew.
    if (event->type() == QEvent::LanguageChange)
        build();
}

void CContactWidget::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // Changes of height alone are ignored, as they come from layoutCard() itself.
    if (m_contact && width() != m_laidOutWidth) {
        layoutCard();
        update();
    }
}

bool CContactWidget::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QFrame::event(event);
    auto *help = static_cast<QHelpEvent *>(event);
    // The pointers lead into m_header and m_groups and hold only while neither is changed, here
    // until the function returns.
    QList<const ContactCardText *> texts;
    for (const ContactCardText &line : m_header)
        texts << &line;
    for (const ContactCardGroup &group : qAsConst(m_groups)) {
        texts << &group.title;
        for (const ContactCardRow &row : group.rows)
            texts << &row.label << &row.value;
    }
    for (const ContactCardText *text : qAsConst(texts)) {
        // Only shortened texts have a tool tip, with the full text. The rectangle passed on makes
        // Qt hide the tip once the mouse leaves that text.
        if (text->elided && text->rect.contains(help->pos())) {
            QToolTip::showText(help->globalPos(), text->text, this, text->rect);
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void CContactWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Draws with the flags and line breaks the layout stored, so nothing is measured again while
    // painting.
    auto draw = [&painter](const ContactCardText &text, const QFont &font, const QColor &color) {
        painter.setFont(font);
        painter.setPen(color);
        painter.drawText(text.rect, text.flags, text.shown);
    };
    const QPixmap &photo = m_photo.isNull() ? m_defaultImage : m_photo;
    if (!photo.isNull()) {
        const qreal ratio = m_defaultImage.isNull() ? 1.0 : m_defaultImage.devicePixelRatio();
        QRect target(0, 0, qRound(photo.width() / ratio), qRound(photo.height() / ratio));
        // Centred, so a photo smaller than its reserved place, or of another shape, sits in the
        // middle of it.
        target.moveCenter(m_photoRect.center());
        painter.drawPixmap(target, photo);
    }
    const QColor ownColor = palette().color(QPalette::WindowText);
    draw(m_header[0], m_nameLabel->font(), m_nameLabel->palette().color(QPalette::WindowText));
    for (int i = 1; i < 5; ++i) {
        if (!m_header[i].text.isEmpty())
            draw(m_header[i], font(), ownColor);
    }
    for (const ContactCardGroup &group : m_groups) {
        if (!group.title.text.isEmpty())
            draw(group.title, m_groupLabel->font(), m_groupLabel->palette().color(QPalette::WindowText));
        for (int i = 0; i < group.rows.size(); ++i) {
            const ContactCardRow &row = group.rows.at(i);
            Margins m;
            const QPixmap &image = rowImage(i, group.rows.size(), &m);
            // Painted before the row's texts, which would otherwise be covered. The margins mark
            // the borders that keep their size while the middle of the image fills the row.
            if (!image.isNull())
                qDrawBorderPixmap(&painter, rowBackgroundRect(row), QMargins(m.left, m.top, m.right, m.bottom), image);
            draw(row.label, m_tagLabel->font(), m_tagLabel->palette().color(QPalette::WindowText));
            draw(row.value, font(), ownColor);
        }
    }
}
