/*
 * Checks two things about the root help addresses: which address a lookup by maker, model, version
 * and language picks from an XML list, and when a downloaded list takes the place of the working
 * copy. Most tests write the working copy into one temporary folder, build a RootSuggestPrivate on
 * it and ask it directly; the update tests also run it as a thread against a local HTTP server.
 * Working copy and language outlive a single test, so init() resets both. One test goes through
 * the singleton and the shipped list instead.
 */
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "device/RootSuggest.h"
#include "device/RootSuggestPrivate.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <curl/curl.h>

namespace {
// A maker is an element named v plus its id, and a link attribute points to the link element with
// that id: v04e8 points to link 1, which holds one text per language. The first link has no id and
// answers when nothing else matches. The second SM-A points to link 9, which this list does not
// hold, so picking it over the first SM-A would show up as a wrong answer.
const QByteArray kList = R"(<list version="1e">
  <v04e8 link="1">
    <ver version="7.0" link="2"/>
    <group><ver version="8.0" link="3"/></group>
    <model link="4"><name>SM-A</name><version version="7.0" link="5"/></model>
    <model><name>sm-b</name><version version="9" link="6"/></model>
    <model><name>SM-A</name><version version="7.0" link="9"/></model>
  </v04e8>
  <v22b8>
    <model><version version="6.0" link="7"/></model>
  </v22b8>
  <v0bb4 link="8"/>
  <v12d1 link="11"/>
  <v1004 link="12"/>
  <link><en>http://help.example.com/none</en></link>
  <link id="1"><en>http://help.example.com/1</en><de>http://help.example.com/1/de</de></link>
  <link id="2"><en>http://help.example.com/2</en></link>
  <link id="3"><en>https://help.example.com/3</en></link>
  <link id="4"><en>http://help.example.com/4</en></link>
  <link id="5"><en>http://help.example.com/5</en></link>
  <link id="6"><en>http://help.example.com/6</en></link>
  <link id="7"><en>http://help.example.com/7</en></link>
  <link id="8"><de>http://help.example.com/8/de</de></link>
  <link id="11"><en>javascript:alert(1)</en></link>
  <link id="12"><en>file:///etc/passwd</en></link>
</list>)";

// The host in the address repeats the version, so the answer to a lookup tells which list it came
// from. The version is hexadecimal text without a prefix.
QByteArray listWithVersion(const QByteArray &version)
{
    return "<list version=\"" + version + "\"><link id=\"0\"><en>http://v" + version
        + ".example.com/</en></link></list>";
}
} // namespace

class TestRootSuggest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString working() const { return m_dir.filePath(QStringLiteral("root.suggest")); }

private slots:
    // libcurl wants its global set-up done before other threads use it, and the update tests
    // download in a thread.
    void initTestCase() { QCOMPARE(curl_global_init(CURL_GLOBAL_DEFAULT), CURLE_OK); }
    void cleanupTestCase() { curl_global_cleanup(); }
    // Runs before each data row as well, so a list or language left by one row cannot influence
    // the next; a row of lookup() switches to de.
    void init()
    {
        QFile::remove(working());
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
    }

    // The rows fix the order of preference, strongest first: version under the model, link of the
    // model, version under the maker, link of the maker, link without id.
    void lookup_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("model");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("address");
        QTest::newRow("three empty texts: link without id") << ""
                                                            << ""
                                                            << ""
                                                            << "en"
                                                            << "http://help.example.com/none";
        QTest::newRow("unknown maker") << "ffff"
                                       << "X"
                                       << "7.0"
                                       << "en"
                                       << "http://help.example.com/none";
        QTest::newRow("maker link") << "04e8"
                                    << "other"
                                    << "6.0"
                                    << "en"
                                    << "http://help.example.com/1";
        QTest::newRow("maker link, other language") << "04e8"
                                                    << "other"
                                                    << "6.0"
                                                    << "de"
                                                    << "http://help.example.com/1/de";
        QTest::newRow("maker version") << "04e8"
                                       << "other"
                                       << "7.0"
                                       << "en"
                                       << "http://help.example.com/2";
        // The version sits inside a group element, so the search has to go deeper than the maker's
        // direct children.
        QTest::newRow("maker version, nested") << "04e8"
                                               << "other"
                                               << "8.0"
                                               << "en"
                                               << "https://help.example.com/3";
        // "7" is not taken as a prefix of "7.0"; no version matches and the maker's link 1
        // remains.
        QTest::newRow("version exact only") << "04e8"
                                            << "other"
                                            << "7"
                                            << "en"
                                            << "http://help.example.com/1";
        // sm-a finds SM-A, so case does not count. The model has no version 8.0, but its own link
        // 4 still wins over link 3, which the maker gives for 8.0.
        QTest::newRow("model link beats maker version") << "04e8"
                                                        << "sm-a"
                                                        << "8.0"
                                                        << "en"
                                                        << "http://help.example.com/4";
        QTest::newRow("model version beats all, first model wins") << "04e8"
                                                                   << "SM-A"
                                                                   << "7.0"
                                                                   << "en"
                                                                   << "http://help.example.com/5";
        // SM-B is found but has neither a link nor a version 7.0, so it must not wipe out link 2,
        // already found for the maker's version 7.0.
        QTest::newRow("model without link keeps maker version") << "04e8"
                                                                << "SM-B"
                                                                << "7.0"
                                                                << "en"
                                                                << "http://help.example.com/2";
        QTest::newRow("model without link, own version") << "04e8"
                                                         << "SM-B"
                                                         << "9"
                                                         << "en"
                                                         << "http://help.example.com/6";
        // A model element without a name compares as an empty name, so an empty model text selects
        // it and its version 6.0 leads to link 7.
        QTest::newRow("model without name matches empty model") << "22b8"
                                                                << ""
                                                                << "6.0"
                                                                << "en"
                                                                << "http://help.example.com/7";
        // Link 8 has a German text only. The answer is empty; it falls back neither to the other
        // language nor to the link without id.
        QTest::newRow("no text for the language") << "0bb4"
                                                  << ""
                                                  << ""
                                                  << "en"
                                                  << "";
        // The maker's link is found, but its address is not a web address, so the answer is empty.
        // The next row does the same with a local file.
        QTest::newRow("script address refused") << "12d1"
                                                << ""
                                                << ""
                                                << "en"
                                                << "";
        QTest::newRow("file address refused") << "1004"
                                              << ""
                                              << ""
                                              << "en"
                                              << "";
    }
    // The language is set after the object is built, so a lookup has to go by the language in
    // force at the call, not at construction.
    void lookup()
    {
        QFETCH(QString, vid);
        QFETCH(QString, model);
        QFETCH(QString, version);
        QFETCH(QString, language);
        QFETCH(QString, address);
        QVERIFY(TestFiles::write(working(), kList));
        RootSuggestPrivate d(QString(), working());
        YvResourceMgr::setCurrentLanguage(language);
        QCOMPARE(d.lookup(vid, model, version), address);
    }

    // A working copy that does not parse: the shipped list answers; when
    // neither parses, nothing does.
    void fallbacks()
    {
        // Two ways of not parsing: text that is broken off, and elements nested 25000 deep, which
        // count as damaged too. Both must end in the shipped answer instead of an empty one or a
        // crash.
        for (const QByteArray &damaged : {QByteArray("<broken"), TestFiles::nestedXml("list", 25000)}) {
            QVERIFY(TestFiles::write(working(), damaged));
            RootSuggestPrivate d(QString(), working());
            QCOMPARE(d.lookup("04e8", "SM-G900F", "6.0.1"),
                     QStringLiteral("https://support.example.com/root/samsung-galaxy-s5-marshmallow?lang=en"));
        }
        // The working copy still holds the deeply nested text from the last pass of the loop, so
        // with a missing shipped list there is nothing left to read.
        RootSuggestPrivate none(m_dir.filePath("missing"), working());
        QCOMPARE(none.lookup("04e8", "", ""), QString());
    }

    // The first start copies the shipped list; the singleton answers from it.
    void singleton()
    {
        // The copy has to be gone before instance() is first called, as creating the singleton is
        // what brings it back; otherwise a copy from an earlier run would satisfy the exists
        // check.
        const QString dataCopy = YvResourceMgr::productDataDir() + QStringLiteral("/root.suggest");
        QFile::remove(dataCopy);
        RootSuggest *rs = RootSuggest::instance();
        QCOMPARE(RootSuggest::instance(), rs);
        QVERIFY(QFileInfo::exists(dataCopy));
        rs->start(); // the shipped product has no address: nothing happens
        rs->stop();
        QCOMPARE(rs->suggest("18d1", "nexus 5", "5.1"),
                 QStringLiteral("https://support.example.com/root/google-nexus-5?lang=en"));
        QCOMPARE(rs->suggest("", "", ""), QStringLiteral("https://support.example.com/root/general?lang=en"));
    }

    // A download replaces the working copy only if it arrives with status 200, parses and has the
    // higher version; a working copy that does not parse counts as lower than version 1.
    void update_data()
    {
        QTest::addColumn<QByteArray>("current");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("download");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("higher version") << listWithVersion("1e") << 200 << listWithVersion("1f") << true;
        QTest::newRow("same version") << listWithVersion("1e") << 200 << listWithVersion("1e") << false;
        // Versions compare as hexadecimal numbers: a is 10 and 1e is 30, so the list stays.
        // Compared as text, "a" would come after "1e" and win.
        QTest::newRow("lower version") << listWithVersion("1e") << 200 << listWithVersion("a") << false;
        // The version ff can be read before the text breaks off, yet it must not count, since the
        // whole list has to parse.
        QTest::newRow("download does not parse")
            << listWithVersion("1e") << 200 << QByteArray("<list version=\"ff\"") << false;
        QTest::newRow("404") << listWithVersion("1e") << 404 << listWithVersion("ff") << false;
        QTest::newRow("broken working copy") << QByteArray("garbage") << 200 << listWithVersion("1") << true;
        // Neither side has a version, so 0 stands against 0. Equal is not higher, and even a
        // garbage working copy is kept.
        QTest::newRow("no version is 0") << QByteArray("garbage") << 200 << QByteArray("<list/>") << false;
        QTest::newRow("download nested too deep")
            << listWithVersion("1e") << 200 << TestFiles::nestedXml(R"(list version="ff")", 25000) << false;
        // The working copy claims ff, which is 255, but its depth makes it unreadable, so the
        // claim is ignored and version 1 replaces it.
        QTest::newRow("working copy nested too deep")
            << TestFiles::nestedXml(R"(list version="ff")", 25000) << 200 << listWithVersion("1") << true;
    }
    // Runs one real download per row. The file is compared byte by byte with the download or the
    // old content, so a partly written or mixed file fails.
    void update()
    {
        QFETCH(QByteArray, current);
        QFETCH(int, status);
        QFETCH(QByteArray, download);
        QFETCH(bool, replaced);
        TestHttpServer server;
        server.serve("/root.suggest", download, status);
        // Points the update address at the local server. It has to be in place before start(), as
        // a start without an address does nothing.
        TestProductFile product({{"urlRootSuggest", server.url("/root.suggest")}});
        QVERIFY(TestFiles::write(working(), current));
        RootSuggestPrivate d(QString(), working());
        d.start();
        QVERIFY(d.wait(20000));
        QCOMPARE(TestFiles::read(working()), replaced ? download : current);
        // The download's own file must be gone whether the list was taken or refused.
        QVERIFY(!QFileInfo::exists(d.downloadPath()));
        // Exactly one request: a 404 or a bad list is not asked for again within the same run.
        QCOMPARE(server.requests("/root.suggest").size(), 1);
    }

    // A lookup during replacement sees the old list or the new one.
    void lookupsWhileReplaced()
    {
        TestHttpServer server;
        TestProductFile product({{"urlRootSuggest", server.url("/root.suggest")}});
        // Version 1 is the old list of the first round; after that, each round's new list is the
        // old one of the next. The rounds go from 2 to 11, written as 2 to b.
        QVERIFY(TestFiles::write(working(), listWithVersion("1")));
        RootSuggestPrivate d(QString(), working());
        for (int round = 2; round < 12; ++round) {
            const QByteArray v = QByteArray::number(round, 16);
            // The trailing spaces keep the XML valid but make the file larger, which gives the
            // lookups more time to fall into the replacement.
            server.serve("/root.suggest", listWithVersion(v) + QByteArray(200000, ' '));
            d.start();
            // Lookups run in this thread while the download thread works. An empty answer or one
            // from the shipped list would mean that a lookup saw a missing or half-written file.
            while (!d.isFinished() || d.isRunning()) {
                const QString a = d.lookup("", "", "");
                QVERIFY2(a == "http://v" + QByteArray::number(round - 1, 16) + ".example.com/"
                             || a == "http://v" + v + ".example.com/",
                         qPrintable(a));
                // Waits at most 1 ms per turn, which paces the loop, and leaves it as soon as the
                // thread has ended.
                if (d.wait(1))
                    break;
            }
            // Once the thread has ended the old list is no longer accepted: in round 10 the answer
            // must name a, not 9.
            QCOMPARE(d.lookup("", "", ""), "http://v" + v + ".example.com/");
        }
    }
};

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included after it.
APP_TEST_MAIN(TestRootSuggest)
#include "tst_rootsuggest.moc"
