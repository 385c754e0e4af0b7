/*
 * Feeds hand-written and generated XML through three ways of reading: parse() fills a
 * QDomDocument, RecordReader walks the root's children in a loop, and readTree() builds an Element
 * tree. The first two run once per data row, so a new case needs just a row. Each target is
 * checked after bad input as well, since a failed read has to leave an empty result rather than
 * old or partial content.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "gendra/XmlDocument.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QtTest>

// Outside XML is read into a DOM only when it is well-formed and not nested
// deeper than the limit.
class TestXmlDocument : public QObject
{
    Q_OBJECT
private slots:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("parsed");
        // The root counts as one level.
        QTest::newRow("at the limit") << TestFiles::nestedXml("r", XmlDocument::kMaxDepth - 1) << true;
        // The nested elements alone reach kMaxDepth here, and the root on top makes kMaxDepth + 1
        // levels, the smallest depth that has to fail.
        QTest::newRow("one level more") << TestFiles::nestedXml("r", XmlDocument::kMaxDepth) << false;
        QTest::newRow("deeply nested") << TestFiles::nestedXml("r", 25000) << false;
        // More than 40,000 elements but just three levels deep, so the limit has to measure
        // nesting and not the number of elements.
        QTest::newRow("wide and shallow") << "<r>" + QByteArray("<a><b/></a>").repeated(20000) + "</r>" << true;
        QTest::newRow("not well-formed") << QByteArray("<r><a></r>") << false;
        QTest::newRow("unclosed") << QByteArray("<r>") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void parse()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, parsed);
        QDomDocument doc;
        // Starts from a filled document. A rejected parse has to empty it, and with a fresh one a
        // parse that left the target untouched would pass too.
        doc.setContent(QByteArray("<old/>"));
        QCOMPARE(XmlDocument::parse(content, &doc), parsed);
        QCOMPARE(doc.documentElement().tagName(), parsed ? QStringLiteral("r") : QString());
    }

    // The record reader hands the root's children one by one, whole or by
    // name only, under the same depth limit; a document that goes wrong
    // after some records does not end soundly.
    void records_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("names");
        QTest::addColumn<bool>("sound");
        QTest::newRow("records") << QByteArray(
            "<?xml version=\"1.0\"?><r><Size>2</Size><Dict><A>x</A></Dict><Dict/></r>")
                                 << "Size,Dict,Dict" << true;
        QTest::newRow("at the limit") << TestFiles::nestedXml("r", XmlDocument::kMaxDepth - 1) << "a" << true;
        // No name is expected: the single record is refused before it is handed out, even when
        // just its name is asked for.
        QTest::newRow("one level more") << TestFiles::nestedXml("r", XmlDocument::kMaxDepth) << "" << false;
        QTest::newRow("deeply nested") << TestFiles::nestedXml("r", 25000) << "" << false;
        QTest::newRow("junk after the root") << QByteArray("<r><a/></r><b/>") << "a" << false;
        // The first record is handed out before the mismatched tag in the second is reached, so
        // callers can hold good records from a bad document.
        QTest::newRow("broken in a later record") << QByteArray("<r><a/><b><c></b></r>") << "a" << false;
        QTest::newRow("unclosed root") << QByteArray("<r><a/>") << "a" << false;
        QTest::newRow("empty") << QByteArray() << "" << false;
    }
    void records()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, names);
        QFETCH(bool, sound);
        // Both ways of reading must agree on names and soundness. Reading uses up a reader, so
        // each pass builds its own.
        for (const bool whole : {true, false}) {
            XmlDocument::RecordReader reader(content);
            QStringList read;
            XmlDocument::Element e;
            if (reader.readRoot())
                while (reader.next(&e, whole))
                    read << e.name;
            QCOMPARE(read.join(','), names);
            // next() returning false ends the loop for a finished document and a broken one alike;
            // this call tells the two apart.
            QCOMPARE(reader.atSoundEnd(), sound);
        }
    }

    // A record's fields: the text as written, whitespace included; a
    // missing field reads empty.
    void recordFields()
    {
        XmlDocument::Element root;
        QVERIFY(XmlDocument::readTree("<r><Dict><Body>  </Body><Id>7</Id><Note>a &amp; &lt;b&gt;</Note></Dict></r>",
                                      &root));
        QCOMPARE(root.name, QString("r"));
        QCOMPARE(root.children.size(), size_t(1));
        const XmlDocument::Element &dict = root.children.front();
        QCOMPARE(dict.childText("Body"), QString("  "));
        QCOMPARE(dict.childText("Id"), QString("7"));
        QCOMPARE(dict.childText("Note"), QString("a & <b>"));
        QCOMPARE(dict.childText("Missing"), QString());
        // Reuses the filled root to show that a failed read empties it. The reference dict points
        // into the old children, so it must not be used from here on.
        QVERIFY(!XmlDocument::readTree(TestFiles::nestedXml("r", 25000), &root));
        QVERIFY(root.name.isEmpty());
    }
};

APP_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
