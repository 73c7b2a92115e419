#include "StagedImport.h"

#include "BackupArchivePlugin.h"
#include "ClientPaths.h"
#include "FunctionSeam.h"
#include "QRestoreAndBackup.h"
#include "QSystem.h"
#include "SafeFileIO.h"
#include "SettingsFileFormat.h"
#include "SettingsFileImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLockFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtDebug>

#include <algorithm>
#include <functional>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>
#endif

using BackupLayout::Half;

namespace {

constexpr qint64 kMaxDescriptionSize = 16 * 1024 * 1024;
constexpr qint64 kMaxJournalSize = 64 * 1024 * 1024;
constexpr qint64 kCopyChunk = 64 * 1024;
// How long a start waits for another client's import before it leaves the slots for later.
constexpr int kStartLockWaitMs = 5000;
const QString kFiles = QStringLiteral("/files");
const QString kAside = QStringLiteral("/aside");
const QString kDescription = QStringLiteral("/import.json");
const QString kApplying = QStringLiteral("/applying");
const QString kApplied = QStringLiteral("/applied");
const QString kLockFile = QStringLiteral("/import.lock");
const QString kIncomingPrefix = QStringLiteral(".incoming-");
const QString kFinishedPrefix = QStringLiteral(".finished-");
const QString kOldSuffix = QStringLiteral(".old");

// The texts of this unit, in the backup library's translation context.
struct Texts
{
    Q_DECLARE_TR_FUNCTIONS(QRestoreAndBackup)
};

using Seam = FunctionSeam<bool(const QString&)>;

Seam& StepCheck()
{
    static Seam check;
    return check;
}

Seam& AfterStepCheck()
{
    static Seam check;
    return check;
}

bool SeamAllows(const Seam& seam, const QString& entryPath)
{
    return seam.CallOr([](const QString&) { return true; }, entryPath);
}

QString ImportFolder()
{
    return QDir::cleanPath(QGetImportDirPath());
}

QString SlotName(Half half)
{
    return half == Half::Data ? QStringLiteral("Data") : QStringLiteral("PlatConfig");
}

QString SlotFolder(Half half)
{
    return ImportFolder() + QLatin1Char('/') + SlotName(half);
}

QStringList AllRoots()
{
    return BackupLayout::Roots(Half::Data) + BackupLayout::Roots(Half::PlatformConfig);
}

using SafeFileIO::Exists;

// Every folder from root down to path is a real folder, none a link to elsewhere; with make,
// the missing ones are made for their owner alone.
bool RealFoldersBelow(const QString& root, const QString& path, bool make = false)
{
    if (!SafeFileIO::IsRealFolder(root))
        return false;
    QString folder = root;
    const QStringList parts = QDir(root).relativeFilePath(path).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        folder += QLatin1Char('/') + part;
        if (part == QLatin1String("..") ||
            (make && !Exists(folder) ? !MakeOwnerOnlyPath(folder) : !SafeFileIO::IsRealFolder(folder)))
            return false;
    }
    return true;
}

// Renames without replacing; across file systems a regular file is copied whole (checked,
// flushed, put in place in one rename) before the original goes.
bool Move(const QString& from, const QString& to)
{
    if (!Exists(from) || Exists(to))
        return false;
#ifdef Q_OS_UNIX
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    if (errno != EXDEV || !SafeFileIO::IsRegularFile(from))
        return false;
    QFile in;
    QSaveFile out(to);
    if (SafeFileIO::OpenRegular(&in, from) != SafeFileIO::ReadStatus::Ok || !SafeFileIO::OpenForSave(&out))
        return false;
    for (;;) {
        const QByteArray chunk = in.read(kCopyChunk);
        if (chunk.isEmpty())
            break;
        if (!SafeFileIO::WriteAll(&out, chunk)) {
            out.cancelWriting();
            return false;
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    return SafeFileIO::Commit(&out) && QFile::remove(from);
#else
    return QFile::rename(from, to);
#endif
}

bool ReadDescription(const QString& slot, QVector<BackupEntry>* entries)
{
    QJsonObject description;
    if (!SafeFileIO::ReadJsonObject(slot + kDescription, kMaxDescriptionSize, &description))
        return false;
    const QStringList roots = AllRoots();
    const QJsonArray list = description.value(QStringLiteral("entries")).toArray();
    for (const QJsonValue& value : list) {
        const QJsonObject item = value.toObject();
        const BackupEntry entry{item.value(QStringLiteral("path")).toString(),
                                item.value(QStringLiteral("type")).toString() == QLatin1String("folder")};
        if (!BackupLayout::IsSafeEntryPath(entry.path, roots))
            return false;
        entries->append(entry);
    }
    return !entries->isEmpty();
}

struct Step
{
    enum Kind
    {
        MovedAside,    // path (a target) -> other (its place aside)
        Placed,        // other (a staged file) -> path (its target)
        CreatedFolder, // path made
    } kind;
    QString path;
    QString other;
};

// Puts a folder's renames on the disk; where folders cannot be flushed, a rename is durable
// when it returns.
bool SyncFolder(const QString& folder)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#else
    Q_UNUSED(folder);
    return true;
#endif
}

// Journal paths are relative to the client's home: a home moved meanwhile is still undone in
// place, and a line naming anything outside it is not followed.
QString ClientHome()
{
    return QDir::cleanPath(QGetClientHomePath());
}

QString ToJournal(const QString& path)
{
    return path.isEmpty() ? QString() : QDir(ClientHome()).relativeFilePath(path);
}

bool FromJournal(const QString& relative, QString* path)
{
    if (relative.isEmpty()) {
        path->clear();
        return true;
    }
    if (QDir::isAbsolutePath(relative) || QDir::cleanPath(relative) != relative ||
        relative.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return false;
    *path = ClientHome() + QLatin1Char('/') + relative;
    return true;
}

// Every change is written down, and on the disk, before it is made, so an apply cut off by
// the end of the process is undone at the next start like one that failed.
class Journal
{
public:
    explicit Journal(const QString& path) : m_file(path) {}
    bool Open()
    {
        return !Exists(m_file.fileName()) &&
               m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) &&
               SetOwnerOnly(m_file) && SafeFileIO::SyncToDisk(&m_file);
    }

    bool Add(const Step& step)
    {
        m_steps.append(step);
        const QJsonObject line{{QStringLiteral("kind"), int(step.kind)},
                               {QStringLiteral("path"), ToJournal(step.path)},
                               {QStringLiteral("other"), ToJournal(step.other)}};
        QString check;
        return FromJournal(ToJournal(step.path), &check) && FromJournal(ToJournal(step.other), &check) &&
               SafeFileIO::WriteAll(&m_file, QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n') &&
               SafeFileIO::SyncToDisk(&m_file);
    }
    const QVector<Step>& Steps() const { return m_steps; }
    // The folders the steps changed, to be flushed before the apply counts as complete.
    QSet<QString> Folders() const
    {
        QSet<QString> folders;
        for (const Step& step : m_steps) {
            folders.insert(QFileInfo(step.path).absolutePath());
            if (!step.other.isEmpty())
                folders.insert(QFileInfo(step.other).absolutePath());
        }
        return folders;
    }

    static QVector<Step> Read(const QString& path)
    {
        QVector<Step> steps;
        QByteArray bytes;
        if (SafeFileIO::ReadRegular(path, kMaxJournalSize, &bytes) != SafeFileIO::ReadStatus::Ok)
            return steps;
        const QList<QByteArray> lines = bytes.split('\n');
        for (const QByteArray& text : lines) {
            const QJsonObject line = QJsonDocument::fromJson(text).object();
            const int kind = line.value(QStringLiteral("kind")).toInt(-1);
            Step step{Step::Kind(kind), QString(), QString()};
            if (kind < Step::MovedAside || kind > Step::CreatedFolder ||
                !FromJournal(line.value(QStringLiteral("path")).toString(), &step.path) ||
                !FromJournal(line.value(QStringLiteral("other")).toString(), &step.other) ||
                step.path.isEmpty())
                break; // a line cut off by the end of the process
            steps.append(step);
        }
        return steps;
    }

private:
    QFile m_file;
    QVector<Step> m_steps;
};

// Undoes the steps newest first. Each undo looks at what is on the disk, since a step is
// written down before it is made, and can be run again after a cut-off undo: a target with
// a previous version gets that version back over whatever is there; a target without one
// loses what was placed. True when everything is as before.
bool Rollback(const QVector<Step>& steps)
{
    QSet<QString> hadPrevious;
    for (const Step& step : steps) {
        if (step.kind == Step::MovedAside)
            hadPrevious.insert(step.path);
    }
    bool allBack = true;
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        bool ok = true;
        switch (it->kind) {
        case Step::Placed:
            if (!hadPrevious.contains(it->path) && Exists(it->path) && !SafeFileIO::IsRealFolder(it->path))
                ok = QFile::remove(it->path);
            break;
        case Step::MovedAside:
            if (Exists(it->other)) {
                if (Exists(it->path))
                    ok =
                        SafeFileIO::IsRealFolder(it->path) ? QDir().rmdir(it->path) : QFile::remove(it->path);
                ok = ok && Move(it->other, it->path);
            }
            break;
        case Step::CreatedFolder:
            if (SafeFileIO::IsRealFolder(it->path))
                ok = QDir().rmdir(it->path);
            break;
        }
        if (!ok) {
            allBack = false;
            qWarning("Restore: cannot undo the change of %s", qUtf8Printable(it->path));
        }
    }
    return allBack;
}

// Makes the folder and the missing ones above it, for their owner alone; an existing
// non-folder on the way is a failure.
bool PlaceFolder(const QString& target, Journal* journal)
{
    QStringList missing;
    QString path = QDir::cleanPath(target);
    while (!Exists(path)) {
        missing.prepend(path);
        const QString parent = QFileInfo(path).absolutePath();
        if (parent == path)
            return false;
        path = parent;
    }
    if (!SafeFileIO::IsRealFolder(path))
        return false;
    for (const QString& folder : missing) {
        if (!journal->Add({Step::CreatedFolder, folder, QString()}) || !MakeOwnerOnlyPath(folder) ||
            !SafeFileIO::IsRealFolder(folder))
            return false;
    }
    return true;
}

bool MoveAside(const QString& slot, const QString& target, const QString& aside, Journal* journal)
{
    if (!Exists(target))
        return true;
    const QString folder = QFileInfo(aside).absolutePath();
    return RealFoldersBelow(slot, folder, true) && journal->Add({Step::MovedAside, target, aside}) &&
           Move(target, aside);
}

// A staged file is placed only from a real file below real folders of the slot, and for
// its owner alone.
bool PlaceFile(const QString& slot, const QString& staged, const QString& target, Journal* journal)
{
    return RealFoldersBelow(slot, QFileInfo(staged).absolutePath()) && SafeFileIO::IsRegularFile(staged) &&
           QFile::setPermissions(staged, QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
           PlaceFolder(QFileInfo(target).absolutePath(), journal) &&
           journal->Add({Step::Placed, target, staged}) && Move(staged, target);
}

bool ApplyEntries(const QString& slot, const QVector<BackupEntry>& entries, Journal* journal,
                  const BackupArchive::Progress& progress)
{
    qint64 done = 0;
    for (const BackupEntry& entry : entries) {
        if (progress.report)
            progress.report(done++, entries.size());
        const QString target = BackupLayout::TargetOf(entry.path);
        const QString staged = slot + kFiles + QLatin1Char('/') + entry.path;
        const QString aside = slot + kAside + QLatin1Char('/') + entry.path;
        if (target.isEmpty() || !SeamAllows(StepCheck(), entry.path)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(entry.path));
            return false;
        }
        bool placed = true;
        if (entry.folder) {
            if (!SafeFileIO::IsRealFolder(target))
                placed = MoveAside(slot, target, aside, journal) && PlaceFolder(target, journal);
        } else {
            placed = MoveAside(slot, target, aside, journal) && PlaceFile(slot, staged, target, journal);
        }
        if (!placed || !SeamAllows(AfterStepCheck(), entry.path)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(target));
            return false;
        }
    }
    if (progress.report)
        progress.report(done, entries.size());
    return true;
}

int RollbackResult(const QVector<Step>& steps)
{
    if (Rollback(steps)) {
        qWarning("Restore: failed; the previous files were put back");
        return QRestoreAndBackup::RestoreRolledBack;
    }
    qWarning("Restore: failed; not all of the previous files could be put back");
    return QRestoreAndBackup::RestoreNotAllPutBack;
}

// The apply is complete once the "applied" mark is on the disk; until then a cut-off apply
// is undone at the next start.
int ApplySlot(const QString& slot, const BackupArchive::Progress& progress)
{
    if (Exists(slot + kApplied))
        return QRestoreAndBackup::RestoreApplied; // only its removal was cut off
    if (Exists(slot + kApplying)) {
        qWarning("Restore: undoing a restore that was cut off half way");
        return RollbackResult(Journal::Read(slot + kApplying));
    }
    QVector<BackupEntry> entries;
    if (!ReadDescription(slot, &entries)) {
        qWarning("Restore: the staged import in %s is unreadable; nothing was changed", qUtf8Printable(slot));
        return QRestoreAndBackup::RestoreUnreadable;
    }
    Journal journal(slot + kApplying);
    if (!journal.Open() || !SyncFolder(slot)) {
        qWarning("Restore: cannot write the journal in %s; nothing was changed", qUtf8Printable(slot));
        return QRestoreAndBackup::RestoreUnreadable;
    }
    if (!ApplyEntries(slot, entries, &journal, progress))
        return RollbackResult(journal.Steps());
    // Every step on the disk first, then the mark that the apply is complete.
    const QSet<QString> folders = journal.Folders();
    const bool synced =
        std::all_of(folders.begin(), folders.end(), [](const QString& f) { return SyncFolder(f); });
    if (!synced || !SafeFileIO::WriteWhole(slot + kApplied, QByteArray()))
        return RollbackResult(journal.Steps());
    if (!SyncFolder(slot))
        qWarning("Restore: cannot flush %s", qUtf8Printable(slot));
    return QRestoreAndBackup::RestoreApplied;
}

// A finished slot leaves in one rename, so its removal never meets a half-removed slot.
void RetireSlot(const QString& importFolder, const QString& slot, const QString& name)
{
    const QString leftover = importFolder + QLatin1Char('/') + kFinishedPrefix + name;
    if (!SafeFileIO::RemoveTree(leftover) || !Move(slot, leftover)) {
        qWarning("Restore: cannot remove the staged import %s", qUtf8Printable(slot));
        return;
    }
    if (!SafeFileIO::RemoveTree(leftover))
        qWarning("Restore: cannot remove %s", qUtf8Printable(leftover));
}

// What cut-off stagings and removals left; never followed through a link. An earlier slot
// set aside for a new one that never came is put back.
void RemoveLeftovers(const QString& importFolder)
{
    const QStringList children =
        QDir(importFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : children) {
        const QString path = importFolder + QLatin1Char('/') + name;
        if (name.endsWith(kOldSuffix)) {
            const QString slot = importFolder + QLatin1Char('/') + name.chopped(kOldSuffix.size());
            const bool isSlot = slot == SlotFolder(Half::Data) || slot == SlotFolder(Half::PlatformConfig);
            if (isSlot && !Exists(slot) && SafeFileIO::IsRealFolder(path) && Move(path, slot))
                continue;
        } else if (!name.startsWith(kIncomingPrefix) && !name.startsWith(kFinishedPrefix)) {
            continue;
        }
        if (!SafeFileIO::RemoveTree(path))
            qWarning("Restore: cannot remove %s", qUtf8Printable(path));
    }
}

// The import folder's lock; a lock left by a client that was killed is taken over.
class ImportLock
{
public:
    explicit ImportLock(const QString& importFolder) : m_path(importFolder + kLockFile), m_lock(m_path)
    {
        m_lock.setStaleLockTime(0); // stale only when its holder is gone, however long it holds it
    }
    bool Take(int waitMs)
    {
        const QString removal = m_path + QStringLiteral(".rmlock"); // Qt's, for removing a stale lock
        if (!m_lock.tryLock(0)) {
            if (m_lock.error() == QLockFile::LockFailedError) {
                RemoveIfNameless(removal);
                RemoveIfNameless(m_path);
            }
            if (!m_lock.tryLock(waitMs))
                return false;
        }
        // One left by a holder killed while it removed a stale lock goes too.
        if (Exists(removal)) {
            QLockFile leftover(removal);
            if (leftover.tryLock(0))
                leftover.unlock();
        }
        return true;
    }
    // After a failed Take: another holds the lock (rather than it cannot be written).
    bool HeldByAnother() const { return m_lock.error() == QLockFile::LockFailedError; }

private:
    // A holder killed before it wrote its name leaves a lock without one, which Qt never
    // counts as stale; the file lock Qt holds on it says whether its holder is still there.
    static void RemoveIfNameless(const QString& path)
    {
        QLockFile lock(path);
        qint64 pid = 0;
        QString host;
        QString application;
        if (Exists(path) && !lock.getLockInfo(&pid, &host, &application))
            lock.removeStaleLockFile();
    }

    QString m_path;
    QLockFile m_lock;
};

QString CannotStage(const QString& importFolder)
{
    return Texts::tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(importFolder));
}

// A file checked and unpacked into a folder of its own in the import folder, not yet a slot.
struct Checked
{
    QString folder; // "<import folder>/.incoming-XXXXXX", removed unless it became the slot
    QString file;
    Half half = Half::Data;
    bool settingsFile = false;
    QVector<BackupEntry> entries;
    QStringList notes;
    QByteArray manifest; // of a backup
    QJsonObject managed; // the file's value of each managed setting kept as this PC has it

    Checked() = default;
    Checked(const Checked&) = delete;
    Checked& operator=(const Checked&) = delete;
    ~Checked() { Drop(); }
    void Drop()
    {
        if (!folder.isEmpty())
            SafeFileIO::RemoveTree(folder);
        folder.clear();
    }
    // Nothing of an earlier check stays: a second check of one pending restore starts afresh.
    void Reset()
    {
        Drop();
        file.clear();
        settingsFile = false;
        entries.clear();
        notes.clear();
        manifest.clear();
        managed = QJsonObject();
    }
};

bool CheckLocked(const QString& file, Half half, Checked* checked, QString* reason,
                 const StagedImport::Opening& opening)
{
    checked->Reset();
    const QString importFolder = ImportFolder();
    QTemporaryDir incoming(importFolder + QLatin1Char('/') + kIncomingPrefix + QStringLiteral("XXXXXX"));
    if (!incoming.isValid()) {
        *reason = CannotStage(importFolder);
        return false;
    }
    incoming.setAutoRemove(false);
    // Removed without following links unless it becomes the slot.
    checked->folder = incoming.path();
    checked->file = file;
    checked->half = half;
    const QString filesFolder = checked->folder + kFiles;
    checked->settingsFile = SettingsFileFormat::IsSettingsFileName(file);
    const bool accepted =
        checked->settingsFile
            ? SettingsFileImport::Stage(file, filesFolder, &checked->entries, reason, &checked->notes,
                                        &checked->managed)
            : BackupArchivePlugin::ExtractChecked(file, half, filesFolder, &checked->entries, reason,
                                                  opening.password, opening.progress, &checked->manifest);
    if (!accepted) {
        checked->Drop();
        return false;
    }
    if (checked->entries.isEmpty()) {
        *reason =
            Texts::tr("The backup file \"%1\" holds nothing to restore.").arg(QFileInfo(file).fileName());
        checked->Drop();
        return false;
    }
    if (!checked->settingsFile && half == Half::Data &&
        !SettingsFileImport::KeepLocalSettings(filesFolder, &checked->notes, &checked->managed)) {
        *reason = CannotStage(importFolder);
        checked->Drop();
        return false;
    }
    return true;
}

// The entries a restore of the scope puts in place: with only the settings, the settings folder
// and the files directly in it (its subfolders, pictures say, stay as they are).
QVector<BackupEntry> EntriesOf(const Checked& checked, StagedImport::Scope scope)
{
    if (scope == StagedImport::Scope::Everything)
        return checked.entries;
    QVector<BackupEntry> settings;
    const QString config = QStringLiteral("Config");
    for (const BackupEntry& entry : checked.entries) {
        if (entry.path == config || (!entry.folder && QFileInfo(entry.path).path() == config))
            settings.append(entry);
    }
    return settings;
}

// Removes below the files folder what no entry of the scope needs, so that a slot holds only
// what it will put in place (a settings-only restore keeps no copy of the user data).
bool KeepOnly(const QString& filesFolder, const QVector<BackupEntry>& entries)
{
    QSet<QString> kept; // each entry and the folders above it
    for (const BackupEntry& entry : entries) {
        for (QString path = entry.path; !path.isEmpty() && path != QLatin1String(".");
             path = QFileInfo(path).path())
            kept.insert(path);
    }
    std::function<bool(const QString&)> prune = [&](const QString& relative) {
        const QString folder = filesFolder + (relative.isEmpty() ? QString() : QLatin1Char('/') + relative);
        const QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        for (const QString& name : names) {
            const QString path = relative.isEmpty() ? name : relative + QLatin1Char('/') + name;
            if (!kept.contains(path)) {
                if (!SafeFileIO::RemoveTree(filesFolder + QLatin1Char('/') + path))
                    return false;
            } else if (SafeFileIO::IsRealFolder(filesFolder + QLatin1Char('/') + path) && !prune(path)) {
                return false;
            }
        }
        return true;
    };
    return prune(QString());
}

// Makes the checked folder the half's slot; on refusal it stays for the caller to drop.
bool CommitLocked(Checked* checked, StagedImport::Scope scope, QString* reason)
{
    const QString importFolder = ImportFolder();
    const QVector<BackupEntry> entries = EntriesOf(*checked, scope);
    if (entries.isEmpty()) {
        *reason = Texts::tr("The backup file \"%1\" holds no settings to restore.")
                      .arg(QFileInfo(checked->file).fileName());
        return false;
    }
    if (scope != StagedImport::Scope::Everything && !KeepOnly(checked->folder + kFiles, entries)) {
        *reason = CannotStage(importFolder);
        return false;
    }
    QJsonArray list;
    for (const BackupEntry& entry : entries) {
        list.append(QJsonObject{
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("type"), entry.folder ? QStringLiteral("folder") : QStringLiteral("file")}});
    }
    const QJsonObject description{{QStringLiteral("source"), QFileInfo(checked->file).absoluteFilePath()},
                                  {QStringLiteral("kind"), checked->settingsFile ? QStringLiteral("settings")
                                                                                 : QStringLiteral("backup")},
                                  {QStringLiteral("half"), BackupLayout::HalfName(checked->half)},
                                  {QStringLiteral("scope"), scope == StagedImport::Scope::Everything
                                                                ? QStringLiteral("everything")
                                                                : QStringLiteral("settings")},
                                  {QStringLiteral("entries"), list}};
    if (!SafeFileIO::WriteWhole(checked->folder + kDescription, QJsonDocument(description).toJson())) {
        *reason = CannotStage(importFolder);
        return false;
    }

    // The earlier import of this half gives way only to a complete new one, and never while
    // a cut-off apply of it waits to be undone (its aside folder holds the previous files).
    const QString slot = SlotFolder(checked->half);
    const QString old = slot + kOldSuffix;
    const bool realSlot = SafeFileIO::IsRealFolder(slot);
    if ((realSlot && Exists(slot + kApplying) && !Exists(slot + kApplied)) || !SafeFileIO::RemoveTree(old) ||
        (!realSlot && !SafeFileIO::RemoveTree(slot))) {
        *reason = CannotStage(importFolder);
        return false;
    }
    if ((realSlot && !Move(slot, old)) || !Move(checked->folder, slot)) {
        if (realSlot && !Exists(slot))
            Move(old, slot);
        *reason = CannotStage(importFolder);
        return false;
    }
    checked->folder.clear(); // it is the slot now
    if (!SafeFileIO::RemoveTree(old))
        qWarning("Restore: cannot remove %s", qUtf8Printable(old));
    return true;
}

bool StageLocked(const QString& file, Half half, QString* reason, QStringList* notes,
                 StagedImport::Scope scope = StagedImport::Scope::Everything,
                 const StagedImport::Opening& opening = StagedImport::Opening())
{
    Checked checked;
    if (!CheckLocked(file, half, &checked, reason, opening) || !CommitLocked(&checked, scope, reason))
        return false;
    if (notes)
        *notes += checked.notes;
    return true;
}

int ApplyAllLocked(const BackupArchive::Progress& progress = BackupArchive::Progress())
{
    const QString importFolder = ImportFolder();
    RemoveLeftovers(importFolder);
    int result = QRestoreAndBackup::RestoreApplied;
    for (const Half half : {Half::Data, Half::PlatformConfig}) {
        const QString slot = SlotFolder(half);
        if (!Exists(slot))
            continue;
        int applied = QRestoreAndBackup::RestoreUnreadable;
        if (SafeFileIO::IsRealFolder(slot)) {
            applied = ApplySlot(slot, progress);
        } else {
            qWarning("Restore: the staged import %s is not a folder; it is removed", qUtf8Printable(slot));
            SafeFileIO::RemoveTree(slot);
        }
        // The worst outcome is the one to tell; the results are ordered so.
        result = qMax(result, applied);
        // Kept when the previous files are not all back: its aside folder holds them.
        if (applied != QRestoreAndBackup::RestoreNotAllPutBack && Exists(slot))
            RetireSlot(importFolder, slot, SlotName(half));
    }
    return result;
}

bool PrepareImportFolder(QString* reason)
{
    const QString importFolder = ImportFolder();
    if (!MakeOwnerOnlyPath(importFolder) || !SafeFileIO::IsRealFolder(importFolder)) {
        *reason = CannotStage(importFolder);
        return false;
    }
    return true;
}

QString BusyReason()
{
    return Texts::tr("Another import is in progress; try again when it has finished.");
}

} // namespace

namespace StagedImport {

bool Stage(const QString& file, Half half, QString* reason, QStringList* notes, const Opening& opening)
{
    return Stage(file, half, Scope::Everything, reason, notes, opening);
}

bool Stage(const QString& file, Half half, Scope scope, QString* reason, QStringList* notes,
           const Opening& opening)
{
    if (!PrepareImportFolder(reason))
        return false;
    ImportLock lock(ImportFolder());
    if (!lock.Take(0)) {
        *reason = lock.HeldByAnother() ? BusyReason() : CannotStage(ImportFolder());
        return false;
    }
    return StageLocked(file, half, reason, notes, scope, opening);
}

struct Pending::Private
{
    std::unique_ptr<ImportLock> lock;
    Checked checked;
};

Pending::Pending() : d(new Private) {}

// What was checked goes before the lock is released.
Pending::~Pending()
{
    d->checked.Drop();
}

bool Pending::Check(const QString& file, BackupLayout::Half half, QString* reason, const Opening& opening)
{
    d->checked.Reset();
    d->lock.reset();
    if (!PrepareImportFolder(reason))
        return false;
    auto lock = std::make_unique<ImportLock>(ImportFolder());
    if (!lock->Take(0)) {
        *reason = lock->HeldByAnother() ? BusyReason() : CannotStage(ImportFolder());
        return false;
    }
    if (!CheckLocked(file, half, &d->checked, reason, opening))
        return false;
    d->lock = std::move(lock);
    return true;
}

bool Pending::IsChecked() const
{
    return d->lock && !d->checked.folder.isEmpty();
}

QString Pending::File() const
{
    return d->checked.file;
}

BackupLayout::Half Pending::CheckedHalf() const
{
    return d->checked.half;
}

bool Pending::IsSettingsFile() const
{
    return d->checked.settingsFile;
}

QString Pending::FilesFolder() const
{
    return IsChecked() ? d->checked.folder + kFiles : QString();
}

const QVector<BackupEntry>& Pending::Entries() const
{
    return d->checked.entries;
}

QStringList Pending::Notes() const
{
    return d->checked.notes;
}

QByteArray Pending::Manifest() const
{
    return d->checked.manifest;
}

QJsonObject Pending::ManagedInFile() const
{
    return d->checked.managed;
}

bool Pending::Holds(Scope scope) const
{
    return IsChecked() && !EntriesOf(d->checked, scope).isEmpty();
}

bool Pending::Stage(Scope scope, QString* reason)
{
    if (!IsChecked()) {
        *reason = CannotStage(ImportFolder());
        return false;
    }
    const bool staged = CommitLocked(&d->checked, scope, reason);
    d->checked.Drop();
    d->lock.reset();
    return staged;
}

int ApplyAll(const BackupArchive::Progress& progress)
{
    const QString importFolder = ImportFolder();
    if (!Exists(importFolder))
        return QRestoreAndBackup::RestoreApplied; // nothing was ever staged
    ImportLock lock(importFolder);
    if (!lock.Take(kStartLockWaitMs)) {
        if (!lock.HeldByAnother()) {
            qWarning("Restore: cannot lock %s; nothing was changed", qUtf8Printable(importFolder));
            return QRestoreAndBackup::RestoreUnreadable;
        }
        qWarning("Restore: another import holds %s; the staged import waits for the next start",
                 qUtf8Printable(importFolder));
        return QRestoreAndBackup::RestoreBusy;
    }
    return ApplyAllLocked(progress);
}

int StageAndApply(const QString& file, Half half, QString* reason, QStringList* notes)
{
    if (!PrepareImportFolder(reason))
        return QRestoreAndBackup::RestoreRefused;
    ImportLock lock(ImportFolder());
    if (!lock.Take(0)) {
        *reason = lock.HeldByAnother() ? BusyReason() : CannotStage(ImportFolder());
        return QRestoreAndBackup::RestoreRefused;
    }
    if (!StageLocked(file, half, reason, notes))
        return QRestoreAndBackup::RestoreRefused;
    return ApplyAllLocked();
}

bool HasStaged()
{
    return SafeFileIO::Exists(SlotFolder(Half::Data)) || SafeFileIO::Exists(SlotFolder(Half::PlatformConfig));
}

void SetStepCheck(std::function<bool(const QString& entryPath)> check)
{
    StepCheck().Set(std::move(check));
}

void SetAfterStepCheck(std::function<bool(const QString& entryPath)> check)
{
    AfterStepCheck().Set(std::move(check));
}

} // namespace StagedImport
