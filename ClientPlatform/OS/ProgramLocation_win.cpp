/*
 * Finds the loaded module that contains a code address and returns the folder of its file, or an
 * empty string when the lookup fails.
 */
#include "ProgramLocation.h"

#include <QFileInfo>

#include <windows.h>

QString LibraryDirectoryOf(const void* address)
{
    HMODULE module = nullptr;
    // The first flag makes the call take its second argument as an address, not a name. The other
    // leaves the module's reference count alone, so no FreeLibrary is due.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(address), &module))
        return QString();
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(module, buffer, DWORD(sizeof(buffer) / sizeof(buffer[0])));
    if (length == 0)
        return QString();
    return QFileInfo(QString::fromWCharArray(buffer, int(length))).canonicalPath();
}

QString ClientLibraryDirectory()
{
    // Any address inside this library tells which file it was loaded from.
    return LibraryDirectoryOf(reinterpret_cast<const void*>(&ClientLibraryDirectory));
}
