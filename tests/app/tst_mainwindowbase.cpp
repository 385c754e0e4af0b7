#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "common/TestEnvironment.h"
#include "device/DeviceManger.h"
#include "ui/UICommonUtils.h"
#include "tessaron/YvProductInfo.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

class TestMainWindowBase : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { YvResourceMgr::setCurrentLanguage(QStringLiteral("en")); }

    // Maximise through the frame's slots and back restores the exact
    // geometry; limiting maximise while maximised returns to it too.
    void normalGeometryIsKept()
    {
        MainWindowBase frame(nullptr);
        frame.show();
        const QRect normal(100, 80, 900, 600);
        frame.setGeometry(normal);
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QMetaObject::invokeMethod(&frame, "showMaximized");
        QTRY_VERIFY(frame.isMaximized());
        QMetaObject::invokeMethod(&frame, "showNormal");
        QTRY_VERIFY(!frame.isMaximized());
        QCOMPARE(frame.geometry(), normal);

        frame.setLimitMaximum(false);
        QVERIFY(frame.isMaximizeAllowed());
        QVERIFY(frame.property("limitMaximum").isValid() && !frame.property("limitMaximum").toBool());
        QMetaObject::invokeMethod(&frame, "showMaximized");
        QTRY_VERIFY(frame.isMaximized());
        frame.setLimitMaximum(true);
        QTRY_VERIFY(!frame.isMaximized());
        QCOMPARE(frame.geometry(), normal);
        QVERIFY(!frame.isMaximizeAllowed());
        QCOMPARE(frame.findChild<QFrame *>("yvMainWindowClient")->property("max").toString(), QStringLiteral("0"));
    }

    // The UI helpers raise the frame through its slots by name, and a
    // phone's arrival (the device manager's signal) does so 3 s later; the
    // frame comes to the front with its window and flags as they were, and
    // a modal dialog open over it keeps the input.
    void raisedByTheHelpersAndByArrivals()
    {
        MainWindowBase frame(nullptr);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        const WId frameId = frame.winId();
        const Qt::WindowFlags flags = frame.windowFlags();
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        const auto activateOther = [&] {
            other.activateWindow();
            return QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }, 3000);
        };
        QCOMPARE(UICommonUtils::instance()->mainWindow(), static_cast<YvMainWindowBase *>(&frame));
        QVERIFY(activateOther());
        UICommonUtils::instance()->raiseMainWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&frame));
        QCOMPARE(frame.winId(), frameId);
        QCOMPARE(frame.windowFlags(), flags);

        frame.startDeviceMonitoring();
        QVERIFY(activateOther());
        emit DeviceManger::instance()->sgRaiseMainWindow();
        QTest::qWait(2000);
        QCOMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&other));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), static_cast<QWidget *>(&frame), 3000);
        QCOMPARE(frame.winId(), frameId);

        QDialog guide(&frame);
        guide.setModal(true);
        guide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&guide));
        const WId guideId = guide.winId();
        QVERIFY(activateOther());
        UICommonUtils::instance()->raiseMainWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(&guide));
        QVERIFY(guide.isVisible());
        QCOMPARE(guide.winId(), guideId);
        QCOMPARE(frame.winId(), frameId);
        DeviceManger::release();
    }

    // Sub-menus only for two skins or languages or more, then Preferences,
    // a separator after sub-menus, the standard actions, About last.
    void dropdownMenu()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("p.json"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("{\"brand\":\"Nordav\",\"productName\":\"P\",\"supportUrl\":\"https://support.invalid/\"}");
        f.close();
        qputenv("APP_PRODUCT_FILE", QFile::encodeName(f.fileName()));
        YvProductInfo::reload();
        MainWindowBase frame(nullptr);
        qunsetenv("APP_PRODUCT_FILE");
        YvProductInfo::reload();
        QCOMPARE(YvResourceMgr::installSkins().size(), 1);
        QVERIFY(YvResourceMgr::installLanguages().contains("de"));
        const QList<QAction *> actions = frame.dropdownMenu()->actions();
        QVERIFY(actions.size() >= 5);
        // One skin: no skin menu; English and German: the language menu.
        QVERIFY(actions.at(0)->menu());
        const QStringList languages = [&] {
            QStringList l;
            for (QAction *a : actions.at(0)->menu()->actions())
                l << a->data().toString();
            return l;
        }();
        QVERIFY2(languages.contains("de") && languages.contains("en"), qPrintable(languages.join(',')));
        QCOMPARE(actions.at(1), frame.mainWindow()->preferenceAction());
        QVERIFY(actions.at(2)->isSeparator());
        QCOMPARE(actions.at(3)->objectName(), QStringLiteral("actionOnlineHelp"));
        for (int i = 1; i < actions.size(); ++i)
            QVERIFY(!actions.at(i)->menu());
        QCOMPARE(actions.last()->objectName(), QStringLiteral("actionAbout"));
    }

    // The about content carries the display product name and the version.
    void productInformation()
    {
        MainWindowBase frame(nullptr);
        std::unique_ptr<QWidget> content(frame.createAboutContent(nullptr));
        QCOMPARE(content->findChild<QLabel *>("labelProduct")->text(), QStringLiteral("Trivane Reclaim Desk"));
        QCOMPARE(content->findChild<QLabel *>("labelProduct_2")->text(), QStringLiteral("Trivane Reclaim Desk"));
        QCOMPARE(content->findChild<QLabel *>("lblOnlyProductVersion")->text(), QStringLiteral("Version: 1.0.0"));
        // The box shows the name once.
        int shown = 0;
        for (const char *frameName : {"frmVertProductVersion", "frmHorzProductVersion"})
            shown += content->findChild<QFrame *>(frameName)->isVisibleTo(content.get()) ? 1 : 0;
        QCOMPARE(shown, 1);
    }

    // Title tools: Facebook only with an address and the feature on; the
    // menu button is checkable; the tooltips are the frame's.
    void titleTools()
    {
        MainWindowBase frame(nullptr);
        frame.show();
        QVERIFY(!frame.findChild<QToolButton *>("btnFacebook")->isVisible());
        auto *menu = frame.findChild<QToolButton *>("btnTitleTools");
        QVERIFY(menu->isCheckable());
        QCOMPARE(menu->toolTip(), QStringLiteral("Menu"));
        QCOMPARE(frame.findChild<QToolButton *>("btnFeedback")->toolTip(), QStringLiteral("Feedback"));
        QCOMPARE(frame.windowTitle(), QStringLiteral("Trivane Reclaim Desk"));
    }
};

APP_TEST_MAIN(TestMainWindowBase)
#include "tst_mainwindowbase.moc"
