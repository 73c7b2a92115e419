#pragma once

#include "HarrierDeskClientExport.h"
#include "SettingsFileFormat.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct SystemSettingsRecord;

// The earlier versions of the three settings groups, kept in Config/History/: one file per
// change (0600, written whole or not at all), the newest kHistoryDepth of them. Passwords are
// never kept, only whether one was held.
namespace SettingsHistory {

constexpr int kHistoryDepth = 30;
// The version of the settings an entry holds; an entry of a later one is never read back.
constexpr int kSettingsVersion = SettingsFileFormat::kSettingsVersion;

enum class Source
{
    Apply,
    Import,
    Restore,
    Policy // an administrator's policy changed while the client ran
};

HDCLIENT_EXPORT QString SourceName(Source source); // "apply", "import", "restore", "policy"

struct Entry
{
    QString file;   // its path
    QDateTime time; // UTC
    QString source; // a SourceName; empty when damaged
    QStringList changedKeys;
    int settingsVersion = 0;
    bool damaged = false;
};

HDCLIENT_EXPORT QString Folder();

// Keeps `before` when any setting differs from `after`, then prunes to kHistoryDepth. A folder
// or file that cannot be written tells the operator once per run; false then. Nothing to keep
// (no setting differs) is true.
HDCLIENT_EXPORT bool Record(Source source, const SystemSettingsRecord& before,
                            const SystemSettingsRecord& after);
// Runs apply, which changes the stored settings files, and keeps the stored version of before
// when it gives 0; gives what apply gave. For the imports and restores, which work on files.
HDCLIENT_EXPORT int RecordStored(Source source, const std::function<int()>& apply);

// Every entry, the oldest first; one that cannot be read is listed as damaged.
HDCLIENT_EXPORT QVector<Entry> List();
// Loads the entry's groups into record (its passwords are left as they are); false, with the
// reason for the operator, for a damaged entry or one of a later settings version.
HDCLIENT_EXPORT bool Read(const Entry& entry, SystemSettingsRecord* record, QString* reason = nullptr);

// The list as JSON, one entry a line: time, source, changed keys (damaged entries say so).
HDCLIENT_EXPORT QByteArray ListAsJsonLines();

} // namespace SettingsHistory
