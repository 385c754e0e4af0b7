/*
 * Drives the start frame's broken-phone pages by clicking its widgets and reading its members,
 * with virtual phones as the devices and a local HTTP server as the source of the flash downloads.
 * A test that needs a phone plugs it first, then connects the frame to the device manager, opens
 * function 1 and waits for the frame to learn the mode before it goes on. Message box answers are
 * queued before the action that opens the box, and the texts are compared afterwards. The product
 * data folder outlives a single test, so init() empties the tool and package folders in it, and
 * the test that installs a newer model database has to stay last.
 */
#include "common/DownloadServer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"

#include "broken/BrokenDownloadInfo.h"
#include "broken/FrmBrickedPhoneState.h"
#include "broken/FrmEnterDownloadModeStep.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "net/DownloadToFile.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
// Held as int so that a button can be a test column, as in stopAsks_data, and go straight into a
// MessageBoxAnswer list.
const int kOk = QDialogButtonBox::Ok;
const int kCancel = QDialogButtonBox::Cancel;

// The texts in box order. The prompt at index 0 counts as an item, so a box that has nothing to
// choose yet still gives a list of one.
QStringList items(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

QString serverFolder() { return DownloadServer::flashFolder(); }

void serveDownloadServer(TestHttpServer &server) { DownloadServer::serve(server); }

// Stands in for the browser. QDesktopServices calls the handler's slot by its name through the
// meta-object, so this has to be a QObject with a slot called open that takes a QUrl.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};
} // namespace

// Qt Test runs the private slots in the order they are declared, pairs each with the slot of the
// same name ending in _data, and calls init() and cleanup() around every row. Helpers therefore
// stay out of the private slots section, where one without arguments would be run as a test.
class TestBrokenPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    // The order is the contract: the item at index i stands for bricked type i + 1, so type 5 is
    // the last entry. The tests index with item - 1 and compare m_nBrickedType with item.
    static QList<FrmBrickedPhoneState *> stateItems(FrmStartup &f)
    {
        return {f.ui->frmBrickedTypeStart, f.ui->frmBrickedTypeMode, f.ui->frmBrickedTypeInterface,
                f.ui->frmBrickedTypeBlack, f.ui->frmBrickedTypeOthers};
    }
    static QList<bool> checkedStates(FrmStartup &f)
    {
        QList<bool> result;
        // Each item has to contain a radio button, since findChild returns null when there is none
        // and the result is used directly.
        for (FrmBrickedPhoneState *item : stateItems(f))
            result << item->findChild<QRadioButton *>()->isChecked();
        return result;
    }

    // The guide with short steps, as the skin would set it up.
    static void shortenGuide(FrmStartup &f, int ms)
    {
        f.setEnterDownloadModeTipMovie(YvResourceMgr::resourcesPath() + "/images/startup/download_step_%1.gif");
        // The duration is per step. With 100 all three steps are over after about 300 ms, within
        // the 500 ms that guide() waits; with 5000 the first step is still playing when
        // guideLeftForHome looks at it.
        for (FrmEnterDownloadModeStep *step :
             {f.ui->frmEnterDownloadModeStep1, f.ui->frmEnterDownloadModeStep2, f.ui->frmEnterDownloadModeStep3})
            step->setMovieDuration(ms);
    }

    // Walks the recover route from the start page to the download-mode guide. It doesn't touch the
    // disclaimer, because the model page ticks it on each opening.
    static void chooseGalaxyS(FrmStartup &f)
    {
        f.ui->btnBrokenStartRecover->click();
        // The name goes first: until one is picked the model box holds just its prompt, and the
        // model could not be found in it.
        f.ui->cboSelectDeviceName->setCurrentText("Galaxy S");
        f.ui->cboSelectDeviceModel->setCurrentText("SM-G900F");
        f.ui->btnSelectModelNext->click();
    }

    // Returns null when the phone can't be plugged in or no device becomes current in time, so
    // callers wrap the call in QVERIFY. The 9 and 33 belong together: they describe a phone in
    // download mode, as 3 and 13 describe a normal one.
    UniDevice *plugDownloadModePhone(const QString &serial)
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, 9, 33);
        d["arrival"] = false;
        // The flashing that follows the downloads stays at 0 % (the
        // flashing tests are tst_startupflash).
        d["model"] = "SM-G900F";
        d["flash"] = QJsonObject{{"result", "hang"}, {"failAtPercent", 0}};
        const QString folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(folder))
            return nullptr;
        // Up to 300 turns of 10 ms, about 3 s. qWait keeps the event loop running, so queued
        // signals are still delivered while this waits.
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        m_phoneFolder = folder;
        return DeviceManger::instance()->currentDevice();
    }
    // Folder of the phone last plugged in by plugDownloadModePhone, written after the device has
    // been waited for. phonePulledMidDownload needs it to pull that same phone.
    QString m_phoneFolder;

    // The flash page of a phone in download mode, its package download
    // under way and held by the server.
    void openWithStalledPackage(TestHttpServer &server, FrmStartup &frame, const QString &serial)
    {
        serveDownloadServer(server);
        TestHttpServer::Response slow;
        slow.body = TestFiles::read(serverFolder() + "/kestro/SM-G900F.tar.md5");
        // The first 1024 bytes go out, then the server holds the rest for 20 s. That is longer
        // than the waits of the tests using this helper, so the download can't complete while they
        // act on it.
        slow.stallAfter = 1024;
        slow.stallMs = 20000;
        // Set after serveDownloadServer so that it takes the place of the normal answer for this
        // one path.
        server.route("/flash/kestro/SM-G900F.tar.md5", slow);
        // A failing QVERIFY returns from this helper alone, not from the test that called it.
        // Callers therefore check QTest::currentTestFailed() right after the call and return
        // themselves.
        QVERIFY(plugDownloadModePhone(serial));
        frame.connectDeviceManager();
        frame.showFunction(1);
        QTRY_VERIFY(frame.m_bInDownloadMode);
        chooseGalaxyS(frame);
        frame.ui->btnEnterDownloadModeStart->click();
        // The tool is fetched before the package, so one request for the package means the tool is
        // done and the stalled download has begun.
        QTRY_COMPARE_WITH_TIMEOUT(server.requests("/flash/kestro/SM-G900F.tar.md5").size(), 1, 10000);
    }

    static QString dataPath(const QString &relative) { return YvResourceMgr::productDataDir() + "/" + relative; }

private slots:
    void initTestCase()
    {
        // The tests compare message texts word for word in English.
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
        setDownloadTimeouts(DownloadProfile::Package, 2000, 30000);
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
        // A tool left from an earlier test would not be fetched again, and the tests that count
        // one request for dino.zip would see none. Leftover packages and .temp parts would blur
        // the file checks in the same way.
        QDir(dataPath("flashpackage")).removeRecursively();
        QDir(dataPath("dino")).removeRecursively();
    }

    // Runs after a failed test too. The order matters: the threads end first, then the manager is
    // released, then objects waiting in deleteLater are destroyed by hand because no event loop
    // may do it between tests. The phones folder goes last, when nothing should be reading from it
    // any more.
    void cleanup()
    {
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    void startOffers()
    {
        FrmStartup frame;
        frame.showFunction(1);
        QCOMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageBroken);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageBrokenStart);
        frame.ui->btnBrokenStartFix->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageBrickedType);
        // The page opens with the last item checked, index 4, which is why the type below is 5
        // before the user has chosen anything.
        QCOMPARE(checkedStates(frame), (QList<bool>{false, false, false, false, true}));
        QCOMPARE(frame.m_nBrokenMode, 2);
        QCOMPARE(frame.m_nBrickedType, 5);
        frame.ui->btnBack->click();
        // This button belongs to the start page, to which Back has returned. The route is told
        // apart by m_nBrokenMode: 2 for the state page, 1 for choosing the model at once.
        frame.ui->btnBrokenStartRecover->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageSelectModel);
        QCOMPARE(frame.m_nBrokenMode, 1);
        QCOMPARE(items(frame.ui->cboSelectDeviceName),
                 (QStringList{"-Select your device name-", "Galaxy Note", "Galaxy S", "Galaxy Tab"}));
    }

    // One state item checked at a time; Next goes on, warns or asks for a
    // phone by the checked state.
    void stateItems_data()
    {
        QTest::addColumn<int>("item"); // 1 to 5; 0 unchecks the checked one
        QTest::addColumn<QString>("warning");
        QTest::addColumn<bool>("toModelPage");
        QTest::newRow("none") << 0 << "Please select the bricked type and click Next button." << false;
        QTest::newRow("start-up screen") << 1 << QString() << true;
        // Items 2 and 3 name a mode that a connected phone can be checked for, so they insist on
        // one. Items 1, 4 and 5 go to the model page without a phone.
        QTest::newRow("download mode, no phone") << 2 << "Please connect your phone to computer." << false;
        QTest::newRow("Kestro, no phone") << 3 << "Please connect your phone to computer." << false;
        QTest::newRow("black screen") << 4 << QString() << true;
        QTest::newRow("others") << 5 << QString() << true;
    }

    // A phone is connected but not in the mode the user says it is stuck in.
    void stuckInAModeThePhoneIsNotIn_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("warning");
        // Message 13 is a phone running normally, 33 one in download mode. The third row shows
        // that being in some special mode isn't enough: it has to be the one the user picked.
        QTest::newRow("download mode, phone normal") << 2 << 13 << "The connected phone is not in the Download mode.";
        QTest::newRow("Kestro, phone normal") << 3 << 13 << "The connected phone is not in the Kestro interface.";
        QTest::newRow("Kestro, phone in download mode")
            << 3 << 33 << "The connected phone is not in the Kestro interface.";
    }
    void stuckInAModeThePhoneIsNotIn()
    {
        QFETCH(int, item);
        QFETCH(int, message);
        QFETCH(QString, warning);
        // The status follows the message: 33 gives a description with 9 and 33, 13 one with 3 and
        // 13.
        const QString folder
            = m_phones->createPhone("ST1", VirtualPhoneFixture::description("ST1", message == 33 ? 9 : 3, message));
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_VERIFY(DeviceManger::instance()->currentDevice());
        FrmStartup frame;
        frame.connectDeviceManager();
        frame.showFunction(1);
        // The frame has to know the phone's mode before Next is clicked, since the warning depends
        // on it. For message 33 this waits until the flag turns true.
        QTRY_COMPARE(frame.m_bInDownloadMode, message == 33);
        frame.onBtnBrokenStartFixClicked();
        // Emitting the item's signal takes the place of a mouse click on it; the frame reacts by
        // updating the type and the radio buttons.
        emit stateItems(frame)[item - 1]->chkIsChecked(true);
        // Created before the click because the box opens inside click() and has to be answered
        // there; when click() returns, the texts are complete.
        MessageBoxAnswer answer({kOk});
        frame.ui->btnBrickedTypeNext->click();
        QCOMPARE(answer.texts, QStringList{warning});
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageBrickedType);
        QVERIFY(!frame.m_bLeavingMode);
    }
    // The rows come from stateItems_data further up; Qt matches the two by name, so the test
    // between them does no harm. The static helper of the same name is an overload with an
    // argument and not a slot.
    void stateItems()
    {
        QFETCH(int, item);
        QFETCH(QString, warning);
        QFETCH(bool, toModelPage);
        FrmStartup frame;
        frame.showFunction(1);
        frame.onBtnBrokenStartFixClicked();
        const QList<FrmBrickedPhoneState *> all = stateItems(frame);
        // Item 5 is checked on opening, so unchecking index 4 leaves no item checked and the type
        // at 0.
        if (item == 0) {
            emit all[4]->chkIsChecked(false);
        } else {
            emit all[item - 1]->chkIsChecked(true);
            QList<bool> expected{false, false, false, false, false};
            expected[item - 1] = true;
            QCOMPARE(checkedStates(frame), expected);
        }
        QCOMPARE(frame.m_nBrickedType, item);

        MessageBoxAnswer answer({kOk});
        frame.ui->btnBrickedTypeNext->click();
        QCOMPARE(answer.texts, warning.isEmpty() ? QStringList() : QStringList{warning});
        QCOMPARE(frame.ui->stackedBroken->currentWidget(),
                 toModelPage ? frame.ui->pageSelectModel : frame.ui->pageBrickedType);
        // No leave was started, so nothing is being left.
        QVERIFY(!frame.m_bLeavingMode);
    }

    void bottomNoteOpensTheHelp()
    {
        TestProductFile product({{"urlAboutBrickedPhone", "https://help.example/bricked"}});
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        FrmStartup frame;
        // The link text "a" is arbitrary: the address that opens comes from the product file's
        // urlAboutBrickedPhone.
        emit frame.ui->lblBrickedTypeBottomNote->linkActivated("a");
        // The handler is registered for the whole process, so it is taken back before the local
        // catcher goes out of scope.
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl("https://help.example/bricked")});
    }

    void modelPage()
    {
        FrmStartup frame;
        frame.showFunction(1);
        frame.ui->btnBrokenStartRecover->click();
        QComboBox *names = frame.ui->cboSelectDeviceName;
        QComboBox *models = frame.ui->cboSelectDeviceModel;
        QCOMPARE(items(models), QStringList{"-Select your device model-"});
        names->setCurrentText("Galaxy S");
        QCOMPARE(items(models), (QStringList{"-Select your device model-", "SM-G900F", "SM-G920F"}));
        // Going back to the prompt has to empty the model list again, or a model could stay chosen
        // without a name.
        names->setCurrentIndex(0);
        QCOMPARE(items(models), QStringList{"-Select your device model-"});

        // Confirm needs a name, a model and the ticked disclaimer.
        MessageBoxAnswer answer({kOk, kOk, kOk});
        // Three refusals follow, one per queued answer: nothing chosen, a name without a model,
        // and both chosen with the disclaimer unticked.
        frame.ui->btnSelectModelNext->click();
        names->setCurrentText("Galaxy S");
        frame.ui->btnSelectModelNext->click();
        models->setCurrentText("SM-G920F");
        frame.ui->chkSelectModelNext->setChecked(false);
        frame.ui->btnSelectModelNext->click();
        QCOMPARE(answer.texts.size(), 3);
        QVERIFY(answer.texts.first().startsWith("Please select your device name and model, make sure"));
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageSelectModel);
        frame.ui->chkSelectModelNext->setChecked(true);
        frame.ui->btnSelectModelNext->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        QCOMPARE(frame.m_strBrokenName, QString("Galaxy S"));
        QCOMPARE(frame.m_strBrokenModel, QString("SM-G920F"));

        // Every opening starts at the prompts with the box ticked.
        frame.ui->chkSelectModelNext->setChecked(false);
        // Galaxy S and SM-G920F are still chosen and the box is unticked at this point, so the
        // checks below can tell a real reset from values that were never changed.
        frame.showSelectModel();
        QCOMPARE(names->currentIndex(), 0);
        QCOMPARE(models->currentIndex(), 0);
        QVERIFY(frame.ui->chkSelectModelNext->isChecked());
    }

    // The guide: Start goes straight to the flash page in download mode;
    // otherwise the three steps play and Retry follows, unless download mode
    // is reported meanwhile.
    void guide_data()
    {
        QTest::addColumn<bool>("inDownloadMode");
        QTest::addColumn<int>("reportAfterMs"); // -1: never
        QTest::addColumn<bool>("flashPage");
        QTest::newRow("already in download mode") << true << -1 << true;
        QTest::newRow("never in download mode") << false << -1 << false;
        // With steps of 100 ms, 150 ms falls in the middle of step 2, which runs from about 100 to
        // 200 ms.
        QTest::newRow("download mode during step 2") << false << 150 << true;
    }
    void guide()
    {
        QFETCH(bool, inDownloadMode);
        QFETCH(int, reportAfterMs);
        QFETCH(bool, flashPage);
        MessageBoxAnswer answer({kOk, kOk, kOk}); // the flash page's downloads fail here
        FrmStartup frame;
        shortenGuide(frame, 100);
        frame.showFunction(1);
        chooseGalaxyS(frame);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        // Set by hand because no phone is plugged in here, and before the click because Start
        // decides by it whether the steps play.
        frame.m_bInDownloadMode = inDownloadMode;
        frame.ui->btnEnterDownloadModeStart->click();
        if (!inDownloadMode) {
            QVERIFY(!frame.ui->btnEnterDownloadModeStart->isEnabled());
            QVERIFY(!frame.ui->btnBack->isEnabled());
        }
        if (reportAfterMs >= 0) {
            QTest::qWait(reportAfterMs);
            // Called directly in place of the device manager's report.
            frame.onEnterDownloadMode();
        }
        // Longer than the 300 ms of all three steps, so without a report the guide has reached its
        // end by now.
        QTest::qWait(500);
        if (flashPage) {
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageFlash);
            QVERIFY(!frame.m_bWaitFlash);
        } else {
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
            // isHidden tells whether the button itself was hidden. isVisible would be false for
            // both buttons, as the tests don't show the frame.
            QVERIFY(frame.ui->btnEnterDownloadModeStart->isHidden());
            QVERIFY(!frame.ui->btnEnterDownloadModeRetry->isHidden());
            QVERIFY(frame.ui->btnEnterDownloadModeRetry->isEnabled());
            QVERIFY(frame.ui->btnBack->isEnabled());
            QVERIFY(!frame.ui->frmEnterDownloadModeStep3->isPlaying());
            QVERIFY(!frame.m_bWaitFlash);
        }
    }

    // Going home while the guide plays (Back and Home are off then) stops
    // the steps; the next visit finds Start, Back and Home usable again.
    void guideLeftForHome()
    {
        FrmStartup frame;
        shortenGuide(frame, 5000);
        frame.showFunction(1);
        chooseGalaxyS(frame);
        frame.ui->btnEnterDownloadModeStart->click();
        QVERIFY(!frame.ui->btnEnterDownloadModeStart->isEnabled());
        QVERIFY(frame.ui->frmEnterDownloadModeStep1->isPlaying());
        // Leaving is agreed to without a question, and this call already stops the running step.
        // onBtnHomeClicked comes after it, as the second half of going home.
        QVERIFY(frame.confirmGoHome());
        QVERIFY(!frame.ui->frmEnterDownloadModeStep1->isPlaying());
        frame.onBtnHomeClicked();
        frame.showFunction(1);
        // The second visit takes the same route, so a button left switched off by the interrupted
        // guide would show up in the checks below.
        chooseGalaxyS(frame);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        QVERIFY(frame.ui->btnEnterDownloadModeStart->isEnabled());
        QVERIFY(!frame.ui->btnEnterDownloadModeStart->isHidden());
        QVERIFY(frame.ui->btnBack->isEnabled());
        QVERIFY(frame.ui->btnHome->isEnabled());
    }

    void guideAfterRescanInKestroMode()
    {
        FrmStartup frame;
        frame.showFunction(1);
        // The argument chooses name and model and the page opens with its box ticked, so Next can
        // be clicked without more input. The call also leaves m_bRescanPending set.
        frame.brokenRescan("Galaxy S*SM-G900F");
        frame.m_bInKestroMode = true;
        frame.ui->btnSelectModelNext->click();
        frame.ui->btnEnterDownloadModeStart->click();
        // The scan is asked for instead of downloading and flashing.
        QVERIFY(!frame.m_bWaitFlash);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        QVERIFY(!frame.m_pOdinDownloader);
    }

    // The argument is a name and a model joined by one star. It counts when it has exactly two
    // parts, neither empty, and the name matches with its case: "a*b*c" selects nothing, while
    // "Galaxy S*SM-X" selects the name and leaves the model at its prompt.
    void rescanPreselects_data()
    {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("model");
        QTest::newRow("name and model") << "Galaxy S*SM-G900F"
                                        << "Galaxy S"
                                        << "SM-G900F";
        QTest::newRow("one part") << "S5" << QString() << QString();
        QTest::newRow("empty name") << "*G900F" << QString() << QString();
        QTest::newRow("empty model") << "S5*" << QString() << QString();
        QTest::newRow("three parts") << "a*b*c" << QString() << QString();
        QTest::newRow("case differs") << "galaxy s*SM-G900F" << QString() << QString();
        QTest::newRow("unknown model") << "Galaxy S*SM-X"
                                       << "Galaxy S" << QString();
    }
    void rescanPreselects()
    {
        QFETCH(QString, argument);
        QFETCH(QString, name);
        QFETCH(QString, model);
        FrmStartup frame;
        // Leftovers of an earlier failed download, a history entry and state 3, are planted so
        // that the reset done by brokenRescan can be seen.
        frame.m_vecBrokenHistory << frame.ui->pageFlash;
        frame.m_nFlashState = 3;
        frame.brokenRescan(argument);
        QCOMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageBroken);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageSelectModel);
        // The history is replaced, not extended: Back from the model page has to lead to the start
        // page and not to the old flash page.
        QCOMPARE(frame.m_vecBrokenHistory, QVector<QWidget *>{frame.ui->pageBrokenStart});
        QCOMPARE(frame.m_nBrokenMode, 1);
        QCOMPARE(frame.m_nFlashState, 0);
        QVERIFY(frame.m_bRescanPending);
        // Index 0 is the prompt, which is turned into an empty string so that it compares equal to
        // the empty columns of the rows above.
        QCOMPARE(frame.ui->cboSelectDeviceName->currentIndex() > 0 ? frame.ui->cboSelectDeviceName->currentText()
                                                                   : QString(),
                 name);
        QCOMPARE(frame.ui->cboSelectDeviceModel->currentIndex() > 0 ? frame.ui->cboSelectDeviceModel->currentText()
                                                                    : QString(),
                 model);
    }

    // A phone in download mode, the maker's server on 127.0.0.1: the tool,
    // then the package, into the product data folder.
    void downloadsToPackageReady()
    {
        // Server and product file are declared before the frame and so outlive it: locals are
        // destroyed in reverse order, and the frame may still be using a connection.
        TestHttpServer server;
        serveDownloadServer(server);
        TestProductFile product({{"urlFlashPackage", server.url("/flash/")}});
        QVERIFY(plugDownloadModePhone("DL1"));
        FrmStartup frame;
        frame.connectDeviceManager();
        frame.showFunction(1);
        QTRY_VERIFY(frame.m_bInDownloadMode);
        chooseGalaxyS(frame);
        // The spy is set up before the click so that it sees the progress from the first change
        // on.
        QSignalSpy progress(frame.ui->pgsFlash, &QProgressBar::valueChanged);
        frame.ui->btnEnterDownloadModeStart->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageFlash);
        QCOMPARE(frame.ui->lblFlashDeviceName->text(), QString("Galaxy S(SM-G900F)"));
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("Downloading"));
        QVERIFY(!frame.ui->btnBack->isEnabled());
        // Package ready (5), then flashing (2) at once.
        QTRY_VERIFY_WITH_TIMEOUT(frame.m_pFlashSO, 20000);
        QCOMPARE(frame.m_nFlashState, 2);

        // The download's progress climbs to 100; the flashing starts at 0.
        QVERIFY(!progress.isEmpty());
        // Each value is compared with the one before until a 100 has been passed. For 0, 40, 100,
        // 0 the loop checks 40 and 100 and stops at i = 3, so progress[i - 1] is the 100 and the
        // drop to 0 for the flashing is not compared.
        int i = 1;
        for (; i < progress.size() && progress[i - 1].first().toInt() < 100; ++i)
            QVERIFY(progress[i].first().toInt() >= progress[i - 1].first().toInt());
        QCOMPARE(progress[i - 1].first().toInt(), 100);
        QVERIFY(QFileInfo(dataPath("dino/dino")).isExecutable());
        QVERIFY(QFile::exists(dataPath("dino/Odin3.ini")));
        const QString package = dataPath("flashpackage/Galaxy S/SM-G900F/broken/SM-G900F.tar.md5");
        QCOMPARE(TestFiles::read(package), TestFiles::read(serverFolder() + "/kestro/SM-G900F.tar.md5"));
        // The package is written under a .temp name while it downloads; under its final name it is
        // complete.
        QVERIFY(!QFile::exists(package + ".temp"));
        QCOMPARE(server.requests("/flash/tools/dino.zip").size(), 1);
        // The tool is kept: the next attempt asks only for the package.
        QVERIFY(!frame.m_pOdinDownloader);
    }

    void failedDownloadAndRetry()
    {
        TestHttpServer server;
        serveDownloadServer(server);
        // Replaces the package answer alone, so the tool still arrives and the failure comes in
        // the second download.
        server.route("/flash/kestro/SM-G900F.tar.md5", TestHttpServer::Response{503, "busy", {}});
        TestProductFile product({{"urlFlashPackage", server.url("/flash/")}});
        QVERIFY(plugDownloadModePhone("DL2"));
        FrmStartup frame;
        frame.connectDeviceManager();
        frame.showFunction(1);
        QTRY_VERIFY(frame.m_bInDownloadMode);
        chooseGalaxyS(frame);
        MessageBoxAnswer answer({kOk, kOk});
        frame.ui->btnEnterDownloadModeStart->click();
        // State 3 is a failed download, 1 a running one. The retry further down goes from 3 back
        // to 1.
        QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 3, 20000);
        QTRY_COMPARE(answer.texts, QStringList{"Download failed: the download server answered with error 503."});
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("DownloadFailed"));
        QVERIFY(!frame.ui->btnFlashRetry->isHidden());
        QVERIFY(frame.ui->btnFlashStop->isHidden());
        QVERIFY(!frame.ui->lblFlashDownloadFailed->isHidden());
        QVERIFY(frame.ui->btnBack->isEnabled());

        // Serving the standard routes again overwrites the 503 answer, so the retry succeeds.
        serveDownloadServer(server);
        frame.ui->btnFlashRetry->click();
        QCOMPARE(frame.m_nFlashState, 1);
        QVERIFY(!frame.ui->btnBack->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(frame.m_pFlashSO, 20000);
        // The tool count stays at 1 because the retry uses the copy already unpacked; the package
        // was asked for twice, once refused and once delivered.
        QCOMPARE(server.requests("/flash/tools/dino.zip").size(), 1);
        QCOMPARE(server.requests("/flash/kestro/SM-G900F.tar.md5").size(), 2);
    }

    // The failure box says what went wrong: no address set, the network,
    // or the server's answer. Back then leads to the download-mode guide.
    void downloadFailureSaysWhy_data()
    {
        QTest::addColumn<QString>("address"); // "server": the test's server
        QTest::addColumn<QString>("text");
        QTest::newRow("no address") << QString()
                                    << "Download failed: no download address is set for the flash packages "
                                       "(\"urlFlashPackage\").";
        // Port 1 on the local machine normally has no listener, so the connection fails quickly
        // and without a real network.
        QTest::newRow("unreachable") << "http://127.0.0.1:1/flash/"
                                     << "Download failed, please make sure the network is connected and try again.";
        QTest::newRow("not found") << "server"
                                   << "Download failed: the download server answered with error 404.";
    }
    void downloadFailureSaysWhy()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        TestHttpServer server;
        serveDownloadServer(server);
        // The tool is the first thing fetched, so its 404 ends the attempt before the package is
        // asked for.
        server.route("/flash/tools/dino.zip", TestHttpServer::Response{404, "gone", {}});
        // The server's address is known only once it runs, so the row carries the word "server"
        // and the real address is put in here.
        TestProductFile product({{"urlFlashPackage", address == "server" ? server.url("/flash/") : address}});
        QVERIFY(plugDownloadModePhone("DL5"));
        FrmStartup frame;
        frame.connectDeviceManager();
        frame.showFunction(1);
        QTRY_VERIFY(frame.m_bInDownloadMode);
        chooseGalaxyS(frame);
        MessageBoxAnswer answer({kOk});
        frame.ui->btnEnterDownloadModeStart->click();
        QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 3, 20000);
        QTRY_COMPARE(answer.texts, QStringList{text});
        frame.ui->btnBack->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        frame.ui->btnBack->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageSelectModel);
    }

    // Stop asks while downloading: Cancel downloads again, OK goes back.
    void stopAsks_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << kCancel;
        QTest::newRow("ok") << kOk;
    }
    void stopAsks()
    {
        QFETCH(int, answer);
        TestHttpServer server;
        TestProductFile product({{"urlFlashPackage", server.url("/flash/")}});
        FrmStartup frame;
        openWithStalledPackage(server, frame, "DL3");
        if (QTest::currentTestFailed())
            return;

        // Made after the download is under way, so its list holds just the question that Stop
        // asks.
        MessageBoxAnswer answerer({answer});
        frame.ui->btnFlashStop->click();
        QCOMPARE(answerer.texts.size(), 1);
        QVERIFY(answerer.texts.first().startsWith("There will be a few minutes can be downloaded successfully"));
        if (answer == kCancel) {
            QCOMPARE(frame.m_nFlashState, 1);
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageFlash);
            // A second request shows that Cancel starts the package download anew and doesn't wait
            // for the stalled one.
            QTRY_COMPARE_WITH_TIMEOUT(server.requests("/flash/kestro/SM-G900F.tar.md5").size(), 2, 10000);
        } else {
            // State 0 means that no download or flashing is going on.
            QCOMPARE(frame.m_nFlashState, 0);
            // The phone has to enter download mode again: the guide, at its start.
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
            QVERIFY(!frame.ui->btnEnterDownloadModeStart->isHidden());
            QVERIFY(frame.ui->btnEnterDownloadModeRetry->isHidden());
            QVERIFY(frame.ui->btnBack->isEnabled());
            frame.ui->btnBack->click();
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageSelectModel);
        }
    }

    void phonePulledMidDownload()
    {
        TestHttpServer server;
        TestProductFile product({{"urlFlashPackage", server.url("/flash/")}});
        FrmStartup frame;
        openWithStalledPackage(server, frame, "DL4");
        if (QTest::currentTestFailed())
            return;

        // One more answer than the two boxes expected, so an extra box would appear in the list
        // below and not block the test.
        MessageBoxAnswer answer({kOk, kOk, kOk});
        QVERIFY(VirtualPhoneFixture::pull(m_phoneFolder));
        // The loss of the phone is noticed with a delay, so the first warning has to be waited for
        // before the second report is made by hand.
        QTRY_COMPARE(answer.texts.size(), 1);
        // Back on the guide, a second report of the loss asks for the phone
        // instead of warning again.
        frame.onLeaveDownloadMode();
        // Leaves time for a further box to turn up; the exact list below then proves that none
        // did.
        QTest::qWait(300);
        QCOMPARE(answer.texts,
                 (QStringList{"The device is disconnected, please connect and try again.",
                              "Please connect your phone to the computer."}));
        QCOMPARE(frame.m_nFlashState, 0);
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        QVERIFY(frame.ui->btnBack->isEnabled());
        QVERIFY(!frame.m_bDisconnectWarned);
        // The cancelled package part stays for the next attempt.
        QTRY_VERIFY(QFile::exists(dataPath("flashpackage/Galaxy S/SM-G900F/broken/SM-G900F.tar.md5.temp")));
    }

    void guideWarnsWhenThePhoneGoes()
    {
        FrmStartup frame;
        frame.showFunction(1);
        chooseGalaxyS(frame);
        MessageBoxAnswer answer({kOk});
        // No phone was ever connected here; on the guide page the report alone is enough to ask
        // for one.
        frame.onLeaveDownloadMode();
        QCOMPARE(answer.texts, QStringList{"Please connect your phone to the computer."});
    }

    // Runs last: it installs a newer flash-package database.
    void modelListRefilledOnlyAfterAnUpdate()
    {
        TestHttpServer server;
        // The newer database is made from the installed one: version 1 becomes 2 and a Galaxy A
        // series is put in front of the others. replace() changes nothing when the text isn't
        // found, so both patterns have to match flash.xml exactly.
        QByteArray newer = TestFiles::read(YvResourceMgr::productResourceRoot() + "/flash.xml");
        newer.replace("<flash version=\"1\">", "<flash version=\"2\">");
        newer.replace("<v04e8>",
                      "<v04e8><series><name>Galaxy A</name><model><name>SM-A520F</name>"
                      "<kestro>kestro/SM-A520F.tar.md5</kestro></model></series>");
        server.serve("/flash/flash.xml", newer);
        TestProductFile product({{"urlFlashPackage", server.url("/flash/")}});
        FrmStartup frame;
        frame.showFunction(1);
        // Opening the function starts the database check in the background; this blocks until it
        // is over, so the request count and the installed file are settled.
        BrokenDownloadInfo::instance()->wait();
        QCOMPARE(server.requests("/flash/flash.xml").size(), 1);
        // Installed, but the page keeps its list until it opens again.
        QVERIFY(!items(frame.ui->cboSelectDeviceName).contains("Galaxy A"));
        frame.ui->btnBrokenStartRecover->click();
        QCOMPARE(items(frame.ui->cboSelectDeviceName),
                 (QStringList{"-Select your device name-", "Galaxy A", "Galaxy Note", "Galaxy S", "Galaxy Tab"}));
        frame.ui->btnBack->click();
        // A refill would wipe this extra entry. It survives the next opening because the database
        // hasn't changed since the list was last filled.
        frame.ui->cboSelectDeviceName->addItem("marker");
        frame.ui->btnBrokenStartRecover->click();
        QVERIFY(items(frame.ui->cboSelectDeviceName).contains("marker"));
    }
};

// The .moc file included after this holds the meta-object code of the two Q_OBJECT classes above;
// as they are declared in a source file and not a header, they wouldn't link without it.
APP_TEST_MAIN(TestBrokenPages)
#include "tst_brokenpages.moc"
