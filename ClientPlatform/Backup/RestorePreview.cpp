/*
 * Works out, from an import that was checked but not yet staged, what restoring it would change on
 * this PC. Of first takes the facts of the file, from a backup's manifest or from the settings
 * file itself, then reads the settings groups twice, as they stand here and as the restore would
 * leave them. The difference is sorted into settings that change and settings an administrator
 * manages. ToJson turns the result into the form callers pass on, and a password's text is kept
 * out of it.
 */
#include "RestorePreview.h"

#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsAudit.h"
#include "SettingsDeclarations.h"
#include "SettingsFields.h"
#include "StagedImport.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

using BackupLayout::Half;

namespace {

constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;
const SettingsGroup kGroups[] = {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm};

QJsonObject GroupFile(const QString& path, bool* found)
{
    QJsonObject object;
    *found = SafeFileIO::ReadJsonObject(path, kMaxSettingsFileSize, &object);
    return object;
}

// The settings files as they stand and as the restore leaves them: a group the file does not
// hold keeps this PC's file.
struct GroupFiles
{
    QHash<QString, QJsonObject> now;
    QHash<QString, QJsonObject> restored;
    SystemSettingsRecord restoredRecord;
};

// A group the file lacks gets this PC's object on both sides, so it compares equal and yields no
// change. Of passes the folder of the checked files, which has to exist still.
GroupFiles ReadGroupFiles(const QString& stagedConfig)
{
    GroupFiles files;
    for (const SettingsGroup group : kGroups) {
        const QString name = SettingsGroupName(group);
        bool current = false;
        bool staged = false;
        const QJsonObject now = GroupFile(QSystem::SettingsFilePath(name), &current);
        const QJsonObject restored =
            GroupFile(stagedConfig + QLatin1Char('/') + name + QStringLiteral(".json"), &staged);
        files.now.insert(name, now);
        files.restored.insert(name, staged ? restored : now);
        // A group found on neither side is not read, so the record keeps its defaults for it.
        if (staged || current)
            ReadGroup(files.restoredRecord, group, staged ? restored : now);
    }
    return files;
}

// A password changes when what its group's file says of it (kept in the store or not, its
// fallback) changes; one the store keeps on both sides stays this PC's.
bool SecretChanges(const SettingDeclaration& declaration, const GroupFiles& files)
{
    // A secret is compared through its group's JSON, not through the settings records. The keys of
    // both sides are walked, because a key present on one side only is a change too: value() gives
    // Undefined for the missing one, which differs from any stored value.
    const QJsonObject now = files.now.value(declaration.group);
    const QJsonObject restored = files.restored.value(declaration.group);
    QStringList keys = now.keys() + restored.keys();
    for (const QString& key : qAsConst(keys)) {
        if (key.startsWith(declaration.key) && now.value(key) != restored.value(key))
            return true;
    }
    return false;
}

void ReadManifestFacts(RestorePreview* preview, const StagedImport::Pending& pending)
{
    // A manifest that does not parse gives an empty object, which leaves the texts empty and the
    // counts at 0.
    const QJsonObject manifest = QJsonDocument::fromJson(pending.Manifest()).object();
    preview->created = manifest.value(QStringLiteral("created")).toString();
    preview->clientVersion = manifest.value(QStringLiteral("clientVersion")).toString();
    const QJsonArray entries = manifest.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : entries) {
        const QJsonObject entry = value.toObject();
        // Folder entries are passed over, so files and bytes count file content only.
        if (entry.value(QStringLiteral("type")).toString() != QLatin1String("file"))
            continue;
        ++preview->files;
        preview->bytes += qint64(entry.value(QStringLiteral("size")).toDouble());
    }
}

// A settings file has no manifest. Here bytes is the size of the settings file itself, while files
// counts what was prepared from it: the entries Config and two group files give 2.
void ReadSettingsFileFacts(RestorePreview* preview, const StagedImport::Pending& pending)
{
    const QFileInfo info(preview->file);
    preview->created = info.lastModified().toUTC().toString(Qt::ISODate);
    preview->bytes = info.size();
    QJsonObject settings;
    if (SafeFileIO::ReadJsonObject(preview->file, kMaxSettingsFileSize, &settings))
        preview->clientVersion = settings.value(QStringLiteral("clientVersion")).toString();
    for (const BackupEntry& entry : pending.Entries())
        preview->files += entry.folder ? 0 : 1;
}

QJsonObject ChangeJson(const RestoreSettingChange& change)
{
    QJsonObject object{{QStringLiteral("key"), change.key}, {QStringLiteral("group"), change.group}};
    // A secret carries no old or new value, only the word that it changed.
    if (change.secret) {
        object.insert(QStringLiteral("value"), QStringLiteral("changed"));
    } else {
        object.insert(QStringLiteral("old"), change.now);
        object.insert(QStringLiteral("new"), change.restored);
    }
    return object;
}

} // namespace

RestorePreview RestorePreview::Of(const StagedImport::Pending& pending)
{
    RestorePreview preview;
    preview.file = QFileInfo(pending.File()).absoluteFilePath();
    preview.half = pending.CheckedHalf();
    preview.settingsFile = pending.IsSettingsFile();
    preview.notes = pending.Notes();
    preview.holdsSettings = pending.Holds(StagedImport::Scope::SettingsOnly);
    if (preview.settingsFile)
        ReadSettingsFileFacts(&preview, pending);
    else
        ReadManifestFacts(&preview, pending);
    // Without settings there is nothing to compare, and both lists stay empty.
    if (!preview.holdsSettings)
        return preview;

    const GroupFiles files = ReadGroupFiles(pending.FilesFolder() + QStringLiteral("/Config"));
    const SystemSettingsRecord now = SettingsAudit::StoredSettings();
    // Indexed by key, so that the walk over the declarations can look each change up and the lists
    // come out in declaration order.
    QHash<QString, QJsonObject> changed;
    const QJsonArray changes = SettingsAudit::Changes(now, files.restoredRecord);
    for (const QJsonValue& value : changes)
        changed.insert(value.toObject().value(QStringLiteral("key")).toString(), value.toObject());
    // What an administrator manages stays as it is here: the checks kept the file's value aside.
    const QJsonObject managed = pending.ManagedInFile();
    for (const SettingDeclaration& declaration : SettingsDeclarations()) {
        // A managed setting is listed even when nothing else changes, with this PC's value beside
        // the file's. A managed secret is not listed here, since that would put its value in the
        // preview; it goes on to the comparison below.
        if (managed.contains(declaration.key) && !declaration.secret) {
            preview.managed.append({declaration.key, declaration.group, false,
                                    QJsonValue::fromVariant(SettingValue(declaration, now)),
                                    managed.value(declaration.key)});
            continue;
        }
        RestoreSettingChange change{declaration.key, declaration.group, declaration.secret, QJsonValue(),
                                    QJsonValue()};
        // Secrets take their own test, and their two values stay null in the change.
        if (declaration.secret) {
            if (!SecretChanges(declaration, files))
                continue;
        } else if (changed.contains(declaration.key)) {
            change.now = changed.value(declaration.key).value(QStringLiteral("old"));
            change.restored = changed.value(declaration.key).value(QStringLiteral("new"));
        } else {
            continue;
        }
        preview.changes.append(change);
    }
    return preview;
}

QJsonObject RestorePreview::ToJson() const
{
    QJsonArray changeList;
    for (const RestoreSettingChange& change : changes)
        changeList.append(ChangeJson(change));
    QJsonArray managedList;
    for (const RestoreSettingChange& change : managed)
        managedList.append(ChangeJson(change));
    // holdsSettings is not written out, so a caller that needs it reads the field. JSON numbers
    // are doubles, which hold byte counts exactly up to 2^53.
    return {{QStringLiteral("file"), file},
            {QStringLiteral("kind"), settingsFile ? QStringLiteral("settings") : QStringLiteral("backup")},
            {QStringLiteral("half"), BackupLayout::HalfName(half)},
            {QStringLiteral("created"), created},
            {QStringLiteral("clientVersion"), clientVersion},
            {QStringLiteral("files"), files},
            {QStringLiteral("bytes"), double(bytes)},
            {QStringLiteral("changes"), changeList},
            {QStringLiteral("managed"), managedList},
            {QStringLiteral("notes"), QJsonArray::fromStringList(notes)}};
}
