#pragma once

#include "HarrierDeskClientExport.h"
#include "ProgramLocation.h"

#include <QString>
#include <QtGlobal>

// The client's own plugins (mail transport, keyring, backup archiver, device link, the
// module's sound player) sit beside the library that loads them and each hand out their
// work from a single entry.
namespace ClientPlugin {

// The entry of the plugin file in the folder; nullptr, with a warning
// "<logPrefix>: cannot load <what>: <reason>", when the file or the entry cannot be loaded.
// The plugin is never unloaded: the entry and what it hands out stay valid.
HDCLIENT_EXPORT QFunctionPointer ResolveEntry(const QString& folder, const char* fileName, const char* entry,
                                              const char* logPrefix, const char* what);

// The table of a plugin beside the client library, or nullptr when it cannot be loaded.
// Callers keep it: the library stays loaded for the life of the process.
template <typename Table>
const Table* LoadTable(const char* fileName, const char* entry, const char* logPrefix, const char* what);

} // namespace ClientPlugin

template <typename Table>
const Table* ClientPlugin::LoadTable(const char* fileName, const char* entry, const char* logPrefix,
                                     const char* what)
{
    using Entry = const Table* (*)();
    const auto function =
        reinterpret_cast<Entry>(ResolveEntry(ClientLibraryDirectory(), fileName, entry, logPrefix, what));
    return function ? function() : nullptr;
}
