// Runs a backup of call logs and holds it in a pause, so that a test can
// kill the process in the middle of a backup:
//   backup_child <phone folder> <backup root>
// Prints "held" once the engine waits in its pause point. The process
// inherits the test's HOME and XDG folders, so its work folder lies where
// the test looks for leftovers.
#include "backup/ThreadBackupAndRestore.h"
#include "common/VirtualPhoneFixture.h"
#include "device/DeviceManger.h"
#include "gendra/AppOptions.h"
#include "tessaron/YvSettings.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    if (argc < 3)
        return 2;
    YvSettings::setApplicationParam(QStringLiteral("Device/demoPhone"), false);
    AppOptions::setDefaultBackupFolder(QString::fromLocal8Bit(argv[2]));
    DeviceManger::instance()->init();
    if (!VirtualPhoneFixture::plug(QString::fromLocal8Bit(argv[1])))
        return 3;
    QElapsedTimer waited;
    waited.start();
    while (!DeviceManger::instance()->currentDevice() && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    if (!DeviceManger::instance()->currentDevice())
        return 4;

    ThreadBackupAndRestore worker;
    worker.setMode(1);
    worker.setTypes({3});
    worker.setPassword(QStringLiteral("pw"));
    QObject::connect(&worker, &ThreadBackupAndRestore::sgStartBackup, &worker, [&worker]() {
        worker.pause(true);
        // The writer reaches its pause point after its first entry.
        QTimer::singleShot(1500, [] {
            std::printf("held\n");
            std::fflush(stdout);
        });
    });
    QObject::connect(&worker, &ThreadBackupAndRestore::sgBackupFinished,
                     [](const QString &, qlonglong total, qlonglong) {
                         std::fprintf(stderr, "backup_child: the backup ended (%lld) before it was held\n", total);
                         QCoreApplication::exit(5);
                     });
    QObject::connect(&worker, &QThread::finished, [] { std::fprintf(stderr, "backup_child: worker ended\n"); });
    worker.start();
    return app.exec();
}
