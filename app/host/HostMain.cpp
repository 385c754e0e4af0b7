// The host: loads the application module from its own folder, hands it the
// command line and returns its result (741 asks a launcher to restart).
#include <dlfcn.h>
#include <libgen.h>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    char self[PATH_MAX] = {0};
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) {
        fprintf(stderr, "cannot find the application folder\n");
        return 1;
    }
    self[n] = '\0';
    const std::string folder = dirname(self);
    const std::string module = folder + "/librecovermodule.so";
    void *handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        fprintf(stderr, "cannot load %s: %s\n", module.c_str(), dlerror());
        return 1;
    }
    typedef int (*EntryFn)(int, char **);
    auto entry = reinterpret_cast<EntryFn>(dlsym(handle, "main_entry"));
    if (!entry) {
        fprintf(stderr, "%s exports no main_entry\n", module.c_str());
        return 1;
    }
    return entry(argc, argv);
}
