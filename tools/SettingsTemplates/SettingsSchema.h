#pragma once

#include "SettingsCatalog.h"

#include <QJsonObject>

// A JSON Schema (draft 2020-12) of the settings files (*.sde) and the policy files: each key's
// type, range or choices and limits, the known keys of each group, no password anywhere and no
// program of this PC in a policy file.
QJsonObject SettingsSchema(const SettingsCatalog& catalog);
