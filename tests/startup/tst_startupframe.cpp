/*
 * Drives FrmStartup with no phone connected, setting its members and stacked pages directly and
 * then clicking, polishing or sending events to see how it reacts. A test that needs a frame
 * builds its own, but the product, the language, the skin and the captured events belong to the
 * whole process. Tests therefore write the product file before they build the frame that should
 * see it, and put brand and language back when they change them. Background threads of
 * ThreadAdbConflict are stopped after every test so that none runs on into the next.
 */
#include "common/FrameEventCapture.h"
#include "common/MessageBoxAnswer.h"
#include "common/TestEnvironment.h"

#include "broken/BrokenDownloadInfo.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "gendra/AppOptions.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvMessageBox.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"
#include "ui_frmStartup.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMovie>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// One temporary folder serves the whole run: it takes product.json and gives the adb process root
// its path, and QTemporaryDir deletes it together with the test object.
class TestStartupFrame : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes a product description, points APP_PRODUCT_FILE at it and reloads the product
    // information. Every call replaces the whole file, so an option left out returns to its
    // default: after a call with uiSimple "1", a plain useProduct("Nordav") makes it empty again.
    void useProduct(const QByteArray &brand, const QByteArray &apkName = "Kestro Helper",
                    const QString &uiSimple = QString())
    {
        const QJsonObject params{
            {"apkName", QString(apkName)}, {"allowFAQ", "https://faq.example/allow"}, {"uiSimple", uiSimple}};
        const QJsonObject product{{"brand", QString(brand)},
                                  {"productName", "Reclaim Desk"},
                                  {"productID", "frame-test"},
                                  {"extendParams", QJsonObject{{"*", params}}}};
        QFile f(m_dir.filePath("product.json"));
        // A failing QVERIFY returns from this helper only; the test is marked as failed, but its
        // caller carries on.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QJsonDocument(product).toJson());
        // Closing writes out what QFile still buffers, so the JSON is complete on disk before the
        // reload.
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
    }

    // Puts the frame into the state of one case of the decision list.
    static void enterCase(FrmStartup &frame, int which)
    {
        Ui::frmStartup *ui = frame.ui;
        // The numbers are the leading digits of the row names in confirmations_data. 71 is a
        // second way into case 7, and everything else, including 8, lands in the idle default.
        switch (which) {
        case 1:
            ui->stackedStartupRight->setCurrentWidget(ui->pageRecovery);
            ui->stackedRecovery->setCurrentWidget(ui->pageStepChooseFile);
            break;
        case 2: frame.m_bRooting = true; break;
        case 3:
            // The root buttons sit inside nested stacks, so the outer pages are chosen as well as
            // the innermost one.
            ui->stackedStartupRight->setCurrentWidget(ui->pageRecovery);
            ui->stackedRecovery->setCurrentWidget(ui->pageStepScanDevice);
            ui->stackedRootTips->setCurrentWidget(ui->ButtonTips);
            break;
        case 4:
            frame.m_bPreparing = true;
            // Starts from "not paused", so that a pause found after the question can only come
            // from the answer.
            frame.m_bPaused = false;
            break;
        case 5: frame.m_bPermissionStage = true; break;
        case 6: frame.showLeavingMode(); break;
        case 7: frame.m_nFlashState = 2; break;
        // Case 7 is entered above by state 2 alone, with the flash page not selected; here it is
        // state 1 with the flash page in front.
        case 71:
            ui->stackedStartupRight->setCurrentWidget(ui->pageBroken);
            ui->stackedBroken->setCurrentWidget(ui->pageFlash);
            frame.m_nFlashState = 1;
            break;
        default:
            // A broken mode other than 0 lets the test see whether going home resets it, although
            // no question is asked.
            frame.m_nBrokenMode = 1;
            frame.m_nFlashState = 0;
            break;
        }
    }

private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        // The folder "proc" is never created here, so the adb processes of the machine running the
        // tests are not found under this root.
        setAdbProcessRoot(m_dir.filePath("proc"));
        ThreadAdbConflict::setPollInterval(20);
        useProduct("Nordav");
        YvResourceMgr::setCurrentLanguage("en");
    }

    // QtTest calls this after every data row too, also after a failed one, so a thread started by
    // one frame is gone before the next frame is built.
    void cleanup() { ThreadAdbConflict::stopAllAndWait(); }

    // Back steps through the broken-phone history and goes home when there
    // is none; Home always goes home. Both leave the broken stage on home.
    void backAndHome_data()
    {
        QTest::addColumn<int>("function");
        // How many pages are opened after the start page, which is also the expected length of the
        // history before the click.
        QTest::addColumn<int>("steps");
        QTest::addColumn<bool>("home");
        QTest::addColumn<bool>("goesHome");
        // Read only when the click stays in the broken-phone pages, hence empty in the rows that
        // go home.
        QTest::addColumn<QString>("brokenPage");
        QTest::newRow("back, recover page") << 0 << 0 << false << true << QString();
        QTest::newRow("back, broken start") << 1 << 0 << false << true << QString();
        QTest::newRow("back, one step") << 1 << 1 << false << false << "pageBrokenStart";
        // Start page, model page, guide: the history then holds the first two, so Back shows
        // pageSelectModel and one entry is left.
        QTest::newRow("back, two steps") << 1 << 2 << false << false << "pageSelectModel";
        QTest::newRow("home, two steps") << 1 << 2 << true << true << QString();
        QTest::newRow("back, backup page") << 2 << 0 << false << true << QString();
    }
    void backAndHome()
    {
        QFETCH(int, function);
        QFETCH(int, steps);
        QFETCH(bool, home);
        QFETCH(bool, goesHome);
        QFETCH(QString, brokenPage);
        FrmStartup frame;
        frame.showFunction(function);
        if (steps >= 1)
            frame.showSelectModel();
        if (steps >= 2)
            frame.showEnterDownloadMode();
        // Each of the two calls above puts the page it leaves on the history, so two steps give
        // two entries.
        QCOMPARE(frame.m_vecBrokenHistory.size(), steps);
        // The spy is attached after the pages are opened, so it counts only what the click itself
        // sends.
        QSignalSpy hide(&frame, &FrmStartup::sgHideMainWindow);
        (home ? frame.ui->btnHome : frame.ui->btnBack)->click();
        QCOMPARE(hide.count(), goesHome ? 1 : 0);
        if (goesHome) {
            QCOMPARE(hide.at(0).at(0).toInt(), 0);
            QCOMPARE(frame.m_nBrokenMode, 0);
            // Only Home has entries to throw away; in the rows where Back goes home, the history
            // was empty to begin with.
            if (home)
                QVERIFY(frame.m_vecBrokenHistory.isEmpty());
        } else {
            QCOMPARE(frame.ui->stackedBroken->currentWidget()->objectName(), brokenPage);
            // Back uses up one entry and keeps the broken mode, unlike the way home, which sets it
            // to 0.
            QCOMPARE(frame.m_vecBrokenHistory.size(), steps - 1);
            QCOMPARE(frame.m_nBrokenMode, 1);
        }
    }

    void backFromFlashPageResetsItsState()
    {
        FrmStartup frame;
        frame.showFunction(1);
        frame.showSelectModel();
        // The page is switched directly and not through the history, which therefore still holds
        // only pageBrokenStart.
        frame.ui->stackedBroken->setCurrentWidget(frame.ui->pageFlash);
        // A value other than the initial one, so that the reset by Back can be seen.
        frame.ui->lblFlashStateImage->setProperty("FlashState", "Recovering");
        frame.ui->btnBack->click();
        QCOMPARE(frame.ui->lblFlashStateImage->property("FlashState").toString(), QString("Downloading"));
        // The phone has to enter download mode again: the guide, then the
        // pages of the history.
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageEnterDownloadMode);
        // The first Back left the history alone; had it taken the entry, this click would go home
        // instead of showing pageBrokenStart.
        frame.ui->btnBack->click();
        QCOMPARE(frame.ui->stackedBroken->currentWidget(), frame.ui->pageBrokenStart);
    }

    // The decision list of confirmExit and confirmGoHome, each case with
    // the box answered: the result, the question asked and what is left.
    void confirmations_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("goHome");
        QTest::addColumn<int>("answer"); // the standard button pressed, 0 when no box is expected
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("question");
        const QString exitQ = "Are you sure you want to exit?";
        const QString homeQ = "Are you sure to go back to the main interface?";
        const QString brick = "Exiting the program now will probably make your device into a brick";
        // The "answer" column is declared as int, and QtTest requires streamed values of exactly
        // that type, so the enum values are converted here.
        const int yes = QDialogButtonBox::Yes, no = QDialogButtonBox::No, ok = QDialogButtonBox::Ok,
                  cancel = QDialogButtonBox::Cancel;
        QTest::newRow("1 exit yes") << 1 << false << yes << true << exitQ;
        QTest::newRow("1 exit no") << 1 << false << no << false << exitQ;
        QTest::newRow("1 home yes") << 1 << true << yes << true << homeQ;
        QTest::newRow("2 rooting exit yes") << 2 << false << yes << true << exitQ;
        QTest::newRow("2 rooting home yes") << 2 << true << yes << true << homeQ;
        QTest::newRow("2 rooting home no") << 2 << true << no << false << homeQ;
        QTest::newRow("3 root buttons exit no") << 3 << false << no << false << exitQ;
        QTest::newRow("3 root buttons home yes") << 3 << true << yes << true << homeQ;
        QTest::newRow("4 preparing exit yes") << 4 << false << yes << true << exitQ;
        QTest::newRow("4 preparing home yes") << 4 << true << yes << true << homeQ;
        QTest::newRow("4 preparing home no") << 4 << true << no << false << homeQ;
        QTest::newRow("5 permission home yes") << 5 << true << yes << true << homeQ;
        QTest::newRow("5 permission home no") << 5 << true << no << false << homeQ;
        // A button the box does not have: the answerer closes the box instead.
        QTest::newRow("5 permission home closed") << 5 << true << int(QDialogButtonBox::Close) << true << homeQ;
        // The permission stage is a case for going home only: leaving the program gets true at
        // once, without a box.
        QTest::newRow("5 not a case on exit") << 5 << false << 0 << true << QString();
        // The one case that refuses whatever is pressed: the answer is Yes and the result is still
        // false, for exit and home alike.
        QTest::newRow("6 leaving exit") << 6 << false << yes << false << "Please wait process to complete";
        QTest::newRow("6 leaving home") << 6 << true << yes << false << "Please wait process to complete";
        // The flash warning is answered with OK or Cancel, where the other questions with a choice
        // use Yes and No.
        QTest::newRow("7 flashing exit ok") << 7 << false << ok << true << brick;
        QTest::newRow("7 flashing home cancel") << 7 << true << cancel << false << brick;
        QTest::newRow("7 downloading exit cancel") << 71 << false << cancel << false << brick;
        QTest::newRow("8 idle exit") << 8 << false << 0 << true << QString();
        QTest::newRow("8 idle home") << 8 << true << 0 << true << QString();
    }
    void confirmations()
    {
        QFETCH(int, which);
        QFETCH(bool, goHome);
        QFETCH(int, answer);
        QFETCH(bool, result);
        QFETCH(QString, question);
        FrmStartup frame;
        frame.show();
        enterCase(frame, which);

        // An empty list prepares no answer, for the rows in which no box may appear.
        MessageBoxAnswer answerer(answer > 0 ? QVector<int>{answer} : QVector<int>{});
        QCOMPARE(goHome ? frame.confirmGoHome() : frame.confirmExit(), result);
        const QStringList texts = answerer.texts;
        if (question.isEmpty()) {
            QVERIFY(texts.isEmpty());
        } else {
            QCOMPARE(texts.size(), 1);
            // The table may give just the opening words of a longer warning, so only the start is
            // compared.
            QVERIFY2(texts.first().startsWith(question), qPrintable(texts.first()));
        }

        // What each case leaves behind.
        if (which == 2) {
            // Yes on exit leaves the rooting flag set and marks the rooting as cancelled; Yes on
            // home clears the flag and sets no cancel mark; No changes neither.
            QCOMPARE(frame.m_bRooting, !(result && goHome));
            QCOMPARE(frame.m_bRootCancelled, result && !goHome);
        }
        if (which == 4) {
            // The same pattern as for rooting: Yes on exit pauses the preparation but keeps it,
            // Yes on home ends it without a pause, and No lets it run on.
            QCOMPARE(frame.m_bPreparing, !(result && goHome));
            QCOMPARE(frame.m_bPaused, result && !goHome);
        }
        // Asking to go home ends the permission stage even when the answer is No, so the result
        // plays no part in this check.
        if (which == 5)
            QCOMPARE(frame.m_bPermissionStage, !goHome);
        // Going home resets the mode to 0 without a question, while exit leaves the 1 that
        // enterCase set.
        if (which == 8)
            QCOMPARE(frame.m_nBrokenMode, goHome ? 0 : 1);
    }

    void rotatingIconsTurnTogether()
    {
        FrmStartup frame;
        frame.setRotatingMovie(YvResourceMgr::resourcesPath() + "/images/startup/rotating_%1.png");
        // The %1 in the file pattern is filled in by the frame, which loads ten pictures from it.
        QCOMPARE(frame.m_lstRotateFrames.size(), 10);
        QLabel a, b;
        frame.startRotating(&a);
        // Lets the first label get ahead, so the two stand at different frames when the second one
        // joins.
        QTest::qWait(150);
        frame.startRotating(&b);
        // Starting a label that already turns must not add it again; the map still has two entries
        // below.
        frame.startRotating(&b);
        QCOMPARE(frame.m_mapRotating.size(), 2);
        // No event is processed between starting b and this read, so both labels see the same
        // ticks from here on.
        const int aBefore = frame.m_mapRotating.value(&a);
        QTest::qWait(250);
        // Every tick turns both labels by one frame.
        QCOMPARE(frame.m_mapRotating.value(&a) - aBefore, frame.m_mapRotating.value(&b));
        QVERIFY(frame.m_mapRotating.value(&b) > 0);
        QVERIFY(!b.pixmap(Qt::ReturnByValue).isNull());
        QVERIFY(b.hasScaledContents());
        frame.stopRotating(&a);
        // One timer serves all labels, so it has to outlive the first stop and end with the last
        // label.
        QVERIFY(frame.m_pRotateTimer->isActive());
        frame.stopRotating(&b);
        QVERIFY(!frame.m_pRotateTimer->isActive());
    }

    void propertiesFromStyleSheet_data()
    {
        QTest::addColumn<QString>("property");
        QTest::addColumn<QString>("value");
        // What the getter returns afterwards, which may differ from the text in the style sheet:
        // trimmed, turned into "0" or "1", or empty for a property that can only be written.
        QTest::addColumn<QString>("read");
        // The switch rows show that the text is read as a number and must equal one: "01" turns
        // the switch on, "yes" and "2" leave it off.
        QTest::newRow("switch 01") << "isVelmiraProduct"
                                   << "01"
                                   << "1";
        QTest::newRow("switch yes") << "isVelmiraProduct"
                                    << "yes"
                                    << "0";
        QTest::newRow("switch 2") << "isHideProgress"
                                  << "2"
                                  << "0";
        QTest::newRow("circling") << "showCircling"
                                  << "1"
                                  << "1";
        QTest::newRow("border trimmed") << "frmBorderWidth"
                                        << " 7 "
                                        << "7";
        QTest::newRow("colour trimmed") << "fontColorReady"
                                        << " #123456 "
                                        << "#123456";
        QTest::newRow("link colour") << "linkColor"
                                     << "#ff6600"
                                     << "#ff6600";
        QTest::newRow("pattern stored") << "labelRight"
                                        << "/x/tip_%1.png"
                                        << "/x/tip_%1.png";
        // The getter of such a property gives an empty string although the setter has received the
        // value.
        QTest::newRow("write only: tip movie") << "enterDownloadModeTipMovie"
                                               << "/x/%1.gif"
                                               << "";
        QTest::newRow("write only: leaving") << "leavingMovie"
                                             << "/x/leaving.gif"
                                             << "";
        QTest::newRow("write only: rotation") << "rotatingMovie"
                                              << "/x/r_%1.png"
                                              << "";
        QTest::newRow("write only: dark") << "linkColorDark"
                                          << "#000000"
                                          << "";
        QTest::newRow("write only: picture") << "superSUEnPix"
                                             << "/x/su.png"
                                             << "";
        QTest::newRow("permission prefix") << "permissionKestro"
                                           << "/x/kestro"
                                           << "/x/kestro";
    }
    void propertiesFromStyleSheet()
    {
        QFETCH(QString, property);
        QFETCH(QString, value);
        QFETCH(QString, read);
        FrmStartup frame;
        // The quotes carry the blanks of " 7 " through to the setter, so the trimming seen is the
        // frame's own. Both arguments are filled in at once, which leaves a %1 inside the value as
        // it is.
        frame.setStyleSheet(QString("FrmStartup { qproperty-%1: \"%2\"; }").arg(property, value));
        // Style sheet properties are applied when a widget is polished, which normally happens on
        // showing; this frame is never shown.
        frame.ensurePolished();
        QCOMPARE(frame.property(property.toLatin1()).toString(), read);
    }

    void moviesAreMadeOnce()
    {
        const QString dir = YvResourceMgr::resourcesPath() + "/images/startup/";
        FrmStartup frame;
        // The second argument is the literal "%1", so "tip_%2.gif" reaches the frame as
        // "tip_%1.gif", a pattern it fills in itself. Filling in both arguments in one pass keeps
        // that new %1 from being replaced by the folder.
        frame.setStyleSheet(
            QString("FrmStartup { qproperty-labelGIF: \"%1tip_%2.gif\"; qproperty-tipsGIF: \"%1tips.gif\";"
                    " qproperty-connectGIF: \"%1connecting.gif\"; }")
                .arg(dir, "%1"));
        frame.ensurePolished();
        QCOMPARE(frame.m_lstTipMovies.size(), 3);
        QCOMPARE(frame.m_lstTipMovies.at(2)->fileName(), dir + "tip_2.gif");
        QVERIFY(frame.m_pConnectMovie && frame.m_pConnectMovie->isValid());
        QCOMPARE(frame.ui->lblConnectingImage->movie(), frame.m_pConnectMovie);
        // Remembered to prove below that the second style sheet keeps this very object and does
        // not build a new one.
        QMovie *tips = frame.m_pTipsMovie;

        frame.setStyleSheet(
            QString("FrmStartup { qproperty-labelGIF: \"%1other_%2.gif\"; qproperty-tipsGIF: \"%1leaving.gif\";"
                    " qproperty-connectGIF: \"%1leaving.gif\"; }")
                .arg(dir, "%1"));
        frame.ensurePolished();
        // The property takes the new pattern, but the movies made from the first one stay: the
        // getter says "other_%1.gif" while movie 0 still plays tip_0.gif.
        QCOMPARE(frame.labelGIF(), dir + "other_%1.gif");
        QCOMPARE(frame.m_lstTipMovies.size(), 3);
        QCOMPARE(frame.m_lstTipMovies.at(0)->fileName(), dir + "tip_0.gif");
        QCOMPARE(frame.m_pTipsMovie, tips);
        QCOMPARE(frame.m_pTipsMovie->fileName(), dir + "tips.gif");
        // A second, different value for tipsGIF goes into a movie of its own, and the first one
        // keeps its file.
        QCOMPARE(frame.m_pTipsMovie2->fileName(), dir + "leaving.gif");
        QCOMPARE(frame.m_pConnectMovie->fileName(), dir + "connecting.gif");
        // Here too the getter gives the latest value, while the movie on the line above still has
        // the first file.
        QCOMPARE(frame.connectGIF(), dir + "leaving.gif");
    }

    // The shipped skin gives the frame every file it needs.
    void shippedSkin()
    {
        YvResourceMgr::setCurrentSkin("default");
        FrmStartup frame;
        frame.ensurePolished();
        QCOMPARE(frame.m_lstRotateFrames.size(), 10);
        for (const QPixmap &p : frame.m_lstRotateFrames)
            QVERIFY(!p.isNull());
        QCOMPARE(frame.m_lstTipMovies.size(), 3);
        for (QMovie *m : frame.m_lstTipMovies)
            QVERIFY(m->isValid());
        QVERIFY(frame.m_pTipsMovie && frame.m_pTipsMovie->isValid());
        QVERIFY(frame.m_pConnectMovie && frame.m_pConnectMovie->isValid());
        QVERIFY(!frame.ui->lblSuperUserEn->pixmap(Qt::ReturnByValue).isNull());
        // labelRight is a pattern as well; "ready_0" is put in place of its %1 to get the name of
        // a real picture.
        QVERIFY(!iconPixmap(frame.labelRight().arg("ready_0")).isNull());
        frame.ui->frmEnterDownloadModeStep1->playMovie();
        QVERIFY(frame.ui->frmEnterDownloadModeStep1->isPlaying());
        frame.ui->frmEnterDownloadModeStep1->stop();
        // The skin's style sheet applies to the whole application and would also style the frames
        // of the tests that follow.
        qApp->setStyleSheet(QString());
    }

    void texts_data()
    {
        QTest::addColumn<QByteArray>("brand");
        QTest::addColumn<QString>("recoverTitle");
        QTest::newRow("brand with translations") << QByteArray("Nordav") << "Android Data Recovery";
        // A brand without translations gives an empty title, not a substitute: the button then
        // reads just ">>".
        QTest::newRow("unknown brand") << QByteArray("Acme") << "";
    }
    void texts()
    {
        QFETCH(QByteArray, brand);
        QFETCH(QString, recoverTitle);
        useProduct(brand);
        FrmStartup frame;
        // The link colour, name and model are set before updateTexts because that call builds the
        // finished strings from them.
        frame.setLinkColor("#ff6600");
        frame.m_strBrokenName = "<b>Galaxy</b>";
        frame.m_strBrokenModel = "SM-1";
        frame.updateTexts();
        Ui::frmStartup *ui = frame.ui;
        QCOMPARE(ui->btnBrickedRecoverySuccess->text(), recoverTitle + ">>");
        QCOMPARE(ui->lblBrickedRecoverySuccess->text(),
                 QString("If you want to scan and export the existing data, please click %1.").arg(recoverTitle));
        QCOMPARE(ui->lblFAQTips->text(),
                 QString("Tips: An app \"Kestro Helper\" will be installed on device during connecting."));
        QCOMPARE(ui->lblPermission->text(),
                 QString("<a style=\"text-decoration: underline; color: #ff6600;\" "
                         "href=\"https://faq.example/allow\">Cannot allow it on your phone? Here is how</a>"));
        for (QLabel *l : {ui->lblDownloadModeButtomTip, ui->lblKestroModeButtomTip, ui->lblBrickedTypeBottomNote,
                          ui->lblSelectModelNext, ui->lblSelectModelNotFind, ui->lblPermissionBottomBrokenTip})
            QVERIFY2(l->text().contains("color: #ff6600"), qPrintable(l->objectName()));
        QCOMPARE(ui->lblFlashDeviceName->text(), QString("<b>Galaxy</b>(SM-1)"));
        // The name contains markup on purpose: as plain text the label shows the tags as typed and
        // does not turn the name bold.
        QCOMPARE(ui->lblFlashDeviceName->textFormat(), Qt::PlainText);
        QCOMPARE(ui->cboSelectDeviceName->itemText(0), QString("-Select your device name-"));
        QCOMPARE(ui->lblKinguserStep3Text->text(), QString("Click the Kestro Helper and then click \"Allow\""));
        QCOMPARE(ui->lblSuperUserStep2Text->text(), QString("Under the Apps, find the \"Kestro Helper\""));
        QCOMPARE(ui->lblNoDeviceTitle->text(), QString("Please connect your Android device to PC via USB."));
        QCOMPARE(ui->frmEnterDownloadModeStep2->findChild<QLabel *>("lblTip")->text(),
                 QString("Press and hold the Volume Down + Home + Power button."));

        // A language change re-applies the form's texts and then these.
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers the event before it returns, so the texts can be compared right away.
        QApplication::sendEvent(&frame, &change);
        QCOMPARE(ui->btnBrickedRecoverySuccess->text(), recoverTitle + ">>");
        QCOMPARE(ui->btnBack->text(), QString("Back"));
        // languageSwitch expects "Android Data Recovery>>" on a button, which needs this brand.
        useProduct("Nordav");
    }

    // Switching to German and back retranslates every text of the frame,
    // the form's and the code's: no label or button keeps the other
    // language. Texts that read the same in both languages are listed.
    void languageSwitch()
    {
        // Takes a snapshot of the visible texts by object name; a tab gets its index added, as in
        // "tabSuperUser1". Snapshots in two languages can then be compared key by key.
        const auto texts = [](const FrmStartup &frame) {
            QMap<QString, QString> t;
            for (QLabel *l : frame.findChildren<QLabel *>())
                t.insert(l->objectName(), l->text());
            for (QAbstractButton *b : frame.findChildren<QAbstractButton *>())
                t.insert(b->objectName(), b->text());
            for (QTabWidget *w : frame.findChildren<QTabWidget *>())
                for (int i = 0; i < w->count(); ++i)
                    t.insert(w->objectName() + QString::number(i), w->tabText(i));
            return t;
        };
        // "()" is the device label made from an empty name and an empty model, and the null string
        // covers widgets without any text.
        const QSet<QString> sameInGerman{
            "<", ">", "OK", "Start", "Super User", "Super SU", "Kinguser", "()", "Android Data Recovery>>", QString()};
        FrmStartup frame;
        const QMap<QString, QString> english = texts(frame);
        YvResourceMgr::setCurrentLanguage("de");
        // Delivers language change events that are still queued, so the snapshot does not catch
        // the old texts.
        QCoreApplication::processEvents();
        const QMap<QString, QString> german = texts(frame);
        QCOMPARE(german.value("btnBack"), QString::fromUtf8("Zurück"));
        QCOMPARE(german.value("lblNoDeviceTitle"),
                 QString::fromUtf8("Bitte verbinden Sie Ihr Android-Gerät per USB mit dem Computer."));
        QStringList untranslated;
        for (auto it = english.constBegin(); it != english.constEnd(); ++it) {
            // A text counts as untranslated when it is the same in both languages and not listed
            // above.
            if (!sameInGerman.contains(it.value()) && german.value(it.key()) == it.value())
                untranslated << it.key() + ": " + it.value();
        }
        // English comes back before the result is checked, because a failing QVERIFY2 leaves the
        // function and the tests after it expect English texts.
        YvResourceMgr::setCurrentLanguage("en");
        QCoreApplication::processEvents();
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
        QCOMPARE(texts(frame), english);
    }

    // A thread the frame started and that still runs when the frame goes
    // is waited for, not destroyed while running.
    void destructionWaitsForItsThreads()
    {
        // Made on the heap so that the test chooses the moment of destruction.
        auto *frame = new FrmStartup;
        QThread *check = QThread::create([] { QThread::msleep(200); });
        // As a child the thread would be deleted with the frame, and Qt aborts the program when a
        // QThread is destroyed while it runs.
        check->setParent(frame);
        QAtomicInt finished;
        // Without a receiver object the lambda runs in the finishing thread itself and needs no
        // event loop here; that is also why the flag is atomic.
        connect(check, &QThread::finished, [&finished] { finished = 1; });
        check->start();
        delete frame;
        // The thread sleeps for 200 ms, so the flag can be set at this point only if the delete
        // above waited.
        QCOMPARE(int(finished), 1);
    }

    void simpleInterface()
    {
        // Drops what frames of earlier tests have sent; otherwise the wait for the event below
        // could be met by an old one.
        FrameEventCapture::clear();
        useProduct("Nordav", "Kestro Helper", "1");
        {
            FrmStartup frame;
            // The frame is never shown, so isVisible would be false for every button; isHidden is
            // true only for one that was hidden explicitly.
            QVERIFY(frame.ui->btnBack->isHidden());
            QVERIFY(frame.ui->btnHome->isHidden());
            QTRY_VERIFY(FrameEventCapture::eventIds().contains(0x1101));
            // The threads are stopped while the frame of this block still exists, before its
            // destructor runs.
            ThreadAdbConflict::stopAllAndWait();
        }
        // Rewrites the file without the simple interface; the next frame must then show its Back
        // button again.
        useProduct("Nordav");
        FrmStartup frame;
        QVERIFY(!frame.ui->btnBack->isHidden());
    }

    void freeHelpersWithoutPhone()
    {
        // With no current device each helper has to give a neutral answer, such as an empty serial
        // or class 0, and not touch a null pointer.
        QCOMPARE(currentDeviceSerial(), QString());
        QVERIFY(!isCurrentDeviceMessage(QString(), 1));
        QCOMPARE(androidVersionClass(), 0);
        QVERIFY(!isSocketErrorState(nullptr));
        // Qt takes a single "&" in a button text as the mark of a shortcut key, and "&&" shows as
        // one ampersand.
        QCOMPARE(FrmStartup::escapeAmpersand("Messages & Contacts"), QString("Messages && Contacts"));
    }

    void entriesShowTheirPages_data()
    {
        QTest::addColumn<int>("function");
        QTest::addColumn<QString>("page");
        // How many title updates the call sends: one for functions 1 and 2, none for the recover
        // page.
        QTest::addColumn<int>("titles");
        QTest::newRow("recover") << 0 << "pageNoDevice" << 0;
        QTest::newRow("broken") << 1 << "pageBrokenStart" << 1;
        QTest::newRow("backup") << 2 << "pageBackupAndRestore" << 1;
        // A number that has no page of its own ends up where 0 does.
        QTest::newRow("other") << 3 << "pageNoDevice" << 0;
    }
    void entriesShowTheirPages()
    {
        QFETCH(int, function);
        QFETCH(QString, page);
        QFETCH(int, titles);
        FrmStartup frame;
        QCOMPARE(frame.ui->stackedStartupRight->currentWidget(), frame.ui->pageRecovery);
        QCOMPARE(frame.ui->stackedStepConnect->currentWidget(), frame.ui->pageNoDevice);
        // Disabled beforehand, so that the check after showFunction proves the call enables it
        // again.
        frame.ui->btnBack->setEnabled(false);
        QSignalSpy title(&frame, &FrmStartup::sgNeedUpdateTitle);
        frame.showFunction(function);
        QVERIFY(frame.ui->btnBack->isEnabled());
        QCOMPARE(title.count(), titles);
        if (titles)
            QCOMPARE(title.at(0).at(0).toInt(), function);
        QWidget *shown = frame.ui->stackedStartupRight->currentWidget();
        // The expected page may lie one level deeper: functions 0 and 3 are judged by the connect
        // stack, 1 by the broken stack, and 2 by the outer stack itself.
        if (function == 0 || function == 3)
            shown = frame.ui->stackedStepConnect->currentWidget();
        else if (function == 1)
            shown = frame.ui->stackedBroken->currentWidget();
        QCOMPARE(shown->objectName(), page);
    }
};

APP_TEST_MAIN(TestStartupFrame)
#include "tst_startupframe.moc"
