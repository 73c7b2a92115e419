#pragma once

#include "QRestoreAndBackup.h"

#include <QString>

// The shell's backup and restore commands for integrators' scripts. Each gives 0 on success;
// otherwise the reason is in message. password is the one an encrypted file takes (empty for
// none).
namespace BackupCommands {

// --backup-data / --backup-platform: writes a backup of the half into the file.
int Backup(QRestoreAndBackup::BackupHalf half, const QString& file, const QString& password,
           QString* message);
// --restore: checks the file and stages it for the next start, all of it or only its settings;
// message ends with what the operator should know of the file (one note a line).
int Restore(const QString& file, QRestoreAndBackup::BackupHalf half, QRestoreAndBackup::RestoreScope scope,
            const QString& password, QString* message);
// --preview: what a restore of the file would change, as one JSON object, into message;
// nothing is staged.
int Preview(const QString& file, QRestoreAndBackup::BackupHalf half, const QString& password,
            QString* message);
// --password-file: the password is the file's first line. False with the reason when it
// cannot be read.
bool ReadPasswordFile(const QString& file, QString* password, QString* message);

} // namespace BackupCommands
