#pragma once
// The process's and the machine's memory figures, read from
// /proc/self/status, /proc/meminfo and sysinfo(). Safe to call from a
// signal handler (no allocation, plain system calls).
#include <cstdint>

struct PROCESS_MEMORY_COUNTERS_EX
{
    uint32_t cb;
    uint64_t WorkingSetSize;     // resident set (VmRSS)
    uint64_t PeakWorkingSetSize; // its peak (VmHWM)
    uint64_t PagefileUsage;      // committed address space (VmSize)
    uint64_t PeakPagefileUsage;  // its peak (VmPeak)
    uint64_t PrivateUsage;       // private data (VmData)
};

struct MEMORYSTATUSEX
{
    uint32_t dwLength;
    uint32_t dwMemoryLoad; // percent of physical memory in use
    uint64_t ullTotalPhys;
    uint64_t ullAvailPhys;
    uint64_t ullTotalPageFile; // physical memory plus swap
    uint64_t ullAvailPageFile;
    uint64_t ullTotalVirtual; // the process's address space
    uint64_t ullAvailVirtual;
};

// False when the figures cannot be read or `size` does not match.
bool GetProcessMemoryInfo(PROCESS_MEMORY_COUNTERS_EX *counters, uint32_t size);
bool GlobalMemoryStatusEx(MEMORYSTATUSEX *status);
