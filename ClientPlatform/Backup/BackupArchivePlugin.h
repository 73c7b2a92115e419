#pragma once

#include "BackupArchive.h"

// Backup files are written and checked with libarchive (and the compression libraries below
// it), which live in the plugin HarrierDeskBackup beside the client library, loaded with the
// first backup or restore check: most starts make neither. These calls load it and forward to
// BackupArchive; when it cannot be loaded they fail as an archive failure would.
namespace BackupArchivePlugin {

struct Functions
{
    // What the loader checks first: a changed table gets a new kVersion.
    static constexpr quint32 kVersion = 2;
    quint32 version;
    quint32 size;
    BackupArchive::Sources (*collect)(BackupLayout::Half half, const QString& file);
    int (*writeSources)(BackupLayout::Half half, const BackupArchive::Sources& sources,
                        const BackupArchive::Progress& progress);
    bool (*extractChecked)(const QString& file, BackupLayout::Half half, const QString& folder,
                           QVector<BackupEntry>* entries, QString* reason, const QString& password,
                           const BackupArchive::Progress& progress, QByteArray* manifest);
};

// The plugin's file and its one entry, which hands out the table.
#define HARRIER_BACKUP_ARCHIVE_ENTRY "HarrierDeskBackupArchive"
#define HARRIER_BACKUP_ARCHIVE_PLUGIN "HarrierDeskBackup"

// Collect and WriteSources at once; ArchiveFailed when the plugin is missing.
int Write(BackupLayout::Half half, const QString& file, const QString& password,
          const BackupArchive::Progress& progress = BackupArchive::Progress());
// BackupArchive::Collect, on the thread that owns the settings store; nothing to write when
// the plugin is missing (the write then fails).
BackupArchive::Sources Collect(BackupLayout::Half half, const QString& file);
// BackupArchive::WriteSources; ArchiveFailed when the plugin is missing.
int WriteSources(BackupLayout::Half half, const BackupArchive::Sources& sources,
                 const BackupArchive::Progress& progress);
// BackupArchive::ExtractCheckedWithProgress; a refusal whose reason says the backup cannot be
// checked when the plugin is missing.
bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason, const QString& password,
                    const BackupArchive::Progress& progress = BackupArchive::Progress(),
                    QByteArray* manifest = nullptr);

} // namespace BackupArchivePlugin
