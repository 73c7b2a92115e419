#pragma once

#include "QSystem.h"

#include <QJsonObject>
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

// One persisted field: where it lives, its key, and which values it may take.
struct SettingsField
{
    SettingsGroup group;
    const char* key;
    SettingsMember member;
    // Takes the value already converted to the member's type; empty: every such value is good.
    std::function<bool(const QVariant&)> isValid;
    // Lists with one entry per slot: a bad or missing entry takes that entry's default only.
    int fixedCount = 0;
};

const std::vector<SettingsField>& SettingsFieldTable();

// The three loops over the table.
void ResetGroup(SystemSettingsRecord& record, SettingsGroup group);
// Values of the wrong type or out of range take their default; returns their keys.
QStringList ReadGroup(SystemSettingsRecord& record, SettingsGroup group, const QJsonObject& stored);
QJsonObject WriteGroup(const SystemSettingsRecord& record, SettingsGroup group);
