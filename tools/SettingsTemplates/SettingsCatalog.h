#pragma once

#include <SettingsDeclarations.h>

#include <QString>
#include <QStringList>
#include <QVector>

class QTranslator;

// The settings by the page that shows them, in the dialog's page order; those no page shows
// (set in the settings files only) come last.
struct SettingsCategory
{
    QString id;          // the page's navigation button without "btn", or "SettingsFilesOnly"
    const char* context; // where the title is translated
    const char* title;   // untranslated
    QVector<SettingDeclaration> settings;
};

struct SettingsCatalog
{
    QVector<SettingDeclaration> declarations; // every one, in the order of the settings files
    QVector<SettingsCategory> categories;     // those a policy may set (SettingsPolicy::MaySet)
    QStringList errors;                       // a declaration the pages did not place, say
};

// Builds and loads every page of the dialog's table, so each declaration names its page. A
// default below the settings home the pages ran on is written below kHomePlaceholder.
SettingsCatalog LoadSettingsCatalog(const QString& home);

// Stands for the settings root ($HARRIER_DESK_HOME, else the per-user application data).
extern const char* const kHomePlaceholder;
// A default that depends on the PC's settings root: no literal value for a template.
bool DefaultFollowsHome(const SettingDeclaration& declaration);

// A setting a settings file carries: everything but the passwords. A policy sets fewer
// (SettingsPolicy::MaySet).
bool InSettingsFiles(const SettingDeclaration& declaration);

// The texts of one language: English as written, another from the client's translations.
class TemplateTexts
{
public:
    explicit TemplateTexts(const QTranslator* translator = nullptr) : m_translator(translator) {}
    QString Text(const char* context, const char* source) const;
    // A text of the templates themselves, written as QT_TRANSLATE_NOOP("SettingsDeclarations", ...).
    QString Own(const char* source) const { return Text("SettingsDeclarations", source); }
    QString Description(const SettingDeclaration& declaration) const;
    QString Title(const SettingsCategory& category) const { return Text(category.context, category.title); }

private:
    const QTranslator* m_translator;
};

// A value as the templates show it: JSON, with a long list of one repeated entry shortened.
QString ValueText(const QVariant& value);
// The values a setting takes, in words of the language: a range with its unit, or the choices.
QString AllowedText(const SettingDeclaration& declaration, const TemplateTexts& texts);
