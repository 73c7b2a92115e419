#pragma once

#include "HarrierDeskClientExport.h"
#include "ProgramLocation.h"

#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <type_traits>

// The client's own plugins (mail transport, keyring, backup archiver, device link, the
// module's sound player) sit beside the library that loads them and each hand out their
// work from a single entry.
namespace ClientPlugin {

// The entry of the plugin file in the folder; nullptr, with a warning
// "<logPrefix>: cannot load <what>: <reason>", when the file or the entry cannot be loaded.
// The plugin is never unloaded: the entry and what it hands out stay valid.
HDCLIENT_EXPORT QFunctionPointer ResolveEntry(const QString& folder, const char* fileName, const char* entry,
                                              const char* logPrefix, const char* what);

// Whether the table an entry handed out is one this client was built for: the version and size
// it starts with are the wanted ones. False, with a warning as ResolveEntry's, when it is not.
HDCLIENT_EXPORT bool TableFits(const quint32* header, quint32 version, quint32 size, const char* logPrefix,
                               const char* what);

// The table of a plugin beside the client library, or nullptr when it cannot be loaded or is
// not the table this client was built for. Every table starts with "quint32 version;
// quint32 size;", filled from its static kVersion and its sizeof: a plugin of an older or
// newer build is refused as a missing one is, before anything in its table is called.
// Callers keep it: the library stays loaded for the life of the process.
template <typename Table>
const Table* LoadTable(const char* fileName, const char* entry, const char* logPrefix, const char* what);

// LoadTable from a given folder.
template <typename Table>
const Table* LoadTableFrom(const QString& folder, const char* fileName, const char* entry,
                           const char* logPrefix, const char* what);

} // namespace ClientPlugin

template <typename Table>
const Table* ClientPlugin::LoadTable(const char* fileName, const char* entry, const char* logPrefix,
                                     const char* what)
{
    return LoadTableFrom<Table>(ClientLibraryDirectory(), fileName, entry, logPrefix, what);
}

template <typename Table>
const Table* ClientPlugin::LoadTableFrom(const QString& folder, const char* fileName, const char* entry,
                                         const char* logPrefix, const char* what)
{
    static_assert(offsetof(Table, version) == 0 && offsetof(Table, size) == sizeof(quint32) &&
                      std::is_same<decltype(Table::version), quint32>::value &&
                      std::is_same<decltype(Table::size), quint32>::value,
                  "a plugin table starts with its version and size");
    using Entry = const Table* (*)();
    const auto function = reinterpret_cast<Entry>(ResolveEntry(folder, fileName, entry, logPrefix, what));
    if (!function)
        return nullptr;
    const Table* table = function();
    const auto* header = reinterpret_cast<const quint32*>(table);
    return TableFits(header, Table::kVersion, quint32(sizeof(Table)), logPrefix, what) ? table : nullptr;
}
