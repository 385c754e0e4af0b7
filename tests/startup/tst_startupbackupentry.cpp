/*
 * Clicks the start frame's buttons by object name and checks the number sgBackupOrRestore carries
 * for each. The one-click backup runs from a data table: a row writes its options, a prepared
 * answer closes the folder dialog, and the dialogs seen, the signals sent and the first-backup
 * flag left behind are compared. The other three buttons share one test that expects no dialog.
 * Settings outlive a frame, so they are emptied before each row.
 */
#include "common/DialogAnswer.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "ui/UICommonUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

// The start frame's backup-and-restore entry: the four kinds, and the
// folder asked for before a one-click backup.
class TestStartupBackupEntry : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

    // The name must match a button inside the frame: findChild returns null for any other, and the
    // click goes straight through the pointer.
    static void click(FrmStartup &frame, const char *name)
    {
        frame.findChild<QAbstractButton *>(QLatin1String(name))->click();
    }

private slots:
    void initTestCase() { YvResourceMgr::setCurrentLanguage("en"); }

    // An empty key makes QSettings drop every key of the current group, here the top level.
    void init() { QSettings().remove(QString()); }

    void cleanupTestCase()
    {
        DeviceManger::release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void oneClickBackup_data()
    {
        QTest::addColumn<bool>("remind");
        QTest::addColumn<bool>("first");
        QTest::addColumn<QString>("folder"); // "present", "missing" or "" (none stored)
        QTest::addColumn<bool>("accept");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("emitted");
        // In these rows asked is remind, first or a folder that is not present; emitted is not
        // asked, or accepted. So "folder present" emits although accept is false, as no dialog
        // opens to be cancelled.
        QTest::newRow("remind, OK") << true << false << "present" << true << true << true;
        QTest::newRow("remind, Cancel") << true << false << "present" << false << true << false;
        QTest::newRow("first backup, OK") << false << true << "present" << true << true << true;
        QTest::newRow("first backup, Cancel") << false << true << "present" << false << true << false;
        QTest::newRow("folder present") << false << false << "present" << true << false << true;
        QTest::newRow("folder gone, OK") << false << false << "missing" << true << true << true;
        QTest::newRow("none stored, Cancel, No") << false << false << "" << false << true << false;
    }
    void oneClickBackup()
    {
        QFETCH(bool, remind);
        QFETCH(bool, first);
        QFETCH(QString, folder);
        QFETCH(bool, accept);
        QFETCH(bool, asked);
        QFETCH(bool, emitted);
        AppOptions::setAutoRemind(remind);
        AppOptions::setFirstBackup(first);
        // The empty value matches neither branch, so the folder stays unset as init left it.
        if (folder == "present")
            AppOptions::setDefaultBackupFolder(m_root.path());
        else if (folder == "missing")
            AppOptions::setDefaultBackupFolder(m_root.path() + "/gone");
        FrmStartup frame;
        QSignalSpy kinds(&frame, &FrmStartup::sgBackupOrRestore);
        DialogAnswer answer({"DlgSelectBackupPath"}, [accept](QDialog *d) {
            QCOMPARE(d->windowTitle(), UICommonUtils::instance()->productName());
            if (accept)
                d->accept();
            else
                d->reject();
        });
        // Nothing stored: the field shows the built default, so Cancel asks.
        MessageBoxAnswer save({QDialogButtonBox::No});
        click(frame, "btnOneClickBackup");
        QCOMPARE(answer.seen, asked ? QStringList{"DlgSelectBackupPath"} : QStringList());
        QCOMPARE(save.answered(), folder.isEmpty() ? 1 : 0);
        QCOMPARE(kinds.count(), emitted ? 1 : 0);
        if (emitted)
            QCOMPARE(kinds.first().first().toInt(), 2);
        // Only an accepted dialog clears the flag: "first backup, Cancel" gives true && !(true &&
        // false), so the next backup counts as the first again.
        QCOMPARE(AppOptions::firstBackup(), first && !(asked && accept));
    }

    void otherButtonsNeverAsk()
    {
        FrmStartup frame;
        QSignalSpy kinds(&frame, &FrmStartup::sgBackupOrRestore);
        DialogAnswer answer;
        click(frame, "btnDataBackup");
        click(frame, "btnDataRestore");
        click(frame, "btnOneClickRestore");
        QCOMPARE(answer.seen, QStringList());
        QCOMPARE(kinds.count(), 3);
        // Kind 2 is left out here because it belongs to the one-click backup.
        QCOMPARE(kinds.at(0).first().toInt(), 1);
        QCOMPARE(kinds.at(1).first().toInt(), 3);
        QCOMPARE(kinds.at(2).first().toInt(), 4);
    }
};

APP_TEST_MAIN(TestStartupBackupEntry)
#include "tst_startupbackupentry.moc"
