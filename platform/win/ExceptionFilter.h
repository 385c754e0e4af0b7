#pragma once
// The process-wide filter for faults nothing handles, on POSIX signals:
// SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT are caught on an alternate
// stack and described to the filter the way the program expects.
#include <cstdint>

// Fault codes as the program records them.
constexpr uint32_t EXCEPTION_ACCESS_VIOLATION = 0xC0000005u;
constexpr uint32_t EXCEPTION_IN_PAGE_ERROR = 0xC0000006u;
constexpr uint32_t EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001Du;
constexpr uint32_t EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094u;
constexpr uint32_t EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090u;
constexpr uint32_t STATUS_FATAL_APP_EXIT = 0x40000015u;
constexpr uint32_t EXCEPTION_NONCONTINUABLE = 0x1u;
constexpr long EXCEPTION_EXECUTE_HANDLER = 1;

struct EXCEPTION_RECORD
{
    uint32_t ExceptionCode;
    uint32_t ExceptionFlags;
    void *ExceptionAddress; // the faulting instruction
    int Signal;             // the POSIX signal behind it
    void *FaultAddress;     // the data address of SIGSEGV and SIGBUS
};

// The faulting thread's processor context (a ucontext_t).
typedef void CONTEXT;

struct EXCEPTION_POINTERS
{
    EXCEPTION_RECORD *ExceptionRecord;
    CONTEXT *ContextRecord;
};

typedef long (*LPTOP_LEVEL_EXCEPTION_FILTER)(EXCEPTION_POINTERS *info);

// Installs `filter` for the fault signals (null: back to the default
// actions) and gives the calling thread an alternate signal stack. Returns
// the previous filter. After the filter has answered, the process ends
// with the original signal; a filter that has not answered within 10 s
// (hung on a lock the fault left taken) ends it the same way.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);
