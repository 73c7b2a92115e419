#pragma once

#include "QRestoreAndBackup.h"

#include <QString>

// The shell's settings-file commands for integrators, and its word on a failed restore.
namespace SettingsFileCommands {

// --export-settings: writes the settings file; 0 on success. What to print goes to message.
int Export(const QString& file, QString* message);
// --import-settings: checks and stages the settings file, then puts it in place at once;
// 0 on success, when message ends with what the operator should know of the file (one
// note a line).
int Import(const QString& file, QString* message);

// Called when the staged restore could not be put in place at start, with what
// QRestoreAndBackup::ApplyStagedImport gave; says what is on the disk now.
void TellRestoreFailed(int result = QRestoreAndBackup::RestoreRolledBack);

} // namespace SettingsFileCommands
