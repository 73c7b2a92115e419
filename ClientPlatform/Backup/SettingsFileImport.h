#pragma once

#include "BackupArchive.h"

#include <QString>
#include <QVector>

// A settings file (*.sde) staged as the client's three settings files.
namespace SettingsFileImport {

// Checks the settings file and writes its groups below filesFolder ("Config/<group>.json"),
// listing them in entries; the passwords kept on this PC stay. On refusal gives false and
// the reason for the operator.
bool Stage(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries, QString* reason);

} // namespace SettingsFileImport
