#include "app/MainEntry.h"

// The module's only export: the host hands over its command line.
extern "C" __attribute__((visibility("default"))) int main_entry(int argc, char **argv) { return appMain(argc, argv); }
