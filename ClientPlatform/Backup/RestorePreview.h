#pragma once

#include "BackupLayout.h"
#include "HarrierDeskClientExport.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>

namespace StagedImport {
class Pending;
}

// One setting a restore would change.
struct RestoreSettingChange
{
    QString key;
    QString group;
    bool secret = false; // a password: only that it changes is told, never its text
    QJsonValue now;      // as this PC's settings files hold it
    QJsonValue restored; // as the file would put it in place
};

// What restoring a checked file would do: what its manifest says it holds, and the settings
// it changes.
struct HDCLIENT_EXPORT RestorePreview
{
    QString file;
    BackupLayout::Half half = BackupLayout::Half::Data;
    bool settingsFile = false;
    QString created; // UTC, ISO 8601; for a settings file the time it was written
    QString clientVersion;
    int files = 0;
    qint64 bytes = 0;
    bool holdsSettings = false;            // a restore of only the settings has something to do
    QVector<RestoreSettingChange> changes; // what the restore puts in place
    QVector<RestoreSettingChange> managed; // what it leaves as it is: an administrator manages it
    QStringList notes;                     // what the check says of the file (settings dropped or kept)

    // Of a file that was checked and not yet staged.
    static RestorePreview Of(const StagedImport::Pending& pending);
    // {"file", "kind": "backup"|"settings", "half", "created", "clientVersion", "files", "bytes",
    //  "changes": [...], "managed": [...], "notes": [...]}; a change as the audit log writes one.
    QJsonObject ToJson() const;
};
