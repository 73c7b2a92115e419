#pragma once

#include "QSystem.h"
#include "SettingsDeclarations.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QVariant>

#include <functional>
#include <variant>
#include <vector>

// The three files the settings are kept in.
enum class SettingsGroup
{
    Normal, // general, monitor, data management, attendance, backup
    File,   // storage paths
    Alarm   // sounds and alarm mail
};

QString SettingsGroupName(SettingsGroup group);

using SettingsMember = std::variant<bool SystemSettingsRecord::*, int SystemSettingsRecord::*,
                                    QString SystemSettingsRecord::*, QStringList SystemSettingsRecord::*>;

// The one declaration of a setting: where it lives, its key, which values it may take, and what
// a reader or a generator needs to know of it. The default is the record's member default.
struct SettingsField
{
    SettingsGroup group;
    const char* key;
    SettingsMember member;
    // Takes the value already converted to the member's type; empty: every such value is good.
    // For a range or a list of choices it is made from them.
    std::function<bool(const QVariant&)> isValid;
    bool ranged = false; // numbers from minimum to maximum, both included
    int minimum = 0;
    int maximum = 0;
    QVariantList choices{}; // the only values taken, when not empty
    // A list: at least and at most this many entries (0: no bound of its own).
    int minEntries = 0;
    int maxEntries = 0;
    // A text, or each entry of a list: what it must match as a whole (the check is made from it).
    QString pattern{};
    SettingUnit unit = SettingUnit::None;
    const char* description = "";
    // Lists with one entry per slot: a bad or missing entry takes that entry's default only.
    int fixedCount = 0;
    // Names a program this PC runs: never taken from a settings file or a backup.
    bool localOnly = false;
    // Names a folder the client writes to: from a settings file only when below the client's home.
    bool folderBelowHome = false;
    // Takes effect at the client's next start.
    bool needsRestart = false;
    // A password: kept by SecretSettings (credential store), never by the loops below.
    bool secret = false;
    // Shown by no page: for integrators, in the settings files only.
    bool fileOnly = false;
};

// Texts and list entries longer than this are refused by every field.
constexpr int kMaxSettingsTextLength = 8192; // room for any path, also a long Windows one
// Lists other than the slot lists hold at most this many entries.
constexpr int kMaxSettingsListEntries = 16;

// Every declaration, the secrets included.
const std::vector<SettingsField>& SettingsDeclarationTable();
// The declarations the store's loops read and write: all but the secrets.
const std::vector<SettingsField>& SettingsFieldTable();

// The three loops over the table. What they read from a file is first brought to the current
// settings version (SettingsMigration).
void ResetGroup(SystemSettingsRecord& record, SettingsGroup group);
// Values of the wrong type or out of range take their default; returns their keys.
QStringList ReadGroup(SystemSettingsRecord& record, SettingsGroup group, const QJsonObject& stored);
// True when at least one field of the group would take its value from stored.
bool AcceptsAnyField(SettingsGroup group, const QJsonObject& stored);
// The field of the group stored under key; null when there is none.
const SettingsField* FindSettingsField(SettingsGroup group, const QString& key);

// What the checks of a load say of one value from outside (a settings file, a policy).
enum class FieldCheck
{
    Accepted,
    WrongType, // not the member's type (a slot list: not a list of texts)
    Refused    // the right type, refused by the field's bounds or its own check
};
// One value through the checks a load makes; a slot list passes only with every entry good.
FieldCheck CheckFieldValue(const SettingsField& field, const QJsonValue& json);
// Sets the record's field from a value that passes CheckFieldValue; false (the field as it
// was) otherwise.
bool ReadField(SystemSettingsRecord& record, const SettingsField& field, const QJsonValue& json);
// The field's value as the store writes it.
QJsonValue FieldJson(const SystemSettingsRecord& record, const SettingsField& field);
// The type of the field's member.
SettingType FieldType(const SettingsField& field);
// The declaration of key in any group, the secrets included; null when there is none.
const SettingsField* FindDeclaredField(const QString& key);

// A group from outside (a settings file) through the same checks as a load.
struct CheckedGroup
{
    QJsonObject accepted; // the good values, as the store writes them
    QStringList unknown;  // keys no field of the group has
    QStringList refused;  // keys of fields whose values were refused
};
CheckedGroup CheckGroup(SettingsGroup group, const QJsonObject& incoming);
QJsonObject WriteGroup(const SystemSettingsRecord& record, SettingsGroup group);
