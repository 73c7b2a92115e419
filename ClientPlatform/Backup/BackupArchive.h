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

// Backup files: a gzip-compressed pax tar holding the half's folders under their entry roots
// and, last, "manifest.json" (format, format version, half, client version, and every entry
// with its type, size and SHA-256).
namespace BackupArchive {

enum WriteResult
{
    Written = 0,
    TargetNotWritable = 1,
    SourceNotReadable = 2,
    ArchiveFailed = 3,
    Cancelled = 4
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
};

// What a backup of a half will hold, found from the client's folders and settings. Made on the
// thread that owns the settings store; the write then needs neither and runs on any thread.
struct Sources
{
    QString target; // the backup file, absolute
    QVector<SourceEntry> items;
    qint64 bytes = 0; // of the files, as found
    QString password; // empty: not encrypted; else the whole archive is (BackupCipher)
};
Sources Collect(BackupLayout::Half half, const QString& file);

// Writes the sources into their file through a temporary file beside it; the file (0600)
// appears only when every byte has reached the disk, and nothing is left under the name
// otherwise (also when stopped: Cancelled).
int WriteSources(BackupLayout::Half half, const Sources& sources, const Progress& progress);
// Collect and write at once.
int Write(BackupLayout::Half half, const QString& file, const QString& password);

// Checks a backup file of the half and unpacks it below the folder (files 0600, folders 0700).
// The file must be a regular one; nothing is unpacked before its headers and manifest agree
// and its listed sizes fit both the restore limit (iBackupMaxMiB) and the free space below the
// folder. On refusal gives false and the reason for the operator; what was unpacked is then
// the caller's to remove. An encrypted file is opened with the password; a wrong one, and a
// damaged or changed file, are refused before anything is unpacked from their part.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason, const QString& password);
// The same, telling how far it is: the file is read twice (headers, then data), so the total
// is twice its size. manifest, when given, gets the accepted file's manifest.
bool ExtractCheckedWithProgress(const QString& file, BackupLayout::Half half, const QString& folder,
                                QVector<BackupEntry>* entries, QString* reason, const QString& password,
                                const Progress& progress, QByteArray* manifest);

} // namespace BackupArchive
