// The stack-trace library: PrintStackTrace reports the calling thread's
// stack, one line per frame, through the caller's line callback. Called
// from a fault handler, so it formats into stack buffers and does not
// allocate.
#include <cstdio>
#include <cstdint>
#include <dlfcn.h>
#include <execinfo.h>
#include <ucontext.h>

typedef void (*StackLineFn)(const char *line);

namespace {
void *faultingInstruction(void *context)
{
    auto *uc = static_cast<ucontext_t *>(context);
    if (!uc)
        return nullptr;
#if defined(__x86_64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void *>(uc->uc_mcontext.pc);
#else
    return nullptr;
#endif
}

void describe(int index, void *address, StackLineFn line)
{
    char text[512];
    Dl_info info;
    if (dladdr(address, &info) && info.dli_fname) {
        const uintptr_t base = reinterpret_cast<uintptr_t>(info.dli_fbase);
        const uintptr_t at = reinterpret_cast<uintptr_t>(address);
        if (info.dli_sname)
            snprintf(text, sizeof text, "#%d %p %s+0x%lx (%s+0x%lx)", index, address, info.dli_sname,
                     static_cast<unsigned long>(at - reinterpret_cast<uintptr_t>(info.dli_saddr)), info.dli_fname,
                     static_cast<unsigned long>(at - base));
        else
            snprintf(text, sizeof text, "#%d %p (%s+0x%lx)", index, address, info.dli_fname,
                     static_cast<unsigned long>(at - base));
    } else {
        snprintf(text, sizeof text, "#%d %p", index, address);
    }
    line(text);
}

// The first backtrace() call loads the unwinder; do it at load time, not
// inside a fault handler.
__attribute__((constructor)) void warmUp()
{
    void *frames[2];
    backtrace(frames, 2);
}
} // namespace

extern "C" __attribute__((visibility("default"))) int PrintStackTrace(void *context, StackLineFn line, int flags)
{
    (void)flags;
    if (!line)
        return 0;
    void *frames[64];
    const int count = backtrace(frames, 64);
    void *fault = faultingInstruction(context);
    int index = 0;
    char text[128];
    if (fault) {
        snprintf(text, sizeof text, "fault at %p", fault);
        line(text);
    }
    // Frames up to the fault are the handler's own; start at the fault
    // when it is on the stack.
    int first = 0;
    if (fault)
        for (int i = 0; i < count; ++i)
            if (frames[i] == fault) {
                first = i;
                break;
            }
    for (int i = first; i < count; ++i)
        describe(index++, frames[i], line);
    return index;
}
