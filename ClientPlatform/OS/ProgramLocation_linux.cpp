#include "ProgramLocation.h"

#include <QFileInfo>

#include <dlfcn.h>

QString ClientLibraryDirectory()
{
    Dl_info info{};
    // Any address inside this library tells dladdr which file it was loaded from.
    if (dladdr(reinterpret_cast<void*>(&ClientLibraryDirectory), &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}
