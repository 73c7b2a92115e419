// Preloaded by tst_SettingsKill: kills its process with SIGKILL right before its Nth call that
// changes a file below HARRIER_KILL_UNDER (HARRIER_KILL_AT=N), so that every step of an import
// can be cut off in turn. With HARRIER_KILL_AT=0 nothing is killed and, at the end, the
// number of such calls is written to HARRIER_KILL_COUNT_FILE. With HARRIER_KILL_NO_TMPFILE set,
// unnamed files (O_TMPFILE) below that folder are refused as on a file system without them, so
// a QSaveFile writes a named temporary beside its target.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

// The functions exported here take the place of the C library's file calls in the process: each
// works out whether its path or descriptor lies below the watched folder, counts the call if so,
// and then hands it on through Real. Counting comes before handing on, so a kill at call N leaves
// the first N-1 done and the Nth not begun. C linkage and default visibility keep the plain names
// visible to the dynamic linker; without them callers would bind to the C library directly.
#define EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Atomic, because calls from several threads share one numbering.
std::atomic<long> g_calls{0};

const char* Under()
{
    static const char* under = std::getenv("HARRIER_KILL_UNDER");
    return under;
}

long KillAt()
{
    // Read once per process. Unset or not a number gives 0, the counting mode; a negative value
    // neither kills nor reports.
    static const long at = std::getenv("HARRIER_KILL_AT") ? std::atol(std::getenv("HARRIER_KILL_AT")) : 0;
    return at;
}

std::string FolderOf(int fd)
{
    // AT_FDCWD is no open descriptor and has no entry in /proc/self/fd, so the working folder is
    // asked for instead.
    if (fd == AT_FDCWD) {
        char buffer[PATH_MAX];
        return getcwd(buffer, sizeof buffer) ? std::string(buffer) : std::string();
    }
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char buffer[PATH_MAX];
    // readlink adds no terminating zero, so the string is built from the returned length. A
    // failure gives an empty string.
    const ssize_t n = readlink(link, buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, size_t(n)) : std::string();
}

bool Watched(int folder, const char* path)
{
    const char* under = Under();
    if (!under || !path)
        return false;
    // An absolute path ignores the folder; a relative one is joined to it, so "a.ini" in /tmp/x
    // becomes /tmp/x/a.ini. The comparison is by text from the first character, so
    // HARRIER_KILL_UNDER has to be absolute and spelled as the paths are.
    const std::string full = path[0] == '/' ? std::string(path) : FolderOf(folder) + '/' + path;
    return full.compare(0, std::strlen(under), under) == 0;
}

bool WatchedFd(int fd)
{
    struct stat info
    {
    };
    // For a file's descriptor FolderOf returns the path of the file itself. The regular file test
    // keeps pipes, sockets and terminals out of the count.
    return fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && Watched(AT_FDCWD, FolderOf(fd).c_str());
}

void Count()
{
    // If a counting run reports 3, the values 1 to 3 cover every step: with 2, the first call has
    // happened and the second has not.
    const long call = ++g_calls;
    // With >= rather than ==, a thread that draws a later number is stopped too. SIGKILL cannot be
    // caught, so no destructor runs and no buffer is flushed.
    if (KillAt() > 0 && call >= KillAt())
        kill(getpid(), SIGKILL);
}

void Check(int folder, const char* path)
{
    if (Watched(folder, path))
        Count();
}

template <typename F> F Real(const char* name)
{
    // RTLD_NEXT looks past this library to the next definition; calling the function by name would
    // come back to the wrapper without end.
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report
{
    // Runs as static objects are destroyed at a normal exit; a process that ends by a signal or
    // _exit writes no count.
    ~Report()
    {
        const char* file = std::getenv("HARRIER_KILL_COUNT_FILE");
        if (KillAt() == 0 && file) {
            if (FILE* out = std::fopen(file, "w")) {
                std::fprintf(out, "%ld\n", g_calls.load());
                std::fclose(out);
            }
        }
    }
} g_report;

bool Changes(int flags)
{
    // Opening without these flags changes nothing by itself, and later writes count on their own.
    // O_TMPFILE alone is not counted either, as no name appears yet.
    return (flags & (O_CREAT | O_TRUNC)) != 0;
}

bool RefusedUnnamed(int folder, const char* path, int flags)
{
    static const bool refuse = std::getenv("HARRIER_KILL_NO_TMPFILE") != nullptr;
    // O_TMPFILE contains the O_DIRECTORY bit, so the whole mask is compared; otherwise plain
    // folder opens would be refused as well.
    if (!refuse || (flags & O_TMPFILE) != O_TMPFILE || !Watched(folder, path))
        return false;
    errno = EOPNOTSUPP;
    return true;
}

} // namespace

// The mode is passed only with O_CREAT or O_TMPFILE, and reading it in other cases would be
// undefined. The refusal comes before the count, so a refused attempt uses up no number.
#define OPEN_LIKE(name)                                                                                      \
    EXPORT int name(const char* path, int flags, ...)                                                        \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                         \
            va_list args;                                                                                    \
            va_start(args, flags);                                                                           \
            mode = mode_t(va_arg(args, int));                                                                \
            va_end(args);                                                                                    \
        }                                                                                                    \
        if (RefusedUnnamed(AT_FDCWD, path, flags))                                                           \
            return -1;                                                                                       \
        if (Changes(flags))                                                                                  \
            Check(AT_FDCWD, path);                                                                           \
        return Real<int (*)(const char*, int, ...)>(#name)(path, flags, mode);                               \
    }
OPEN_LIKE(open)
OPEN_LIKE(open64)

#define OPENAT_LIKE(name)                                                                                    \
    EXPORT int name(int folder, const char* path, int flags, ...)                                            \
    {                                                                                                        \
        mode_t mode = 0;                                                                                     \
        if ((flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE) {                                         \
            va_list args;                                                                                    \
            va_start(args, flags);                                                                           \
            mode = mode_t(va_arg(args, int));                                                                \
            va_end(args);                                                                                    \
        }                                                                                                    \
        if (RefusedUnnamed(folder, path, flags))                                                             \
            return -1;                                                                                       \
        if (Changes(flags))                                                                                  \
            Check(folder, path);                                                                             \
        return Real<int (*)(int, const char*, int, ...)>(#name)(folder, path, flags, mode);                  \
    }
OPENAT_LIKE(openat)
OPENAT_LIKE(openat64)

EXPORT ssize_t write(int fd, const void* data, size_t size)
{
    // One call is one step whatever its size, and it counts even if the real write then fails.
    if (WatchedFd(fd))
        Count();
    return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, data, size);
}

EXPORT int fsync(int fd)
{
    // A sync counts too, so a run can be cut between the last write and the sync.
    if (WatchedFd(fd))
        Count();
    return Real<int (*)(int)>("fsync")(fd);
}

EXPORT int fdatasync(int fd)
{
    if (WatchedFd(fd))
        Count();
    return Real<int (*)(int)>("fdatasync")(fd);
}

EXPORT int fchmod(int fd, mode_t mode)
{
    if (WatchedFd(fd))
        Count();
    return Real<int (*)(int, mode_t)>("fchmod")(fd, mode);
}

EXPORT int chmod(const char* path, mode_t mode)
{
    Check(AT_FDCWD, path);
    return Real<int (*)(const char*, mode_t)>("chmod")(path, mode);
}

EXPORT int mkdir(const char* path, mode_t mode)
{
    Check(AT_FDCWD, path);
    return Real<int (*)(const char*, mode_t)>("mkdir")(path, mode);
}

EXPORT int rmdir(const char* path)
{
    Check(AT_FDCWD, path);
    return Real<int (*)(const char*)>("rmdir")(path);
}

EXPORT int unlink(const char* path)
{
    Check(AT_FDCWD, path);
    return Real<int (*)(const char*)>("unlink")(path);
}

EXPORT int unlinkat(int folder, const char* path, int flags)
{
    // A relative path is resolved against the folder passed in, not the working folder.
    Check(folder, path);
    return Real<int (*)(int, const char*, int)>("unlinkat")(folder, path, flags);
}

EXPORT int rename(const char* from, const char* to)
{
    // Either end below the folder is enough, and a rename with both ends there still counts once;
    // two Check calls would give it two numbers.
    if (Watched(AT_FDCWD, from) || Watched(AT_FDCWD, to))
        Count();
    return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

EXPORT int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags)
{
    // Each path is resolved against its own folder descriptor.
    if (Watched(fromFolder, from) || Watched(toFolder, to))
        Count();
    return Real<int (*)(int, const char*, int, const char*, unsigned)>("renameat2")(fromFolder, from,
                                                                                    toFolder, to, flags);
}

EXPORT int link(const char* from, const char* to)
{
    Check(AT_FDCWD, to);
    return Real<int (*)(const char*, const char*)>("link")(from, to);
}

EXPORT int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    // Only the new name matters. An unnamed file is usually linked from a /proc/self/fd path,
    // which lies outside the watched folder, while its new name lies inside.
    Check(toFolder, to);
    return Real<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to,
                                                                            flags);
}
