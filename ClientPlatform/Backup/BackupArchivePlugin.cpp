/*
 * Each call here fetches one shared table of function pointers and forwards its arguments through
 * it, or returns its own failure value when there is no table. Writing takes two steps, collecting
 * the sources and then archiving them, which a caller can run separately or together through
 * Write.
 */
#include "BackupArchivePlugin.h"

#include "ClientPlugin.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Loaded once, beside the client library; nullptr when it cannot be.
const BackupArchivePlugin::Functions* Plugin()
{
    // The static keeps a null result too, so after a failed load later calls fail at once and only
    // a restart tries again.
    static const BackupArchivePlugin::Functions* const functions =
        ClientPlugin::LoadTable<BackupArchivePlugin::Functions>(
            HARRIER_BACKUP_ARCHIVE_PLUGIN, HARRIER_BACKUP_ARCHIVE_ENTRY, "Backup", "the backup archiver");
    return functions;
}

} // namespace

namespace BackupArchivePlugin {

int Write(BackupLayout::Half half, const QString& file, const QString& password,
          const BackupArchive::Progress& progress)
{
    BackupArchive::Sources sources = BackupArchivePlugin::Collect(half, file);
    // Collect takes no password, so it must be set between the two steps; a caller running them
    // separately does the same.
    sources.password = password;
    return BackupArchivePlugin::WriteSources(half, sources, progress);
}

BackupArchive::Sources Collect(BackupLayout::Half half, const QString& file)
{
    const Functions* plugin = Plugin();
    return plugin ? plugin->collect(half, file) : BackupArchive::Sources();
}

int WriteSources(BackupLayout::Half half, const BackupArchive::Sources& sources,
                 const BackupArchive::Progress& progress)
{
    const Functions* plugin = Plugin();
    return plugin ? plugin->writeSources(half, sources, progress) : BackupArchive::ArchiveFailed;
}

bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason, const QString& password,
                    const BackupArchive::Progress& progress, QByteArray* manifest)
{
    // Without the table, entries and manifest stay untouched and reason is written
    // unconditionally, so it must not be null.
    if (const Functions* plugin = Plugin())
        return plugin->extractChecked(file, half, folder, entries, reason, password, progress, manifest);
    *reason = QCoreApplication::translate("QRestoreAndBackup",
                                          "The backup file \"%1\" cannot be checked: the client's "
                                          "backup library is missing.")
                  .arg(QFileInfo(file).fileName());
    return false;
}

} // namespace BackupArchivePlugin
