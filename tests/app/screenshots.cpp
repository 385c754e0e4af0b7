// Takes the screenshots of docs/screenshots: builds the real frame and main
// window (skin, language and the demo phone as the program has them), brings
// up each page of the table below and saves what the window shows.
//
//   build/tests/app_screenshots [folder] [language]
//
// The folder defaults to docs/screenshots of the source tree, the language to
// "en" (other languages get their code after the page name: home_de.png).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. A new page is one
// more row of kPages: its file name and how to reach it from the window as
// it was left by the rows before.
#include "app/FrmStartupMain.h"
#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "backup/FrmBackupAndRestore.h"
#include "common/TestEnvironment.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <functional>

#ifndef APP_SOURCE_DIR
#define APP_SOURCE_DIR "."
#endif

namespace {
struct Window
{
    MainWindowBase *frame;
    MainWindow *main;
    FrmStartupMain *home;
    FrmStartup *startup;
};

// Lets timers, slides and device events run for `ms`.
void settle(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A function chosen on the home page; the home page slides away.
void chooseFunction(const Window &w, int function)
{
    emit w.home->showMainWindow(function);
    settle(1200);
}

// The top-level dialog that `open` runs modally, grabbed while it is shown.
QPixmap grabDialog(const std::function<void()> &open)
{
    QPixmap shot;
    QTimer::singleShot(600, [&shot] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(top);
            if (dialog && dialog->isVisible()) {
                shot = dialog->grab();
                dialog->reject();
                return;
            }
        }
    });
    open();
    return shot;
}

struct Page
{
    const char *name;
    // Brings the page up and returns the picture: the frame's by default.
    std::function<QPixmap(const Window &)> reach;
};

QPixmap frameShot(const Window &w)
{
    return w.frame->grab();
}

const Page kPages[] = {
    {"home", [](const Window &w) { return frameShot(w); }},
    {"no-device",
     [](const Window &w) {
         chooseFunction(w, 0);
         w.startup->onShowNoDevice();
         settle(300);
         return frameShot(w);
     }},
    {"connecting",
     [](const Window &w) {
         w.startup->onShowDeviceConnecting();
         settle(700);
         return frameShot(w);
     }},
    {"broken-start",
     [](const Window &w) {
         chooseFunction(w, 1);
         w.startup->showBrokenStart();
         settle(300);
         return frameShot(w);
     }},
    {"backup-entry",
     [](const Window &w) {
         chooseFunction(w, 2);
         return frameShot(w);
     }},
    {"backup-types",
     [](const Window &w) {
         if (auto *start = w.startup->findChild<QAbstractButton *>(QStringLiteral("btnDataBackup")))
             start->click();
         settle(2500);
         return frameShot(w);
     }},
    {"backup-list",
     [](const Window &w) {
         auto *page = w.main->findChild<FrmBackupAndRestore *>();
         auto *link = page ? page->findChild<QLabel *>(QStringLiteral("lblStepChoseFileBottom")) : nullptr;
         if (!link)
             return QPixmap();
         QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
         QCoreApplication::sendEvent(link, &release);
         settle(500);
         return frameShot(w);
     }},
    {"about", [](const Window &w) { return grabDialog([&w] { w.frame->showAboutBox(); }); }},
};
} // namespace

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QStringLiteral(APP_SOURCE_DIR "/docs/screenshots");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    QDir().mkpath(folder);

    YvResourceMgr::setCurrentLanguage(language);
    YvResourceMgr::setCurrentSkin(QStringLiteral("default"));
    QApplication::setWindowIcon(QIcon(YvResourceMgr::applicationIconPath()));
    int failures = 0;
    {
        MainWindowBase frame(nullptr);
        frame.setLargeIcon(YvResourceMgr::applicationLargeIconPath());
        frame.resize(1000, 660);
        frame.show();
        frame.startDeviceMonitoring();
        settle(1500);
        const Window w{&frame, frame.mainWindow(), frame.mainWindow()->homePage(),
                       frame.mainWindow()->findChild<FrmStartup *>(QStringLiteral("frmStartupContainer"))};
        if (!w.home || !w.startup) {
            std::fprintf(stderr, "the main window has no home page or start frame\n");
            return 1;
        }
        for (const Page &page : kPages) {
            const QPixmap shot = page.reach(w);
            const QString file = folder + QLatin1Char('/') + QLatin1String(page.name)
                                 + (language == QLatin1String("en") ? QString() : QLatin1Char('_') + language)
                                 + QStringLiteral(".png");
            if (shot.isNull() || !shot.save(file)) {
                std::fprintf(stderr, "%s: no picture\n", page.name);
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
