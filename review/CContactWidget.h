#pragma once
#include "quenta/CContactHelper.h"
#include "review/PaneMargins.h"

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

class PRContactItem;
class QLabel;

// One text of the contact card with the flags and place the layout gave it.
struct ContactCardText
{
    QString text;
    int flags = 0;
    QRect rect;
    // What is drawn: the text broken into lines at its spaces; a word wider
    // than the whole line is elided and the full text becomes the tool tip.
    QString shown;
    bool elided = false;
};

struct ContactCardRow
{
    ContactCardText label;
    ContactCardText value;
};

struct ContactCardGroup
{
    ContactCardText title; // empty: no title line
    QList<ContactCardRow> rows;
};

// The contact card: photo, up to five header lines and groups of label and
// value rows, each row on a nine-part image chosen by its place in the
// group. Built from the record, laid out and painted by hand; the three
// child labels only lend their fonts and colours. The card takes the width
// its pane gives it and lays itself out again when that width changes;
// texts wrap only at spaces. GUI thread only.
class CContactWidget : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int lineSpacing READ lineSpacing WRITE setLineSpacing)
    Q_PROPERTY(int groupSpacing READ groupSpacing WRITE setGroupSpacing)
    Q_PROPERTY(QString singleLineImage READ emptyText WRITE setSingleLineImage)
    Q_PROPERTY(QString singleLineBorder READ emptyText WRITE setSingleLineBorder)
    Q_PROPERTY(QString topLineImage READ emptyText WRITE setTopLineImage)
    Q_PROPERTY(QString topLineBorder READ emptyText WRITE setTopLineBorder)
    Q_PROPERTY(QString middleLineImage READ emptyText WRITE setMiddleLineImage)
    Q_PROPERTY(QString middleLineBorder READ emptyText WRITE setMiddleLineBorder)
    Q_PROPERTY(QString bottomLineImage READ emptyText WRITE setBottomLineImage)
    Q_PROPERTY(QString bottomLineBorder READ emptyText WRITE setBottomLineBorder)
    Q_PROPERTY(QString defaultContactImage READ emptyText WRITE setDefaultContactImage)
public:
    // Margins: left, top, right, bottom.
    using Margins = PaneMargins;

    explicit CContactWidget(QWidget *parent = nullptr);

    bool setContact(PRContactItem *contact);
    PRContactItem *contact() const { return m_contact; }
    void clear();
    void setScrollBarReserve(int width) { m_scrollBarReserve = width; }

    int lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(int spacing) { m_lineSpacing = spacing; }
    int groupSpacing() const { return m_groupSpacing; }
    void setGroupSpacing(int spacing) { m_groupSpacing = spacing; }
    QString emptyText() const { return QString(); }
    void setSingleLineImage(const QString &path) { m_singleImage = loadImage(path); }
    void setSingleLineBorder(const QString &text) { readPaneMargins(text, m_singleMargins); }
    void setTopLineImage(const QString &path) { m_topImage = loadImage(path); }
    void setTopLineBorder(const QString &text) { readPaneMargins(text, m_topMargins); }
    void setMiddleLineImage(const QString &path) { m_middleImage = loadImage(path); }
    void setMiddleLineBorder(const QString &text) { readPaneMargins(text, m_middleMargins); }
    void setBottomLineImage(const QString &path) { m_bottomImage = loadImage(path); }
    void setBottomLineBorder(const QString &text) { readPaneMargins(text, m_bottomMargins); }
    void setDefaultContactImage(const QString &path);

    // What the layout made, for tests and the painting.
    const ContactCardText &headerLine(int line) const;
    const QList<ContactCardGroup> &groups() const { return m_groups; }
    QRect photoRect() const { return m_photoRect; }
    const QPixmap &photo() const { return m_photo; }
    QSize photoSize() const { return m_photoSize; }
    // The background rectangle of a row and the image and margins its place
    // gives it.
    QRect rowBackgroundRect(const ContactCardRow &row) const;
    const QPixmap &rowImage(int rowIndex, int rowCount, Margins *margins = nullptr) const;

protected:
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    static QPixmap loadImage(const QString &path);
    void build();
    // Decodes a large photo on a pool thread; the card shows it once done,
    // unless another contact came meanwhile.
    void decodePhotoInBackground(const QByteArray &bytes);
    void layoutCard();
    void placeText(ContactCardText &text, QPoint &pos, int width, const QFont &font, int spacing, int align) const;
    void addGroup(int code, const QList<ContactCardRow> &rows);
    QString propertyLabel(const ContactProperty &property) const;

    PRContactItem *m_contact = nullptr;
    QPixmap m_defaultImage;
    QPixmap m_photo;
    int m_photoRequest = 0;
    ContactCardText m_header[5]; // name, phonetic name, nickname, job line, company
    QList<ContactCardGroup> m_groups;
    Margins m_contentMargins;
    int m_columnGap;
    int m_lineSpacing;
    int m_groupSpacing;
    QLabel *m_nameLabel;
    QLabel *m_tagLabel;
    int m_labelColumnWidth;
    int m_laidOutWidth = -1;
    int m_scrollBarReserve = 12;
    QPixmap m_singleImage;
    Margins m_singleMargins{0, 0, 0, 0};
    QPixmap m_topImage;
    Margins m_topMargins{0, 0, 0, 0};
    QPixmap m_middleImage;
    Margins m_middleMargins{0, 0, 0, 0};
    QPixmap m_bottomImage;
    Margins m_bottomMargins{0, 0, 0, 0};
    QSize m_photoSize;
    QRect m_photoRect;
    QLabel *m_groupLabel;
    CContactHelper m_labels;
};
