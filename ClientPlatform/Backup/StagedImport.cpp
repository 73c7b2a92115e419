#include "StagedImport.h"

#include "BackupArchivePlugin.h"
#include "QSystem.h"
#include "SettingsFileFormat.h"
#include "SettingsFileImport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtDebug>

using BackupLayout::Half;

namespace {

constexpr qint64 kMaxDescriptionSize = 16 * 1024 * 1024;
const QString kFiles = QStringLiteral("/files");
const QString kAside = QStringLiteral("/aside");
const QString kDescription = QStringLiteral("/import.json");
const QString kApplying = QStringLiteral("/applying");
const QString kApplied = QStringLiteral("/applied");

QString Tr(const char* text)
{
    return QCoreApplication::translate("QRestoreAndBackup", text);
}

QMutex& SeamMutex()
{
    static QMutex mutex;
    return mutex;
}

std::function<bool(const QString&)>& StepCheck()
{
    static std::function<bool(const QString&)> check;
    return check;
}

bool StepAllowed(const QString& entryPath)
{
    std::function<bool(const QString&)> check;
    {
        QMutexLocker lock(&SeamMutex());
        check = StepCheck();
    }
    return !check || check(entryPath);
}

QString SlotFolder(Half half)
{
    return QDir::cleanPath(QGetImportDirPath()) +
           (half == Half::Data ? QStringLiteral("/Data") : QStringLiteral("/PlatConfig"));
}

QStringList AllRoots()
{
    return BackupLayout::Roots(Half::Data) + BackupLayout::Roots(Half::PlatformConfig);
}

bool Exists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

bool Move(const QString& from, const QString& to)
{
    if (QDir().rename(from, to))
        return true;
    const QFileInfo info(from);
    return info.isFile() && !info.isSymLink() && QFile::copy(from, to) && QFile::remove(from);
}

bool WriteJson(const QString& path, const QJsonObject& object)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(object).toJson()) >= 0 &&
           file.commit();
}

QJsonObject ReadJsonObject(const QString& path, qint64 maxSize, bool* ok)
{
    QFile file(path);
    *ok = false;
    if (!file.open(QIODevice::ReadOnly) || file.size() > maxSize)
        return QJsonObject();
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    *ok = error.error == QJsonParseError::NoError && doc.isObject();
    return doc.object();
}

bool ReadDescription(const QString& slot, QVector<BackupEntry>* entries)
{
    bool ok = false;
    const QJsonObject description = ReadJsonObject(slot + kDescription, kMaxDescriptionSize, &ok);
    if (!ok)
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

// Every change is written down before it is made, so an apply cut off by the end of the
// process is undone at the next start like one that failed.
class Journal
{
public:
    explicit Journal(const QString& path) : m_file(path) {}
    bool Open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }

    bool Add(const Step& step)
    {
        m_steps.append(step);
        const QJsonObject line{{QStringLiteral("kind"), int(step.kind)},
                               {QStringLiteral("path"), step.path},
                               {QStringLiteral("other"), step.other}};
        return m_file.write(QJsonDocument(line).toJson(QJsonDocument::Compact) + '\n') > 0 && m_file.flush();
    }
    const QVector<Step>& Steps() const { return m_steps; }

    static QVector<Step> Read(const QString& path)
    {
        QVector<Step> steps;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return steps;
        while (!file.atEnd()) {
            const QJsonObject line = QJsonDocument::fromJson(file.readLine()).object();
            const int kind = line.value(QStringLiteral("kind")).toInt(-1);
            if (kind < Step::MovedAside || kind > Step::CreatedFolder)
                break; // a line cut off by the end of the process
            steps.append({Step::Kind(kind), line.value(QStringLiteral("path")).toString(),
                          line.value(QStringLiteral("other")).toString()});
        }
        return steps;
    }

private:
    QFile m_file;
    QVector<Step> m_steps;
};

// Undoes the steps newest first; each undo checks that its step took place, since a step is
// written down before it is made.
void Rollback(const QVector<Step>& steps)
{
    for (auto it = steps.crbegin(); it != steps.crend(); ++it) {
        bool ok = true;
        switch (it->kind) {
        case Step::Placed:
            // The original was moved aside before, so a target beside its staged file is a
            // copy cut off half way.
            if (Exists(it->path))
                ok = Exists(it->other) ? QFile::remove(it->path)
                                       : (Move(it->path, it->other) || QFile::remove(it->path));
            break;
        case Step::MovedAside:
            if (Exists(it->other) && !Exists(it->path))
                ok = Move(it->other, it->path);
            break;
        case Step::CreatedFolder:
            if (QFileInfo(it->path).isDir())
                ok = QDir().rmdir(it->path);
            break;
        }
        if (!ok)
            qWarning("Restore: cannot undo the change of %s", qUtf8Printable(it->path));
    }
}

// Makes the folder and the missing ones above it; an existing non-folder on the way is a
// failure.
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
    const QFileInfo existing(path);
    if (!existing.isDir() || existing.isSymLink())
        return false;
    for (const QString& folder : missing) {
        if (!journal->Add({Step::CreatedFolder, folder, QString()}) || !QDir().mkdir(folder))
            return false;
    }
    return true;
}

bool MoveAside(const QString& target, const QString& aside, Journal* journal)
{
    if (!Exists(target))
        return true;
    return QDir().mkpath(QFileInfo(aside).absolutePath()) &&
           journal->Add({Step::MovedAside, target, aside}) && Move(target, aside);
}

bool ApplyEntries(const QString& slot, const QVector<BackupEntry>& entries, Journal* journal)
{
    for (const BackupEntry& entry : entries) {
        const QString target = BackupLayout::TargetOf(entry.path);
        const QString staged = slot + kFiles + QLatin1Char('/') + entry.path;
        const QString aside = slot + kAside + QLatin1Char('/') + entry.path;
        if (target.isEmpty() || !StepAllowed(entry.path)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(entry.path));
            return false;
        }
        if (entry.folder) {
            const QFileInfo existing(target);
            if (existing.isDir() && !existing.isSymLink())
                continue;
            if (!MoveAside(target, aside, journal) || !PlaceFolder(target, journal))
                return false;
            continue;
        }
        if (!MoveAside(target, aside, journal) || !PlaceFolder(QFileInfo(target).absolutePath(), journal) ||
            !journal->Add({Step::Placed, target, staged}) || !Move(staged, target)) {
            qWarning("Restore: cannot put %s in place", qUtf8Printable(target));
            return false;
        }
    }
    return true;
}

int ApplySlot(const QString& slot)
{
    if (QFileInfo::exists(slot + kApplied))
        return 0;
    if (QFileInfo::exists(slot + kApplying)) {
        Rollback(Journal::Read(slot + kApplying));
        qWarning("Restore: a restore cut off half way was undone");
        return 2;
    }
    QVector<BackupEntry> entries;
    if (!ReadDescription(slot, &entries)) {
        qWarning("Restore: the staged import in %s is unreadable; nothing was changed", qUtf8Printable(slot));
        return 1;
    }
    Journal journal(slot + kApplying);
    if (!journal.Open())
        return 1;
    if (!ApplyEntries(slot, entries, &journal)) {
        Rollback(journal.Steps());
        qWarning("Restore: failed; the previous files were put back");
        return 2;
    }
    QFile applied(slot + kApplied);
    applied.open(QIODevice::WriteOnly);
    return 0;
}

void RemoveLeftovers(const QString& importFolder)
{
    const QFileInfoList children =
        QDir(importFolder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& child : children) {
        if (child.fileName().startsWith(QLatin1String(".incoming-")) ||
            child.fileName().endsWith(QLatin1String(".old")))
            QDir(child.absoluteFilePath()).removeRecursively();
    }
}

} // namespace

namespace StagedImport {

bool Stage(const QString& file, Half half, QString* reason)
{
    const QString importFolder = QDir::cleanPath(QGetImportDirPath());
    const QString cannotStage =
        Tr("The import cannot be staged in \"%1\".").arg(QDir::toNativeSeparators(importFolder));
    if (!QDir().mkpath(importFolder)) {
        *reason = cannotStage;
        return false;
    }
    QTemporaryDir incoming(importFolder + QStringLiteral("/.incoming-XXXXXX"));
    if (!incoming.isValid()) {
        *reason = cannotStage;
        return false;
    }
    const QString filesFolder = incoming.path() + kFiles;
    QVector<BackupEntry> entries;
    const bool settingsFile = SettingsFileFormat::IsSettingsFileName(file);
    const bool checked = settingsFile
                             ? SettingsFileImport::Stage(file, filesFolder, &entries, reason, nullptr)
                             : BackupArchivePlugin::ExtractChecked(file, half, filesFolder, &entries, reason);
    if (!checked)
        return false;
    if (entries.isEmpty()) {
        *reason = Tr("The backup file \"%1\" holds nothing to restore.").arg(QFileInfo(file).fileName());
        return false;
    }

    QJsonArray list;
    for (const BackupEntry& entry : entries) {
        list.append(QJsonObject{
            {QStringLiteral("path"), entry.path},
            {QStringLiteral("type"), entry.folder ? QStringLiteral("folder") : QStringLiteral("file")}});
    }
    const QJsonObject description{
        {QStringLiteral("source"), QFileInfo(file).absoluteFilePath()},
        {QStringLiteral("kind"), settingsFile ? QStringLiteral("settings") : QStringLiteral("backup")},
        {QStringLiteral("half"), BackupLayout::HalfName(half)},
        {QStringLiteral("entries"), list}};
    if (!WriteJson(incoming.path() + kDescription, description)) {
        *reason = cannotStage;
        return false;
    }

    // The earlier import of this half gives way only to a complete new one.
    const QString slot = SlotFolder(half);
    const QString old = slot + QStringLiteral(".old");
    QDir(old).removeRecursively();
    const bool hadSlot = Exists(slot);
    if ((hadSlot && !Move(slot, old)) || !QDir().rename(incoming.path(), slot)) {
        if (hadSlot)
            Move(old, slot);
        *reason = cannotStage;
        return false;
    }
    QDir(old).removeRecursively();
    return true;
}

int ApplyAll()
{
    const QString importFolder = QDir::cleanPath(QGetImportDirPath());
    RemoveLeftovers(importFolder);
    int result = 0;
    for (const Half half : {Half::Data, Half::PlatformConfig}) {
        const QString slot = SlotFolder(half);
        if (!Exists(slot))
            continue;
        const int applied = ApplySlot(slot);
        if (applied != 0)
            result = applied;
        if (!QDir(slot).removeRecursively())
            qWarning("Restore: cannot remove the staged import %s", qUtf8Printable(slot));
    }
    return result;
}

void SetStepCheck(std::function<bool(const QString& entryPath)> check)
{
    QMutexLocker lock(&SeamMutex());
    StepCheck() = std::move(check);
}

} // namespace StagedImport
