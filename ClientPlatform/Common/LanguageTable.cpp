/*
 * Lists the known languages with their installed state and maps a language name to its locale,
 * both from one fixed list whose order sets the ids.
 */
#include "LanguageTable.h"

#include <QDir>

namespace {

struct KnownLanguage
{
    const char* name;        // folder and package name
    const char* displayName; // UTF-8
    const char* locale;      // of the client's and Qt's translation files
};

// Ids are positions in this list and are stored in the settings: append only.
constexpr KnownLanguage kKnownLanguages[] = {
    {"En", "English", "en"},      {"Cn", "中文", "zh_CN"},      {"Francais", "Français", "fr"},
    {"Deutsch", "Deutsch", "de"}, {"Espanol", "Español", "es"}, {"Italiano", "Italiano", "it"},
    {"Russian", "Русский", "ru"},
};

bool HoldsAFile(const QString& folder)
{
    // Subfolders alone do not count, and a missing folder lists nothing, so it reads as not
    // installed.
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
        // Languages not installed are added too; leaving them out would shift the ids of those
        // after them.
        table.append(info);
    }
    return table;
}

QString KnownLanguageLocale(const QString& languageName)
{
    for (const KnownLanguage& known : kKnownLanguages) {
        // Only the folder name ignores case: "cn" gives "zh_CN", but "zh_cn" gives an empty
        // string.
        if (languageName.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0 ||
            languageName == QLatin1String(known.locale))
            return QString::fromLatin1(known.locale);
    }
    return QString();
}
