#include "common/DriverPackages.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "device/DriverInstaller.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"
#include "win/InstalledDrivers.h"
#include "win/WindowsProcess.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QtTest>

#include <memory>

namespace {
const QString kPackage = QStringLiteral("SAMSUNG_USB_Driver_for_Mobile_Phones.exe");
}

// The connecting page of the start frame with a phone that lacks its USB
// driver: the maker's package downloaded from a local server and installed
// through driver-setup, a package the server does not have, and Cancel.
class TestStartupDrivers : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;

    UniDevice *plugMissingDriver()
    {
        QJsonObject d = VirtualPhoneFixture::description("DRV-SAM");
        d["maker"] = "Samsung";
        d["model"] = "SM-N900";
        d["vid"] = "04e8";
        d["pid"] = "6860";
        d["driver"] = "missing";
        if (!VirtualPhoneFixture::plug(m_phones->createPhone("DRV-SAM", d)))
            return nullptr;
        for (int i = 0; i < 300 && !DeviceManger::instance()->currentDevice(); ++i)
            QTest::qWait(10);
        return DeviceManger::instance()->currentDevice();
    }

    // The recover function shown, then the driver state the phone reported
    // on its arrival handed over again: the first 19 asks the pool, whose
    // answer (19 again) starts the download.
    void startOnRecovery(FrmStartup &frame)
    {
        frame.connectDeviceManager(); // as the main window does
        frame.m_bInWork = false;
        frame.showFunction(0);
        QTest::qWait(50);
        frame.m_bInWork = true;
        frame.m_bPaused = false;
        frame.onDriverChange(19);
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        DriverInstaller::setTimeScale(0.001);
    }

    void init()
    {
        driverpackages::reset();
        m_phones = std::make_unique<VirtualPhoneFixture>();
        DeviceManger::instance()->init();
    }

    void cleanup()
    {
        ThreadAdbConflict::stopAllAndWait();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    void cleanupTestCase() { DriverInstaller::setTimeScale(1.0); }

    // Downloaded, installed, and the phone's own message leads on to the
    // choice of data types.
    void downloadAndInstall()
    {
        TestHttpServer server;
        server.serve("/drivers/" + kPackage, driverpackages::bytes(kPackage));
        TestProductFile product({{"urlDriverDownload", server.url("/drivers/")}});
        QVERIFY(plugMissingDriver());
        FrmStartup frame;
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        startOnRecovery(frame);
        QTRY_COMPARE_WITH_TIMEOUT(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepChooseFile, 30000);
        QCOMPARE(readInstalledDrivers(installedDriversPath()), QStringList{"04e8"});
        QVERIFY(!frame.m_bDriverBusy);
        QVERIFY(!frame.ui->lblConnectingPrompt2IconSucceeded->isHidden());
        QVERIFY(!frame.ui->lblConnectingPrompt3IconSucceeded->isHidden());
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(server.requests().size(), 1);
        QCOMPARE(server.requests().first().path, QByteArray("/drivers/" + kPackage.toUtf8()));
    }

    // The server has no package: the box with the status, the failed page.
    void packageMissing()
    {
        TestHttpServer server;
        server.serve("/drivers/" + kPackage, "not here", 404);
        TestProductFile product({{"urlDriverDownload", server.url("/drivers/")}});
        QVERIFY(plugMissingDriver());
        FrmStartup frame;
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        startOnRecovery(frame);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 30000);
        QCOMPARE(boxes.texts.first(),
                 QString("Driver download failed, please check your internet connection.\nError: 404"));
        QTRY_COMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        QVERIFY(!frame.m_bDriverBusy);
        QVERIFY(readInstalledDrivers(installedDriversPath()).isEmpty());
    }

    // Cancel while the package comes slowly.
    void cancelDownload()
    {
        TestHttpServer server;
        TestHttpServer::Response slow;
        slow.body = driverpackages::bytes(kPackage);
        slow.chunkSize = 8;
        slow.chunkDelayMs = 200;
        server.route("/drivers/" + kPackage, slow);
        TestProductFile product({{"urlDriverDownload", server.url("/drivers/")}});
        QVERIFY(plugMissingDriver());
        FrmStartup frame;
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        startOnRecovery(frame);
        QTRY_VERIFY_WITH_TIMEOUT(frame.m_pDriverDownloader, 10000);
        QTest::qWait(300); // the transfer under way
        frame.onBtnConnectingCancelClicked();
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 10000);
        QCOMPARE(boxes.texts.first(), QString("Download has been canceled"));
        QTRY_COMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageConnectFailed);
        QVERIFY(!frame.m_pDriverDownloader);
        QVERIFY(readInstalledDrivers(installedDriversPath()).isEmpty());
    }
};

APP_TEST_MAIN(TestStartupDrivers)
#include "tst_startupdrivers.moc"
