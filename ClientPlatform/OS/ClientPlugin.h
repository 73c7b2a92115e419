#pragma once

#include <QtGlobal>

// The client's own plugins (mail transport, keyring, backup archiver, device link) sit beside
// the client library and each hand out one table of functions from a single entry.
namespace ClientPlugin {

// The entry of the plugin file beside the client library; nullptr, with a warning
// "<logPrefix>: cannot load <what>: <reason>", when the file or the entry cannot be loaded.
QFunctionPointer ResolveEntry(const char* fileName, const char* entry, const char* logPrefix,
                              const char* what);

// The plugin's table, or nullptr when it cannot be loaded. Callers keep it: the library stays
// loaded for the life of the process.
template <typename Table>
const Table* LoadTable(const char* fileName, const char* entry, const char* logPrefix, const char* what)
{
    using Entry = const Table* (*)();
    const auto function = reinterpret_cast<Entry>(ResolveEntry(fileName, entry, logPrefix, what));
    return function ? function() : nullptr;
}

} // namespace ClientPlugin
