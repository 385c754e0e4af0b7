/*
 * Checks how the start frame builds, keeps and accepts a choice of data types, reading its members
 * and calling its slots directly. Type numbers index the list of boxes, so the tests compare plain
 * sets of numbers against it. Tests that need a phone plug one into the fixture first, then open
 * the choice page and accept it or let a rescan pass it. What follows is read from the current
 * page, the root check flag, the statistics or the written records. The fixture is rebuilt for
 * each row, so phones and records do not carry over.
 */
#include "StartupScanFixture.h"

#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "gendra/DataCollect.h"
#include "morvit/PRBackup.h"
#include "ui_frmStartup.h"
#include "vantor/UniDevice.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>

// The data-type choice of the start frame: the eleven boxes, their groups,
// the choice kept per phone and its acceptance.
class TestStartupChoice : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupScanFixture> m_fixture;

    // Writes every box, so types missing from the set are cleared too, and numbers outside the
    // list are ignored. The state is set directly, without the clicked signal a user would cause.
    static void setChecks(FrmStartup &frame, const QSet<int> &checked)
    {
        for (int i = 0; i < frame.m_lstTypeChecks.size(); ++i)
            frame.m_lstTypeChecks[i]->setCheckState(checked.contains(i) ? Qt::Checked : Qt::Unchecked);
    }

    static QSet<int> checkedTypes(FrmStartup &frame)
    {
        QSet<int> types;
        for (int i = 0; i < frame.m_lstTypeChecks.size(); ++i)
            if (frame.m_lstTypeChecks[i]->checkState() == Qt::Checked)
                types.insert(i);
        return types;
    }

    // The counts the statistics gained since `before`.
    static QMap<QString, qint64> gained(const QMap<QString, qint64> &before)
    {
        // A key absent from before counts as 0, and unchanged keys are dropped: {A: 2} followed by
        // {A: 2, B: 1} gives {B: 1}. The pending counts add up across rows, so only the difference
        // can be compared.
        QMap<QString, qint64> diff;
        const QMap<QString, qint64> now = DataCollect::pending();
        for (auto it = now.begin(); it != now.end(); ++it)
            if (it.value() != before.value(it.key()))
                diff.insert(it.key(), it.value() - before.value(it.key()));
        return diff;
    }

private slots:
    void init() { m_fixture = std::make_unique<StartupScanFixture>(); }
    // Qt Test calls this after a failed row as well, so the next one still starts without the old
    // fixture.
    void cleanup() { m_fixture.reset(); }

    void layoutOfTheBoxes()
    {
        FrmStartup frame;
        // A failed comparison leaves the test here, before the list is indexed further down.
        QCOMPARE(frame.m_lstTypeChecks.size(), 11);
        auto *grid = qobject_cast<QGridLayout *>(frame.ui->frmCheckBoxContinuer->layout());
        QVERIFY(grid);
        // An empty cell has no item, so it yields an empty string that can be compared like a
        // name; row 3 relies on this.
        const auto at = [grid](int row, int column) {
            QLayoutItem *item = grid->itemAtPosition(row, column);
            return item && item->widget() ? item->widget()->objectName() : QString();
        };
        QCOMPARE(at(0, 0), QString("checkBoxMessage"));
        // Containers run three to a row and start again under the media box: number 5 sits at row
        // 1 + 5 / 3 = 2, column 2, and number 10 is the fifth media type, at row 5 + 4 / 3 = 6,
        // column 1.
        QCOMPARE(at(1, 0), QString("frmCBoxContainer0"));
        QCOMPARE(at(2, 2), QString("frmCBoxContainer5"));
        QCOMPARE(at(3, 0), QString());
        QCOMPARE(at(4, 0), QString("checkBoxMedia"));
        QCOMPARE(at(5, 0), QString("frmCBoxContainer6"));
        QCOMPARE(at(6, 1), QString("frmCBoxContainer10"));
        QCOMPARE(at(7, 0), QString("checkBoxAll"));
        QCOMPARE(frame.m_pChkAll->text(), QString("Select All"));
        QCOMPARE(frame.m_lstTypeChecks[3]->text(), PRBackup::dataTypeName(3));
    }

    void groupCheckState_data()
    {
        QTest::addColumn<QSet<int>>("checked");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("state");
        // A range that is negative, empty or runs past the eleven boxes answers Checked even with
        // nothing ticked. 6 + 6 = 12 is one too many, while 6 + 5 = 11 in the "all" row just fits.
        QTest::newRow("first below 0") << QSet<int>() << -1 << 3 << int(Qt::Checked);
        QTest::newRow("count 0") << QSet<int>() << 0 << 0 << int(Qt::Checked);
        QTest::newRow("beyond the list") << QSet<int>() << 6 << 6 << int(Qt::Checked);
        QTest::newRow("all") << QSet<int>{6, 7, 8, 9, 10} << 6 << 5 << int(Qt::Checked);
        // The media types are ticked on purpose: boxes outside the asked range must not turn the
        // result partial.
        QTest::newRow("none") << QSet<int>{6, 7, 8, 9, 10} << 0 << 6 << int(Qt::Unchecked);
        QTest::newRow("some") << QSet<int>{2} << 0 << 6 << int(Qt::PartiallyChecked);
    }
    void groupCheckState()
    {
        QFETCH(QSet<int>, checked);
        QFETCH(int, first);
        QFETCH(int, count);
        QFETCH(int, state);
        FrmStartup frame;
        setChecks(frame, checked);
        QCOMPARE(int(frame.groupCheckState(first, count)), state);
    }

    void groupBoxesFollowTheTypes()
    {
        FrmStartup frame;
        // Set by code and not clicked, so the types have to follow the state change itself.
        frame.m_pChkAll->setCheckState(Qt::Checked);
        QCOMPARE(checkedTypes(frame), StartupScanFixture::allTypes());

        // One media type off: its group and Select All turn partial.
        frame.m_lstTypeChecks[8]->click();
        QCOMPARE(frame.m_pChkMedia->checkState(), Qt::PartiallyChecked);
        QCOMPARE(frame.m_pChkAll->checkState(), Qt::PartiallyChecked);
        QCOMPARE(frame.m_pChkMessage->checkState(), Qt::Checked);
        frame.m_lstTypeChecks[8]->click();
        QCOMPARE(frame.m_pChkMedia->checkState(), Qt::Checked);
        QCOMPARE(frame.m_pChkAll->checkState(), Qt::Checked);

        // Clicking the partial message box checks the whole group, not none.
        frame.m_lstTypeChecks[1]->click();
        // A partial box already counts as checked for isChecked(), so a plain toggle would clear
        // the group; the click has to lead to Checked instead.
        QCOMPARE(frame.m_pChkMessage->checkState(), Qt::PartiallyChecked);
        frame.m_pChkMessage->click();
        QCOMPARE(frame.m_pChkMessage->checkState(), Qt::Checked);
        QCOMPARE(checkedTypes(frame), StartupScanFixture::allTypes());

        // Select All off clears every box and both groups.
        frame.m_pChkAll->click();
        QCOMPARE(checkedTypes(frame), QSet<int>());
        QCOMPARE(frame.m_pChkMessage->checkState(), Qt::Unchecked);
        QCOMPARE(frame.m_pChkMedia->checkState(), Qt::Unchecked);
    }

    // A phone seen before gets its last types added to the boxes' states;
    // a new one gets every type.
    void lastTypesPerPhone()
    {
        QVERIFY(m_fixture->plug("KNOWN1"));
        FrmStartup frame;
        StartupScanFixture::openChoice(frame);
        setChecks(frame, {9});
        // The key is the serial in lower case although the phone was plugged as KNOWN1, so the
        // lookup must fold the case. The stored {0, 3} joins the ticked {9} and replaces nothing,
        // giving {0, 3, 9}.
        frame.m_mapLastTypes.insert("known1", {0, 3});
        frame.onShowChooseFile();
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepChooseFile);
        QCOMPARE(checkedTypes(frame), QSet<int>({0, 3, 9}));

        // Without an entry the same phone counts as new. The boxes are cleared first so that the
        // full set can only come from onShowChooseFile.
        frame.m_mapLastTypes.clear();
        setChecks(frame, {});
        frame.onShowChooseFile();
        QCOMPARE(checkedTypes(frame), StartupScanFixture::allTypes());
    }

    void statisticsOfTheChoice_data()
    {
        QTest::addColumn<QSet<int>>("checked");
        QTest::addColumn<QStringList>("lines");
        const QStringList names = PRBackup::dataTypeConfigNames();
        // A full choice is counted as one line, not as eleven.
        QTest::newRow("select all") << StartupScanFixture::allTypes() << QStringList{"Type{All}"};
        QTest::newRow("two types") << QSet<int>{1, 7}
                                   << QStringList{QString("Type{%1}").arg(names[1]), QString("Type{%1}").arg(names[7])};
    }
    void statisticsOfTheChoice()
    {
        QFETCH(QSet<int>, checked);
        QFETCH(QStringList, lines);
        FrmStartup frame;
        setChecks(frame, checked);
        // Taken before collectScanTypes, which returns the set and also does the counting.
        const QMap<QString, qint64> before = DataCollect::pending();
        QCOMPARE(frame.collectScanTypes(), checked);
        QStringList counted = gained(before).keys();
        // QMap hands out its keys in ascending order, so the expected lines are sorted to match.
        lines.sort();
        QCOMPARE(counted, lines);
    }

    void emptyChoiceIsRefused()
    {
        QVERIFY(m_fixture->plug("EMPTY1"));
        FrmStartup frame;
        StartupScanFixture::openChoice(frame);
        // A phone not seen before starts with every type ticked, so one click empties the choice.
        frame.m_pChkAll->click();
        MessageBoxAnswer answer({QDialogButtonBox::Ok});
        frame.ui->btnChoseFileFinish->click();
        QCOMPARE(answer.texts, QStringList{"Please choose at least one file type to scan."});
        QCOMPARE(frame.ui->stackedRecovery->currentWidget(), frame.ui->pageStepChooseFile);
        // The refusal has to come before the root check starts, not just keep the page in place.
        QVERIFY(!frame.m_bRootChecked);
    }

    // A rescan passes the choice page with the shown selection.
    void rescanPassesThePage_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("passes");
        // Mode 0 stops at the choice page and leaves the chosen types empty; 1 and 2 go on to
        // scanning with every type, since the phone is new.
        QTest::newRow("back home") << 0 << false;
        QTest::newRow("rescan") << 1 << true;
        QTest::newRow("root rescan") << 2 << true;
    }
    void rescanPassesThePage()
    {
        QFETCH(int, mode);
        QFETCH(bool, passes);
        QVERIFY(m_fixture->plug("RESCAN1"));
        FrmStartup frame;
        StartupScanFixture::dressFrame(frame);
        frame.showFunction(0);
        // Lets the event loop run, so that work queued by showFunction(0) is handled before the
        // rescan mode is set.
        QTest::qWait(50);
        frame.setRescanMode(mode);
        frame.onShowChooseFile();
        QCOMPARE(frame.ui->stackedRecovery->currentWidget() == frame.ui->pageStepScanDevice, passes);
        QCOMPARE(frame.m_bRootChecked, passes);
        QCOMPARE(frame.m_setChosenTypes, passes ? StartupScanFixture::allTypes() : QSet<int>());
    }

    // Accepting while the phone is not ready restarts adb and waits for the
    // phone on the analysing page; the choice is re-run when it is back.
    void notReadyPhoneRestartsAdb()
    {
        UniDevice *phone = m_fixture->plug("NOTREADY1");
        QVERIFY(phone);
        FrmStartup frame;
        StartupScanFixture::dressFrame(frame);
        StartupScanFixture::openChoice(frame);
        // The state changes only after the page is open, so it is the accepting click that meets a
        // phone that is not ready.
        phone->setCurMessage(27);
        frame.ui->btnChoseFileFinish->click();
        QVERIFY(frame.m_bReconnectAfterSeize);
        QVERIFY(!frame.m_bRootChecked);
        QCOMPARE(frame.ui->stackedStepScanDevice->currentWidget(), frame.ui->pagePrepare);
        QVERIFY(frame.m_mapRotating.contains(frame.ui->lblScanTips1State));
        // Ready again: the same choice starts the root check.
        phone->setCurMessage(13);
        // The slot is called directly in place of the phone's return. The choice was never
        // cleared, so it can be accepted a second time without ticking anything.
        frame.onBtnChoseFileClicked();
        QVERIFY(frame.m_bRootChecked);
        // The serial is kept here as plugged, unlike the lower-case key of the last types.
        QCOMPARE(frame.m_strRootCheckSerial, QString("NOTREADY1"));
    }

    // Unknown USB ids are reported once the choice page is shown.
    void newVidPidReport_data()
    {
        QTest::addColumn<QString>("vid");
        QTest::addColumn<QString>("pid");
        QTest::addColumn<bool>("reported");
        QTest::newRow("known") << "04E8"
                               << "6860" << false;
        QTest::newRow("unknown") << "FFFE"
                                 << "0001" << true;
    }
    void newVidPidReport()
    {
        QFETCH(QString, vid);
        QFETCH(QString, pid);
        QFETCH(bool, reported);
        // Only these three values are given; the brand and model compared below come from the
        // fixture.
        QVERIFY(m_fixture->plug("VIDPID1", QJsonObject{{"vid", vid}, {"pid", pid}, {"androidVersion", "8.1"}}));
        FrmStartup frame;
        frame.showFunction(0);
        QTest::qWait(50);
        // Records written while plugging in and showing the page are dropped, so the count covers
        // onShowChooseFile alone.
        StartupScanFixture::clearRecords();
        frame.onShowChooseFile();
        const QList<QJsonObject> reports = StartupScanFixture::records(".report");
        // Also guards first() below, which needs a non-empty list.
        QCOMPARE(reports.size(), reported ? 1 : 0);
        if (!reported)
            return;
        const QJsonObject r = reports.first();
        QStringList keys = r.keys();
        keys.sort();
        // Comparing the whole key list makes an added field fail as well as a lost one.
        QCOMPARE(keys,
                 QStringList({"brand", "date_create", "model", "os_info", "pid", "product_id", "product_version",
                              "type", "version", "vid"}));
        QCOMPARE(r.value("type").toString(), QString("NEWVIDPID"));
        QCOMPARE(r.value("vid").toString(), vid);
        QCOMPARE(r.value("pid").toString(), pid);
        QCOMPARE(r.value("brand").toString(), QString("SAMSUNG"));
        QCOMPARE(r.value("model").toString(), QString("SM-N9005"));
        QCOMPARE(r.value("version").toString(), QString("8.1"));
        // The date is text holding seconds since the epoch. Text that is not a number converts to
        // 0 and fails the one-minute window.
        QVERIFY(qAbs(r.value("date_create").toString().toLongLong() - QDateTime::currentSecsSinceEpoch()) < 60);
    }
};

APP_TEST_MAIN(TestStartupChoice)
#include "tst_startupchoice.moc"
