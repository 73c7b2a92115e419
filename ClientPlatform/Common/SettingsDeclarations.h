#pragma once

#include "HarrierDeskClientExport.h"

#include <QString>
#include <QVariant>
#include <QVector>

struct SystemSettingsRecord;

enum class SettingType
{
    Bool,
    Int,
    Text,
    TextList
};

// What a ranged number counts, for its tool tip.
enum class SettingUnit
{
    None,
    Days,
    Minutes,
    Seconds,
    MiB
};

// One setting as the client declares it, in plain values: for documentation, schemas, policy
// templates and search entries. SettingsDeclarations() lists every one.
struct SettingDeclaration
{
    QString key;
    QString group; // the settings file: NorConfig, FileConfig or AlarmConfig
    SettingType type = SettingType::Bool;
    QVariant defaultValue;
    bool ranged = false; // an Int from minimum to maximum, both included
    int minimum = 0;
    int maximum = 0;
    QVariantList choices; // the only values taken, when not empty
    int entries = 0;      // a list of one entry per slot: exactly this many
    int maxEntries = 0;   // a list: at most this many entries
    int minEntries = 0;   // a list: at least this many entries
    int maxLength = 0;    // a text, or each entry of a list: at most this many characters
    QString pattern;      // a text, or each entry of a list: matches it as a whole
    SettingUnit unit = SettingUnit::None;
    bool needsRestart = false;    // takes effect at the next start
    bool secret = false;          // a password, kept in the credential store
    bool localOnly = false;       // names a program of this PC: never taken from a settings file
    bool folderBelowHome = false; // from a settings file only when below the client's home
    bool fileOnly = false;        // shown by no page, set in the settings file
    QString description;          // English; translatable in the context "SettingsDeclarations"
    // The page and the control that show it (object names), once that page has loaded.
    QString page;
    QString control;
};

// Every declaration, in the order of the settings files.
HDCLIENT_EXPORT QVector<SettingDeclaration> SettingsDeclarations();

// The declaration whose field in `record` lies at `field`; null when none does.
HDCLIENT_EXPORT const SettingDeclaration* SettingDeclarationAt(const SystemSettingsRecord& record,
                                                               const void* field);
// The field of `record` a declaration names.
HDCLIENT_EXPORT void* SettingField(const SettingDeclaration& declaration, SystemSettingsRecord& record);
HDCLIENT_EXPORT const void* SettingField(const SettingDeclaration& declaration,
                                         const SystemSettingsRecord& record);
// The value of that field (bool, int, QString or QStringList), and setting it from one.
HDCLIENT_EXPORT QVariant SettingValue(const SettingDeclaration& declaration,
                                      const SystemSettingsRecord& record);
HDCLIENT_EXPORT void SetSettingValue(const SettingDeclaration& declaration, SystemSettingsRecord& record,
                                     const QVariant& value);

// Pages say which of their controls shows a setting; SettingsDeclarations() names them.
HDCLIENT_EXPORT void RegisterSettingControl(const QString& key, const QString& page, const QString& control);
// Controls registered for a store field that no declaration names ("page/control").
HDCLIENT_EXPORT void RegisterUndeclaredControl(const QString& page, const QString& control);
HDCLIENT_EXPORT QStringList UndeclaredControls();
// Declarations meant to be shown that no control has registered, and registered controls with
// no declaration: empty when every setting a page shows is declared once and bound.
HDCLIENT_EXPORT QStringList UnboundSettings(const QVector<SettingDeclaration>& declarations);
