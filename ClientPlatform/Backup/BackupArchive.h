#pragma once

#include "BackupLayout.h"

#include <QString>
#include <QVector>

// One file or folder of a backup, by its entry path ("Config/NorConfig.json").
struct BackupEntry
{
    QString path;
    bool folder = false;
};

// Backup files: a pax tar holding the half's folders under their entry roots and, last,
// "manifest.json" (format, format version, settings version, half, client version, and every
// entry with its type, size and SHA-256). Format version 2 is compressed with zstd on several
// threads, version 1 with gzip; both are read.
namespace BackupArchive {

enum WriteResult
{
    Written = 0,
    TargetNotWritable = 1,
    SourceNotReadable = 2,
    ArchiveFailed = 3,
    NothingToBackUp = 4 // the half's folders hold no file: no backup is made
};

// Writes the half into the file through a temporary file beside it; the file (0600) appears
// only when every byte has reached the disk, and nothing is left under the name otherwise. A
// data backup always holds the three settings files: one not on disk is written from the
// store as it is now. Each file is read once, its checksum taken as it streams.
int Write(BackupLayout::Half half, const QString& file);
// The same in a given format version (kGzipFormatVersion or kZstdFormatVersion); the older
// one stays for comparing and for making files of older clients.
int Write(BackupLayout::Half half, const QString& file, int formatVersion);

// Checks a backup file of the half and unpacks it below the folder (files 0600, folders 0700).
// The file must be a regular one; nothing is unpacked past the restore limit (iBackupMaxMiB) or
// the free space below the folder, nor any entry that may not be restored. A format 1 file is
// unpacked only once its headers and manifest agree; a format 2 file as it is read, each entry
// once its header is checked, the manifest and checksums compared at the end. On refusal gives
// false and the reason for the operator; what was unpacked is then the caller's to remove.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason);

} // namespace BackupArchive
