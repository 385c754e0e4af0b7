/*
 * Checks two widgets of the broken-phone pages: a phone-state choice made of a radio button and a
 * text label, and a step that plays a movie for a set time. Mouse events are sent straight to the
 * label, so no real pointer is needed, and signals are recorded by spies attached before the
 * action. The step is driven in the order movie, duration, play and, where a test needs it, stop,
 * with the event loop run in between so that its time can pass.
 */
#include "common/TestEnvironment.h"

#include "broken/FrmBrickedPhoneState.h"
#include "broken/FrmEnterDownloadModeStep.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

class TestBrokenSteps : public QObject
{
    Q_OBJECT

    static QString stepMovie() { return YvResourceMgr::resourcesPath() + "/images/startup/download_step_1.gif"; }

    // sendEvent() delivers before it returns, so a test may check the widget on the next line.
    // Button events need a real QMouseEvent because their receivers read position and button from
    // it; Enter and Leave are told apart by type alone.
    static void send(QObject *target, QEvent::Type type)
    {
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) {
            QMouseEvent e(type, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &e);
        } else {
            QEvent e(type);
            QApplication::sendEvent(target, &e);
        }
    }

private slots:
    // Mouse gestures over the text of a phone-state choice: what is emitted
    // and whether the choice is checked once the mouse has left.
    void stateTextGestures_data()
    {
        // The emitted column lists the arguments of the signal in order, so an empty list means
        // that nothing may be emitted.
        QTest::addColumn<bool>("checkedBefore");
        QTest::addColumn<bool>("click");
        QTest::addColumn<QVariantList>("emitted");
        QTest::addColumn<bool>("checkedAfter");
        QTest::newRow("hover unchecked") << false << false << QVariantList{} << false;
        QTest::newRow("hover checked") << true << false << QVariantList{} << true;
        // Hovering already shows the radio button as checked, so a click cannot simply invert what
        // is shown. It inverts the state from before the hover: unchecked gives true here, checked
        // gives false in the next row.
        QTest::newRow("click unchecked") << false << true << QVariantList{true} << true;
        QTest::newRow("click checked") << true << true << QVariantList{false} << false;
    }
    void stateTextGestures()
    {
        QFETCH(bool, checkedBefore);
        QFETCH(bool, click);
        QFETCH(QVariantList, emitted);
        QFETCH(bool, checkedAfter);

        FrmBrickedPhoneState state;
        state.setText("Black screen");
        auto *text = state.findChild<QLabel *>("lblStateText");
        auto *radio = state.findChild<QRadioButton *>("radioBricked");
        QVERIFY(text && radio);
        QCOMPARE(text->text(), QString("Black screen"));
        QSignalSpy spy(&state, &FrmBrickedPhoneState::chkIsChecked);
        state.setChecked(checkedBefore);
        // Setting the state from code must stay silent; only user actions are reported.
        QCOMPARE(spy.count(), 0);

        send(text, QEvent::Enter);
        // Entering the text shows the button checked in each row, including those that began
        // unchecked.
        QVERIFY(radio->isChecked());
        if (click) {
            send(text, QEvent::MouseButtonPress);
            // The press on the text is mirrored on the button, which looks pressed until the
            // release.
            QVERIFY(radio->isDown());
            send(text, QEvent::MouseButtonRelease);
            QVERIFY(!radio->isDown());
        }
        // Leaving ends the preview: without a click the button returns to its earlier state, with
        // one it keeps the new state.
        send(text, QEvent::Leave);

        QVariantList got;
        for (const auto &args : spy)
            got << args.at(0);
        QCOMPARE(got, emitted);
        QCOMPARE(radio->isChecked(), checkedAfter);
    }

    void radioClickEmitsItsNewState()
    {
        FrmBrickedPhoneState state;
        auto *radio = state.findChild<QRadioButton *>("radioBricked");
        QSignalSpy spy(&state, &FrmBrickedPhoneState::chkIsChecked);
        radio->click();
        // The second click unchecks the button, so it behaves like a check box and not like a
        // member of an exclusive group.
        radio->click();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toBool(), true);
        QCOMPARE(spy.at(1).at(0).toBool(), false);
    }

    void stepFinishesAfterItsTime()
    {
        FrmEnterDownloadModeStep step;
        step.resize(200, 200);
        step.setMovieFile(stepMovie());
        step.setMovieDuration(50);
        // Attached before playing starts, so that the signal cannot be missed.
        QSignalSpy finished(&step, &FrmEnterDownloadModeStep::sgMovieFinished);
        step.playMovie();
        auto *movieLabel = step.findChild<QLabel *>("lblMovie");
        // The step itself is never shown, so isVisible() would be false for its children in any
        // case. isHidden() reports only whether the label itself was hidden.
        QVERIFY(movieLabel && !movieLabel->isHidden());
        QVERIFY(step.isPlaying());
        QVERIFY(finished.wait(2000));
        QCOMPARE(finished.count(), 1);
        // Reaching the end clears the playing state although the label still shows its picture, so
        // the two must be tracked apart.
        QVERIFY(!step.isPlaying());
        // The last frame stays until the step is stopped.
        QVERIFY(!movieLabel->isHidden());
        step.stop();
        QVERIFY(movieLabel->isHidden());
    }

    void stoppedOrEndlessStepNeverFinishes_data()
    {
        QTest::addColumn<int>("duration");
        QTest::addColumn<bool>("stopEarly");
        // A duration of 0 means no end: the step is still playing after the wait.
        QTest::newRow("duration 0") << 0 << false;
        QTest::newRow("stopped before its time") << 100 << true;
    }
    void stoppedOrEndlessStepNeverFinishes()
    {
        QFETCH(int, duration);
        QFETCH(bool, stopEarly);
        FrmEnterDownloadModeStep step;
        step.setMovieFile(stepMovie());
        step.setMovieDuration(duration);
        QSignalSpy finished(&step, &FrmEnterDownloadModeStep::sgMovieFinished);
        step.playMovie();
        if (stopEarly)
            step.stop();
        // Three times the duration of the stopped row, so a timer that survived stop() would have
        // fired by now.
        QTest::qWait(300);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(step.isPlaying(), !stopEarly);
    }

    void stepWithoutMovieDoesNothing()
    {
        FrmEnterDownloadModeStep step;
        // A duration alone starts nothing: the label stays hidden and no finish is reported,
        // though the wait is longer than the 10 set here.
        step.setMovieDuration(10);
        QSignalSpy finished(&step, &FrmEnterDownloadModeStep::sgMovieFinished);
        step.playMovie();
        QVERIFY(step.findChild<QLabel *>("lblMovie")->isHidden());
        QTest::qWait(50);
        QCOMPARE(finished.count(), 0);
        // Stopping a step that never played must be harmless.
        step.stop();
    }

    void firstMovieStays()
    {
        FrmEnterDownloadModeStep step;
        step.setMovieFile(stepMovie());
        // This path names no file, so a step that took it over would have nothing to play. Playing
        // afterwards shows that the first movie was kept.
        step.setMovieFile(QStringLiteral("/nonexistent/other.gif"));
        step.playMovie();
        QVERIFY(step.isPlaying());
    }
};

APP_TEST_MAIN(TestBrokenSteps)
#include "tst_brokensteps.moc"
