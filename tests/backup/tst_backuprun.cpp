/*
 * Drives the backup page against a virtual phone, from the type boxes to the finished backup and
 * its result dialog. Tests build a fresh FrmBackupAndRestore, set its state directly, call the
 * slots a click would reach and then read widgets and members. Dialogs and boxes are answered by
 * objects that have to exist before the slot that opens them runs. The options, the free-space
 * override and the connected phone are shared by the whole process, so init resets them before
 * each test and data row. A run needs onBtnChoseFileStartClicked first and onPermissionSuccess
 * after it; the worker exists only from then on.
 */
#include "BackupPageFixture.h"

#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "backup/DlgBackupRestoreFinished.h"
#include "gendra/Utils.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_dlgbackuprestorefinished.h"

#include <QApplication>
#include <QMovie>

using namespace backuppage;

namespace {
// The ten boxes as their check states, in the order Select All, the
// messages group and its three items, the media group and its four.
QString states(Ui::frmBackupAndRestore *ui)
{
    QStringList out;
    // The rows of typeBoxes compare the joined numbers with literals, so this order is part of
    // their expectations. Qt counts 0 as unchecked, 1 as partly checked and 2 as checked: "1 1 0 2
    // 2 2 2 2 2 2" is checkBox_0 off, with its group and Select All partial.
    for (QCheckBox *b : {ui->checkBoxAll, ui->checkBoxMessage, ui->checkBox_0, ui->checkBox_1, ui->checkBox_2,
                         ui->checkBoxMedia, ui->checkBox_3, ui->checkBox_4, ui->checkBox_5, ui->checkBox_7})
        out << QString::number(int(b->checkState()));
    return out.join(' ');
}

// Keeps null strings and 0 if the dialog never opens, which lets results() compare the failed text
// with an empty one in the rows that expect no dialog.
struct FinishedTexts
{
    QString headline, tip, size, succeeded, failed;
    int type = 0;
};

// Answers the result dialog with OK and keeps what it showed.
std::function<void(QDialog *)> readFinished(FinishedTexts *into)
{
    // The returned function holds the bare pointer, so the target has to outlive the answer
    // object; both callers declare it first.
    return [into](QDialog *d) {
        auto *dialog = qobject_cast<DlgBackupRestoreFinished *>(d);
        into->type = dialog->type();
        into->headline = dialog->findChild<QLabel *>("lblCongratulations")->text();
        auto *tips = dialog->findChild<QStackedWidget *>("stackedTips");
        // Only the front page of the stack is what the user sees, so the label is searched below
        // currentWidget and not in the whole dialog.
        into->tip = tips->currentWidget()->findChild<QLabel *>()->text();
        into->size = dialog->findChild<QLabel *>("lblSize")->text();
        into->succeeded = dialog->findChild<QLabel *>("lblSucceed")->text();
        into->failed = dialog->findChild<QLabel *>("lblFailed")->text();
        // The click comes last because it ends the dialog, and the texts are read from the open
        // one.
        dialog->findChild<QAbstractButton *>("btnOk")->click();
    };
}
} // namespace

// Running a backup on the backup page: the type boxes, the start and its
// gates, a backup of a virtual phone through the worker, the results.
class TestBackupRun : public QObject
{
    Q_OBJECT

    std::unique_ptr<Phones> m_phones;
    QTemporaryDir m_root;
    QString m_source;

    // A folder below the temporary one, so init can delete and remake it while refusal() keeps its
    // plain file beside it.
    QString backupRoot() const { return m_root.path() + "/backups"; }

    // Jumps straight to the type page without going through the page's own navigation. Kind 1 is
    // the data backup and 2 the one-click backup; the page itself moves to 3 when it shows the
    // backup list.
    void activate(FrmBackupAndRestore &page, int kind)
    {
        page.setInWork(true);
        page.m_kind = kind;
        page.ui->stackedRight->setCurrentWidget(page.ui->pageStepChooseFile);
    }

    // The start on the type page, then the permission confirmation of the
    // phone that the connection half hands to the page.
    void startBackup(FrmBackupAndRestore &page)
    {
        // A failed check in this helper returns from the helper only; the calling test carries on,
        // already marked as failed.
        page.onBtnChoseFileStartClicked();
        QCOMPARE(page.m_mode, 1);
        // Stands in for the connection half. It has to be set before onPermissionSuccess, which is
        // the call that creates the worker.
        page.m_deviceStarted = true;
        page.onPermissionSuccess();
        QVERIFY(page.m_worker);
    }

private slots:
    void initTestCase()
    {
        // The tests compare English sentences, so the language is fixed before any page is built.
        YvResourceMgr::setCurrentLanguage("en");
        DeviceManger::instance()->init();
        m_phones = std::make_unique<Phones>();
        m_source = m_phones->create("SRC-RUN", someCalls());
    }

    void init()
    {
        // Leftovers of an earlier row would break the checks that count backups:
        // backupThroughThePage expects exactly one entry and fullDisk an empty root.
        QDir(backupRoot()).removeRecursively();
        QVERIFY(QDir().mkpath(backupRoot()));
        AppOptions::setDefaultBackupFolder(backupRoot());
        AppOptions::setAutoRemind(false);
        AppOptions::setFirstBackup(false);
        // -1 turns the override off. fullDisk resets it too, but not if it fails halfway, and then
        // its 1024 would reach the tests after it.
        Utils::setFreeSpaceForTests(-1);
        // Pulling and plugging again gives each row a new connection, whatever state the last one
        // left the phone in.
        QVERIFY(Phones::pullAll());
        QVERIFY(m_phones->plug(m_source));
    }

    void cleanupTestCase()
    {
        // The order matters: phones go first, then the manager, then the objects waiting in
        // deleteLater, which no event loop would otherwise collect here. The folders of the phones
        // are released last, when nothing is connected to them.
        Phones::pullAll();
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_phones.reset();
    }

    // The boxes as a three-level tree, reacting to clicks only.
    void typeBoxes_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("types");
        // The type ids behind the seven item boxes. They are not the numbers in the box names:
        // checkBox_3 alone selects type 6.
        const QList<int> all{0, 1, 3, 6, 8, 9, 10};
        QTest::newRow("one item off") << QStringList{"checkBox_0"} << "1 1 0 2 2 2 2 2 2 2"
                                      << QList<int>{1, 3, 6, 8, 9, 10};
        // The first click leaves Select All partial; a click on a partial box fills it and does
        // not clear it.
        QTest::newRow("Select All on a partial box")
            << QStringList{"checkBox_0", "checkBoxAll"} << "2 2 2 2 2 2 2 2 2 2" << all;
        QTest::newRow("media group off") << QStringList{"checkBoxMedia"} << "1 2 2 2 2 0 0 0 0 0"
                                         << QList<int>{0, 1, 3};
        // With media already off, clearing the third message item takes its group from 1 to 0, and
        // Select All follows from 1 to 0.
        QTest::newRow("last item of a group, other group off")
            << QStringList{"checkBoxMedia", "checkBox_0", "checkBox_1", "checkBox_2"} << "0 0 0 0 0 0 0 0 0 0"
            << QList<int>{};
        QTest::newRow("Select All off") << QStringList{"checkBoxAll"} << "0 0 0 0 0 0 0 0 0 0" << QList<int>{};
        QTest::newRow("one item from nothing")
            << QStringList{"checkBoxAll", "checkBox_3"} << "1 0 0 0 0 1 2 0 0 0" << QList<int>{6};
        // Photo alone makes the media group partial, so the click on the group fills it to 2.
        // Select All stays at 1 because the messages group is still empty.
        QTest::newRow("partial group clicked") << QStringList{"checkBoxAll", "checkBox_3", "checkBoxMedia"}
                                               << "1 0 0 0 0 2 2 2 2 2" << QList<int>{6, 8, 9, 10};
        QTest::newRow("both groups back")
            << QStringList{"checkBoxAll", "checkBoxMedia", "checkBoxMessage"} << "2 2 2 2 2 2 2 2 2 2" << all;
        QTest::newRow("message items one by one")
            << QStringList{"checkBoxAll", "checkBox_0", "checkBox_1", "checkBox_2"} << "1 2 2 2 2 0 0 0 0 0"
            << QList<int>{0, 1, 3};
    }
    void typeBoxes()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, after);
        QFETCH(QList<int>, types);
        FrmBackupAndRestore page;
        // The rows count from everything checked, so "Select All off" is a single click.
        page.checkAllTypes();
        for (const QString &name : clicks)
            page.findChild<QCheckBox *>(name)->click();
        QCOMPARE(states(page.ui), after);
        // The types come from a set, which has no order, so they are sorted before the comparison.
        QList<int> selected = page.selectedTypes().values();
        std::sort(selected.begin(), selected.end());
        QCOMPARE(selected, types);
    }

    // What keeps a start from beginning a run.
    void startGates()
    {
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        {
            // All boxes were checked, so this one click clears them and leaves nothing to back up.
            page.ui->checkBoxAll->click();
            // The block ends the box's answer before the password gate is tried, so the two gates
            // cannot answer for each other.
            MessageBoxAnswer answer({QDialogButtonBox::Ok});
            page.onBtnChoseFileStartClicked();
            QCOMPARE(answer.texts, QStringList{"Please select the type of data you want to back up."});
            QCOMPARE(page.m_mode, 0);
        }
        page.checkAllTypes();
        page.ui->chkEncryptedBackup->setChecked(true);
        // Giving up the password has to leave the page as it was: mode 0, no run, still on the
        // type page.
        DialogAnswer closed({"DlgEnterPassword"}, [](QDialog *d) { d->reject(); });
        page.onBtnChoseFileStartClicked();
        QCOMPARE(closed.seen, QStringList{"DlgEnterPassword"});
        QCOMPARE(page.m_mode, 0);
        QCOMPARE(page.ui->stackedRight->currentWidget(), page.ui->pageStepChooseFile);
    }

    void folderDialog_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("remind");
        QTest::addColumn<bool>("first");
        QTest::addColumn<bool>("folderThere");
        QTest::addColumn<bool>("asked");
        QTest::newRow("data backup, nothing asks") << 1 << false << false << true << false;
        QTest::newRow("data backup, remind") << 1 << true << false << true << true;
        QTest::newRow("data backup, first backup") << 1 << false << true << true << true;
        QTest::newRow("data backup, folder missing") << 1 << false << false << false << true;
        // Every condition that makes a data backup ask is set here, and kind 2 still goes straight
        // on.
        QTest::newRow("one-click backup never asks") << 2 << true << true << false << false;
    }
    // The folder dialog by kind and settings; a rejected one starts nothing.
    void folderDialog()
    {
        QFETCH(int, kind);
        QFETCH(bool, remind);
        QFETCH(bool, first);
        QFETCH(bool, folderThere);
        QFETCH(bool, asked);
        AppOptions::setAutoRemind(remind);
        AppOptions::setFirstBackup(first);
        // init has just made the folder, so the row without one has to remove it again.
        if (!folderThere)
            QVERIFY(QDir(backupRoot()).removeRecursively());
        FrmBackupAndRestore page;
        activate(page, kind);
        page.checkAllTypes();
        DialogAnswer rejected({"DlgSelectBackupPath"}, [](QDialog *d) { d->done(0); });
        page.onBtnChoseFileStartClicked();
        QCOMPARE(rejected.seen.size(), asked ? 1 : 0);
        // The permission step is not taken here, so mode 1 means only that the start was let
        // through; no worker is involved.
        QCOMPARE(page.m_mode, asked ? 0 : 1);
        QCOMPARE(page.ui->stackedRight->currentWidget(), asked ? page.ui->pageStepChooseFile : page.ui->pageBackup);
        QCOMPARE(page.m_workingSerial, asked ? QString() : QString("SRC-RUN"));
    }

    // A backup of every type through the page: the step rows, the
    // progress, the result dialog and the list with the new backup.
    void backupThroughThePage()
    {
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        FinishedTexts shown;
        QStringList rows;
        // The start values differ on purpose: if the callback never ran, -1 against 0 would fail
        // the comparison of progress and maximum.
        int progress = -1;
        int maximum = 0;
        // The rows and the bar are read while the dialog is open, because the page changes to the
        // backup list once it is answered.
        DialogAnswer finished({"DlgBackupRestoreFinished"}, [&](QDialog *d) {
            rows = visibleTexts({page.ui->lblBackupOneText, page.ui->lblBackupTwoText, page.ui->lblBackupThreeText});
            progress = page.ui->pgsBackup->value();
            maximum = page.ui->pgsBackup->maximum();
            readFinished (&shown)(d);
        });
        startBackup(page);
        QTRY_COMPARE_WITH_TIMEOUT(finished.seen.size(), 1, 20000);
        QCOMPARE(rows, (QStringList{"Backing up documents", "Audio backup completed", "Videos backup completed"}));
        QCOMPARE(progress, maximum);
        QCOMPARE(shown.type, 1);
        QCOMPARE(shown.headline, QString("Congratulations!"));
        QCOMPARE(shown.tip, QString("You've backed up your data."));
        QVERIFY(shown.size.startsWith("Totally back up "));
        QCOMPARE(shown.succeeded, QString("Succeed to back up 4 items"));
        QCOMPARE(shown.failed, QString("Fail to back up 0 items"));
        QTRY_COMPARE(page.ui->stackedRight->currentWidget(), page.ui->pageBackupList);
        QCOMPARE(page.m_kind, 3);
        QCOMPARE(page.m_mode, 0);
        QVERIFY(!page.m_worker);
        QCOMPARE(page.backupEntries().size(), 1);
        QCOMPARE(page.backupEntries().first().serialNumber, QString("SRC-RUN"));
        // The parent of the new backup has to be the root. Both sides are made canonical, since a
        // temporary folder may be reached through a link.
        QCOMPARE(QFileInfo(QFileInfo(page.backupEntries().first().folder).path()).canonicalFilePath(),
                 QFileInfo(backupRoot()).canonicalFilePath());
        QVERIFY(page.ui->btnHome->isEnabled() && page.ui->btnLeftBack->isEnabled());
    }

    // The worker's results as marks, buttons and the box or dialog they
    // lead to.
    void results_data()
    {
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<qlonglong>("total");
        QTest::addColumn<qlonglong>("succeeded");
        QTest::addColumn<QString>("mark");
        QTest::addColumn<bool>("retry");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("dialogFailed");
        // A total of 0 means that nothing was there to back up, so another try is not offered,
        // whatever the second number says.
        QTest::newRow("nothing found 0/x") << "" << 0ll << 3ll << "failed" << false
                                           << "No such data has not been found on your device. You can select "
                                              "other file types for backup."
                                           << QString();
        QTest::newRow("failed -1/-1") << "" << -1ll << -1ll << "failed" << true
                                      << "Backup failed for device disconnection or missing backup path. Please "
                                         "check and try again later."
                                      << QString();
        QTest::newRow("given up -2/-2") << "" << -2ll << -2ll << "failed" << true << QString() << QString();
        // The size text decides: with one, the run is a success even if 0 of 5 items worked, and
        // the dialog counts 5 - 0 = 5 failures. The next row has 4 of 4 but no size text and
        // fails.
        QTest::newRow("5/0 is a success")
            << "1.00 KB" << 5ll << 0ll << "succeeded" << false << QString() << "Fail to back up 5 items";
        QTest::newRow("no size text, description files failed")
            << "" << 4ll << 4ll << "failed" << true
            << "Backup failed for device disconnection or missing backup path. Please check and try again later."
            << QString();
    }
    void results()
    {
        QFETCH(QString, sizeText);
        QFETCH(qlonglong, total);
        QFETCH(qlonglong, succeeded);
        QFETCH(QString, mark);
        QFETCH(bool, retry);
        QFETCH(QString, box);
        QFETCH(QString, dialogFailed);
        FrmBackupAndRestore page;
        activate(page, 1);
        // Mode and page are set as if a run were under way, so the slot can be called with made-up
        // results and no worker.
        page.m_mode = 1;
        page.showPageBackup();
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        FinishedTexts shown;
        DialogAnswer dialog({"DlgBackupRestoreFinished"}, readFinished(&shown));
        page.slBackupFinished(sizeText, total, succeeded);
        QCOMPARE(page.m_mode, 0);
        // isHidden reads the widget's own flag, so it answers correctly even if the page is not on
        // screen.
        QCOMPARE(page.ui->lblBackupOneFailed->isHidden(), mark != "failed");
        QCOMPARE(page.ui->lblBackupOneSucceed->isHidden(), mark != "succeeded");
        QCOMPARE(page.ui->lblBackupFinished->property("BackupResult").toString(),
                 mark == "failed" ? QString("Failed") : QString("Succeed"));
        QCOMPARE(page.ui->stackedBackupPix->currentWidget(), page.ui->pageBackupFinishedPix);
        QVERIFY(page.ui->btnBackupCancel->isHidden());
        // Time for the box or dialog to come up, and for an unexpected one to show itself in the
        // rows that want none.
        QTest::qWait(200);
        QCOMPARE(answer.texts, box.isEmpty() ? QStringList() : QStringList{box});
        QCOMPARE(shown.failed, dialogFailed);
        // Only the -2/-2 row has neither box nor dialog, so Retry is compared there, where no
        // answer can have moved the page on.
        if (box.isEmpty() && dialogFailed.isEmpty())
            QCOMPARE(!page.ui->btnBackupRetry->isHidden(), retry);
    }

    // The engine finds the disk too small; the folder dialog with the tip is
    // rejected: failed marks, Retry, no box.
    void fullDisk()
    {
        // Leaves 1024 bytes as the free space the engine is told of, too little for the backup.
        Utils::setFreeSpaceForTests(1024);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        QString tip;
        DialogAnswer rejected({"DlgSelectBackupPath"}, [&tip](QDialog *d) {
            tip = d->findChild<QLabel *>("lblInsufficientTip")->text();
            d->reject();
        });
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        startBackup(page);
        QTRY_COMPARE_WITH_TIMEOUT(rejected.seen.size(), 1, 20000);
        QVERIFY2(tip.startsWith("Insufficient disk. The backup needs "), qPrintable(tip));
        // The marks are set after the dialog returns and the worker has ended, so they are waited
        // for.
        QTRY_VERIFY(!page.ui->btnBackupRetry->isHidden());
        QVERIFY(!page.ui->lblBackupOneFailed->isHidden());
        QVERIFY(!page.m_worker);
        QCOMPARE(page.m_mode, 0);
        // An unwanted box could come late, so the check for none waits a moment.
        QTest::qWait(100);
        QVERIFY(boxes.texts.isEmpty());
        QCOMPARE(QDir(backupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList());

        // Retry starts over from the phone connection.
        Utils::setFreeSpaceForTests(-1);
        page.onBtnBackupRetryClicked();
        QCOMPARE(page.m_kind, 1);
    }

    // A refusal of the engine (a backup root that cannot hold folders) is
    // said in a box and the run ends as failed.
    void refusal()
    {
        // A plain file as root makes creating folders below it fail whatever rights the test runs
        // with.
        const QString file = m_root.path() + "/not-a-folder";
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        AppOptions::setDefaultBackupFolder(file);
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        DialogAnswer folder({"DlgSelectBackupPath"}); // the root is no folder: asked, kept
        startBackup(page);
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts.size(), 1, 20000);
        QVERIFY2(boxes.texts.first().contains(QDir::toNativeSeparators(file)), qPrintable(boxes.texts.first()));
        QVERIFY(!page.ui->lblBackupOneFailed->isHidden());
        QVERIFY(!page.ui->btnBackupRetry->isHidden());
        QVERIFY(!page.m_worker);
        QCOMPARE(page.m_mode, 0);
    }

    // A cancel confirmed before the worker exists leaves none and makes the
    // next confirmation start nothing; a cancel during a run releases it.
    void cancel()
    {
        FrmBackupAndRestore page;
        activate(page, 1);
        page.checkAllTypes();
        // Leaves the page between start and permission: the run is announced, but no worker exists
        // that could be cancelled.
        page.onBtnChoseFileStartClicked();
        // The permission check has not confirmed the phone yet.
        page.m_deviceStarted = false;
        QSignalSpy back(&page, &FrmBackupAndRestore::sgBtnBackClicked);
        {
            MessageBoxAnswer yes({QDialogButtonBox::Yes});
            page.onBtnBackupCancelClicked();
            QCOMPARE(yes.texts,
                     QStringList{"The device is performing a backup operation. Are you sure to cancel the process?"});
        }
        QCOMPARE(back.size(), 1);
        QVERIFY(page.m_cancelledBeforeStart);
        page.m_deviceStarted = true;
        // The flag left by the cancel is used up here: the late confirmation starts no worker and
        // clears it, so a later start is not blocked.
        page.onPermissionSuccess();
        QVERIFY(!page.m_worker);
        QVERIFY(!page.m_cancelledBeforeStart);
    }
};

// The class with Q_OBJECT lives in a .cpp file, so its moc output has to be included after it.
APP_TEST_MAIN(TestBackupRun)
#include "tst_backuprun.moc"
