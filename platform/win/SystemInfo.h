#pragma once
#include <QString>

// The counterpart of Windows' GetNativeSystemInfo, as far as the program
// asks it: the processor architecture of the machine.
enum : unsigned short {
    PROCESSOR_ARCHITECTURE_INTEL = 0, // x86, 32 bits
    PROCESSOR_ARCHITECTURE_ARM = 5,
    PROCESSOR_ARCHITECTURE_AMD64 = 9,
    PROCESSOR_ARCHITECTURE_ARM64 = 12,
    PROCESSOR_ARCHITECTURE_UNKNOWN = 0xffff,
};

struct NativeSystemInfo
{
    unsigned short processorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
};

// Reads uname's machine ("i386" to "i686" are x86).
void GetNativeSystemInfo(NativeSystemInfo *info);

// The architecture of a uname machine name.
unsigned short processorArchitectureOf(const QString &machine);

// Makes GetNativeSystemInfo answer for `machine` instead of uname's (empty:
// uname's again). For tests.
void setNativeMachine(const QString &machine);
