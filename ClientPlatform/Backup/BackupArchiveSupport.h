#pragma once

// What the writing and the checking of backup files share: libarchive handles that free
// themselves, and the chunk both stream in.
#include <QtGlobal>

#include <archive.h>
#include <archive_entry.h>

#include <memory>

namespace BackupArchiveSupport {

constexpr qint64 kChunk = 64 * 1024;

struct ArchiveWriteFree
{
    void operator()(archive* a) const { archive_write_free(a); }
};
struct ArchiveReadFree
{
    void operator()(archive* a) const { archive_read_free(a); }
};
struct EntryFree
{
    void operator()(archive_entry* e) const { archive_entry_free(e); }
};
using WriteArchive = std::unique_ptr<archive, ArchiveWriteFree>;
using ReadArchive = std::unique_ptr<archive, ArchiveReadFree>;
using Entry = std::unique_ptr<archive_entry, EntryFree>;

} // namespace BackupArchiveSupport
