/*
 * Drives a real dlgPreference against stored settings and checks what reaches the screen and what
 * is written back. The tests that read settings back first fill the four values through
 * storeValues, then build the dialog, because the dialog shows what is stored at that moment.
 * Leaving through leave() or the Ok button then decides whether the edited values replace the
 * stored ones. Message boxes, the folder chooser and the desktop's URL opening are replaced by
 * scripted answers, which must be in place before the click or call that triggers them.
 */
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "platform/gendra/AppOptions.h"
#include "platform/tessaron/YvMessageBox.h"
#include "platform/tessaron/YvSettings.h"
#include "ui/FileChooser.h"
#include "ui/UICommonUtils.h"
#include "ui/dlgPreference.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

template<typename T> T *child(QWidget *w, const char *name)
{
    // findChild returns null when no child has both this type and this object name, so a renamed
    // widget stops at the assert instead of at a later dereference.
    T *c = w->findChild<T *>(name);
    Q_ASSERT(c);
    return c;
}
} // namespace

class TestPreference : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Sets the four values together because the settings outlive a single test; a row that skipped
    // one would start from what the previous row left behind.
    void storeValues(const QString &output, bool autoOpen, const QString &backup, bool update)
    {
        AppOptions::setOutputFolder(output);
        AppOptions::setAutoOpen(autoOpen);
        AppOptions::setDefaultBackupFolder(backup);
        YvSettings::setAppAutoUpdateEnabled(update);
    }

    // Closes the dialog through reject(), answering a question with `answer`
    // when one comes; the number of questions asked.
    int leave(dlgPreference &dlg, int answer)
    {
        // Must be constructed before reject(), since the question is asked and answered inside
        // that call.
        MessageBoxAnswer boxes({answer});
        dlg.reject();
        return boxes.answered();
    }

private slots:
    // Runs after each data row. browse() installs a chooser that refers to one of its local
    // variables, so it must not outlive that test.
    void cleanup() { FileChooser::setFolderAnswer({}); }

    void untouchedCancelAsksNothing_data()
    {
        QTest::addColumn<QString>("storedBackup");
        QTest::newRow("stored folder") << m_dir.filePath("b");
        QTest::newRow("none stored") << QString();
    }

    void untouchedCancelAsksNothing()
    {
        QFETCH(QString, storedBackup);
        storeValues(m_dir.filePath("out"), false, storedBackup, false);
        dlgPreference dlg;
        dlg.show();
        const QString shown = child<QLineEdit>(&dlg, "editBackup")->text();
        // With nothing stored the edit shows the computed folder with native separators. That text
        // differs from the empty stored value, yet must not count as a change made by the user.
        QCOMPARE(shown,
                 storedBackup.isEmpty() ? QDir::toNativeSeparators(dlgPreference::computedBackupFolder())
                                        : storedBackup);
        // Yes is on offer here, so an unexpected question would be counted.
        QCOMPARE(leave(dlg, QDialogButtonBox::Yes), 0);
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(AppOptions::defaultBackupFolder(), storedBackup); // nothing written
    }

    void restoreDefaultsThenLeave_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("open");
        // The two flags separate the outcomes: No closes without saving, Cancel leaves the dialog
        // open without saving, and Yes saves and closes.
        QTest::newRow("No keeps") << int(QDialogButtonBox::No) << false << false;
        QTest::newRow("Cancel stays") << int(QDialogButtonBox::Cancel) << false << true;
        QTest::newRow("Yes saves") << int(QDialogButtonBox::Yes) << true << false;
    }

    void restoreDefaultsThenLeave()
    {
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, open);
        // Each stored value differs from its default, so a save shows up in all four. The defaults
        // of both switches are true, which lets `saved` serve directly as their expected value
        // below.
        storeValues(m_dir.filePath("out"), false, m_dir.filePath("b"), false);
        dlgPreference dlg;
        dlg.show();
        auto *box = child<QDialogButtonBox>(&dlg, "buttonBox");
        box->button(QDialogButtonBox::RestoreDefaults)->click();
        QCOMPARE(AppOptions::outputFolder(), m_dir.filePath("out")); // nothing written yet
        QCOMPARE(leave(dlg, answer), 1);
        QCOMPARE(dlg.isVisible(), open);
        QCOMPARE(AppOptions::autoOpen(), saved);
        QCOMPARE(AppOptions::defaultBackupFolder(),
                 saved ? dlgPreference::computedBackupFolder() : m_dir.filePath("b"));
        // A restored output folder is saved as the edit shows it, with native separators, while an
        // unsaved one keeps the exact stored string.
        QCOMPARE(AppOptions::outputFolder(),
                 saved ? QDir::toNativeSeparators(AppOptions::defaultOutputFolder()) : m_dir.filePath("out"));
        QCOMPARE(YvSettings::appAutoUpdateEnabled(), saved);
    }

    void okWritesFour()
    {
        storeValues(m_dir.filePath("out"), true, m_dir.filePath("b"), true);
        dlgPreference dlg;
        dlg.show();
        child<QCheckBox>(&dlg, "chkOutput")->setChecked(false);
        child<QCheckBox>(&dlg, "chkAutoUpdate")->setChecked(false);
        // A relative path with a forward slash shows that typed text is stored as it stands,
        // neither made absolute nor converted.
        child<QLineEdit>(&dlg, "editBackup")->setText("typed/as is");
        child<QDialogButtonBox>(&dlg, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        QCOMPARE(dlg.result(), 1);
        QCOMPARE(AppOptions::autoOpen(), false);
        QCOMPARE(YvSettings::appAutoUpdateEnabled(), false);
        QCOMPARE(AppOptions::defaultBackupFolder(), QString("typed/as is"));
        // The output folder was not edited, and writing it back must leave it unchanged.
        QCOMPARE(AppOptions::outputFolder(), m_dir.filePath("out"));
    }

    void browse_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("warning");
        // The output warning names the refused folder through %1, while the backup warning is a
        // fixed text; the final comparison handles both forms.
        QTest::newRow("output") << "btnOutputBrowse"
                                << "editOutput"
                                << "\"%1\" is not writable. Please select another one.";
        QTest::newRow("backup")
            << "btnBackupBrowse"
            << "editBackup"
            << "You do not have the write permission for this destination folder. Please select another path.";
    }

    void browse()
    {
        QFETCH(QString, button);
        QFETCH(QString, edit);
        QFETCH(QString, warning);
        storeValues(m_dir.filePath("out"), true, m_dir.filePath("b"), true);
        const QString writable = m_dir.filePath("ok");
        QDir().mkpath(writable);
        // Below a plain file nothing can be written, whatever the user's rights.
        QFile plain(m_dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        const QString locked = m_dir.filePath("plain/sub");
        QString answer = writable;
        // `answer` is captured by reference, so assigning to it later changes what the next click
        // returns without installing a new chooser.
        FileChooser::setFolderAnswer([&answer](QWidget *, const QString &, const QString &) { return answer; });
        dlgPreference dlg;
        dlg.show();
        auto *field = child<QLineEdit>(&dlg, edit.toLatin1().constData());
        child<QToolButton>(&dlg, button.toLatin1().constData())->click();
        QCOMPARE(field->text(), writable);
        answer = locked;
        // Created after the first click because the writable folder is accepted without a box;
        // just the refused folder brings one.
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        child<QToolButton>(&dlg, button.toLatin1().constData())->click();
        QCOMPARE(boxes.texts, QStringList{warning.contains("%1") ? warning.arg(locked) : warning});
        // A refused choice leaves the previously accepted folder in the edit.
        QCOMPARE(field->text(), writable);
    }

    void openCreatesFolder()
    {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("file", &catcher, "open");
        // Neither "new" nor "deeper" exists yet, so the button has to create both levels before it
        // opens the folder.
        const QString folder = m_dir.filePath("new/deeper");
        storeValues(folder, true, m_dir.filePath("b"), true);
        dlgPreference dlg;
        dlg.show();
        child<QToolButton>(&dlg, "btnOutputOpen")->click();
        QVERIFY(QFileInfo(folder).isDir());
        QCOMPARE(catcher.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
        // Ends the interception, so the second click is no longer delivered to the catcher.
        QDesktopServices::unsetUrlHandler("file");

        // No file manager to open it: a box says so.
        MessageBoxAnswer boxes({QDialogButtonBox::Ok});
        child<QToolButton>(&dlg, "btnOutputOpen")->click();
        QCOMPARE(boxes.texts, QStringList{UICommonUtils::folderNotOpenedText(folder)});
    }
};

APP_TEST_MAIN(TestPreference)
#include "tst_preference.moc"
