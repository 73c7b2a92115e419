/*
 * Renders the catalog as one Markdown page: a fixed introduction, then a table for each category
 * that has settings. The rows come from the categories, while the introduction also walks the full
 * declarations to name the settings that only the PC sets. Lines are collected in a list and
 * joined at the end, in English throughout.
 */
#include "SettingsReference.h"

#include "PolicyTemplates.h"

#include <PolicySource.h>
#include <SettingsPolicy.h>

namespace {

QString TypeName(const SettingDeclaration& declaration)
{
    switch (declaration.type) {
    case SettingType::Bool:
        return QStringLiteral("boolean");
    case SettingType::Int:
        return QStringLiteral("integer");
    case SettingType::Text:
        return QStringLiteral("text");
    case SettingType::TextList:
        return QStringLiteral("list of texts");
    }
    // Reached only by a value outside the enumerators; a new type needs its own case above, or its
    // cell stays empty.
    return QString();
}

QString Flags(const SettingDeclaration& declaration)
{
    // Both flags together read "next start, imported below the home only"; with neither, the cell
    // is empty.
    QStringList flags;
    if (declaration.needsRestart)
        flags << QStringLiteral("next start");
    if (declaration.folderBelowHome)
        flags << QStringLiteral("imported below the home only");
    return flags.join(QStringLiteral(", "));
}

// A table cell: no line break, no column bar.
QString Cell(QString text)
{
    // Either character would break the row: a bar starts a new column and a line break ends the
    // row. "a|b" becomes "a\|b", which Markdown shows as a plain bar.
    return text.replace(QLatin1Char('|'), QStringLiteral("\\|")).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The settings only the PC itself sets, as `key`, `key`.
QString SetOnThePcOnly(const SettingsCatalog& catalog)
{
    // Taken from declarations, because the categories already leave out what MaySet refuses.
    QStringList keys;
    for (const SettingDeclaration& declaration : catalog.declarations) {
        if (InSettingsFiles(declaration) && !SettingsPolicy::MaySet(declaration))
            keys << QStringLiteral("`%1`").arg(declaration.key);
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace

QByteArray SettingsReference(const SettingsCatalog& catalog)
{
    const TemplateTexts english;
    QStringList lines{
        QStringLiteral("# Settings reference"),
        QString(),
        QStringLiteral(
            "<!-- Generated from the settings declarations by harrier-desk-settings-templates; do not "
            "edit. Refresh with `cmake --build build --target settings-reference`. -->"),
        QString(),
        QStringLiteral(
            "Every setting an integrator may put in a settings file (`.sde`, under `groups` → its file) "
            "or a policy file (`managed/`, `recommended/`), by the page of the configuration dialog "
            "that shows it. Passwords are in neither, nor the settings that name a program of the PC "
            "(%2): only that PC sets them, never a settings file, a backup or a policy. Group Policy: "
            "the key `%1` (machine or user), recommended values under `...\\Recommended`; a list is a "
            "subkey named after the setting with the values `1`, `2`, ...")
            .arg(QLatin1String(PolicySource::kRegistryKey), SetOnThePcOnly(catalog)),
        QString(),
        QStringLiteral(
            "Flags: *next start* — takes effect when the client starts next; *imported below the "
            "home only* — a folder taken from a settings file only when it lies below the client's "
            "home. `%1` is the settings root: `$HARRIER_DESK_HOME`, else the per-user application data "
            "(`~/.local/share/Harrier-Desk`).")
            .arg(QLatin1String(kHomePlaceholder)),
    };
    for (const SettingsCategory& category : catalog.categories) {
        // Without this a page with no policy setting would leave a heading over an empty table.
        if (category.settings.isEmpty())
            continue;
        // The empty entries become blank lines that set the heading apart from the text before it
        // and the table after it.
        lines << QString() << QStringLiteral("## ") + english.Title(category) << QString()
              << QStringLiteral("| Key | File | Type | Default | Values | Flags | Description |")
              << QStringLiteral("|---|---|---|---|---|---|---|");
        for (const SettingDeclaration& declaration : category.settings) {
            // All seven texts go into one arg call, which fills the places in a single pass; with
            // chained calls, a "%1" inside a default or a description would be taken for a place.
            // A number from 1 to 90 in days, default 30, gives the cells integer, `30` and "From 1
            // to 90 days."
            lines << QStringLiteral("| `%1` | %2 | %3 | `%4` | %5 | %6 | %7 |")
                         .arg(declaration.key, declaration.group, TypeName(declaration),
                              Cell(ValueText(declaration.defaultValue)),
                              Cell(AllowedText(declaration, english)), Flags(declaration),
                              Cell(english.Description(declaration)));
        }
    }
    // join puts breaks only between lines, so the last one is added here.
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}
