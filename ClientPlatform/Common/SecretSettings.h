#pragma once

#include "SettingsFields.h"

#include <QJsonObject>

// The settings passwords, which never go into a settings file as typed: they live in the
// credential store, and only when none can be reached, encoded in their group's file.
class SecretSettings
{
public:
    // Stores the group's passwords; adds the fallback entries to the group's file object
    // when the credential store cannot be reached. A password the store could not give at
    // the load stays as stored while the record's is still empty.
    static void Write(const SystemSettingsRecord& record, SettingsGroup group, QJsonObject* file);
    // Reads every password back, from the store or else from the fallback entries of the
    // files already read.
    static void Load(SystemSettingsRecord& record, const QJsonObject& normalFile,
                     const QJsonObject& alarmFile);
    // The file key of a password kept in its group's file.
    static QString FallbackKey(const char* field);
    // Says in the group's file object that the store holds none of its passwords, so that a
    // start asks the store for none.
    static void MarkNoneStored(SettingsGroup group, QJsonObject* file);
};
