#pragma once

#include "HarrierDeskClientExport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QVector>

#include "QSystem.h"

// The audit log of applied settings: UserData/Log/SettingsAudit.jsonl, one JSON object a line
// and one line per apply, import or restore that changed anything:
//   {"time": UTC ISO 8601, "user": OS user, "source": "apply"|"import"|"restore",
//    "changes": [{"key", "group", "old", "new"}, ...]}
// A password (a declaration flagged secret) shows as {"key", "group", "value": "changed"}, never
// its text. The log rotates at 1 MiB; the newest file and four older ones (.1 to .4) are kept.
namespace SettingsAudit {

enum class Source
{
    Apply,
    Import,
    Restore
};

constexpr qint64 kRotateBytes = 1024 * 1024;
constexpr int kKeptFiles = 5; // the log and its older files

HDCLIENT_EXPORT QString LogPath();
// Every declared setting whose value differs between the two records, as the log writes it.
HDCLIENT_EXPORT QJsonArray Changes(const SystemSettingsRecord& before, const SystemSettingsRecord& after);
// The settings as the files below the settings root hold them, read without the store and
// without changing any file (no backup taken, no damaged file moved aside); passwords as the
// record's defaults. For comparing what an import or restore put in place.
HDCLIENT_EXPORT SystemSettingsRecord StoredSettings();
// Appends one line for the changes between the records, nothing when there are none. A log
// that cannot be written never stops what was applied: false, and the operator is told once.
HDCLIENT_EXPORT bool Append(Source source, const SystemSettingsRecord& before,
                            const SystemSettingsRecord& after);
// The last count entries, oldest first, from the log and its older files; a line that is no
// JSON object (a write cut off by a kill) is skipped.
HDCLIENT_EXPORT QVector<QJsonObject> LastEntries(int count);

} // namespace SettingsAudit
