/*
 * Prepares the settings part of an import in a staging folder so that this PC's own choices
 * survive it. Stage takes a settings file: it validates the whole file first, then lays each
 * group's accepted values over this PC's current group and writes the result. KeepLocalSettings
 * goes the other way: it takes group files already staged from a backup and writes this PC's
 * values back into them. Both judge every group by policies read once per call, write below the
 * given folder only, and report through notes and managedOut what the file could not set.
 */
#include "SettingsFileImport.h"

#include "ClientPaths.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SecretSettings.h"
#include "SettingsFields.h"
#include "SettingsFileFormat.h"
#include "SettingsMigration.h"
#include "SettingsPolicy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

constexpr qint64 kMaxSettingsFileSize = 16 * 1024 * 1024;
// A settings file may name thousands of keys, each of any length: a note names a few, shortened.
constexpr int kMaxNamesShown = 10;
constexpr int kMaxNameLengthShown = 64;

// The texts of this unit, in the backup library's translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(QRestoreAndBackup)
};

QJsonObject ReadJsonObject(const QString& path, bool* ok)
{
    QJsonObject object;
    *ok = SafeFileIO::ReadJsonObject(path, kMaxSettingsFileSize, &object);
    return object;
}

// On false, group is left as it was, so callers give it a starting value.
bool GroupNamed(const QString& name, SettingsGroup* group)
{
    for (const SettingsGroup candidate : {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm}) {
        if (SettingsGroupName(candidate) == name) {
            *group = candidate;
            return true;
        }
    }
    return false;
}

// This PC's group as the store would load it: its file, else the file's backup. found is
// false when neither holds a usable group.
QJsonObject CurrentGroup(SettingsGroup group, bool* found)
{
    const QString path = QSystem::SettingsFilePath(SettingsGroupName(group));
    for (const QString& candidate : {path, path + QStringLiteral(".bak")}) {
        bool ok = false;
        const QJsonObject object = ReadJsonObject(candidate, &ok);
        // A file that parses but holds no field the group accepts is passed over like an
        // unreadable one, and the .bak file gets its turn.
        if (ok && AcceptsAnyField(group, object)) {
            *found = true;
            return object;
        }
    }
    *found = false;
    return QJsonObject();
}

// The names come from the imported file, so their number, length and characters are limited before
// the operator sees them. Twelve names give the first ten in sorted order and a closing "..."; a
// name of 70 characters gives its first 64 and "...".
QString NameList(QStringList names)
{
    names.sort();
    QStringList shown;
    for (int i = 0; i < names.size() && i < kMaxNamesShown; ++i) {
        QString name = names.at(i).left(kMaxNameLengthShown);
        // Replacing one character by one keeps the length, which the comparison below needs to
        // tell whether the name was cut.
        for (QChar& c : name) {
            if (!c.isPrint())
                c = QLatin1Char('?');
        }
        shown.append(name.size() < names.at(i).size() ? name + QStringLiteral("...") : name);
    }
    if (names.size() > kMaxNamesShown)
        shown.append(QStringLiteral("..."));
    return shown.join(QStringLiteral(", "));
}

void AddNote(QStringList* notes, const QString& note)
{
    if (notes)
        notes->append(note);
}

// What a settings file's group may set on this PC: its known keys through the store's own
// checks, then the settings this PC keeps for itself.
struct GroupImport
{
    // The whole group as it will be written, not only what the file changes.
    QJsonObject staged;
    QStringList unknown;
    // Keys that failed the store's checks, and keys this PC keeps for itself where the file's
    // value differs.
    QStringList refused;
    QJsonObject managed; // set by the administrator, this PC's value kept: the file's value
    bool hadPasswords = false;
};

GroupImport ImportGroup(SettingsGroup group, const QJsonObject& file, int settingsVersion,
                        const SettingsPolicy::Policies& policies)
{
    // Upgraded before the lookups, which use the fields of the present settings version.
    const QJsonObject incoming = SettingsMigration::Upgrade(group, file, settingsVersion);
    GroupImport result;
    bool hasCurrent = false;
    // Starting from this PC's group means that every setting the file does not name, or may not
    // set, keeps its value without further work.
    result.staged = CurrentGroup(group, &hasCurrent);
    if (!hasCurrent) {
        // Nothing stored yet: the defaults, and no password in the credential store.
        result.staged = WriteGroup(SystemSettingsRecord(), group);
        SecretSettings::MarkNoneStored(group, &result.staged);
    }
    QJsonObject known;
    for (auto it = incoming.begin(); it != incoming.end(); ++it) {
        // A password key is tested first and goes into neither list: its value is dropped here and
        // only the flag remains, for the note to the operator.
        if (SettingsFileFormat::IsPasswordKey(it.key()))
            result.hadPasswords = true;
        else if (FindSettingsField(group, it.key()))
            known.insert(it.key(), it.value());
        else
            result.unknown.append(it.key());
    }
    const CheckedGroup checked = CheckGroup(group, known);
    result.refused = checked.refused;
    const QJsonObject defaults = WriteGroup(SystemSettingsRecord(), group);
    for (auto it = checked.accepted.begin(); it != checked.accepted.end(); ++it) {
        // The field is used without a null test: known got only keys that have a field in this
        // group, and CheckGroup is relied on to accept no others.
        const SettingsField* field = FindSettingsField(group, it.key());
        const bool managed = policies.Managed(it.key()) != nullptr;
        // Three reasons keep a checked value out: an administrator manages the setting, only this
        // PC may set it, or it must be a folder below the client's home and is not.
        const bool refused = managed || field->localOnly ||
                             (field->folderBelowHome && !PathLiesBelowClientHome(it.value().toString()));
        if (!refused) {
            result.staged.insert(it.key(), it.value());
            continue;
        }
        // The same value as this PC's is no news to the operator.
        const QJsonValue current =
            result.staged.contains(it.key()) ? result.staged.value(it.key()) : defaults.value(it.key());
        if (it.value() == current)
            continue;
        // Managed is tested first, so a setting that is both managed and local is reported once,
        // as managed.
        if (managed)
            result.managed.insert(it.key(), it.value());
        else
            result.refused.append(it.key());
    }
    return result;
}

} // namespace

namespace SettingsFileImport {

// False comes with a reason. By then entries and the folder may already hold part of the import,
// so neither may be used. notes and managedOut are written only after every group file is, so a
// refused file leaves them untouched.
bool Stage(const QString& file, const QString& filesFolder, QVector<BackupEntry>* entries, QString* reason,
           QStringList* notes, QJsonObject* managedOut)
{
    const QString name = QFileInfo(file).fileName();
    bool ok = false;
    const QJsonObject settings = ReadJsonObject(file, &ok);
    // Only a path that is no regular file ends here. A regular file that does not parse goes on
    // with ok false and is reported as not valid.
    if (!ok && !SafeFileIO::IsRegularFile(file)) {
        *reason = Texts::tr("The file \"%1\" cannot be read.").arg(name);
        return false;
    }
    const QJsonValue groups = settings.value(QStringLiteral("groups"));
    // A missing or non-numeric version becomes 0 and fails the test for at least 1 below.
    const int version = settings.value(QStringLiteral("formatVersion")).toInt(0);
    const int settingsVersion = SettingsFileFormat::SettingsVersionOf(settings);
    bool valid =
        ok &&
        settings.value(QStringLiteral("format")).toString() == QLatin1String(SettingsFileFormat::kFormat) &&
        version >= 1 && settingsVersion >= 1 && groups.isObject() && !groups.toObject().isEmpty();
    const QStringList known = SettingsFileFormat::GroupNames();
    const QJsonObject groupObjects = groups.toObject();
    // One unknown group name, or one group that is no object, refuses the whole file; nothing has
    // been written yet.
    for (auto it = groupObjects.begin(); valid && it != groupObjects.end(); ++it)
        valid = known.contains(it.key()) && it.value().isObject();
    if (!valid) {
        *reason = Texts::tr("The settings file \"%1\" is not valid.").arg(name);
        return false;
    }
    // Tested after the structure, so that only a well-formed settings file is told to be from a
    // newer client. Versions equal to this client's pass.
    if (version > SettingsFileFormat::kFormatVersion ||
        settingsVersion > SettingsFileFormat::kSettingsVersion) {
        *reason = QStringLiteral("\"%1\": ").arg(name) +
                  Texts::tr("This file was made by a newer client (%1). Update this client first.")
                      .arg(SettingsFileFormat::ShownClientVersion(settings));
        return false;
    }
    const QString cannotStage =
        Texts::tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(filesFolder));
    // Owner only, because the group files start from this PC's current ones, which may hold a
    // password's fallback.
    if (!MakeOwnerOnlyPath(filesFolder + QStringLiteral("/Config"))) {
        *reason = cannotStage;
        return false;
    }
    // The folder is listed ahead of its files. Entry paths are relative to filesFolder and use
    // forward slashes.
    entries->append({QStringLiteral("Config"), true});
    QStringList unknown;
    QStringList refused;
    QJsonObject managed;
    bool hadPasswords = false;
    const SettingsPolicy::Policies policies = SettingsPolicy::InForce();
    for (auto it = groupObjects.begin(); it != groupObjects.end(); ++it) {
        SettingsGroup group = SettingsGroup::Normal;
        // The result needs no test: the name was checked against the known groups above.
        GroupNamed(it.key(), &group);
        const GroupImport imported = ImportGroup(group, it.value().toObject(), settingsVersion, policies);
        unknown += imported.unknown;
        refused += imported.refused;
        for (auto kept = imported.managed.begin(); kept != imported.managed.end(); ++kept)
            managed.insert(kept.key(), kept.value());
        hadPasswords = hadPasswords || imported.hadPasswords;
        const QString entry = QStringLiteral("Config/") + it.key() + QStringLiteral(".json");
        if (!SafeFileIO::WriteWhole(filesFolder + QLatin1Char('/') + entry,
                                    QJsonDocument(imported.staged).toJson())) {
            *reason = cannotStage;
            return false;
        }
        entries->append({entry, false});
    }
    // The count is that of all the names while the list is cut: 25 unknown settings are announced
    // as 25, with ten of them named.
    if (!unknown.isEmpty())
        AddNote(notes,
                QCoreApplication::translate("QRestoreAndBackup", "%n unknown setting(s) were ignored: %1",
                                            nullptr, unknown.size())
                    .arg(NameList(unknown)));
    if (!refused.isEmpty())
        AddNote(notes, QCoreApplication::translate(
                           "QRestoreAndBackup", "%n setting(s) were refused and keep their current value: %1",
                           nullptr, refused.size())
                           .arg(NameList(refused)));
    if (!managed.isEmpty())
        AddNote(notes, SettingsPolicy::NotChangedNote(managed.keys()));
    if (managedOut)
        *managedOut = managed;
    if (hadPasswords)
        AddNote(notes, QCoreApplication::translate(
                           "QRestoreAndBackup",
                           "Passwords are not taken from settings files; this PC's own were kept."));
    return true;
}

// False when a file could not be rewritten or its permissions not set. The loop still goes on to
// the remaining files, and notes and managedOut are filled as usual. A staging folder without
// Config has no settings to keep and gives true at once.
bool KeepLocalSettings(const QString& filesFolder, QStringList* notes, QJsonObject* managedOut)
{
    const QDir config(filesFolder + QStringLiteral("/Config"));
    if (!SafeFileIO::IsRealFolder(config.path()))
        return true;
    bool ok = true;
    QStringList kept;
    QJsonObject managed;
    const SettingsPolicy::Policies policies = SettingsPolicy::InForce();
    const QStringList names = config.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = config.filePath(name);
        if (!SafeFileIO::IsRegularFile(path))
            continue;
        SettingsGroup group = SettingsGroup::Normal;
        // A group's .bak file is treated like the group file, since CurrentGroup falls back to it
        // and a value left there could come into force. For a group g, "g.json.bak" loses 4
        // characters, then "g.json" loses 5, leaving "g". A name that gives no group is not parsed
        // and only has its permissions set.
        const QString stem = name.endsWith(QLatin1String(".bak")) ? name.chopped(4) : name;
        bool parsed = false;
        const QJsonObject staged =
            stem.endsWith(QLatin1String(".json")) && GroupNamed(stem.chopped(5), &group)
                ? ReadJsonObject(path, &parsed)
                : QJsonObject();
        // Every file of the folder may hold a password's fallback, a damaged one included.
        const auto ownerOnly = [&] {
            if (!QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                ok = false;
        };
        if (!parsed) {
            ownerOnly();
            continue;
        }
        bool hasCurrent = false;
        // With no usable group here, current is empty, so the settings this PC keeps are removed
        // from the staged file and fall to their defaults.
        const QJsonObject current = CurrentGroup(group, &hasCurrent);
        // A backup of an earlier settings version is staged as this one keeps its settings.
        const QJsonObject upgraded = SettingsMigration::Upgrade(group, staged);
        // Three states are kept apart: staged as backed up, upgraded to the present version, and
        // rewritten with this PC's values. The comparisons below need all three.
        QJsonObject rewritten = upgraded;
        // These settings keep this PC's value, and whether the operator set it: the programs
        // this PC runs and what an administrator manages.
        const QStringList stagedInherited = SettingsPolicy::InheritedKeys(group, upgraded);
        const QStringList currentInherited = SettingsPolicy::InheritedKeys(group, current);
        QStringList inherited = stagedInherited;
        for (const SettingsField& field : SettingsFieldTable()) {
            const QString key = QLatin1String(field.key);
            const bool managedHere = policies.Managed(key) != nullptr;
            if (field.group != group || (!field.localOnly && !managedHere))
                continue;
            // The inherited mark is taken from this PC before the values are compared, because it
            // can differ even where the value is the same.
            inherited.removeAll(key);
            if (currentInherited.contains(key))
                inherited.append(key);
            // Also true when the key is missing on both sides, as two Undefined values are equal.
            if (upgraded.value(key) == current.value(key))
                continue;
            // None stored here: the default applies.
            if (current.contains(key))
                rewritten.insert(key, current.value(key));
            else
                rewritten.remove(key);
            // Only what the file really held is reported. The same key can turn up in the group
            // file and in its .bak, hence the test that names it once.
            if (managedHere && upgraded.contains(key))
                managed.insert(key, upgraded.value(key));
            else if (upgraded.contains(key) && !kept.contains(key))
                kept.append(key);
        }
        // Removing a key and adding it again moves it to the end; sorting undoes that before the
        // lists are compared.
        inherited.sort();
        // The marks are written only when a value or a mark differs, so that an untouched file
        // still equals staged below and is not rewritten.
        if (rewritten != upgraded || inherited != stagedInherited)
            SettingsPolicy::SetInheritedKeys(&rewritten, inherited);
        // A file with nothing to change is restored as it was backed up, byte for byte.
        if (rewritten == staged)
            ownerOnly();
        else if (!SafeFileIO::WriteWhole(path, QJsonDocument(rewritten).toJson()))
            ok = false;
    }
    if (!kept.isEmpty())
        AddNote(notes, QCoreApplication::translate(
                           "QRestoreAndBackup",
                           "%n setting(s) that only this PC may set keep their current value: %1", nullptr,
                           kept.size())
                           .arg(NameList(kept)));
    if (!managed.isEmpty())
        AddNote(notes, SettingsPolicy::NotChangedNote(managed.keys()));
    if (managedOut)
        *managedOut = managed;
    return ok;
}

} // namespace SettingsFileImport
