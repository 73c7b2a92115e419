#pragma once

#include "HarrierDeskClientExport.h"
#include "SettingsDeclarations.h"
#include "SettingsFields.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

// Settings an administrator sets for the client: managed ones the operator cannot change,
// recommended ones that stand until the operator sets the setting. The sources
// (PolicySource.h) hand in raw entries; everything here is the same on every system.
//
// Precedence, lowest first: the declared default, a recommended policy, the operator's value,
// a managed policy. Between two policies of one level the machine's beats the user's, and of
// two of one scope the later wins.
//
// The operator's value: each group file keeps under "inheritedValues" the keys the operator
// has not set, with the value each had when written (a recommended one, or the default). The
// key's own entry holds the same value, so that readers that know nothing of policies see what
// the client used. At a load such a key takes the policy or the default afresh, as long as its
// entry still holds the value listed; any other value there (an apply, an import, a restore,
// an integrator's edit of the file) is the operator's, and from the next load on stays so,
// also when set back to the inherited value. A file without the entry (written before policies existed)
// counts a value as set when it differs from the declared default. A managed key's entry keeps the operator's
// value underneath the policy: no write puts the policy's value there.
namespace SettingsPolicy {

enum class Level
{
    Recommended,
    Managed
};

enum class Scope
{
    Machine, // Linux files; HKLM
    User     // HKCU
};

// Where a setting's value comes from.
enum class Source
{
    Default,
    Recommended,
    User,
    Managed
};
HDCLIENT_EXPORT QString SourceName(Source source); // "default", "recommended", "user", "managed"

// One value as a source found it, not checked yet. source names the file or registry key.
struct RawEntry
{
    QString source;
    QString key;
    QJsonValue value;
    Level level = Level::Managed;
    Scope scope = Scope::Machine;
};

// What was not taken, for the administrator: key is empty when a whole file was refused.
struct Refusal
{
    QString source;
    QString key;
    QString reason;
};
// "source: key: reason", or "source: reason" for a whole file.
HDCLIENT_EXPORT QString Describe(const Refusal& refusal);

struct RawPolicies
{
    QVector<RawEntry> entries; // in the order read: a later one wins within its level and scope
    QVector<Refusal> refused;
};

// A policy that passed the setting's checks; value is as the store writes it.
struct Policy
{
    QString key;
    QJsonValue value;
    QString source;
    Level level = Level::Managed;
    Scope scope = Scope::Machine;
};

struct HDCLIENT_EXPORT Policies
{
    QHash<QString, Policy> managed;
    QHash<QString, Policy> recommended;
    QVector<Refusal> refused;

    const Policy* Managed(const QString& key) const;
    const Policy* Recommended(const QString& key) const;
};

// Every entry through the checks a settings-file import makes (type, range, choices, the
// field's own check), refusing unknown keys, passwords, programs of this PC and folders
// outside the client's home.
HDCLIENT_EXPORT Policies Check(const RawPolicies& raw);

// Whether a policy may set the setting at all, whatever its value: not a password (a secret or
// a key named like one) and not a program of this PC. Check refuses the others; the generated
// schema and policy templates offer only these.
HDCLIENT_EXPORT bool MaySet(const SettingDeclaration& declaration);

// One policy file: a JSON object of keys and values. Damaged JSON or another value refuses
// the whole file.
HDCLIENT_EXPORT void ParseFile(const QString& source, const QByteArray& bytes, Level level, Scope scope,
                               RawPolicies* out);

// A registry value (Windows) as JSON, by the type the key is declared with: a REG_DWORD is a
// number, or true/false (0 or 1) for a switch; a REG_SZ a text; a REG_MULTI_SZ a list of
// texts. What does not fit is handed on as it is, for Check to refuse.
struct RegistryValue
{
    enum class Kind
    {
        Dword,
        String,
        MultiString,
        Other
    };
    Kind kind = Kind::Other;
    quint32 dword = 0;
    QStringList strings; // one for a REG_SZ
};
HDCLIENT_EXPORT QJsonValue FromRegistry(const QString& key, const RegistryValue& value);

// One setting's layers: the operator's value is undefined when the operator has not set it.
struct Layered
{
    QJsonValue value;
    Source source = Source::Default;
    QJsonValue underneath; // the value without the managed policy: what the file keeps
    Source underneathSource = Source::Default;
};
HDCLIENT_EXPORT Layered Resolve(const QJsonValue& declaredDefault, const Policy* recommended,
                                const QJsonValue& operatorValue, const Policy* managed);

// The keys of a group file the operator has not set (see above).
HDCLIENT_EXPORT QStringList InheritedKeys(SettingsGroup group, const QJsonObject& file);
// Lists keys as not set, with the values the file holds for them now.
HDCLIENT_EXPORT void SetInheritedKeys(QJsonObject* file, const QStringList& keys);
inline constexpr char kInheritedEntry[] = "inheritedValues";

// The policies in place on this PC, checked.
HDCLIENT_EXPORT Policies InForce();

// For an import, a restore or a revert that left managed settings as they were.
HDCLIENT_EXPORT QString NotChangedNote(QStringList keys);

} // namespace SettingsPolicy
