/*
 * Turns raw policy entries into checked values and works out which layer a setting takes its value
 * from. ParseFile and FromRegistry bring file and registry contents into one JSON form; Check then
 * puts each entry either into the managed or recommended table or among the refusals, with a
 * reason. Resolve picks between the default, the two policy levels and the operator's value.
 * InheritedKeys and SetInheritedKeys read and write the list by which a group file tells inherited
 * values from those the operator set. Nothing is cached here: InForce asks the policy sources and
 * checks their entries on each call.
 */
#include "SettingsPolicy.h"

#include "ClientPaths.h"
#include "PolicySource.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace SettingsPolicy {

namespace {

class Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsPolicy)
};

QString WrongTypeReason(SettingType type)
{
    switch (type) {
    case SettingType::Bool:
        return Texts::tr("wrong type: true or false expected");
    case SettingType::Int:
        return Texts::tr("wrong type: a whole number expected");
    case SettingType::Text:
        return Texts::tr("wrong type: a text expected");
    case SettingType::TextList:
        return Texts::tr("wrong type: a list of texts expected");
    }
    return QString();
}

// Called when the type was right but the value was not. A range is reported before choices, and
// the last text covers fields that declare neither.
QString RefusedReason(const SettingsField& field)
{
    if (field.ranged)
        return Texts::tr("out of range: %1 to %2").arg(field.minimum).arg(field.maximum);
    if (!field.choices.isEmpty()) {
        QStringList choices;
        for (const QVariant& choice : field.choices)
            choices << choice.toString();
        return Texts::tr("not one of: %1").arg(choices.join(QStringLiteral(", ")));
    }
    return Texts::tr("value not accepted by the setting");
}

// What no policy sets, whatever the value.
enum class NeverSet
{
    No,
    Password,
    ProgramOfThisPc
};

// Shared by ReasonAgainst and MaySet, so that what is offered to administrators and what is
// refused follow one rule. A key with "password" in its name counts as a password even when the
// field is not marked secret.
NeverSet NeverSetBecause(const QString& key, bool secret, bool localOnly)
{
    if (secret || SettingsFileFormat::IsPasswordKey(key))
        return NeverSet::Password;
    if (localOnly)
        return NeverSet::ProgramOfThisPc;
    return NeverSet::No;
}

// Why the entry is not taken; empty when it is.
QString ReasonAgainst(const RawEntry& entry)
{
    // The checks run from the key to the value: an unknown or forbidden key is reported as such,
    // whatever value it carries.
    const SettingsField* field = FindDeclaredField(entry.key);
    if (!field)
        return Texts::tr("unknown setting");
    switch (NeverSetBecause(entry.key, field->secret, field->localOnly)) {
    case NeverSet::Password:
        return Texts::tr("a password is never set by a policy");
    case NeverSet::ProgramOfThisPc:
        return Texts::tr("names a program of this PC, which only this PC may set");
    case NeverSet::No:
        break;
    }
    switch (CheckFieldValue(*field, entry.value)) {
    case FieldCheck::WrongType:
        return WrongTypeReason(FieldType(*field));
    case FieldCheck::Refused:
        return RefusedReason(*field);
    case FieldCheck::Accepted:
        break;
    }
    // Comes after the type check, so the text tested here is from a value the field has accepted.
    if (field->folderBelowHome && !PathLiesBelowClientHome(entry.value.toString()))
        return Texts::tr("not a folder below the client's home");
    return QString();
}

// The value as the store writes it (a slot list keeps its length, a number is an int).
QJsonValue Normalised(const SettingsField& field, const QJsonValue& value)
{
    SystemSettingsRecord record;
    ReadField(record, field, value);
    return FieldJson(record, field);
}

// Makes the scope count for more than the order of reading. A user entry that follows a machine
// entry is dropped, a machine entry that follows a user entry replaces it, and within one scope
// the later one replaces the earlier.
void Take(QHash<QString, Policy>* level, const Policy& policy)
{
    const auto found = level->constFind(policy.key);
    if (found != level->constEnd() && found->scope == Scope::Machine && policy.scope == Scope::User)
        return;
    level->insert(policy.key, policy);
}

} // namespace

QString SourceName(Source source)
{
    switch (source) {
    case Source::Default:
        return QStringLiteral("default");
    case Source::Recommended:
        return QStringLiteral("recommended");
    case Source::User:
        return QStringLiteral("user");
    case Source::Managed:
        return QStringLiteral("managed");
    }
    return QString();
}

QString Describe(const Refusal& refusal)
{
    return refusal.key.isEmpty()
               ? QStringLiteral("%1: %2").arg(refusal.source, refusal.reason)
               : QStringLiteral("%1: %2: %3").arg(refusal.source, refusal.key, refusal.reason);
}

// The pointer leads into the table itself, so it holds only as long as this object lives and the
// table is not changed. Null means that no managed policy sets the key.
const Policy* Policies::Managed(const QString& key) const
{
    const auto found = managed.constFind(key);
    return found == managed.constEnd() ? nullptr : &found.value();
}

const Policy* Policies::Recommended(const QString& key) const
{
    const auto found = recommended.constFind(key);
    return found == recommended.constEnd() ? nullptr : &found.value();
}

Policies Check(const RawPolicies& raw)
{
    Policies checked;
    // What the sources refused while reading stays first in the list; the refusals made here are
    // added after it.
    checked.refused = raw.refused;
    for (const RawEntry& entry : raw.entries) {
        const QString reason = ReasonAgainst(entry);
        if (!reason.isEmpty()) {
            checked.refused.append({entry.source, entry.key, reason});
            // A refused entry never reaches Take, so it cannot displace an accepted one for the
            // same key.
            continue;
        }
        // The lookup cannot give null here, because ReasonAgainst has already refused undeclared
        // keys.
        const Policy policy{entry.key, Normalised(*FindDeclaredField(entry.key), entry.value), entry.source,
                            entry.level, entry.scope};
        Take(entry.level == Level::Managed ? &checked.managed : &checked.recommended, policy);
    }
    return checked;
}

bool MaySet(const SettingDeclaration& declaration)
{
    return NeverSetBecause(declaration.key, declaration.secret, declaration.localOnly) == NeverSet::No;
}

// Appends to out and clears nothing, so several files can be gathered in one RawPolicies. The
// order of the calls matters, since Take lets the later entry win within a scope.
void ParseFile(const QString& source, const QByteArray& bytes, Level level, Scope scope, RawPolicies* out)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        out->refused.append(
            {source, QString(),
             Texts::tr("damaged JSON at byte %1: %2").arg(error.offset).arg(error.errorString())});
        return;
    }
    if (!document.isObject()) {
        out->refused.append({source, QString(), Texts::tr("not a JSON object of settings")});
        return;
    }
    const QJsonObject object = document.object();
    for (auto it = object.begin(); it != object.end(); ++it)
        out->entries.append({source, it.key(), it.value(), level, scope});
}

QJsonValue FromRegistry(const QString& key, const RegistryValue& value)
{
    const SettingsField* field = FindDeclaredField(key);
    // An undeclared key is treated as a number just to get a value to hand on; Check refuses it by
    // its name.
    const SettingType type = field ? FieldType(*field) : SettingType::Int;
    switch (value.kind) {
    case RegistryValue::Kind::Dword:
        // For a switch, 0 becomes false and 1 becomes true. A 2 falls through and is handed on as
        // a number, which leaves the verdict to Check.
        if (type == SettingType::Bool && value.dword <= 1)
            return value.dword == 1;
        return double(value.dword); // one above the int range is refused as of the wrong type
    case RegistryValue::Kind::String:
        // value(0) gives an empty text when the list has no strings, where an index would be out
        // of bounds.
        return value.strings.value(0);
    case RegistryValue::Kind::MultiString:
        return QJsonArray::fromStringList(value.strings);
    case RegistryValue::Kind::Other:
        break;
    }
    return QJsonValue(); // null: of no declared type
}

// The layer underneath is worked out even when a managed policy applies, because that is what the
// file keeps. With default 5, recommended 10, operator 20 and managed 30, value is 30 from Managed
// and underneath is 20 from User; without the operator's value, underneath is 10 from Recommended.
Layered Resolve(const QJsonValue& declaredDefault, const Policy* recommended, const QJsonValue& operatorValue,
                const Policy* managed)
{
    Layered layered;
    // Only undefined means not set; a JSON null would count as the operator's value.
    if (!operatorValue.isUndefined()) {
        layered.underneath = operatorValue;
        layered.underneathSource = Source::User;
    } else if (recommended) {
        layered.underneath = recommended->value;
        layered.underneathSource = Source::Recommended;
    } else {
        layered.underneath = declaredDefault;
        layered.underneathSource = Source::Default;
    }
    layered.value = managed ? managed->value : layered.underneath;
    layered.source = managed ? Source::Managed : layered.underneathSource;
    return layered;
}

QStringList InheritedKeys(SettingsGroup group, const QJsonObject& file)
{
    const QJsonValue listed = file.value(QLatin1String(kInheritedEntry));
    const QJsonObject defaults = WriteGroup(SystemSettingsRecord(), group);
    QStringList keys;
    for (auto it = defaults.begin(); it != defaults.end(); ++it) {
        const QJsonValue stored = file.value(it.key());
        // With a list, a key listed as 10 is inherited while the file still holds 10, and is the
        // operator's once it holds 20. A key that is stored but not listed compares with
        // undefined, so it is the operator's too. Without a list, equality with the declared
        // default decides.
        const bool notSet =
            stored.isUndefined() ||
            (listed.isObject() ? listed.toObject().value(it.key()) == stored : stored == it.value());
        if (notSet)
            keys << it.key();
    }
    return keys;
}

// Call it after the group's values are in the file, since it copies them from there. Keys the file
// lacks are skipped; InheritedKeys treats those as not set anyway. The entry is written even when
// empty, which marks the stored values as the operator's instead of leaving them to the comparison
// with defaults.
void SetInheritedKeys(QJsonObject* file, const QStringList& keys)
{
    QJsonObject listed;
    for (const QString& key : keys) {
        if (file->contains(key))
            listed.insert(key, file->value(key));
    }
    file->insert(QLatin1String(kInheritedEntry), listed);
}

Policies InForce()
{
    return Check(PolicySource::Read());
}

QString NotChangedNote(QStringList keys)
{
    // Sorted so that the note reads the same whatever order the keys came in; they are taken by
    // value for this.
    keys.sort();
    // The count fills %n and selects the plural form in a translation; the names go into %1
    // afterwards.
    return Texts::tr("%n setting(s) are managed by your administrator and were not changed: %1", nullptr,
                     keys.size())
        .arg(keys.join(QStringLiteral(", ")));
}

} // namespace SettingsPolicy
