#pragma once

#include "BackupArchive.h"
#include "HarrierDeskClientExport.h"

#include <QString>
#include <QStringList>
#include <QVector>

// A settings file (*.sde) staged as the client's three settings files.
namespace SettingsFileImport {

// Checks the settings file and writes its groups below filesFolder ("Config/<group>.json"),
// listing them in entries; the passwords kept on this PC stay. On refusal gives false and
// the reason for the operator. notes gets, for the operator, what was dropped or refused.
HDCLIENT_EXPORT bool Stage(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries,
                           QString* reason, QStringList* notes);

// A backup's settings files staged below filesFolder ("Config/<group>.json"): settings that
// only this PC may set (the programs it runs) keep this PC's values. False when a staged file
// cannot be rewritten; notes gets what was kept.
HDCLIENT_EXPORT bool KeepLocalSettings(const QString& filesFolder, QStringList* notes);

} // namespace SettingsFileImport
