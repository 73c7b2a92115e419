// Preloaded into the backup helper by tst_HostileBackups: every flush to the disk fails, as on
// a disk that takes the writes into its cache and then cannot store them.
#include <cerrno>

extern "C" __attribute__((visibility("default"))) int fsync(int)
{
    errno = EIO;
    return -1;
}

extern "C" __attribute__((visibility("default"))) int fdatasync(int)
{
    errno = EIO;
    return -1;
}
