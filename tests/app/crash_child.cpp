// Crashes on purpose under the application's crash handler:
//   crash_child <segv|abort|fpe|thread|doublefree> <started|early>
// ("thread": an access violation on a worker thread; "doublefree": the
// allocator aborts while it holds its lock, with other threads about)
// "started" marks the statistics as started (as after the single-instance
// check), "early" crashes before that.
#include "app/CeipClient.h"
#include "app/CrashHandler.h"
#include "gendra/AppOptions.h"
#include "tessaron/YvProductInfo.h"
#include "win/PlatformNames.h"

#include <QApplication>
#include <QJsonObject>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {
__attribute__((noinline)) int crash(const char *mode, const char *address)
{
    if (strcmp(mode, "abort") == 0)
        abort();
    if (strcmp(mode, "thread") == 0) {
        std::thread worker([address] { crash("segv", address); });
        worker.join();
        return 0;
    }
    if (strcmp(mode, "doublefree") == 0) {
        // A second thread makes the allocator lock its arena; blocks too
        // large for the per-thread cache are freed under that lock.
        std::thread([] {}).join();
        char *volatile block = static_cast<char *>(malloc(8192));
        char *volatile guard = static_cast<char *>(malloc(8192));
        free(block);
        free(block);
        free(guard);
        return 0;
    }
    if (strcmp(mode, "fpe") == 0) {
        volatile int zero = atoi(address) - atoi(address);
        return atoi(address) / zero;
    }
    volatile int *p = reinterpret_cast<volatile int *>(uintptr_t(strtoull(address, nullptr, 10)));
    *p = 1;
    return 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc < 3)
        return 2;
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("PhoneRecover"));
    QCoreApplication::setApplicationName(QStringLiteral("PhoneRecover"));
    AppOptions::setLogFilePath(AppOptions::logFilePath());
    SetUnhandledExceptionFilter(crashHandler);
    if (strcmp(argv[2], "started") == 0)
        ceipStarted.store(true);
    ceipStart(platformAppFile(QStringLiteral("/CEIP/CEIP.dll")), YvProductInfo::productID(),
              YvProductInfo::productVersion(), QJsonObject{{"m", "test"}}, QStringLiteral("{test}"));
    return crash(argv[1], "16");
}
