/*
 * Checks the recommended products from their XML list to the tiles on the tools page. Small
 * builders assemble the XML, which RecommendHelper reads either directly or from the shipped list
 * in the resource folder when it is constructed; it may then fetch a newer list from a local test
 * server. The list therefore has to be written, and the server address configured, before a helper
 * or page is created. init() empties the shipped list and deletes the helper's folder before each
 * row, so every row begins as a first start. Opened addresses land in one shared catcher.
 */
#include "common/FrameEventCapture.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "platform/tessaron/YvResourceMgr.h"
#include "ui/ButtonWithProgress.h"
#include "ui/FrmMoreTools.h"
#include "ui/RecommendHelper.h"
#include "ui/frmButtonWithProgress.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// A null type or idx leaves the attribute out altogether, which is how the tests reach the
// reader's defaults: product("a_1", nullptr, "1", x) begins with <Rec_Product ID="a_1" idx="1">.
// Values are inserted without escaping, so callers must pass text that is valid inside XML.
QByteArray product(const char *id, const char *type, const char *idx, const QByteArray &languages,
                   const char *tag = "Rec_Product")
{
    QByteArray e = QByteArray("<") + tag + " ID=\"" + id + "\"";
    if (type)
        e += QByteArray(" type=\"") + type + "\"";
    if (idx)
        e += QByteArray(" idx=\"") + idx + "\"";
    return e + ">" + languages + "</" + tag + ">";
}

QByteArray language(const char *lan, const char *name, const char *url = "https://example.com/x",
                    const char *icon = nullptr)
{
    QByteArray e = QByteArray("<language lan=\"") + lan + "\"><productname>" + name + "</productname><downloadurl>"
        + url + "</downloadurl><tooltip>tip " + name + "</tooltip>";
    // The element is spelled iocnUrl, and the tests put Base64 image data in it, not an address.
    if (icon)
        e += QByteArray("<iocnUrl>") + icon + "</iocnUrl>";
    return e + "</language>";
}

QByteArray list(const QByteArray &products) { return "<?xml version=\"1.0\"?><Recommend>" + products + "</Recommend>"; }

// Receives the addresses handed to QDesktopServices::openUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

} // namespace

class TestRecommend : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_resources;
    // A member because the handlers registered in initTestCase() refer to it for the whole run;
    // init() just empties its list.
    UrlCatcher m_catcher;

    // Replaces the whole file. Empty bytes leave an existing file without content, which yields no
    // products.
    void writeShippedList(const QByteArray &bytes)
    {
        QFile f(m_resources.filePath("recommend2.xml"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    // The downloaded list, kept apart from the shipped recommend2.xml in the resource folder.
    static QString rec2() { return RecommendHelper::listFolder() + "/rec2.xml"; }

private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        // Set before the first helper or page exists, so the shipped list and icons are looked up
        // in the temporary folder.
        qputenv("APP_RESOURCES", m_resources.path().toLocal8Bit());
        QDesktopServices::setUrlHandler("https", &m_catcher, "open");
        QDesktopServices::setUrlHandler("http", &m_catcher, "open");
        // Local files are caught too, so a file address that slipped through would be recorded and
        // could be counted.
        QDesktopServices::setUrlHandler("file", &m_catcher, "open");
    }

    void init()
    {
        QDir(RecommendHelper::listFolder()).removeRecursively();
        m_catcher.urls.clear();
        writeShippedList(QByteArray());
    }

    void parsing_data()
    {
        QTest::addColumn<QByteArray>("xml");
        QTest::addColumn<QString>("expected"); // "index:language:name:type" records in key order
        // Product 2 comes first in the XML but second in the result, because keys are sorted. The
        // plain product has no type and is read as iOS.
        QTest::newRow("Ex after plain") << list(product("b_2", "Video", "2", language("en", "B"), "Rec_Product_Ex")
                                                + product("a_1", nullptr, "1", language("en", "A")))
                                        << "1:en:A:iOS 2:en:B:Video";
        QTest::newRow("blank ID skipped")
            << list(product("  ", "iOS", "1", language("en", "A")) + product("c_3", "iOS", "3", language("en", "C")))
            << "3:en:C:iOS";
        QTest::newRow("missing idx shares 0, later wins") << list(product("a_1", "iOS", nullptr, language("en", "A"))
                                                                  + product("b_2", "iOS", nullptr, language("en", "B")))
                                                          << "0:en:B:iOS";
        // German precedes English here because the test asks for "de" first, not because of the
        // order in the XML.
        QTest::newRow("two languages") << list(product("a_1", "iOS", "4", language("en", "A") + language("de", "AD")))
                                       << "4:de:AD:iOS 4:en:A:iOS";
        // Input that breaks off inside a tag gives an empty product list and no failure.
        QTest::newRow("damaged") << QByteArray("<Recommend><Rec_Product") << "";
    }

    void parsing()
    {
        QFETCH(QByteArray, xml);
        QFETCH(QString, expected);
        RecommendHelper helper;
        helper.readRecommendXml(xml);
        QStringList seen;
        for (int index : helper.productKeys())
            for (const char *lan : {"de", "en"}) {
                const RecommendProduct r = helper.productsForLanguage(index, lan);
                // A missing language falls back to English, so asking for "de" on an English
                // product returns the English entry. Without the language check, index 1 in the
                // first row would be listed twice as "1:en:A:iOS".
                if (!r.isEmpty() && r.language == lan)
                    seen << QString("%1:%2:%3:%4").arg(r.index).arg(r.language, r.productName, r.type);
            }
        QCOMPARE(seen.join(' '), expected);
    }

    void languageFallbackAndIcons()
    {
        const QByteArray icon = QByteArray("PNGDATA").toBase64();
        RecommendHelper helper;
        // Icon files are numbered by language element, counting from zero: A is 0, AD is 1 and BD
        // is 2. Had the product with the blank ID been counted, BD's icon would be 3.png.
        helper.readRecommendXml(list(product("a_1", "iOS", "1", language("en", "A") + language("de", "AD"))
                                     + product("", "iOS", "9", language("en", "blank", "x", icon.constData()))
                                     + product("b_2", "iOS", "2", language("de", "BD", "x", icon.constData()))));
        QCOMPARE(helper.productsForLanguage(1, "fr").productName, QString("A"));
        QCOMPARE(helper.productsForLanguage(1, "de").productName, QString("AD"));
        QVERIFY(helper.productsForLanguage(2, "fr").isEmpty()); // neither French nor English
        QVERIFY(helper.productsForLanguage(7, "en").isEmpty());
        // The blank product moved no counter: the third language element is number 2.
        const RecommendProduct b = helper.productsForLanguage(2, "de");
        QCOMPARE(QFileInfo(b.iconFile).fileName(), QString("2.png"));
        QFile f(b.iconFile);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The icon file holds the decoded bytes, not the Base64 text.
        QCOMPARE(f.readAll(), QByteArray("PNGDATA"));
    }

    void firstStartAndServerList_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("stored");
        const QByteArray good = list(product("s_1", "iOS", "1", language("en", "Server")));
        QTest::newRow("200") << 200 << good << true;
        // Carries the same valid body as the 200 row, so the status alone must cause the refusal.
        QTest::newRow("404") << 404 << good << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
        // This body is well-formed and arrives with status 200, so it can be refused only for not
        // being a product list.
        QTest::newRow("html") << 200 << QByteArray("<html><body>login</body></html>") << false;
        QTest::newRow("redirect") << 302 << QByteArray() << false;
    }

    // Creates two helpers in turn to cover a start without a stored list and a start with one. A
    // usable reply must be stored byte for byte; any other must create no file the first time and
    // leave the existing file untouched the second time.
    void firstStartAndServerList()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, stored);
        TestHttpServer server;
        server.route("/rec", TestHttpServer::Response{status, body, {}});
        // Must exist before the first helper, which asks for the list without any further call.
        TestProductFile product({{"recommendserverUrl", server.url("/rec")}});
        // The local variable `product` hides the builder function of that name, hence the leading
        // ::.
        writeShippedList(list(::product("a_1", "iOS", "1", language("en", "Shipped"))));
        QFile ico(m_resources.filePath("tool.ico"));
        QVERIFY(ico.open(QIODevice::WriteOnly));
        ico.write("ICO");
        ico.close();

        // An older, longer list: a shorter server list leaves none of its tail.
        const QByteArray old = list(::product("o_1", "iOS", "1", language("en", "Old")) + QByteArray(500, ' '));
        {
            RecommendHelper first; // first start: the shipped list and its icons
            QCOMPARE(first.productsForLanguage(1, "en").productName, QString("Shipped"));
            QVERIFY(QFileInfo::exists(RecommendHelper::listFolder() + "/tool.ico"));
            QTRY_COMPARE(server.requests("/rec").size(), 1);
            // The server counts a request on arrival, before the helper has handled the reply. The
            // extra wait keeps the event loop running so the file can be written, or wrongly
            // written, before it is inspected.
            QTest::qWait(100);
        }
        if (!stored) {
            QVERIFY(!QFileInfo::exists(rec2()));
            // The file object closes at the end of this branch, so its content is on disk before
            // the second helper starts.
            QFile f(rec2());
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(old);
        } else {
            QFile f(rec2());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), body);
        }
        {
            RecommendHelper next;
            // The server keeps counting across both helpers, so the second start brings the total
            // to 2.
            QTRY_COMPARE(server.requests("/rec").size(), 2);
            QTest::qWait(100);
        }
        QFile f(rec2());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), stored ? body : old);
    }

    void noServerSendsNothing()
    {
        TestHttpServer server;
        TestProductFile product({{"recommendserverUrl", ""}});
        RecommendHelper helper;
        // Gives a request that was wrongly started time to arrive; checking at once would pass
        // either way.
        QTest::qWait(50);
        QCOMPARE(server.requests().size(), 0);
    }

    void openProduct()
    {
        QTemporaryDir dir;
        const QString marker = dir.filePath("started");
        const QString program = dir.filePath("tool.sh");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its argument count to the marker file, which proves both that it ran
        // and that it was started without arguments.
        script.write(QString("#!/bin/sh\necho \"$#\" > '%1'\n").arg(marker).toUtf8());
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

        RecommendHelper helper;
        helper.readRecommendXml(list(product("inst_1", "iOS", "1", language("en", "Installed"))
                                     + product("web_2", "iOS", "2", language("en", "Web", "https://example.com/get"))
                                     + product("file_3", "iOS", "3", language("en", "File", "file:///etc/passwd"))
                                     + product("sh_4", "iOS", "4", language("en", "Path", "https://example.com/sh"))));
        // The key is the part of the product ID before the underscore: "inst_1" is looked up as
        // installed/inst. It is written after the XML was read, so a lookup made only while
        // reading would miss it.
        QSettings().setValue("installed/inst", program);
        helper.openProduct(1); // registered after reading: looked up again
        QTRY_VERIFY(QFileInfo::exists(marker));
        QFile m(marker);
        QVERIFY(m.open(QIODevice::ReadOnly));
        QCOMPARE(m.readAll().trimmed(), QByteArray("0")); // no arguments
        // A registered program takes precedence over the product's web page.
        QVERIFY(m_catcher.urls.isEmpty());

        helper.openProduct(2);
        QCOMPARE(m_catcher.urls, QList<QUrl>{QUrl("https://example.com/get")});
        helper.openProduct(3); // never a local file
        QCOMPARE(m_catcher.urls.size(), 1);
        helper.openProduct(4); // "sh" on the search path is not a registered product: its page opens
        // value(1) yields an empty QUrl if nothing was opened, so the comparison fails cleanly
        // where indexing would be out of range.
        QCOMPARE(m_catcher.urls.value(1), QUrl("https://example.com/sh"));
        // Settings persist beyond this helper, so the entry is removed for the tests that follow.
        QSettings().remove("installed/inst");

        // A page the desktop cannot open: the tile says so.
        QDesktopServices::unsetUrlHandler("https");
        QVERIFY(!helper.openProduct(2));
        frmButtonWithProgress tile(2);
        tile.setProduct(&helper, "Web", QString(), "web_2");
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        tile.findChild<QToolButton *>("btnApp2")->click();
        // Restored before the comparison, because a failing QCOMPARE returns at once and later
        // tests would then run without the handler.
        QDesktopServices::setUrlHandler("https", &m_catcher, "open");
        QCOMPARE(boxes.texts, QStringList{"\"Web\" could not be opened."});
    }

    void pageGrid()
    {
        // Four products of type "iOS" overflow a row of three columns, "ios" differs in case, and
        // the last has neither English nor German text. The page reads the list while it is
        // constructed.
        writeShippedList(
            list(product("a_1", "iOS", "1", language("en", "A")) + product("b_2", "iOS", "2", language("en", "B"))
                 + product("c_3", "iOS", "3", language("en", "C"))
                 + product("d_4", "iOS", "4", language("en", "D") + language("de", "DD"))
                 + product("e_5", "ios", "5", language("en", "E")) + product("f_6", "iOS", "6", language("fr", "F"))));
        FrmMoreTools page;
        auto *ios = page.findChild<QGroupBox *>("groupBoxIOS");
        auto *video = page.findChild<QGroupBox *>("groupBoxVideo");
        auto *iosGrid = page.findChild<QGridLayout *>("gridLayoutIOS");
        auto *videoGrid = page.findChild<QGridLayout *>("gridLayoutVideo");
        // The page is not shown, so isVisible() would be false for any group; isHidden() reports
        // just the explicit hiding.
        QVERIFY(!ios->isHidden());
        QVERIFY(!video->isHidden());
        // Finds the widget whose top-left cell is the given one and returns null for an empty
        // cell. Callers dereference the result directly, so they ask for cells that must be
        // filled.
        auto tileAt = [](QGridLayout *grid, int row, int column) -> QWidget * {
            for (int i = 0; i < grid->count(); ++i) {
                int r, c, rs, cs;
                grid->getItemPosition(i, &r, &c, &rs, &cs);
                if (r == row && c == column && grid->itemAt(i)->widget())
                    return grid->itemAt(i)->widget();
            }
            return nullptr;
        };
        QCOMPARE(tileAt(iosGrid, 0, 0)->findChild<QLabel *>("lblName")->text(), QString("A"));
        QCOMPARE(tileAt(iosGrid, 0, 2)->findChild<QLabel *>("lblName")->text(), QString("C"));
        // The fourth tile wraps to the second row: position 3 with three columns is row 1, column
        // 0.
        QCOMPARE(tileAt(iosGrid, 1, 0)->findChild<QLabel *>("lblName")->text(), QString("D"));
        QVERIFY(tileAt(iosGrid, 1, 0)->findChild<QToolButton *>("btnApp4"));
        // "ios" is not "iOS"; the French-only product has no tile.
        QCOMPARE(tileAt(videoGrid, 0, 0)->findChild<QLabel *>("lblName")->text(), QString("E"));
        // One tile leaves columns 1 and 2 of its row free, and each gets a placeholder.
        QCOMPARE(tileAt(videoGrid, 0, 1)->objectName(), QString("frmMoretoolsPad"));
        QCOMPARE(tileAt(videoGrid, 0, 2)->objectName(), QString("frmMoretoolsPad"));
        // Four iOS tiles plus E; placeholders are of another type and F is left out.
        QCOMPARE(page.findChildren<frmButtonWithProgress *>().size(), 5);

        // Changes the language, then delivers the event to each tile directly. sendEvent returns
        // after the tile has handled it, so the labels can be compared at once and the event can
        // live on the stack.
        auto switchTo = [&](const char *language) {
            YvResourceMgr::setCurrentLanguage(language);
            QEvent change(QEvent::LanguageChange); // no translations in this resource folder
            for (frmButtonWithProgress *tile : page.findChildren<frmButtonWithProgress *>())
                QCoreApplication::sendEvent(tile, &change);
        };
        switchTo("de");
        QCOMPARE(tileAt(iosGrid, 1, 0)->findChild<QLabel *>("lblName")->text(), QString("DD"));
        // A has no German entry and keeps its English name.
        QCOMPARE(tileAt(iosGrid, 0, 0)->findChild<QLabel *>("lblName")->text(), QString("A"));
        QVERIFY(tileAt(iosGrid, 1, 0)->findChild<QToolButton *>("btnApp4")); // not moved
        switchTo("en");
        QCOMPARE(tileAt(iosGrid, 1, 0)->findChild<QLabel *>("lblName")->text(), QString("D"));
    }

    // A tile with neither an installed program nor a web page says so in
    // its tip, in every language; one with a page keeps its own tip.
    void tileWithoutAPage()
    {
        // An empty download address stands for a product without a page; the German entry has none
        // either, so the language change cannot supply one.
        writeShippedList(
            list(product("web_1", "iOS", "1", language("en", "Web"))
                 + product("none_2", "iOS", "2", language("en", "None", "") + language("de", "Keine", ""))));
        FrmMoreTools page;
        auto *web = page.findChild<QToolButton *>("btnApp1");
        auto *none = page.findChild<QToolButton *>("btnApp2");
        QVERIFY(web && none);
        QCOMPARE(web->toolTip(), QString("tip Web"));
        QCOMPARE(none->toolTip(), QString("No page is set for this product."));
        YvResourceMgr::setCurrentLanguage("de");
        QEvent change(QEvent::LanguageChange);
        for (frmButtonWithProgress *tile : page.findChildren<frmButtonWithProgress *>())
            QCoreApplication::sendEvent(tile, &change);
        QCOMPARE(none->toolTip(), QString("No page is set for this product."));
        // The language is shared by the whole process, so it is put back for the tests that
        // follow.
        YvResourceMgr::setCurrentLanguage("en");
    }

    void emptyPageAndHideMain()
    {
        FrmMoreTools page;
        // init() left the shipped list empty, so neither group has a tile and both are hidden.
        QVERIFY(page.findChild<QGroupBox *>("groupBoxIOS")->isHidden());
        QVERIFY(page.findChild<QGroupBox *>("groupBoxVideo")->isHidden());
        // Drops whatever was captured while the page was built, leaving just the click's events.
        FrameEventCapture::clear();
        QList<qint64> seenAtSignal;
        connect(&page, &FrmMoreTools::sgHideMainWindow, this, [&](int how) {
            QCOMPARE(how, 1);
            // Copies the captured ids while the signal is being delivered. Finding the event in
            // that copy shows it was sent before the signal, an order that a check after the click
            // could not prove.
            seenAtSignal = FrameEventCapture::eventIds();
        });
        page.findChild<QToolButton *>("btnHideMain")->click();
        QCOMPARE(seenAtSignal, QList<qint64>{0x8037});
    }

    void pie()
    {
        // On a 40 by 40 button the centre is (20, 20), so the sampled points at 10 and 30 each lie
        // well inside one quarter. With 25 of 100 used, the upper right quarter is free of the pie
        // and the other three are filled.
        ButtonWithProgress button;
        button.resize(40, 40);
        button.setProgressColor(QColor(255, 0, 0));
        // Taken before any progress is set, as the reference for pixels the pie must not cover.
        const QImage plain = button.grab().toImage();
        button.onSetValue(25, 100); // three quarters left, counter-clockwise from twelve
        const QImage quarter = button.grab().toImage();
        QCOMPARE(QColor(quarter.pixel(10, 10)), QColor(255, 0, 0)); // upper left: inside
        QCOMPARE(QColor(quarter.pixel(10, 30)), QColor(255, 0, 0)); // lower left
        QCOMPARE(quarter.pixel(30, 10), plain.pixel(30, 10));       // upper right: the used quarter
        // A range of zero removes the pie, so a formerly red pixel matches the reference again.
        button.onSetRange(0);
        QCOMPARE(button.grab().toImage().pixel(10, 10), plain.pixel(10, 10));
    }
};

APP_TEST_MAIN(TestRecommend)
#include "tst_recommend.moc"
