/*
 * Fills Windows-style memory structures from Linux's /proc files, sysinfo() and getrlimit().
 * readSmallFile() loads a file into a stack buffer and kbField() picks one figure out of that
 * text. Both public functions check the structure's size first and return false on a mismatch,
 * before they write to it.
 */
#include "win/ProcessMemory.h"

#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {
// Reads a small /proc file into `buf` (zero-terminated); the length or -1.
int readSmallFile(const char *path, char *buf, int size)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    int total = 0;
    // One read() may return less than asked, so the loop runs until the file ends, a read fails or
    // the buffer is full. One byte stays free for the terminator that kbField() needs.
    while (total < size - 1) {
        const ssize_t n = read(fd, buf + total, size_t(size - 1 - total));
        if (n <= 0)
            break;
        total += int(n);
    }
    close(fd);
    buf[total] = '\0';
    return total;
}

// The value in kB of "<key>:" in a /proc status text, as bytes.
bool kbField(const char *text, const char *key, uint64_t *bytes)
{
    const size_t keyLen = strlen(key);
    for (const char *p = text; p && *p;) {
        // The key must begin a line and be followed by its colon, so a longer name with the same
        // beginning does not match. "VmRSS:  1234 kB" gives 1234 * 1024 = 1263616 bytes.
        if (strncmp(p, key, keyLen) == 0 && p[keyLen] == ':') {
            const char *v = p + keyLen + 1;
            while (*v == ' ' || *v == '\t')
                ++v;
            uint64_t value = 0;
            while (*v >= '0' && *v <= '9')
                value = value * 10 + uint64_t(*v++ - '0');
            *bytes = value * 1024;
            return true;
        }
        p = strchr(p, '\n');
        if (p)
            ++p;
    }
    return false;
}
} // namespace

bool GetProcessMemoryInfo(PROCESS_MEMORY_COUNTERS_EX *counters, uint32_t size)
{
    if (!counters || size != sizeof(PROCESS_MEMORY_COUNTERS_EX))
        return false;
    char buf[4096];
    if (readSmallFile("/proc/self/status", buf, sizeof buf) <= 0)
        return false;
    // "ok" stands last in the lines below so that the remaining fields are still looked up after
    // one was missing.
    bool ok = kbField(buf, "VmRSS", &counters->WorkingSetSize);
    ok = kbField(buf, "VmHWM", &counters->PeakWorkingSetSize) && ok;
    ok = kbField(buf, "VmSize", &counters->PagefileUsage) && ok;
    ok = kbField(buf, "VmPeak", &counters->PeakPagefileUsage) && ok;
    ok = kbField(buf, "VmData", &counters->PrivateUsage) && ok;
    counters->cb = size;
    return ok;
}

bool GlobalMemoryStatusEx(MEMORYSTATUSEX *status)
{
    if (!status || status->dwLength != sizeof(MEMORYSTATUSEX))
        return false;
    struct sysinfo si;
    if (sysinfo(&si) != 0)
        return false;
    const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    status->ullTotalPhys = uint64_t(si.totalram) * unit;
    // Free plus buffer memory is only the fallback; MemAvailable replaces it below when
    // /proc/meminfo lists it.
    status->ullAvailPhys = (uint64_t(si.freeram) + uint64_t(si.bufferram)) * unit;
    char buf[4096];
    uint64_t available = 0;
    if (readSmallFile("/proc/meminfo", buf, sizeof buf) > 0 && kbField(buf, "MemAvailable", &available))
        status->ullAvailPhys = available;
    status->ullTotalPageFile = status->ullTotalPhys + uint64_t(si.totalswap) * unit;
    status->ullAvailPageFile = status->ullAvailPhys + uint64_t(si.freeswap) * unit;
    // With 16 GiB in total and 4 GiB available this is 100 - 25 = 75. A total of zero gives 0
    // instead of a division by zero.
    status->dwMemoryLoad
        = status->ullTotalPhys ? uint32_t(100 - (status->ullAvailPhys * 100) / status->ullTotalPhys) : 0;
    struct rlimit rl;
    // 2^47 bytes (128 TiB) unless the process has an address space limit of its own.
    uint64_t totalVirtual = uint64_t(1) << 47;
    if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
        totalVirtual = rl.rlim_cur;
    status->ullTotalVirtual = totalVirtual;
    uint64_t used = 0;
    if (readSmallFile("/proc/self/status", buf, sizeof buf) > 0)
        kbField(buf, "VmSize", &used);
    // The figures are unsigned, so a use above the total must give 0 rather than wrap round.
    status->ullAvailVirtual = used < totalVirtual ? totalVirtual - used : 0;
    return true;
}
