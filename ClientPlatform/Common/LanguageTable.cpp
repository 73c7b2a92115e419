#include "LanguageTable.h"

#include <QDir>

namespace {

struct KnownLanguage
{
    const char* name;        // folder and package name
    const char* displayName; // UTF-8
};

// Ids are positions in this list and are stored in the settings: append only.
constexpr KnownLanguage kKnownLanguages[] = {
    {"En", "English"},      {"Cn", "中文"},           {"Francais", "Français"}, {"Deutsch", "Deutsch"},
    {"Espanol", "Español"}, {"Italiano", "Italiano"}, {"Russian", "Русский"},
};

bool HoldsAFile(const QString& folder)
{
    return !QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty();
}

} // namespace

QVector<LanguageInfo> BuildLanguageTable(const QString& languagesDir)
{
    QVector<LanguageInfo> table;
    for (const KnownLanguage& known : kKnownLanguages) {
        LanguageInfo info;
        info.strLanguageName = QString::fromUtf8(known.name);
        info.strDisplayName = QString::fromUtf8(known.displayName);
        info.bInstalled = HoldsAFile(languagesDir + QLatin1Char('/') + info.strLanguageName) ? 1 : 0;
        table.append(info);
    }
    return table;
}
