/*
 * Sets up the generated startup form on a plain QFrame, with no FrmStartup behind it, and checks
 * what the form alone decides: page order and opening pages, tab titles, translated texts and grid
 * positions. Every test builds its own frame and calls setupUi before it reads a widget, so no
 * widget state passes from one test or data row to the next. The retranslation test also installs
 * a marking translator in the application, after setupUi, and takes it out again before it
 * compares.
 */
#include "common/TestEnvironment.h"

#include "ui_frmStartup.h"

#include <QApplication>
#include <QTranslator>
#include <QtTest>

// Answers every text of the context "frmStartup" with a marker, so a test
// sees which texts the form translates and in which context.
class MarkingTranslator : public QTranslator
{
public:
    // A null string tells Qt that this translator has no entry, so the source text is used. A text
    // looked up in a wrong context therefore shows up without the "T:" mark.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "frmStartup") == 0)
            return QStringLiteral("T:") + QString::fromUtf8(sourceText);
        return QString();
    }
    // No translation file is loaded, so the base class would report an empty translator, and
    // installTranslator returns false for one without announcing a language change.
    bool isEmpty() const override { return false; }
};

class TestStartupForm : public QObject
{
    Q_OBJECT
private slots:
    // Every stack's pages in index order: the frame's code passes these
    // indices on, so their order is part of the form.
    void pageOrder_data()
    {
        QTest::addColumn<QString>("stack");
        QTest::addColumn<QStringList>("pages");
        // The index the stack has straight after setupUi, counted from 0: 2 in the "recovery" row
        // means that pageStepScanDevice is shown first.
        QTest::addColumn<int>("current");
        QTest::newRow("top") << "stackedStartupRight"
                             << QStringList{"pageRecovery", "pageBroken", "pageBackupAndRestore"} << 0;
        QTest::newRow("recovery") << "stackedRecovery"
                                  << QStringList{"pageStepConnect", "pageStepChooseFile", "pageStepScanDevice",
                                                 "pageFindInDownloadMode", "pageFindInKestroMode"}
                                  << 2;
        QTest::newRow("connect") << "stackedStepConnect"
                                 << QStringList{"pageNoDevice", "pageChooseDevice", "pageConnecting",
                                                "pageConnectFailed"}
                                 << 0;
        QTest::newRow("scan") << "stackedStepScanDevice" << QStringList{"pagePrepare", "pagePermission", "pageRefuse"}
                              << 0;
        QTest::newRow("tips3") << "stackedTips3" << QStringList{"Tips3Start", "Tips3Finish"} << 1;
        QTest::newRow("root tips") << "stackedRootTips" << QStringList{"EmptyTips", "RootTips", "ButtonTips"} << 2;
        QTest::newRow("permission") << "stackedPermissionBottom"
                                    << QStringList{"pagePermissionFaild", "pagePermissionFirst"} << 1;
        QTest::newRow("download mode") << "stackedDownloadModeRight"
                                       << QStringList{"pageDownloadModeExit", "pageDownloadModeRetry",
                                                      "pageDownloadModeSuccess"}
                                       << 0;
        QTest::newRow("kestro mode") << "stackedKestroModeRight"
                                     << QStringList{"pageKestroModeNext", "pageKestroModeRetry",
                                                    "pageKestroModeSuccess"}
                                     << 0;
        QTest::newRow("broken") << "stackedBroken"
                                << QStringList{"pageBrickedType", "pageBrokenStart", "pageSelectModel",
                                               "pageEnterDownloadMode", "pageFlash"}
                                << 0;
    }
    void pageOrder()
    {
        QFETCH(QString, stack);
        QFETCH(QStringList, pages);
        QFETCH(int, current);
        QFrame frame;
        Ui::frmStartup ui;
        ui.setupUi(&frame);
        // The plain frame has no name of its own before setupUi, so the name read here comes from
        // the form.
        QCOMPARE(frame.objectName(), QString("frmStartup"));
        auto *w = frame.findChild<QStackedWidget *>(stack);
        // A stack name that is not in the form gives a null pointer, which the loop below would
        // dereference.
        QVERIFY(w);
        QStringList got;
        for (int i = 0; i < w->count(); ++i)
            got << w->widget(i)->objectName();
        // Comparing the whole list catches a missing, an added and a swapped page alike.
        QCOMPARE(got, pages);
        QCOMPARE(w->currentIndex(), current);
    }

    void superUserTabs()
    {
        QFrame frame;
        Ui::frmStartup ui;
        ui.setupUi(&frame);
        QCOMPARE(ui.tabSuperUser->currentIndex(), 1);
        QCOMPARE(ui.tabSuperUser->tabText(0), QString("Super SU"));
        QCOMPARE(ui.tabSuperUser->widget(2)->objectName(), QString("pageKinguser"));
    }

    // A language change re-applies the source texts in the form's context,
    // clears the "empty text" labels and leaves the code's labels alone.
    void retranslation()
    {
        QFrame frame;
        Ui::frmStartup ui;
        ui.setupUi(&frame);
        // These four texts are set beforehand to tell apart the labels that retranslateUi empties
        // (the first two) from those it does not touch (the last two).
        ui.lblDeviceName->setText("Phone X");
        ui.lblScanTips1State->setText("state");
        ui.lblNoDeviceTitle->setText("from code");
        ui.lblFAQTips->setText("faq");
        MarkingTranslator translator;
        QCoreApplication::installTranslator(&translator);
        ui.retranslateUi(&frame);
        // The widgets already hold the marked texts as plain strings, and a bare QFrame has no
        // handler that would retranslate them, so they survive the removal.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(ui.btnBack->text(), QString("T:Back"));
        QCOMPARE(ui.lblConnectFailedTop->text(),
                 QString("T:Failed to connect the device, click \"Retry\" to reconnect it"));
        QCOMPARE(ui.tabSuperUser->tabText(1), QString("T:Super User"));
        QCOMPARE(ui.btnDataBackup->text(), QString("T:Device Data Backup"));
        QCOMPARE(ui.lblDeviceName->text(), QString());
        QCOMPARE(ui.lblScanTips1State->text(), QString());
        // An empty source text sent through the translator would come back as "T:", so an empty
        // button shows that the form does not look its text up.
        QCOMPARE(ui.btnHome->text(), QString());
        QCOMPARE(ui.lblNoDeviceTitle->text(), QString("from code"));
        QCOMPARE(ui.lblFAQTips->text(), QString("faq"));
    }

    void flashRowsShareTheirGridRow()
    {
        QFrame frame;
        Ui::frmStartup ui;
        ui.setupUi(&frame);
        auto *grid = qobject_cast<QGridLayout *>(ui.frmFlashMidRight->layout());
        QVERIFY(grid);
        const QList<QPair<QWidget *, QWidget *>> rows = {{ui.lblFlashDownloadText, ui.frmFlashDownload},
                                                         {ui.lblFlashReocveryText, ui.frmFlashRecovery},
                                                         {ui.lblFlashRepairText, ui.frmFlashRepair},
                                                         {ui.lblFlashWaitScanText, ui.frmFlashWaitScan}};
        // One expected grid row for each pair above, in the same order; the text and its frame
        // must both lie in it.
        const int expectedRow[] = {0, 2, 3, 4};
        for (int i = 0; i < rows.size(); ++i) {
            int r, c, rs, cs;
            grid->getItemPosition(grid->indexOf(rows[i].first), &r, &c, &rs, &cs);
            QCOMPARE(r, expectedRow[i]);
            QCOMPARE(cs, 2);
            grid->getItemPosition(grid->indexOf(rows[i].second), &r, &c, &rs, &cs);
            QCOMPARE(r, expectedRow[i]);
            // A text that starts in column 0 and spans two columns fills columns 0 and 1, which
            // leaves column 2 for its frame.
            QCOMPARE(c, 2);
        }
        // With this switch on, QLabel opens a clicked link itself; with it off, as on the next
        // label, it emits linkActivated and leaves the link to the code.
        QVERIFY(ui.lblPermission->openExternalLinks());
        QVERIFY(!ui.lblNoDeviceTips2->openExternalLinks());
    }
};

APP_TEST_MAIN(TestStartupForm)
#include "tst_startupform.moc"
