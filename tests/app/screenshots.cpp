// Takes the screenshots of docs/screenshots: builds the real frame and main
// window (skin, language and the demo phone as the program has them), brings
// up each page of the table below and saves what the window shows.
//
//   build/tests/app_screenshots [folder] [language] [known-faults]
//
// The folder defaults to docs/screenshots of the source tree, the language to
// "en" (other languages get their code after the page name: home_de.png).
// With a third argument every page and dialog is also measured
// (LayoutCheck.h) and the program fails on a fault that the file of known
// faults does not list (one "language page widget-path" a line).
// Runs offscreen unless QT_QPA_PLATFORM says otherwise. A new page is one
// more row of kPages: its file name and how to reach it from the window as
// it was left by the rows before.
#include "app/FrmStartupMain.h"
#include "app/MainEntry.h"
#include "app/MainWindow.h"
#include "app/MainWindowBase.h"
#include "backup/DlgBackupRestoreFinished.h"
#include "backup/DlgEnterPassword.h"
#include "backup/FrmBackupAndRestore.h"
#include "broken/DlgDisclaimer.h"
#include "broken/DlgRecoverFailed.h"
#include "broken/DlgSubmitNoDevice.h"
#include "device/DlgAdbInvalid.h"
#include "device/DlgPermission.h"
#include "device/DlgPermissionNotGrant.h"
#include "device/DlgPermissionWarning.h"
#include "device/DlgUSBDebugging.h"
#include "device/dlgAdbConflict.h"
#include "device/DeviceManger.h"
#include "device/dlgUSBTransferFiles.h"
#include "device/frmConnectTips.h"
#include "review/DlgDetailInfo.h"
#include "review/DlgNoRootTip.h"
#include "LayoutCheck.h"
#include "programs/splash/SplashArguments.h"
#include "programs/splash/SplashWindow.h"
#include "common/DownloadServer.h"
#include "common/TestEnvironment.h"
#include "common/TestHttpServer.h"
#include "common/TestProductFile.h"
#include "common/VirtualPhoneFixture.h"
#include "gendra/Utils.h"
#include "startup/FrmStartup.h"
#include "tessaron/YvResourceMgr.h"
#include "tessaron/YvSplashScreen.h"
#include "ui/UICommonUtils.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QMovie>
#include <QJsonObject>
#include <QPixmap>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVector>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <memory>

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
    VirtualPhoneFixture *phones;
    QString demoPhone; // the folder of the demo phone, plugged at the start
};

// The maker's download server and the product file that points at it, for
// the rows of the broken-phone road; they live until the walk ends.
std::unique_ptr<TestHttpServer> g_server;
std::unique_ptr<TestProductFile> g_product;

// The faults found while measuring, "page widget-path: what".
QStringList g_faults;
bool g_measure = false;
const char *g_page = "";

// The frame's size when it opened: no page may need it larger.
QWidget *g_frame = nullptr;
QSize g_openingSize;

void measure(QWidget *window)
{
    if (!g_measure)
        return;
    for (const QString &fault : LayoutCheck::faults(window))
        g_faults << QLatin1String(g_page) + QLatin1Char(' ') + fault;
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (window == g_frame && (least.width() > g_openingSize.width() || least.height() > g_openingSize.height()))
        g_faults << QLatin1String(g_page) + QLatin1Char(' ') + LayoutCheck::pathOf(window)
                + QStringLiteral(": needs %1x%2, above its opening size %3x%4")
                      .arg(least.width())
                      .arg(least.height())
                      .arg(g_openingSize.width())
                      .arg(g_openingSize.height());
}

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

// Lets events run until `done` holds or `ms` have passed.
bool settleUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        settle(50);
    return done();
}

// Like settleUntil, answering every question box that comes up meanwhile
// with its default (the review page asks about a phone that goes).
bool settleAnswering(const std::function<bool()> &done, int ms)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QDialog *>(top); dialog && dialog->isVisible())
                dialog->reject();
        }
    });
    closer.start(200);
    return settleUntil(done, ms);
}

QString currentPage(const Window &w)
{
    auto *stack = w.main->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    return stack && stack->currentWidget() ? stack->currentWidget()->objectName() : QString();
}

// The review page's row of data type `type` (0 contacts, 6 photos), made current.
bool showReviewType(const Window &w, int type)
{
    auto *tree = w.main->findChild<QTreeWidget *>(QStringLiteral("treeList"));
    if (!tree)
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->parent() && (*it)->childCount() == 0 && (*it)->data(0, Qt::UserRole).toInt() == type) {
            tree->setCurrentItem(*it);
            settle(1500);
            return true;
        }
    }
    return false;
}

void clickChild(const Window &w, const char *name)
{
    if (auto *button = w.frame->findChild<QAbstractButton *>(QLatin1String(name)))
        button->click();
}

// A function chosen on the home page; the home page slides away.
void chooseFunction(const Window &w, int function)
{
    emit w.home->showMainWindow(function);
    settleUntil([&w] { return w.home->geometry().right() < w.home->rightTipWidth(); }, 5000);
    settle(300);
}

// What the screen shows of the frame with `top` (a dialog or popup over it)
// drawn where it lies.
QPixmap overFrame(QWidget *top)
{
    QPixmap shot = g_frame->grab();
    QPainter painter(&shot);
    painter.drawPixmap(top->mapToGlobal(QPoint(0, 0)) - g_frame->mapToGlobal(QPoint(0, 0)), top->grab());
    return shot;
}

// The top-level dialog that `open` runs modally, grabbed while it is shown:
// alone, or over the frame.
QPixmap grabDialog(const std::function<void()> &open, bool onFrame = false)
{
    QPixmap shot;
    QTimer::singleShot(600, [&shot, onFrame] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QDialog *>(top);
            if (dialog && dialog->isVisible()) {
                // Over the frame's middle, where a window manager puts it.
                if (onFrame)
                    dialog->move(g_frame->frameGeometry().center() - dialog->rect().center());
                shot = onFrame ? overFrame(dialog) : dialog->grab();
                measure(dialog);
                dialog->reject();
                return;
            }
        }
    });
    open();
    return shot;
}

// Dialog `D` over the frame, prepared by `prepare`, grabbed while it runs.
template<typename D> QPixmap dialogShot(const Window &w, const std::function<void(D &)> &prepare = {})
{
    return grabDialog([&w, &prepare] {
        D dialog(w.frame);
        dialog.setWindowTitle(UICommonUtils::instance()->productName());
        if (prepare)
            prepare(dialog);
        dialog.exec();
    });
}

struct Page
{
    const char *name;
    // Brings the page up and returns the picture: the frame's by default.
    std::function<QPixmap(const Window &)> reach;
};

QPixmap frameShot(const Window &w)
{
    measure(w.frame);
    return w.frame->grab();
}

// The start frame with each named stack (or tab widget) showing its named
// page.
QPixmap startupPagesShot(const Window &w, const QVector<QPair<const char *, const char *>> &pages)
{
    for (const auto &page : pages) {
        auto *shown = w.startup->findChild<QWidget *>(QLatin1String(page.second));
        if (auto *stack = w.startup->findChild<QStackedWidget *>(QLatin1String(page.first)); stack && shown)
            stack->setCurrentWidget(shown);
        else if (auto *tabs = w.startup->findChild<QTabWidget *>(QLatin1String(page.first)); tabs && shown)
            tabs->setCurrentWidget(shown);
        else
            return QPixmap();
    }
    settle(500);
    return frameShot(w);
}

QPixmap rootPermissionShot(const Window &w, const char *bottom)
{
    return startupPagesShot(w, {{"stackedRecovery", "pageStepScanDevice"},
                                {"stackedStepScanDevice", "pagePermission"},
                                {"stackedPermissionBottom", bottom}});
}

const Page kPages[] = {
    // The splash program's window with the command line the program hands
    // it, at its last progress message.
    {"splash",
     [](const Window &) {
         SplashArguments args;
         const YvSplashScreen colors;
         args.parse(buildSplashArguments(YvResourceMgr::currentLanguage(), QString(), false, colors));
         SplashWindow splash(args, YvResourceMgr::applicationLargeIconPath());
         for (const QString &message : args.messages)
             splash.setMessage(message);
         splash.move(LayoutCheck::targetScreen().center() - splash.rect().center());
         splash.show();
         settle(300);
         measure(&splash);
         return splash.grab();
     }},
    {"home", [](const Window &w) { return frameShot(w); }},
    // The title bar's menu, opened by its button: it must open inside the
    // frame.
    {"title-menu",
     [](const Window &w) {
         QPixmap shot;
         QTimer::singleShot(600, [&w, &shot] {
             QMenu *menu = w.frame->dropdownMenu();
             auto *button = w.frame->findChild<QWidget *>(QStringLiteral("btnTitleTools"));
             if (!menu || !menu->isVisible() || !button)
                 return;
             // Where the frame asks for it, under its button and inside the
             // frame; the offscreen screen, smaller than the one the window
             // is laid out for, would push it aside.
             QPoint at = button->mapToGlobal(QPoint(0, button->height()));
             at.setX(qMin(at.x(), w.frame->mapToGlobal(QPoint(w.frame->width(), 0)).x() - menu->sizeHint().width()));
             menu->move(at);
             measure(menu);
             if (g_measure && !w.frame->frameGeometry().contains(menu->geometry()))
                 g_faults << QLatin1String(g_page) + QLatin1Char(' ') + LayoutCheck::pathOf(menu)
                         + QStringLiteral(": reaches outside the window");
             shot = overFrame(menu);
             menu->close();
         });
         clickChild(w, "btnTitleTools");
         settle(1000);
         return shot;
     }},
    {"no-device",
     [](const Window &w) {
         chooseFunction(w, 0);
         w.startup->onShowNoDevice();
         settle(300);
         return frameShot(w);
     }},
    // The tips popup of the no-device page, as the pointer over its link
    // opens it.
    {"connect-tips",
     [](const Window &w) {
         auto *tips = w.startup->findChild<frmConnectTips *>();
         auto *link = w.startup->findChild<QLabel *>(QStringLiteral("lblNoDeviceTips2"));
         if (!tips || !link)
             return QPixmap();
         tips->showUnder(link);
         settle(300);
         measure(tips);
         const QPixmap shot = overFrame(tips);
         tips->hide();
         return shot;
     }},
    {"connecting",
     [](const Window &w) {
         w.startup->onShowDeviceConnecting();
         settle(700);
         return frameShot(w);
     }},
    {"connect-failed",
     [](const Window &w) {
         QMetaObject::invokeMethod(w.startup, "onShowDeviceConnectingFail");
         settle(500);
         return frameShot(w);
     }},
    {"choose-types",
     [](const Window &w) {
         w.startup->onShowChooseFile();
         settle(500);
         return frameShot(w);
     }},
    // The root permission page as the start frame shows it while it waits
    // for the root tool's request on the phone, first with Retry, then after
    // a refusal.
    {"root-permission", [](const Window &w) { return rootPermissionShot(w, "pagePermissionFirst"); }},
    {"root-permission-failed", [](const Window &w) { return rootPermissionShot(w, "pagePermissionFaild"); }},
    // How to let the root tool grant the permission, on its Super User tab.
    {"root-permission-guide",
     [](const Window &w) {
         const QPixmap shot = startupPagesShot(w, {{"stackedRecovery", "pageStepScanDevice"},
                                                   {"stackedStepScanDevice", "pageRefuse"},
                                                   {"tabSuperUser", "pageSuperUser"}});
         w.startup->onShowChooseFile();
         settle(300);
         return shot;
     }},
    {"broken-start",
     [](const Window &w) {
         chooseFunction(w, 1);
         w.startup->showBrokenStart();
         settle(300);
         return frameShot(w);
     }},
    {"select-model",
     [](const Window &w) {
         w.startup->showSelectModel();
         settle(500);
         return frameShot(w);
     }},
    // The download-mode guide before Start, then with its steps playing.
    {"download-mode-guide",
     [](const Window &w) {
         w.startup->showEnterDownloadMode();
         settle(500);
         return frameShot(w);
     }},
    {"download-mode-started",
     [](const Window &w) {
         clickChild(w, "btnEnterDownloadModeStart");
         settle(1500);
         QPixmap shot = frameShot(w);
         w.startup->onBtnBackClicked();
         settle(300);
         return shot;
     }},
    {"flash-download-failed",
     [](const Window &w) {
         // Without a download server the tools' download fails at once: the
         // page is taken in that state and its message shut.
         QPixmap shot;
         QTimer closer;
         QObject::connect(&closer, &QTimer::timeout, [&w, &shot] {
             for (QWidget *top : QApplication::topLevelWidgets()) {
                 auto *dialog = qobject_cast<QDialog *>(top);
                 if (dialog && dialog->isVisible()) {
                     measure(dialog);
                     shot = frameShot(w);
                     dialog->reject();
                 }
             }
         });
         closer.start(300);
         w.startup->showBrokenFlash();
         settle(1200);
         closer.stop();
         if (shot.isNull())
             shot = frameShot(w);
         // Back on the model page, so that leaving the broken-phone road asks
         // nothing about the flash.
         w.startup->onBtnBackClicked();
         settle(300);
         return shot;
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
    {"tour-backup-password",
     [](const Window &w) {
         return grabDialog(
             [&w] {
                 DlgEnterPassword dialog(w.frame);
                 dialog.setWindowTitle(UICommonUtils::instance()->productName());
                 dialog.setMode(DlgEnterPassword::SetPassword);
                 for (QLineEdit *field : dialog.findChildren<QLineEdit *>())
                     field->setText(QStringLiteral("secret12"));
                 dialog.exec();
             },
             true);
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
    {"feedback", [](const Window &w) { return grabDialog([&w] { w.frame->onFeedbackClicked(); }); }},
    {"preferences", [](const Window &w) { return grabDialog([&w] { w.main->showPreferenceDlg(); }); }},
    {"more-tools",
     [](const Window &w) {
         chooseFunction(w, 3);
         return frameShot(w);
     }},
    // The demo phone scanned with every type chosen: while it scans, paused,
    // and done.
    {"scanning",
     [](const Window &w) {
         // Slowed down so that the scan is seen under way.
         VirtualPhoneFixture::changeDescription(w.demoPhone, QJsonObject{{QStringLiteral("readDelayMs"), 150}});
         chooseFunction(w, 0);
         w.startup->onShowChooseFile();
         settle(300);
         clickChild(w, "btnChoseFileFinish");
         auto *loading = w.main->findChild<QLabel *>(QStringLiteral("lblTopLoadingGIF"));
         if (!loading
             || !settleUntil(
                 [&w, loading] { return currentPage(w) == QLatin1String("pageRecoverReview") && loading->movie(); },
                 20000))
             return QPixmap();
         settle(300);
         return frameShot(w);
     }},
    {"scan-paused",
     [](const Window &w) {
         clickChild(w, "btnTopLoadingPause");
         settle(300);
         const QPixmap shot = frameShot(w);
         VirtualPhoneFixture::changeDescription(w.demoPhone, QJsonObject{{QStringLiteral("readDelayMs"), 0}});
         clickChild(w, "btnTopLoadingResume");
         return shot;
     }},
    {"review-contacts",
     [](const Window &w) {
         auto *loading = w.main->findChild<QLabel *>(QStringLiteral("lblTopLoadingGIF"));
         if (!loading || !settleUntil([loading] { return !loading->movie(); }, 30000) || !showReviewType(w, 0))
             return QPixmap();
         return frameShot(w);
     }},
    // The deep-scan offer after a standard scan, over the review page.
    {"tour-deep-scan-offer",
     [](const Window &w) {
         return grabDialog(
             [&w] {
                 DlgNoRootTip tip(w.main);
                 tip.setWindowTitle(UICommonUtils::instance()->productName());
                 tip.exec();
             },
             true);
     }},
    {"review-photos", [](const Window &w) { return showReviewType(w, 6) ? frameShot(w) : QPixmap(); }},
    // Messages have not been shown yet: their overwrite notice comes up.
    {"review-messages", [](const Window &w) { return showReviewType(w, 1) ? frameShot(w) : QPixmap(); }},
    // The photo viewer of the first tile, opened as a double click opens it.
    {"photo-viewer",
     [](const Window &w) {
         QPixmap shot;
         if (!showReviewType(w, 6))
             return shot;
         auto *list = w.main->findChild<QListView *>(QStringLiteral("lstData"));
         if (!list || !list->model() || list->model()->rowCount() == 0)
             return shot;
         const QRect tile = list->visualRect(list->model()->index(0, 0));
         const QPointF at(tile.center().x(), tile.top() + tile.height() / 3);
         return grabDialog([list, at] {
             QMouseEvent press(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QMouseEvent dbl(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
             QCoreApplication::sendEvent(list->viewport(), &press);
             QCoreApplication::sendEvent(list->viewport(), &dbl);
         });
     }},
    {"recover-dialog", [](const Window &w) { return grabDialog([&w] { clickChild(w, "btnRecover"); }); }},
    // Dialogs the roads open in states a demo walk does not reach, over the
    // window as it stands.
    {"permission", [](const Window &w) { return dialogShot<DlgPermission>(w); }},
    {"permission-not-granted",
     [](const Window &w) {
         return dialogShot<DlgPermissionNotGrant>(w, [](DlgPermissionNotGrant &d) {
             d.setPermissionStates({{0, true}, {1, false}, {2, true}, {3, false}});
         });
     }},
    {"permission-warning", [](const Window &w) { return dialogShot<DlgPermissionWarning>(w); }},
    {"set-password",
     [](const Window &w) {
         return dialogShot<DlgEnterPassword>(w, [](DlgEnterPassword &d) { d.setMode(DlgEnterPassword::SetPassword); });
     }},
    {"enter-password",
     [](const Window &w) {
         return dialogShot<DlgEnterPassword>(w,
                                             [](DlgEnterPassword &d) { d.setMode(DlgEnterPassword::EnterPassword); });
     }},
    {"device-details", [](const Window &w) { return dialogShot<DlgDetailInfo>(w); }},
    {"adb-conflict", [](const Window &w) { return dialogShot<dlgAdbConflict2>(w); }},
    {"usb-debugging",
     [](const Window &w) { return dialogShot<DlgUSBDebugging>(w, [](DlgUSBDebugging &d) { d.setVid(QString()); }); }},
    {"switch-connection-mode", [](const Window &w) { return dialogShot<dlgUSBTransferFiles>(w); }},
    {"trouble-shooting", [](const Window &w) { return dialogShot<DlgAdbInvalid>(w); }},
    {"disclaimer", [](const Window &w) { return dialogShot<DlgDisclaimer>(w); }},
    {"no-device-in-list", [](const Window &w) { return dialogShot<DlgSubmitNoDevice>(w); }},
    {"backup-finished",
     [](const Window &w) {
         return dialogShot<DlgBackupRestoreFinished>(w, [](DlgBackupRestoreFinished &d) {
             d.setMovie(
                 new QMovie(YvResourceMgr::resourcesPath() + QStringLiteral("/images/backup/backup_finished.gif"),
                            QByteArray(), &d));
             d.setType(1);
             d.setResultTexts(
                 QCoreApplication::translate("FrmBackupAndRestore", "Totally back up %1")
                     .arg(Utils::size2string(87000000)),
                 QCoreApplication::translate("FrmBackupAndRestore", "Succeed to back up %1 items").arg(118),
                 QCoreApplication::translate("FrmBackupAndRestore", "Fail to back up %1 items").arg(2));
         });
     }},
    // The broken-phone road with a phone in download mode and the maker's
    // download server: the flash running, failing at 70 %, then the phone
    // found in download mode by the recover function and taken out of it.
    {"flash",
     [](const Window &w) {
         g_server = std::make_unique<TestHttpServer>();
         DownloadServer::serve(*g_server);
         g_product = std::make_unique<TestProductFile>(
             QMap<QString, QString>{{QStringLiteral("urlFlashPackage"), g_server->url("/flash/")}});
         // The earlier broken-phone rows left the demo phone held for that road.
         DeviceManger::instance()->releaseHeldDevice();
         VirtualPhoneFixture::removePhone(w.demoPhone);
         QJsonObject phone = VirtualPhoneFixture::description(QStringLiteral("BROKEN1"), 9, 33);
         phone[QStringLiteral("arrival")] = false;
         phone[QStringLiteral("model")] = QStringLiteral("SM-G900F");
         phone[QStringLiteral("flash")] = QJsonObject{{QStringLiteral("result"), QStringLiteral("fail")},
                                                      {QStringLiteral("failAtPercent"), 70},
                                                      {QStringLiteral("stepMs"), 60},
                                                      {QStringLiteral("restartMs"), 1500}};
         VirtualPhoneFixture::plug(w.phones->createPhone(QStringLiteral("broken"), phone));
         if (!settleAnswering([] { return DeviceManger::instance()->phoneInMode() != nullptr; }, 10000)) {
             std::fprintf(stderr, "flash: the phone in download mode did not come\n");
             return QPixmap();
         }
         chooseFunction(w, 1);
         clickChild(w, "btnBrokenStartRecover");
         settle(300);
         auto *names = w.startup->findChild<QComboBox *>(QStringLiteral("cboSelectDeviceName"));
         auto *models = w.startup->findChild<QComboBox *>(QStringLiteral("cboSelectDeviceModel"));
         if (!names || !models)
             return QPixmap();
         names->setCurrentText(QStringLiteral("Galaxy S"));
         models->setCurrentText(QStringLiteral("SM-G900F"));
         clickChild(w, "btnSelectModelNext");
         settle(300);
         // Start on the guide, with the phone in download mode already.
         w.startup->showBrokenFlash();
         auto *running = w.startup->findChild<QLabel *>(QStringLiteral("lblFlashRecoverying"));
         auto *progress = w.startup->findChild<QProgressBar *>(QStringLiteral("pgsFlash"));
         if (!running || !progress
             || !settleUntil([running, progress] { return running->isVisible() && progress->value() >= 30; }, 20000)) {
             std::fprintf(stderr, "flash: the flash did not run\n");
             frameShot(w).save(QStringLiteral("/tmp/i28-debug.png"));
             return QPixmap();
         }
         return frameShot(w);
     }},
    {"flash-failed",
     [](const Window &w) {
         QPixmap shot;
         QTimer poll;
         QObject::connect(&poll, &QTimer::timeout, [&shot] {
             for (QWidget *top : QApplication::topLevelWidgets()) {
                 auto *dialog = qobject_cast<DlgRecoverFailed *>(top);
                 if (dialog && dialog->isVisible() && shot.isNull()) {
                     // Over the frame's middle, where a window manager puts it.
                     dialog->move(g_frame->frameGeometry().center() - dialog->rect().center());
                     settle(300);
                     measure(dialog);
                     shot = overFrame(dialog);
                     if (auto *cancel = dialog->findChild<QAbstractButton *>(QStringLiteral("btnCancel")))
                         cancel->click();
                 }
             }
         });
         poll.start(200);
         settleUntil([&shot] { return !shot.isNull(); }, 20000);
         poll.stop();
         settle(300);
         Q_UNUSED(w);
         return shot;
     }},
    {"download-mode-found",
     [](const Window &w) {
         chooseFunction(w, 0);
         settle(500);
         return frameShot(w);
     }},
    {"download-mode-leaving",
     [](const Window &w) {
         clickChild(w, "btnDownloadModeExit");
         settle(400);
         return frameShot(w);
     }},
    {"download-mode-left",
     [](const Window &w) {
         auto *right = w.startup->findChild<QStackedWidget *>(QStringLiteral("stackedDownloadModeRight"));
         auto *left = w.startup->findChild<QWidget *>(QStringLiteral("pageDownloadModeSuccess"));
         if (!right || !left || !settleUntil([right, left] { return right->currentWidget() == left; }, 10000))
             return QPixmap();
         settle(200);
         return frameShot(w);
     }},
};
} // namespace

int main(int argc, char **argv)
{
    TestEnvironment environment;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    const QString folder
        = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(APP_SOURCE_DIR "/docs/screenshots");
    const QString language = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("en");
    QDir().mkpath(folder);
    QStringList known;
    if (argc > 3) {
        g_measure = true;
        QFile file(QString::fromLocal8Bit(argv[3]));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            std::fprintf(stderr, "no file of known faults: %s\n", argv[3]);
            return 1;
        }
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                known << line.trimmed();
        }
    }

    // The demo phone as a phone of the walk's own folder, so that the
    // broken-phone rows can pull it.
    VirtualPhoneFixture phones;
    const QString demoPhone = phones.copyDemoPhone(QStringLiteral("demo"), true);
    YvResourceMgr::setCurrentLanguage(language);
    YvResourceMgr::setCurrentSkin(QStringLiteral("default"));
    QApplication::setWindowIcon(QIcon(YvResourceMgr::applicationIconPath()));
    int failures = 0;
    {
        MainWindowBase frame(nullptr);
        frame.setLargeIcon(YvResourceMgr::applicationLargeIconPath());
        // The size the program opens with (YvMainWindowBase::loadDefaultWindowPos
        // with no size given), centred on the screen it is laid out for.
        frame.resize(frame.sizeHint()
                         .expandedTo(frame.minimumSize())
                         .expandedTo(QSize(960, 640))
                         .boundedTo(LayoutCheck::targetScreen().size()));
        frame.move(LayoutCheck::targetScreen().center() - frame.rect().center());
        g_frame = &frame;
        g_openingSize = frame.size();
        frame.show();
        frame.startDeviceMonitoring();
        settle(1500);
        const Window w{&frame,
                       frame.mainWindow(),
                       frame.mainWindow()->homePage(),
                       frame.mainWindow()->findChild<FrmStartup *>(QStringLiteral("frmStartupContainer")),
                       &phones,
                       demoPhone};
        if (!w.home || !w.startup) {
            std::fprintf(stderr, "the main window has no home page or start frame\n");
            return 1;
        }
        for (const Page &page : kPages) {
            g_page = page.name;
            const QPixmap shot = page.reach(w);
            const QString file = folder + QLatin1Char('/') + QLatin1String(page.name)
                + (language == QLatin1String("en") ? QString() : QLatin1Char('_') + language) + QStringLiteral(".png");
            if (shot.isNull() || !shot.save(file)) {
                std::fprintf(stderr, "%s: no picture\n", page.name);
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    g_product.reset();
    g_server.reset();
    // A fault is known when its page and widget path are listed for the language.
    QStringList seen;
    for (const QString &fault : g_faults) {
        const QString key = language + QLatin1Char(' ') + fault.left(fault.indexOf(QLatin1String(": ")));
        seen << key;
        if (known.contains(key)) {
            std::printf("known: %s\n", qPrintable(fault));
        } else {
            std::fprintf(stderr, "FAULT: %s\n", qPrintable(fault));
            ++failures;
        }
    }
    for (const QString &key : known) {
        if (key.startsWith(language + QLatin1Char(' ')) && !seen.contains(key))
            std::printf("mended (drop it from the list): %s\n", qPrintable(key));
    }
    return failures == 0 ? 0 : 1;
}
