// Preloaded into the settings writer by tst_SettingsKill: a new file version cannot be linked in
// under its name, as on a full directory. Other links are left alone.
#include <cerrno>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

extern "C" __attribute__((visibility("default"))) int linkat(int fromFolder, const char* from, int toFolder,
                                                             const char* to, int flags)
{
    static const char kOpenFile[] = "/proc/self/fd/";
    if (std::strncmp(from, kOpenFile, sizeof kOpenFile - 1) == 0) {
        errno = ENOSPC;
        return -1;
    }
    using Real = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "linkat"));
    return real ? real(fromFolder, from, toFolder, to, flags) : (errno = ENOSYS, -1);
}
