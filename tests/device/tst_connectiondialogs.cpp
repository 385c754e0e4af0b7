/*
 * Drives the connection-help and adb-conflict dialogs by child names and simulated clicks, and
 * checks pages, texts, exec results, signals and captured events. Modal dialogs follow one
 * pattern: a zero timer set before exec fires inside the dialog's own event loop and there presses
 * what ends it. Language, style sheet, product file and process root are shared by the whole
 * program, so tests set them before building a dialog and reset them afterwards. Without a process
 * table from a test, the root names a folder that does not exist, which keeps the machine's own
 * adb programs out of the results.
 */
#include "common/DialogAnswer.h"
#include "common/FrameEventCapture.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"
#include "common/TestProductFile.h"

#include "device/DlgAdbInvalid.h"
#include "device/DlgApkInstallFailed.h"
#include "device/DlgOtherAdbRunning.h"
#include "device/DlgUSBDebugging.h"
#include "device/FrmUSBDebuggingStep.h"
#include "device/dlgAdbConflict.h"
#include "device/dlgUSBTransferFiles.h"
#include "device/frmConnectTips.h"
#include "nolvex/AdbProcesses.h"
#include "tessaron/YvResourceMgr.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolButton>
#include <QtTest>

#include <memory>

#include <unistd.h>

namespace {
// A process table of our own with adb programs at the given paths.
class FakeAdbProcesses
{
public:
    // Process ids count up from 100 in the order of `exes`, so a lister going by id finds them in
    // that order. The `cmdline` file stays empty; the link alone carries the path, and its target
    // need not exist.
    explicit FakeAdbProcesses(const QStringList &exes)
    {
        int pid = 100;
        for (const QString &exe : exes) {
            const QString dir = m_dir.filePath(QString::number(pid++));
            QDir().mkpath(dir);
            if (::symlink(QFile::encodeName(exe).constData(), QFile::encodeName(dir + "/exe").constData()) != 0)
                qWarning("symlink failed");
            QFile f(dir + "/cmdline");
            f.open(QIODevice::WriteOnly);
        }
        setAdbProcessRoot(m_dir.path());
    }
    // Goes back to the missing folder of initTestCase, not to the system's table: a dialog built
    // later must find no process.
    ~FakeAdbProcesses() { setAdbProcessRoot(QStringLiteral("/nonexistent/proc")); }

private:
    QTemporaryDir m_dir;
};

// Finds by type and object name together, so a QPushButton is missed when a QToolButton is asked
// for. Callers use the pointer unchecked; the warning then tells which name was not found.
template<typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QString::fromLatin1(name));
    if (!c)
        qWarning("no child %s", name);
    return c;
}

QStringList items(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Uses isHidden, which tells whether the frame itself was hidden; isVisible would be false for
// every frame as long as the dialog is not shown. The sort is by text and fits step numbers of one
// digit, as Step10 would come before Step2.
QStringList stepFrameNamesShown(DlgUSBDebugging &d)
{
    QStringList names;
    for (auto *f : d.findChildren<FrmUSBDebuggingStep *>())
        if (!f->isHidden())
            names << f->objectName();
    names.sort();
    return names;
}
} // namespace

// The connection-help and adb-conflict dialogs.
class TestConnectionDialogs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        YvResourceMgr::setCurrentLanguage("en");
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
    }

    // Tab and vendor id pick the guide; the first page of four steps.
    void usbDebuggingGuides_data()
    {
        // `tab` is the button to press, `prefix` the start of the frame names, `steps` the length
        // of the whole guide, of which at most four show at once, and `skip` the step numbers in
        // the skip hint.
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("skip");
        // The id 0bb4 picks a guide of its own on btnVersion4, but has no effect on the tab a new
        // dialog opens with.
        QTest::newRow("fresh dialog: Android 6") << ""
                                                 << "0bb4"
                                                 << "frmVersion6Step" << 8 << "2,3,4 and 5";
        QTest::newRow("Android 4.0") << "btnVersion3"
                                     << ""
                                     << "frmVersion3Step" << 3 << "";
        QTest::newRow("HTC in capitals") << "btnVersion4"
                                         << "0BB4"
                                         << "frmHTCStep" << 8 << "2,3,4 and 5";
        QTest::newRow("LG") << "btnVersion4"
                            << "1004"
                            << "frmLGStep" << 8 << "2,3 and 4";
        QTest::newRow("Sony 054c") << "btnVersion4"
                                   << "054c"
                                   << "frmSonyStep" << 8 << "2 and 3";
        QTest::newRow("Sony 0fce") << "btnVersion4"
                                   << "0fce"
                                   << "frmSonyStep" << 8 << "2 and 3";
        QTest::newRow("Samsung 04e8") << "btnVersion4"
                                      << "04e8"
                                      << "frmSamsungStep" << 8 << "2 and 3";
        QTest::newRow("empty id: Samsung") << "btnVersion4"
                                           << ""
                                           << "frmSamsungStep" << 8 << "2 and 3";
    }
    void usbDebuggingGuides()
    {
        QFETCH(QString, tab);
        QFETCH(QString, vid);
        QFETCH(QString, prefix);
        QFETCH(int, steps);
        QFETCH(QString, skip);
        DlgUSBDebugging d;
        d.setVid(vid);
        if (!tab.isEmpty())
            child<QToolButton>(&d, qPrintable(tab))->click();
        QCOMPARE(d.windowTitle(), QString("Connection required"));
        QCOMPARE(d.stepFrameNames().size(), steps);
        QCOMPARE(d.stepTexts().size(), steps);
        QStringList first;
        for (int i = 1; i <= qMin(steps, 4); ++i)
            first << prefix + QString::number(i);
        QCOMPARE(stepFrameNamesShown(d), first);
        auto *skipLabel = child<QLabel>(&d, "lblSkip");
        if (skip.isEmpty()) {
            QVERIFY(skipLabel->isHidden());
        } else {
            QCOMPARE(skipLabel->text(),
                     "If you have already gotten to Developer options, please skip step " + skip + ".");
            QVERIFY(!skipLabel->isHidden());
        }
        QVERIFY(child<QToolButton>(&d, "btnPrev")->isHidden());
        QCOMPARE(child<QToolButton>(&d, "btnNext")->isHidden(), steps <= 4);
        QCOMPARE(d.stepTexts().first(), QString("Enter \"<b>Settings</b>\"."));
    }

    void usbDebuggingPagingAndCaptions()
    {
        DlgUSBDebugging d;
        d.setVid("1004");
        QCOMPARE(
            d.stepTexts().at(1),
            QString("Find and enter \"<b>About phone</b>\" (Possibly under \"<b>System</b>\" or \"<b>More</b>\" in "
                    "some models)."));
        // click() works on hidden buttons too, so this proves that going back from the first page
        // is refused, not merely that the button is out of sight.
        child<QToolButton>(&d, "btnPrev")->click();
        QCOMPARE(d.firstStep(), 0);
        child<QToolButton>(&d, "btnNext")->click();
        // firstStep counts from 0, so the second page of eight starts at 4 and shows Step5 to
        // Step8. The id 1004 leaves the frames alone as long as the Android 6 tab is active.
        QCOMPARE(stepFrameNamesShown(d),
                 (QStringList{"frmVersion6Step5", "frmVersion6Step6", "frmVersion6Step7", "frmVersion6Step8"}));
        QVERIFY(!child<QToolButton>(&d, "btnPrev")->isHidden());
        QVERIFY(child<QToolButton>(&d, "btnNext")->isHidden());
        // Calls the slot itself, past the hidden button: on the last page the position must stay
        // at 4 and not move on to 8.
        QMetaObject::invokeMethod(&d, "onBtnNextClicked");
        QCOMPARE(d.firstStep(), 4);
        // A tab change returns to the first page; the LG guide ends with two
        // steps without caption.
        child<QToolButton>(&d, "btnVersion4")->click();
        QCOMPARE(d.firstStep(), 0);
        // The chosen tab is disabled, so it can't be pressed again, and is enabled once another is
        // chosen; the click on btnVersion6 below depends on that.
        QVERIFY(child<QToolButton>(&d, "btnVersion4")->testAttribute(Qt::WA_Disabled));
        QVERIFY(!child<QToolButton>(&d, "btnVersion6")->isChecked());
        QCOMPARE(d.stepTexts().mid(6), (QStringList{QString(), QString()}));
        child<QToolButton>(&d, "btnVersion6")->click();
        QCOMPARE(d.stepFrameNames().first(), QString("frmVersion6Step1"));
    }

    void usbDebuggingResults()
    {
        {
            DlgUSBDebugging d;
            d.setVid("");
            // The timer is set before exec since exec returns only after the dialog has ended;
            // with `d` as context it is dropped if the dialog goes first.
            QTimer::singleShot(0, &d, [&d] { d.close(); });
            QCOMPARE(d.exec(), 0);
            QVERIFY(!d.isBrokenClicked());
        }
        {
            DlgUSBDebugging d;
            d.setVid("");
            auto *broken = child<QLabel>(&d, "lblBroken");
            QVERIFY(broken->text().contains("If the screen is broken"));
            // Emits the label's signal directly, which stands for a click on its link and needs no
            // mouse position. This way out gives 1 and sets the flag; a plain close gives 0 and
            // leaves it unset.
            QTimer::singleShot(0, &d, [broken] { emit broken->linkActivated("a"); });
            QCOMPARE(d.exec(), 1);
            QVERIFY(d.isBrokenClicked());
        }
        {
            // Must stand before the dialogs, so that they are built while the product file with
            // uiSimple is in force; leaving the block brings the shipped product back.
            TestProductFile product({{"uiSimple", "1"}});
            DlgUSBDebugging d;
            QVERIFY(child<QLabel>(&d, "lblBroken")->text().isEmpty());
            DlgAdbInvalid a;
            QVERIFY(child<QLabel>(&a, "lblBrokenTip")->text().isEmpty());
        }
    }

    // Every way of closing the authorisation dialog answers 1.
    void adbInvalidAlwaysOne_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("close button") << "close";
        QTest::newRow("reject") << "reject";
        QTest::newRow("owner's accept") << "accept";
    }
    void adbInvalidAlwaysOne()
    {
        QFETCH(QString, how);
        DlgAdbInvalid d;
        QSignalSpy again(&d, &DlgAdbInvalid::onShowAgainClicked);
        QTimer::singleShot(0, &d, [&] {
            child<QToolButton>(&d, "btnShowAgain")->click();
            QVERIFY(d.isVisible());
            if (how == "escape")
                QTest::keyClick(&d, Qt::Key_Escape);
            else if (how == "close")
                d.close();
            else if (how == "reject")
                d.reject();
            else
                d.accept();
        });
        QCOMPARE(d.exec(), 1);
        QCOMPARE(again.count(), 1);
        QVERIFY(!d.isBrokenClicked());
        QCOMPARE(d.windowTitle(), QString("Trouble Shooting"));
    }

    // The prompt picture of the product's default language when the current
    // language has none.
    void adbInvalidPictureFallsBack()
    {
        // Only the English picture is made, so the German name leads to no file and the dialog has
        // to fall back.
        QTemporaryDir dir;
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(dir.filePath("allow_en.png")));
        const QString old = qApp->styleSheet();
        // Two different %1: the outer one is filled by arg with the path, and the one inside that
        // path survives, because arg does not look through the text it inserts. The dialog gets a
        // path ending in allow_%1.png and puts the language there: allow_de.png is missing,
        // allow_en.png is found.
        qApp->setStyleSheet(
            QString("DlgAdbInvalid { qproperty-imgAllowUSBDebugging: \"%1\"; }").arg(dir.filePath("allow_%1.png")));
        YvResourceMgr::setCurrentLanguage("de");
        DlgAdbInvalid d;
        // Language and style sheet go back before the checks, since a failing QCOMPARE leaves the
        // test at once and would pass them on to the next one.
        YvResourceMgr::setCurrentLanguage("en");
        qApp->setStyleSheet(old);
        QCOMPARE(d.pictureFile(), dir.filePath("allow_en.png"));
        QVERIFY(!child<QLabel>(&d, "lblTips1Image")->pixmap(Qt::ReturnByValue).isNull());
    }

    // The conflict dialogs: pages, sorted list, the 500 ms refresh, events.
    void adbConflictLists()
    {
        FrameEventCapture::clear();
        {
            // No process table is set, so the dialog opens on page 1, the one without a list. The
            // block ends its life, and its destruction sends the third id, 0x8101.
            dlgAdbConflict d;
            QCOMPARE(child<QStackedWidget>(&d, "stackedWidget")->currentIndex(), 1);
        }
        QCOMPARE(FrameEventCapture::eventIds(), (QList<qint64>{0x8100, 0x1106, 0x8101}));
        QCOMPARE(FrameEventCapture::events().at(1).value("d").toObject().value("p").toArray(), QJsonArray{});

        const QString own = platformAppFile("/adb/adb.exe");
        // Declared before the dialog and so destroyed after it: the delayed refresh still reads
        // this table. It holds the own adb, which is left out, and one path twice, which is listed
        // once.
        FakeAdbProcesses proc({"/opt/zeta/adb", own, "/opt/alpha/adb", "/opt/zeta/adb"});
        FrameEventCapture::clear();
        dlgAdbConflict d;
        auto *list = child<QListWidget>(&d, "lstProcesses");
        QCOMPARE(child<QStackedWidget>(&d, "stackedWidget")->currentIndex(), 0);
        QCOMPARE(items(list), (QStringList{"/opt/alpha/adb", "/opt/zeta/adb"}));
        auto *refresh = child<QToolButton>(&d, "btnRefresh");
        refresh->click();
        // Right after the click the button is off and the list empty; by the time the button is on
        // again the list is filled. The limit of 2000 ms leaves room above the 500 ms on a slow
        // machine.
        QVERIFY(!refresh->isEnabled());
        QCOMPARE(list->count(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(refresh->isEnabled(), 2000);
        QCOMPARE(items(list), (QStringList{"/opt/alpha/adb", "/opt/zeta/adb"}));
        QCOMPARE(FrameEventCapture::eventIds(), (QList<qint64>{0x8100, 0x1106, 0x8111, 0x1106}));
        // Listed in the order found, before sorting.
        QCOMPARE(FrameEventCapture::events().last().value("d").toObject().value("p").toArray(),
                 (QJsonArray{"/opt/zeta/adb", "/opt/alpha/adb"}));
        QTimer::singleShot(0, &d, [&d] { child<QToolButton>(&d, "btnOk")->click(); });
        QCOMPARE(d.exec(), 1);
        QCOMPARE(FrameEventCapture::eventIds().last(), 0x8112);
    }

    void adbConflict2Results_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<qint64>>("events");
        // btnAbort and Escape both give 0; they differ in 0x8213, which only the button sends.
        // 0x8202 comes with those two, 0x8201 with all three rows.
        QTest::newRow("Re-Scan") << "btnRestart" << 1 << QList<qint64>{0x8200, 0x1107, 0x8212, 0x8201};
        QTest::newRow("View and Recover") << "btnAbort" << 0 << QList<qint64>{0x8200, 0x1107, 0x8213, 0x8202, 0x8201};
        QTest::newRow("Escape") << "" << 0 << QList<qint64>{0x8200, 0x1107, 0x8202, 0x8201};
    }
    void adbConflict2Results()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        QFETCH(QList<qint64>, events);
        FrameEventCapture::clear();
        {
            dlgAdbConflict2 d;
            QTimer::singleShot(0, &d, [&] {
                if (button.isEmpty())
                    QTest::keyClick(&d, Qt::Key_Escape);
                else
                    child<QToolButton>(&d, qPrintable(button))->click();
            });
            QCOMPARE(d.exec(), result);
        }
        // Stands after the inner block so that ids sent while the dialog is destroyed are in the
        // list too.
        QCOMPARE(FrameEventCapture::eventIds(), events);
    }

    void otherAdbRunningLists()
    {
        DlgOtherAdbRunning d;
        auto *stack = child<QStackedWidget>(&d, "stackedWidget");
        auto *list = child<QListWidget>(&d, "lstProcesses");
        d.setProcesses({});
        QCOMPARE(stack->currentIndex(), 1);
        d.setProcesses({"  ", ""});
        // The page goes by the list as passed, the rows by what is left of it: two entries that
        // yield no row still give page 0.
        QCOMPARE(stack->currentIndex(), 0);
        QCOMPARE(list->count(), 0);
        d.setTipType(false);
        QVERIFY(child<QLabel>(&d, "lblTip")->text().startsWith("Rogue sofware"));
        {
            // The same path twice is listed twice; the own adb never.
            FakeAdbProcesses proc({"/opt/b/adb", platformAppFile("/adb/adb.exe"), "/opt/b/adb"});
            // This refresh is done when click() returns, so there is nothing to wait for, unlike
            // in dlgAdbConflict. It replaces the entries set by hand.
            child<QToolButton>(&d, "btnRefresh")->click();
            QCOMPARE(items(list), (QStringList{"/opt/b/adb", "/opt/b/adb"}));
        }
        {
            FakeAdbProcesses proc({platformAppFile("/adb/adb.exe")});
            child<QToolButton>(&d, "btnRefresh")->click();
            QCOMPARE(stack->currentIndex(), 1);
            QCOMPARE(child<QLabel>(&d, "lblNoProcess")->text(),
                     QString("All processes are terminated. Click OK to continue."));
        }
    }

    // A help link whose page the product does not set is plain text with a
    // tip saying so; a set page keeps its link. The connection hint's two
    // links go each by its own page.
    void linksWithoutAPage_data()
    {
        // `key` is the product parameter that holds the page of the link in `label`.
        // frmConnectTips has two rows because its one label carries two links with a key each.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("key");
        QTest::newRow("other adb help") << "DlgOtherAdbRunning"
                                        << "lblHelp"
                                        << "multiAdbHelpUrl";
        QTest::newRow("adb conflict help") << "dlgAdbConflict"
                                           << "lblLink"
                                           << "multiAdbHelpUrl";
        QTest::newRow("USB debugging tutorial") << "DlgUSBDebugging"
                                                << "lblInfo2"
                                                << "urlConnectUSBDebugging";
        QTest::newRow("privacy policy") << "DlgApkInstallFailed"
                                        << "lblTip"
                                        << "PrivacyPolicy";
        QTest::newRow("installing driver manually") << "frmConnectTips"
                                                    << "lblTipsFinal"
                                                    << "urlConnectInstallDriver";
        QTest::newRow("more help") << "frmConnectTips"
                                   << "lblTipsFinal"
                                   << "urlConnectMoreHelp";
    }
    void linksWithoutAPage()
    {
        QFETCH(QString, widget);
        QFETCH(QString, label);
        QFETCH(QString, key);
        auto make = [&widget]() -> QWidget * {
            if (widget == "DlgOtherAdbRunning")
                return new DlgOtherAdbRunning;
            if (widget == "dlgAdbConflict")
                return new dlgAdbConflict;
            if (widget == "DlgUSBDebugging")
                return new DlgUSBDebugging;
            if (widget == "DlgApkInstallFailed")
                return new DlgApkInstallFailed;
            return new frmConnectTips;
        };
        const bool twoLinks = widget == "frmConnectTips";
        for (bool set : {false, true}) {
            // Order matters: the product goes in before the widget is built, and as locals end in
            // reverse, the widget is gone before the shipped product returns.
            TestProductFile product({{key, set ? "https://help.example/page" : ""}});
            std::unique_ptr<QWidget> w(make());
            auto *link = w->findChild<QLabel *>(label);
            QVERIFY(link);
            const int anchors = link->text().count("<a ", Qt::CaseInsensitive);
            // Only the row's own page is set; the other link of the hint has none.
            QCOMPARE(anchors, set ? 1 : 0);
            // With two links the tip stays even when one page is set, as the other still has none.
            // A single link loses it: once set, lblHelp has no tip, while lblTipsFinal still has
            // one.
            QCOMPARE(link->toolTip(), set && !twoLinks ? QString() : QString("No page is set for this link."));
            if (twoLinks) {
                // The page that is set decides which anchor stays: urlConnectInstallDriver keeps
                // #1, urlConnectMoreHelp keeps #2. With no page set, neither is there.
                const QString kept = key == "urlConnectInstallDriver" ? "#1" : "#2";
                QCOMPARE(link->text().contains("href=\"" + kept + "\""), set);
            }
        }
    }

    // Escape and the title bar's close ask first: No keeps the dialog, Yes
    // closes it with 0; OK gives 1.
    void otherAdbRunningClosing_data()
    {
        QTest::addColumn<bool>("titleBar");
        QTest::newRow("Escape") << false;
        QTest::newRow("title bar") << true;
    }
    void otherAdbRunningClosing()
    {
        QFETCH(bool, titleBar);
        DlgOtherAdbRunning d;
        MessageBoxAnswer answers({QDialogButtonBox::No, QDialogButtonBox::Yes});
        QTimer::singleShot(0, &d, [&d, titleBar] {
            auto closeOnce = [&d, titleBar] {
                if (titleBar)
                    child<QToolButton>(&d, "btnDialogClose")->click();
                else
                    QTest::keyClick(&d, Qt::Key_Escape);
            };
            // The first try is answered with No, so `d` is still visible; the second gets Yes, and
            // exec ends with 0.
            closeOnce();
            QVERIFY(d.isVisible());
            closeOnce();
        });
        QCOMPARE(d.exec(), 0);
        QCOMPARE(answers.texts,
                 (QStringList{"Are you sure to quit connecting your device and manage your Android files?",
                              "Are you sure to quit connecting your device and manage your Android files?"}));
        DlgOtherAdbRunning ok;
        QTimer::singleShot(0, &ok, [&ok] { child<QToolButton>(&ok, "btnOk")->click(); });
        QCOMPARE(ok.exec(), 1);
    }

    // Each link hides the popup first and emits exactly one signal.
    void connectTipsLinks_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("signal");
        QTest::newRow("line 2") << "lblTips2"
                                << "#"
                                << "sgGuideFileTransfer";
        QTest::newRow("line 3") << "lblTips3"
                                << "#"
                                << "sgGuideUSBDebugging";
        QTest::newRow("driver guide #1") << "lblTipsFinal"
                                         << "#1"
                                         << "sgGuideInstallDriver";
        QTest::newRow("more help #2") << "lblTipsFinal"
                                      << "#2"
                                      << "sgMoreHelp";
    }
    void connectTipsLinks()
    {
        QFETCH(QString, label);
        QFETCH(QString, link);
        QFETCH(QString, signal);
        // Stands before the popup so that it is destroyed after it; the popup is both its child
        // and a local, and must not be deleted by its parent.
        QWidget owner;
        frmConnectTips tips(&owner);
        QVERIFY(tips.windowFlags() & Qt::ToolTip);
        QVERIFY(tips.windowFlags() & Qt::FramelessWindowHint);
        // Shown first, or the check that it is hidden when the signal comes would hold from the
        // start.
        tips.show();
        QStringList emitted;
        bool hiddenFirst = true;
        const auto record = [&](const char *name) {
            hiddenFirst = hiddenFirst && !tips.isVisible();
            emitted << name;
        };
        connect(&tips, &frmConnectTips::sgGuideFileTransfer, this, [&] { record("sgGuideFileTransfer"); });
        connect(&tips, &frmConnectTips::sgGuideUSBDebugging, this, [&] { record("sgGuideUSBDebugging"); });
        connect(&tips, &frmConnectTips::sgGuideInstallDriver, this, [&] { record("sgGuideInstallDriver"); });
        connect(&tips, &frmConnectTips::sgMoreHelp, this, [&] { record("sgMoreHelp"); });
        emit child<QLabel>(&tips, qPrintable(label))->linkActivated(link);
        // Comparing the whole list also catches a second signal. The connections are direct within
        // one thread, so the list is full when linkActivated returns.
        QCOMPARE(emitted, QStringList{signal});
        QVERIFY(hiddenFirst);
    }

    // The popup goes centred under its link, above it when there is no
    // room below, and always inside the screen's available geometry.
    void connectTipsPlacement_data()
    {
        QTest::addColumn<QPoint>("linkAt");
        QTest::addColumn<bool>("below");
        QTest::newRow("room below") << QPoint(300, 40) << true;
        // The link is 100 x 20, so the lowest row covers y 570 to 589. The rows with `false` need
        // a screen whose available height ends close below the link; on a much taller one the
        // popup would fit underneath.
        QTest::newRow("at the bottom") << QPoint(300, 560) << false;
        QTest::newRow("at the left edge") << QPoint(0, 40) << true;
        QTest::newRow("bottom right corner") << QPoint(700, 570) << false;
    }
    void connectTipsPlacement()
    {
        QFETCH(QPoint, linkAt);
        QFETCH(bool, below);
        QLabel link(QStringLiteral("Get more help."));
        link.setGeometry(QRect(linkAt, QSize(100, 20)));
        link.show();
        QVERIFY(QTest::qWaitForWindowExposed(&link));
        frmConnectTips tips(&link);
        tips.showUnder(&link);
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(
            available.contains(tips.frameGeometry()),
            qPrintable(QStringLiteral("%1,%2 %3x%4").arg(tips.x()).arg(tips.y()).arg(tips.width()).arg(tips.height())));
        // Taken from the window as placed, not from `linkAt`, in case the window manager has moved
        // it.
        const QRect linkRect(link.mapToGlobal(QPoint(0, 0)), link.size());
        // QRect's bottom() is the last row inside: a link at y 40, 20 high, ends at 59, so the
        // popup starts at 60. Above a link at 560 the popup's last row is 559.
        if (below)
            QCOMPARE(tips.y(), linkRect.bottom() + 1);
        else
            QCOMPARE(tips.geometry().bottom() + 1, linkRect.top());
        // At x 0 and 700 the popup may be pushed inwards to stay on the screen, so centring is
        // checked only here. The link's centre is (300 + 399) / 2 = 349, and rounding may put the
        // popup's centre one pixel off.
        if (linkAt.x() == 300)
            QVERIFY(qAbs(tips.geometry().center().x() - linkRect.center().x()) <= 1);
    }

    // Every picture the sheet names is there, with its "@2x" twin; the
    // prompt picture comes from the skin in the current language.
    void skinPictures()
    {
        QFile sheet(YvResourceMgr::skinDir("default") + "/connection.qss");
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(sheet.readAll());
        text.replace("$RES", YvResourceMgr::resourcesPath());
        // Catches the name after `url(` or after the opening quote of imgAllowUSBDebugging, up to
        // .png and without crossing a bracket or quote. The captured group is the bare path.
        QRegularExpression url("(?:url\\(|imgAllowUSBDebugging: \")([^)\"]+\\.png)");
        int count = 0;
        for (auto it = url.globalMatch(text); it.hasNext();) {
            QString file = it.next().captured(1);
            for (const char *language : {"en", "de"}) {
                const QString one = QString(file).replace("%1", QLatin1String(language));
                QVERIFY2(QFileInfo::exists(one), qPrintable(one));
                QVERIFY2(QFileInfo::exists(QString(one).replace(".png", "@2x.png")), qPrintable(one));
            }
            ++count;
        }
        // Counts matches in the sheet, 53 in all, not files; a picture added to or taken from the
        // sheet changes this sum.
        QCOMPARE(count, 1 + 43 + 9);
        YvResourceMgr::setCurrentSkin("default");
        YvResourceMgr::setCurrentLanguage("de");
        DlgAdbInvalid d;
        YvResourceMgr::setCurrentLanguage("en");
        QVERIFY(d.pictureFile().endsWith("/allow_usb_debugging_de.png"));
        // Takes the application's style sheet off so that the next test starts without it.
        qApp->setStyleSheet(QString());
    }

    void simpleDialogResults()
    {
        {
            dlgUSBTransferFiles d;
            QCOMPARE(d.windowTitle(), QString("Switch Connection Mode"));
            QTimer::singleShot(0, &d, [&d] { child<QToolButton>(&d, "btnOK")->click(); });
            QCOMPARE(d.exec(), 1);
            // The same object is run a second time: the 0 after the 1 shows that an earlier result
            // does not stick.
            QTimer::singleShot(0, &d, [&d] { d.close(); });
            QCOMPARE(d.exec(), 0);
        }
        DlgApkInstallFailed apk;
        QVERIFY(child<QLabel>(&apk, "lblTip")->text().startsWith("Kestro App is an assistant tool"));
        QVERIFY(child<QLabel>(&apk, "lblTop")->text().contains("When Kestro installation prompt"));
        QTimer::singleShot(0, &apk, [&apk] { child<QPushButton>(&apk, "btnOK")->click(); });
        QCOMPARE(apk.exec(), 1);
        QTimer::singleShot(0, &apk, [&apk] { child<QPushButton>(&apk, "btnCancel")->click(); });
        QCOMPARE(apk.exec(), 0);
        QTimer::singleShot(0, &apk, [&apk] { QTest::keyClick(&apk, Qt::Key_Escape); });
        QCOMPARE(apk.exec(), 0);
    }
};

APP_TEST_MAIN(TestConnectionDialogs)
#include "tst_connectiondialogs.moc"
