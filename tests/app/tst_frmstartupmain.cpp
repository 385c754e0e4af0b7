/*
 * Exercises the start page as a child of a plain parent widget and checks what its clicks cause:
 * the recorded usage event, the showMainWindow signal and the change of the page's own width. Each
 * test gets a newly built page and an emptied event record, so signal and event counts start from
 * zero. Tiles, labels and the "More" button are fetched by object name, so a renamed child has to
 * be renamed here too.
 */
#include "app/FrmStartupMain.h"
#include "common/FrameEventCapture.h"
#include "common/TestEnvironment.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

class TestFrmStartupMain : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        FrameEventCapture::install();
        // The titles in functionTitles() are compared as English text, so the language is fixed
        // before a page is built.
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
    }

    void init()
    {
        m_parent.reset(new QWidget);
        m_parent->resize(1000, 600);
        // The parent widget owns the page, so the page is never deleted directly.
        m_page = new FrmStartupMain(m_parent.get());
        m_page->setGeometry(0, 0, 1000, 600);
        m_parent->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_parent.get()));
        // Events recorded while the page was built and shown are dropped, because the tests
        // compare the complete list of events.
        FrameEventCapture::clear();
    }

    // Deleting the parent deletes the page with it; m_page dangles until the next init() sets it
    // again.
    void cleanup() { m_parent.reset(); }

    void tiles_data()
    {
        QTest::addColumn<QString>("tile");
        QTest::addColumn<int>("function");
        QTest::addColumn<qint64>("event");
        QTest::addColumn<bool>("fromSidePanel");
        QTest::newRow("recover") << "frmRecover" << 0 << qint64(0x8030) << false;
        QTest::newRow("broken") << "frmFix" << 1 << qint64(0x8031) << false;
        QTest::newRow("backup") << "frmBackup" << 2 << qint64(0x8032) << false;
        // The small tiles emit the same function numbers as the large ones but write their own
        // events, so the event tells which of the two was clicked.
        QTest::newRow("side recover") << "frmRec" << 0 << qint64(0x8034) << true;
        QTest::newRow("side broken") << "frmFix_2" << 1 << qint64(0x8035) << true;
        QTest::newRow("side backup") << "frmBackup_2" << 2 << qint64(0x8036) << true;
    }
    // A left click on a tile writes its event, then emits its function; a
    // small tile also closes the side panel and narrows the page by it.
    void tiles()
    {
        QFETCH(QString, tile);
        QFETCH(int, function);
        QFETCH(qint64, event);
        QFETCH(bool, fromSidePanel);
        if (fromSidePanel) {
            // The small tiles are clicked with the side panel open, so the slot is called with 3,
            // the number that "More" emits.
            m_page->onShowMainwindow(3);
            QTRY_VERIFY(m_page->rightTipWidth() > 0);
            // Whatever opening the panel recorded must go, as the check below expects exactly one
            // event.
            FrameEventCapture::clear();
        }
        // For the large tiles the panel is closed and this is 0, so one width check serves both
        // kinds: the page keeps its width or loses exactly the panel's.
        const int panel = m_page->rightTipWidth();
        const QRect before = m_page->geometry();
        QSignalSpy spy(m_page, &FrmStartupMain::showMainWindow);
        auto *frame = m_page->findChild<QFrame *>(tile);
        QVERIFY(frame);
        QTest::mouseClick(frame, Qt::LeftButton);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), function);
        QCOMPARE(FrameEventCapture::eventIds(), QList<qint64>{event});
        QVERIFY(!FrameEventCapture::events().at(0).contains("d"));
        QCOMPARE(m_page->rightTipWidth(), 0);
        QCOMPARE(m_page->geometry().width(), before.width() - panel);
    }

    // Right clicks and a press alone do nothing.
    void otherMouseEventsDoNothing()
    {
        QSignalSpy spy(m_page, &FrmStartupMain::showMainWindow);
        auto *frame = m_page->findChild<QFrame *>("frmRecover");
        QTest::mouseClick(frame, Qt::RightButton);
        // mouseClick() sends a press and a release, mousePress() the press alone, so a tile that
        // reacted to the press already would fail here.
        QTest::mousePress(frame, Qt::LeftButton);
        QCOMPARE(spy.size(), 0);
        QVERIFY(FrameEventCapture::eventIds().isEmpty());
    }

    // "More" writes 0x8033, opens the side panel and widens the page by it
    // once; a second click emits 3 again without widening.
    void moreOpensSidePanelOnce()
    {
        QSignalSpy spy(m_page, &FrmStartupMain::showMainWindow);
        auto *more = m_page->findChild<QToolButton *>("btnMoreApps");
        QCOMPARE(m_page->rightTipWidth(), 0);
        more->click();
        QCOMPARE(FrameEventCapture::eventIds(), QList<qint64>{0x8033});
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 3);
        // The panel's real width is read from the frame after opening, so the expected page width
        // does not depend on a fixed number.
        const int panel = m_page->findChild<QFrame *>("frmRightTip")->width();
        QVERIFY(m_page->rightTipWidth() > 0);
        QCOMPARE(m_page->geometry().width(), 1000 + panel);
        more->click();
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 3);
        // With a panel of 200, for instance, the page is 1200 wide after both clicks, not 1400
        // after the second.
        QCOMPARE(m_page->geometry().width(), 1000 + panel);
        m_page->hideRightTip();
        QCOMPARE(m_page->rightTipWidth(), 0);
    }

    // The name labels carry the brand's function titles, also after a
    // language change.
    void functionTitles()
    {
        // Reads the label anew on each call, so the same helper serves before and after the
        // language change.
        auto text = [this](const char *name) { return m_page->findChild<QLabel *>(name)->text(); };
        QCOMPARE(text("lblRecveryName"), QStringLiteral("Android Data Recovery"));
        QCOMPARE(text("lblRecName"), QStringLiteral("Android Data Recovery"));
        QCOMPARE(text("lblFixName_2"), QStringLiteral("Broken Android Data Extraction"));
        QCOMPARE(text("lblBackupName"), QStringLiteral("Android Data Backup & Restore"));
        // The label is emptied first; otherwise the old text would pass the check even if the
        // event set nothing.
        m_page->findChild<QLabel *>("lblRecveryName")->clear();
        QEvent change(QEvent::LanguageChange);
        // sendEvent() delivers at once, so the event may live on the stack and the text can be
        // compared on the next line.
        QCoreApplication::sendEvent(m_page, &change);
        QCOMPARE(text("lblRecveryName"), QStringLiteral("Android Data Recovery"));
        QCOMPARE(text("lblRecoverInfo"), QStringLiteral("Safely recover deleted data from Android phone and tablet."));
    }

private:
    std::unique_ptr<QWidget> m_parent;
    FrmStartupMain *m_page = nullptr;
};

APP_TEST_MAIN(TestFrmStartupMain)
#include "tst_frmstartupmain.moc"
