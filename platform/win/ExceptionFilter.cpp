/*
 * Turns a fatal signal into one call of the installed filter, then lets the process die by that
 * same signal. Installing stores the filter in an atomic, sees to an alternate stack for the
 * calling thread and points the fault signals at onFault. On a fault, onFault arms an alarm,
 * describes the fault in a record on its own stack and calls the filter. Whether the filter
 * returns or the alarm fires first, endWithSignal finishes the process; the filter's return value
 * is not used.
 */
#include "win/ExceptionFilter.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <cstdlib>
#include <cstring>
#include <ucontext.h>
#include <unistd.h>

namespace {
std::atomic<LPTOP_LEVEL_EXCEPTION_FILTER> g_filter{nullptr};
// Never reset, so the filter runs for one fault at most in the life of the process.
std::atomic<int> g_entered{0};
// Kept for onWatchdog, which is handed SIGALRM and not the signal that caused the fault.
std::atomic<int> g_faultSignal{0};
// How long the filter may take before the process ends regardless.
const unsigned kWatchdogSeconds = 10;
const int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void *instructionAddress(void *context)
{
    auto *uc = static_cast<ucontext_t *>(context);
    if (!uc)
        return nullptr;
#if defined(__x86_64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__i386__)
    return reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_EIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

uint32_t faultCode(int sig, int siCode)
{
    switch (sig) {
    case SIGSEGV: return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS: return EXCEPTION_IN_PAGE_ERROR;
    case SIGILL: return EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGFPE: return siCode == FPE_INTDIV ? EXCEPTION_INT_DIVIDE_BY_ZERO : EXCEPTION_FLT_INVALID_OPERATION;
    // SIGABRT lands here.
    default: return STATUS_FATAL_APP_EXIT;
    }
}

// A signal is blocked while its own handler runs, so raise() alone would leave it pending. The
// default action is restored first, then the signal unblocked, so that raise() ends the process.
// _exit is the fallback, with a shell-style code: signal 11 gives 139.
void endWithSignal(int sig)
{
    signal(sig, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(sig);
    _exit(128 + sig);
}

void onWatchdog(int) { endWithSignal(g_faultSignal.load()); }

// The filter runs in a damaged process: a fault inside the allocator, for
// one, leaves its lock taken and the filter's first allocation waits for
// good. An alarm ends the process with the original signal in any case.
void armWatchdog(int sig)
{
    g_faultSignal.store(sig);
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_handler = onWatchdog;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_ONSTACK;
    sigaction(SIGALRM, &sa, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGALRM);
    // The faulting thread may have had SIGALRM blocked, which could hold the alarm back.
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    alarm(kWatchdogSeconds);
}

void onFault(int sig, siginfo_t *info, void *context)
{
    // A second fault (another thread, or inside the filter) ends at once.
    if (g_entered.fetch_add(1) != 0)
        endWithSignal(sig);
    armWatchdog(sig);
    EXCEPTION_RECORD record;
    memset(&record, 0, sizeof record);
    record.ExceptionCode = faultCode(sig, info ? info->si_code : 0);
    record.ExceptionFlags = sig == SIGABRT ? EXCEPTION_NONCONTINUABLE : 0;
    record.ExceptionAddress = instructionAddress(context);
    record.Signal = sig;
    record.FaultAddress = info ? info->si_addr : nullptr;
    EXCEPTION_POINTERS pointers = {&record, context};
    if (LPTOP_LEVEL_EXCEPTION_FILTER filter = g_filter.load())
        filter(&pointers);
    endWithSignal(sig);
}

// After a stack overflow the normal stack has no room for a handler. The setting belongs to one
// thread, and an existing alternate stack is kept. The memory stays allocated because the kernel
// goes on using it.
void ensureAlternateStack()
{
    stack_t current;
    if (sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE) && current.ss_sp)
        return;
    const size_t size = 256 * 1024;
    void *mem = malloc(size);
    if (!mem)
        return;
    stack_t st;
    memset(&st, 0, sizeof st);
    st.ss_sp = mem;
    st.ss_size = size;
    if (sigaltstack(&st, nullptr) != 0)
        free(mem);
}
} // namespace

LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter)
{
    // Stored before the handlers are installed, so a fault right after sigaction already finds the
    // filter.
    const LPTOP_LEVEL_EXCEPTION_FILTER previous = g_filter.exchange(filter);
    if (!filter) {
        for (int sig : kFaultSignals)
            signal(sig, SIG_DFL);
        return previous;
    }
    ensureAlternateStack();
    struct sigaction sa;
    memset(&sa, 0, sizeof sa);
    sa.sa_sigaction = onFault;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
    for (int sig : kFaultSignals)
        sigaction(sig, &sa, nullptr);
    return previous;
}
