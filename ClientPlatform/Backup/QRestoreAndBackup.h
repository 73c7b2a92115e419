#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>

// The client's backup library: backup files (*.dedata) of the client's data and of the
// platform configuration, settings files (*.sde), and restores staged in the import folder
// and put in place at the client's next start.
class HDCLIENT_EXPORT QRestoreAndBackup
{
public:
    // Writes the client's settings, user configuration and user data (never recordings,
    // pictures or backups) into one backup file. 0 on success.
    static int BackupSystemData(const QString& file);
    // Writes the platform configuration folder into one backup file. 0 on success.
    static int BackupPlatformConfigSystemData(const QString& file);

    // Check a data backup (or a settings file) and stage it for the next start; false, with
    // a notice saying why, when the file is refused. A refused file stages nothing.
    static bool CopyImportWaitDir(const QString& file);
    // The same for a platform configuration backup (or a settings file).
    static bool CopyImportPlatConfigWaitDir(const QString& file);

    // Puts a staged import in place; called before the settings store is loaded. 0 when
    // nothing was staged or everything was applied; non-zero when it failed and every
    // replaced file was put back.
    static int ApplyStagedImport();
};
