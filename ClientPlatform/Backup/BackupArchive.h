#pragma once

#include "BackupLayout.h"

#include <QString>
#include <QVector>

#include <functional>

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
    NothingToBackUp = 4, // the half's folders hold no file: no backup is made
    Cancelled = 5
};

// What a long run tells while it works and how it is asked to stop; both are called on the
// thread the run is on, and either may be empty.
struct Progress
{
    std::function<void(qint64 done, qint64 total)> report; // bytes
    std::function<bool()> stop;
};

// One file or folder a backup will hold: its entry path and where it is read from.
struct SourceEntry
{
    QString path;
    QString source;
    bool folder = false;
    QByteArray data; // written from memory when source is empty
    qint64 size = 0; // as collected
};

// What a backup of a half will hold, found from the client's folders and settings. Made on the
// thread that owns the settings store; the write then needs neither and runs on any thread.
struct Sources
{
    QString target; // the backup file, absolute
    QVector<SourceEntry> items;
    qint64 bytes = 0; // of the files, as found
    QString password; // empty: not encrypted; else the whole archive is (BackupCipher)
    int formatVersion = BackupLayout::kBackupFormatVersion; // kGzipFormatVersion for an older client
};
// A data backup always holds the three settings files: one not on disk is written from the
// store as it is now.
Sources Collect(BackupLayout::Half half, const QString& file);

// Writes the sources into their file through a temporary file beside it; the file (0600)
// appears only when every byte has reached the disk, and nothing is left under the name
// otherwise (also when stopped: Cancelled). Each file is read once, its checksum taken as it
// streams; sources without a file are refused (NothingToBackUp).
int WriteSources(BackupLayout::Half half, const Sources& sources, const Progress& progress);
// Collect and write at once; the format version given is for comparing and for making files
// of older clients.
int Write(BackupLayout::Half half, const QString& file, const QString& password,
          int formatVersion = BackupLayout::kBackupFormatVersion);

// Checks a backup file of the half and unpacks it below the folder (files 0600, folders 0700).
// The file must be a regular one; nothing is unpacked past the restore limit (iBackupMaxMiB) or
// the free space below the folder, nor any entry that may not be restored. A format 1 file is
// unpacked only once its headers and manifest agree; a format 2 file as it is read, each entry
// once its header is checked, the manifest and checksums compared at the end. On refusal gives
// false and the reason for the operator; what was unpacked is then the caller's to remove. An
// encrypted file is opened with the password; a wrong one, and a damaged or changed file, are
// refused with their own reasons.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason, const QString& password);
// The same, telling how far it is in bytes of the file read (format 1 reads it twice: headers,
// then data). manifest, when given, gets the accepted file's manifest.
bool ExtractCheckedWithProgress(const QString& file, BackupLayout::Half half, const QString& folder,
                                QVector<BackupEntry>* entries, QString* reason, const QString& password,
                                const Progress& progress, QByteArray* manifest);

} // namespace BackupArchive
