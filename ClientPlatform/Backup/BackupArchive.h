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
// With a password the whole archive is encrypted (BackupCipher).
int Write(BackupLayout::Half half, const QString& file, const QString& password);

// Checks a backup file of the half and unpacks it below the folder (files 0600, folders 0700).
// The file must be a regular one; nothing is unpacked before its headers and manifest agree
// and its listed sizes fit both the restore limit (iBackupMaxMiB) and the free space below the
// folder. On refusal gives false and the reason for the operator; what was unpacked is then
// the caller's to remove. An encrypted file is opened with the password; a wrong one, and a
// damaged or changed file, are refused before anything is unpacked from their part.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason, const QString& password);

} // namespace BackupArchive
