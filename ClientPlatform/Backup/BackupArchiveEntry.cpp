/*
 * Exports the backup write, check and manifest functions as one table behind an unmangled symbol.
 */
#include "BackupArchivePlugin.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const BackupArchivePlugin::Functions* HarrierDeskBackupArchive()
{
    using Functions = BackupArchivePlugin::Functions;
    // Static, so the returned pointer outlives the call.
    static const Functions functions{Functions::kVersion, sizeof(Functions), &BackupArchive::Write,
                                     &BackupArchive::ExtractChecked, &BackupArchive::ReadManifest};
    return &functions;
}
