// The review page's table and tiles at scale: 200,000 conversations of one
// message each (a fifth deleted) and 50,000 photos through the real table
// model, sort proxy and an offscreen record table; then the longest stall of
// the GUI event loop while the scan worker loads a virtual phone of 200,000
// messages in 2,000 conversations into the page. Prints times and heap
// figures; run by hand:
//   QT_QPA_PLATFORM=offscreen build/bench/bench_review [conversations=200000] [photos=50000]
// Goals: a header click (the proxy's one sort, the choice kept as the page
// keeps it) under 0.2 s; each fill, check-all or search under 0.5 s, a
// scroll step under 16 ms, tiles under 0.5 s and 1 KB each, model and proxy
// under 64 bytes a row, no stall of 50 ms or more during the scan.
#include "BenchRecords.h"
#include "common/TestEnvironment.h"
#include "common/VirtualPhoneFixture.h"

#include "device/DeviceManger.h"
#include "gendra/LocalTimeZone.h"
#include "morvit/PRBackup.h"
#include "review/PRTableModel.h"
#include "review/PRTableSortModel.h"
#include "review/ThreadLoadData.h"
#include "review/frmRecoverReview.h"
#include "ui/CustomTableView.h"
#include "ui/UICommonUtils.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <cstdlib>

using namespace BenchRecords;

namespace {

void report(const char *what, double seconds, double goal)
{
    std::printf("%-44s %8.3f s  %s\n", what, seconds, seconds < goal ? "ok" : "OVER GOAL");
}

void benchTable(PRData *conversations)
{
    const size_t before = heapInUse();
    PRTableModel model;
    PRTableSortModel proxy;
    proxy.setSourceModel(&model);
    CustomTableView view;
    view.setModel(&proxy);
    view.setSortingEnabled(true);
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();

    conversations->saveSort(0, Qt::AscendingOrder);
    view.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    report("fill (reset, saved sort column 0)", timeIt([&] { model.setPRData(conversations); }), 0.5);
    std::printf("%-44s %8.1f bytes a row\n", "model and proxy heap", double(heapInUse() - before) / model.rowCount());

    for (int c = 0; c < model.columnCount(); ++c) {
        for (Qt::SortOrder o : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            char label[64];
            std::snprintf(label, sizeof label, "header click, column %d %s", c,
                          o == Qt::AscendingOrder ? "asc" : "desc");
            // As the page takes a click: the proxy sorts, the data keeps
            // the choice, the view is reset.
            report(label, timeIt([&] {
                       view.horizontalHeader()->setSortIndicator(c, o);
                       conversations->keepSort(c, o);
                       view.reset();
                   }),
                   0.2);
        }
    }
    view.horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    conversations->saveSort(0, Qt::AscendingOrder);
    model.setPRData(conversations);
    report("header uncheck all (sorted by column 0)", timeIt([&] {
               conversations->setCheckAll(false);
               model.refreshAll();
           }),
           0.5);
    report("header check all (sorted by column 0)", timeIt([&] {
               conversations->setCheckAll(true);
               model.refreshAll();
           }),
           0.5);
    report("search refill", timeIt([&] {
               conversations->setFilterTextCur(QStringLiteral("Contact 12"));
               model.setPRData(conversations);
           }),
           0.5);
    conversations->setFilterTextCur(QString());
    model.setPRData(conversations);
    int found = 0;
    report("10,000 view rows mapped to records", timeIt([&] {
               for (int r = 0; r < 10000; ++r) {
                   const QModelIndex source = proxy.mapToSource(proxy.index(r * 17 % proxy.rowCount(), 0));
                   found += conversations->itemCur(source.row(), true) ? 1 : 0;
               }
           }),
           0.5);
    double longest = 0;
    for (int step = 0; step < 100; ++step) {
        const double s = timeIt([&] {
            view.verticalScrollBar()->setValue(step * 1973 % view.verticalScrollBar()->maximum());
            view.viewport()->repaint();
        });
        longest = qMax(longest, s);
    }
    report("longest of 100 scroll steps painted", longest, 0.016);
}

void benchTiles(PRData *photos)
{
    frmRecoverReview page; // gives the default tile pictures
    QListWidget list;
    list.setViewMode(QListView::IconMode);
    const size_t before = heapInUse();
    // The tiles as the page's icon list fill makes them.
    const double s = timeIt([&] {
        const int n = photos->countCur(PRData::CountListed);
        for (int i = 0; i < n; ++i) {
            auto *file = dynamic_cast<PRFileItem *>(photos->itemCur(i, true));
            if (!file)
                continue;
            auto *tile = new QListWidgetItem(file->value(0));
            UICommonUtils::instance()->setItemId(tile, qint64(quintptr(static_cast<PRAbstractItem *>(file))));
            tile->setData(Qt::UserRole + 4, file->flag(PRAbstractItem::FlagDeleted));
            file->setThumbnailDefault(page.defaultFileImage(file));
            tile->setData(Qt::UserRole + 2, qint64(quintptr(file->thumbnail())));
            tile->setCheckState(file->filterCheckState());
            list.addItem(tile);
        }
    });
    report("tiles of the photos", s, 0.5);
    std::printf("%-44s %8.1f bytes a tile\n", "tile heap", double(heapInUse() - before) / qMax(1, list.count()));
}

// A virtual phone of `n` messages in `folder`.
bool writePhone(const QString &folder, int n)
{
    QDir().mkpath(folder + "/storage");
    QJsonObject device{
        {"serial", "BENCH0001"}, {"maker", "SAMSUNG"}, {"model", "SM-BENCH"}, {"status", 3}, {"message", 13}};
    QFile d(folder + "/device.json");
    if (!d.open(QIODevice::WriteOnly))
        return false;
    d.write(QJsonDocument(device).toJson());
    QJsonArray messages;
    for (int i = 0; i < n; ++i)
        messages.append(QJsonObject{{"id", i + 1},
                                    {"threadId", i % 2000 + 1},
                                    {"address", QStringLiteral("+4930%1").arg(i % 2000, 7, 10, QLatin1Char('0'))},
                                    {"body", QStringLiteral("Message %1").arg(i)},
                                    {"dateReceived", 1600000000000.0 + i * 37000.0},
                                    {"type", 1 + i % 2},
                                    {"deleted", false}});
    QFile m(folder + "/messages.json");
    if (!m.open(QIODevice::WriteOnly))
        return false;
    m.write(QJsonDocument(messages).toJson(QJsonDocument::Compact));
    return true;
}

void benchScanStall(int n)
{
    QTemporaryDir dir;
    if (!writePhone(dir.filePath("phone"), n)) {
        std::printf("scan stall: phone not written\n");
        return;
    }
    DeviceManger::instance()->init();
    if (!VirtualPhoneFixture::plug(dir.filePath("phone"))
        || !QTest::qWaitFor([] { return DeviceManger::instance()->currentDevice() != nullptr; }, 10000)) {
        std::printf("scan stall: phone not plugged\n");
        return;
    }
    frmRecoverReview page;
    page.resize(1000, 700);
    page.show();
    QElapsedTimer clock;
    double longest = 0;
    qint64 last = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = qMax(longest, double(now - last) / 1000.0);
        last = now;
    });
    clock.start();
    probe.start();
    page.startScan({1}, false, false, QString());
    while (page.scanWorker())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    probe.stop();
    std::printf("%-44s %8.3f s (%d conversations of %d messages in %.1f s)  %s\n", "longest GUI stall during the scan",
                longest, page.scanResult()->dataCount(1, false), n, clock.elapsed() / 1000.0,
                longest < 0.05 ? "ok" : "OVER GOAL");
    DeviceManger::release();
}

} // namespace

int main(int argc, char **argv)
{
    TestEnvironment environment; // own user folders, offscreen
    LocalTimeZone::keepSystemZone(); // as the program does at start-up
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    VirtualPhoneFixture phones;
    const int nConversations = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int nPhotos = argc > 2 ? std::atoi(argv[2]) : 50000;
    PRData conversations(1);
    PRData photos(6);
    const size_t before = heapInUse();
    fillMessages(&conversations, nConversations);
    std::printf("%-44s %8.1f bytes a conversation\n", "conversation records",
                double(heapInUse() - before) / nConversations);
    fillFiles(&photos, nPhotos);
    benchTable(&conversations);
    benchTiles(&photos);
    benchScanStall(nConversations); // messages, in 2,000 conversations
    return 0;
}
