#include "BackupPageFixture.h"

#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "backup/DlgBackupRestoreFinished.h"
#include "morvit/PRAbstractItem.h"
#include "morvit/PRBackup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QStackedWidget>

#include <functional>

using namespace backuppage;

namespace {
// Steps run one after the other from a timer, so they also run inside the
// nested loops of modal boxes; a step answers true when it is done.
class Script : public QObject
{
public:
    explicit Script(QList<std::function<bool()>> steps)
        : m_steps(std::move(steps))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (m_next < m_steps.size() && m_steps[m_next]())
                ++m_next;
        });
        m_timer.start(20);
    }
    bool done() const { return m_next >= m_steps.size(); }
    int step() const { return m_next; }

private:
    QList<std::function<bool()>> m_steps;
    int m_next = 0;
    QTimer m_timer;
};

QString boxText()
{
    YvMessageBox *box = MessageBoxAnswer::visibleBox();
    return box ? box->labelInfo() : QString();
}

const QSet<int> kAllTypes{0, 1, 3, 6, 8, 9, 10};
} // namespace

// Restoring on the backup page: a one-click restore from the list, a data
// restore handed over by the review page, the free-space question, the
// default-SMS-app prompts and Cancel.
class TestBackupRestore : public QObject
{
    Q_OBJECT

    std::unique_ptr<Phones> m_phones;
    QTemporaryDir m_root;
    QString m_source;
    QString m_target;

    QString backupRoot() const { return m_root.path() + "/backups"; }

    // A backup of the source phone with every type, made by a worker.
    QString makeBackup(const QString &password)
    {
        if (!m_phones->plug(m_source))
            return QString();
        ThreadBackupAndRestore worker;
        QSignalSpy finished(&worker, &ThreadBackupAndRestore::sgBackupFinished);
        worker.setMode(1);
        worker.setTypes(kAllTypes);
        worker.setPassword(password);
        const QStringList before = QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        worker.start();
        worker.wait(20000);
        QCoreApplication::processEvents();
        Phones::pullAll();
        QStringList folders = QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        for (const QString &old : before)
            folders.removeAll(old);
        return finished.size() == 1 && folders.size() == 1 ? backupRoot() + "/" + folders.first() : QString();
    }

    // The target phone as the restore sees it, with `freeMB` of storage.
    bool plugTarget(const QString &freeMB)
    {
        VirtualPhoneFixture::writeData(m_target, "calllogs.json", QJsonArray());
        QJsonObject props{{"4", freeMB}, {"5", "32000"}};
        VirtualPhoneFixture::changeDescription(m_target, QJsonObject{{"properties", props}});
        return m_phones->plug(m_target);
    }

    int targetCalls() const { return VirtualPhone(m_target).callLogs(false).size(); }

    void activate(FrmBackupAndRestore &page, int kind)
    {
        page.setInWork(true);
        page.m_kind = kind;
    }

    // What the review page does before it hands its worker over: load the
    // backup into its own data and mark every record for the restore.
    ThreadBackupAndRestore *loadForReview(QObject *reviewPage, PRBackup *data, const QString &folder)
    {
        auto *worker = new ThreadBackupAndRestore(reviewPage);
        worker->setMode(2);
        worker->setTypes(kAllTypes);
        worker->setBackupPath(folder);
        worker->setBackupData(data);
        worker->start();
        worker->wait(20000);
        for (int type : kAllTypes) {
            PRData *d = data->getPRData(type);
            for (PRAbstractItem *item : d->allFilesList())
                d->setRecover(item, true);
        }
        return worker;
    }

private slots:
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        DeviceManger::instance()->init();
        m_phones = std::make_unique<Phones>();
        m_source = m_phones->create("SRC-RST", someCalls());
        m_target = m_phones->create("DST-RST", QJsonArray());
        AppOptions::setAutoRemind(false);
        AppOptions::setFirstBackup(false);
    }

    void init()
    {
        QDir(backupRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(backupRoot()));
        AppOptions::setDefaultBackupFolder(backupRoot());
        QVERIFY(Phones::pullAll());
    }

    void cleanupTestCase()
    {
        Phones::pullAll();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // The demo phone: every type backed up through the page, its records
    // wiped, then restored in one click; the companion app is
    // the default SMS app for the messages and the old app comes back. What
    // the phone still holds is not written again: a second restore leaves
    // the phone as it was and says the items were already there.
    void demoPhoneRoundTrip()
    {
        VirtualPhoneFixture demoPhones;
        const QString demo = demoPhones.copyDemoPhone("demo");
        QVERIFY(m_phones->plug(demo));
        const int contacts = VirtualPhone(demo).contacts(false).size();
        const int messages = VirtualPhone(demo).rawMessages(false).size();
        const int calls = VirtualPhone(demo).callLogs(false).size();
        QStringList shown;
        DialogAnswer finished({"DlgBackupRestoreFinished"}, [&](QDialog *d) {
            QLabel *skipped = d->findChild<QLabel *>("lblSkipped");
            shown << d->findChild<QLabel *>("lblSucceed")->text() << d->findChild<QLabel *>("lblFailed")->text()
                  << (skipped->isHidden() ? QString() : skipped->text());
            d->accept();
        });
        {
            FrmBackupAndRestore page;
            activate(page, 1);
            page.checkAllTypes();
            page.ui->stackedRight->setCurrentWidget(page.ui->pageStepChooseFile);
            page.onBtnChoseFileStartClicked(); // the connection confirms the phone and starts the worker
            QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 60000);
        }
        QCOMPARE(shown, (QStringList{"Succeed to back up 24 items", "Fail to back up 0 items", QString()}));
        for (const char *file : {"contacts.json", "messages.json", "calllogs.json"})
            QVERIFY(VirtualPhoneFixture::writeData(demo, file, QJsonArray()));

        const QString native = UICommonUtils::instance()->productNativeName();
        const QStringList restores{"Succeed to restore 14 items",
                                   "Fail to restore 0 items",
                                   "10 items were already on the device and were not restored again",
                                   "Succeed to restore 0 items",
                                   "Fail to restore 0 items",
                                   "24 items were already on the device and were not restored again"};
        for (int run = 0; run < 2; ++run) {
            FrmBackupAndRestore page;
            activate(page, 4);
            page.showPageBackupList(QString());
            QCOMPARE(page.backupEntries().size(), 1);
            page.onBtnStartRestoreClicked();
            QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 2 + run, 60000);
            QCOMPARE(shown.mid(3 + 3 * run), restores.mid(3 * run, 3));
            QCOMPARE(VirtualPhone(demo).contacts(false).size(), contacts);
            QCOMPARE(VirtualPhone(demo).rawMessages(false).size(), messages);
            QCOMPARE(VirtualPhone(demo).callLogs(false).size(), calls);
            QFile description(demo + "/device.json");
            QVERIFY(description.open(QIODevice::ReadOnly));
            QCOMPARE(QJsonDocument::fromJson(description.readAll()).object().value("defaultSmsApp").toString(),
                     QString("com.android.mms"));
            // The files were still there: no restore folder.
            QCOMPARE(QDir(demo + "/storage/" + native).entryList({"restore_*"}, QDir::Dirs).size(), 0);
            QVERIFY(!page.m_worker);
            QVERIFY(!MessageBoxAnswer::visibleBox());
        }
    }

    // "One-click Restore" from the list into a second phone, with and
    // without a password (a wrong one first keeps the dialog open).
    void oneClickRestore_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << QString();
        QTest::newRow("encrypted") << QStringLiteral("pw-1");
    }
    void oneClickRestore()
    {
        QFETCH(QString, password);
        const QString folder = makeBackup(password);
        QVERIFY(!folder.isEmpty());
        QVERIFY(plugTarget("2000"));
        FrmBackupAndRestore page;
        activate(page, 4);
        page.showPageBackupList(QString());
        QCOMPARE(page.backupEntries().size(), 1);

        bool wrongShown = false;
        DialogAnswer passwordDialog({"DlgEnterPassword"}, [&](QDialog *d) {
            auto *field = d->findChild<QLineEdit *>("linePassword");
            field->setText("wrong");
            d->findChild<QAbstractButton *>("btnOk")->click();
            auto *error = d->findChild<QLabel *>("lblWrongPassword");
            wrongShown = d->isVisible() && !error->isHidden()
                && error->text() == "Wrong password. Please enter the right password.";
            field->setText(password);
            d->findChild<QAbstractButton *>("btnOk")->click();
        });
        QStringList shown;
        DialogAnswer finished({"DlgBackupRestoreFinished"}, [&](QDialog *d) {
            shown << d->findChild<QStackedWidget *>("stackedTips")->currentWidget()->findChild<QLabel *>()->text()
                  << d->findChild<QLabel *>("lblSucceed")->text() << d->findChild<QLabel *>("lblFailed")->text();
            d->accept();
        });
        page.onBtnStartRestoreClicked();
        QCOMPARE(passwordDialog.seen.size(), password.isEmpty() ? 0 : 1);
        QCOMPARE(wrongShown, !password.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 20000);
        QCOMPARE(
            shown,
            (QStringList{"You've restored your backup.", "Succeed to restore 4 items", "Fail to restore 0 items"}));
        QCOMPARE(targetCalls(), 4);
        QTRY_COMPARE(page.ui->stackedRight->currentWidget(), page.ui->pageBackupList);
        QVERIFY(!page.m_worker);
        QCOMPARE(page.m_mode, 0);
        QCOMPARE(page.currentMode(), 0);
    }

    // A data restore: the review page hands its loaded worker over; the
    // page owns it, restores and goes back to the review page.
    void dataRestoreHandedOver()
    {
        const QString folder = makeBackup(QString());
        QVERIFY(!folder.isEmpty());
        QVERIFY(plugTarget("2000"));
        QObject reviewPage;
        PRBackup reviewData;
        QPointer<ThreadBackupAndRestore> worker = loadForReview(&reviewPage, &reviewData, folder);
        QCOMPARE(reviewData.getCallHistory()->allCount(), 4);

        FrmBackupAndRestore page;
        activate(page, 3);
        QSignalSpy back(&page, &FrmBackupAndRestore::sgBackToReview);
        DialogAnswer finished({"DlgBackupRestoreFinished"});
        page.prepareForRestore(worker);
        QCOMPARE(worker->parent(), &page);
        QCOMPARE(page.ui->stackedRight->currentWidget(), page.ui->pageRestore);
        QCOMPARE(page.ui->lblRestoreOneText->text(), QString("Checking files"));
        QTRY_COMPARE_WITH_TIMEOUT(back.size(), 1, 20000);
        QCOMPARE(finished.seen.size(), 1);
        QCOMPARE(targetCalls(), 4);
        QVERIFY(!page.m_worker);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(worker.isNull());
        // The review page's data stays as it was.
        QCOMPARE(reviewData.getCallHistory()->allCount(), 4);
    }

    // "Start" restores the backup of the row selected, in whatever order
    // the list shows its rows.
    void startRestoresTheSelectedRow()
    {
        const QString first = makeBackup(QString());
        QVERIFY(!first.isEmpty());
        QVERIFY(VirtualPhoneFixture::writeData(
            m_source, "calllogs.json",
            QJsonArray{call("+4930999", 1700000900000, "Eve"), call("+4930888", 1700000950000, "Fay")}));
        const QString second = makeBackup(QString());
        QVERIFY(VirtualPhoneFixture::writeData(m_source, "calllogs.json", someCalls()));
        QVERIFY(!second.isEmpty());
        QVERIFY(plugTarget("2000"));
        FrmBackupAndRestore page;
        activate(page, 4);
        page.showPageBackupList(QString());
        QCOMPARE(page.backupEntries().size(), 2);
        // The first row shows the backup the list holds second.
        const QString shownFirst = QFileInfo(page.backupEntries().at(1).folder).fileName();
        QTableWidget *table = page.ui->tableBackupList;
        table->sortItems(0, Qt::AscendingOrder);
        if (table->item(0, 0)->text() != shownFirst)
            table->sortItems(0, Qt::DescendingOrder);
        QCOMPARE(table->item(0, 0)->text(), shownFirst);
        table->clearSelection();
        table->selectRow(0);
        DialogAnswer finished({"DlgBackupRestoreFinished"});
        page.onBtnStartRestoreClicked();
        QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 20000);
        QCOMPARE(targetCalls(), shownFirst == QFileInfo(second).fileName() ? 2 : 4);
    }

    // A restore with nothing selected writes nothing: no success.
    void restoreOfNothingIsNoSuccess()
    {
        const QString folder = makeBackup(QString());
        QVERIFY(!folder.isEmpty());
        QVERIFY(plugTarget("2000"));
        QObject reviewPage;
        PRBackup reviewData;
        QPointer<ThreadBackupAndRestore> worker = loadForReview(&reviewPage, &reviewData, folder);
        for (int type : kAllTypes) {
            PRData *d = reviewData.getPRData(type);
            for (PRAbstractItem *item : d->allFilesList())
                d->setRecover(item, false);
        }
        FrmBackupAndRestore page;
        activate(page, 3);
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        DialogAnswer finished({"DlgBackupRestoreFinished"});
        page.prepareForRestore(worker);
        QTRY_VERIFY_WITH_TIMEOUT(!page.m_worker, 20000);
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(),
                 QString("Restore process failed. Please check the device connection and try "
                         "again later."));
        QVERIFY(!page.ui->lblRestoreOneFailed->isHidden());
        QVERIFY(!page.ui->btnRestoreRetry->isHidden());
        QCOMPARE(finished.seen.size(), 0);
        QCOMPARE(targetCalls(), 0);
    }

    // Too little room on the phone: Cancel ends the restore without a worker,
    // a data restore back on the review page, a one-click restore at home.
    void freeSpaceCancel_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("data restore") << 3;
        QTest::newRow("one-click restore") << 4;
    }
    void freeSpaceCancel()
    {
        QFETCH(int, kind);
        const QString folder = makeBackup(QString());
        QVERIFY(!folder.isEmpty());
        QVERIFY(plugTarget("0"));
        FrmBackupAndRestore page;
        activate(page, kind);
        QSignalSpy back(&page, &FrmBackupAndRestore::sgBackToReview);
        QSignalSpy home(&page, &FrmBackupAndRestore::sgBtnHomeClicked);
        MessageBoxAnswer answer({QDialogButtonBox::Cancel});
        QObject reviewPage;
        PRBackup reviewData;
        if (kind == 3) {
            page.prepareForRestore(loadForReview(&reviewPage, &reviewData, folder));
        } else {
            page.showPageBackupList(QString());
            page.onBtnStartRestoreClicked();
        }
        QTRY_COMPARE_WITH_TIMEOUT(answer.texts.size(), 1, 10000);
        // The size of the four calls in MB, six significant digits.
        QVERIFY2(QRegularExpression("^The current backup needs at least \\d[.\\d]*MB of the device\\. ")
                     .match(answer.texts.first())
                     .hasMatch(),
                 qPrintable(answer.texts.first()));
        QCOMPARE(back.size(), kind == 3 ? 1 : 0);
        QCOMPARE(home.size(), kind == 4 ? 1 : 0);
        QVERIFY(!page.m_worker);
        QCOMPARE(page.m_mode, 0);
        QCOMPARE(targetCalls(), 0);
    }

    // Cancel during a restore: asked with No as default, then the worker
    // is released and the review page shown again.
    void cancelRunning()
    {
        const QString folder = makeBackup(QString());
        QVERIFY(!folder.isEmpty());
        QVERIFY(plugTarget("2000"));
        QObject reviewPage;
        PRBackup reviewData;
        ThreadBackupAndRestore *worker = loadForReview(&reviewPage, &reviewData, folder);
        worker->pause(true); // holds the restore at its first step
        FrmBackupAndRestore page;
        activate(page, 3);
        QSignalSpy back(&page, &FrmBackupAndRestore::sgBackToReview);
        page.prepareForRestore(worker);
        QTRY_VERIFY(page.m_mode == 2 && page.m_worker && page.m_worker->isRunning());
        {
            MessageBoxAnswer no({QDialogButtonBox::No});
            page.onBtnRestoreCancelClicked();
            QVERIFY(page.m_worker);
        }
        page.m_worker->pause(true);
        MessageBoxAnswer yes({QDialogButtonBox::Yes});
        page.onBtnRestoreCancelClicked();
        QCOMPARE(yes.texts,
                 QStringList{"The device is performing a restore operation. Are you sure to cancel the process?"});
        QCOMPARE(back.size(), 1);
        QVERIFY(!page.m_worker);
        QCOMPARE(page.ui->pgsRestore->value(), 0);
    }

    // The default-SMS-app prompts: one at a time, shown again until the
    // phone answers, the refusal with its choice, the way back.
    void smsPrompts()
    {
        QVERIFY(plugTarget("2000"));
        FrmBackupAndRestore page;
        activate(page, 4);
        page.setMsgBoxIcon(QString(APP_TEST_APP_FOLDER) + "/resources/images/backup/backup_succeed.png");
        page.setMsgBoxIconWidth(40);
        page.setMsgBoxIconHeight(30);
        page.showPageRestore();
        page.m_mode = 2;
        page.m_worker = new ThreadBackupAndRestore(&page); // stands for a restore that runs
        const QString ask = "The process of SMS restore to device needs to set \"Kestro\" as the default SMS app. "
                            "Please tap on \"Yes\" on your android phone.";
        const QString refused = "You have refused to set \"Kestro\" as the default SMS app, so that SMS can not be "
                                "restored to device. Click \"OK\" to skip SMS and continue to restore other files or "
                                "click \"Cancel\" to reset \"Kestro\" as the default SMS app.";
        const QString setBack = "Please tap on \"Yes\" on your Android phone and set the default SMS app back.";
        QSize iconSize;
        YvMessageBox *first = nullptr;
        QStringList refusalButtons;
        Script script({
            // The user closes the first prompt: it comes again.
            [&] {
                if (boxText() != ask)
                    return false;
                first = MessageBoxAnswer::visibleBox();
                iconSize = first->findChild<QLabel *>("labelIcon")->size();
                first->reject();
                return true;
            },
            [&] {
                if (boxText() != ask)
                    return false;
                QTimer::singleShot(0, &page, [&page] { page.slSetDefaultAppResult(false); });
                return true;
            },
            // Refused on the phone: OK skips the messages.
            [&] {
                if (boxText() != refused)
                    return false;
                YvMessageBox *box = MessageBoxAnswer::visibleBox();
                for (int b : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel})
                    if (box->button(b))
                        refusalButtons << box->button(b)->text();
                box->button(QDialogButtonBox::Ok)->click();
                return true;
            },
            [&] { return !MessageBoxAnswer::visibleBox() && page.m_promptDepth == 0; },
            // A second prompt asked while one is open waits for it.
            [&] {
                page.slStartRestore(1, true, true);
                return true;
            },
            [&] {
                if (boxText() != ask)
                    return false;
                QTimer::singleShot(0, &page, [&page] { page.slResetMsgDefaultApp(); });
                return true;
            },
            [&] {
                if (boxText() != setBack)
                    return false;
                QTimer::singleShot(0, &page, [&page] { page.slSetDefaultAppResult(true); });
                return true;
            },
            [&] { return !MessageBoxAnswer::visibleBox() && page.m_promptDepth == 0; },
        });
        page.slStartRestore(1, true, true);
        QTRY_VERIFY_WITH_TIMEOUT(script.done(), 10000);
        QCOMPARE(iconSize, QSize(40, 30));
        QCOMPARE(refusalButtons.size(), 2);
        QTest::qWait(300);
        QVERIFY(!MessageBoxAnswer::visibleBox());
        QCOMPARE(page.m_defaultAppResult, 0);
        QCOMPARE(page.ui->lblRestoreOneText->text(), QString("Restoring messages backup"));
    }

    // The step rows of a restore: a repeated step changes nothing, the
    // marks follow the previous type's outcome down the rows.
    void restoreSteps()
    {
        FrmBackupAndRestore page;
        activate(page, 4);
        page.showPageRestore();
        page.slStartRestore(1, false, true);
        page.slStartRestore(1, false, true);
        QVERIFY(page.ui->lblRestoreTwoText->isHidden());
        page.slStartRestore(0, false, true);  // messages done
        page.slStartRestore(3, false, false); // contacts failed
        page.slStartRestore(6, false, true);  // call logs done
        QCOMPARE(visibleTexts({page.ui->lblRestoreOneText, page.ui->lblRestoreTwoText, page.ui->lblRestoreThreeText}),
                 (QStringList{"Restoring photos backup", "Call Logs backup restored", "Contacts backup restored"}));
        QVERIFY(!page.ui->lblRestoreTwoSucceed->isHidden());
        QVERIFY(page.ui->lblRestoreThreeSucceed->isHidden());
        QVERIFY(!page.ui->lblRestoreThreeFailed->isHidden());
    }
};

APP_TEST_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
