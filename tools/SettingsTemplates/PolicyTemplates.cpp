/*
 * Turns the catalog of setting declarations into Windows Group Policy templates: Admx builds the
 * language-neutral definitions, Adml the texts and input controls for one language. The two
 * documents are joined only by ids, so a string or presentation that Admx refers to must be
 * written by Adml under the same id; change the id helpers and the conditions for both at once.
 * Each setting becomes two policies, a mandatory and a recommended one, which differ in name
 * suffix, registry key, parent category and explanation but share title and presentation. Both
 * builders walk the catalog in its own order and stream XML into a byte array.
 */
#include "PolicyTemplates.h"

#include <PolicySource.h>

#include <QXmlStreamWriter>

#include <limits>

namespace {

const char* const kNamespace = "http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions";
// The category and support names below serve both as names in the definitions and as ids of their
// display strings, which Adml writes under the same constants.
const char* const kRootCategory = "HarrierDesk";
const char* const kRecommendedCategory = "HarrierDeskRecommended";
const char* const kSupportedOn = "SUPPORTED_HarrierDesk";

// The two sets of policies: mandatory and recommended.
struct PolicySet
{
    bool recommended;
    // Keeps the names of the two sets apart: a key Days gives the policy Days for the mandatory
    // set and Days_Recommended for the other.
    QString Suffix() const { return recommended ? QStringLiteral("_Recommended") : QString(); }
    // The recommended values live in a subkey of the managed key, so one setting can have both
    // values under the same value name.
    QString Key() const
    {
        const QString managed = QLatin1String(PolicySource::kRegistryKey);
        return recommended ? managed + QLatin1Char('\\') + QLatin1String(PolicySource::kRecommendedSubkey)
                           : managed;
    }
    QString Root() const { return QLatin1String(recommended ? kRecommendedCategory : kRootCategory); }
};

// Each loop over the sets follows this order, so the mandatory categories and policies come before
// the recommended ones.
const PolicySet kSets[] = {{false}, {true}};

// Gives a reference that the policy editor resolves in the string table of the language file: Days
// becomes $(string.Days).
QString StringRef(const QString& id)
{
    return QStringLiteral("$(string.%1)").arg(id);
}

// The index is the position in the declaration's choices, counted from 0, so the first choice of
// Days is Days_Item0. WriteEnum and Adml both number from that list; reordering the choices moves
// ids and texts together.
QString ItemId(const SettingDeclaration& declaration, int index)
{
    return QStringLiteral("%1_Item%2").arg(declaration.key).arg(index);
}

// A Bool is fully expressed by the policy's enabled and disabled states. Other types need an input
// element, and with it a presentation. WritePolicy and Adml both ask here, so that a presentation
// is referenced exactly when one is written.
bool HasElements(const SettingDeclaration& declaration)
{
    return declaration.type != SettingType::Bool;
}

// Leaves the root element open for the caller, whose writeEndDocument closes it. The namespaces
// and attributes must come right after the start element, before any child. Later elements are
// written with plain names and fall under the default namespace declared here.
void StartDocument(QXmlStreamWriter& xml, const char* root)
{
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(2);
    xml.writeStartDocument();
    xml.writeStartElement(QLatin1String(root));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema"), QStringLiteral("xsd"));
    xml.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
    // Admx asks for this revision of the language file in minRequiredRevision; the two numbers
    // have to be kept in step.
    xml.writeAttribute(QStringLiteral("revision"), QStringLiteral("1.0"));
    xml.writeAttribute(QStringLiteral("schemaVersion"), QStringLiteral("1.0"));
    xml.writeDefaultNamespace(QLatin1String(kNamespace));
}

// displayName is a string id, not the text shown. An empty parent makes a top-level category.
void WriteCategory(QXmlStreamWriter& xml, const QString& name, const QString& displayName,
                   const QString& parent)
{
    xml.writeStartElement(QStringLiteral("category"));
    xml.writeAttribute(QStringLiteral("name"), name);
    xml.writeAttribute(QStringLiteral("displayName"), StringRef(displayName));
    if (!parent.isEmpty()) {
        // writeEmptyElement needs no end call of its own, and attributes written next still go to
        // it. The writeEndElement below therefore closes the category. The other writers in this
        // file rely on the same rule.
        xml.writeEmptyElement(QStringLiteral("parentCategory"));
        xml.writeAttribute(QStringLiteral("ref"), parent);
    }
    xml.writeEndElement();
}

// Wraps the number in the named element, for example an enabledValue holding a decimal of 1.
void WriteDecimalValue(QXmlStreamWriter& xml, const char* element, int value)
{
    xml.writeStartElement(QLatin1String(element));
    xml.writeEmptyElement(QStringLiteral("decimal"));
    xml.writeAttribute(QStringLiteral("value"), QString::number(value));
    xml.writeEndElement();
}

// Writes one item per choice, with the registry value named after the setting's key. With Int
// choices 30 and 90 for Days, Days_Item0 stores 30 and Days_Item1 stores 90.
void WriteEnum(QXmlStreamWriter& xml, const SettingDeclaration& declaration)
{
    xml.writeStartElement(QStringLiteral("enum"));
    xml.writeAttribute(QStringLiteral("id"), declaration.key);
    xml.writeAttribute(QStringLiteral("valueName"), declaration.key);
    xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
    for (int i = 0; i < declaration.choices.size(); ++i) {
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeAttribute(QStringLiteral("displayName"), StringRef(ItemId(declaration, i)));
        xml.writeStartElement(QStringLiteral("value"));
        // The element decides the registry type: decimal stores a number, string stores text. Int
        // choices must take the first branch to be stored as numbers.
        if (declaration.type == SettingType::Int) {
            xml.writeEmptyElement(QStringLiteral("decimal"));
            xml.writeAttribute(QStringLiteral("value"), QString::number(declaration.choices.at(i).toInt()));
        } else {
            xml.writeTextElement(QStringLiteral("string"), declaration.choices.at(i).toString());
        }
        xml.writeEndElement();
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Expects a declaration for which HasElements is true. Choices are tested before the type, so an
// Int or Text setting with fixed choices becomes a drop-down instead of a free field.
// WritePresentation has to branch in the same order, because each kind of element needs its
// matching control.
void WriteElements(QXmlStreamWriter& xml, const SettingDeclaration& declaration, const PolicySet& set)
{
    xml.writeStartElement(QStringLiteral("elements"));
    if (!declaration.choices.isEmpty()) {
        WriteEnum(xml, declaration);
    } else if (declaration.type == SettingType::Int) {
        xml.writeEmptyElement(QStringLiteral("decimal"));
        xml.writeAttribute(QStringLiteral("id"), declaration.key);
        xml.writeAttribute(QStringLiteral("valueName"), declaration.key);
        xml.writeAttribute(QStringLiteral("required"), QStringLiteral("true"));
        // A policy number is unsigned; the declarations take none below 0.
        xml.writeAttribute(QStringLiteral("minValue"),
                           QString::number(declaration.ranged ? declaration.minimum : 0));
        // An unranged number gets the largest int, 2147483647, as its limit. Leaving the attribute
        // out would let the schema's much lower default cap the input.
        xml.writeAttribute(
            QStringLiteral("maxValue"),
            QString::number(declaration.ranged ? declaration.maximum : std::numeric_limits<int>::max()));
    } else if (declaration.type == SettingType::Text) {
        xml.writeEmptyElement(QStringLiteral("text"));
        xml.writeAttribute(QStringLiteral("id"), declaration.key);
        xml.writeAttribute(QStringLiteral("valueName"), declaration.key);
        xml.writeAttribute(QStringLiteral("maxLength"), QString::number(declaration.maxLength));
    } else {
        xml.writeEmptyElement(QStringLiteral("list"));
        xml.writeAttribute(QStringLiteral("id"), declaration.key);
        // A list holds several values, so it gets a subkey named after the setting instead of a
        // single value name. The subkey sits under the key of its set, which keeps mandatory and
        // recommended entries apart.
        xml.writeAttribute(QStringLiteral("key"), set.Key() + QLatin1Char('\\') + declaration.key);
        xml.writeAttribute(QStringLiteral("valuePrefix"), QString());
    }
    xml.writeEndElement();
}

// Writes one setting for one set. The child elements follow the order the schema prescribes:
// parent category, supported version, then the enabled and disabled values or the elements.
void WritePolicy(QXmlStreamWriter& xml, const SettingDeclaration& declaration, const QString& category,
                 const PolicySet& set)
{
    xml.writeStartElement(QStringLiteral("policy"));
    xml.writeAttribute(QStringLiteral("name"), declaration.key + set.Suffix());
    xml.writeAttribute(QStringLiteral("class"), QStringLiteral("Both"));
    // The title has no suffix and is shared by both sets; the explanation below has one, since its
    // text differs between them.
    xml.writeAttribute(QStringLiteral("displayName"), StringRef(declaration.key));
    xml.writeAttribute(QStringLiteral("explainText"),
                       StringRef(declaration.key + set.Suffix() + QStringLiteral("_Explain")));
    // Both sets point to the same presentation, as the input control does not depend on the set.
    if (HasElements(declaration))
        xml.writeAttribute(QStringLiteral("presentation"),
                           QStringLiteral("$(presentation.%1)").arg(declaration.key));
    xml.writeAttribute(QStringLiteral("key"), set.Key());
    // For other types the value name stands on the element inside the policy, or is replaced by a
    // subkey for lists.
    if (declaration.type == SettingType::Bool)
        xml.writeAttribute(QStringLiteral("valueName"), declaration.key);
    xml.writeEmptyElement(QStringLiteral("parentCategory"));
    xml.writeAttribute(QStringLiteral("ref"), category + set.Suffix());
    xml.writeEmptyElement(QStringLiteral("supportedOn"));
    xml.writeAttribute(QStringLiteral("ref"), QLatin1String(kSupportedOn));
    // Enabled stores 1 and Disabled stores 0, so a Bool turned off by policy differs from one not
    // configured, which stores nothing.
    if (declaration.type == SettingType::Bool) {
        WriteDecimalValue(xml, "enabledValue", 1);
        WriteDecimalValue(xml, "disabledValue", 0);
    } else {
        WriteElements(xml, declaration, set);
    }
    xml.writeEndElement();
}

// Builds the help text line by line, leaving out the lines that do not apply. QT_TRANSLATE_NOOP
// only marks a literal for extraction and returns it unchanged; the lookup happens in texts.Own,
// so the texts must stay literals inside the macro.
QString Explain(const SettingDeclaration& declaration, const PolicySet& set, const TemplateTexts& texts)
{
    QStringList lines{texts.Description(declaration)};
    const QString allowed = AllowedText(declaration, texts);
    if (declaration.type == SettingType::Bool)
        lines << texts.Own(
            QT_TRANSLATE_NOOP("SettingsDeclarations", "Enabled turns it on, Disabled turns it off."));
    if (!allowed.isEmpty())
        lines << allowed;
    lines << texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "Default: %1."))
                 .arg(ValueText(declaration.defaultValue));
    if (declaration.needsRestart)
        lines << texts.Own(
            QT_TRANSLATE_NOOP("SettingsDeclarations", "Takes effect at the next start of the client."));
    lines << (set.recommended
                  ? texts.Own(QT_TRANSLATE_NOOP(
                        "SettingsDeclarations",
                        "Recommended: the client starts with this value and the operator may change it."))
                  : texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations",
                                                "Managed: the operator cannot change this value.")));
    // The two-argument arg fills both places in one pass, so a percent sign in the group name
    // cannot be taken for the second placeholder.
    lines << texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "Settings file %1, key %2."))
                 .arg(declaration.group, declaration.key);
    return lines.join(QLatin1Char('\n'));
}

// writeCharacters escapes markup characters, so texts may contain < or & as they are.
void WriteString(QXmlStreamWriter& xml, const QString& id, const QString& text)
{
    xml.writeStartElement(QStringLiteral("string"));
    xml.writeAttribute(QStringLiteral("id"), id);
    xml.writeCharacters(text);
    xml.writeEndElement();
}

// Writes the input control for one setting. The presentation's id is what the policy refers to,
// and refId links the control to the element with that id; both are the setting's key.
void WritePresentation(QXmlStreamWriter& xml, const SettingDeclaration& declaration,
                       const TemplateTexts& texts)
{
    const QString label = texts.Description(declaration);
    xml.writeStartElement(QStringLiteral("presentation"));
    xml.writeAttribute(QStringLiteral("id"), declaration.key);
    if (!declaration.choices.isEmpty()) {
        xml.writeStartElement(QStringLiteral("dropdownList"));
        xml.writeAttribute(QStringLiteral("refId"), declaration.key);
        // Keeps the choices in declared order, where the editor would otherwise sort them by their
        // text.
        xml.writeAttribute(QStringLiteral("noSort"), QStringLiteral("true"));
        // The default is given as a zero-based position: with choices 7, 30, 90 and default 30 it
        // is 1. A default that is not among the choices gives -1, and the attribute is left out.
        const int defaultItem = declaration.choices.indexOf(declaration.defaultValue);
        if (defaultItem >= 0)
            xml.writeAttribute(QStringLiteral("defaultItem"), QString::number(defaultItem));
        xml.writeCharacters(label);
        xml.writeEndElement();
    } else if (declaration.type == SettingType::Int) {
        xml.writeStartElement(QStringLiteral("decimalTextBox"));
        xml.writeAttribute(QStringLiteral("refId"), declaration.key);
        xml.writeAttribute(QStringLiteral("defaultValue"), QString::number(declaration.defaultValue.toInt()));
        xml.writeCharacters(label);
        xml.writeEndElement();
    } else if (declaration.type == SettingType::Text) {
        xml.writeStartElement(QStringLiteral("textBox"));
        xml.writeAttribute(QStringLiteral("refId"), declaration.key);
        // A text box takes its label as a child element, while the other controls here carry it as
        // their own text.
        xml.writeTextElement(QStringLiteral("label"), label);
        // When DefaultFollowsHome holds for the setting, no default is offered in the box.
        if (!DefaultFollowsHome(declaration))
            xml.writeTextElement(QStringLiteral("defaultValue"), declaration.defaultValue.toString());
        xml.writeEndElement();
    } else {
        xml.writeStartElement(QStringLiteral("listBox"));
        xml.writeAttribute(QStringLiteral("refId"), declaration.key);
        xml.writeCharacters(label);
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

} // namespace

namespace PolicyTemplates {

// Policy names are built from the setting key and the set's suffix, without the category, so keys
// have to be unique across the whole catalog.
QByteArray Admx(const SettingsCatalog& catalog)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartDocument(xml, "policyDefinitions");
    xml.writeStartElement(QStringLiteral("policyNamespaces"));
    xml.writeEmptyElement(QStringLiteral("target"));
    xml.writeAttribute(QStringLiteral("prefix"), QStringLiteral("harrierdesk"));
    xml.writeAttribute(QStringLiteral("namespace"), QStringLiteral("HarrierDesk.Policies.HarrierDesk"));
    xml.writeEndElement();
    xml.writeEmptyElement(QStringLiteral("resources"));
    xml.writeAttribute(QStringLiteral("minRequiredRevision"), QStringLiteral("1.0"));

    xml.writeStartElement(QStringLiteral("supportedOn"));
    xml.writeStartElement(QStringLiteral("definitions"));
    xml.writeEmptyElement(QStringLiteral("definition"));
    xml.writeAttribute(QStringLiteral("name"), QLatin1String(kSupportedOn));
    xml.writeAttribute(QStringLiteral("displayName"), StringRef(QLatin1String(kSupportedOn)));
    xml.writeEndElement();
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("categories"));
    for (const PolicySet& set : kSets) {
        WriteCategory(xml, set.Root(), set.Root(), QString());
        for (const SettingsCategory& category : catalog.categories) {
            // Categories without settings are skipped here and in Adml under the same condition;
            // otherwise a category could refer to a string that is not there.
            if (!category.settings.isEmpty())
                WriteCategory(xml, category.id + set.Suffix(), category.id, set.Root());
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("policies"));
    // Passes the whole catalog once per set, so three settings give six policies.
    for (const PolicySet& set : kSets) {
        for (const SettingsCategory& category : catalog.categories) {
            for (const SettingDeclaration& declaration : category.settings)
                WritePolicy(xml, declaration, category.id, set);
        }
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The version appears only in the text for the supported client. Category ids, setting keys and
// the names derived from them share one string table, so they must not collide with each other.
QByteArray Adml(const SettingsCatalog& catalog, const QString& version, const TemplateTexts& texts)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    StartDocument(xml, "policyDefinitionResources");
    xml.writeTextElement(QStringLiteral("displayName"), QStringLiteral("Harrier-Desk"));
    xml.writeTextElement(
        QStringLiteral("description"),
        texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations",
                                    "Settings of the Harrier-Desk client set by the administrator.")));
    xml.writeStartElement(QStringLiteral("resources"));

    xml.writeStartElement(QStringLiteral("stringTable"));
    WriteString(
        xml, QLatin1String(kSupportedOn),
        texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations", "Harrier-Desk %1 and later")).arg(version));
    WriteString(xml, QLatin1String(kRootCategory), QStringLiteral("Harrier-Desk"));
    WriteString(xml, QLatin1String(kRecommendedCategory),
                texts.Own(QT_TRANSLATE_NOOP("SettingsDeclarations",
                                            "Harrier-Desk, recommended (the operator may change them)")));
    for (const SettingsCategory& category : catalog.categories) {
        if (!category.settings.isEmpty())
            WriteString(xml, category.id, texts.Title(category));
    }
    // A setting gets one title, an explanation for each set and one string per choice: with three
    // choices that makes six strings.
    for (const SettingsCategory& category : catalog.categories) {
        for (const SettingDeclaration& declaration : category.settings) {
            WriteString(xml, declaration.key, texts.Description(declaration));
            for (const PolicySet& set : kSets)
                WriteString(xml, declaration.key + set.Suffix() + QStringLiteral("_Explain"),
                            Explain(declaration, set, texts));
            // Choices are shown by their plain value and do not pass through the translated texts.
            for (int i = 0; i < declaration.choices.size(); ++i)
                WriteString(xml, ItemId(declaration, i), declaration.choices.at(i).toString());
        }
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("presentationTable"));
    // One presentation per setting serves both sets, so there is no loop over them here.
    for (const SettingsCategory& category : catalog.categories) {
        for (const SettingDeclaration& declaration : category.settings) {
            if (HasElements(declaration))
                WritePresentation(xml, declaration, texts);
        }
    }
    xml.writeEndElement();

    // Closes the resources element; writeEndDocument then closes the root that StartDocument left
    // open.
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace PolicyTemplates
