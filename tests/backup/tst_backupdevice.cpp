/*
 * Drives the backup page against virtual phones and checks how it reacts when the phone, a foreign
 * adb or the USB driver steps interrupt it. Each case builds a FrmBackupAndRestore, brings it into
 * position with activate, startHeldBackup or its own entry, then calls its slots or pulls phones
 * and reads its members, its ui and the phone's log. Boxes and dialogs are answered by
 * MessageBoxAnswer and DialogAnswer objects, which have to exist before the step that opens the
 * window. Plugged phones, the process root, the driver factories and the disconnect wait are
 * shared by the whole process, so init and several cases put them back.
 */
#include "BackupPageFixture.h"

#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "nolvex/AdbProcesses.h"
#include "tessaron/YvResourceMgr.h"
#include "win/PlatformNames.h"

#include <QApplication>

#include <atomic>
#include <unistd.h>

using namespace backuppage;

namespace {
// A process table of our own: one folder per process with its "exe" link.
class FakeProcTree
{
public:
    FakeProcTree() { setAdbProcessRoot(m_dir.path()); }
    // The body runs before the member m_dir is removed, so the adb check is never left pointing at
    // a deleted folder. The root goes back to the path that initTestCase sets, which lists no
    // process.
    ~FakeProcTree() { setAdbProcessRoot("/nonexistent/proc"); }
    // Adds process 10, for example, as "10/exe", a symbolic link to the program, and an empty
    // "10/cmdline". Nothing is started, so a process here is only what its link says. symlink does
    // not ask whether its target exists.
    void add(int pid, const QString &exe)
    {
        const QString dir = m_dir.filePath(QString::number(pid));
        QDir().mkpath(dir);
        QVERIFY(::symlink(QFile::encodeName(exe).constData(), QFile::encodeName(dir + "/exe").constData()) == 0);
        QFile f(dir + "/cmdline");
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_dir;
};

// A driver worker as the page sees one: started, cancelled, and its
// signals sent by the test.
class FakeDriverWorker : public QObject
{
    Q_OBJECT
public:
    static FakeDriverWorker *last;
    // Holds one "vid:pid" entry for each worker made, across all cases. A case that compares the
    // list or its size clears it first, since make only appends.
    static QStringList made;
    int starts = 0;
    int cancels = 0;
    Q_INVOKABLE void start() { ++starts; }
    Q_INVOKABLE void cancel() { ++cancels; }
    // Fits the page's factories for both the downloader and the installer. The worker gets no
    // parent and is not deleted here: releasing it is the page's task, which
    // downloadEndsWithoutPhone checks. It travels as a plain QObject, so start and cancel are
    // invokable by name.
    static QObject *make(const QString &vid, const QString &pid)
    {
        made << vid + ":" + pid;
        last = new FakeDriverWorker;
        return last;
    }
signals:
    void sgProgress(int);
    void sgFinished(int);
};
FakeDriverWorker *FakeDriverWorker::last = nullptr;
QStringList FakeDriverWorker::made;

// Stops nothing: it counts the lines of the adb command log that contain "kill-server". The log is
// not emptied between cases, so callers take the count before and after a step and compare the
// difference. A log that cannot be opened counts as 0.
int kill(const QString &commandsLog)
{
    QFile f(commandsLog);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    return QString::fromUtf8(f.readAll()).split('\n').filter("kill-server").size();
}
} // namespace

// The backup page when its phone goes: a lost phone during a run, other
// programs' adb, and the USB driver steps with fake workers.
class TestBackupDevice : public QObject
{
    Q_OBJECT

    std::unique_ptr<Phones> m_phones;
    QTemporaryDir m_root;
    QString m_source;
    QString m_other;

    QString backupRoot() const { return m_root.path() + "/backups"; }
    QString commandsLog() const { return QFileInfo(DeviceCenter::adbDevicesFile()).path() + "/commands.log"; }

    // Puts the page where most cases begin without going through its own entry: in work, with the
    // given kind (1 for a backup) and the file type step in front. It starts neither a connection
    // nor a worker.
    void activate(FrmBackupAndRestore &page, int kind)
    {
        page.setInWork(true);
        page.m_kind = kind;
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepChooseFile);
    }

    // A backup held at the start of its engine, with the phone still there.
    bool startHeldBackup(FrmBackupAndRestore &page, std::atomic<bool> &collected)
    {
        // Calls the page's slots in the order a user's run would, up to the point where the page
        // has made its worker, and catches that worker between collecting and writing. It gives
        // false if no worker came, the collection took longer than about 10 seconds, or the thread
        // has already ended.
        activate(page, 1);
        page.checkAllTypes();
        page.onBtnChoseFileStartClicked();
        page.m_deviceStarted = true;
        page.onPermissionSuccess();
        if (!page.m_worker)
            return false;
        ThreadBackupAndRestore *worker = page.m_worker;
        // The collection's end, on the worker's thread before its engine is made.
        connect(
            worker, &ThreadBackupAndRestore::signalFinished, worker,
            [worker, &collected] {
                // exchange sets the flag and tests it in one step: the first end of a collection
                // reads false and pauses, the next reads true. Pausing inside the direct emission
                // takes effect before the worker can move on to its engine.
                if (!collected.exchange(true)) // a later collection goes on
                    worker->pause(true);
            },
            Qt::DirectConnection);
        for (int i = 0; i < 1000 && !collected; ++i)
            QTest::qWait(10);
        QTest::qWait(100);
        return collected && worker->isRunning();
    }

private slots:
    // The language is set because cases compare English texts. The process root without processes
    // keeps adb programs running on the machine out of every case that builds no FakeProcTree.
    void initTestCase()
    {
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot("/nonexistent/proc");
        DeviceManger::instance()->init();
        m_phones = std::make_unique<Phones>();
        m_source = m_phones->create(
            "SRC-DEV", someCalls(),
            QJsonObject{{"readDelayMs", 60}, {"reactions", QJsonObject{{"restartAdb", QJsonArray()}}}});
        m_other = m_phones->create("OTHER-DEV", someCalls());
        AppOptions::setAutoRemind(false);
        AppOptions::setFirstBackup(false);
        // Cuts the page's wait for a returning phone to 400 ms, so cases where none returns end
        // quickly. pulledWhileRunning changes this value and sets it again at its end.
        FrmBackupAndRestore::setDisconnectCheckMs(400);
    }

    // Runs before every data row too. The backup root is made anew and empty, so cases can compare
    // its number of folders directly with 0 or 1, and only m_source is plugged whatever was
    // connected before.
    void init()
    {
        QDir(backupRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(backupRoot()));
        AppOptions::setDefaultBackupFolder(backupRoot());
        QVERIFY(Phones::pullAll());
        QVERIFY(m_phones->plug(m_source));
    }

    // Phones are pulled before the device manager is released, and pending deferred deletes are
    // then carried out at once instead of waiting for an event loop. The phone folders go last,
    // after the objects that may still use them.
    void cleanupTestCase()
    {
        FrmBackupAndRestore::setDriverFactories(nullptr, nullptr);
        Phones::pullAll();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // A phone pulled during a backup: the box and the pause; then the same
    // phone back, another phone, or none.
    void lostPhone_data()
    {
        QTest::addColumn<QString>("back");
        QTest::newRow("the same phone back") << "SRC-DEV";
        QTest::newRow("another phone") << "OTHER-DEV";
        QTest::newRow("no phone for the check") << QString();
    }
    void lostPhone()
    {
        QFETCH(QString, back);
        FrmBackupAndRestore page;
        std::atomic<bool> collected{false};
        QVERIFY(startHeldBackup(page, collected));
        MessageBoxAnswer boxes({QDialogButtonBox::Ok, QDialogButtonBox::Ok});
        DialogAnswer finished({"DlgBackupRestoreFinished"});
        QVERIFY(Phones::pullAll());
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.first(),
                 QString("The device is disconnected. Please reconnect the device to your computer."));
        // The flag is already set although nothing has been plugged yet, so it cannot be read as
        // proof that a phone is there.
        QVERIFY(page.m_phoneCameBack);
        QVERIFY(page.m_pausedByPage);
        QCOMPARE(page.m_mode, 1);
        QVERIFY(page.m_worker && page.m_worker->isRunning());
        // Connected after startHeldBackup has seen the first collection end, so it counts later
        // ones only: 1 means the phone was read exactly once more. The direct connection counts on
        // the worker's thread, hence the atomic.
        std::atomic<int> collections{0};
        connect(
            page.m_worker, &ThreadBackupAndRestore::signalRangeChanged, page.m_worker,
            [&collections] { ++collections; }, Qt::DirectConnection);

        if (back == "SRC-DEV") {
            QVERIFY(m_phones->plug(m_source));
            QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 20000);
            QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
            QCOMPARE(collections.load(), 1); // the phone back is collected afresh
        } else if (back == "OTHER-DEV") {
            QVERIFY(m_phones->plug(m_other));
            // m_other is created with the same calls as m_source, yet it is not accepted in place
            // of the lost phone: a second box appears and no backup folder is left.
            QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 2, 20000);
            QCOMPARE(boxes.texts.last(),
                     QString("No such data has not been found on your device. You can select "
                             "other file types for backup."));
            QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(!page.m_worker, 10000);
            QVERIFY(!page.ui->lblBackupOneFailed->isHidden());
            QVERIFY(!page.ui->btnBackupRetry->isHidden());
            QTest::qWait(100);
            QCOMPARE(boxes.texts.size(), 1);
        }
        QVERIFY(!page.m_worker);
        QCOMPARE(page.m_mode, 0);
        QCOMPARE(finished.seen.size(), back == "SRC-DEV" ? 1 : 0);
    }

    // The phone pulled while the backup runs, without a pause before: its
    // folder moved away at the start (the device centre notices later), or
    // pulled during the collection or while the photos are written. Back
    // within the page's wait, the backup goes on and holds every item;
    // never back, it fails and no backup is kept.
    void pulledWhileRunning_data()
    {
        QTest::addColumn<int>("when"); // 0 at the start, 1 collecting, 2 writing (from the photos on)
        QTest::addColumn<bool>("back");
        QTest::newRow("at the start, never back") << 0 << false;
        QTest::newRow("collecting, back") << 1 << true;
        QTest::newRow("writing, back") << 2 << true;
        QTest::newRow("writing, never back") << 2 << false;
    }
    void pulledWhileRunning()
    {
        // Unlike in lostPhone nothing holds the worker, so the pull meets it at work; "when" picks
        // the moment from what the worker has signalled. The phone's folder is renamed as well as
        // unplugged, which is why the case uses its own copy of the demo phone.
        QFETCH(int, when);
        QFETCH(bool, back);
        VirtualPhoneFixture spare;
        const QString demo = spare.copyDemoPhone("slow-demo");
        QVERIFY(VirtualPhoneFixture::changeDescription(demo, QJsonObject{{"readDelayMs", 100}}));
        const QString away = demo + ".away";
        QVERIFY(Phones::pullAll());
        QVERIFY(m_phones->plug(demo));
        // Where the phone returns, the wait is 60 seconds, far longer than the replug below needs,
        // so the page cannot give up first. Otherwise 400 ms bring the failure soon.
        FrmBackupAndRestore::setDisconnectCheckMs(back ? 60000 : 400);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        page.onBtnChoseFileStartClicked();
        page.m_deviceStarted = true;
        // A phone that comes back finds the box still open.
        std::unique_ptr<MessageBoxAnswer> boxes;
        if (!back)
            boxes = std::make_unique<MessageBoxAnswer>(QVector<int>{QDialogButtonBox::Ok, QDialogButtonBox::Ok});
        QStringList results;
        DialogAnswer finished({"DlgBackupRestoreFinished"}, [&](QDialog *d) {
            results << d->findChild<QLabel *>("lblSucceed")->text() << d->findChild<QLabel *>("lblFailed")->text();
            d->accept();
        });
        std::atomic<int> collections{0};
        // A plain bool is enough, because the lambda that sets it has the test object as receiver
        // and so runs in this thread's event loop. It stays true once type 6 was seen, so the
        // waiting loop cannot miss it when the worker moves on to another type.
        bool writingPhotos = false;
        if (when == 0)
            QVERIFY(QDir().rename(demo, away));
        page.onPermissionSuccess();
        ThreadBackupAndRestore *worker = page.m_worker;
        QVERIFY(worker);
        connect(
            worker, &ThreadBackupAndRestore::signalRangeChanged, worker, [&collections] { ++collections; },
            Qt::DirectConnection);
        connect(worker, &ThreadBackupAndRestore::sgStartBackup, this,
                [&writingPhotos](int type) { writingPhotos = writingPhotos || type == 6; });
        if (when == 1)
            QTRY_VERIFY_WITH_TIMEOUT(collections > 0, 20000);
        if (when == 2)
            QTRY_VERIFY_WITH_TIMEOUT(writingPhotos, 60000);
        if (when != 0)
            QVERIFY(QDir().rename(demo, away));
        QTest::qWait(600); // the device centre's next look
        QVERIFY(Phones::pullAll());
        const QString lost("The device is disconnected. Please reconnect the device to your computer.");
        if (back) {
            // The box runs its own loop: the phone is plugged back from it.
            QString shown;
            bool workerHeld = false;
            QTimer replug;
            // Fires every 10 ms, also inside the box's nested event loop. The first tick that sees
            // the box stores its text, and a non-empty "shown" makes the later ticks return, so
            // the phone is plugged only once. The folder gets its old name back before plug is
            // given that path.
            connect(&replug, &QTimer::timeout, this, [&] {
                YvMessageBox *box = MessageBoxAnswer::visibleBox();
                if (!box || !shown.isEmpty())
                    return;
                shown = box->labelInfo();
                workerHeld = page.m_worker && page.m_worker->isRunning();
                if (QDir().rename(away, demo))
                    VirtualPhoneFixture::plug(demo);
            });
            replug.start(10);
            QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);
            QCOMPARE(shown, lost);
            QVERIFY(workerHeld);
            QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 120000);
            // No answer object exists in the rows with a return, so a box that is gone was closed
            // by the phone coming back.
            QVERIFY(!MessageBoxAnswer::visibleBox());
            // All 24 items count as saved and none as failed, so the interruption may cost time
            // but no item.
            QCOMPARE(results, (QStringList{"Succeed to back up 24 items", "Fail to back up 0 items"}));
            QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(boxes->texts.size(), 1, 20000);
            QCOMPARE(boxes->texts.first(), lost);
            QTRY_VERIFY_WITH_TIMEOUT(!page.m_worker, 20000);
            QVERIFY(!page.ui->lblBackupOneFailed->isHidden());
            QVERIFY(!page.ui->btnBackupRetry->isHidden());
            QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 0);
            QCOMPARE(finished.seen.size(), 0);
            QVERIFY(QDir().rename(away, demo));
            QCOMPARE(boxes->texts.size(), 1);
        }
        QCOMPARE(page.m_mode, 0);
        FrmBackupAndRestore::setDisconnectCheckMs(400);
    }

    // A loss while idle only resets the connection.
    void lostWhileIdle()
    {
        FrmBackupAndRestore page;
        activate(page, 1);
        page.m_deviceStarted = true;
        // Both flags are raised first, so the check below proves that the disconnect clears them
        // and not that they were false anyway.
        page.m_driverRefresh = true;
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        page.onDeviceDisconnect("SRC-DEV");
        QVERIFY(!page.m_deviceStarted && !page.m_driverRefresh);
        QCOMPARE(page.m_mode, 0);
        QVERIFY(!page.m_disconnectTimer || !page.m_disconnectTimer->isActive());
        QTest::qWait(50);
        QVERIFY(boxes.texts.isEmpty());
    }

    // Only the application's own adb (also through a link): adb restarted
    // and the phone refreshed, nothing asked.
    void ownAdbOnly()
    {
        QTemporaryDir links;
        const QString own = platformAppFile("/adb/adb.exe");
        // The link differs from the application's adb.exe in folder and file name, so process 11
        // passes as the application's own only if the check follows links down to the real file.
        QVERIFY(QFile::link(own, links.filePath("adb")));
        FakeProcTree proc;
        proc.add(10, own);
        proc.add(11, links.filePath("adb"));
        QCOMPARE(FrmBackupAndRestore::otherAdbPrograms(), QStringList());
        FrmBackupAndRestore page;
        activate(page, 1);
        DialogAnswer dialogs({"DlgOtherAdbRunning"});
        page.slCheckAdbProcess();
        QTest::qWait(100);
        QVERIFY(dialogs.seen.isEmpty());
        QCOMPARE(poolLog(m_source).mid(0, 2), (QStringList{"restartAdb", "refreshAdbState"}));
    }

    // Another program's adb while idle: "kill-server" once, the check again,
    // the dialog; a later check asks without stopping the server again.
    void otherAdbWhileIdle()
    {
        QTemporaryDir other;
        // An empty file will do: nothing runs it, and what counts is that the process link leads
        // outside the application's own adb.
        QFile program(other.filePath("adb"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        FakeProcTree proc;
        proc.add(20, other.filePath("adb"));
        const int killsBefore = kill(commandsLog());
        FrmBackupAndRestore page;
        activate(page, 1);
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepConnect);
        page.ui->stackedStepConnect->setCurrentWidget(page.ui->pageConnecting);
        DialogAnswer dismissed({"DlgOtherAdbRunning"}, [](QDialog *d) { d->done(0); });
        page.slCheckAdbProcess();
        QCOMPARE(dismissed.seen, QStringList{"DlgOtherAdbRunning"});
        QCOMPARE(kill(commandsLog()) - killsBefore, 1);
        QCOMPARE(page.ui->stackedStepConnect->currentWidget(), page.ui->pageConnectFailed);
        page.slCheckAdbProcess();
        QCOMPARE(dismissed.seen.size(), 2);
        QCOMPARE(kill(commandsLog()) - killsBefore, 1);
    }

    // Another program's adb during a backup pauses it; confirming keeps it
    // paused for the phone's confirmation, dismissing ends it as failed.
    void otherAdbDuringBackup_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("confirmed") << 1;
        QTest::newRow("dismissed") << 0;
    }
    void otherAdbDuringBackup()
    {
        QFETCH(int, answer);
        QTemporaryDir other;
        QFile program(other.filePath("adb"));
        QVERIFY(program.open(QIODevice::WriteOnly));
        program.close();
        FrmBackupAndRestore page;
        std::atomic<bool> collected{false};
        QVERIFY(startHeldBackup(page, collected));
        page.m_worker->pause(false); // the run goes on until the adb check
        // The foreign process appears only after the backup is under way, so it cannot disturb the
        // start of the run.
        FakeProcTree proc;
        proc.add(30, other.filePath("adb"));
        const int killsBefore = kill(commandsLog());
        page.m_worker->pause(true);
        DialogAnswer dialog({"DlgOtherAdbRunning"}, [answer](QDialog *d) { d->done(answer); });
        page.slCheckAdbProcess();
        QCOMPARE(dialog.seen.size(), 1);
        QCOMPARE(kill(commandsLog()) - killsBefore, 0); // never while a run goes on
        if (answer == 1) {
            // Confirming leaves the worker and the same two flags as the box for a lost phone does
            // in lostPhone, so the run is not ended but waits for its phone.
            QVERIFY(page.m_worker && page.m_phoneCameBack && page.m_pausedByPage);
            QCOMPARE(page.m_mode, 1);
        } else {
            QVERIFY(!page.m_worker);
            QCOMPARE(page.m_mode, 0);
            QVERIFY(!page.ui->lblBackupOneFailed->isHidden());
            QVERIFY(!page.ui->btnBackupRetry->isHidden());
        }
    }

    // The driver steps on the connecting page with fake workers.
    void drivers()
    {
        FakeDriverWorker::made.clear();
        FrmBackupAndRestore::setDriverFactories(&FakeDriverWorker::make, &FakeDriverWorker::make);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepConnect);
        QFile::remove(m_source + "/pool.log");

        // After a disconnect the first 19 asks the pool, the second downloads.
        page.onDeviceDisconnect("SRC-DEV");
        page.onDriverChange(19);
        QTest::qWait(50);
        QCOMPARE(poolLog(m_source), QStringList{"refreshDriverOrAuthorization"});
        QVERIFY(FakeDriverWorker::made.isEmpty());
        page.onDriverChange(19);
        QCOMPARE(FakeDriverWorker::made, QStringList{"04e8:6860"});
        FakeDriverWorker *download = FakeDriverWorker::last;
        QCOMPARE(download->starts, 1);
        QVERIFY(page.m_driverWork);
        QVERIFY(!page.ui->frmConnectingPrompt2->isHidden());
        page.onDriverChange(20); // a download runs: ignored
        QCOMPARE(FakeDriverWorker::made.size(), 1);

        emit download->sgProgress(70);
        // Both steps share one bar. The download fills the first half, 70 / 2 = 35, and the
        // installation the second, so its 70 gives 50 + 70 / 2 = 85 below.
        QCOMPARE(page.ui->pgsConnecting->value(), 35);
        emit download->sgFinished(0);
        QCOMPARE(FakeDriverWorker::made.size(), 2);
        FakeDriverWorker *install = FakeDriverWorker::last;
        QVERIFY(!page.ui->lblConnectingPrompt2IconSucceeded->isHidden());
        QVERIFY(!page.ui->frmConnectingPrompt3->isHidden());
        emit install->sgProgress(70);
        QCOMPARE(page.ui->pgsConnecting->value(), 85);

        // Cancel on the connecting page reaches the installer.
        page.onBtnConnectingCancelClicked();
        QCOMPARE(install->cancels, 1);

        // An installation ending 0 while the phone reports 14 refreshes the
        // driver or authorisation, then handles 14.
        current()->setCurMessage(14);
        QFile::remove(m_source + "/pool.log");
        // Has to stand before sgFinished is sent, because handling 14 opens this dialog and it
        // needs somebody to close it.
        DialogAnswer help({"DlgAdbInvalid"}, [](QDialog *d) { d->done(0); });
        emit install->sgFinished(0);
        QVERIFY(!page.m_driverWork);
        QVERIFY(!page.m_pDriverInstaller);
        QVERIFY(!page.ui->lblConnectingPrompt3IconSucceeded->isHidden());
        QTest::qWait(50);
        QCOMPARE(poolLog(m_source).value(0), QString("refreshDriverOrAuthorization"));
        QCOMPARE(help.seen, QStringList{"DlgAdbInvalid"});
        current()->setCurMessage(13);
    }

    // A phone that waits for its driver since before the page opened: the
    // entry and Retry after a cancelled download take the driver road.
    void driverRoadOfAPhonePluggedBefore_data()
    {
        QTest::addColumn<int>("message");
        QTest::newRow("19") << 19;
        QTest::newRow("20") << 20;
    }
    void driverRoadOfAPhonePluggedBefore()
    {
        QFETCH(int, message);
        FakeDriverWorker::made.clear();
        FrmBackupAndRestore::setDriverFactories(&FakeDriverWorker::make, &FakeDriverWorker::make);
        // Set before the page is built, so the page hears of no change and has to take the number
        // from the phone itself in init.
        current()->setCurMessage(message);
        FrmBackupAndRestore page;
        page.setInWork(true);
        page.init(1);
        QCOMPARE(FakeDriverWorker::made, QStringList{"04e8:6860"});
        QVERIFY(page.m_driverWork);
        {
            MessageBoxAnswer boxes({QDialogButtonBox::Ok});
            emit FakeDriverWorker::last->sgFinished(-1);
            QCOMPARE(boxes.texts, QStringList{"Download has been canceled"});
        }
        QCOMPARE(page.ui->stackedStepConnect->currentWidget(), page.ui->pageConnectFailed);
        page.onBtnRetryClicked();
        QCOMPARE(FakeDriverWorker::made.size(), 2);
        QVERIFY(page.m_driverWork);
        QCOMPARE(page.ui->stackedStepConnect->currentWidget(), page.ui->pageConnecting);
        emit FakeDriverWorker::last->sgFinished(0);
        QVERIFY(page.m_pDriverInstaller);
        page.onBtnConnectingCancelClicked();
        current()->setCurMessage(13);
        FrmBackupAndRestore::setDriverFactories(nullptr, nullptr);
    }

    // What a failed or cancelled step says, and the failed page.
    void driverEnds_data()
    {
        QTest::addColumn<bool>("install");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("text");
        QTest::newRow("download cancelled") << false << -1 << "Download has been canceled";
        QTest::newRow("download failed")
            << false << 404 << "Driver download failed, please check your internet connection.\nError: 404";
        QTest::newRow("installation cancelled") << true << -1 << "Installation has been canceled";
        QTest::newRow("installation failed")
            << true << 1603 << "Driver installation failed, please try again later.\nError: 1603";
    }
    void driverEnds()
    {
        QFETCH(bool, install);
        QFETCH(int, result);
        QFETCH(QString, text);
        FrmBackupAndRestore::setDriverFactories(&FakeDriverWorker::make, &FakeDriverWorker::make);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepConnect);
        page.startDriverDownload();
        // An installer is made only after a download that ends with 0. From then on "last" is the
        // installer, so the one emission below serves the rows of both steps.
        if (install)
            emit FakeDriverWorker::last->sgFinished(0);
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        emit FakeDriverWorker::last->sgFinished(result);
        QCOMPARE(boxes.texts, QStringList{text});
        QVERIFY(!page.m_driverWork);
        QVERIFY(!page.m_pDriverDownloader && !page.m_pDriverInstaller);
        QCOMPARE(page.ui->stackedStepConnect->currentWidget(), page.ui->pageConnectFailed);
    }

    // The phone gone when the download ends: the downloader is released
    // all the same, and the failed page shows.
    void downloadEndsWithoutPhone()
    {
        FrmBackupAndRestore::setDriverFactories(&FakeDriverWorker::make, &FakeDriverWorker::make);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepConnect);
        page.startDriverDownload();
        QPointer<QObject> download = FakeDriverWorker::last;
        QVERIFY(Phones::pullAll());
        emit FakeDriverWorker::last->sgFinished(0);
        QVERIFY(!page.m_pDriverDownloader);
        QVERIFY(!page.m_driverWork);
        // Carries out pending deleteLater calls now. Without it a worker that was properly
        // released could still exist when the QPointer is read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(download.isNull());
    }
};

APP_TEST_MAIN(TestBackupDevice)
#include "tst_backupdevice.moc"
