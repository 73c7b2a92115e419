#pragma once

#include <QString>

// The shell's settings-file commands for integrators, and its word on a failed restore.
namespace SettingsFileCommands {

// --export-settings: writes the settings file; 0 on success. What to print goes to message.
int Export(const QString& file, QString* message);
// --import-settings: checks and stages the settings file, then puts it in place at once;
// 0 on success.
int Import(const QString& file, QString* message);

// Called when the staged restore could not be put in place at start.
void TellRestoreFailed();

} // namespace SettingsFileCommands
