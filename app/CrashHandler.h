#pragma once
#include "win/ExceptionFilter.h"

// The process's filter for faults nothing handles: records the fault as
// usage events, a stack trace from the stack-trace library and the memory
// figures in the log, closes the statistics and starts their uploader.
// Always answers EXCEPTION_EXECUTE_HANDLER: the process then ends.
long crashHandler(EXCEPTION_POINTERS *info);

// One line of the stack trace: a log line and usage event 0x13.
void crashStackLine(const char *line);
