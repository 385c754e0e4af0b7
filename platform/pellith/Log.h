#pragma once

// The program's log: one line per call with the time, the category and the
// level. Safe to call from any thread. Data texts must be passed as
// arguments of a "%s" format, never as the format itself.
void Log(const char *category, int level, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Where the lines go; empty: standard error only when APP_LOG_STDERR is set.
void Log_setFilePath(const char *path);
const char *Log_filePath();
