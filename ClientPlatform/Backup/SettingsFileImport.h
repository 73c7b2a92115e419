#pragma once

#include "BackupArchive.h"
#include "HarrierDeskClientExport.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVector>

// A settings file (*.sde) staged as the client's three settings files.
namespace SettingsFileImport {

// Checks the settings file and writes its groups below filesFolder ("Config/<group>.json"),
// listing them in entries. Each group staged is this PC's current one with the file's values
// laid over it that pass the store's own field checks; passwords, the programs this PC runs,
// folders outside the client's home and settings an administrator manages stay this PC's. On refusal gives
// false and the reason for the operator. notes, when given, gets for the operator what was dropped or
// refused; managed, when given, the file's value of each managed setting it would have changed.
HDCLIENT_EXPORT bool Stage(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries,
                           QString* reason, QStringList* notes, QJsonObject* managed = nullptr);

// A backup's settings files staged below filesFolder ("Config/<group>.json" and their
// backups): settings that only this PC may set (the programs it runs) and settings an
// administrator manages keep this PC's values;
// the passwords are the backup's. Every file there becomes the owner's alone. False when a
// staged file cannot be rewritten; notes, when given, gets what was kept, and managed the
// backup's value of each managed setting it would have changed.
HDCLIENT_EXPORT bool KeepLocalSettings(const QString& filesFolder, QStringList* notes,
                                       QJsonObject* managed = nullptr);

} // namespace SettingsFileImport
