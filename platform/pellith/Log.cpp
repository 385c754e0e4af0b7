/*
 * Appends timestamped lines to a log file, and copies them to stderr when APP_LOG_STDERR is set.
 * Log_setFilePath opens the file Log writes to; before that, or after a null or empty path, lines
 * skip the file. One mutex guards the path and stream they share.
 */
#include "pellith/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>
#include <sys/time.h>
#include <vector>

namespace {
// Function-local statics are built on first use, so logging also works during static
// initialisation.
std::mutex &logMutex()
{
    static std::mutex m;
    return m;
}
std::string &logPath()
{
    static std::string p;
    return p;
}
FILE *&logFile()
{
    static FILE *f = nullptr;
    return f;
}
} // namespace

void Log_setFilePath(const char *path)
{
    std::lock_guard<std::mutex> lock(logMutex());
    if (logFile()) {
        fclose(logFile());
        logFile() = nullptr;
    }
    logPath() = path ? path : "";
    if (!logPath().empty())
        logFile() = fopen(logPath().c_str(), "a");
}

const char *Log_filePath()
{
    std::lock_guard<std::mutex> lock(logMutex());
    // Per-thread copy: the pointer outlives a path change, until this thread's next call.
    static thread_local std::string copy;
    copy = logPath();
    return copy.c_str();
}

void Log(const char *category, int level, const char *format, ...)
{
    if (!format)
        return;
    va_list args;
    va_start(args, format);
    va_list copy;
    // Measuring consumes a va_list, so args is kept for the second pass; "abc" gives n = 3 and
    // four bytes.
    va_copy(copy, args);
    const int n = vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::vector<char> text(n > 0 ? size_t(n) + 1 : 1, '\0');
    if (n > 0)
        vsnprintf(text.data(), text.size(), format, args);
    va_end(args);

    struct timeval tv;
    gettimeofday(&tv, nullptr);
    struct tm tmv;
    localtime_r(&tv.tv_sec, &tmv);
    char stamp[40];
    strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmv);

    std::lock_guard<std::mutex> lock(logMutex());
    FILE *f = logFile();
    if (f) {
        fprintf(f, "%s.%03d [%s] %d %s\n", stamp, int(tv.tv_usec / 1000), category ? category : "", level, text.data());
        // Flushed per line, so a crash loses no finished line.
        fflush(f);
    }
    static const bool toStderr = getenv("APP_LOG_STDERR") != nullptr;
    if (toStderr)
        fprintf(stderr, "%s.%03d [%s] %d %s\n", stamp, int(tv.tv_usec / 1000), category ? category : "", level,
                text.data());
}
