// Roads that cross pages, walked through the real main window with a copy of
// the demo phone: a data backup restored to the phone through the review
// page, and a scan from the start frame exported to the computer.
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestFiles.h"
#include "common/VirtualPhoneFixture.h"

#include "app/FrmStartupMain.h"
#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "backup/FrmBackupAndRestore.h"
#include "backup/ThreadBackupAndRestore.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "device/DeviceManger.h"
#include "device/ThreadAdbConflict.h"
#include "device/ThreadPermission.h"
#include "gendra/AppOptions.h"
#include "nolvex/AdbProcesses.h"
#include "review/frmRecoverReview.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSettings.h"
#include "ui_frmRecoverReview.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {
QString currentPage(MainWindow *w)
{
    return w->findChild<QStackedWidget *>("stackedWidget")->currentWidget()->objectName();
}

QString currentOf(QWidget *page, const char *stack)
{
    auto *s = page->findChild<QStackedWidget *>(stack);
    return s && s->currentWidget() ? s->currentWidget()->objectName() : QString();
}

bool reviewLoaded(frmRecoverReview *review) { return !review->scanWorker() && review->form()->frmTop->isHidden(); }
} // namespace

class TestRoads : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualPhoneFixture> m_phones;
    std::unique_ptr<MainWindowBase> m_frame;
    MainWindow *m_window = nullptr;
    FrmStartup *m_startup = nullptr;
    frmRecoverReview *m_review = nullptr;
    FrmBackupAndRestore *m_backup = nullptr;
    QTemporaryDir m_root;
    QString m_demo;

    // The window over a fresh copy of the demo phone, plugged in.
    bool openWindow()
    {
        m_frame.reset(new MainWindowBase(nullptr));
        m_frame->resize(1000, 640);
        m_frame->show();
        if (!QTest::qWaitForWindowExposed(m_frame.get()))
            return false;
        m_window = m_frame->mainWindow();
        m_frame->startDeviceMonitoring();
        if (!QTest::qWaitFor([this] { return m_window->homePage() != nullptr; }, 5000))
            return false;
        m_startup = m_window->findChild<FrmStartup *>("frmStartupContainer");
        m_review = m_window->findChild<frmRecoverReview *>("frmRecoverReviewContainer");
        m_backup = m_window->findChild<FrmBackupAndRestore *>("frmBackupAndRestoreContainer");
        m_demo = m_phones->copyDemoPhone(QStringLiteral("demo"));
        return VirtualPhoneFixture::plug(m_demo)
            && QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 5000);
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
        ThreadAdbConflict::setPollInterval(20);
        ThreadPermission::setWaitMs(20);
        FrmStartup::setScanDelays(300, 50);
        AppOptions::setAutoOpen(false);
        AppOptions::setAutoRemind(false);
        AppOptions::setFirstBackup(false);
        YvSettings::setApplicationParam(QStringLiteral("Recover/NoRootTipVisible"), false);
    }

    void init()
    {
        m_phones = std::make_unique<VirtualPhoneFixture>();
        QVERIFY(openWindow());
    }

    void cleanup()
    {
        m_frame.reset();
        ThreadAdbConflict::stopAllAndWait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // A data backup made on the backup page, opened from the list of the
    // data restore on the review page and restored from there to the phone;
    // the window comes back to the review page.
    void backupThenDataRestore()
    {
        const QString folder = m_root.path() + "/backups";
        QVERIFY(QDir().mkpath(folder));
        AppOptions::setDefaultBackupFolder(folder);
        const int contacts = VirtualPhone(m_demo).contacts(false).size();
        const int messages = VirtualPhone(m_demo).rawMessages(false).size();
        const int calls = VirtualPhone(m_demo).callLogs(false).size();
        QVERIFY(contacts > 0 && messages > 0 && calls > 0);
        QStringList shown;
        DialogAnswer finished({"DlgBackupRestoreFinished"}, [&](QDialog *d) {
            shown << d->findChild<QLabel *>("lblSucceed")->text();
            d->accept();
        });

        // The backup: the start frame's "Data Backup", every type.
        emit m_window->homePage()->showMainWindow(2);
        emit m_startup->sgBackupOrRestore(1);
        QCOMPARE(currentPage(m_window), QStringLiteral("pageBackupAndRestore"));
        QTRY_COMPARE_WITH_TIMEOUT(currentOf(m_backup, "stackedRight"), QStringLiteral("pageStepChooseFile"), 10000);
        m_backup->findChild<QAbstractButton *>("btnStepChoseFileStart")->click();
        QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 60000);
        QCOMPARE(shown.value(0), QStringLiteral("Succeed to back up 24 items"));
        QCOMPARE(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

        // The phone loses its records.
        for (const char *file : {"contacts.json", "messages.json", "calllogs.json"})
            QVERIFY(VirtualPhoneFixture::writeData(m_demo, file, QJsonArray()));

        // "Device Data Restore": the list's Start opens the backup for review.
        emit m_startup->sgBackupOrRestore(3);
        QTRY_COMPARE(currentOf(m_backup, "stackedRight"), QStringLiteral("pageBackupList"));
        m_backup->findChild<QAbstractButton *>("btnStartRestore")->click();
        QCOMPARE(currentPage(m_window), QStringLiteral("pageRecoverReview"));
        QTRY_VERIFY_WITH_TIMEOUT(
            reviewLoaded(m_review) && m_review->backupWorker() && !m_review->backupWorker()->isRunning(), 30000);
        QVERIFY(m_review->form()->btnToDevice->isVisible());

        // "Restore to Device" hands the worker to the backup page.
        m_review->form()->btnToDevice->click();
        QCOMPARE(currentPage(m_window), QStringLiteral("pageBackupAndRestore"));
        QCOMPARE(currentOf(m_backup, "stackedRight"), QStringLiteral("pageRestore"));
        QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 2, 60000);
        // The records come back; the files the phone still holds are skipped.
        QCOMPARE(shown.value(1), QStringLiteral("Succeed to restore 14 items"));
        QTRY_COMPARE(currentPage(m_window), QStringLiteral("pageRecoverReview"));
        QCOMPARE(VirtualPhone(m_demo).contacts(false).size(), contacts);
        QCOMPARE(VirtualPhone(m_demo).rawMessages(false).size(), messages);
        QCOMPARE(VirtualPhone(m_demo).callLogs(false).size(), calls);
        QVERIFY(!MessageBoxAnswer::visibleBox());

        // The review page still shows the backup; its Back leads to the
        // list of backups, whose Back leads to the start frame.
        QVERIFY(reviewLoaded(m_review));
        QVERIFY(m_review->scanResult());
        QCOMPARE(m_review->scanResult()->getContacts()->allCount(), contacts);
        {
            MessageBoxAnswer yes({QDialogButtonBox::Yes});
            m_review->form()->btnBack->click();
            QTRY_COMPARE(currentPage(m_window), QStringLiteral("pageBackupAndRestore"));
            QCOMPARE(yes.answered(), 1);
        }
        QCOMPARE(currentOf(m_backup, "stackedRight"), QStringLiteral("pageBackupList"));
        QCOMPARE(m_backup->backupEntries().size(), 1);
        m_backup->findChild<QAbstractButton *>("btnLeftBack")->click();
        QCOMPARE(currentPage(m_window), QStringLiteral("pageRecoverStartup"));
    }

    // A scan from the start frame's recover road, exported to the computer
    // in a dated folder of the phone, then Back to the start frame.
    void scanThenRecover()
    {
        const QString root = AppOptions::defaultOutputFolder();
        AppOptions::setOutputFolder(root);
        QDir(root + "/NOTE 3").removeRecursively();
        emit m_window->homePage()->showMainWindow(0);
        QCOMPARE(currentPage(m_window), QStringLiteral("pageRecoverStartup"));
        QTRY_COMPARE_WITH_TIMEOUT(currentOf(m_startup, "stackedRecovery"), QStringLiteral("pageStepChooseFile"), 10000);
        m_startup->findChild<QAbstractButton *>("btnChoseFileFinish")->click();
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(m_window), QStringLiteral("pageRecoverReview"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(reviewLoaded(m_review), 30000);
        const int contacts = m_review->scanResult()->getContacts()->allCount();
        QVERIFY(contacts > 0);

        DialogAnswer start({"DlgStartRecover"}, [](QDialog *d) {
            QMetaObject::invokeMethod(d->findChild<QPushButton *>("btnDlgRecover"), "click", Qt::QueuedConnection);
        });
        const QDateTime before = QDateTime::currentDateTime();
        MessageBoxAnswer result({QDialogButtonBox::Ok});
        QTest::mouseClick(m_review->form()->btnRecover, Qt::LeftButton);
        QCOMPARE(start.seen, QStringList{"DlgStartRecover"});
        QCOMPARE(result.answered(), 1);
        QVERIFY2(result.texts.first().startsWith("Recovery completed. "), qPrintable(result.texts.first()));
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(root + "/NOTE 3").entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(), 30000);
        const QStringList dated = QDir(root + "/NOTE 3").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(dated.size(), 1);
        const QDateTime stamp = QDateTime::fromString(dated.first(), "yyyy-MM-dd hh-mm-ss");
        QVERIFY(stamp.isValid() && stamp >= before.addSecs(-1));
        const QString out = root + "/NOTE 3/" + dated.first();
        QTRY_VERIFY_WITH_TIMEOUT(TestFiles::read(out + "/Contacts/Contacts.vcf").contains("BEGIN:VCARD"), 30000);
        QVERIFY(m_review->hasRecoveryStarted());

        MessageBoxAnswer yes({QDialogButtonBox::Yes});
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 30000);
        m_review->form()->btnBack->click();
        QTRY_COMPARE(currentPage(m_window), QStringLiteral("pageRecoverStartup"));
        QCOMPARE(yes.answered(), 1);
        // The start frame offers the choice again for the same phone, and
        // the second scan shows the same records.
        QTRY_COMPARE_WITH_TIMEOUT(currentOf(m_startup, "stackedRecovery"), QStringLiteral("pageStepChooseFile"), 10000);
        m_startup->findChild<QAbstractButton *>("btnChoseFileFinish")->click();
        QTRY_COMPARE_WITH_TIMEOUT(currentPage(m_window), QStringLiteral("pageRecoverReview"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(reviewLoaded(m_review), 30000);
        QVERIFY(m_review->scanResult());
        QCOMPARE(m_review->scanResult()->getContacts()->allCount(), contacts);
        QDir(root + "/NOTE 3").removeRecursively();
    }
};

APP_TEST_MAIN(TestRoads)
#include "tst_roads.moc"
