/*
 * Gathers the dialog's pages and the setting declarations into one catalog, and words values and
 * limits for the generated files. LoadSettingsCatalog loads the pages first, then reads the
 * declarations, rewrites defaults that lie below the home and copies the settings into categories.
 * Problems are collected in errors instead of stopping the load, so the caller has to check that
 * list. ValueText needs only the value, while AllowedText takes its sentences from a
 * TemplateTexts, which falls back to the English source.
 */
#include "SettingsCatalog.h"

#include <ISystemConfigIO.h>
#include <QSystemConfigDlg.h>
#include <SettingsFileFormat.h>
#include <SettingsPolicy.h>
#include <UserExperienceCtrl.h>

#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Counted in bytes of the compact UTF-8 JSON, brackets and quotes included; a list of exactly 120
// is still shown whole.
constexpr int kLongestListText = 120;

QString CategoryId(const QString& buttonName)
{
    return buttonName.startsWith(QLatin1String("btn")) ? buttonName.mid(3) : buttonName;
}

} // namespace

const char* const kHomePlaceholder = "<home>";

bool DefaultFollowsHome(const SettingDeclaration& declaration)
{
    // The slash is part of the test: the placeholder followed by "/logs" follows the home, the
    // bare placeholder does not.
    return declaration.type == SettingType::Text &&
           declaration.defaultValue.toString().startsWith(QLatin1String(kHomePlaceholder) + QLatin1Char('/'));
}

SettingsCatalog LoadSettingsCatalog(const QString& home)
{
    SettingsCatalog catalog;
    // Each page registers the controls that show a setting as it loads.
    std::vector<std::unique_ptr<QWidget>> pages;
    QHash<QString, int> categoryOfPage;
    for (const QSystemConfigPageEntry& entry : QSystemConfigDlg::DefaultPages()) {
        // Every page, also one this PC's solutions would not offer.
        if (entry.iRequiredSolution != 0)
            UserExperienceCtrl::GetInstance()->SetSolutionEnable(entry.iRequiredSolution, true);
        // A missing factory, a null widget and a widget that is no ISystemConfigIO all end as a
        // null page, so one check covers them.
        std::unique_ptr<QWidget> widget(entry.create ? entry.create() : nullptr);
        auto* page = dynamic_cast<ISystemConfigIO*>(widget.get());
        if (!page) {
            catalog.errors << QStringLiteral("page %1 could not be built").arg(entry.strButtonName);
            continue;
        }
        page->Load();
        // size() is the index the category gets from the append below, so the insert has to come
        // first. A page that failed adds neither, which keeps the indexes in step.
        categoryOfPage.insert(widget->objectName(), catalog.categories.size());
        catalog.categories.append({CategoryId(entry.strButtonName), "QSystemConfigDlg", entry.szHeader, {}});
        pages.push_back(std::move(widget));
    }
    const int filesOnly = catalog.categories.size();
    catalog.categories.append({QStringLiteral("SettingsFilesOnly"),
                               "SettingsDeclarations",
                               QT_TRANSLATE_NOOP("SettingsDeclarations", "Settings files only"),
                               {}});

    // Read only after the loop, since loading the pages is what ties a setting to its page; pages
    // still holds the widgets here.
    catalog.declarations = SettingsDeclarations();
    const QString below = QDir(home).absolutePath() + QLatin1Char('/');
    for (SettingDeclaration& declaration : catalog.declarations) {
        const QString text = declaration.defaultValue.toString();
        // The slash stays with the rest: for the home /tmp/x, below has 7 characters, so
        // /tmp/x/logs becomes the placeholder plus mid(6), "/logs".
        if (declaration.type == SettingType::Text && text.startsWith(below))
            declaration.defaultValue = QLatin1String(kHomePlaceholder) + text.mid(below.size() - 1);
    }
    // Runs after the defaults are rewritten because the categories receive copies. A setting no
    // policy may set stays in declarations but enters no category.
    for (const SettingDeclaration& declaration : qAsConst(catalog.declarations)) {
        if (!SettingsPolicy::MaySet(declaration))
            continue;
        const int category = categoryOfPage.value(declaration.page, -1);
        // fileOnly is tested before the page, so such a setting needs no page and is not reported
        // as missing one.
        if (declaration.fileOnly)
            catalog.categories[filesOnly].settings.append(declaration);
        else if (category >= 0)
            catalog.categories[category].settings.append(declaration);
        else
            catalog.errors << QStringLiteral("%1 is shown by no page of the dialog").arg(declaration.key);
    }
    return catalog;
}

bool InSettingsFiles(const SettingDeclaration& declaration)
{
    return !declaration.secret && !SettingsFileFormat::IsPasswordKey(declaration.key);
}

QString TemplateTexts::Text(const char* context, const char* source) const
{
    // Without a translator, or when it has no entry for the source, the result is empty and the
    // English source is used.
    const QString translated = m_translator ? m_translator->translate(context, source) : QString();
    return translated.isEmpty() ? QString::fromUtf8(source) : translated;
}

QString TemplateTexts::Description(const SettingDeclaration& declaration) const
{
    // The named array keeps the bytes alive while Text uses the raw pointer.
    const QByteArray source = declaration.description.toUtf8();
    return Text("SettingsDeclarations", source.constData());
}

QString ValueText(const QVariant& value)
{
    const QJsonValue json = QJsonValue::fromVariant(value);
    if (json.isArray()) {
        const QJsonArray list = json.toArray();
        const QByteArray text = QJsonDocument(list).toJson(QJsonDocument::Compact);
        const bool repeated =
            list.size() > 1 && std::all_of(list.begin(), list.end(),
                                           [&](const QJsonValue& entry) { return entry == list.first(); });
        // Both conditions are needed: 60 times false takes 361 bytes and becomes "60 × false",
        // while a long list of differing entries is written in full.
        if (text.size() > kLongestListText && repeated) {
            const QByteArray entry = QJsonDocument(QJsonArray{list.first()}).toJson(QJsonDocument::Compact);
            return QStringLiteral("%1 × %2")
                .arg(list.size())
                .arg(QString::fromUtf8(entry.mid(1, entry.size() - 2)));
        }
        return QString::fromUtf8(text);
    }
    // QJsonDocument holds an array or an object, not a bare value, so the value is wrapped and the
    // brackets cut off again: [true] gives true, and a text keeps its quotes.
    const QByteArray text = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(text.mid(1, text.size() - 2));
}

QString AllowedText(const SettingDeclaration& declaration, const TemplateTexts& texts)
{
    // The first limit that applies decides: choices, then a range, then an exact number of
    // entries, then a maximum.
    if (!declaration.choices.isEmpty()) {
        QStringList choices;
        for (const QVariant& choice : declaration.choices)
            choices << ValueText(choice);
        return texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "One of: %1."))
            .arg(choices.join(QStringLiteral(", ")));
    }
    if (declaration.ranged) {
        // Each unit has a whole sentence of its own, so a translation can place the number and the
        // unit freely.
        const char* range = QT_TRANSLATE_NOOP("SettingsDeclarations", "From %1 to %2.");
        switch (declaration.unit) {
        case SettingUnit::Days:
            range = QT_TRANSLATE_NOOP("SettingsDeclarations", "From %1 to %2 days.");
            break;
        case SettingUnit::Minutes:
            range = QT_TRANSLATE_NOOP("SettingsDeclarations", "From %1 to %2 minutes.");
            break;
        case SettingUnit::Seconds:
            range = QT_TRANSLATE_NOOP("SettingsDeclarations", "From %1 to %2 seconds.");
            break;
        case SettingUnit::MiB:
            range = QT_TRANSLATE_NOOP("SettingsDeclarations", "From %1 to %2 MiB.");
            break;
        case SettingUnit::None:
            break;
        }
        return texts.Own(range).arg(declaration.minimum).arg(declaration.maximum);
    }
    if (declaration.entries > 0)
        return texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "A list of exactly %1 entries."))
            .arg(declaration.entries);
    if (declaration.maxEntries > 0)
        return texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "A list of up to %1 entries."))
            .arg(declaration.maxEntries);
    // No limit to state; the caller gets an empty text.
    return QString();
}
