/*
 * Takes the start frame from the accepted choice of file types to the scan request and checks what
 * each kind of phone leads to. A test describes a virtual phone in JSON and plugs it in;
 * startRoad() then prepares the frame, attaches the recorders and presses the finish button. From
 * there the device manager's signals drive the frame, so the tests wait for tasks or answers.
 * Results are read from the recorded tasks and pages and from the .dinfo and .report records.
 * DialogDriver answers permission dialogs from a timer, and some tests set the frame's members
 * directly to reach a state without the whole road.
 */
#include "StartupScanFixture.h"

#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "app/MainWindow.h"
#include "device/RootSuggest.h"
#include "device/ThreadCheckPermission.h"
#include "tambrel/AdDevice.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"
#include "vantor/VirtualPhone.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// The phone's shell answers to "id".
QJsonObject idAnswer(const QString &output, int code = 0) { return QJsonObject{{"code", code}, {"output", output}}; }
// Both texts contain "gid=0", but only this one starts with "uid=0". The pair shows that the user
// decides and not the group.
const QString kRootId = QStringLiteral("uid=0(root) gid=0(root) groups=0(root)");
const QString kShellId = QStringLiteral("uid=2000(shell) gid=0(root) groups=2000(shell)");

// Answers the permission dialogs as they open: each opening takes the next
// step, "<button name>", "close" (the window's close button), "pull" (the
// phone goes) or "wait" (the phone answers by itself).
class DialogDriver : public QObject
{
public:
    // Polling starts with construction, so the driver has to exist before the road begins. The
    // folder is used by the "pull" step alone.
    DialogDriver(const QStringList &steps, const QString &phoneFolder)
        : m_steps(steps)
        , m_folder(phoneFolder)
    {
        // A modal dialog keeps the test function from going on, but timers still fire in the
        // dialog's own event loop. That is how the answers get through.
        connect(&m_timer, &QTimer::timeout, this, &DialogDriver::poll);
        m_timer.start(20);
    }

    // Class names in the order of opening. The list's size also selects the step: the first dialog
    // takes step 0, the second step 1.
    QStringList seen;

private:
    void poll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(w);
            // The dialog answered last is skipped, because with "wait" it stays visible over many
            // ticks and must be counted once.
            if (!dialog || !dialog->isVisible() || dialog == m_current)
                continue;
            const QString kind = QString::fromLatin1(dialog->metaObject()->className());
            if (!kind.startsWith(QLatin1String("DlgPermission")))
                continue;
            m_current = dialog;
            seen << kind;
            // When the steps have run out, the dialog is closed. An unexpected opening then shows
            // as an extra entry in seen and does not leave the test hanging.
            const QString step = m_steps.value(seen.size() - 1, QStringLiteral("close"));
            if (step == QLatin1String("close"))
                dialog->reject();
            else if (step == QLatin1String("pull"))
                VirtualPhoneFixture::pull(m_folder);
            else if (step != QLatin1String("wait"))
                dialog->findChild<QPushButton *>(step)->click();
            // One dialog per tick: the answer may have destroyed widgets that are still in the
            // list being walked.
            return;
        }
    }

    QStringList m_steps;
    QString m_folder;
    // A QPointer turns null when the dialog is deleted, so a later dialog at the same address
    // still counts as new.
    QPointer<QDialog> m_current;
    QTimer m_timer;
};
} // namespace

// The start frame from the accepted choice to the scan request: root
// check, rooting, the companion app's permissions, the superuser request.
class TestStartupScan : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupScanFixture> m_fixture;
    // Addresses the frame asked the desktop to open. They arrive through openUrl() once a test has
    // made this object the https handler.
    QList<QUrl> m_openedUrls;

    // The frame at the scan request's start: tasks and the pages of the
    // scan step recorded, the choice (every type) accepted.
    void startRoad(FrmStartup &frame, QList<StartupScanFixture::Task> *tasks, QStringList *pages = nullptr)
    {
        StartupScanFixture::dressFrame(frame);
        frame.connectDeviceManager();
        // The recorders are attached before the finish button is pressed, so that requests and
        // page changes made inside the click are not missed.
        StartupScanFixture::recordTasks(&frame, tasks);
        if (pages) {
            QStackedWidget *stack = frame.ui->stackedStepScanDevice;
            // currentChanged fires when the page changes, so the page already showing at this
            // point does not enter the list unless it is returned to.
            connect(stack, &QStackedWidget::currentChanged, &frame,
                    [stack, pages](int) { pages->append(stack->currentWidget()->objectName()); });
        }
        StartupScanFixture::openChoice(frame);
        frame.ui->btnChoseFileFinish->click();
    }

    // The one device report written, with the fields of a phone report.
    static QJsonObject onlyDeviceReport()
    {
        // The result is an empty object unless there is exactly one report, its keys match and its
        // date is recent. A caller then fails at the first field it compares.
        const QList<QJsonObject> reports = StartupScanFixture::records(".report");
        if (reports.size() != 1)
            return QJsonObject();
        QStringList keys = reports[0].keys();
        keys.sort();
        // The keys are compared after sorting, so this list has to stay in alphabetical order. A
        // key added to the report or dropped from it makes the result empty.
        const QStringList expected{"brand",      "date_create",     "model", "os_info",
                                   "product_id", "product_version", "type",  "version"};
        if (keys != expected)
            return QJsonObject();
        // The date is a string of seconds since the epoch. Text that is not a number reads as 0
        // and so falls outside the minute allowed.
        const qint64 created = reports[0].value("date_create").toString().toLongLong();
        return qAbs(created - QDateTime::currentSecsSinceEpoch()) < 60 ? reports[0] : QJsonObject();
    }

    // Waits for the next superuser answer of the phone.
    static bool nextPermissionResult(QSignalSpy &results, int count)
    {
        // The count is the total since the spy was made, not the number of new answers, so callers
        // pass 1, 2, 3 in turn. After five seconds without enough answers the result is false.
        return QTest::qWaitFor([&] { return results.count() >= count; }, 5000);
    }

public slots:
    // setUrlHandler() finds this slot by its name at run time, so renaming it means changing the
    // string "openUrl" in the tests as well.
    void openUrl(const QUrl &url) { m_openedUrls << url; }

private slots:
    void init() { m_fixture = std::make_unique<StartupScanFixture>(); }
    void cleanup()
    {
        // The handler is shared by the whole process and points to this object, so it is removed
        // after each test, even one that set none.
        QDesktopServices::unsetUrlHandler("https");
        m_openedUrls.clear();
        m_fixture.reset();
    }

    // One row per road; each ends in exactly one scan request.
    void road_data()
    {
        QTest::addColumn<QJsonObject>("phone");
        QTest::addColumn<bool>("rooted");
        QTest::addColumn<bool>("superuserAsked");
        QTest::addColumn<bool>("rootingRan");
        QTest::addColumn<QStringList>("infoRecords");
        QTest::addColumn<QStringList>("reports");
        // Two steps of 10 ms keep the rooting rows short. failingRoot is a copy that differs in
        // the outcome alone.
        const QJsonObject quickRoot{{"steps", 2}, {"stepMs", 10}};
        QJsonObject failingRoot = quickRoot;
        failingRoot["succeeds"] = false;
        QTest::newRow("rooted and usable") << QJsonObject{{"root", QJsonObject{{"rooted", true}}}} << true << true
                                           << false << QStringList{"kRootState"} << QStringList();
        QTest::newRow("rooted, not usable: prepared first")
            << QJsonObject{{"root", QJsonObject{{"rooted", true}}}, {"status", 1}} << true << true << false
            << QStringList{"kRootState"} << QStringList();
        QTest::newRow("Android 6, rooting done")
            << QJsonObject{{"androidVersion", "6.0"}, {"root", quickRoot}} << true << true << true
            << QStringList{"kRootResult", "kRootState"} << QStringList();
        // A failed run still ends in a scan request, but one without root. No superuser request is
        // made, and a ROOTFAIL report is written.
        QTest::newRow("Android 6, rooting failed: standard scan")
            << QJsonObject{{"androidVersion", "6.0"}, {"root", failingRoot}} << false << false << true
            << QStringList{"kRootResult", "kRootState"} << QStringList{"ROOTFAIL"};
        // Rooting this phone would succeed if it were tried, so an attempt would show in the
        // rooting count and in a kRootResult record.
        QTest::newRow("Android 7, not rooted: never rooted")
            << QJsonObject{{"androidVersion", "7.1.2"}, {"root", quickRoot}} << false << false << false
            << QStringList{"kRootState"} << QStringList();
    }
    void road()
    {
        QFETCH(QJsonObject, phone);
        QFETCH(bool, rooted);
        QFETCH(bool, superuserAsked);
        QFETCH(bool, rootingRan);
        QFETCH(QStringList, infoRecords);
        QFETCH(QStringList, reports);
        QVERIFY(m_fixture->plug("ROAD1", phone));
        QSignalSpy superuser(DeviceManger::instance(), &DeviceManger::showPermissionDlg);
        QSignalSpy rooting(DeviceManger::instance(), &DeviceManger::rootResult);
        FrmStartup frame;
        QList<StartupScanFixture::Task> tasks;
        QStringList pages;
        startRoad(frame, &tasks, &pages);
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 10000);
        // A second request could come late, so the number of tasks is compared again after this
        // pause.
        QTest::qWait(400);
        QCOMPARE(tasks.size(), 1);
        QCOMPARE(tasks[0].types, StartupScanFixture::allTypes());
        QCOMPARE(tasks[0].rooted, rooted);
        QCOMPARE(tasks[0].broken, false);
        QCOMPARE(tasks[0].name, QString());
        // What matters is whether the superuser request was made at all, not how often it was
        // announced. The permission page must appear in the same cases.
        QCOMPARE(superuser.count() > 0, superuserAsked);
        QCOMPARE(pages.contains("pagePermission"), superuserAsked);
        QCOMPARE(rooting.count(), rootingRan ? 1 : 0);
        QCOMPARE(StartupScanFixture::recordTypes(".dinfo"), infoRecords);
        QCOMPARE(StartupScanFixture::recordTypes(".report"), reports);
        // The same phone gets these types pre-checked next time.
        QCOMPARE(frame.m_mapLastTypes.value("road1"), StartupScanFixture::allTypes());
        // The flag is down once the request has gone out, also on the roads whose task carries
        // root.
        QVERIFY(!frame.m_bRootGranted);
    }

    // The shipped demo phone (Android 5.0, not rooted, rooting succeeds) is
    // rooted and scanned with root; its copy says rooted afterwards.
    void demoPhone()
    {
        // The test works on a copy because rooting changes the phone's stored description.
        const QString folder = m_fixture->phones().copyDemoPhone("demo-copy");
        QVERIFY(VirtualPhoneFixture::plug(folder));
        QTRY_VERIFY(DeviceManger::instance()->currentDevice());
        FrmStartup frame;
        QList<StartupScanFixture::Task> tasks;
        QStringList pages;
        startRoad(frame, &tasks, &pages);
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 20000);
        QCOMPARE(tasks[0].types, StartupScanFixture::allTypes());
        QVERIFY(tasks[0].rooted);
        QVERIFY(pages.contains("pagePermission"));
        // The loop passes when there is no kRootResult record at all; the list of types compared
        // after it makes sure that there is one.
        for (const QJsonObject &r : StartupScanFixture::records(".dinfo"))
            if (r.value("type") == "kRootResult")
                QCOMPARE(r.value("data").toString(), QString("1"));
        QCOMPARE(StartupScanFixture::recordTypes(".dinfo"), QStringList({"kRootResult", "kRootState"}));
        // A new VirtualPhone is built from the folder, so this reads what was stored there and not
        // what the running phone holds in memory.
        QVERIFY(VirtualPhone(folder).description().value("root").toObject().value("rooted").toBool());
    }

    void recordsOfARootingRun()
    {
        // The result code -2 is set here so that it can be looked for, unchanged, as the data of
        // the kRootResult record.
        QVERIFY(m_fixture->plug(
            "REC1",
            QJsonObject{{"androidVersion", "6.0"},
                        {"root", QJsonObject{{"steps", 2}, {"stepMs", 10}, {"succeeds", false}, {"failResult", -2}}}}));
        FrmStartup frame;
        QList<StartupScanFixture::Task> tasks;
        const qint64 start = QDateTime::currentMSecsSinceEpoch();
        startRoad(frame, &tasks);
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 10000);
        const QStringList common{"os_info", "product_id", "product_version"};
        for (const QJsonObject &r : StartupScanFixture::records(".dinfo")) {
            QStringList keys = r.keys();
            keys.sort();
            QCOMPARE(keys, QStringList({"data", "id", "os_info", "product_id", "product_version", "ts", "type"}));
            QCOMPARE(r.value("id").toString(), QString("REC1"));
            // Records carry milliseconds as text, whereas the report's date is in seconds. The
            // time must lie between the start of the road and now.
            const qint64 ts = r.value("ts").toString().toLongLong();
            QVERIFY(ts >= start && ts <= QDateTime::currentMSecsSinceEpoch());
            if (r.value("type") == "kRootState")
                QCOMPARE(r.value("data").toString(), QString("{\"state\":0,\"super\":0}"));
            else
                QCOMPARE(r.value("data").toString(), QString("-2"));
        }
        const QJsonObject report = onlyDeviceReport();
        QCOMPARE(report.value("type").toString(), QString("ROOTFAIL"));
        QCOMPARE(report.value("version").toString(), QString("6.0"));
        QCOMPARE(report.value("brand").toString(), QString("SAMSUNG"));
        // Report and record must name the same system. Comparing them with each other avoids a
        // fixed text in the test.
        QCOMPARE(report.value("os_info").toString(),
                 StartupScanFixture::records(".dinfo").first().value("os_info").toString());
    }

    // A root check answered for another phone, or a rooting result after a
    // confirmation cancelled the run, changes nothing.
    void rootAnswersIgnored()
    {
        QVERIFY(m_fixture->plug("IGN1", QJsonObject{{"androidVersion", "6.0"}}));
        FrmStartup frame;
        frame.connectDeviceManager();
        StartupScanFixture::openChoice(frame);
        // Records written on the way to the choice page are removed, so that the last check sees
        // just what the ignored answers would add.
        StartupScanFixture::clearRecords();
        // The frame is now waiting for the check of another serial, so the answer must neither
        // leave the choice page nor start rooting.
        frame.m_strRootCheckSerial = "OTHER";
        emit DeviceManger::instance()->rootState(6, 1);
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepChooseFile);
        QVERIFY(!frame.m_bRooting);

        // The serial fits again, which leaves the cancelled flag as the one reason to drop the
        // result. A handled result would show as a .dinfo record.
        frame.m_strRootCheckSerial = "IGN1";
        frame.m_bRootCancelled = true;
        emit DeviceManger::instance()->rootResult(1);
        QVERIFY(!frame.m_bPreparing);
        QCOMPARE(frame.m_strRootCheckSerial, QString("IGN1"));
        QVERIFY(StartupScanFixture::records(".dinfo").isEmpty());
    }

    // The first "id" success waits before the scan request; a success after
    // refusals sends it at once.
    void waitAfterTheFirstSuccess_data()
    {
        QTest::addColumn<QJsonArray>("answers");
        QTest::addColumn<bool>("waits");
        QTest::newRow("first answer") << QJsonArray{idAnswer(kRootId)} << true;
        // Two shell ids, then code 3 with no output, then root: four answers are expected, and the
        // request follows the last one without the wait.
        QTest::newRow("after three refusals")
            << QJsonArray{idAnswer(kShellId), idAnswer(kShellId), idAnswer("", 3), idAnswer(kRootId)} << false;
    }
    void waitAfterTheFirstSuccess()
    {
        QFETCH(QJsonArray, answers);
        QFETCH(bool, waits);
        // The delay is long so that a road that waits can be told clearly from one that does not.
        const int delay = 1500;
        FrmStartup::setScanDelays(delay, 50);
        QVERIFY(m_fixture->plug(
            "WAIT1", QJsonObject{{"root", QJsonObject{{"rooted", true}}}, {"shell", QJsonObject{{"id", answers}}}}));
        FrmStartup frame;
        QElapsedTimer sinceAnswer;
        QSignalSpy results(DeviceManger::instance(), &DeviceManger::permissionResult);
        // This is connected before startRoad() connects the frame, so it may run ahead of the
        // frame's own handling of the answer. The zero timer puts the next click behind it.
        connect(DeviceManger::instance(), &DeviceManger::permissionResult, &frame, [&](int, QString output) {
            // Each answer restarts the clock, so in the end it measures from the last one, the
            // success.
            sinceAnswer.start();
            // Asked again after each refusal.
            if (!output.startsWith("uid=0"))
                QTimer::singleShot(0, frame.ui->btnPermission, &QAbstractButton::click);
        });
        QList<StartupScanFixture::Task> tasks;
        startRoad(frame, &tasks);
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 10000);
        QCOMPARE(results.count(), answers.size());
        // The 100 ms are slack for timers that fire early: with a delay of 1500, a road counts as
        // waiting from 1400 ms on.
        QCOMPARE(sinceAnswer.elapsed() >= delay - 100, waits);
        QVERIFY(tasks[0].rooted);
    }

    // Refusals of the superuser request: the first offers the standard scan,
    // the fourth shows the failure page; after Next one more refusal ends
    // in the message box and the scan goes on without the privilege.
    void superuserRefusals()
    {
        // A single answer in place of a list serves every request, so this phone keeps refusing.
        // Superuser type 4 is the one that selects the Kinguser tab further down.
        QVERIFY(m_fixture->plug("REF1",
                                QJsonObject{{"root", QJsonObject{{"rooted", true}, {"superuserType", 4}}},
                                            {"shell", QJsonObject{{"id", idAnswer(kShellId)}}}}));
        FrmStartup frame;
        QSignalSpy results(DeviceManger::instance(), &DeviceManger::permissionResult);
        QList<StartupScanFixture::Task> tasks;
        startRoad(frame, &tasks);
        QVERIFY(frame.ui->btnStandardScan->isHidden());
        QVERIFY(nextPermissionResult(results, 1));
        // "gid=0" of a plain shell is not the superuser.
        QCOMPARE(frame.m_nPermissionFails, 1);
        QVERIFY(!frame.m_bRootGranted);
        QVERIFY(!frame.ui->btnStandardScan->isHidden());
        QCOMPARE(frame.ui->stackedStepScanDevice->currentWidget(), frame.ui->pagePermission);
        QCOMPARE(frame.ui->stackedPermissionBottom->currentWidget(), frame.ui->pagePermissionFirst);
        // Asks a second, third and fourth time. The failure page is checked before each click, so
        // it must come with the fourth refusal and no earlier.
        for (int asked = 2; asked <= 4; ++asked) {
            QCOMPARE(frame.ui->stackedPermissionBottom->currentWidget() == frame.ui->pagePermissionFaild, false);
            frame.ui->btnPermission->click();
            QVERIFY(nextPermissionResult(results, asked));
        }
        QCOMPARE(frame.ui->stackedPermissionBottom->currentWidget(), frame.ui->pagePermissionFaild);
        QVERIFY(tasks.isEmpty());

        // The link is a label and has no click() of its own, so a real mouse event is sent.
        QTest::mouseClick(frame.ui->lblPermissionFaildTips2Link, Qt::LeftButton);
        QCOMPARE(frame.ui->stackedStepScanDevice->currentWidget(), frame.ui->pageRefuse);
        QCOMPARE(frame.ui->tabSuperUser->currentWidget(), frame.ui->pageKinguser);

        // The answer has to be in place before Next is pressed, because the message box opens
        // while the test waits for the task.
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        frame.ui->btnNext->click();
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 5000);
        QCOMPARE(answer.texts,
                 QStringList{"Opps! Failed to finish the Superuser Request.Now you can still continue "
                             "to scan, but the scanned files may not complete."});
        QVERIFY(!tasks[0].rooted);
        // The refusals counted so far are forgotten when the scan goes on, so a later request
        // starts again from 0.
        QCOMPARE(frame.m_nPermissionFails, 0);
    }

    void standardScanAfterARefusal()
    {
        QVERIFY(m_fixture->plug(
            "STD1",
            QJsonObject{{"root", QJsonObject{{"rooted", true}}}, {"shell", QJsonObject{{"id", idAnswer(kShellId)}}}}));
        FrmStartup frame;
        QSignalSpy results(DeviceManger::instance(), &DeviceManger::permissionResult);
        QList<StartupScanFixture::Task> tasks;
        startRoad(frame, &tasks);
        QVERIFY(nextPermissionResult(results, 1));
        frame.ui->btnStandardScan->click();
        // There is no waiting here: the standard scan sends its request inside the click.
        QCOMPARE(tasks.size(), 1);
        QVERIFY(!tasks[0].rooted);
    }

    void refusalPageTabs_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("tab");
        QTest::newRow("Super User") << 1 << "pageSuperUser";
        QTest::newRow("Kinguser") << 4 << "pageKinguser";
        // A kind without a tab of its own and a phone with no kind stored both end at the SuperSU
        // tab.
        QTest::newRow("another kind") << 2 << "pageSuperSU";
        QTest::newRow("none known") << -1 << "pageSuperSU";
    }
    void refusalPageTabs()
    {
        QFETCH(int, kind);
        QFETCH(QString, tab);
        QVERIFY(m_fixture->plug("TAB1"));
        FrmStartup frame;
        frame.m_bPaused = false;
        // The test starts on a tab other than the expected one, so a slot that leaves the tab
        // alone cannot pass by chance.
        frame.ui->tabSuperUser->setCurrentWidget(tab == "pageKinguser" ? frame.ui->pageSuperSU
                                                                       : frame.ui->pageKinguser);
        // With -1 the map gets no entry for the phone. The key is the serial in lower case, tab1
        // for TAB1.
        if (kind >= 0)
            frame.m_mapSuperuserType.insert("tab1", kind);
        frame.onClickLabelHere();
        QCOMPARE(frame.ui->stackedStepScanDevice->currentWidget(), frame.ui->pageRefuse);
        QCOMPARE(frame.ui->tabSuperUser->currentWidget()->objectName(), tab);
    }

    // The permission check's answer and the dialogs it leads to.
    void permissionLoop_data()
    {
        QTest::addColumn<QString>("phoneAnswers");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<bool>("scan");
        // From the first dialog, "btnComfirm" leads to the second and "btnExist" to the third. In
        // both of those "btnReturn" goes back to the first, which then counts as a new opening.
        const QString p = "DlgPermission", n = "DlgPermissionNotGrant", w = "DlgPermissionWarning";
        QTest::newRow("1: granted on the phone") << "grant" << QStringList{"wait"} << QStringList{p} << true;
        QTest::newRow("0: closed, phone stays") << "none" << QStringList{"close"} << QStringList{p} << false;
        QTest::newRow("2, then continue")
            << "none" << QStringList{"btnComfirm", "btnComfirm"} << QStringList{p, n} << true;
        // Three steps meet three openings: confirm brings the second dialog, return brings the
        // first again, and closing that one ends the road without a scan.
        QTest::newRow("2, then back") << "none" << QStringList{"btnComfirm", "btnReturn", "close"}
                                      << QStringList{p, n, p} << false;
        QTest::newRow("3, then continue")
            << "none" << QStringList{"btnExist", "btnContinue"} << QStringList{p, w} << true;
        QTest::newRow("3, then back") << "none" << QStringList{"btnExist", "btnReturn", "close"} << QStringList{p, w, p}
                                      << false;
    }
    void permissionLoop()
    {
        QFETCH(QString, phoneAnswers);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, seen);
        QFETCH(bool, scan);
        QString folder;
        // The one permission set to false, "2", is what makes the first dialog open. Android 7.1.2
        // without root keeps rooting and the superuser request out of this road.
        QVERIFY(m_fixture->plug(
            "LOOP1",
            QJsonObject{{"androidVersion", "7.1.2"},
                        {"permissions", QJsonObject{{"0", true}, {"1", true}, {"2", false}, {"3", true}}},
                        {"permissionRequest", QJsonObject{{"answer", phoneAnswers}, {"delayMs", 100}}}},
            &folder));
        FrmStartup frame;
        DialogDriver driver(steps, folder);
        QList<StartupScanFixture::Task> tasks;
        startRoad(frame, &tasks);
        QTRY_COMPARE_WITH_TIMEOUT(driver.seen.size(), seen.size(), 10000);
        // The count above is reached as soon as the last dialog opens. The pause leaves time for
        // its answer to take effect and for a dialog too many to show up.
        QTest::qWait(300);
        QCOMPARE(driver.seen, seen);
        QCOMPARE(tasks.size(), scan ? 1 : 0);
        QVERIFY(frame.m_lstOpenPermissionDlgs.isEmpty());
        // A road that stops without a scan has to give navigation back, or the user could not
        // leave the page.
        if (!scan)
            QVERIFY(frame.ui->btnBack->isEnabled());
        // The finished check is released once its answer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frame.findChildren<ThreadCheckPermission *>().isEmpty());
    }

    void permissionDialogEndsWhenThePhoneGoes()
    {
        QString folder;
        // Permission "0" is missing and the phone gives no answer, so the dialog stays open until
        // something else ends it.
        QVERIFY(m_fixture->plug(
            "GONE1",
            QJsonObject{{"androidVersion", "7.1.2"},
                        {"permissions", QJsonObject{{"0", false}, {"1", true}, {"2", true}, {"3", true}}},
                        {"permissionRequest", QJsonObject{{"answer", "none"}}}},
            &folder));
        FrmStartup frame;
        DialogDriver driver({"pull"}, folder);
        QList<StartupScanFixture::Task> tasks;
        startRoad(frame, &tasks);
        // The driver pulls the phone but does not close the dialog, so arriving at this page shows
        // that the loss of the phone ended it.
        QTRY_COMPARE_WITH_TIMEOUT(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice, 10000);
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepConnect);
        QCOMPARE(driver.seen, QStringList{"DlgPermission"});
        QVERIFY(tasks.isEmpty());
    }

    // Rooting Tools: the report, the help page of the root-suggestion list
    // and the application's adb server stopped.
    void rootingTools()
    {
        QVERIFY(m_fixture->plug("TOOLS1"));
        FrmStartup frame;
        StartupScanFixture::openChoice(frame);
        // onlyDeviceReport() accepts a single report, so whatever was written before is removed
        // first.
        StartupScanFixture::clearRecords();
        QDesktopServices::setUrlHandler("https", this, "openUrl");

        // A stand-in for the application's adb program that notes its
        // arguments.
        QTemporaryDir appFolder;
        QDir().mkpath(appFolder.filePath("adb"));
        const QString adb = appFolder.filePath("adb/adb");
        const QString log = appFolder.filePath("adb.log");
        QFile script(adb);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Each run appends one line with its arguments. The log does not exist until the script
        // has run, so opening it later also shows that it was started.
        script.write(QStringLiteral("#!/bin/sh\necho \"$@\" >> '%1'\n").arg(log).toUtf8());
        // The script is closed before use, since Linux refuses to run a file that is still open
        // for writing.
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        const QByteArray oldFolder = qgetenv("APP_FOLDER");
        // The variable belongs to the whole process, so it points to the temporary folder for the
        // length of this one call.
        qputenv("APP_FOLDER", QFile::encodeName(appFolder.path()));
        // Navigation, the checked flag and the retry frame are put in the opposite of the state
        // expected afterwards, so the checks below pass only if the slot changed them.
        frame.disableNavigation();
        frame.m_bRootChecked = true;
        frame.ui->frmRootRetry->hide();
        frame.onBtnManuallyRootClicked();
        qputenv("APP_FOLDER", oldFolder);

        QFile noted(log);
        QVERIFY(noted.open(QIODevice::ReadOnly));
        // The whole log is compared, so a second run or a further argument would fail here.
        QCOMPARE(noted.readAll().trimmed(), QByteArray("kill-server"));
        QCOMPARE(m_openedUrls.size(), 1);
        // The expected address comes from the same list, asked with the maker's id, the model and
        // the Android version of the plugged phone.
        QCOMPARE(m_openedUrls[0].toString(), RootSuggest::instance()->suggest("04e8", "SM-N9005", "5.0"));
        QVERIFY(m_openedUrls[0].toString().startsWith("https://"));
        QVERIFY(!frame.ui->frmRootRetry->isHidden());
        QVERIFY(frame.ui->btnBack->isEnabled());
        QVERIFY(!frame.m_bRootChecked);
        const QJsonObject report = onlyDeviceReport();
        QCOMPARE(report.value("type").toString(), QString("ROOTMANUAL"));
        QCOMPARE(report.value("model").toString(), QString("SM-N9005"));
    }

    void rootingToolsWithoutAPhone()
    {
        FrmStartup frame;
        frame.showFunction(0);
        QDesktopServices::setUrlHandler("https", this, "openUrl");
        const QString general = RootSuggest::instance()->suggest(QString(), QString(), QString());
        frame.onBtnManuallyRootClicked();
        // The list may have no page for an unknown phone. Both outcomes are accepted: one address
        // opened, or none when the suggestion is empty.
        QCOMPARE(m_openedUrls.size(), general.isEmpty() ? 0 : 1);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice);
        QVERIFY(StartupScanFixture::records(".report").isEmpty());
    }

    // The scan request reaches the main window, which shows the review page.
    void handOverToTheReviewPage()
    {
        // Like the Android 7 row of road(), this phone goes to the scan without rooting and
        // without a superuser request.
        QVERIFY(m_fixture->plug("HAND1", QJsonObject{{"androidVersion", "7.1.2"}}));
        MainWindow window;
        // The frame is taken out of the window by its object name, so the window's own connection
        // to the scan request is part of what is tested.
        auto *frame = window.findChild<FrmStartup *>("frmStartupContainer");
        QVERIFY(frame);
        // As when the recover function is picked on the home page.
        frame->setInWork(true);
        QList<StartupScanFixture::Task> tasks;
        startRoad(*frame, &tasks);
        QTRY_COMPARE_WITH_TIMEOUT(tasks.size(), 1, 10000);
        QCOMPARE(tasks[0].types, StartupScanFixture::allTypes());
        QCOMPARE(window.findChild<QStackedWidget *>("stackedWidget")->currentWidget()->objectName(),
                 QString("pageRecoverReview"));
        // The flag was set before the road began; the hand-over to the review page clears it.
        QVERIFY(!frame->m_bInWork);
    }
};

APP_TEST_MAIN(TestStartupScan)
#include "tst_startupscan.moc"
