// The splash program ("splashScreen.exe" on Windows): shows the product's
// version, progress messages and copyright while the application starts.
// It stays until the application kills it, and ends with the application
// when that dies first (killed, crashed).
#include "programs/splash/SplashArguments.h"
#include "programs/splash/SplashWindow.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QTimer>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

int main(int argc, char **argv)
{
    // The application's end ends the splash too; a parent gone before this
    // point has already left the splash to another process.
    const pid_t parent = getppid();
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        return 0;

    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("splashScreen"));
    SplashArguments args;
    args.parse(app.arguments().mid(1));
    if (args.hasFontFamily && !args.fontFamily.isEmpty()) {
        QFont f(args.fontFamily);
        f.setPointSize(QApplication::font().pointSize());
        QApplication::setFont(f);
    }

    SplashWindow window(
        args, QCoreApplication::applicationDirPath() + QStringLiteral("/resources/images/app_icon_large.png"));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window.move(screen->availableGeometry().center() - window.rect().center());
    window.show();

    // Walk through the progress messages; the last one stays.
    int step = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (++step >= args.messages.size()) {
            timer.stop();
            return;
        }
        window.setMessage(args.messages.at(step));
    });
    timer.start(700);
    return app.exec();
}
