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
        QTest::newRow("one level more") << TestFiles::nestedXml("r", XmlDocument::kMaxDepth) << false;
        QTest::newRow("deeply nested") << TestFiles::nestedXml("r", 25000) << false;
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
        doc.setContent(QByteArray("<old/>"));
        QCOMPARE(XmlDocument::parse(content, &doc), parsed);
        QCOMPARE(doc.documentElement().tagName(), parsed ? QStringLiteral("r") : QString());
    }
};

APP_TEST_MAIN(TestXmlDocument)
#include "tst_xmldocument.moc"
