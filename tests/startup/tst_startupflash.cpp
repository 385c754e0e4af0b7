#include "common/DialogAnswer.h"
#include "common/DownloadServer.h"
#include "common/MessageBoxAnswer.h"
#include "common/ScanPhoneFixture.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"

#include "app/MainWindow.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "morvit/PRBackup.h"
#include "net/DownloadToFile.h"
#include "nolvex/AdbProcesses.h"
#include "review/frmRecoverReview.h"
#include "startup/FrmStartup.h"
#include "tambrel/AdDevice.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmRecoverReview.h"
#include "ui_frmStartup.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonDocument>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {
const int kOk = QDialogButtonBox::Ok;

QString dataPath(const QString &relative) { return YvResourceMgr::productDataDir() + "/" + relative; }

// The flash reports in the product data folder, oldest first.
QList<QJsonObject> flashReports()
{
    QList<QJsonObject> reports;
    QDir dir(YvResourceMgr::productDataDir());
    for (const QFileInfo &file : dir.entryInfoList({"*.sndev"}, QDir::Files, QDir::Time | QDir::Reversed))
        reports << QJsonDocument::fromJson(TestFiles::read(file.filePath())).object();
    return reports;
}

QStringList reportTypes()
{
    QStringList types;
    for (const QJsonObject &report : flashReports())
        types << report.value("type").toString();
    return types;
}

// Clicks a button of the recovery-failed dialog ("btnRetry", "btnCancel")
// or its contact link ("lblText").
std::function<void(QDialog *)> recoverFailedAnswer(const QString &widget, int afterMs = 0)
{
    return [widget, afterMs](QDialog *dialog) {
        QPointer<QDialog> d(dialog);
        QTimer::singleShot(afterMs, [d, widget] {
            if (!d)
                return;
            if (widget == "lblText")
                emit d->findChild<QLabel *>(widget)->linkActivated("a");
            else
                d->findChild<QPushButton *>(widget)->click();
        });
    };
}

// The adb command lines the program ran so far.
QStringList adbCommands()
{
    return QString::fromUtf8(TestFiles::read(dataPath("adb/commands.log"))).split('\n', Qt::SkipEmptyParts);
}
} // namespace

// The flash page from the package download on: the flashing tool of the
// build's tool archive on a virtual phone in download mode, the watchdog,
// the reports, the wait for the phone in Kestro mode and the scan request.
class TestStartupFlash : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    std::unique_ptr<TestHttpServer> m_server;
    std::unique_ptr<TestProductFile> m_product;
    QString m_phoneFolder;

    AdDevice *plugDownloadModePhone(const QString &serial, const QJsonObject &flash, const QString &folder = QString())
    {
        QJsonObject d = VirtualPhoneFixture::description(serial, 9, 33);
        d["arrival"] = false;
        d["model"] = "SM-G900F";
        d["flash"] = flash;
        if (folder.isEmpty()) {
            m_phoneFolder = m_phones->createPhone(serial, d);
        } else {
            m_phoneFolder = folder;
            VirtualPhoneFixture::changeDescription(folder, d);
        }
        AdDevice *phone = VirtualPhoneFixture::plug(m_phoneFolder);
        const bool current = QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 3000);
        return current ? phone : nullptr;
    }

    // From the function's start page through the model and the guide to the
    // flash page: mode 1 recovers a broken phone, 2 repairs a bricked one.
    static void openFlashPage(FrmStartup &frame, int mode)
    {
        frame.showFunction(1);
        QTRY_VERIFY(frame.m_bInDownloadMode);
        if (mode == 1) {
            frame.ui->btnBrokenStartRecover->click();
        } else {
            frame.ui->btnBrokenStartFix->click();
            frame.ui->btnBrickedTypeNext->click(); // "Others"
        }
        frame.ui->cboSelectDeviceName->setCurrentText("Galaxy S");
        frame.ui->cboSelectDeviceModel->setCurrentText("SM-G900F");
        frame.ui->btnSelectModelNext->click();
        frame.ui->btnEnterDownloadModeStart->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageFlash);
    }

    // Flashing has begun: the tool runs on the downloaded package.
    static bool waitForRun(FrmStartup &frame)
    {
        return QTest::qWaitFor([&] { return frame.m_pFlashSO && frame.m_nFlashState == 2; }, 20000);
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
        setDownloadTimeouts(DownloadProfile::Package, 2000, 30000);
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        m_server = std::make_unique<TestHttpServer>();
        DownloadServer::serve(*m_server);
        m_product
            = std::make_unique<TestProductFile>(QMap<QString, QString>{{"urlFlashPackage", m_server->url("/flash/")}});
        DeviceManger::instance()->init();
        QDir(dataPath("flashpackage")).removeRecursively();
        for (const QString &name : QDir(YvResourceMgr::productDataDir()).entryList({"*.sndev"}, QDir::Files))
            QFile::remove(dataPath(name));
        QFile::remove(dataPath("adb/commands.log"));
        FrmStartup::setFlashDelays(0, 0, 0);
    }

    void cleanup()
    {
        FrmStartup::setFlashDelays(0, 0, 0);
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_product.reset();
        m_server.reset();
        m_phones.reset();
    }

    // Recover mode: flashed, one "FLASHSUCCEED" record, the phone restarts
    // into Kestro mode while the wait runs, the logo is drawn and the scan
    // of every type is asked for.
    void recoverModeFlashesAndAsksForTheScan()
    {
        FrmStartup::setFlashDelays(0, 20, 0);
        QVERIFY(plugDownloadModePhone("FL1", {{"stepMs", 2}, {"restartMs", 300}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        QSignalSpy task(&frame, &FrmStartup::setTask);
        openFlashPage(frame, 1);
        QVERIFY(waitForRun(frame));
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("Recovering"));
        QVERIFY(!frame.ui->lblFlashDownloadSucceed->isHidden());
        QTRY_VERIFY_WITH_TIMEOUT(!frame.ui->lblFlashRepairing->isHidden(), 10000);
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("RecoverSuccess"));
        QCOMPARE(frame.m_nFlashState, 2); // for 3 s the phone restarts
        QCOMPARE(frame.ui->pgsFlash->value(), 100);
        QVERIFY(!frame.m_bFlashRunning);
        QVERIFY(!frame.m_pFlashWatchdog->isActive());

        const QList<QJsonObject> reports = flashReports();
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().value("type").toString(), QString("FLASHSUCCEED"));
        QCOMPARE(reports.first().value("flash_package").toString(), QString("kestro/SM-G900F.tar.md5"));
        QCOMPARE(reports.first().value("name").toString(), QString("Galaxy S"));
        QCOMPARE(reports.first().value("model").toString(), QString("SM-G900F"));
        QVERIFY(reports.first().value("log").toString().contains("All threads completed. (succeed 1 / failed 0)"));

        // The phone is back in Kestro mode before the wait begins: the
        // report is looked at again until it does.
        QTRY_VERIFY_WITH_TIMEOUT(frame.m_nFlashState == 6 || !task.isEmpty(), 6000);
        QTRY_COMPARE_WITH_TIMEOUT(task.size(), 1, 5000);
        QCOMPARE(frame.ui->pgsFlash->maximum(), 300);
        QCOMPARE(frame.ui->pgsFlash->value(), 300);
        QVERIFY(!frame.ui->lblFlashWaitScanSucceed->isHidden());
        QVERIFY(frame.ui->lblFlashWaitScanning->isHidden());
        QCOMPARE(frame.m_nFlashState, 0);
        QSet<int> all;
        for (int type = 0; type <= 10; ++type)
            all << type;
        QCOMPARE(task.first().at(0).value<QSet<int>>(), all);
        QCOMPARE(task.first().at(1).toBool(), true);
        QCOMPARE(task.first().at(2).toBool(), true);
        QCOMPARE(task.first().at(3).toString(), QString("Galaxy S*SM-G900F"));
        QVERIFY(adbCommands().contains(QString("-s FL1 shell kestro exec '/sbin/draw /sbin/logo/en.png 0 0'")));
        QTest::qWait(1200);
        QCOMPARE(task.size(), 1);
        QCOMPARE(reportTypes(), QStringList{"FLASHSUCCEED"});
    }

    // Fix mode: the factory package, "Repair successfully!" and the way to
    // the recover pages; no wait.
    void fixModeEndsOnTheSuccessFrame()
    {
        QVERIFY(plugDownloadModePhone("FL2", {{"stepMs", 2}, {"restartMs", 300}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        QSignalSpy task(&frame, &FrmStartup::setTask);
        openFlashPage(frame, 2);
        QVERIFY(waitForRun(frame));
        QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 6, 10000);
        QVERIFY(frame.ui->lblFlashTopSuccess->isVisible());
        QCOMPARE(frame.ui->lblFlashTopSuccess->text(), QString("Repair successfully!"));
        QVERIFY(frame.ui->btnBrickedRecoverySuccess->isVisible());
        QVERIFY(frame.ui->btnBrickedRecoverySuccess->text().endsWith(">>"));
        QVERIFY(frame.ui->lblFlashRepairSucceed->isVisible());
        QVERIFY(frame.ui->pgsFlash->isHidden());
        QVERIFY(frame.ui->btnBack->isEnabled());
        QVERIFY(!frame.m_pWaitTimer->isActive());
        QCOMPARE(flashReports().size(), 1);
        QCOMPARE(flashReports().first().value("flash_package").toString(), QString("factory/SM-G900F.tar.md5"));

        // The repaired phone comes back in its normal state; the button
        // leads to the recover pages.
        QTest::qWait(1200);
        QVERIFY(task.isEmpty());
        frame.ui->btnBrickedRecoverySuccess->click();
        QCOMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageRecovery);
        QCOMPARE(frame.m_nBrokenMode, 0);
        QCOMPARE(frame.m_nFlashState, 0);
    }

    // A run that fails while the phone stays in download mode: the
    // recovery-failed dialog, and a "FLASHFAILED" record when the run did not
    // reach 100 % (a run at 100 % without the line of success is failed at
    // once, without a record).
    void failedRun_data()
    {
        QTest::addColumn<int>("failAt");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("reports");
        QTest::addColumn<QStringList>("dialogs");
        QTest::newRow("at 40 %, cancel") << 40 << "btnCancel" << QStringList{"FLASHFAILED"}
                                         << QStringList{"DlgRecoverFailed"};
        QTest::newRow("at 40 %, contact us")
            << 40 << "lblText" << QStringList{"FLASHFAILED"} << QStringList{"DlgRecoverFailed", "DlgFeedback"};
        QTest::newRow("at 100 %") << 100 << "btnCancel" << QStringList() << QStringList{"DlgRecoverFailed"};
    }
    void failedRun()
    {
        QFETCH(int, failAt);
        QFETCH(QString, answer);
        QFETCH(QStringList, reports);
        QFETCH(QStringList, dialogs);
        QVERIFY(plugDownloadModePhone("FL3", {{"result", "fail"}, {"failAtPercent", failAt}, {"stepMs", 1}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        DialogAnswer recoverFailed({"DlgRecoverFailed"}, recoverFailedAnswer(answer));
        DialogAnswer feedback({"DlgFeedback"}, [](QDialog *d) { d->reject(); });
        openFlashPage(frame, 1);
        QVERIFY(waitForRun(frame));
        QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 4, 10000);
        QTRY_VERIFY(!frame.ui->lblFlashRecoveryFailed->isHidden());
        QCOMPARE(recoverFailed.seen + feedback.seen, dialogs);
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("RecoverFailed"));
        QVERIFY(frame.ui->lblFlashRecoverying->isHidden());
        QVERIFY(frame.ui->btnBack->isEnabled());
        QCOMPARE(reportTypes(), reports);
    }

    // The watchdog ends a run that hangs; a retried run has a watchdog of
    // its own, not the first run's.
    void watchdog()
    {
        FrmStartup::setFlashDelays(2500, 0, 0);
        QVERIFY(plugDownloadModePhone("FL4", {{"result", "fail"}, {"failAtPercent", 0}, {"stepMs", 1}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        // The first run fails at once; Retry a second later runs a good one
        // that takes longer than what is left of the first watchdog.
        const QString folder = m_phoneFolder;
        DialogAnswer retry({"DlgRecoverFailed"}, [folder](QDialog *d) {
            VirtualPhoneFixture::changeDescription(folder,
                                                   {{"flash", QJsonObject{{"stepMs", 15}, {"restartMs", 60000}}}});
            recoverFailedAnswer("btnRetry", 1000)(d);
        });
        openFlashPage(frame, 1);
        QTRY_COMPARE_WITH_TIMEOUT(retry.seen.size(), 1, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!frame.ui->lblFlashRepairing->isHidden(), 10000);
        QCOMPARE(reportTypes(), (QStringList{"FLASHFAILED", "FLASHSUCCEED"}));
    }

    void watchdogEndsAHangingRun()
    {
        FrmStartup::setFlashDelays(1000, 0, 0);
        QVERIFY(plugDownloadModePhone("FL5", {{"result", "hang"}, {"failAtPercent", 20}, {"stepMs", 1}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        DialogAnswer cancel({"DlgRecoverFailed"}, recoverFailedAnswer("btnCancel"));
        openFlashPage(frame, 1);
        QVERIFY(waitForRun(frame));
        QTRY_COMPARE(frame.ui->pgsFlash->value(), 20);
        QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 4, 5000);
        QVERIFY(!frame.m_pFlashSO);
        QVERIFY(!frame.m_bFlashRunning);
        QCOMPARE(reportTypes(), QStringList{"FLASHFAILED"});
        QTRY_COMPARE(cancel.seen, QStringList{"DlgRecoverFailed"});
        QVERIFY(!reportTypes().isEmpty() && flashReports().first().value("log").toString().contains("Progress 20%"));
    }

    // The phone pulled while it is flashed: below 100 % one warning, the run
    // goes and nothing acts on it later; at 100 % (it restarts) none.
    void phonePulledMidRun_data()
    {
        QTest::addColumn<int>("hangAt");
        QTest::newRow("at 30 %") << 30;
        QTest::newRow("at 100 %") << 100;
    }
    void phonePulledMidRun()
    {
        QFETCH(int, hangAt);
        FrmStartup::setFlashDelays(1500, 0, 0);
        QVERIFY(plugDownloadModePhone("FL6", {{"result", "hang"}, {"failAtPercent", hangAt}, {"stepMs", 1}}));
        FrmStartup frame;
        frame.show();
        frame.connectDeviceManager();
        DialogAnswer dialogs({"DlgRecoverFailed"}, recoverFailedAnswer("btnCancel"));
        openFlashPage(frame, 1);
        QVERIFY(waitForRun(frame));
        QTRY_COMPARE(frame.ui->pgsFlash->value(), hangAt);
        MessageBoxAnswer answer({kOk, kOk});
        QVERIFY(VirtualPhoneFixture::pull(m_phoneFolder));
        if (hangAt < 100) {
            QTRY_COMPARE(answer.texts, QStringList{"The device is disconnected, please connect and try again."});
            QCOMPARE(frame.m_nFlashState, 0);
            QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
            QVERIFY(!frame.m_pFlashSO);
            QVERIFY(!frame.m_bFlashRunning);
            QTest::qWait(2000); // past the watchdog
            QCOMPARE(reportTypes(), QStringList());
        } else {
            // The watchdog decides: a hanging run fails, with its record,
            // and the phone is out of download mode, so no dialog.
            QTRY_COMPARE_WITH_TIMEOUT(frame.m_nFlashState, 4, 5000);
            QCOMPARE(reportTypes(), QStringList{"FLASHFAILED"});
            QVERIFY(dialogs.seen.isEmpty());
        }
        QCOMPARE(answer.texts.size(), hangAt < 100 ? 1 : 0);
    }

    // Only the phone in download mode is flashed: it went before the run.
    void notInDownloadModeAsks()
    {
        FrmStartup frame;
        DialogAnswer cancel({"DlgRecoverFailed"}, recoverFailedAnswer("btnCancel"));
        frame.m_bInDownloadMode = false;
        frame.startFlash();
        QCOMPARE(cancel.seen, QStringList{"DlgRecoverFailed"});
        QCOMPARE(frame.m_nFlashState, 4);
        QVERIFY(!frame.m_pFlashSO);
        QVERIFY(!frame.ui->lblFlashRecoveryFailed->isHidden());
    }

    // A Kestro report on the flash page is looked at again only while the
    // run or the wait goes on; it never keeps clearing download mode.
    void kestroReportOnTheFlashPage_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<bool>("again");
        QTest::newRow("flashing") << 2 << true;
        QTest::newRow("waiting, no phone yet") << 6 << true;
        QTest::newRow("failed") << 4 << false;
        QTest::newRow("wait failed") << 0 << false;
    }
    void kestroReportOnTheFlashPage()
    {
        QFETCH(int, stage);
        QFETCH(bool, again);
        FrmStartup frame;
        frame.m_nBrokenMode = 1;
        frame.m_nFlashState = stage;
        frame.ui->stackedStartupRight->setCurrentWidget(frame.ui->pageBroken);
        frame.ui->stackedBroken->setCurrentWidget(frame.ui->pageFlash);
        frame.onEnterRecoveryMode();
        QCOMPARE(frame.m_pRecoveryRetry->isActive(), again);
        QVERIFY(frame.m_bInKestroMode);
        frame.m_bInDownloadMode = true;
        QTest::qWait(1200);
        QCOMPARE(frame.m_bInDownloadMode, !again);
    }

    // The wait fails at its end only when it has really run (291 steps).
    void waitCheck_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("failed");
        QTest::newRow("290") << 290 << false;
        QTest::newRow("291") << 291 << true;
    }
    void waitCheck()
    {
        QFETCH(int, value);
        QFETCH(bool, failed);
        FrmStartup frame;
        frame.m_nBrokenMode = 1;
        frame.setFlashProgressText();
        frame.slFlashSuccess();
        QCOMPARE(frame.m_nFlashState, 6);
        QVERIFY(frame.m_pWaitTimer->isActive());
        frame.ui->pgsFlash->setValue(value);
        frame.slFlashWaitScanningCheck();
        QCOMPARE(frame.m_nFlashState, failed ? 0 : 6);
        QCOMPARE(frame.ui->lblFlashWaitScanFailed->isHidden(), !failed);
        QCOMPARE(frame.ui->lblFlashWaitScanning->isHidden(), failed);
        QCOMPARE(frame.ui->btnBack->isEnabled(), failed);
        QCOMPARE(frame.ui->pgsFlash->value(), failed ? 300 : value);
    }

    // A second success does not make the wait run twice as fast.
    void oneWaitTimer()
    {
        FrmStartup::setFlashDelays(0, 50, 0);
        FrmStartup frame;
        frame.m_nBrokenMode = 1;
        frame.slFlashSuccess();
        frame.slFlashSuccess();
        QTest::qWait(520);
        QVERIFY2(frame.ui->pgsFlash->value() <= 11, qPrintable(QString::number(frame.ui->pgsFlash->value())));
    }

    // After a rescan the guide waits; a phone back in Kestro mode is scanned.
    void kestroReportWhileTheGuideWaits()
    {
        QVERIFY(VirtualPhoneFixture::plug(m_phones->createPhone("FL7", VirtualPhoneFixture::description("FL7"))));
        QTRY_VERIFY(DeviceManger::instance()->currentDevice());
        FrmStartup frame;
        frame.connectDeviceManager();
        QSignalSpy task(&frame, &FrmStartup::setTask);
        frame.brokenRescan("Galaxy S*SM-G900F");
        frame.ui->btnSelectModelNext->click();
        frame.ui->btnEnterDownloadModeStart->click();
        QVERIFY(frame.m_bWaitFlash);
        QVERIFY(!frame.ui->btnEnterDownloadModeStart->isEnabled());
        VirtualPhoneFixture::sendMessage(DeviceManger::instance()->currentDevice(), 32, 3);
        QCOMPARE(task.size(), 1);
        QCOMPARE(task.first().at(3).toString(), QString("Galaxy S*SM-G900F"));
        QVERIFY(!frame.m_bWaitFlash);
        QVERIFY(frame.ui->btnEnterDownloadModeStart->isEnabled());
        QVERIFY(frame.ui->btnBack->isEnabled());
    }

    // The whole road in the main window: a phone in download mode with
    // deleted contacts is flashed, comes back in Kestro mode and the review
    // page's broken-phone scan holds its records, deleted ones too.
    // With another phone plugged in first (and current), the road is still
    // about the broken phone: its scan, and Exit recovery mode restarts it.
    void brokenPhoneRoad_data()
    {
        QTest::addColumn<bool>("otherPhone");
        QTest::newRow("alone") << false;
        QTest::newRow("another phone connected") << true;
    }
    void brokenPhoneRoad()
    {
        QFETCH(bool, otherPhone);
        FrmStartup::setFlashDelays(0, 20, 0);
        if (otherPhone) {
            QVERIFY(VirtualPhoneFixture::plug(m_phones->copyDemoPhone("other")));
            QTRY_VERIFY(DeviceManger::instance()->currentDevice());
        }
        const QString folder = m_phones->spareFolder() + "/road";
        ScanPhoneFixture scanPhone(folder);
        QVERIFY(plugDownloadModePhone("ROAD1", {{"stepMs", 2}, {"restartMs", 300}}, folder));
        MainWindow window(nullptr);
        window.resize(1000, 700);
        window.show();
        auto *frame = window.findChild<FrmStartup *>();
        auto *review = window.findChild<frmRecoverReview *>();
        auto *stack = window.findChild<QStackedWidget *>("stackedWidget");
        QVERIFY(frame && review && stack);
        frame->connectDeviceManager();
        window.onShowMainWindow(1);
        openFlashPage(*frame, 1);
        QTRY_COMPARE_WITH_TIMEOUT(stack->currentWidget()->objectName(), QString("pageRecoverReview"), 20000);
        QVERIFY(!frame->ui->lblFlashWaitScanSucceed->isHidden());
        QCOMPARE(DeviceManger::instance()->currentDevice()->curMessage(), 32);
        QTRY_VERIFY_WITH_TIMEOUT(!review->scanWorker() && review->form()->frmTop->isHidden(), 30000);
        QVERIFY(review->form()->frmExitRecovery->isVisible());
        QVERIFY(!review->form()->btnDeepScan->isVisible());
        QCOMPARE(review->scanResult()->dataCount(0, false), ScanPhoneFixture::kContacts);
        QCOMPARE(reportTypes(), QStringList{"FLASHSUCCEED"});
        QCOMPARE(dynamic_cast<AdDevice *>(DeviceManger::instance()->currentDevice())->getSerialNum(), QString("ROAD1"));
        QFile::remove(dataPath("adb/commands.log"));
        MessageBoxAnswer yes({int(QDialogButtonBox::Yes)});
        review->form()->btnExitRecovery->click();
        QCOMPARE(adbCommands(), QStringList{"-s ROAD1 shell /sbin/kestro reboot"});
    }
};

APP_TEST_MAIN(TestStartupFlash)
#include "tst_startupflash.moc"
