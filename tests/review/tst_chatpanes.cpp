/*
 * Fills the contact card, the message pane and the WhatsApp pane with items built in memory and
 * checks the rows, texts, pictures and geometry that result. Data takes one path in all three: an
 * item is filled, handed to the pane as a raw pointer by setContact() or setItem(), and turned
 * into card groups or model rows, which a delegate measures in the two chat panes. Items therefore
 * have to stay alive while they are shown. Pictures of many pixels arrive later from another
 * thread, so those tests keep the event loop running while they wait.
 */
#include "common/TestEnvironment.h"

#include "morvit/PRContactItem.h"
#include "morvit/PRSMSItem.h"
#include "morvit/PRWhatsappChat.h"
#include "quenta/CContactHelper.h"
#include "quenta/SMSHelper.h"
#include "review/CContactFrame.h"
#include "review/CContactWidget.h"
#include "review/SMSChartDelegate.h"
#include "review/SmsChartModel.h"
#include "review/SmsDetailWdg.h"
#include "review/WhatsappChartDelegate.h"
#include "review/WhatsappChartItem.h"
#include "review/WhatsappChartModel.h"
#include "review/WhatsappDetailWdg.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_SmsDetailWdg.h"
#include "ui_WhatsappDetailWdg.h"

#include <QApplication>
#include <QBuffer>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolTip>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>

namespace {

// Hands the path back so that a call can stand directly inside a setter. The file's suffix decides
// the format.
QString savePicture(const QString &path, const QSize &size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    image.save(path);
    return path;
}

// Encodes in memory, because message pieces carry the picture's bytes and not a path.
QByteArray pngBytes(const QSize &size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A null text gives a message without pieces, whereas an empty but non-null text still adds an
// empty piece. The sender index 1 matches the first member that conversation() creates; tests with
// another sender overwrite it.
AbMsgContent message(const QDateTime &date, const QString &text, bool deleted = false, bool out = false)
{
    AbMsgContent m;
    m.date = date;
    m.deleted = deleted ? 1 : 0;
    m.outgoing = out ? 1 : 0;
    m.identifierIndex = 1;
    if (!text.isNull())
        m.pieces << AbMsgPiece{QStringLiteral("text/plain"), text.toUtf8(), QString()};
    return m;
}

// Members are keyed from 1, so member 1 gets the number +15550101. The caller owns the item and
// has to keep it while a pane shows it.
std::unique_ptr<PRSMSItem> conversation(const QList<AbMsgContent> &messages, int members = 1)
{
    std::unique_ptr<PRSMSItem> item(PRSMSItem::createItem());
    for (int i = 1; i <= members; ++i)
        item->detailContent().identifiers.insert(
            i, AbMsgIdentifier{i, QStringLiteral("+1555010%1").arg(i), QStringLiteral("Member %1").arg(i)});
    item->detailContent().contents = messages;
    // Runs after the contents are in place, because it works out values from them:
    // messageTimeLines() finds the deleted flag set without setting it.
    item->updateValues();
    return item;
}

// Turns the rows into strings, so a whole list can be compared at once. A row without a message is
// a time line; a message without pieces gives a bare "msg:".
QStringList rowTexts(SmsDetailWdg &pane)
{
    QStringList texts;
    QStandardItemModel *model = pane.chartModel()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        auto *item = static_cast<SMSChartItem *>(model->item(r));
        texts << (item->message() ? QStringLiteral("msg:") + QString::fromUtf8(item->message()->pieces.value(0).data)
                                  : QStringLiteral("time:") + item->text());
    }
    return texts;
}

} // namespace

// The contact card, the message pane with its bubbles and the WhatsApp
// pane with its bubbles.
class TestChatPanes : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // The 3 seconds matter: 37 seconds later is 10:15:40, still the same minute, while 60 seconds
    // later is 10:16:03.
    const QDateTime m_day{QDate(2024, 5, 1), QTime(10, 15, 3)};

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // ---- contact card ----

    void contactHeaderAndGroups()
    {
        std::unique_ptr<PRContactItem> contact(PRContactItem::createItem());
        ContactItem &c = contact->detailContent();
        c.displayName = "Anna Berg";
        c.nickName = "Annie";
        c.jobTitle = "Engineer";
        c.company = "Acme";
        c.firstNameYomi = "An";
        // The last number in the braces is the property's group: 3 for phones, and further down 4
        // for mail and 12 for dates. The expected titles are looked up with the same numbers.
        c.phones << ContactSimpleProperty{{1, "mobile", "", 3}, "+15550100"};
        c.emails << ContactSimpleProperty{{2, "home", "", 4}, "anna@example.org"};
        c.birthday = QDateTime(); // no valid birthday: no row
        c.dates << ContactDate{{3, "anniversary", "", 12}, true, QDateTime(QDate(2010, 6, 1), QTime())};
        c.notes = "Lunch on Fridays";
        c.groups = QStringList{"Friends"};
        contact->updateValues();
        CContactFrame frame;
        frame.resize(400, 300);
        QVERIFY(frame.setContact(contact.get()));
        CContactWidget *card = frame.card();
        QCOMPARE(card->headerLine(0).text, QStringLiteral("Anna Berg"));
        QCOMPARE(card->headerLine(1).text, QStringLiteral("An"));
        // The card puts the nickname in quotation marks; the other header lines appear as they
        // were entered.
        QCOMPARE(card->headerLine(2).text, QStringLiteral("\"Annie\""));
        QCOMPARE(card->headerLine(3).text, QStringLiteral("Engineer"));
        QCOMPARE(card->headerLine(4).text, QStringLiteral("Acme"));
        CContactHelper labels;
        QStringList titles;
        for (const ContactCardGroup &g : card->groups())
            titles << g.title.text;
        // Groups come in the card's own order, with the notes last, although the notes were filled
        // in before the groups.
        QCOMPARE(titles,
                 (QStringList{labels.convertGroupLabel(3), labels.convertGroupLabel(4), labels.convertGroupLabel(12),
                              labels.labelForGroup(), labels.groupLabelForNotes()}));
        QCOMPARE(card->groups().at(2).rows.size(), 1); // the date only, no birthday
        QCOMPARE(card->groups().at(3).rows.first().value.text, QStringLiteral("Friends"));
        // Header lines sit beside the photo, groups below it; the card grew.
        QVERIFY(card->headerLine(0).rect.left() >= card->photoRect().right());
        QVERIFY(card->groups().first().title.rect.top() > card->photoRect().bottom());
        QVERIFY(card->height() > card->groups().last().rows.last().value.rect.bottom());

        // Without a default image the photo keeps its 100 x 100 (zoomed) place.
        const int side = qRound(100 * YvResourceMgr::getZoomDPI());
        QCOMPARE(card->photoSize(), QSize(side, side));

        // After clear() the frame must hold no pointer to the contact, so that its owner may
        // delete it.
        frame.clear();
        QVERIFY(!frame.shownItem());
        QVERIFY(card->groups().isEmpty());
    }

    // A photo of many pixels is decoded off the GUI thread at the size the
    // card shows; the card shows it once it is ready.
    void largeContactPhotoDecodedAside()
    {
        // One bit per pixel keeps 64 million pixels at about 8 MB in memory; 32 bits would need
        // 256 MB.
        QImage big(8000, 8000, QImage::Format_Mono);
        big.fill(1);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(big.save(&buffer, "PNG"));
        std::unique_ptr<PRContactItem> contact(PRContactItem::createItem());
        contact->detailContent().displayName = "Big";
        contact->detailContent().photo = buffer.data();
        contact->updateValues();
        CContactFrame frame;
        frame.resize(400, 300);
        QVERIFY(frame.setContact(contact.get()));
        CContactWidget *card = frame.card();
        QVERIFY(card->photo().isNull()); // not decoded on the way
        // The macro keeps processing events while it waits, which lets the finished picture reach
        // the card.
        QTRY_VERIFY_WITH_TIMEOUT(!card->photo().isNull(), 10000);
        QCOMPARE(card->photo().size(), card->photoSize());
    }

    // Rows sit on the image of their place: one row the single image, three
    // rows the first, middle and last images.
    void contactRowImagesByPlace()
    {
        CContactFrame frame;
        CContactWidget *card = frame.card();
        // Four plain, different colours, so one sampled pixel tells which image lies under a row,
        // however the image was stretched.
        const QColor single(Qt::red), top(Qt::green), middle(Qt::blue), bottom(Qt::magenta);
        card->setSingleLineImage(savePicture(m_dir.filePath("single.png"), {10, 10}, single));
        card->setTopLineImage(savePicture(m_dir.filePath("top.png"), {10, 10}, top));
        card->setMiddleLineImage(savePicture(m_dir.filePath("middle.png"), {10, 10}, middle));
        card->setBottomLineImage(savePicture(m_dir.filePath("bottom.png"), {10, 10}, bottom));
        card->setSingleLineBorder("2,2,2,2");
        // Three parts are one too few. The setting is ignored, as the margins read at the end
        // show.
        card->setTopLineBorder("2,2,2");
        std::unique_ptr<PRContactItem> contact(PRContactItem::createItem());
        ContactItem &c = contact->detailContent();
        c.displayName = "Ben";
        // Three phones fill the first, middle and last places of one group, while the single mail
        // address below makes a group of one row.
        for (int i = 0; i < 3; ++i)
            c.phones << ContactSimpleProperty{{i, "mobile", "", 3}, QStringLiteral("+1555000%1").arg(i)};
        c.emails << ContactSimpleProperty{{9, "work", "", 4}, "ben@example.org"};
        contact->updateValues();
        frame.setContact(contact.get());
        const QImage shot = card->grab().toImage();
        // Samples one pixel in from the left edge at half height, where the background shows and
        // no text is expected.
        auto sample = [&](const ContactCardRow &row) {
            const QRect bg = card->rowBackgroundRect(row);
            return shot.pixelColor(bg.left() + 1, bg.center().y());
        };
        const QList<ContactCardRow> &phones = card->groups().at(0).rows;
        QCOMPARE(sample(phones.at(0)), top);
        QCOMPARE(sample(phones.at(1)), middle);
        QCOMPARE(sample(phones.at(2)), bottom);
        QCOMPARE(sample(card->groups().at(1).rows.first()), single);
        CContactWidget::Margins m;
        // Row 0 of 3 asks for the top image, whose border string was the incomplete one.
        card->rowImage(0, 3, &m);
        QCOMPARE(m.left, 0); // three parts changed nothing
    }

    // The card takes its pane's width, follows it when the pane is resized,
    // breaks lines only between words and elides a word no line can hold,
    // showing the whole text as its tool tip; a new contact starts at the top.
    void contactFitsItsPane()
    {
        // The first words leave places to break a line, but the run of 300 letters has none and
        // fits no line, so it has to be elided.
        const QString notes = QStringLiteral("Call before noon ") + QString(300, QLatin1Char('x'));
        std::unique_ptr<PRContactItem> contact(PRContactItem::createItem());
        ContactItem &c = contact->detailContent();
        c.displayName = "Chen";
        c.notes = notes;
        c.emails << ContactSimpleProperty{{1, "work", "", 4}, "anna@example.com"};
        c.urls << ContactSimpleProperty{{2, "homepage", "", 22}, "https://example.com/anna"};
        c.dates << ContactDate{{3, "anniversary", "", 12}, true, QDateTime(QDate(2010, 6, 1), QTime())};
        // Twelve phones make the card taller than the 300 pixels of the pane, which the scrolling
        // check at the end needs.
        for (int i = 0; i < 12; ++i)
            c.phones << ContactSimpleProperty{{10 + i, "home", "", 3}, QStringLiteral("+1 555 01%1").arg(i)};
        contact->updateValues();
        CContactFrame frame;
        frame.resize(420, 300);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QVERIFY(frame.setContact(contact.get()));
        CContactWidget *card = frame.card();
        auto *area = frame.findChild<QScrollArea *>(QStringLiteral("scrollArea"));
        QVERIFY(area);
        // The card takes the full width inside the frame, with nothing set aside for a vertical
        // scroll bar.
        QCOMPARE(card->width(), area->width() - 2 * area->frameWidth());

        // Each piece shown has to be a whole word of the original or end in an ellipsis. For "Call
        // before noon" a line ending in "befo" would fail, while "xxx" followed by the ellipsis
        // passes.
        auto wordsKept = [](const ContactCardText &t) {
            const QStringList words = t.text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            for (const QString &w : t.shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                if (!words.contains(w) && !w.endsWith(QChar(0x2026)))
                    return false;
            }
            return true;
        };
        // The first width is the present one; the second forces a new layout that has to shorten
        // or break more.
        for (int width : {420, 260}) {
            frame.resize(width, 300);
            QTRY_COMPARE(card->width(), area->width() - 2 * area->frameWidth());
            for (const ContactCardGroup &g : card->groups()) {
                for (const ContactCardRow &row : g.rows) {
                    for (const ContactCardText *t : {&row.label, &row.value}) {
                        QVERIFY2(wordsKept(*t), qPrintable(t->shown));
                        // Line breaks are already part of the shown text. With a wrap flag set,
                        // painting could break the lines again at other places than those
                        // measured.
                        QVERIFY(!(t->flags & (Qt::TextWrapAnywhere | Qt::TextWordWrap)));
                        QVERIFY(t->rect.right() < card->width());
                        // Measures line by line, since the text as a whole holds the breaks that
                        // the layout put in.
                        for (const QString &line : t->shown.split(QLatin1Char('\n')))
                            QVERIFY(card->fontMetrics().horizontalAdvance(line) <= t->rect.width());
                    }
                }
            }
        }
        // The two short addresses stay whole on one line at the wider size.
        frame.resize(420, 300);
        QTRY_COMPARE(card->width(), area->width() - 2 * area->frameWidth());
        // Phones form group 0, so the mail address is in group 1.
        const ContactCardRow &mail = card->groups().at(1).rows.first();
        QCOMPARE(mail.value.shown, QStringLiteral("anna@example.com"));
        QVERIFY(!mail.value.elided);

        const ContactCardRow &note = card->groups().last().rows.first();
        QVERIFY(note.value.elided);
        QVERIFY(note.value.shown.startsWith(QStringLiteral("Call before noon")));
        // Sends the tool tip event by hand at the middle of the note, so the test does not depend
        // on the mouse or on hover delays.
        QHelpEvent tip(QEvent::ToolTip, note.value.rect.center(), card->mapToGlobal(note.value.rect.center()));
        QApplication::sendEvent(card, &tip);
        QTRY_COMPARE(QToolTip::text(), notes);

        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        // Makes sure the pane really scrolled; otherwise the 0 expected for the next contact would
        // prove nothing.
        QVERIFY(area->verticalScrollBar()->value() > 0);
        std::unique_ptr<PRContactItem> next(PRContactItem::createItem());
        next->detailContent().displayName = "Dora";
        next->updateValues();
        frame.clear();
        frame.setContact(next.get());
        QCOMPARE(area->verticalScrollBar()->value(), 0);
    }

    // ---- message pane ----

    void messageTimeLines_data()
    {
        QTest::addColumn<QList<int>>("seconds"); // offsets of the messages
        QTest::addColumn<QList<bool>>("deleted");
        QTest::addColumn<QList<bool>>("withText");
        QTest::addColumn<bool>("onlyDeleted");
        QTest::addColumn<QStringList>("rows");
        // Both times read 10:15, yet the second message gets its own line: the full time decides,
        // not the minute shown.
        QTest::newRow("same minute, two lines")
            << QList<int>{0, 37} << QList<bool>{false, false} << QList<bool>{true, true} << false
            << QStringList{"time:2024-05-01 10:15", "msg:a", "time:2024-05-01 10:15", "msg:b"};
        QTest::newRow("same time, one line") << QList<int>{0, 0} << QList<bool>{false, false} << QList<bool>{true, true}
                                             << false << QStringList{"time:2024-05-01 10:15", "msg:a", "msg:b"};
        // The first message has no content and adds no row, but its time still counts as the last
        // one seen. So "b", sent at the same time, gets no time line.
        QTest::newRow("no pieces still sets the time") << QList<int>{0, 0} << QList<bool>{false, false}
                                                       << QList<bool>{false, true} << false << QStringList{"msg:b"};
        // With the filter on, "b" at 10:16 is skipped. Had it changed the remembered time, "c" at
        // 10:15 would start with a time line of its own.
        QTest::newRow("filter skips without touching the time")
            << QList<int>{0, 60, 0} << QList<bool>{true, false, true} << QList<bool>{true, true, true} << true
            << QStringList{"time:2024-05-01 10:15", "msg:a", "msg:c"};
    }
    void messageTimeLines()
    {
        QFETCH(QList<int>, seconds);
        QFETCH(QList<bool>, deleted);
        QFETCH(QList<bool>, withText);
        QFETCH(bool, onlyDeleted);
        QFETCH(QStringList, rows);
        QList<AbMsgContent> messages;
        // Messages are named "a", "b", "c" by position. A null string stands for no text, which
        // message() turns into a message without pieces.
        for (int i = 0; i < seconds.size(); ++i)
            messages << message(m_day.addSecs(seconds.at(i)), withText.at(i) ? QString(QChar('a' + i)) : QString(),
                                deleted.at(i));
        auto item = conversation(messages);
        SmsDetailWdg pane;
        pane.show();
        QVERIFY(pane.setItem(item.get()));
        if (onlyDeleted) {
            QVERIFY(item->flag(PRAbstractItem::FlagDeleted));
            // Clicks the box rather than setting the filter, so the path from the check box to the
            // list is covered too.
            pane.form()->chkSmsShowDeleted->click();
            QVERIFY(pane.showOnlyDeleted());
            QVERIFY(pane.form()->chkSmsShowDeleted->isChecked());
        }
        QCOMPARE(rowTexts(pane), rows);
    }

    void messageHeader_data()
    {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("deleted");
        QTest::addColumn<bool>("deletedShown");
        QTest::addColumn<bool>("switchShown");
        QTest::newRow("3 of 12 deleted") << 12 << 3 << true << true;
        // With everything deleted the filter would leave the list as it is, so the switch is
        // hidden while the count stays visible.
        QTest::newRow("all deleted") << 12 << 12 << true << false;
        QTest::newRow("none deleted") << 12 << 0 << false << false;
    }
    void messageHeader()
    {
        QFETCH(int, total);
        QFETCH(int, deleted);
        QFETCH(bool, deletedShown);
        QFETCH(bool, switchShown);
        QList<AbMsgContent> messages;
        // The first messages are the deleted ones. They lie a minute apart, so their times differ.
        for (int i = 0; i < total; ++i)
            messages << message(m_day.addSecs(i * 60), QStringLiteral("m%1").arg(i), i < deleted);
        auto item = conversation(messages, 2);
        SmsDetailWdg pane;
        pane.show();
        pane.setItem(item.get());
        Ui::SmsDetailWdg *ui = pane.form();
        QCOMPARE(ui->lblTotal->text(), QStringLiteral("Total: %1").arg(total));
        // The text is set even for a count of 0; what changes then is just the label's visibility.
        QCOMPARE(ui->lblDeleted->text(), QStringLiteral("Deleted: <font color ='red'>%1</font>").arg(deleted));
        QCOMPARE(ui->lblDeleted->isVisible(), deletedShown);
        QCOMPARE(ui->frmSmsShowDeleted->isVisible(), switchShown);
        // fullText() is compared because the label may show a shortened text when it is narrow.
        QCOMPARE(ui->lblMsgContacts->fullText(), QStringLiteral("Member 1, Member 2"));

        // An empty conversation next shows no one's contacts or counts.
        auto empty = conversation({});
        pane.clear();
        pane.setItem(empty.get());
        QCOMPARE(ui->lblMsgContacts->fullText(), QString());
        QCOMPARE(ui->lblTotal->text(), QStringLiteral("Total: 0"));
        QVERIFY(!ui->lblDeleted->isVisible());
        QVERIFY(!ui->frmSmsShowDeleted->isVisible());
        // A null item is refused with false.
        QVERIFY(!pane.setItem(nullptr));
    }

    // Texts of the phone stay plain; the contacts' tool tip is escaped.
    void messageHeaderIsPlainText()
    {
        auto item = conversation({message(m_day, "hi")});
        // The name changes after updateValues(), so the pane has to take it from the identifiers
        // when the item is set.
        item->detailContent().identifiers[1].name = "<b>Bold</b>";
        SmsDetailWdg pane;
        pane.setItem(item.get());
        QCOMPARE(pane.form()->lblMsgContacts->textFormat(), Qt::PlainText);
        // Qt shows a tool tip as rich text when it looks like markup, so the name is escaped and
        // its tags appear as characters.
        QVERIFY(pane.form()->lblMsgContacts->toolTip().contains("&lt;b&gt;Bold&lt;/b&gt;"));
    }

    // The check box of a conversation whose deleted flag is off changes the
    // box but not the list; clear() turns the filter off again.
    void messageFilterGuard()
    {
        auto item = conversation({message(m_day, "a"), message(m_day.addSecs(60), "b", true)});
        // The second message is deleted, but the conversation's flag is switched off by hand. This
        // shows that the flag decides, not the messages.
        item->setFlag(false, PRAbstractItem::FlagDeleted);
        SmsDetailWdg pane;
        pane.show();
        pane.setItem(item.get());
        const QStringList before = rowTexts(pane);
        pane.form()->chkSmsShowDeleted->click();
        QVERIFY(!pane.showOnlyDeleted());
        QCOMPARE(rowTexts(pane), before);

        item->setFlag(true, PRAbstractItem::FlagDeleted);
        pane.form()->chkSmsShowDeleted->click();
        // The refused click had already checked the box, so this second click finds it checked;
        // the filter goes on all the same and does not simply copy the box's state.
        QVERIFY(pane.showOnlyDeleted());
        // One time line and the deleted message "b".
        QCOMPARE(rowTexts(pane).size(), 2);
        pane.clear();
        QVERIFY(!pane.showOnlyDeleted());
        // The same item set again after clear() gives the full list, with the box unchecked.
        pane.setItem(item.get());
        QCOMPARE(rowTexts(pane), before);
        QVERIFY(!pane.form()->chkSmsShowDeleted->isChecked());
    }

    void messageProperties()
    {
        SmsDetailWdg pane;
        QCOMPARE(pane.chartRecvMsgImageBorder(), QStringLiteral("0,-1,-1,0"));
        pane.setChartRecvMsgImageBorder("12,20,12,20");
        QCOMPARE(pane.chartRecvMsgImageBorder(), QStringLiteral("12,20,12,20"));
        // The parts run top, right, bottom, left, so 12 is the top and the last 20 the left.
        QCOMPARE(pane.recvMsgBorder().left, 20);
        QCOMPARE(pane.recvMsgBorder().top, 12);
        // A string without exactly four parts is ignored and the earlier border stays.
        pane.setChartRecvMsgImageBorder("1,2,3");
        QCOMPARE(pane.chartRecvMsgImageBorder(), QStringLiteral("12,20,12,20"));
        // With four parts the string is accepted, and a part that is no number counts as 0.
        pane.setChartSendMsgImageBorder("4,x,6,7");
        QCOMPARE(pane.chartSendMsgImageBorder(), QStringLiteral("4,0,6,7"));

        const QString a = savePicture(m_dir.filePath("m1.png"), {8, 8}, Qt::red);
        const QString b = savePicture(m_dir.filePath("m2.png"), {9, 9}, Qt::green);
        // Five paths are one short of the six needed, so no icon is set at all.
        pane.setChartMediaImage(QStringList{a, a, a, a, a}.join('*'));
        QVERIFY(pane.mediaIcon(3).isNull());
        // The second and sixth pictures differ in size from the rest, so the sizes below show
        // which path serves which type. The order of the paths is not the order of the type
        // numbers.
        pane.setChartMediaImage(QStringList{a, b, a, a, a, b}.join('*'));
        QCOMPARE(pane.mediaIcon(3).size(), QSize(8, 8)); // path 1: type 3
        QCOMPARE(pane.mediaIcon(2).size(), QSize(9, 9)); // path 2: type 2
        QCOMPARE(pane.mediaIcon(4).size(), QSize(9, 9)); // path 6: type 4
        QVERIFY(pane.mediaIcon(6).isNull());
        pane.setChartRecvMsgImage(a);
        QVERIFY(pane.recvMsgPixmap().isNull()); // one path is too few
        pane.setChartRecvMsgImage(a + "*" + b);
        QCOMPARE(pane.recvMsgPixmap().size(), QSize(8, 8));
        QCOMPARE(pane.charMsgDeletedColor(), QColor(Qt::red));
    }

    // A message picture of many pixels shows its icon until it is decoded
    // aside at the bubble's 100 x 100.
    void largeMessagePictureDecodedAside()
    {
        SmsDetailWdg pane;
        QImage big(8000, 8000, QImage::Format_Mono);
        big.fill(1);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(big.save(&buffer, "PNG"));
        // The null text leaves the picture as the message's single piece, so the row has exactly
        // one part.
        AbMsgContent media = message(m_day, QString());
        media.pieces << AbMsgPiece{"image/png", bytes, "big.png"};
        // The row is used without a model. It points to the message, which is declared first and
        // so outlives it.
        SMSChartItem row(&pane);
        row.setMessage(&media);
        row.buildParts();
        QCOMPARE(row.parts().size(), 1);
        QVERIFY(row.parts().first().isIcon);
        // The part is replaced in place once the decoded picture arrives, so the row's parts are
        // asked for again on each try.
        QTRY_VERIFY_WITH_TIMEOUT(!row.parts().first().isIcon, 10000);
        QCOMPARE(row.parts().first().pixmap.size(), QSize(100, 100));
    }

    // Geometry of bubbles in a list 600 wide.
    void bubbleGeometryAtWidth600()
    {
        SmsDetailWdg pane;
        pane.resize(600, 400);
        pane.show();
        QListView *list = pane.chartListView();
        list->resize(600, 300);
        pane.setChartRecvMsgImageBorder("5,6,7,8"); // top, right, bottom, left
        pane.setChartSendMsgImageBorder("5,6,7,8");
        // Five times as wide as high, and wider than a bubble in this list allows, so narrowing it
        // shows whether the aspect is kept.
        const QString icon = savePicture(m_dir.filePath("wide-icon.png"), {300, 60}, Qt::gray);
        // The same icon in all six places makes the result independent of the media type.
        pane.setChartMediaImage(QStringList{icon, icon, icon, icon, icon, icon}.join('*'));
        const QString failed = savePicture(m_dir.filePath("failed.png"), {12, 12}, Qt::red);
        pane.setSendMsgFailedImage(failed);

        AbMsgContent received = message(m_day, "short");
        AbMsgContent sent = message(m_day, "short", false, true);
        sent.sendFailed = 1;
        AbMsgContent media = message(m_day, QString());
        media.pieces << AbMsgPiece{"audio/amr", "x", "a.amr"} << AbMsgPiece{"image/png", pngBytes({400, 300}), "p.png"}
                     << AbMsgPiece{"image/png", pngBytes({80, 60}), "s.png"};
        // A word without spaces can be broken only between letters, which the text flags checked
        // below have to allow.
        AbMsgContent longWord = message(m_day, QString(400, QLatin1Char('w')));
        auto item = conversation({received, sent, media, longWord});
        pane.setItem(item.get());
        auto *delegate = static_cast<SMSChartDelegate *>(list->itemDelegate());
        // Finds a row by message number and skips the time lines. All four messages share one
        // time, so a single time line comes first and message 0 is row 1. The result is null when
        // there are fewer messages.
        auto row = [&](int messageNo) {
            QStandardItemModel *m = pane.chartModel()->model();
            int seen = 0;
            for (int r = 0; r < m->rowCount(); ++r) {
                auto *it = static_cast<SMSChartItem *>(m->item(r));
                if (it->message() && seen++ == messageNo)
                    return it;
            }
            return static_cast<SMSChartItem *>(nullptr);
        };
        const QRect rect(0, 0, 600, 200);
        const auto r = delegate->layoutBubble(row(0), rect);
        QCOMPARE(r.bubble.left(), 10);
        // The left border of 8, the content and the right border of 6 give 374. The word "short"
        // needs far less than 360, so the minimum decides.
        QCOMPARE(r.bubble.width(), 8 + 360 + 6); // content at least int(600 x 0.6)
        const auto s = delegate->layoutBubble(row(1), rect);
        // rect.right() is 599, so the mark ends at 593. If it is 12 wide it starts at 582, and the
        // bubble ends at 571.
        QCOMPARE(s.failure.right(), rect.right() - 6);
        QCOMPARE(s.bubble.right(), s.failure.left() - 1 - 10);
        QList<ChartPartSize> sizes;
        int spacing = 0;
        // Fills one entry per piece in the order of the pieces: the audio icon, the large picture
        // and the small one.
        delegate->contentSize(row(2), sizes, spacing);
        QCOMPARE(sizes.size(), 3);
        // 300 x 60 narrowed to 180 keeps its 5 to 1 shape and becomes 36 high.
        QCOMPARE(QSize(sizes[0].pictureWidth, sizes[0].pictureHeight), QSize(180, 36)); // icon narrowed to 180
        // 400 is scaled to 100, and 300 by the same factor to 75.
        QCOMPARE(QSize(sizes[1].pictureWidth, sizes[1].pictureHeight), QSize(100, 75)); // thumbnail of 400 x 300
        QCOMPARE(QSize(sizes[2].pictureWidth, sizes[2].pictureHeight), QSize(80, 60));  // small picture kept
        const QSize wrapped = delegate->textSize(row(3), QString(400, QLatin1Char('w')), 360);
        QVERIFY(wrapped.width() <= 360);
        QCOMPARE(row(3)->textFlags(), int(Qt::TextWrapAnywhere));
        // Row 0 is the time line. The default option has an empty rectangle, and the hint must
        // still leave room for a line of text.
        QVERIFY(delegate->sizeHint(QStyleOptionViewItem(), pane.chartModel()->model()->index(0, 0)).height() > 10);
    }

    // In a group conversation received rows are one line taller and carry
    // the sender line 16 in and 5 down; the sender is the participant's key.
    void sendersInAGroup()
    {
        SmsDetailWdg pane;
        pane.show();
        pane.chartListView()->resize(500, 300);
        AbMsgContent fromTwo = message(m_day, "hello");
        fromTwo.identifierIndex = 2;
        // Sent 5 seconds later, so it gets its own time line. The rows are time, "hello", time,
        // "hi", which puts the messages at 1 and 3.
        AbMsgContent mine = message(m_day.addSecs(5), "hi", false, true);
        auto group = conversation({fromTwo, mine}, 2);
        // Holds the same messages but one member, so any difference in height comes from the
        // number of members.
        auto single = conversation({fromTwo, mine}, 1);
        auto *delegate = static_cast<SMSChartDelegate *>(pane.chartListView()->itemDelegate());
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 500, 100);
        auto heights = [&](PRSMSItem *conv) {
            pane.clear();
            pane.setItem(conv);
            QStandardItemModel *m = pane.chartModel()->model();
            return QList<int>{delegate->sizeHint(option, m->index(1, 0)).height(),
                              delegate->sizeHint(option, m->index(3, 0)).height()};
        };
        const QList<int> inSingle = heights(single.get());
        // The group is measured last, so it is still shown when the sender is checked below.
        const QList<int> inGroup = heights(group.get());
        const int line = QFontMetrics(pane.chartListView()->viewport()->font()).lineSpacing();
        QCOMPARE(inGroup.at(0), inSingle.at(0) + line);
        // One's own message carries no sender line and keeps its height in the group.
        QCOMPARE(inGroup.at(1), inSingle.at(1));
        auto *received = static_cast<SMSChartItem *>(pane.chartModel()->model()->item(1));
        QCOMPARE(received->senderKey(), QStringLiteral("2"));
        QMap<QString, QString> ids;
        // The row's key has to be found in the map that SMSHelper builds, or the sender could not
        // be looked up by it.
        SMSHelper::addrIds(group->detailContent(), ids);
        QVERIFY(ids.contains(received->senderKey()));
        const auto b = delegate->layoutBubble(received, option.rect);
        QCOMPARE(b.sender.topLeft(), QPoint(16, 5));
    }

    // The nine pieces of a 3 x 3 pixmap with borders of 1: corners keep
    // their colour in the corners, edges along the edges, the centre inside.
    void drawBorderImageOnNineColours()
    {
        QImage source(3, 3, QImage::Format_RGB32);
        QColor colours[3][3];
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 3; ++x) {
                // Red grows with x and green with y, so each of the nine pixels has its own colour
                // and a swapped piece shows.
                colours[y][x] = QColor(40 + 80 * x, 40 + 80 * y, 90);
                source.setPixelColor(x, y, colours[y][x]);
            }
        QImage target(30, 20, QImage::Format_RGB32);
        // Black is none of the nine colours, so a pixel left unpainted fails the comparison.
        target.fill(Qt::black);
        {
            // The inner block ends the painter before the target's pixels are read.
            QPainter p(&target);
            SMSChartDelegate::drawBorderImage(&p, QRect(0, 0, 30, 20), QPixmap::fromImage(source), 1, 1, 1, 1);
            // A null pixmap must draw nothing: the samples below still expect the first picture.
            SMSChartDelegate::drawBorderImage(&p, QRect(0, 0, 30, 20), QPixmap(), 1, 1, 1, 1);
        }
        // With borders of 1 in a target of 30 x 20, column 0 shows the source's left column,
        // column 29 its right one, and 1 to 28 the stretched middle. The point at 3, 3 is
        // therefore already centre, which shows that the corners are not scaled up.
        const struct
        {
            QPoint at;
            int x, y;
        } samples[] = {{{0, 0}, 0, 0},  {{29, 0}, 2, 0},  {{0, 19}, 0, 2},  {{29, 19}, 2, 2}, {{15, 0}, 1, 0},
                       {{0, 10}, 0, 1}, {{29, 10}, 2, 1}, {{15, 19}, 1, 2}, {{15, 10}, 1, 1}, {{3, 3}, 1, 1}};
        for (const auto &s : samples)
            QCOMPARE(target.pixelColor(s.at), colours[s.y][s.x]);
    }

    // ---- WhatsApp pane ----

    void whatsappRowsAndSubject()
    {
        PRWhatsappChat chat;
        // Holds markup for the tool tip check, and enough letters to overflow a pane 300 wide.
        chat.setSubject(QString("Anna Berg <b>") + QString(200, QLatin1Char('x')));
        chat.setType(PRWhatsappChat::Group);
        for (int i = 0; i < 3; ++i) {
            PRWhatsappMsg m;
            // The messages are a second apart, so each one starts with a time line.
            m.setMsgDate(m_day.addSecs(i));
            m.setContent(QStringLiteral("m%1").arg(i));
            chat.addMessage(m);
        }
        // A message without a date adds its own row but no time line.
        PRWhatsappMsg undated;
        undated.setContent("no date");
        chat.addMessage(undated);
        WhatsappDetailWdg pane;
        pane.resize(300, 300);
        pane.show();
        QVERIFY(pane.setItem(&chat));
        QCOMPARE(pane.chartModel()->model()->rowCount(), 7); // three time lines, four messages
        QCOMPARE(pane.form()->lblIcon->property("chatType").toInt(), 1);
        QVERIFY(pane.form()->lblSubject->text().endsWith(QChar(0x2026)));
        QVERIFY(pane.form()->lblSubject->toolTip().contains("&lt;b&gt;"));
        QCOMPARE(pane.form()->lblSubject->textFormat(), Qt::PlainText);
        pane.clear();
        QCOMPARE(pane.chartModel()->model()->rowCount(), 0);
        // The chat is no longer referenced after clear().
        QVERIFY(!pane.shownItem());
    }

    void whatsappPicturesAndIcons()
    {
        WhatsappDetailWdg pane;
        const QString normal = savePicture(m_dir.filePath("wa_icon.png"), {20, 20}, Qt::blue);
        // One pixel larger than the normal icon, so the size alone tells which of the two is
        // returned.
        const QString hover = savePicture(m_dir.filePath("wa_icon_hover.png"), {21, 21}, Qt::darkBlue);
        QStringList normals, hovers;
        for (int i = 0; i < 9; ++i) {
            normals << normal;
            hovers << hover;
        }
        pane.setChartMediaIcon(normals.join('|'));
        pane.setChartMediaIconHover(hovers.join('|'));
        PRWhatsappMsg big, small, audio, text;
        big.setType(1);
        big.setMedia(savePicture(m_dir.filePath("wa_big.png"), {400, 200}, Qt::yellow));
        small.setType(1);
        small.setMedia(savePicture(m_dir.filePath("wa_small.png"), {80, 60}, Qt::yellow));
        audio.setType(2);
        // The file does not exist; the row must still show the icon for its type.
        audio.setMedia(m_dir.filePath("missing.opus"));
        text.setType(0);
        WhatsappChartItem bigRow(&pane), smallRow(&pane), audioRow(&pane), textRow(&pane);
        bigRow.setMessage(&big);
        smallRow.setMessage(&small);
        audioRow.setMessage(&audio);
        textRow.setMessage(&text);
        // Scaled to fit 100 x 100 with its aspect kept: 400 x 200 becomes 100 x 50. The picture of
        // 80 x 60 below already fits and is not enlarged.
        QCOMPARE(bigRow.mediaPixmap(false).size(), QSize(100, 50));
        QCOMPARE(smallRow.mediaPixmap(false).size(), QSize(80, 60));
        QCOMPARE(audioRow.mediaPixmap(false).size(), QSize(20, 20));
        QCOMPARE(audioRow.mediaPixmap(true).size(), QSize(21, 21));
        // Type 0 is plain text and has no picture, even though all nine icons are set.
        QVERIFY(textRow.mediaPixmap(false).isNull());

        // A picture of many pixels is decoded aside: its icon first, then
        // the picture; a row gone meanwhile drops it.
        QImage huge(10000, 10000, QImage::Format_Mono);
        huge.fill(1);
        QVERIFY(huge.save(m_dir.filePath("wa_huge.png"), "PNG"));
        PRWhatsappMsg hugeMessage;
        hugeMessage.setType(1);
        hugeMessage.setMedia(m_dir.filePath("wa_huge.png"));
        WhatsappChartItem hugeRow(&pane);
        hugeRow.setMessage(&hugeMessage);
        // This first call gets the icon at once, while the decoding goes on in the background.
        QCOMPARE(hugeRow.mediaPixmap(false).size(), QSize(20, 20));
        // The macro asks the row again on each try, so a later call has to return the decoded
        // picture in place of the icon.
        QTRY_COMPARE_WITH_TIMEOUT(hugeRow.mediaPixmap(false).size(), QSize(100, 100), 30000);
        {
            WhatsappChartItem goneRow(&pane);
            goneRow.setMessage(&hugeMessage);
            // Called just to start the decoding; the row is destroyed at the end of the block,
            // quite possibly before the work is done.
            goneRow.mediaPixmap(false);
        }
        // Waits for the background work and then runs the pending events, so a late result for the
        // destroyed row would arrive here and not in a later test.
        QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
        QCoreApplication::processEvents();

        pane.setChartRecvMsgImageBorder("4,10,6,12");
        QCOMPARE(pane.chartRecvMsgImageBorder(), QStringLiteral("4,10,6,12"));
        QCOMPARE(pane.recvMsgBorder().left, 12);
        // Neither two parts nor an empty string replaces the border set before.
        pane.setChartRecvMsgImageBorder("1,2");
        pane.setChartRecvMsgImageBorder("");
        QCOMPARE(pane.chartRecvMsgImageBorder(), QStringLiteral("4,10,6,12"));
    }

    // With a device pixel ratio of 2 the icon lists take the "@2x" twins
    // that exist (run by the test "tst_chatpanes_dpr2").
    void whatsappHighDensityIconLists()
    {
        // The twins are looked for on dense screens only, so a ratio of 1 has nothing to check.
        if (qApp->devicePixelRatio() <= 1.0)
            QSKIP("needs a device pixel ratio of 2 (QT_SCALE_FACTOR=2)");
        const QString one = savePicture(m_dir.filePath("hd.png"), {10, 10}, Qt::blue);
        savePicture(m_dir.filePath("hd@2x.png"), {20, 20}, Qt::blue);
        // This picture gets no twin, so the list has to fall back to the plain file for that entry
        // alone.
        const QString lonely = savePicture(m_dir.filePath("lonely.png"), {10, 10}, Qt::blue);
        WhatsappDetailWdg pane;
        pane.setChartMediaIcon(one + "|" + lonely);
        // The twin is 20 x 20, so its size shows that it was chosen although the list names the
        // plain file.
        QCOMPARE(pane.mediaIcon(1, false).size(), QSize(20, 20));
        QCOMPARE(pane.mediaIcon(2, false).size(), QSize(10, 10));
    }

    // Geometry of WhatsApp bubbles in a list 500 wide.
    void whatsappGeometryAtWidth500()
    {
        WhatsappDetailWdg pane;
        pane.resize(500, 400);
        pane.show();
        pane.chartListView()->resize(500, 300);
        pane.setChartMediaIcon(savePicture(m_dir.filePath("wa_wide.png"), {200, 40}, Qt::gray));
        pane.setSendMsgFailedImage(savePicture(m_dir.filePath("wa_mark.png"), {10, 10}, Qt::red));
        // Top 2, right 3, bottom 4, left 5.
        pane.setChartSendMsgImageBorder("2,3,4,5");
        pane.setChartRecvMsgImageBorder("2,3,4,5");
        auto *delegate = static_cast<WhatsappChartDelegate *>(pane.chartListView()->itemDelegate());
        PRWhatsappMsg plain, withIcon, sending, notice;
        // Two words of 80 letters go well past the limit of 300, which is 500 x 0.6, so the text
        // has to wrap.
        plain.setContent(QString(80, QLatin1Char('a')) + " " + QString(80, QLatin1Char('b')));
        plain.setMember("Anna Berg");
        withIcon.setType(1);
        withIcon.setContent("caption");
        sending.setFromMe(true);
        // A message of one's own that is not yet sent gets a mark beside its bubble.
        sending.setSentDone(false);
        sending.setContent("on its way");
        notice.setType(6);
        notice.setContent("Ben joined");
        WhatsappChartItem plainRow(&pane), iconRow(&pane), sendingRow(&pane), noticeRow(&pane), timeRow(&pane);
        plainRow.setMessage(&plain);
        iconRow.setMessage(&withIcon);
        sendingRow.setMessage(&sending);
        noticeRow.setMessage(&notice);
        timeRow.setTimeLine("2024-05-01 10:15", false);
        QVERIFY(delegate->textSize(&plainRow, 0.6).width() <= 300);
        QSize media, text;
        delegate->contentSize(&iconRow, media, text);
        QCOMPARE(media, QSize(150, 30)); // icon narrowed to int(500 x 0.3), aspect kept
        QVERIFY(text.width() <= 150);
        const QRect row(0, 0, 500, 120);
        const auto plainLayout = delegate->layoutBubble(&plainRow, row);
        QCOMPARE(plainLayout.member.left(), 16);
        QCOMPARE(plainLayout.bubble.left(), 10);
        // The bubble starts at 10; the left border of 5 and a gap of 4 put the text at 19.
        QCOMPARE(plainLayout.text.left(), plainLayout.bubble.left() + 5 + 4);
        const auto sendingLayout = delegate->layoutBubble(&sendingRow, row);
        // Received rows name their member; for one's own message the rectangle stays invalid.
        QVERIFY(!sendingLayout.member.isValid());
        // row.right() is 499. Taking off the outer gap, the mark's width and the gap before it, 10
        // each, leaves 469, so the mark starts at 479.
        QCOMPARE(sendingLayout.bubble.right(), row.right() - 10 - 10 - 10);
        QCOMPARE(sendingLayout.mark.left(), sendingLayout.bubble.right() + 10);
        QCOMPARE(sendingLayout.mark.size(), QSize(10, 10));

        // Goes in first, so the time line is row 1 and the notice row 2. These rows are created
        // with new because the model takes ownership of them; the ones on the stack above must not
        // be appended.
        pane.chartModel()->appendRow(new WhatsappChartItem(&pane));
        auto *model = pane.chartModel()->model();
        auto *t = new WhatsappChartItem(&pane);
        t->setTimeLine("2024-05-01 10:15", false);
        model->appendRow(t);
        auto *n = new WhatsappChartItem(&pane);
        n->setMessage(&notice);
        model->appendRow(n);
        QStyleOptionViewItem option;
        option.rect = row;
        const int timeHeight = delegate->sizeHint(option, model->index(1, 0)).height();
        const int noticeHeight = delegate->sizeHint(option, model->index(2, 0)).height();
        // Time lines and notices may use 0.8 of the width, here 400. A time line adds 10 to its
        // text's height and a notice 20.
        QCOMPARE(timeHeight, delegate->textSize(t, 0.8).height() + 10);
        QCOMPARE(noticeHeight, delegate->textSize(n, 0.8).height() + 20);
    }
};

APP_TEST_MAIN(TestChatPanes)
#include "tst_chatpanes.moc"
