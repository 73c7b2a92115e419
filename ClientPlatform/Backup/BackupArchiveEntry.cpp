#include "BackupArchivePlugin.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const BackupArchivePlugin::Functions* HarrierDeskBackupArchive()
{
    static const BackupArchivePlugin::Functions functions{&BackupArchive::Write,
                                                          &BackupArchive::ExtractChecked};
    return &functions;
}
