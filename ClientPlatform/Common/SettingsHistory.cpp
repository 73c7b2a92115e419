/*
 * Keeps the settings as they stood before a change, one JSON entry per change, and loads them back
 * on request. Record compares two records in memory, while RecordStored reads the group files
 * before and after a callback; both end in Write, which names the entry, writes it and prunes the
 * folder. List and Read both go through Parse, so an entry is judged by the same checks whether it
 * is shown or restored. Entry names start with the UTC time at a fixed width, and listing and
 * pruning rely on name order being time order. The one piece of state held in memory is the flag
 * that limits the failure notice to one per run.
 */
#include "SettingsHistory.h"

#include "ClientPaths.h"
#include "OperatorNotice.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SecretSettings.h"
#include "SettingsFields.h"
#include "SettingsFileFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtDebug>

#include <atomic>
#include <cstdio>

namespace SettingsHistory {

namespace {

// Gives the free functions below a tr() with the translation context SettingsHistory.
class Texts
{
    Q_DECLARE_TR_FUNCTIONS(SettingsHistory)
};

// Bounds the reads of the stored group files as well as those of history entries.
constexpr qint64 kMaxEntryBytes = 16 * 1024 * 1024;
const char* const kSuffix = ".json";
// The order must match the numeric values of SettingsGroup: ReadStored fills Stored::files by
// position in this array, and FromStored indexes it with int(field.group).
constexpr SettingsGroup kGroups[] = {SettingsGroup::Normal, SettingsGroup::File, SettingsGroup::Alarm};

// One version of the groups, as an entry keeps it: what the store writes, without passwords.
struct Version
{
    QJsonObject groups;
    QJsonObject secretsHeld;
};

// The field holds a pointer to a record member inside a variant; std::visit unpacks it, so one
// comparison serves each member type.
bool SameValue(const SettingsField& field, const SystemSettingsRecord& a, const SystemSettingsRecord& b)
{
    return std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
}

// Goes through the whole declaration table, secrets included, so a changed password puts its key
// in the list although its value is not kept.
QStringList ChangedKeys(const SystemSettingsRecord& before, const SystemSettingsRecord& after)
{
    QStringList keys;
    for (const SettingsField& field : SettingsDeclarationTable()) {
        if (!SameValue(field, before, after))
            keys << QLatin1String(field.key);
    }
    return keys;
}

Version FromRecord(const SystemSettingsRecord& record)
{
    Version version;
    for (const SettingsGroup group : kGroups)
        version.groups.insert(SettingsGroupName(group),
                              SettingsFileFormat::WithoutPasswords(WriteGroup(record, group)));
    // A secret counts as held when its text is not empty. std::get demands that the member is a
    // QString; a secret field declared with another type would throw here.
    for (const SettingsField& field : SettingsDeclarationTable()) {
        if (field.secret)
            version.secretsHeld.insert(
                QLatin1String(field.key),
                !(record.*std::get<QString SystemSettingsRecord::*>(field.member)).isEmpty());
    }
    return version;
}

// The stored files as they are, read without touching them (a damaged one is not moved aside).
QJsonObject StoredGroup(SettingsGroup group)
{
    QJsonObject stored;
    SafeFileIO::ReadJsonObject(QSystem::SettingsFilePath(SettingsGroupName(group)), kMaxEntryBytes, &stored);
    return stored;
}

// The raw files are kept beside the record because FromStored needs their password marks, which
// are entries of the file and not settings.
struct Stored
{
    SystemSettingsRecord record;
    QJsonObject files[3];
};

Stored ReadStored()
{
    Stored stored;
    for (int i = 0; i < 3; ++i) {
        stored.files[i] = StoredGroup(kGroups[i]);
        ResetGroup(stored.record, kGroups[i]);
        ReadGroup(stored.record, kGroups[i], stored.files[i]);
    }
    return stored;
}

// A file says of a password it keeps that the credential store holds it, or holds its fallback.
bool FileHoldsSecret(const SettingsField& field, const QJsonObject& file)
{
    return file.value(QLatin1String(field.key) + QStringLiteral("InStore")).toBool() ||
           !file.value(SecretSettings::FallbackKey(field.key)).toString().isEmpty();
}

// Starts from the record and then replaces each secretsHeld entry, since insert overwrites an
// existing key. For stored settings the file's own marks decide whether a password is held, not
// the text in the record.
Version FromStored(const Stored& stored)
{
    Version version = FromRecord(stored.record);
    for (const SettingsField& field : SettingsDeclarationTable()) {
        if (field.secret)
            version.secretsHeld.insert(QLatin1String(field.key),
                                       FileHoldsSecret(field, stored.files[int(field.group)]));
    }
    return version;
}

std::atomic_bool g_told{false};

// Gives false on every path, so that a caller can log, notify and fail in a single return
// statement.
bool Failed(const QString& path)
{
    qWarning("SettingsHistory: cannot write %s", qUtf8Printable(path));
    // exchange sets the flag and gives its old value in one step, so of several threads failing
    // together just one goes on to the notice. The log line above is written for each failure.
    if (g_told.exchange(true))
        return false;
    const QString text = Texts::tr("The settings were applied, but their earlier version could not be "
                                   "kept in the settings history (%1).")
                             .arg(QDir::toNativeSeparators(Folder()));
    // A command-line run (an import) has no window for a notice: its output says it.
    const QCoreApplication* app = QCoreApplication::instance();
    // The class is tested by name, so this code needs no widgets header. With no application
    // object at all the text goes to stderr too.
    if (app && app->inherits("QApplication"))
        OperatorNotice::Tell(text);
    else
        std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    return false;
}

QStringList EntryNames()
{
    QDir folder(Folder());
    return folder.entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files | QDir::Hidden,
                            QDir::Name);
}

// Works on names alone, so damaged entries count towards the depth as well. With 32 entries and a
// depth of 30 the loop removes indexes 0 and 1, the two oldest; with 30 or fewer it does not run.
void Prune()
{
    const QStringList names = EntryNames();
    for (int i = 0; i < names.size() - kHistoryDepth; ++i)
        SafeFileIO::RemoveTree(QDir(Folder()).filePath(names.at(i)));
}

// Names sort by time; a counter keeps two entries of one millisecond apart.
QString FreeName(const QDateTime& time)
{
    // The Z is literal text in the format, so the time passed in must already be UTC. The first
    // entry of a millisecond ends in -000.json and the next in -001.json; the zero padding keeps
    // them in order by name.
    const QString stem = time.toString(QStringLiteral("yyyyMMdd'T'HHmmsszzz'Z'"));
    for (int n = 0;; ++n) {
        const QString path = QDir(Folder()).filePath(
            stem + QStringLiteral("-%1").arg(n, 3, 10, QLatin1Char('0')) + QLatin1String(kSuffix));
        if (!SafeFileIO::Exists(path))
            return path;
    }
}

bool Write(Source source, const Version& before, const QStringList& changed)
{
    // Nothing changed means success without creating the folder or using up one of the kept
    // entries.
    if (changed.isEmpty())
        return true;
    if (!MakeOwnerOnlyPath(Folder()))
        return Failed(Folder());
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QJsonObject entry{
        {QStringLiteral("settingsVersion"), kSettingsVersion},
        {QStringLiteral("time"), now.toString(Qt::ISODateWithMs)},
        {QStringLiteral("source"), SourceName(source)},
        {QStringLiteral("changedKeys"), QJsonArray::fromStringList(changed)},
        {QStringLiteral("groups"), before.groups},
        {QStringLiteral("secretsHeld"), before.secretsHeld},
    };
    const QString path = FreeName(now);
    if (!SafeFileIO::WriteWhole(path, QJsonDocument(entry).toJson()))
        return Failed(path);
    // Pruning waits until the new entry is written, so a failed write does not cost an old
    // version.
    Prune();
    return true;
}

bool Parse(const QString& path, Entry* entry, QJsonObject* object)
{
    // The path and the damaged mark are set before the first check, so an early return leaves an
    // entry that List can still show by name. The mark is cleared only after the last check.
    entry->file = path;
    entry->damaged = true;
    if (!SafeFileIO::ReadJsonObject(path, kMaxEntryBytes, object))
        return false;
    const QString source = object->value(QStringLiteral("source")).toString();
    const QDateTime time =
        QDateTime::fromString(object->value(QStringLiteral("time")).toString(), Qt::ISODateWithMs);
    const QJsonValue version = object->value(QStringLiteral("settingsVersion"));
    const QJsonValue keys = object->value(QStringLiteral("changedKeys"));
    const QJsonValue groups = object->value(QStringLiteral("groups"));
    // toInt gives 0 for a number that is not whole, so 1.5 is refused along with 0 and negatives.
    // A version above the current one passes here; Read is what refuses it, and List shows it as
    // undamaged.
    if (!time.isValid() || !version.isDouble() || version.toInt() < 1 || !keys.isArray() ||
        !groups.isObject() ||
        (source != SourceName(Source::Apply) && source != SourceName(Source::Import) &&
         source != SourceName(Source::Restore) && source != SourceName(Source::Policy)))
        return false;
    // Read takes the groups out of the object without checking them again, so all three must be
    // objects here.
    for (const SettingsGroup group : kGroups) {
        if (!groups.toObject().value(SettingsGroupName(group)).isObject())
            return false;
    }
    for (const QJsonValue key : keys.toArray())
        entry->changedKeys << key.toString();
    entry->time = time.toUTC();
    entry->source = source;
    entry->settingsVersion = version.toInt();
    entry->damaged = false;
    return true;
}

} // namespace

// These words are stored in the entries, and Parse accepts no others. A new source needs a case
// here and a place in that check, or its entries will be listed as damaged.
QString SourceName(Source source)
{
    switch (source) {
    case Source::Apply:
        return QStringLiteral("apply");
    case Source::Import:
        return QStringLiteral("import");
    case Source::Restore:
        return QStringLiteral("restore");
    case Source::Policy:
        return QStringLiteral("policy");
    }
    return QString();
}

QString Folder()
{
    return QDir::cleanPath(QgetConfBasePath() + QStringLiteral("/History"));
}

bool Record(Source source, const SystemSettingsRecord& before, const SystemSettingsRecord& after)
{
    return Write(source, FromRecord(before), ChangedKeys(before, after));
}

int RecordStored(Source source, const std::function<int()>& apply)
{
    // Must come before apply, which overwrites the files this reads.
    const Stored before = ReadStored();
    const int result = apply();
    // The files are read a second time to find what apply really changed. A result other than 0
    // keeps nothing, and a failure to write the entry does not alter the result handed back.
    if (result == 0)
        Write(source, FromStored(before), ChangedKeys(before.record, ReadStored().record));
    return result;
}

QVector<Entry> List()
{
    QVector<Entry> entries;
    const QStringList names = EntryNames();
    for (const QString& name : names) {
        Entry entry;
        QJsonObject object;
        // The return value is not needed, as entry.damaged carries the same answer.
        Parse(QDir(Folder()).filePath(name), &entry, &object);
        entries << entry;
    }
    return entries;
}

bool Read(const Entry& entry, SystemSettingsRecord* record, QString* reason)
{
    // Only the path of the given entry is used; the file is parsed again, so one that was removed
    // or damaged since it was listed is refused. On refusal the record is left untouched.
    Entry parsed;
    QJsonObject object;
    const QString name = QDir::toNativeSeparators(entry.file);
    QString why;
    if (!Parse(entry.file, &parsed, &object))
        why = Texts::tr("The settings version \"%1\" is damaged and cannot be used.").arg(name);
    else if (parsed.settingsVersion > kSettingsVersion)
        why = Texts::tr("The settings version \"%1\" was kept by a newer version of the client and cannot be "
                        "used by this one.")
                  .arg(name);
    if (!why.isEmpty()) {
        if (reason)
            *reason = why;
        return false;
    }
    const QJsonObject groups = object.value(QStringLiteral("groups")).toObject();
    // What an entry does not hold (passwords) keeps the record's value.
    for (const SettingsGroup group : kGroups) {
        // Has to be taken before ResetGroup, which clears the values that are to survive. The kept
        // keys are then laid over it; as Write stores no password keys, the record's own passwords
        // stay in the merged group.
        QJsonObject merged = WriteGroup(*record, group);
        const QJsonObject kept = groups.value(SettingsGroupName(group)).toObject();
        for (auto it = kept.begin(); it != kept.end(); ++it)
            merged.insert(it.key(), it.value());
        ResetGroup(*record, group);
        ReadGroup(*record, group, merged);
    }
    return true;
}

QByteArray ListAsJsonLines()
{
    QByteArray out;
    const QVector<Entry> entries = List();
    for (const Entry& entry : entries) {
        QJsonObject line{{QStringLiteral("file"), QFileInfo(entry.file).fileName()}};
        if (entry.damaged) {
            line.insert(QStringLiteral("damaged"), true);
        } else {
            line.insert(QStringLiteral("time"), entry.time.toString(Qt::ISODateWithMs));
            line.insert(QStringLiteral("source"), entry.source);
            line.insert(QStringLiteral("changedKeys"), QJsonArray::fromStringList(entry.changedKeys));
        }
        // Compact JSON contains no line breaks, so each entry stays on one line.
        out += QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n';
    }
    return out;
}

} // namespace SettingsHistory
