// The manifest of a backup file, for showing what a file holds once its check accepted it.
#include "BackupArchive.h"

#include "BackupArchiveSupport.h"
#include "SafeFileIO.h"

#include <QFile>

using namespace BackupArchiveSupport;

namespace {

constexpr qint64 kMaxManifestSize = 64 * 1024 * 1024;

struct Source
{
    // Not owned; the file must stay open for as long as the archive reads from it.
    QFile* file;
    // Holds the bytes last handed to libarchive, which uses them by pointer until it asks for the
    // next chunk.
    QByteArray chunk;
};

la_ssize_t ReadChunk(archive*, void* self, const void** buffer)
{
    auto* source = static_cast<Source*>(self);
    source->chunk = source->file->read(kChunk);
    *buffer = source->chunk.constData();
    // An empty read is either the end or an error, and libarchive has to be told which: 0 ends the
    // data, -1 fails the read.
    return source->chunk.isEmpty() && source->file->error() != QFileDevice::NoError
               ? -1
               : la_ssize_t(source->chunk.size());
}

} // namespace

namespace BackupArchive {

// Takes the first regular entry of the manifest's name that is within the size limit, and stops
// there. On false, *manifest may already be cleared or hold part of the text.
bool ReadManifest(const QString& file, QByteArray* manifest)
{
    QFile input;
    if (SafeFileIO::OpenRegular(&input, file) != SafeFileIO::ReadStatus::Ok)
        return false;
    Source source{&input, QByteArray()};
    ReadArchive a(archive_read_new());
    archive_read_support_filter_all(a.get());
    archive_read_support_format_tar(a.get());
    if (archive_read_open(a.get(), &source, nullptr, &ReadChunk, nullptr) != ARCHIVE_OK)
        return false;
    archive_entry* entry = nullptr;
    while (archive_read_next_header(a.get(), &entry) == ARCHIVE_OK) {
        const char* path = archive_entry_pathname(entry);
        if (!path || qstrcmp(path, BackupLayout::kManifestName) != 0 ||
            archive_entry_filetype(entry) != AE_IFREG || archive_entry_size(entry) > kMaxManifestSize)
            continue;
        manifest->clear();
        char buffer[4096];
        la_ssize_t n;
        while ((n = archive_read_data(a.get(), buffer, sizeof buffer)) > 0) {
            // The limit also applies to the bytes that really come out, not just to the size the
            // entry states.
            if (manifest->size() + n > kMaxManifestSize)
                return false;
            manifest->append(buffer, int(n));
        }
        // 0 is the end of the entry; a negative count is a read error.
        return n == 0;
    }
    return false;
}

} // namespace BackupArchive
