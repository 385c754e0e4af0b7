/*
 * Recovers a simulated phone into a temporary folder and checks the files written there.
 * initTestCase has to come first: it opens the phone and fills "en", the folder that most tests
 * read. The German table rows add a second recovery into "de" when the first of them runs. The
 * helpers in the unnamed namespace turn vCard, style sheet and CSV text back into values, so the
 * tests compare content rather than raw bytes. The tests leave "en" as it is, so they don't depend
 * on one another's order.
 */
#include "common/TestFiles.h"
#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "morvit/PRBackup.h"
#include "quenta/CBackupExporter.h"
#include "sarnet/CPhoneBackup.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>
#include <QTranslator>
#include <QtTest>

#include <cmath>
#include <memory>

// The demo phone that ships with the program, scanned with root and
// recovered whole, as a user would; the written files are read back the way
// other programs read them (a vCard reader, a style-sheet parse, a
// spreadsheet's CSV).
namespace {

// One content line of a vCard: "group.NAME;PARAM=a;PARAM=b:value".
struct VCardLine
{
    // Ties a property to its label: lines of one card with the same group belong together. Empty
    // when the name has no dot.
    QString group;
    QString name;
    // Kept as written, for example "TYPE=CELL", and compared as whole strings.
    QStringList params;
    QString value;
};

// A vCard 3.0 reader: lines unfolded, values unescaped.
QList<QList<VCardLine>> readVCards(const QByteArray &file)
{
    QString text = QString::fromUtf8(file);
    // A long line is folded as a line break plus one space. Joining has to come before the split
    // below, or the rest of a folded photo would be taken for lines of its own.
    text.replace(QStringLiteral("\r\n "), QString());
    QList<QList<VCardLine>> cards;
    for (const QString &raw : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        // The first colon ends the head. Later ones, as in a web address, stay in the value.
        const int colon = raw.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        VCardLine line;
        QStringList head = raw.left(colon).split(QLatin1Char(';'));
        line.name = head.takeFirst();
        // "item1.X-ABLabel" becomes group "item1" and name "X-ABLabel".
        const int dot = line.name.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            line.group = line.name.left(dot);
            line.name = line.name.mid(dot + 1);
        }
        line.params = head;
        QString value;
        const QString v = raw.mid(colon + 1);
        for (int i = 0; i < v.size(); ++i) {
            // A backslash and "n" give a line feed; before another character the backslash is
            // dropped, so "\," gives ",". A backslash at the very end has nothing to escape and is
            // kept.
            if (v.at(i) == QLatin1Char('\\') && i + 1 < v.size()) {
                ++i;
                value += v.at(i) == QLatin1Char('n') ? QStringLiteral("\n") : QString(v.at(i));
            } else {
                value += v.at(i);
            }
        }
        line.value = value;
        // BEGIN opens a new card and is not stored itself. Lines ahead of the first BEGIN belong
        // to no card and are dropped.
        if (line.name == QLatin1String("BEGIN"))
            cards << QList<VCardLine>();
        else if (!cards.isEmpty())
            cards.last() << line;
    }
    return cards;
}

// Relative luminance as WCAG defines it, from 0 for black to 1 for white. The three weights add up
// to 1, with green counting most.
double luminance(const QString &hex)
{
    const QColor c(hex);
    auto channel = [](int v) {
        const double s = v / 255.0;
        // Undoes the sRGB curve. A channel value of 10 gives 0.0392 and takes the straight part;
        // 11 gives 0.0431 and takes the power.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// The lighter colour goes on top, so the order of the arguments doesn't matter. Black and white
// give 1.05 / 0.05 = 21, and equal colours give 1.
double contrast(const QString &a, const QString &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The rules of a page's style sheet, selector → declarations; a rule or
// declaration a browser would drop fails the test.
QMap<QString, QMap<QString, QString>> parseStyle(const QString &html)
{
    QMap<QString, QMap<QString, QString>> rules;
    const int from = html.indexOf(QLatin1String("<style>"));
    const int to = html.indexOf(QLatin1String("</style>"));
    if (from < 0 || to < from) {
        // qFail records the failure but doesn't leave the function, so the return has to follow.
        // The caller then gets the rules read so far, here none.
        QTest::qFail("no style sheet", __FILE__, __LINE__);
        return rules;
    }
    // 7 is the length of "<style>", so the sheet starts right behind the tag.
    const QString sheet = html.mid(from + 7, to - from - 7);
    // Anchored at the start, so stray text between two rules can't be skipped unseen. Nested
    // braces, as in a media query, don't match.
    static const QRegularExpression kRule(QStringLiteral("^\\s*([^{}]+)\\{([^{}]*)\\}"));
    // Checks one word of a value: a colour of three or six hex digits, a number with an optional
    // unit, or a lower-case keyword. "#12345" fails, and so do functions such as rgb() and quoted
    // font names; a style sheet that starts using those needs a wider pattern here.
    static const QRegularExpression kValue(
        QStringLiteral("^(#[0-9a-fA-F]{3}|#[0-9a-fA-F]{6}|-?\\d*\\.?\\d+(px|em|%)?|[a-z-]+)$"));
    QString rest = sheet;
    while (!rest.trimmed().isEmpty()) {
        const QRegularExpressionMatch m = kRule.match(rest);
        if (!m.hasMatch()) {
            QTest::qFail(qPrintable("unparsable style sheet: " + rest.left(40)), __FILE__, __LINE__);
            return rules;
        }
        // Cuts off the rule just read. Each match takes at least the braces, so the loop comes to
        // an end.
        rest = rest.mid(m.capturedLength());
        // A rule for "a, b" is stored under both selectors. A later declaration of the same
        // property replaces the earlier one, as in a browser for selectors of equal weight.
        for (const QString &selector : m.captured(1).split(QLatin1Char(','))) {
            for (const QString &declaration : m.captured(2).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const int colon = declaration.indexOf(QLatin1Char(':'));
                const QString property = declaration.left(colon).trimmed();
                const QString value = declaration.mid(colon + 1).trimmed();
                // Tested word by word, so "0 auto 8px" passes as three valid tokens. A bad token
                // is reported and the parse goes on, which brings further ones to light in the
                // same run.
                for (const QString &token : value.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (colon <= 0 || !kValue.match(token).hasMatch())
                        QTest::qFail(qPrintable("invalid declaration: " + declaration), __FILE__, __LINE__);
                rules[selector.trimmed()][property] = value;
            }
        }
    }
    return rules;
}

// Splits one line into cells, with quotes removed. The line a,"b,""c""",d gives the cells a, then
// b,"c" and then d.
QStringList csvRow(const QString &line)
{
    QStringList cells;
    QString cell;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // Inside quotes a doubled quote stands for one quote character. This has to be tested
        // before the single quote below, which would otherwise close and reopen the cell and lose
        // the character.
        if (quoted && c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
            cell += c;
            ++i;
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
        } else if (c == QLatin1Char(',') && !quoted) {
            cells << cell;
            cell.clear();
        } else {
            cell += c;
        }
    }
    // The last cell has no comma behind it. A line ending in a comma therefore gives an empty last
    // cell, and the column count stays right.
    return cells << cell;
}

QList<QStringList> readCsv(const QString &path)
{
    QString text = QString::fromUtf8(TestFiles::read(path));
    // The byte order mark would otherwise become part of the first header cell.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<QStringList> rows;
    // Rows end at CR LF, so a lone line feed inside a quoted cell doesn't split its row.
    for (const QString &line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        rows << csvRow(line);
    return rows;
}

// The text names no time zone, so it is taken as local time, the same as the file dates it is
// compared with.
QDateTime at(const char *iso) { return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate); }

} // namespace

class TestRecoveredFiles : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Stays open for the whole run, since the German recovery and the photo check use it after
    // initTestCase.
    std::unique_ptr<AdDevice> m_phone;
    QString m_demo;

    // Scans the demo phone `scans` times into one cache folder, as one page
    // does, and recovers everything of the last scan into `out`.
    void recover(const QString &out, int scans = 1)
    {
        // The cache lies beside the output folder, not in it, so a listing of the recovered files
        // doesn't include pulled copies.
        const QString cache = m_dir.filePath(out + "-cache");
        std::unique_ptr<PRBackup> scan;
        for (int i = 0; i < scans; ++i) {
            // A new result object per scan means that nothing but the cache folder carries over
            // from one scan to the next. The object of the last scan outlives the loop for the
            // export.
            scan = std::make_unique<PRBackup>();
            CPhoneBackup collector(m_phone.get(), cache);
            collector.setGotRootPrivilege(true);
            RecordingCallback cb;
            QVERIFY(collector.collectDatas(scan.get(), {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, &cb, nullptr, false));
        }
        // Everything has to be ticked before the export, as a user would do on the page.
        for (int t = 0; t < PRBackup::DataTypeCount; ++t) {
            scan->getPRData(t)->setCheckAll(true);
            scan->getPRData(t)->setFilteredItemRecoverCur(true);
        }
        CBackupExporter exporter;
        exporter.setFunctionInfo(0, QByteArray(), QString());
        RecordingCallback cb;
        QVERIFY(exporter.exportBackup(scan.get(), QDir(m_dir.filePath(out)), &cb, m_phone.get()));
    }

    // Path of a recovered file; `run` is the folder name that was given to recover().
    QString out(const QString &run, const QString &file) const { return m_dir.filePath(run + "/" + file); }

private slots:
    void initTestCase()
    {
        // The folder is checked before the phone is opened, so a wrong resource path is reported
        // with the path itself.
        m_demo = YvResourceMgr::resourcesPath() + QStringLiteral("/phones/demo");
        QVERIFY2(QFileInfo(m_demo + "/device.json").isFile(), qPrintable(m_demo));
        m_phone = std::make_unique<AdDevice>(1, std::make_shared<VirtualPhone>(m_demo));
        m_phone->setStatus(3);
        // Three scans into one cache give phoneNamesAndOnePull something to find if a repeated
        // scan were to store a file again or under a new name.
        recover("en", 3);
    }

    // Every field the contact pane shows comes back from the card.
    void contactsParseBack_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<QString>("field"); // the property's name
        QTest::addColumn<QString>("param"); // a parameter it carries, or its X-ABLabel
        QTest::addColumn<QString>("value");
        // A structured name: family name, given name, then three empty parts, hence the four
        // semicolons.
        QTest::newRow("name") << "Anna Berg"
                              << "N"
                              << ""
                              << "Berg;Anna;;;";
        QTest::newRow("organisation") << "Anna Berg"
                                      << "ORG"
                                      << ""
                                      << "Northwind;";
        QTest::newRow("job") << "Anna Berg"
                             << "TITLE"
                             << ""
                             << "Engineer";
        QTest::newRow("mobile") << "Anna Berg"
                                << "TEL"
                                << "TYPE=CELL"
                                << "+15550100";
        QTest::newRow("e-mail") << "Anna Berg"
                                << "EMAIL"
                                << "TYPE=WORK"
                                << "anna@example.com";
        // The parts of an address keep their places when empty. The gap between Uppsala and 75320
        // is the region.
        QTest::newRow("address") << "Anna Berg"
                                 << "ADR"
                                 << "TYPE=HOME"
                                 << ";;Storgatan 1;Uppsala;;75320;Sweden";
        QTest::newRow("web") << "Anna Berg"
                             << "URL"
                             << "TYPE=HOMEPAGE"
                             << "https://example.com/anna";
        QTest::newRow("birthday") << "Anna Berg"
                                  << "BDAY"
                                  << ""
                                  << "1990-03-14";
        QTest::newRow("anniversary") << "Anna Berg"
                                     << "X-ANNIVERSARY"
                                     << ""
                                     << "2015-06-20";
        QTest::newRow("jabber") << "Anna Berg"
                                << "X-JABBER"
                                << ""
                                << "anna@jabber.example";
        QTest::newRow("related") << "Anna Berg"
                                 << "X-ABRELATEDNAMES"
                                 << "sister"
                                 << "Eva Berg";
        QTest::newRow("note") << "Anna Berg"
                              << "NOTE"
                              << ""
                              << "Met at the conference.";
        QTest::newRow("group") << "Anna Berg"
                               << "CATEGORIES"
                               << ""
                               << "Friends";
        // An empty value matches any photo line; the bytes are looked at in the test itself.
        QTest::newRow("photo") << "Anna Berg"
                               << "PHOTO"
                               << "TYPE=JPEG"
                               << "";
        QTest::newRow("nickname") << "Chen Li"
                                  << "NICKNAME"
                                  << ""
                                  << "Lee";
        // The label is free text, so it isn't expected as a TYPE parameter but in an X-ABLabel
        // line of the same group.
        QTest::newRow("custom label") << "Garage"
                                      << "TEL"
                                      << "Workshop"
                                      << "+15550150";
    }
    void contactsParseBack()
    {
        QFETCH(QString, contact);
        QFETCH(QString, field);
        QFETCH(QString, param);
        QFETCH(QString, value);
        const QList<QList<VCardLine>> cards = readVCards(TestFiles::read(out("en", "Contacts/Contacts.vcf")));
        QCOMPARE(cards.size(), 5);
        for (const QList<VCardLine> &card : cards) {
            bool named = false;
            // FN, the display name, picks the card. N wouldn't do, as it holds the name in parts.
            for (const VCardLine &l : card)
                named = named || (l.name == "FN" && l.value == contact);
            if (!named)
                continue;
            for (const VCardLine &l : card) {
                // Other lines of the same property are passed over, so a contact may have several
                // numbers. The first line with the right name and value decides the result.
                if (l.name != field || (!value.isEmpty() && l.value != value))
                    continue;
                // For "item1.TEL" this finds the value of "item1.X-ABLabel" in the same card. A
                // line without a group has no label.
                QString label;
                for (const VCardLine &g : card)
                    if (!l.group.isEmpty() && g.group == l.group && g.name == "X-ABLabel")
                        label = g.value;
                QVERIFY2(!l.params.contains("TYPE=CUSTOM"), "a custom label lost");
                QVERIFY2(param.isEmpty() || l.params.contains(param) || label == param,
                         qPrintable(l.params.join(';') + " / " + label));
                if (field == "PHOTO") {
                    // The line was unfolded by the reader, so the value is one unbroken base64
                    // text.
                    const QByteArray photo = QByteArray::fromBase64(l.value.toLatin1());
                    QVERIFY(photo.startsWith("\xFF\xD8"));
                    // Compared with the photo of the phone's first contact, so the demo data has
                    // to keep the contact of this row in first place.
                    QCOMPARE(photo.size(), m_phone->virtualPhone()->contacts(false).first().photo.size());
                }
                // Found and correct: the failures below are reached just when the property or the
                // whole card is absent.
                return;
            }
            QFAIL(qPrintable(field + " missing"));
        }
        QFAIL(qPrintable(contact + " missing"));
    }

    // Every rule of the pages' style sheets parses, and text reads well on
    // every background.
    void pagesParseAndContrast_data()
    {
        QTest::addColumn<QString>("page");
        QTest::newRow("messages") << "Messages/Messages.html";
        QTest::newRow("call logs") << "CallLogs/CallLogs.html";
        QTest::newRow("whatsapp") << "WhatsApp/WhatsApp.html";
    }
    void pagesParseAndContrast()
    {
        QFETCH(QString, page);
        const QString html = QString::fromUtf8(TestFiles::read(out("en", page)));
        const auto rules = parseStyle(html);
        QCOMPARE(rules.value(".msg").value("max-width"), QStringLiteral("70%"));
        QCOMPARE(rules.value(".meta").value("font-size"), QStringLiteral("80%"));
        const QString text = rules.value("body").value("color");
        QVERIFY(!text.isEmpty());
        // Both kinds of message bubble are checked as well as the page itself.
        for (const char *selector : {"body", ".in", ".out"}) {
            const auto rule = rules.value(selector);
            // A bubble without a colour of its own inherits the one from body, as in a browser.
            // The background is taken from the rule itself.
            const QString fg = rule.value("color", text);
            const QString bg = rule.value("background");
            // 4.5 to 1 is the WCAG AA minimum for text of normal size.
            QVERIFY2(
                contrast(fg, bg) >= 4.5,
                qPrintable(
                    QStringLiteral("%1: %2 on %3, %4:1").arg(QLatin1String(selector), fg, bg).arg(contrast(fg, bg))));
        }
    }

    // The draft is the owner's, dated by the date it has.
    void draftDatedAndSent()
    {
        const QList<QStringList> rows = readCsv(out("en", "Messages/Messages.csv"));
        QStringList draft;
        // Column 5 is the text. value() gives an empty string for a shorter row, so such a row
        // doesn't match and can't read out of range.
        for (const QStringList &r : rows)
            if (r.value(5) == "Is the car ready?")
                draft = r;
        // Columns 1 to 4 are sender, date, direction and status. If no row matched, the list is
        // empty and the comparison fails here.
        QCOMPARE(draft.mid(1, 4), (QStringList{"Me", "2024-07-05 16:40:00", "Sent", "Draft"}));
        const QString html = QString::fromUtf8(TestFiles::read(out("en", "Messages/Messages.html")));
        // The page has to show the same sender and date in an outgoing bubble. The open part
        // before the closing tag leaves room for further words, such as a status.
        QVERIFY(html.contains(QRegularExpression("<div class=\"msg out\"><div class=\"meta\">Me &middot; 2024-07-05 "
                                                 "16:40:00[^<]*</div><p>Is the car ready\\?")));
    }

    // After three scans into one cache the files keep the phone's names, and
    // the cache holds each phone file once.
    void phoneNamesAndOnePull()
    {
        const QStringList files = TestFiles::filesBelow(m_dir.filePath("en"));
        // A name such as "photo (1).jpg" counts as a renamed duplicate.
        for (const QString &f : files)
            QVERIFY2(!f.contains(" ("), qPrintable(f));
        for (const char *f : {"Photos/IMG_20240501_093012.jpg", "Messages/Attachments/IMG_20240501_093012.jpg",
                              "MessageAttachments/IMG_20240501_093012.jpg", "WhatsApp/Media/IMG-20240520-WA0001.jpg",
                              "WhatsAppAttachments/IMG-20240520-WA0001.jpg", "Photos/IMG-20240520-WA0001.jpg"})
            QVERIFY2(files.contains(f), f);
        // The page points to its media by a path relative to its own folder, so the recovered
        // folder can be moved as a whole.
        QVERIFY(QString::fromUtf8(TestFiles::read(out("en", "WhatsApp/WhatsApp.html")))
                    .contains("src=\"Media/IMG-20240520-WA0001.jpg\""));
        QCOMPARE(TestFiles::read(out("en", "WhatsApp/Media/IMG-20240520-WA0001.jpg")),
                 TestFiles::read(m_demo + "/storage/WhatsApp/Media/WhatsApp Images/IMG-20240520-WA0001.jpg"));
        // The gallery, the chat and its attachments share one pull of a phone
        // file (a message part comes with its message).
        QMap<QByteArray, QStringList> pulls;
        const QString cache = m_dir.filePath("en-cache");
        for (const QString &f : TestFiles::filesBelow(cache)) {
            QVERIFY2(!f.contains(" ("), qPrintable(f));
            // Groups the cache files by content. Two paths under one hash mean that the same phone
            // file was stored twice, whatever the copies are called.
            if (!f.startsWith("MessageAttachments/"))
                pulls[QCryptographicHash::hash(TestFiles::read(cache + "/" + f), QCryptographicHash::Sha1)] << f;
        }
        for (const QStringList &copies : qAsConst(pulls))
            QVERIFY2(copies.size() == 1, qPrintable(copies.join(", ")));
        // As many different contents as files in the phone's storage, so none was left out. This
        // needs the demo files to differ from one another in content.
        QCOMPARE(pulls.size(), TestFiles::filesBelow(m_demo + "/storage").size());
    }

    // Files carry the phone's date: the file's own, else the record's.
    void phoneDates_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QDateTime>("date");
        // This picture and the message part below share a name but not a date: 09:30:12 comes from
        // the file, 09:31:00 from the message.
        QTest::newRow("photo") << "Photos/IMG_20240501_093012.jpg" << at("2024-05-01T09:30:12");
        QTest::newRow("video") << "Videos/Demo clip.avi" << at("2024-07-03T12:05:00");
        QTest::newRow("document") << "Documents/notes.txt" << at("2024-06-01T19:45:00");
        QTest::newRow("message part") << "Messages/Attachments/IMG_20240501_093012.jpg" << at("2024-05-01T09:31:00");
        QTest::newRow("message attachment")
            << "MessageAttachments/IMG_20240501_093012.jpg" << at("2024-05-01T09:31:00");
        QTest::newRow("chat media") << "WhatsApp/Media/IMG-20240520-WA0001.jpg" << at("2024-05-20T14:22:00");
        QTest::newRow("chat attachment") << "WhatsAppAttachments/AUD-20240520-WA0002.wav" << at("2024-05-20T14:30:00");
        // The table carries the same date as the draft in it.
        QTest::newRow("messages page") << "Messages/Messages.csv" << at("2024-07-05T16:40:00");
    }
    void phoneDates()
    {
        QFETCH(QString, file);
        QFETCH(QDateTime, date);
        QCOMPARE(QFileInfo(out("en", file)).lastModified(), date);
    }
    void everyFileDatedByThePhone()
    {
        // A file that kept its time of writing would be minutes old, so one day is enough to tell
        // it from a file with a date set from the phone.
        const QDateTime recent = QDateTime::currentDateTime().addDays(-1);
        for (const QString &f : TestFiles::filesBelow(m_dir.filePath("en")))
            if (f != "Contacts/Contacts.vcf") // contacts carry no date
                QVERIFY2(QFileInfo(out("en", f)).lastModified() < recent, qPrintable(f));
    }

    // Each table in one language: its headers and its values.
    void oneLanguagePerTable_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("words");   // values of the language
        QTest::addColumn<QStringList>("foreign"); // words of the other language
        // These lists serve as the foreign words for the other language's rows. They are matched
        // against whole cells, so a message with "no" somewhere in its text does no harm.
        const QStringList en{"Me", "Sent", "Received", "Deleted", "yes", "no"};
        const QStringList de{"Ich", "Gesendet", "Empfangen", "Gelöscht", "ja", "nein"};
        QTest::newRow("messages en") << "en"
                                     << "Messages/Messages.csv"
                                     << QStringList{"Conversation", "Sender", "Date",       "Direction",
                                                    "Status",       "Text",   "Attachments"}
                                     << QStringList{"Me", "Sent", "Received", "Deleted"} << de;
        QTest::newRow("messages de") << "de"
                                     << "Messages/Messages.csv"
                                     << QStringList{"Unterhaltung", "Absender", "Datum",  "Richtung",
                                                    "Status",       "Text",     "Anhänge"}
                                     << QStringList{"Ich", "Gesendet", "Empfangen", "Gelöscht"} << en;
        // Names just the last column, since the test compares the end of the header row.
        QTest::newRow("call logs de") << "de"
                                      << "CallLogs/CallLogs.csv" << QStringList{"Gelöscht"} << QStringList{"ja", "nein"}
                                      << en;
        QTest::newRow("whatsapp de") << "de"
                                     << "WhatsApp/WhatsApp.csv"
                                     << QStringList{"Chat",     "Absender", "Datum", "Richtung",
                                                    "Gelöscht", "Text",     "Medien"}
                                     << QStringList{"Ich", "Gesendet", "Empfangen", "ja", "nein"} << en;
    }
    void oneLanguagePerTable()
    {
        QFETCH(QString, language);
        QFETCH(QString, file);
        QFETCH(QStringList, header);
        QFETCH(QStringList, words);
        QFETCH(QStringList, foreign);
        std::vector<std::unique_ptr<QTranslator>> translators;
        // The first German row to run makes the folder and the later ones reuse it, so any row can
        // also be run by itself.
        if (language == "de" && !QFileInfo::exists(m_dir.filePath("de"))) {
            const QDir folder(YvResourceMgr::resourcesPath() + "/translations");
            for (const QString &qm : folder.entryList({"*_de.qm"})) {
                translators.push_back(std::make_unique<QTranslator>());
                QVERIFY(translators.back()->load(folder.filePath(qm)));
                // The list owns the translators and keeps them alive during the recovery. They are
                // destroyed when this row ends, and a destroyed QTranslator is removed from the
                // application, so later tests run untranslated.
                QCoreApplication::installTranslator(translators.back().get());
            }
            // Scan and export both run with the translators installed, so words fixed at either
            // stage come out in German.
            recover("de");
        }
        const QList<QStringList> rows = readCsv(out(language, file));
        QVERIFY(rows.size() > 1);
        // Takes as many cells from the end as the row expects: one for the call logs, seven for
        // the messages.
        QCOMPARE(rows.first().mid(rows.first().size() - header.size()), header);
        // The header row is left out. "Gelöscht" is a column title in some tables and a value in
        // others, and a title must not pass for a value.
        QSet<QString> cells;
        for (const QStringList &r : rows.mid(1))
            for (const QString &c : r)
                cells.insert(c);
        for (const QString &w : words)
            QVERIFY2(cells.contains(w), qPrintable(w));
        for (const QString &w : foreign)
            QVERIFY2(!cells.contains(w), qPrintable(w));
    }
};

APP_TEST_MAIN(TestRecoveredFiles)
#include "tst_recoveredfiles.moc"
