#include "SettingsSchema.h"

#include <SettingsFileFormat.h>
#include <SettingsPolicy.h>

#include <QJsonArray>
#include <QJsonValue>

#include <limits>

namespace {

QJsonObject Reference(const QString& name)
{
    return {{QStringLiteral("$ref"), QStringLiteral("#/$defs/") + name}};
}

QJsonArray Choices(const SettingDeclaration& declaration)
{
    QJsonArray choices;
    for (const QVariant& choice : declaration.choices)
        choices.append(QJsonValue::fromVariant(choice));
    return choices;
}

QJsonObject TextSchema(const SettingDeclaration& declaration)
{
    QJsonObject text{{QStringLiteral("type"), QStringLiteral("string")}};
    if (declaration.maxLength > 0)
        text.insert(QStringLiteral("maxLength"), declaration.maxLength);
    if (!declaration.pattern.isEmpty())
        text.insert(QStringLiteral("pattern"), QStringLiteral("^(?:%1)$").arg(declaration.pattern));
    return text;
}

QJsonObject ValueSchema(const SettingDeclaration& declaration)
{
    QJsonObject schema;
    switch (declaration.type) {
    case SettingType::Bool:
        schema.insert(QStringLiteral("type"), QStringLiteral("boolean"));
        break;
    case SettingType::Int:
        schema.insert(QStringLiteral("type"), QStringLiteral("integer"));
        schema.insert(QStringLiteral("minimum"),
                      declaration.ranged ? declaration.minimum : std::numeric_limits<int>::min());
        schema.insert(QStringLiteral("maximum"),
                      declaration.ranged ? declaration.maximum : std::numeric_limits<int>::max());
        break;
    case SettingType::Text:
        schema = TextSchema(declaration);
        break;
    case SettingType::TextList:
        schema.insert(QStringLiteral("type"), QStringLiteral("array"));
        schema.insert(QStringLiteral("items"), TextSchema(declaration));
        if (declaration.minEntries > 0)
            schema.insert(QStringLiteral("minItems"), declaration.minEntries);
        if (declaration.maxEntries > 0)
            schema.insert(QStringLiteral("maxItems"), declaration.maxEntries);
        break;
    }
    if (!declaration.choices.isEmpty())
        schema.insert(QStringLiteral("enum"), Choices(declaration));
    schema.insert(QStringLiteral("description"), declaration.description);
    if (!DefaultFollowsHome(declaration))
        schema.insert(QStringLiteral("default"), QJsonValue::fromVariant(declaration.defaultValue));
    return schema;
}

// Known keys only; a known key the file may not carry is named, as false, so that the
// validator says so.
QJsonObject KeysSchema(const QVector<SettingDeclaration>& declarations, const QString& group,
                       bool (*carries)(const SettingDeclaration&))
{
    QJsonObject properties;
    for (const SettingDeclaration& declaration : declarations) {
        if (!group.isEmpty() && declaration.group != group)
            continue;
        properties.insert(declaration.key,
                          carries(declaration) ? QJsonValue(Reference(declaration.key)) : QJsonValue(false));
    }
    return {{QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("additionalProperties"), false}};
}

QJsonObject SettingsFileSchema()
{
    QJsonObject groups;
    for (const QString& group : SettingsFileFormat::GroupNames())
        groups.insert(group, Reference(QStringLiteral("group-") + group));
    const QJsonObject properties{
        {QStringLiteral("format"),
         QJsonObject{{QStringLiteral("const"), QLatin1String(SettingsFileFormat::kFormat)}}},
        {QStringLiteral("formatVersion"),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("integer")},
                     {QStringLiteral("minimum"), 1},
                     {QStringLiteral("maximum"), SettingsFileFormat::kFormatVersion}}},
        {QLatin1String(SettingsFileFormat::kSettingsVersionKey),
         QJsonObject{{QStringLiteral("type"), QStringLiteral("integer")},
                     {QStringLiteral("minimum"), 1},
                     {QStringLiteral("maximum"), SettingsFileFormat::kSettingsVersion}}},
        {QStringLiteral("clientVersion"), QJsonObject{{QStringLiteral("type"), QStringLiteral("string")}}},
        {QStringLiteral("groups"), QJsonObject{{QStringLiteral("type"), QStringLiteral("object")},
                                               {QStringLiteral("properties"), groups},
                                               {QStringLiteral("additionalProperties"), false},
                                               {QStringLiteral("minProperties"), 1}}}};
    return {{QStringLiteral("description"),
             QStringLiteral(
                 "A settings file (*.sde) as --export-settings writes it and --import-settings reads it.")},
            {QStringLiteral("type"), QStringLiteral("object")},
            {QStringLiteral("required"),
             QJsonArray{QStringLiteral("format"), QStringLiteral("formatVersion"), QStringLiteral("groups")}},
            {QStringLiteral("properties"), properties},
            {QStringLiteral("additionalProperties"), false}};
}

} // namespace

QJsonObject SettingsSchema(const SettingsCatalog& catalog)
{
    QJsonObject definitions;
    for (const SettingDeclaration& declaration : catalog.declarations) {
        if (InSettingsFiles(declaration))
            definitions.insert(declaration.key, ValueSchema(declaration));
    }
    // A settings file holds a program of this PC (an import skips it); a policy never sets one.
    for (const QString& group : SettingsFileFormat::GroupNames())
        definitions.insert(QStringLiteral("group-") + group,
                           KeysSchema(catalog.declarations, group, InSettingsFiles));
    definitions.insert(QStringLiteral("settings-file"), SettingsFileSchema());
    QJsonObject policy = KeysSchema(catalog.declarations, QString(), SettingsPolicy::MaySet);
    policy.insert(QStringLiteral("description"),
                  QStringLiteral("A policy file (managed/ or recommended/): the keys of the settings files "
                                 "with the values to set; never a password nor a program of this PC."));
    definitions.insert(QStringLiteral("policy-file"), policy);

    // A settings file names its format; a policy file is keys and values only.
    return {{QStringLiteral("$schema"), QStringLiteral("https://json-schema.org/draft/2020-12/schema")},
            {QStringLiteral("title"), QStringLiteral("Harrier-Desk settings file or policy file")},
            {QStringLiteral("description"),
             QStringLiteral("Generated from the client's settings declarations; do not edit.")},
            {QStringLiteral("$defs"), definitions},
            {QStringLiteral("if"),
             QJsonObject{{QStringLiteral("type"), QStringLiteral("object")},
                         {QStringLiteral("required"), QJsonArray{QStringLiteral("format")}}}},
            {QStringLiteral("then"), Reference(QStringLiteral("settings-file"))},
            {QStringLiteral("else"), Reference(QStringLiteral("policy-file"))}};
}
