/*
 * Tests the main window inside its frame: which page a signal leads to, the title and maximise
 * state that go with it, the sliding home page, closing, and the restart after a language change.
 * init() builds a frame for each test and collects its pages; the tests then mostly emit the
 * pages' signals directly instead of working through their controls. Product data, language and
 * environment variables belong to the whole process, so a test that changes them has to put them
 * back, and a window must be built after the product it is to show.
 */
#include "app/FrmStartupMain.h"
#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "backup/FrmBackupAndRestore.h"
#include "common/FrameEventCapture.h"
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "review/frmRecoverReview.h"
#include "sarnet/FileFilterConfiguration.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui/FrmMoreTools.h"

#include <QApplication>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>
#include <functional>

namespace {
// The pages of the current frame, not owned. The order of the members matters, because init()
// fills them by position.
struct Pages
{
    FrmStartup *startup;
    FrmMoreTools *moreTools;
    frmRecoverReview *review;
    FrmBackupAndRestore *backup;
    FrmStartupMain *home;
};
// The action of a table row. It receives the pages when it is called, because Qt Test builds the
// rows before init() has created the window they run on. A std::function is used since some rows
// capture a value.
typedef std::function<void(const Pages &)> Trigger;

// Gives the object name rather than the pointer, so a failed comparison prints which page was
// shown.
QString currentPage(MainWindow *w)
{
    return w->findChild<QStackedWidget *>("stackedWidget")->currentWidget()->objectName();
}

// Runs the product of `json` (a product file's extended parameters over
// the brand Nordav) until the guard is destroyed.
class ProductFile
{
public:
    explicit ProductFile(const QByteArray &json)
    {
        QFile f(m_dir.filePath("product.json"));
        f.open(QIODevice::WriteOnly);
        f.write(json);
        // Closing flushes the text to disk before the reload in use() reads it.
        f.close();
        use(f.fileName());
    }
    // Static, so that titles() can switch to an existing brand file without writing one. A caller
    // without a guard object has to undo the change itself.
    static void use(const QString &path)
    {
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(path));
        // The reload has to follow the variable, since it is what brings the new path into effect.
        YvProductInfo::reload();
    }
    // The body runs before m_dir is destroyed, so the product is switched back while the temporary
    // file still exists.
    ~ProductFile()
    {
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }

private:
    QTemporaryDir m_dir;
};
} // namespace
// Needed to use Trigger as a column of test data. The macro specialises a Qt template and
// therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Trigger)

class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
    }

    void init()
    {
        m_frame.reset(new MainWindowBase(nullptr));
        m_frame->resize(1000, 640);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        m_window = m_frame->mainWindow();
        // Waits with the event loop running until the home page exists; only then can m_pages be
        // filled without a null home pointer.
        QTRY_VERIFY(m_window->homePage());
        // Same order as in Pages: start frame, recommended tools, review, backup, home.
        m_pages = {m_window->findChild<FrmStartup *>("frmStartupContainer"),
                   m_window->findChild<FrmMoreTools *>("frmMoreTools"),
                   m_window->findChild<frmRecoverReview *>("frmRecoverReviewContainer"),
                   m_window->findChild<FrmBackupAndRestore *>("frmBackupAndRestoreContainer"), m_window->homePage()};
    }

    // Destroys the window and its pages too, so m_window and m_pages must not be used until init()
    // has filled them again.
    void cleanup() { m_frame.reset(); }

    void routing_data()
    {
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("maximizeAllowed"); // -1: not changed
        QTest::addColumn<bool>("homeShown");
        const QString start = "pageRecoverStartup", review = "pageRecoverReview", backup = "pageBackupAndRestore";
        QTest::newRow("setTask") << Trigger([](const Pages &p) {
            emit p.startup->setTask({0, 1}, true, false, {});
        }) << review << 1 << false;
        QTest::newRow("sgBackHome") << Trigger([](const Pages &p) { emit p.review->sgBackHome(); }) << start << 0
                                    << false;
        QTest::newRow("sgBackRescan") << Trigger([](const Pages &p) { emit p.review->sgBackRescan(); }) << start << 0
                                      << false;
        QTest::newRow("sgRootRescan") << Trigger([](const Pages &p) { emit p.review->sgRootRescan(); }) << start << 0
                                      << false;
        QTest::newRow("sgBrokenRescan") << Trigger([](const Pages &p) { emit p.review->sgBrokenRescan("Galaxy*S5"); })
                                        << start << 0 << false;
        QTest::newRow("sgLostAdb") << Trigger([](const Pages &p) { emit p.review->sgLostAdb(); }) << start << 0
                                   << false;
        QTest::newRow("sgShowBrokenStart")
            << Trigger([](const Pages &p) { emit p.backup->sgShowBrokenStart(); }) << start << -1 << false;
        QTest::newRow("sgBackupOrRestore")
            << Trigger([](const Pages &p) { emit p.startup->sgBackupOrRestore(3); }) << backup << -1 << false;
        QTest::newRow("sgBtnBackClicked")
            << Trigger([](const Pages &p) { emit p.backup->sgBtnBackClicked(); }) << start << -1 << false;
        QTest::newRow("sgStartRestoreReview")
            << Trigger([](const Pages &p) { emit p.backup->sgStartRestoreReview("a", "b", "c", {0}); }) << review << 1
            << false;
        QTest::newRow("sgBackToReview") << Trigger([](const Pages &p) { emit p.backup->sgBackToReview(); }) << review
                                        << 1 << false;
        QTest::newRow("sgRestoreReviewBackup")
            << Trigger([](const Pages &p) { emit p.review->sgRestoreReviewBackup(); }) << backup << 0 << false;
        QTest::newRow("sgStartRestore") << Trigger([](const Pages &p) { emit p.review->sgStartRestore(nullptr); })
                                        << backup << 0 << false;
        // The function number is captured by value, because the loop variable is gone by the time
        // the row runs.
        for (int f : {0, 1, 2})
            QTest::newRow(qPrintable(QStringLiteral("showMainWindow(%1)").arg(f)))
                << Trigger([f](const Pages &p) { emit p.home->showMainWindow(f); }) << start << -1 << false;
        QTest::newRow("showMainWindow(3)")
            << Trigger([](const Pages &p) { emit p.home->showMainWindow(3); }) << "pageMoreTools" << -1 << false;
        // The remaining rows go home: the empty page name skips the page check and isHomeShown()
        // decides.
        QTest::newRow("start frame home")
            << Trigger([](const Pages &p) { emit p.startup->sgHideMainWindow(0); }) << QString() << -1 << true;
        QTest::newRow("recommended tools home")
            << Trigger([](const Pages &p) { emit p.moreTools->sgHideMainWindow(1); }) << QString() << -1 << true;
        QTest::newRow("backup page home")
            << Trigger([](const Pages &p) { emit p.backup->sgBtnHomeClicked(); }) << QString() << -1 << true;
    }
    // Each page signal switches to its page (or brings the home page back,
    // page empty) and sets whether the frame may be maximised (only the
    // review page may).
    void routing()
    {
        QFETCH(Trigger, trigger);
        QFETCH(QString, page);
        QFETCH(int, maximizeAllowed);
        QFETCH(bool, homeShown);
        // Start on another page, with the maximise state opposite to the
        // expected one.
        m_window->findChild<QStackedWidget *>("stackedWidget")
            ->setCurrentWidget(
                m_window->findChild<QWidget *>(page == "pageMoreTools" ? "pageRecoverReview" : "pageMoreTools"));
        // True forbids maximising. A row that expects 1 therefore starts forbidden and a row that
        // expects 0 starts allowed; the rows with -1 start forbidden and must stay so.
        m_frame->setLimitMaximum(maximizeAllowed != 0);
        // Read after the line above, so it is the state that the rows with -1 have to keep.
        const bool allowedBefore = m_frame->isMaximizeAllowed();
        // A scan request without a phone tells that the phone is gone.
        DialogAnswer phoneGone({"DlgDisconnect"}, [](QDialog *d) { d->done(0); });
        trigger(m_pages);
        if (!page.isEmpty())
            QCOMPARE(currentPage(m_window), page);
        QCOMPARE(m_window->isHomeShown(), homeShown);
        if (maximizeAllowed < 0)
            QCOMPARE(m_frame->isMaximizeAllowed(), allowedBefore);
        else
            QCOMPARE(m_frame->isMaximizeAllowed(), maximizeAllowed == 1);
    }

    void titles_data()
    {
        // The brand is also the base name of the product file that titles() loads. It need not
        // appear in the title: some brands show another name in front of the function, others the
        // function title alone.
        QTest::addColumn<QString>("brand");
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("title");
        QTest::newRow("Nordav") << "Nordav" << 0 << "Strandix - Android Data Recovery";
        QTest::newRow("Velmira") << "Velmira" << 1 << "Velmira - Broken Android Data Extraction";
        QTest::newRow("Trivane") << "Trivane" << 2 << "Trivane Reclaim Desk - Android Data Backup & Restore";
        QTest::newRow("Dorvanti") << "Dorvanti" << 0 << "Lunderra - Android Data Recovery";
        QTest::newRow("Quillon") << "Quillon" << 1 << "Broken Android Data Extraction";
        QTest::newRow("Pexuna") << "Pexuna" << 2 << "Android Data Backup & Restore";
        QTest::newRow("Strandix") << "Strandix" << 0 << "Android Data Recovery";
        QTest::newRow("Orbisant") << "Orbisant" << 0 << "Android Data Recovery";
    }
    // The frame's title per brand with a function shown; the title button
    // shows with it.
    void titles()
    {
        QFETCH(QString, brand);
        QFETCH(int, function);
        QFETCH(QString, title);
        ProductFile::use(YvResourceMgr::resourcesPath() + "/product/brands/" + brand + ".json");
        // Called after the product was switched, so the title is made from the new brand's data.
        m_window->slUpdateTitle(function);
        QCOMPARE(m_window->titleText(), title);
        QCOMPARE(m_frame->titleShown(), title);
        QVERIFY(m_frame->isTitleButtonShown());
        // Function 3, the recommended tools, has no title of its own: the button disappears and
        // the frame falls back to the product name.
        m_window->slUpdateTitle(3);
        QVERIFY(!m_frame->isTitleButtonShown());
        QCOMPARE(m_frame->titleShown(),
                 brand == "Velmira" ? QStringLiteral("Velmira Android Toolkit") : brand + " Reclaim Desk");
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
    }

    // A brand the program does not know (brand keys are case-sensitive)
    // has no function titles.
    void unknownBrandHasEmptyTitle()
    {
        // Differs from the known key "Nordav" in its first letter only. The function title is then
        // empty, while the frame's window title is still the product name "P".
        ProductFile product(R"({"brand":"nordav","productName":"P"})");
        m_window->slUpdateTitle(0);
        QCOMPARE(m_window->titleText(), QString());
        QCOMPARE(m_frame->windowTitle(), QStringLiteral("P"));
    }

    // Choosing a function slides the home page out to the left; "More"
    // leaves its side panel at the left edge; going home covers the pages.
    void slides()
    {
        FrmStartupMain *home = m_window->homePage();
        QWidget *central = m_window->centralWidget();
        // At rest the home page covers the central widget exactly; the later waits use this as the
        // sign that a slide-in has ended.
        QCOMPARE(home->geometry(), central->geometry());

        QTest::mouseClick(home->findChild<QFrame *>("frmRecover"), Qt::LeftButton);
        // Compared without waiting: the page below is switched at once, while the slide may still
        // be running.
        QCOMPARE(currentPage(m_window), QStringLiteral("pageRecoverStartup"));
        // A home page 1000 wide ends with its left edge at -1000, just out of sight.
        QTRY_COMPARE(home->geometry().topLeft(), QPoint(-home->width(), 0));
        QCOMPARE(m_frame->titleShown(), QStringLiteral("Trivane Reclaim Desk - Android Data Recovery"));

        emit m_pages.startup->sgHideMainWindow(0);
        QTRY_COMPARE(home->geometry(), central->geometry());
        QCOMPARE(m_frame->titleShown(), QStringLiteral("Trivane Reclaim Desk"));

        home->findChild<QToolButton *>("btnMoreApps")->click();
        QCOMPARE(currentPage(m_window), QStringLiteral("pageMoreTools"));
        // Read after the click, because the click is what opens the panel.
        const int panel = home->rightTipWidth();
        QVERIFY(panel > 0);
        // The page has been widened by the panel. With a page of 1200 and a panel of 200 the left
        // edge stops at 200 - 1200 = -1000, which leaves the last 200 pixels visible.
        QTRY_COMPARE(home->geometry().topLeft(), QPoint(panel - home->width(), 0));
        // QRect::right() is the last pixel inside the rectangle, so one is added to get the width
        // that remains visible.
        QCOMPARE(home->geometry().right() + 1, panel);
        QVERIFY(!m_frame->isTitleButtonShown());

        m_pages.moreTools->findChild<QToolButton *>("btnHideMain")->click();
        QTRY_COMPARE(home->geometry(), central->geometry());
        // Coming home does not close the side panel.
        QVERIFY(home->rightTipWidth() > 0);
    }

    void slideInFirstStep_data()
    {
        QTest::addColumn<QByteArray>("zoom");
        QTest::addColumn<int>("firstLeft");
        // The start speeds are large enough for the 1000 pixels: slowing down by 5 gives 100 + 95
        // + ... + 5 = 1050, and by 10 at zoom 2 gives 144 + 134 + ... + 4 = 1110. Starting at 95
        // would reach only 950.
        QTest::newRow("zoom 1: speed 100") << QByteArray("1") << -1000 + 100;
        QTest::newRow("zoom 2: speed 144") << QByteArray("2") << -1000 + 144;
    }
    // The slide-in starts fast enough to cover the distance while it slows
    // down by 5 zoomed pixels a step.
    void slideInFirstStep()
    {
        QFETCH(QByteArray, zoom);
        QFETCH(int, firstLeft);
        // The expected positions in the table assume this width, so a different window size fails
        // here and not in the sums.
        QCOMPARE(m_window->centralWidget()->width(), 1000);
        // The zoom has to be set before the call, which works out the speed and makes the first
        // step.
        qputenv("APP_ZOOM", zoom);
        m_window->onHideMainWindow(0);
        qunsetenv("APP_ZOOM");
        // No event loop has run since the call, so this is the position after one step exactly.
        QCOMPARE(m_window->homePage()->geometry().left(), firstLeft);
        // The slide must end exactly on the central widget although the steps add up to more than
        // the distance.
        QTRY_COMPARE(m_window->homePage()->geometry(), m_window->centralWidget()->geometry());
    }

    // The title-bar home button does nothing on the recommended-tools page
    // and brings the home page back from the start frame.
    void titleButton()
    {
        // Opens the recommended tools first, where the button must leave the home page hidden.
        emit m_pages.home->showMainWindow(3);
        emit m_frame->btnTitleButtonClicked();
        QVERIFY(!m_window->isHomeShown());
        emit m_pages.home->showMainWindow(1);
        emit m_frame->btnTitleButtonClicked();
        QVERIFY(m_window->isHomeShown());
        // While the home page is shown no function is current, which is expressed as -1.
        QCOMPARE(m_window->currentFunction(), -1);
    }

    // Closing while the home page is shown closes at once.
    void closeFromHome()
    {
        m_window->onHideMainWindow(0);
        // No would keep the window open, so an unexpected question fails the close as well as the
        // count of 0.
        MessageBoxAnswer answer({QDialogButtonBox::No});
        QVERIFY(m_frame->close());
        QCOMPARE(answer.answered(), 0);
    }

    // With "uiSimple" no home page exists: going home, the title button and
    // the backup page's home button all return to the start frame.
    void simpleUi()
    {
        // The frame from init() was built with the usual product and goes first; the product must
        // be switched before the frame under test is built.
        m_frame.reset();
        ProductFile product(R"({"brand":"Nordav","productName":"P","extendParams":{"*":{"uiSimple":"1"}}})");
        // Declared after the product guard, so it is destroyed before the product is switched
        // back.
        MainWindowBase frame(nullptr);
        frame.show();
        MainWindow *w = frame.mainWindow();
        // init() has to wait for the home page to appear, so its absence proves something only
        // after the event loop has had time to run.
        QTest::qWait(50);
        QVERIFY(!w->homePage());
        auto *backup = w->findChild<FrmBackupAndRestore *>("frmBackupAndRestoreContainer");
        auto *startup = w->findChild<FrmStartup *>("frmStartupContainer");
        // Each round starts by moving to the backup page, so that the return to the start frame is
        // a real change of page.
        emit startup->sgBackupOrRestore(1);
        emit backup->sgBtnHomeClicked();
        QCOMPARE(currentPage(w), QStringLiteral("pageRecoverStartup"));
        emit startup->sgBackupOrRestore(1);
        emit frame.btnTitleButtonClicked();
        QCOMPARE(currentPage(w), QStringLiteral("pageRecoverStartup"));
        emit startup->sgBackupOrRestore(1);
        emit startup->sgHideMainWindow(0);
        QCOMPARE(currentPage(w), QStringLiteral("pageRecoverStartup"));
        QVERIFY(!w->homePage());
        // With the home page this call would show the title button; here the button stays hidden.
        w->slUpdateTitle(0);
        QVERIFY(!frame.isTitleButtonShown());
    }

    // The window reads the scan's file filter from the product's
    // "recovery.ini" when it is built.
    void readsFileFilter()
    {
        // The window of init() has already read its filter, so a new one is built below with the
        // prepared resources.
        m_frame.reset();
        QTemporaryDir resources;
        QFile ini(resources.filePath(QStringLiteral("recovery.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Filter]\nMinPictureSize=4096\nExcludePaths=.thumbnails\n");
        // The text must be on disk before the window reads the file.
        ini.close();
        qputenv("APP_RESOURCES", QFile::encodeName(resources.path()));
        {
            MainWindow window(nullptr);
            // The filter was read during construction, so the variable can go at once and does not
            // affect the checks or later tests.
            qunsetenv("APP_RESOURCES");
            FileFilterConfiguration *filter = FileFilterConfiguration::instance();
            QCOMPARE(filter->minPictureSize(), quint64(4096));
            QCOMPARE(filter->excludePaths(), QStringList{QStringLiteral(".thumbnails")});
        }
        // The filter instance is shared by the process and outlives the window, hence the second
        // init() before the next test.
        FileFilterConfiguration::instance()->init(QString());
    }

    // The frame's usage events: built 0x8000 and 0x1100, destroyed 0x8001.
    void frameEvents()
    {
        // The first frame is destroyed before the record is cleared, so its own events do not
        // count.
        m_frame.reset();
        FrameEventCapture::clear();
        m_frame.reset(new MainWindowBase(nullptr));
        QList<qint64> ids = FrameEventCapture::eventIds();
        // Only the first two events are compared, since others may follow while the frame is
        // built.
        QCOMPARE(ids.mid(0, 2), (QList<qint64>{0x8000, 0x1100}));
        m_frame.reset();
        // The closing event must be the last one, after anything written while the frame's
        // children are destroyed.
        QCOMPARE(FrameEventCapture::eventIds().last(), qint64(0x8001));
    }

    // The close button asks the start frame while it shows the data-type
    // choice: No keeps the window open, Yes closes it.
    void closeAsksTheCurrentPage()
    {
        showChoicePage();
        {
            // The inner scope ends this answer before the second one is set up, so each counts its
            // own question.
            MessageBoxAnswer answer({QDialogButtonBox::No});
            // close() returns false when the window refuses the close event.
            QVERIFY(!m_frame->close());
            QCOMPARE(answer.answered(), 1);
            QVERIFY(m_frame->isVisible());
        }
        MessageBoxAnswer answer({QDialogButtonBox::Yes});
        QVERIFY(m_frame->close());
        QCOMPARE(answer.answered(), 1);
    }

    // The restart after a language change asks the page first: a page
    // that refuses keeps the program running in its language.
    void languageChangeAsksTheCurrentPage()
    {
        // German gets another font than the default, because a differing font is what makes a
        // language change ask for a restart.
        ProductFile product(R"({"brand":"Nordav","productName":"P","extendParams":{"*":{"fontFamily":"DejaVu Sans"},)"
                            R"("de":{"fontFamily":"DejaVu Serif"}}})");
        YvSettings::setCurrentLanguage("en");
        showChoicePage();
        // Two questions are expected in this order: Ok accepts the restart, then No refuses to
        // leave the current page.
        MessageBoxAnswer answer({QDialogButtonBox::Ok, QDialogButtonBox::No});
        QEventLoop loop;
        // Runs the change inside loop.exec(), so that a restart, which tells the application to
        // exit, would end the loop with its own code.
        QTimer::singleShot(0, this, [this] { m_frame->changeLanguage("de"); });
        // Ends the loop with 0 when no restart does so first, so a result of 0 means that the
        // program keeps running.
        QTimer::singleShot(300, &loop, [&loop] { loop.exit(0); });
        QCOMPARE(loop.exec(), 0);
        QCOMPARE(answer.answered(), 2);
        QCOMPARE(YvSettings::currentLanguage("en"), QStringLiteral("en"));
        QCOMPARE(YvResourceMgr::currentLanguage(), QStringLiteral("en"));
    }

    void languageChange_data()
    {
        QTest::addColumn<QByteArray>("germanFont");
        // -1 stands for a row in which no question may appear.
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("exitCode");
        // The stored language is the one kept in the settings, the current one is the language the
        // program runs in. They differ only when the restart is accepted: "de" is stored, while
        // the running program stays in "en".
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("current");
        QTest::newRow("restart cancelled") << QByteArray("DejaVu Serif") << int(QDialogButtonBox::Cancel) << 0 << "en"
                                           << "en";
        QTest::newRow("same font: no question") << QByteArray("DejaVu Sans") << -1 << 0 << "de"
                                                << "de";
        QTest::newRow("font not installed: no question") << QByteArray("No Such Font") << -1 << 0 << "de"
                                                         << "de";
        // Last: once the application was told to exit, no further event
        // loop of this process runs.
        QTest::newRow("restart accepted") << QByteArray("DejaVu Serif") << int(QDialogButtonBox::Ok) << 741 << "de"
                                          << "en";
    }
    // A language whose font differs asks for a restart; OK ends the loop
    // with 741 after the page agreed, Cancel keeps everything.
    void languageChange()
    {
        QFETCH(QByteArray, germanFont);
        QFETCH(int, button);
        QFETCH(int, exitCode);
        QFETCH(QString, stored);
        QFETCH(QString, current);
        ProductFile product(R"({"brand":"Nordav","productName":"P","extendParams":{"*":{"fontFamily":"DejaVu Sans"},)"
                            R"("de":{"fontFamily":")"
                            + germanFont + R"("}}})");
        // A known stored language, so that a cancelled change can be told from one that was saved.
        YvSettings::setCurrentLanguage("en");
        // An empty list means that no box is expected; the count below is then 0.
        MessageBoxAnswer answer(button < 0 ? QVector<int>{} : QVector<int>{button});
        QEventLoop loop;
        QTimer::singleShot(0, this, [this] { m_frame->changeLanguage("de"); });
        QTimer::singleShot(300, &loop, [&loop] { loop.exit(0); });
        // 741 comes from the accepted restart, 0 from the timer above.
        QCOMPARE(loop.exec(), exitCode);
        QCOMPARE(answer.answered(), button < 0 ? 0 : 1);
        if (button >= 0)
            QCOMPARE(answer.texts.at(0), QStringLiteral("Please restart the program to apply your changes."));
        QCOMPARE(YvSettings::currentLanguage("en"), stored);
        QCOMPARE(YvResourceMgr::currentLanguage(), current);
        // Settings and language outlive the frame, so the next row would otherwise start in
        // German.
        YvSettings::setCurrentLanguage("en");
        YvResourceMgr::setCurrentLanguage("en");
    }

private:
    // The recover function with the start frame on its data-type choice.
    void showChoicePage()
    {
        // Opens the recover function as a click on the home page would; the choice page is then
        // set directly instead of going through the start frame's steps.
        emit m_pages.home->showMainWindow(0);
        auto *stack = m_pages.startup->findChild<QStackedWidget *>("stackedRecovery");
        QVERIFY(stack);
        stack->setCurrentWidget(m_pages.startup->findChild<QWidget *>("pageStepChooseFile"));
        // Also catches a page that was not found, because the stack would then still show another
        // one.
        QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("pageStepChooseFile"));
    }

    // Owns the window and, through it, the pages. Some tests reset it early; from then on the two
    // members below are invalid.
    std::unique_ptr<MainWindowBase> m_frame;
    MainWindow *m_window = nullptr;
    Pages m_pages{};
};

APP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
