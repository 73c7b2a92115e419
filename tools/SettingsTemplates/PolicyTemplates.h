#pragma once

#include "SettingsCatalog.h"

#include <QByteArray>
#include <QString>

// Group Policy templates: one policy per setting in a category per page, for the machine and
// the user, once mandatory (PolicySource::kRegistryKey, where the client reads them) and once
// recommended (its subkey kRecommendedSubkey). Values: a boolean or a number as REG_DWORD, a
// text as REG_SZ, a list as a subkey named after the setting holding the entries as REG_SZ
// values "1", "2", ...
namespace PolicyTemplates {

QByteArray Admx(const SettingsCatalog& catalog);
// The texts and the presentations the ADMX refers to, in one language.
QByteArray Adml(const SettingsCatalog& catalog, const QString& version, const TemplateTexts& texts);

} // namespace PolicyTemplates
