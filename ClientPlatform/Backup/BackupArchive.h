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

// Backup files: a gzip-compressed pax tar holding the half's folders under their entry roots
// and, last, "manifest.json" (format, format version, half, client version, and every entry
// with its type, size and SHA-256).
namespace BackupArchive {

enum WriteResult
{
    Written = 0,
    TargetNotWritable = 1,
    SourceNotReadable = 2,
    ArchiveFailed = 3
};

// Writes the half into the file through a temporary file beside it; the file (0600) appears
// only when every byte has reached the disk, and nothing is left under the name otherwise.
int Write(BackupLayout::Half half, const QString& file);

// Checks a backup file of the half and unpacks it below the folder (files 0600, folders 0700).
// The file must be a regular one; nothing is unpacked before its headers and manifest agree
// and its listed sizes fit both the restore limit (iBackupMaxMiB) and the free space below the
// folder. On refusal gives false and the reason for the operator; what was unpacked is then
// the caller's to remove.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason);

// The bytes of a backup file's manifest, read without unpacking anything else; for showing
// what a file the check accepted holds. False when the file has none (or no more than 64 MiB).
bool ReadManifest(const QString& file, QByteArray* manifest);

} // namespace BackupArchive
