// The splash program ("splashScreen.exe" on Windows): shows the product's
// version, progress messages and copyright while the application starts.
// It stays until the application kills it, and ends with the application
// when that dies first (killed, crashed).
#include "programs/splash/SplashArguments.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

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

    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    window.setObjectName(QStringLiteral("splashScreen"));
    window.setFixedSize(480, 280);
    window.setStyleSheet(QStringLiteral("QWidget#splashScreen { background: white; border: 1px solid #d0d0d0; }"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(24, 24, 24, 16);
    auto *version = new QLabel(args.version, &window);
    version->setObjectName(QStringLiteral("version"));
    auto *message = new QLabel(args.messages.value(0), &window);
    message->setObjectName(QStringLiteral("message"));
    auto *copyright = new QLabel(args.copyright, &window);
    copyright->setObjectName(QStringLiteral("copyright"));
    copyright->setWordWrap(true);
    for (QLabel *l : {version, message, copyright})
        l->setTextFormat(Qt::RichText);
    layout->addWidget(version);
    layout->addStretch(1);
    layout->addWidget(message);
    layout->addWidget(copyright);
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
        if (!args.messages.at(step).isEmpty())
            message->setText(args.messages.at(step));
    });
    timer.start(700);
    return app.exec();
}
