/*
 * Writes down what is known about a fault in steps, so that a failure in a later step still leaves
 * the earlier records. crashHandler logs the exception first, then lets the stack-trace library
 * call crashStackLine for its lines, then adds memory figures and finally hands over to
 * ceipSubmit. A missing library or a failed memory query skips that part and the rest goes on.
 */
#include "app/CrashHandler.h"

#include "app/CeipClient.h"
#include "pellith/Log.h"
#include "ui/UsageEventLog.h"
#include "win/PlatformNames.h"
#include "win/ProcessMemory.h"

#include <QJsonObject>
#include <QLibrary>
#include <cstring>

namespace {
typedef int (*PrintStackTraceFn)(void *context, void (*line)(const char *), int flags);
}

void crashStackLine(const char *line)
{
    Log("Crash", 2, "%s", line ? line : "");
    QJsonObject d;
    d.insert(QStringLiteral("s"), QString::fromUtf8(line ? line : ""));
    logUsageEvent(UsageEvent::CrashTraceLine, d);
}

long crashHandler(EXCEPTION_POINTERS *info)
{
    // Either pointer may be null; code, flags and address then count as zero, so the handler does
    // not fault itself.
    const EXCEPTION_RECORD *record = info ? info->ExceptionRecord : nullptr;
    const uint32_t code = record ? record->ExceptionCode : 0;
    const uint32_t flags = record ? record->ExceptionFlags : 0;
    void *address = record ? record->ExceptionAddress : nullptr;

    {
        QJsonObject d;
        // The cast to int32_t keeps the sign, so the access violation 0xC0000005 is recorded as
        // -1073741819, the same number the "code %d" log line shows.
        d.insert(QStringLiteral("c"), qint64(int32_t(code)));
        d.insert(QStringLiteral("f"), qint64(int32_t(flags)));
        d.insert(QStringLiteral("a"), qint64(reinterpret_cast<intptr_t>(address)));
        logUsageEvent(UsageEvent::CrashHandlerEntered, d);
    }

    // The library stays loaded: the process is ending.
    auto *library = new QLibrary(platformAppFile(QStringLiteral("/StackTrace.dll")));
    if (library->load()) {
        QJsonObject d;
        d.insert(QStringLiteral("s"), true);
        logUsageEvent(UsageEvent::CrashTraceLibrary, d);
        // If the function is not found, the load is still recorded as successful but no trace
        // lines follow.
        if (auto print = reinterpret_cast<PrintStackTraceFn>(library->resolve("PrintStackTrace")))
            print(info ? info->ContextRecord : nullptr, crashStackLine, 0);
    } else {
        QJsonObject d;
        d.insert(QStringLiteral("s"), false);
        d.insert(QStringLiteral("e"), library->errorString());
        logUsageEvent(UsageEvent::CrashTraceLibrary, d);
    }

    PROCESS_MEMORY_COUNTERS_EX pmc;
    memset(&pmc, 0, sizeof pmc);
    if (GetProcessMemoryInfo(&pmc, sizeof pmc)) {
        Log("Crash", 2, "working set %llu/%llu", (unsigned long long)pmc.WorkingSetSize,
            (unsigned long long)pmc.PeakWorkingSetSize);
        Log("Crash", 2, "pagefile %llu - %llu/%llu", (unsigned long long)pmc.PagefileUsage,
            (unsigned long long)pmc.PrivateUsage, (unsigned long long)pmc.PeakPagefileUsage);
    }

    MEMORYSTATUSEX ms;
    memset(&ms, 0, sizeof ms);
    // GlobalMemoryStatusEx fails unless the structure's size is filled in first.
    ms.dwLength = sizeof ms;
    if (GlobalMemoryStatusEx(&ms)) {
        Log("Crash", 2, "memory load %u", ms.dwMemoryLoad);
        // These figures are in units of 1000 bytes, not 1024: 8000000000 bytes appear as 8000000.
        // The process figures above are plain bytes.
        Log("Crash", 2, "physical memory %llu / %llu", (unsigned long long)(ms.ullAvailPhys / 1000u),
            (unsigned long long)(ms.ullTotalPhys / 1000u));
        Log("Crash", 2, "page file %llu / %llu", (unsigned long long)(ms.ullAvailPageFile / 1000u),
            (unsigned long long)(ms.ullTotalPageFile / 1000u));
        Log("Crash", 2, "virtual memory %llu / %llu", (unsigned long long)(ms.ullAvailVirtual / 1000u),
            (unsigned long long)(ms.ullTotalVirtual / 1000u));
    }

    Log("Crash", 1, "code %d flag %d addr %p", int32_t(code), int32_t(flags), address);
    logUsageEvent(UsageEvent::CrashMemoryWritten, QJsonObject());
    // This comes after the last event, because it closes the statistics. For a fault before
    // ceipStarted is set it does nothing, and no uploader starts.
    ceipSubmit();
    return EXCEPTION_EXECUTE_HANDLER;
}
