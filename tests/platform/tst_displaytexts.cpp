/*
 * Checks the texts that contacts and messages are shown with, by calling the two helper classes
 * directly on values built in memory. The contact tests go through an own CContactHelper object or
 * its static date function. The message tests use only static SMSHelper functions, on a message or
 * a session assembled in the test. No phone, file or window takes part, so a failure points at the
 * helpers alone.
 */
#include "common/TestEnvironment.h"
#include "quenta/CContactHelper.h"
#include "quenta/SMSHelper.h"

#include <QApplication>
#include <QtTest>

namespace {

// The data may be left out for a piece that counts only by its type, such as the application/smil
// one in messageParts.
AbMsgPiece piece(const char *mime, const QByteArray &data = QByteArray())
{
    AbMsgPiece p;
    p.mimeType = QString::fromLatin1(mime);
    p.data = data;
    return p;
}

} // namespace

class TestDisplayTexts : public QObject
{
    Q_OBJECT
private slots:
    // In the rows a type that is known gives its own display word whatever its case, so HOME
    // becomes Home. The label is shown for the type custom and for an empty type. With both empty
    // the text is Other.
    void labels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("known type") << "mobile"
                                    << ""
                                    << "Mobile";
        QTest::newRow("any case") << "HOME"
                                  << ""
                                  << "Home";
        QTest::newRow("custom type shows its label") << "custom"
                                                     << "Holiday flat"
                                                     << "Holiday flat";
        QTest::newRow("no type, own label") << ""
                                            << "Boat"
                                            << "Boat";
        QTest::newRow("nothing") << ""
                                 << ""
                                 << "Other";
        QTest::newRow("unknown type as it stands") << "satellite"
                                                   << ""
                                                   << "satellite";
    }
    void labels()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        CContactHelper h;
        ContactSimpleProperty p;
        p.type = type;
        p.label = label;
        // Two steps are tested as one: preferentialLabel chooses between type and label, and
        // convertLabel turns the choice into display text. For "mobile" with an empty label the
        // result is "Mobile"; "satellite" has no display word and passes through unchanged.
        QCOMPARE(h.convertLabel(h.preferentialLabel(p), true), shown);
    }

    void groupsAddressesAndDates()
    {
        CContactHelper h;
        for (int code : {3, 4, 5, 12, 13, 22, 23})
            QVERIFY(!h.convertGroupLabel(code).isEmpty());
        // A group code without a text gives an empty string, not a placeholder, so callers can
        // test for it.
        QVERIFY(h.convertGroupLabel(99).isEmpty());
        ContactAddress a;
        a.street = "1 Main St";
        a.postalCode = "10115";
        a.city = "Berlin";
        a.country = "Germany";
        // Postal code and city share a line with a space between; the region fields left unset
        // here add no blank line.
        QCOMPARE(h.buildAddressValue(a), QStringLiteral("1 Main St\n10115 Berlin\nGermany"));
        ContactAddress whole;
        whole.address = "Somewhere 5, Town";
        // An address known only as one text is shown as that text when the single fields are
        // empty.
        QCOMPARE(h.buildAddressValue(whole), QStringLiteral("Somewhere 5, Town"));

        const QDateTime d(QDate(1990, 7, 14), QTime(0, 0));
        QCOMPARE(CContactHelper::getDateDesc(d, true, "yyyy-MM-dd"), QStringLiteral("1990-07-14"));
        // Without a format the wording is left to the helper, so only the presence of the year is
        // checked, not the whole text.
        QVERIFY(CContactHelper::getDateDesc(d, true, nullptr).contains("1990"));
        QVERIFY(!CContactHelper::getDateDesc(d, false, nullptr).contains("1990"));
        // An invalid date gives an empty text.
        QVERIFY(CContactHelper::getDateDesc(QDateTime(), true, nullptr).isEmpty());
        ContactDate cd;
        cd.dtValue = d;
        cd.haveYear = false;
        // haveYear must reach getDateDesc as its second argument: a birthday stored without a year
        // must not show the 1990 of its placeholder date.
        QCOMPARE(h.buildDateValue(cd), CContactHelper::getDateDesc(d, false, nullptr));
        ContactIM im;
        im.strService = "Jabber";
        QCOMPARE(h.preferentialIMLabel(im), QStringLiteral("Jabber"));
    }

    void messageParts()
    {
        AbMsgContent m;
        // The five pieces give three parts. The picture takes the text right after it as caption,
        // the second text stands alone, the smil piece is dropped, and the video has no text after
        // it.
        m.pieces << piece("image/jpeg", "jpg") << piece("text/plain", "caption") << piece("text/plain", "alone")
                 << piece("application/smil") << piece("video/mp4", "mp4");
        const QList<SMSHelper::AttachTranslate> parts = SMSHelper::attachmentsTranslate(m);
        QCOMPARE(parts.size(), 3);
        QCOMPARE(parts[0].piece->data, QByteArray("jpg"));
        QCOMPARE(parts[0].caption->data, QByteArray("caption"));
        QCOMPARE(parts[1].piece->data, QByteArray("alone"));
        // A part without a caption holds none, so this must be tested before the caption is
        // dereferenced.
        QVERIFY(!parts[1].caption);
        QCOMPARE(parts[2].piece->mimeType, QStringLiteral("video/mp4"));
        QVERIFY(!parts[2].caption);
    }

    void conversationMembers()
    {
        AbMsgSession s;
        AbMsgIdentifier a;
        a.index = 1;
        a.address = "+4930111";
        a.name = "Alice";
        AbMsgIdentifier b;
        b.index = 2;
        b.address = "555";
        s.identifiers.insert(1, a);
        s.identifiers.insert(2, b);
        // A member without a name is listed by the number. With the second argument true a name
        // gets its number in brackets, but a bare number is not repeated.
        QCOMPARE(SMSHelper::smsContacts(s, false), (QStringList{"Alice", "555"}));
        QCOMPARE(SMSHelper::smsContacts(s, true), (QStringList{"Alice (+4930111)", "555"}));
        QMap<QString, QString> ids;
        // The keys are the member indexes written as decimal text, the values the same names that
        // smsContacts gives.
        SMSHelper::addrIds(s, ids);
        QCOMPARE(ids.value("1"), QStringLiteral("Alice"));
        QCOMPARE(ids.value("2"), QStringLiteral("555"));
        AbMsgContent m;
        m.identifierIndex = 2;
        // The sender is found through identifierIndex, which must match an index of the session's
        // members.
        QCOMPARE(SMSHelper::senderText(s, m), QStringLiteral("555"));
        QCOMPARE(SMSHelper::convertLabel(SMSHelper::g_pDraft), QStringLiteral("Draft"));
        SMSHelper::setMsgSendColor(QColor(Qt::red));
        QCOMPARE(SMSHelper::msgSendColor(), QColor(Qt::red));
    }
};

APP_TEST_MAIN(TestDisplayTexts)
#include "tst_displaytexts.moc"
