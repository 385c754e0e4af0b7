#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "broken/FrmLeavingMode.h"
#include "broken/ThreadLeaveDownloadMode.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {
QString dataPath(const QString &relative) { return YvResourceMgr::productDataDir() + "/" + relative; }

// The adb command lines the program ran so far.
QStringList adbCommands()
{
    return QString::fromUtf8(TestFiles::read(dataPath("adb/commands.log"))).split('\n', Qt::SkipEmptyParts);
}

QString state(QLabel *picture) { return picture->property("State").toString(); }
} // namespace

// A phone found in download mode or Kestro mode on the recover function,
// and taking it out of the mode under the overlay.
class TestStartupModes : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    QString m_folder;

    // A phone in download mode (`kestro` false) or in Kestro mode, current,
    // and the frame on the recover function showing its page.
    bool openModePage(FrmStartup &frame, const QString &serial, bool kestro, const QJsonObject &extra = {})
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, kestro ? 3 : 9, kestro ? 32 : 33);
        d["arrival"] = kestro;
        d["flash"] = QJsonObject{{"restartMs", 300}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            d[it.key()] = it.value();
        m_folder = m_phones->createPhone(serial, d);
        if (!VirtualPhoneFixture::plug(m_folder))
            return false;
        frame.setLeavingMovie(YvResourceMgr::resourcesPath() + "/images/startup/leaving.gif");
        frame.resize(800, 600);
        frame.show();
        frame.connectDeviceManager();
        frame.showFunction(0);
        QWidget *page = kestro ? frame.ui->pageFindInKestroMode : frame.ui->pageFindInDownloadMode;
        return QTest::qWaitFor([&] { return frame.ui->stackedRecovery->currentWidget() == page; }, 3000);
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
        QFile::remove(dataPath("adb/commands.log"));
        FrmStartup::setFlashDelays(0, 0, 300);
    }

    void cleanup()
    {
        FrmStartup::setFlashDelays(0, 0, 0);
        YvResourceMgr::setCurrentLanguage("en");
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // Exit restarts the phone through the flashing library: "Succeed" and
    // Next, or, when the phone refuses, "Failed" and Retry.
    void leaveDownloadMode_data()
    {
        QTest::addColumn<bool>("refuses");
        QTest::newRow("restarted") << false;
        QTest::newRow("refused") << true;
    }
    void leaveDownloadMode()
    {
        QFETCH(bool, refuses);
        FrmStartup frame;
        QVERIFY(openModePage(frame, "D1", false, refuses ? QJsonObject{{"reboot", "fails"}} : QJsonObject()));
        QCOMPARE(frame.ui->stackedDownloadModeRight->currentWidget(), frame.ui->pageDownloadModeExit);
        QCOMPARE(state(frame.ui->lblDownloadModeLeftPic), QString("Start"));
        QVERIFY(frame.ui->btnDownloadModeNext->isHidden());

        frame.ui->btnDownloadModeExit->click();
        QVERIFY(frame.isLeavingOverlayShown());
        QCOMPARE(frame.m_pLeavingMode->geometry(), frame.rect());
        QCOMPARE(frame.m_pLeavingMode->findChild<QLabel *>("lblLeavingTips")->text(), QString("Device is restarting."));
        QVERIFY(frame.m_pLeavingMode->isMoviePlaying());
        QVERIFY(!frame.ui->btnBack->isEnabled());
        QTRY_VERIFY(!frame.isLeavingOverlayShown());
        QVERIFY(!frame.m_pLeavingMode->isMoviePlaying());
        QVERIFY(frame.ui->btnBack->isEnabled());
        QVERIFY(!frame.m_pThreadLeaveDownloadMode);
        if (refuses) {
            QCOMPARE(frame.ui->stackedDownloadModeRight->currentWidget(), frame.ui->pageDownloadModeRetry);
            QCOMPARE(state(frame.ui->lblDownloadModeLeftPic), QString("Failed"));
            QVERIFY(frame.ui->btnDownloadModeRetry->isVisible());
            QVERIFY(frame.ui->lblDownloadModeButtomTip->isVisible());
            QVERIFY(frame.ui->btnDownloadModeExit->isHidden());
            QCOMPARE(frame.m_nBrickedType, 2);
            return;
        }
        QCOMPARE(frame.ui->stackedDownloadModeRight->currentWidget(), frame.ui->pageDownloadModeSuccess);
        QCOMPARE(state(frame.ui->lblDownloadModeLeftPic), QString("Succeed"));
        QVERIFY(frame.ui->btnDownloadModeNext->isVisible());
        QCOMPARE(frame.m_nBrickedType, 0);
        // The phone restarts into its normal state; Next connects it.
        QTRY_COMPARE_WITH_TIMEOUT(
            DeviceManger::instance()->currentDevice() ? DeviceManger::instance()->currentDevice()->curMessage() : 0, 13,
            5000);
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageFindInDownloadMode);
        frame.ui->btnDownloadModeNext->click();
        QVERIFY(!frame.m_bLeavingMode);
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepConnect);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnecting);
    }

    // After a failed leave the frame follows the phone again: the phone
    // pulled shows that no phone is there (Retry then starts nothing), and
    // plugged back in its normal state it is taken up as usual.
    void afterAFailedLeave_data()
    {
        QTest::addColumn<bool>("plugBack");
        QTest::newRow("pulled, then Retry") << false;
        QTest::newRow("plugged back normal") << true;
    }
    void afterAFailedLeave()
    {
        QFETCH(bool, plugBack);
        FrmStartup frame;
        QVERIFY(openModePage(frame, "D4", false, {{"reboot", "fails"}}));
        frame.ui->btnDownloadModeExit->click();
        QTRY_COMPARE(frame.ui->stackedDownloadModeRight->currentWidget(), frame.ui->pageDownloadModeRetry);
        QVERIFY(!frame.m_bLeavingMode);
        QVERIFY(VirtualPhoneFixture::pull(m_folder));
        QTRY_COMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepConnect);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice);
        if (!plugBack) {
            frame.onBtnDownloadModeExitClicked(); // Retry, the phone gone
            QVERIFY(!frame.isLeavingOverlayShown());
            QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice);
            return;
        }
        QVERIFY(VirtualPhoneFixture::writeDescription(m_folder, VirtualPhoneFixture::description("D4")));
        QVERIFY(VirtualPhoneFixture::plug(m_folder));
        QTRY_COMPARE_WITH_TIMEOUT(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepChooseFile, 5000);
    }

    // Kestro's reboot over the application's adb; a phone that does not
    // report leaving within the check (25 s, shortened) is still in it.
    void leaveKestroModeTimesOut()
    {
        FrmStartup frame;
        QVERIFY(openModePage(frame, "K1", true, {{"kestroReboot", "fails"}}));
        QCOMPARE(state(frame.ui->lblKestroModeLeftPic), QString("Start"));
        frame.ui->btnKestroModeExit->click();
        QCOMPARE(adbCommands(), QStringList{"-s K1 shell /sbin/kestro reboot"});
        QVERIFY(frame.isLeavingOverlayShown());
        QTRY_VERIFY(!frame.isLeavingOverlayShown());
        QCOMPARE(frame.ui->stackedKestroModeRight->currentWidget(), frame.ui->pageKestroModeRetry);
        QCOMPARE(state(frame.ui->lblKestroModeLeftPic), QString("Failed"));
        QVERIFY(frame.ui->btnKestroModeRetry->isVisible());
        QVERIFY(frame.ui->lblKestroRetryTip->isVisible());
    }

    // Whatever the phone reports during a leave ends it: 32 and 33 as still
    // in that mode, anything else as out of it; leaving Kestro mode too.
    void messageEndsALeave_data()
    {
        QTest::addColumn<int>("message"); // -1: the phone leaves Kestro mode
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("picture");
        QTest::newRow("32") << 32 << "pageKestroModeRetry"
                            << "Failed";
        QTest::newRow("33") << 33 << "pageDownloadModeRetry"
                            << "Failed";
        QTest::newRow("1") << 1 << "pageKestroModeSuccess"
                           << "Succeed";
        QTest::newRow("13") << 13 << "pageKestroModeSuccess"
                            << "Succeed";
        QTest::newRow("left Kestro mode") << -1 << "pageKestroModeSuccess"
                                          << "Succeed";
    }
    void messageEndsALeave()
    {
        QFETCH(int, message);
        QFETCH(QString, page);
        QFETCH(QString, picture);
        FrmStartup frame;
        QVERIFY(openModePage(frame, "K2", true, {{"kestroReboot", "fails"}}));
        frame.ui->btnKestroModeExit->click();
        QVERIFY(frame.isLeavingOverlayShown());
        if (message < 0)
            QVERIFY(VirtualPhoneFixture::pull(m_folder));
        else
            frame.onUpdateDevice(message);
        QVERIFY(!frame.isLeavingOverlayShown());
        QStackedWidget *right = message == 33 ? frame.ui->stackedDownloadModeRight : frame.ui->stackedKestroModeRight;
        QCOMPARE(right->currentWidget()->objectName(), page);
        QCOMPARE(state(message == 33 ? frame.ui->lblDownloadModeLeftPic : frame.ui->lblKestroModeLeftPic), picture);
        QVERIFY(!frame.m_pKestroCheck->isActive());
    }

    // The exit and go-home confirmations reboot a phone in Kestro mode
    // without the overlay and without the check.
    void leaveKestroModeQuietly()
    {
        FrmStartup frame;
        frame.m_bInKestroMode = true;
        frame.leaveKestroMode(false);
        QCOMPARE(adbCommands().size(), 1);
        QVERIFY(adbCommands().first().endsWith("shell /sbin/kestro reboot"));
        QVERIFY(!frame.m_pLeavingMode);
        QVERIFY(!frame.m_pKestroCheck->isActive());
        QVERIFY(!frame.m_bLeavingMode);
    }

    // Not in the mode: a log line, no overlay, nothing being left.
    void notInTheMode()
    {
        FrmStartup frame;
        frame.onBtnDownloadModeExitClicked();
        frame.onBtnKestroModeExitClicked();
        QVERIFY(!frame.m_bLeavingMode);
        QVERIFY(!frame.m_pLeavingMode);
        QVERIFY(adbCommands().isEmpty());
    }

    // A second leave has a check of its own: the first one's does not end it.
    void twoLeavesInARow()
    {
        FrmStartup::setFlashDelays(0, 0, 600);
        FrmStartup frame;
        QVERIFY(openModePage(frame, "K3", true, {{"kestroReboot", "fails"}}));
        QElapsedTimer clock;
        clock.start();
        frame.ui->btnKestroModeExit->click();
        frame.onUpdateDevice(13);
        QTest::qWait(int(qMax<qint64>(0, 300 - clock.elapsed())));
        frame.m_bInKestroMode = true; // back in Kestro mode
        frame.onBtnKestroModeExitClicked();
        QTest::qWait(int(qMax<qint64>(0, 750 - clock.elapsed())));
        QVERIFY(frame.isLeavingOverlayShown());
        QTRY_VERIFY(!frame.isLeavingOverlayShown());
        QCOMPARE(frame.ui->stackedKestroModeRight->currentWidget(), frame.ui->pageKestroModeRetry);
        QCOMPARE(adbCommands().size(), 2);
    }

    // The language logo: only for a phone in Kestro mode after a name was
    // picked; the language goes into the phone's command line only when it
    // is a plain name.
    void logo_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kestro");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("logo"); // empty: no command
        QTest::newRow("Kestro mode, name") << "Galaxy S" << true << "en"
                                           << "en.png";
        QTest::newRow("German") << "Galaxy S" << true << "de"
                                << "de.png";
        QTest::newRow("region") << "Galaxy S" << true << "pt_BR"
                                << "pt_BR.png";
        QTest::newRow("quote in the language") << "Galaxy S" << true << "de' ; reboot '"
                                               << "en.png";
        QTest::newRow("no name") << "" << true << "en"
                                 << "";
        QTest::newRow("download mode") << "Galaxy S" << false << "en"
                                       << "";
    }
    void logo()
    {
        QFETCH(QString, name);
        QFETCH(bool, kestro);
        QFETCH(QString, language);
        QFETCH(QString, logo);
        FrmStartup frame;
        QVERIFY(openModePage(frame, "L1", kestro));
        QFile::remove(dataPath("adb/commands.log"));
        frame.m_strBrokenName = name;
        YvResourceMgr::setCurrentLanguage(language);
        frame.drawDeviceLogo();
        QCOMPARE(adbCommands(),
                 logo.isEmpty()
                     ? QStringList()
                     : QStringList{QString("-s L1 shell kestro exec '/sbin/draw /sbin/logo/%1 0 0'").arg(logo)});
    }

    // A leave asked for on the broken pages ends on the recover pages.
    void leaveFromTheBrokenPages()
    {
        FrmStartup frame;
        QVERIFY(openModePage(frame, "D3", false));
        frame.showFunction(1);
        frame.ui->btnBrokenStartFix->click();
        emit frame.ui->frmBrickedTypeMode->chkIsChecked(true);
        QCOMPARE(frame.m_nBrickedType, 2);
        frame.ui->btnBrickedTypeNext->click();
        QVERIFY(frame.m_bLeavingMode);
        QTRY_COMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageRecovery);
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageFindInDownloadMode);
        QCOMPARE(frame.ui->stackedDownloadModeRight->currentWidget(), frame.ui->pageDownloadModeSuccess);
        QCOMPARE(frame.m_nBrokenMode, 0);
        QCOMPARE(frame.m_nBrickedType, 0);
    }

    // The frame does not go before the restart thread it started.
    void destructionWaitsForTheRestart()
    {
        QPointer<ThreadLeaveDownloadMode> thread;
        {
            FrmStartup frame;
            QVERIFY(openModePage(frame, "D2", false));
            frame.ui->btnDownloadModeExit->click();
            thread = frame.m_pThreadLeaveDownloadMode;
            QVERIFY(thread);
        }
        QVERIFY(!thread);
    }
};

APP_TEST_MAIN(TestStartupModes)
#include "tst_startupmodes.moc"
