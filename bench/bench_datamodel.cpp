// Fills a scan result with 200,000 message records and 50,000 file records
// and times sorting by every column, the only-deleted filter and a search.
// First it fills the messages side by side in two child processes with TZ
// unset, without and with the program's start-up zone setting, and prints
// both times and their ratio (goal: under 1 s with the setting).
// Prints the figures and the memory per record; run by hand.
#include "gendra/LocalTimeZone.h"
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>

#include "BenchRecords.h"

namespace {

using namespace BenchRecords;

void benchData(const char *label, PRData *d)
{
    for (int c = 0; c < d->columnCount(); ++c) {
        for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            const double s = timeIt([&] {
                d->saveSort(c, o);
                d->countCur(PRData::CountListed);
            });
            std::printf("%-9s sort column %d %-4s  %7.3f s\n", label, c, o == Qt::AscendingOrder ? "asc" : "desc", s);
        }
    }
    d->saveSort(-1, Qt::AscendingOrder);
    double s = timeIt([&] {
        d->setFilterODDCur(true);
        d->countCur(PRData::CountListed);
    });
    std::printf("%-9s only deleted         %7.3f s  (%d listed)\n", label, s, d->countCur(PRData::CountListed));
    d->saveSort(0, Qt::AscendingOrder);
    s = timeIt([&] { d->countCur(PRData::CountListed); });
    s += timeIt([&] {
        d->setFilterODDCur(false);
        d->countCur(PRData::CountListed);
    });
    std::printf("%-9s filter off, sorted   %7.3f s\n", label, s);
    s = timeIt([&] {
        d->setFilterTextCur(QStringLiteral("99"));
        d->countCur(PRData::CountListed);
    });
    std::printf("%-9s search \"99\"          %7.3f s  (%d listed)\n", label, s, d->countCur(PRData::CountListed));
    s = timeIt([&] {
        d->setCheckAllFilterCur(true);
        d->setFilteredItemRecoverCur(true);
    });
    std::printf("%-9s check + mark listed  %7.3f s\n", label, s);
    d->setFilterTextCur(QString());
}

// Child: "--fill-messages <n> <plain|startup>" prints the fill time.
int fillChild(int n, bool startupZone)
{
    if (startupZone)
        LocalTimeZone::keepSystemZone();
    PRBackup backup;
    std::printf("%.6f\n", timeIt([&] { fillMessages(backup.getMessaging(), n); }));
    return 0;
}

// The fill time of a child with TZ unset; negative when it failed.
double childFill(int n, const char *mode)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("TZ"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--fill-messages"), QString::number(n), QString::fromLatin1(mode)});
    if (!child.waitForFinished(600000) || child.exitCode() != 0)
        return -1;
    return child.readAllStandardOutput().trimmed().toDouble();
}

void compareZones(int n)
{
    const double plain = childFill(n, "plain");
    const double startup = childFill(n, "startup");
    std::printf("fill %d messages, TZ unset: %.3f s as is, %.3f s with the start-up zone, ratio %.2f; "
                "goal under 1 s: %s\n",
                n, plain, startup, plain > 0 ? startup / plain : 0.0, startup >= 0 && startup < 1.0 ? "met" : "missed");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 3 && strcmp(argv[1], "--fill-messages") == 0)
        return fillChild(atoi(argv[2]), strcmp(argv[3], "startup") == 0);
    const int messages = argc > 1 ? atoi(argv[1]) : 200000;
    const int files = argc > 2 ? atoi(argv[2]) : 50000;
    compareZones(messages);
    LocalTimeZone::keepSystemZone(); // as the program does at start-up
    PRBackup backup;

    size_t before = heapInUse();
    double s = timeIt([&] { fillMessages(backup.getMessaging(), messages); });
    const size_t msgBytes = heapInUse() - before;
    std::printf("fill %d messages     %7.3f s, %.0f bytes per record\n", messages, s, double(msgBytes) / messages);

    before = heapInUse();
    s = timeIt([&] { fillFiles(backup.getGallery(), files); });
    const size_t fileBytes = heapInUse() - before;
    std::printf("fill %d files         %7.3f s, %.0f bytes per record\n", files, s, double(fileBytes) / files);

    benchData("messages", backup.getMessaging());
    benchData("files", backup.getGallery());
    std::printf("memory per record after sorting: %.0f bytes\n", double(heapInUse()) / (messages + files));
    return 0;
}
