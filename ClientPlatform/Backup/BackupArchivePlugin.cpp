#include "BackupArchivePlugin.h"

#include "ClientPlugin.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

// Loaded once, beside the client library; nullptr when it cannot be.
const BackupArchivePlugin::Functions* Plugin()
{
    static const BackupArchivePlugin::Functions* const functions =
        ClientPlugin::LoadTable<BackupArchivePlugin::Functions>(
            HARRIER_BACKUP_ARCHIVE_PLUGIN, HARRIER_BACKUP_ARCHIVE_ENTRY, "Backup", "the backup archiver");
    return functions;
}

} // namespace

namespace BackupArchivePlugin {

int Write(BackupLayout::Half half, const QString& file)
{
    const Functions* plugin = Plugin();
    return plugin ? plugin->write(half, file) : BackupArchive::ArchiveFailed;
}

bool ExtractChecked(const QString& file, BackupLayout::Half half, const QString& folder,
                    QVector<BackupEntry>* entries, QString* reason)
{
    if (const Functions* plugin = Plugin())
        return plugin->extractChecked(file, half, folder, entries, reason);
    *reason = QCoreApplication::translate("QRestoreAndBackup",
                                          "The backup file \"%1\" cannot be checked: the client's "
                                          "backup library is missing.")
                  .arg(QFileInfo(file).fileName());
    return false;
}

bool ReadManifest(const QString& file, QByteArray* manifest)
{
    const Functions* plugin = Plugin();
    return plugin && plugin->readManifest(file, manifest);
}

} // namespace BackupArchivePlugin
