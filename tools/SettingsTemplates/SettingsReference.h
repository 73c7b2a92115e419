#pragma once

#include "SettingsCatalog.h"

#include <QByteArray>

// The reference page of every setting (Markdown): by page, each key with its type, default,
// values taken, flags and description.
QByteArray SettingsReference(const SettingsCatalog& catalog);
