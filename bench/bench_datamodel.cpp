// Fills a scan result with 200,000 message records and 50,000 file records
// and times sorting by every column, the only-deleted filter and a search.
// Prints the figures and the memory per record; run by hand.
#include "morvit/PRBackup.h"
#include "morvit/PRData.h"
#include "morvit/PRFileItem.h"
#include "morvit/PRSMSItem.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int messages = argc > 1 ? atoi(argv[1]) : 200000;
    const int files = argc > 2 ? atoi(argv[2]) : 50000;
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
    std::printf("memory per record after sorting: %.0f bytes\n",
                double(heapInUse()) / (messages + files));
    return 0;
}
