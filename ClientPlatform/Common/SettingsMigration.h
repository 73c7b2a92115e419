#pragma once

#include "HarrierDeskClientExport.h"
#include "SettingsFields.h"

#include <QJsonObject>

// The settings of an earlier settings version brought to the current one
// (SettingsFileFormat::kSettingsVersion), one step per version. Every step leaves a group that
// is already of a later version as it is: the store's own files carry no version, so every
// group read from a file goes through all steps from its version on.
namespace SettingsMigration {

// The group as the current version keeps it; from is the version it was written in (1 when
// the file carries none).
HDCLIENT_EXPORT QJsonObject Upgrade(SettingsGroup group, QJsonObject stored, int from = 1);

} // namespace SettingsMigration
