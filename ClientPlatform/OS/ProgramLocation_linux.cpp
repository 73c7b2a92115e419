#include "ProgramLocation.h"

#include <QFileInfo>

#include <dlfcn.h>

QString LibraryDirectoryOf(const void* address)
{
    Dl_info info{};
    if (dladdr(address, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

QString ClientLibraryDirectory()
{
    // Any address inside this library tells which file it was loaded from.
    return LibraryDirectoryOf(reinterpret_cast<const void*>(&ClientLibraryDirectory));
}
