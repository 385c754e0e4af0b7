// The window under a real X server and window manager (run-under-wm.sh
// starts them): a guide opened by an arriving phone stays above the frame
// through the arrival raise, and the phone's change while the guide is open
// moves the start frame on without the user closing it.
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"

#include "app/FrmStartupMain.h"
#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "device/DeviceManger.h"
#include "device/DlgUSBDebugging.h"
#include "device/ThreadAdbConflict.h"
#include "nolvex/AdbProcesses.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The window ids an X property of `window` ("-root" for the root window)
// lists, as xprop prints them.
QList<WId> windowIds(const QStringList &xpropArguments)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), xpropArguments);
    if (!xprop.waitForFinished(10000))
        return {};
    QList<WId> ids;
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    auto it = hex.globalMatch(out.mid(out.indexOf(QLatin1Char('#'))));
    while (it.hasNext())
        ids << WId(it.next().captured().toULongLong(nullptr, 16));
    return ids;
}

QString currentOf(QWidget *page, const char *stack)
{
    auto *s = page->findChild<QStackedWidget *>(stack);
    return s && s->currentWidget() ? s->currentWidget()->objectName() : QString();
}

DlgUSBDebugging *openGuide()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *guide = qobject_cast<DlgUSBDebugging *>(w))
            if (guide->isVisible())
                return guide;
    return nullptr;
}

} // namespace

class TestWindowManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        YvResourceMgr::setCurrentLanguage(QStringLiteral("en"));
        setAdbProcessRoot(QStringLiteral("/nonexistent/proc"));
    }

    // USB debugging off on the recover page: the guide opens above the
    // frame; past the raise 3 s after the arrival the frame has its first
    // window still and the guide is stacked above it, its transient parent;
    // the phone switched on closes the guide and shows the type choice.
    void guideAboveTheRaisedFrame()
    {
        VirtualPhoneFixture phones;
        auto frame = std::make_unique<MainWindowBase>(nullptr);
        frame->resize(1000, 640);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        MainWindow *window = frame->mainWindow();
        frame->startDeviceMonitoring();
        QTRY_VERIFY(window->homePage() != nullptr);
        auto *startup = window->findChild<FrmStartup *>("frmStartupContainer");
        emit window->homePage()->showMainWindow(0);
        const WId frameId = frame->winId();

        // The guide runs its own event loop: what happens while it is open
        // is watched from a timer.
        QPointer<DlgUSBDebugging> guide;
        QElapsedTimer sinceOpened;
        bool checked = false;
        WId frameIdPastRaise = 0;
        WId guideId = 0;
        QList<WId> transientFor;
        QList<WId> stacking;
        WId modalId = 0;
        QString folder;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (!guide && !checked && (guide = openGuide()))
                sinceOpened.start();
            if (!guide || checked || sinceOpened.elapsed() < 4500)
                return;
            checked = true;
            frameIdPastRaise = frame->winId();
            guideId = guide->winId();
            transientFor = windowIds({"-id", QString::number(guideId), "WM_TRANSIENT_FOR"});
            stacking = windowIds({"-root", "_NET_CLIENT_LIST_STACKING"});
            if (QWidget *modal = QApplication::activeModalWidget())
                modalId = modal->winId();
            VirtualPhoneFixture::changeDescription(folder, {{"status", 3}, {"message", 13}});
        });
        watch.start(50);
        folder = phones.createPhone("p12", VirtualPhoneFixture::description("P12", 2, 12), true);

        QTRY_VERIFY_WITH_TIMEOUT(checked, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(currentOf(startup, "stackedRecovery"), QStringLiteral("pageStepChooseFile"), 15000);
        QVERIFY(!openGuide());
        watch.stop();

        QCOMPARE(frameIdPastRaise, frameId);
        QCOMPARE(transientFor, QList<WId>{frameId});
        QVERIFY2(stacking.contains(frameId) && stacking.contains(guideId), "both windows are managed");
        QVERIFY2(stacking.indexOf(guideId) > stacking.indexOf(frameId), "the guide lies above the frame");
        QCOMPARE(modalId, guideId); // the guide keeps the input

        frame.reset();
        ThreadAdbConflict::stopAllAndWait();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

APP_TEST_MAIN(TestWindowManager)
#include "tst_windowmanager.moc"
