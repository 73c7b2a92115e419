/*
 * Leads from a language id to its folder name, from that to a locale, and from the locale to the
 * translators Install adds to the application.
 */
#include "ClientTranslations.h"

#include "LanguageTable.h"
#include "LxDir.h"
#include "QSystem.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace UICommonMdl {

QString ClientTranslations::LocaleOf(const QString& languageName)
{
    return KnownLanguageLocale(languageName);
}

QString ClientTranslations::LanguageNameOf(int languageId)
{
    const QVector<LanguageInfo>& table = QSystem::GetInstance()->vecLanguageInfo;
    // Ids count from 1, the table from 0: with three entries id 3 reads index 2, while 0 and 4
    // give an empty string.
    if (languageId < 1 || languageId > table.size())
        return QString();
    return table.at(languageId - 1).strLanguageName;
}

QString ClientTranslations::FilePath(const QString& locale)
{
    return LxDir::GetCurrentPath() + QStringLiteral("/translations/HarrierDesk_") + locale +
           QStringLiteral(".qm");
}

bool ClientTranslations::Install(QCoreApplication* app, const QString& languageName)
{
    const QString locale = LocaleOf(languageName);
    if (!app || locale.isEmpty())
        return false;
    // Parented to the application: they live as long as the texts they translate.
    auto* qtTexts = new QTranslator(app);
    // Missing Qt texts are no failure; the result depends on the client's own file.
    if (qtTexts->load(QStringLiteral("qtbase_") + locale,
                      QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qtTexts);
    else
        delete qtTexts;
    auto* clientTexts = new QTranslator(app);
    if (!clientTexts->load(FilePath(locale))) {
        delete clientTexts;
        return false;
    }
    // Installed after Qt's texts because the translator installed last is searched first.
    QCoreApplication::installTranslator(clientTexts);
    return true;
}

} // namespace UICommonMdl
